#pragma once

#include "CardSheet.h"
#include "Exception.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

// A sheet template that cannot be used: a value that is not a measure, a
// name the table does not have, cards that do not fit the paper.
class ESheetError : public Exception
{
public:
    using Exception::Exception;
};

// Where card k of a run goes: which sheet of the run (from 0) and which place
// on it (from 0, row by row).
struct SheetPlace
{
    qint64 sheet = 0;
    int place = 0;

    friend bool operator==(const SheetPlace &, const SheetPlace &) = default;
};

// Cards in rows and columns on one sheet of paper, every measure in
// millimetres from the paper's top-left corner. Card p's own positions
// (its lines' X and Y) count from its top-left corner, origin(p).
struct SheetTemplate
{
    // The largest grid and start position taken: far beyond any stationery.
    static constexpr int MostRowsOrColumns = 100;

    QString name;      // the stationery's; empty for one written by hand
    QString paperName; // as given: "A4", or "210x297"
    QSizeF paper;
    int rows = 1;
    int columns = 1;
    QSizeF card;
    QPointF pitch;  // from one card's corner to the next one's, across (x) and down (y)
    QPointF margin; // the first card's corner: left (x) and top (y)
    bool cropMarks = false;

    int places() const { return rows * columns; }
    // Place p's top-left corner (p from 0, row by row).
    QPointF origin(int place) const;
    QRectF cardRect(int place) const { return QRectF(origin(place), card); }
    // The sheet and place of card k (from 0) of a run whose first card goes to
    // the 1-based place start of the first sheet.
    SheetPlace placeOf(qint64 card, int start) const;
    // How many sheets a run of that many cards takes from that start.
    qint64 sheetsFor(qint64 cards, int start) const;

    // Throws ESheetError, with the numbers, when a card lies off the paper
    // or on its neighbour.
    void check() const;
    // Throws ESheetError unless start is a place of the sheet (1..places()).
    void checkStart(int start) const;
};

// The common stationery the program knows by name: business cards, badges
// and labels on A4.
const QList<SheetTemplate> &Stationery();
// The stationery of that name (either case), or null.
const SheetTemplate *StationeryNamed(const QString &name);

// The sheet the layout's keys give, or none when it gives none: the named
// stationery with any measure written by hand in its place, or one written
// wholly by hand (rows, columns and the card's size; A4, pitches of the
// card's size and the grid centred when not given). Throws ESheetError for a
// value it cannot use, and for a name the table does not have (listing the
// ones it has). The template is not checked against its paper: see check().
std::optional<SheetTemplate> ReadSheetTemplate(const TCardSheet &given);

// The paper of that name (A3, A4, A5, B5, Letter, Legal, either case) or
// "width x height" in mm (x, X, * or ×). Throws ESheetError.
QSizeF PaperSizeOf(const QString &paper);
