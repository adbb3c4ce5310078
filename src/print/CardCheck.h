#pragma once

#include "CardItems.h"

#include <QHash>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <utility>

class PrinterDevice;
struct PlacedLine;
struct TCardLayout;

// What a card shows of itself on the printer once filled in, found by the
// print job's own steps on the printer that will print it, with nothing
// drawn: each line's font, size and place are those of the page, measured
// with the same fonts at the same resolution, so that the check and the page
// cannot disagree.
struct LineFinding
{
    enum class Kind
    {
        Outside,      // the line lies wholly beyond the printable area
        PastEdge,     // its ink runs past one edge, and is cut off there
        Undrawable,   // a character that no installed face can draw
        TooLong,      // longer than its box, and it cannot shrink to fit
        ReplacedFace, // the face is not installed: another draws it
        Item,         // an item (a code, a photo) that cannot print as it should
        ItemOutside,  // an item's box lies wholly beyond the printable area
        ItemPastEdge, // an item's box runs past one edge of the printable area
        ItemOffCard,  // on a sheet, an item's box runs past its card onto the paper beside
        OffCard       // on a sheet, a line's ink runs past its card onto the paper beside
    };
    enum class Edge
    {
        Left,
        Top,
        Right,
        Bottom
    };

    Kind kind = Kind::PastEdge;
    int line = 0;           // the line, or for ItemOutside, ItemPastEdge and ItemOffCard the item
    QString text;           // the line's, or the item's value or picture's file
    Edge edge = Edge::Left; // PastEdge, OffCard, ItemPastEdge, ItemOffCard
    double mm =
        0; // PastEdge, OffCard, ItemPastEdge, ItemOffCard: how far; TooLong: the text's width
    char32_t character = 0; // Undrawable
    QStringList faces;      // Undrawable: the faces tried, the line's own first
    double boxMm = 0;       // TooLong
    bool shrinks = false;   // TooLong: it shrank down to leastSize
    int leastSize = 0;
    QString face;                     // ReplacedFace, Undrawable: as the layout names it
    QString family;                   // ReplacedFace: what draws it instead
    ItemFault item;                   // Item
    ItemKind itemKind = ItemKind::Qr; // ItemOutside, ItemPastEdge, ItemOffCard

    // A card with an error is not printed; a warning is said.
    bool isError() const { return kind != Kind::ReplacedFace; }
};

// Checks cards on one printer, which only measures: it may hold no document.
// It keeps what it found of each face for the next card.
class CardCheck
{
public:
    explicit CardCheck(PrinterDevice &printer);
    ~CardCheck();
    CardCheck(const CardCheck &) = delete;
    CardCheck &operator=(const CardCheck &) = delete;

    // Every finding of the card's enabled lines, in line order, then of its
    // items, in item order, with the card's corner at origin (device pixels:
    // its place on a sheet of several). On a sheet, cardMm is the card's size
    // in millimetres: a line's ink or an item's box that runs past it would
    // print on the paper beside it, a neighbour's place. Throws the print job's Exception
    // for a card that cannot be printed at all.
    QList<LineFinding> check(const TCardLayout &card, QPoint origin = QPoint(),
                             std::optional<QSizeF> cardMm = std::nullopt);

private:
    class MeasuringPrinter;
    // cardArea: on a sheet, the card's place in device pixels.
    QList<LineFinding> lineFindings(const PlacedLine &placed, const std::optional<QRect> &cardArea);
    QList<LineFinding> itemPlaceFindings(const TCardLayout &card, QPoint origin,
                                         std::optional<QSizeF> cardMm) const;
    std::unique_ptr<MeasuringPrinter> m_measuring;
    QHash<QString, QString> m_replacedBy; // face: the family drawing it, empty if its own
    // Line n's face on the last card and what m_replacedBy says of it.
    std::array<std::pair<QString, QString>, 11> m_lineFaces;
    QStringList m_families; // installed, read at the first missing character
};
