#pragma once

#include "Translations.h"

#include <QString>
#include <QStringList>
#include <memory>

// The Chinese texts of some libraries, for a test that sees them as a
// Chinese user does: installed as the programs install them, for as long as
// the result lives, and so only under a Chinese locale (a test declared
// CHINESE runs under one). Why they are not installed goes to *problem.
inline std::unique_ptr<Translations> chineseTexts(const QStringList &libraries, QString *problem)
{
    auto texts = std::make_unique<Translations>(libraries);
    if (!Translations::chineseLocale())
        *problem = QStringLiteral("not a Chinese locale: declare the test CHINESE");
    else if (!texts->missing().isEmpty())
        *problem = QStringLiteral("no Chinese texts linked in for ") + texts->missing().join(u' ');
    else
        problem->clear();
    return texts;
}
