/*
 * Loads Qt message catalogues and installs them on the application object, with the system
 * locale's language deciding which. A Translations object withdraws its catalogues when destroyed,
 * while the one from installQt() stays with the application object.
 */
#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

Translations::Translations(const QStringList &libraries)
{
    if (!chineseLocale())
        return;
    // Simplified Chinese for every Chinese locale: it is the one we keep.
    for (const QString &library : libraries) {
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(library + QStringLiteral("_zh_CN"), QStringLiteral(":/i18n"))) {
            m_missing << library;
            continue;
        }
        // The application keeps only the raw pointer; moving the unique_ptr into m_installed
        // leaves that address valid.
        QCoreApplication::installTranslator(translator.get());
        m_installed.push_back(std::move(translator));
    }
}

Translations::~Translations()
{
    // Runs before m_installed is destroyed, so each translator is still alive when withdrawn.
    for (const std::unique_ptr<QTranslator> &translator : m_installed)
        QCoreApplication::removeTranslator(translator.get());
}

bool Translations::chineseLocale()
{
    return QLocale::system().language() == QLocale::Chinese;
}

void Translations::installQt()
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Owned by the application object, which the texts never outlive.
    auto *translator = new QTranslator(QCoreApplication::instance());
    // The Chinese file is named outright, so zh_TW also gets zh_CN; otherwise Qt searches by
    // locale, such as qtbase_de for German.
    const bool found = chineseLocale() ? translator->load(QStringLiteral("qtbase_zh_CN"), folder)
                                       : translator->load(QLocale(), QStringLiteral("qtbase"),
                                                          QStringLiteral("_"), folder);
    if (found)
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}
