#pragma once

#include "CardSheet.h"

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

// A line's blank on the card, kept in the layout file's section of our own
// (see Settings.h): how wide it is, where the text sits in it and whether a
// text too long for it shrinks. Held as written, like the positions, and
// read only when the line is printed. No width means no box: the line prints
// as the main window has always printed it.
struct TLineBox
{
    QString Width;   // millimetres, decimals allowed
    QString Align;   // left, centre or right; none: left
    QString Fit;     // none or shrink; none: none
    QString MinSize; // the least size in points a shrinking text may take

    bool empty() const { return Width.isEmpty(); }

    friend bool operator==(const TLineBox &, const TLineBox &) = default;
};

// Something on the card besides the ten lines, kept in the section of our
// own: a QR code or barcode of a value, or a picture named by one. Its box is
// in millimetres from the same origin as the lines'. Held as written and read
// only when the card is printed, like the lines' positions.
struct TCardItem
{
    QString Kind;   // qr, code128, ean13 or photo; none: no item
    QString X;      // the box's left edge, mm
    QString Y;      // its top edge, mm
    QString Width;  // mm
    QString Height; // mm
    QString Text;   // the value coded, or the picture's file, with fields
    QString Level;  // QR error correction: L, M, Q or H; none: M
    QString Fit;    // a picture: fit (all of it, in proportion) or fill; none: fit

    bool empty() const { return Kind.isEmpty(); }

    friend bool operator==(const TCardItem &, const TCardItem &) = default;
};

// Everything the user sets up to print one card.
struct TCardLayout
{
    static constexpr int LineCount = 10;
    static constexpr int ItemCount = 10;

    TCardLayout();

    // Line N (1..10).
    TPrintLine &line(int n) { return Lines.at(static_cast<size_t>(n - 1)); }
    const TPrintLine &line(int n) const { return Lines.at(static_cast<size_t>(n - 1)); }
    // Line N's box.
    TLineBox &box(int n) { return Boxes.at(static_cast<size_t>(n - 1)); }
    const TLineBox &box(int n) const { return Boxes.at(static_cast<size_t>(n - 1)); }
    // Item N (1..10).
    TCardItem &item(int n) { return Items.at(static_cast<size_t>(n - 1)); }
    const TCardItem &item(int n) const { return Items.at(static_cast<size_t>(n - 1)); }
    // Line N's font colour, as written (#c00000).
    QString &colour(int n) { return Colours.at(static_cast<size_t>(n - 1)); }
    const QString &colour(int n) const { return Colours.at(static_cast<size_t>(n - 1)); }

    std::array<TPrintLine, LineCount> Lines;
    QString XOffset = QStringLiteral("0");
    QString YOffset = QStringLiteral("0");
    TPrintFont AllLinesFont;
    // Not among the 64 keys: the main window neither shows nor writes them.
    std::array<TLineBox, LineCount> Boxes;
    std::array<TCardItem, ItemCount> Items;
    // Lines left off a card whose fields are all empty: skipemptyNN=1.
    std::array<bool, LineCount> SkipEmpty{};
    // The first card's number in a run, as written (serialstart); none: 1.
    QString SerialStart;
    // Where the data file lies, which a picture's file is relative to: set by
    // whoever opens the data, never read from or written to the file.
    QString DataFolder;
    // What the lines print in: "font" for their fonts' colours; none (or
    // "green") for the dark green of every card before it.
    QString Ink;
    std::array<QString, LineCount> Colours;
    // Several cards on a sheet, in the same section: none, one card a page.
    TCardSheet Sheet;

    friend bool operator==(const TCardLayout &, const TCardLayout &) = default;
};

// Line 1's text when the settings file holds none.
QString defaultGreeting();
