#pragma once

#include "CardLayout.h"

#include <QString>

// Two full layouts that differ in every one of the 64 keys, with texts long
// enough that writing them takes more than one buffer of the C library.
inline TCardLayout faultLayout(int variant)
{
    TCardLayout layout;
    const QString tag = variant == 0 ? QStringLiteral("甲") : QStringLiteral("乙");
    layout.XOffset = QString::number(variant + 1);
    layout.YOffset = QString::number(-variant - 1);
    layout.AllLinesFont = {variant == 0 ? QStringLiteral("黑体") : QStringLiteral("Arial"),
                           10 + variant};
    for (int n = 1; n <= TCardLayout::LineCount; ++n) {
        TPrintLine &line = layout.line(n);
        line.Enabled = (n + variant) % 2 == 0;
        line.X = QString::number(10 * n + variant);
        line.Y = QString::number(20 * n + variant);
        line.Text = QStringLiteral("%1%2 ").arg(tag).arg(n).repeated(400);
        line.Font = {QStringLiteral("%1字体%2").arg(tag).arg(n), 8 + n + 20 * variant};
    }
    return layout;
}
