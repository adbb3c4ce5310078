#pragma once

#include "CardLayout.h"

// The card the benchmarks draw and print: ten lines in three faces and ten
// sizes, Chinese and Latin text, with an output offset.
inline TCardLayout tenLineCard()
{
    TCardLayout layout;
    const QString faces[] = {QStringLiteral("宋体"), QStringLiteral("黑体"),
                             QStringLiteral("Arial")};
    for (int n = 1; n <= TCardLayout::LineCount; ++n) {
        TPrintLine &line = layout.line(n);
        line.Enabled = true;
        line.X = QString::number(20 + n);
        line.Y = QString::number(15 * n);
        line.Text = QStringLiteral("第%1行 Velmora 证书套打 line %1").arg(n);
        line.Font.Name = faces[n % 3];
        line.Font.Size = 9 + n;
    }
    layout.XOffset = QStringLiteral("3");
    layout.YOffset = QStringLiteral("-2");
    return layout;
}
