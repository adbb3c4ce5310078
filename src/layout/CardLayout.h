#pragma once

#include <QString>
#include <array>

// A font as the layout holds it: a face name and a size in whole points.
struct TPrintFont
{
    static constexpr int DefaultSize = 9;

    QString Name = QStringLiteral("宋体");
    int Size = DefaultSize;

    friend bool operator==(const TPrintFont &, const TPrintFont &) = default;
};

// One print line: positions in millimetres, held as the text the user typed.
struct TPrintLine
{
    bool Enabled = false;
    QString X = QStringLiteral("0");
    QString Y = QStringLiteral("0");
    QString Text;
    TPrintFont Font;

    friend bool operator==(const TPrintLine &, const TPrintLine &) = default;
};

// Everything the user sets up to print one card.
struct TCardLayout
{
    static constexpr int LineCount = 10;

    TCardLayout();

    // Line N (1..10).
    TPrintLine &line(int n) { return Lines.at(static_cast<size_t>(n - 1)); }
    const TPrintLine &line(int n) const { return Lines.at(static_cast<size_t>(n - 1)); }

    std::array<TPrintLine, LineCount> Lines;
    QString XOffset = QStringLiteral("0");
    QString YOffset = QStringLiteral("0");
    TPrintFont AllLinesFont;

    friend bool operator==(const TCardLayout &, const TCardLayout &) = default;
};

// Line 1's text when the settings file holds none.
QString defaultGreeting();
