#pragma once

#include "CardLayout.h"

// Layouts for the print tests: every line off and blank, then the lines a
// test turns on.
namespace CardLayouts {

inline TCardLayout emptyLayout()
{
    TCardLayout layout;
    for (TPrintLine &line : layout.Lines)
        line = TPrintLine();
    return layout;
}

inline TPrintLine &enable(TCardLayout &layout, int n, const QString &x, const QString &y,
                          const QString &text, const QString &face = QStringLiteral("Arial"),
                          int size = 14)
{
    TPrintLine &line = layout.line(n);
    line.Enabled = true;
    line.X = x;
    line.Y = y;
    line.Text = text;
    line.Font.Name = face;
    line.Font.Size = size;
    return line;
}

// A layout with only line n on.
inline TCardLayout layoutWith(int n, const QString &x, const QString &y, const QString &text,
                              const QString &face, int size)
{
    TCardLayout layout = emptyLayout();
    enable(layout, n, x, y, text, face, size);
    return layout;
}

} // namespace CardLayouts
