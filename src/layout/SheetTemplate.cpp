/*
 * Turns the sheet texts of a card layout into a grid in millimetres and works out where the cards
 * of a run fall on it. ReadSheetTemplate starts from a copy of a table entry or from a bare A4
 * sheet, then lays the written values over it in an order where later defaults build on earlier
 * values. Fit and start position are tested apart, by check() and checkStart(), so a caller runs
 * both before placing cards. The placing arithmetic divides by the grid's counts, which the reader
 * keeps at 1 or more. Bad input ends in an ESheetError that quotes it.
 */
#include "SheetTemplate.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <utility>

namespace {

// Sums of decimal millimetres are not exact in binary: a grid that fills the
// paper to the last 0.45 mm must not be refused for a rounding.
constexpr double Slack = 1e-6;
// The limit itself is still accepted, for card measures and for both sides of a paper.
constexpr double LargestMm = 2000;

// Up to two decimals, without trailing zeros: 4.65, 210, 0.45.
QString mm(double value)
{
    // Rounding to hundredths first hides binary noise, and the 'g' format then drops the zeros. It
    // serves the error texts; the comparisons use the unrounded values.
    return QString::number(std::round(value * 100) / 100, 'g', 12);
}

// The names must stay within Latin-1, since they are compared and listed as such.
struct NamedPaper
{
    const char *name;
    double width, height;
};

// ISO 216 and the North American sizes, portrait.
constexpr NamedPaper Papers[] = {{"A3", 297, 420},         {"A4", 210, 297},
                                 {"A5", 148, 210},         {"B5", 176, 250},
                                 {"Letter", 215.9, 279.4}, {"Legal", 215.9, 355.6}};

// Columns come before rows here, as across comes before down in each pair that follows. The paper
// is fixed at A4 and the crop marks stay off.
SheetTemplate stationery(const char *name, int columns, int rows, double width, double height,
                         double pitchX, double pitchY, double left, double top)
{
    SheetTemplate sheet;
    sheet.name = QString::fromLatin1(name);
    sheet.paperName = QStringLiteral("A4");
    sheet.paper = QSizeF(210, 297);
    sheet.columns = columns;
    sheet.rows = rows;
    sheet.card = QSizeF(width, height);
    sheet.pitch = QPointF(pitchX, pitchY);
    sheet.margin = QPointF(left, top);
    return sheet;
}

// A measure of the sheet in millimetres, above 0 (or from 0 for a margin).
double measure(const QString &text, const char *key, bool zeroAllowed)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 0 || (!zeroAllowed && value == 0) ||
        value > LargestMm)
        throw ESheetError(
            (zeroAllowed
                 ? QCoreApplication::translate(
                       "Sheet", "The sheet's %1 must be a number of millimetres from 0, not \"%2\"")
                 : QCoreApplication::translate(
                       "Sheet", "The sheet's %1 must be a number of millimetres above 0, not "
                                "\"%2\""))
                .arg(QLatin1StringView(key), text));
    return value;
}

// With both counts capped at 100, rows times columns is at most 10000 and fits an int easily.
int count(const QString &text, const char *key)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // The user's text is filled in last, so a "%1" inside it is not taken for a place marker.
    if (!ok || value < 1 || value > SheetTemplate::MostRowsOrColumns)
        throw ESheetError(
            QCoreApplication::translate(
                "Sheet", "The sheet's %1 must be a whole number from 1 to %2, not \"%3\"")
                .arg(QLatin1StringView(key))
                .arg(SheetTemplate::MostRowsOrColumns)
                .arg(text));
    return value;
}

// An empty text counts as no, so a key that was not written leaves the marks off instead of
// throwing.
bool yesOrNo(const QString &text)
{
    const QString value = text.trimmed().toLower();
    if (value.isEmpty() || value == QLatin1String("no") || value == QLatin1String("0"))
        return false;
    if (value == QLatin1String("yes") || value == QLatin1String("1"))
        return true;
    throw ESheetError(
        QCoreApplication::translate("Sheet", "The sheet's cropmarks must be yes or no, not \"%1\"")
            .arg(text));
}

} // namespace

// Place 7 in a grid of 3 columns is row 2, column 1. With pitches of 66.04 and 38.1 and margins of
// 7.21 and 15.15 its corner is at 73.25, 91.35. The place is not tested against the grid.
QPointF SheetTemplate::origin(int place) const
{
    const int row = place / columns;
    const int column = place % columns;
    return QPointF(margin.x() + column * pitch.x(), margin.y() + row * pitch.y());
}

// The places before start are counted as if already used. With 10 places and start 4, card 6 gets
// slot 9, the last place of sheet 0, and card 7 gets slot 10, place 0 of sheet 1.
SheetPlace SheetTemplate::placeOf(qint64 card, int start) const
{
    const qint64 slot = card + start - 1;
    return SheetPlace{slot / places(), int(slot % places())};
}

// The last card's sheet index plus one is the count: with 10 places and start 4, 17 cards end in
// slot 19 and take 2 sheets, 18 end in slot 20 and take 3. No cards take no sheet, whatever the
// start.
qint64 SheetTemplate::sheetsFor(qint64 cards, int start) const
{
    return cards <= 0 ? 0 : placeOf(cards - 1, start).sheet + 1;
}

// Paper first, then overlap; the first failure found is the one reported.
void SheetTemplate::check() const
{
    const QString what = QCoreApplication::translate(
                             "Sheet", "The sheet's cards do not fit its paper (%1 × %2 mm): ")
                             .arg(mm(paper.width()), mm(paper.height()));
    // Pitches read by ReadSheetTemplate are above 0, so the last place reaches furthest right and
    // down. That card and the first corner together stand for the whole grid.
    const QRectF last = cardRect(places() - 1);
    // A written margin is never negative, but a centred one can be: 3 columns of 80 mm on A4 give
    // (210 - 240) / 2 = -15, and are refused here before the right edge is looked at.
    if (margin.x() < -Slack || margin.y() < -Slack)
        throw ESheetError(what +
                          QCoreApplication::translate(
                              "Sheet", "the first card's corner is at %1, %2 mm, off the paper")
                              .arg(mm(margin.x()), mm(margin.y())));
    if (last.right() > paper.width() + Slack)
        throw ESheetError(
            what + QCoreApplication::translate(
                       "Sheet", "%1 columns of %2 mm at a pitch of %3 mm from a left margin "
                                "of %4 mm end at %5 mm")
                       .arg(columns)
                       .arg(mm(card.width()), mm(pitch.x()), mm(margin.x()), mm(last.right())));
    if (last.bottom() > paper.height() + Slack)
        throw ESheetError(
            what + QCoreApplication::translate(
                       "Sheet", "%1 rows of %2 mm at a pitch of %3 mm from a top margin of "
                                "%4 mm end at %5 mm")
                       .arg(rows)
                       .arg(mm(card.height()), mm(pitch.y()), mm(margin.y()), mm(last.bottom())));
    // A single column has no neighbour across, so its pitch does not matter. Edge to edge, with
    // pitch equal to width, passes.
    if (columns > 1 && pitch.x() < card.width() - Slack)
        throw ESheetError(
            QCoreApplication::translate(
                "Sheet", "The sheet's cards overlap: %1 mm wide at a pitch of %2 mm across")
                .arg(mm(card.width()), mm(pitch.x())));
    if (rows > 1 && pitch.y() < card.height() - Slack)
        throw ESheetError(
            QCoreApplication::translate(
                "Sheet", "The sheet's cards overlap: %1 mm high at a pitch of %2 mm down")
                .arg(mm(card.height()), mm(pitch.y())));
}

// placeOf relies on this range: start 0 would put card 0 in slot -1.
void SheetTemplate::checkStart(int start) const
{
    if (start < 1 || start > places())
        throw ESheetError(
            QCoreApplication::translate(
                "Sheet", "The start position must be a place of the sheet, 1 to %1, not %2")
                .arg(places())
                .arg(start));
}

// Built on the first call and kept from then on, so pointers into it stay valid. The margins can
// be recomputed from the other numbers: 3 columns at 66.04 with 63.5 mm labels span 195.58, and
// (210 - 195.58) / 2 = 7.21.
const QList<SheetTemplate> &Stationery()
{
    // The makers' published sizes of these A4 sheets: the card or label, how
    // many across and down, and the pitch between them; the margins are what
    // centres that grid on the sheet, as these sheets are cut. Business
    // cards and the 70 x 42.3 mm labels sit edge to edge.
    static const QList<SheetTemplate> table{
        stationery("a4-cards-90x54", 2, 5, 90, 54, 90, 54, 15, 13.5),
        stationery("a4-badges-80x50", 2, 5, 80, 50, 95, 50, 17.5, 23.5),
        stationery("a4-labels-70x42.3", 3, 7, 70, 42.3, 70, 42.3, 0, 0.45),
        stationery("a4-labels-99.1x67.7", 2, 4, 99.1, 67.7, 101.6, 67.7, 4.65, 13.1),
        stationery("a4-labels-99.1x38.1", 2, 7, 99.1, 38.1, 101.6, 38.1, 4.65, 15.15),
        stationery("a4-labels-63.5x38.1", 3, 7, 63.5, 38.1, 66.04, 38.1, 7.21, 15.15),
    };
    return table;
}

// The result points into the shared table, so a caller copies it before changing anything.
const SheetTemplate *StationeryNamed(const QString &name)
{
    for (const SheetTemplate &sheet : Stationery())
        if (sheet.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return &sheet;
    return nullptr;
}

QSizeF PaperSizeOf(const QString &paper)
{
    const QString given = paper.trimmed();
    for (const NamedPaper &named : Papers)
        if (given.compare(QLatin1StringView(named.name), Qt::CaseInsensitive) == 0)
            return QSizeF(named.width, named.height);
    static const QRegularExpression size(
        QStringLiteral("^\\s*([0-9.]+)\\s*[xX*×]\\s*([0-9.]+)\\s*(mm)?\\s*$"));
    const QRegularExpressionMatch match = size.match(given);
    if (match.hasMatch()) {
        bool wideOk = false, highOk = false;
        const double width = match.captured(1).toDouble(&wideOk);
        const double height = match.captured(2).toDouble(&highOk);
        if (wideOk && highOk && width > 0 && height > 0 && width <= LargestMm &&
            height <= LargestMm)
            return QSizeF(width, height);
    }
    QStringList names;
    for (const NamedPaper &named : Papers)
        names << QString::fromLatin1(named.name);
    throw ESheetError(QCoreApplication::translate(
                          "Sheet", "The sheet's paper must be %1 or a width x height in mm such as "
                                   "210x297, not \"%2\"")
                          .arg(names.join(QStringLiteral(", ")), paper));
}

std::optional<SheetTemplate> ReadSheetTemplate(const TCardSheet &given)
{
    if (given.empty())
        return std::nullopt;
    SheetTemplate sheet;
    const bool named = !given.Name.trimmed().isEmpty();
    if (named) {
        const SheetTemplate *found = StationeryNamed(given.Name);
        if (!found) {
            QStringList names;
            for (const SheetTemplate &known : Stationery())
                names << known.name;
            throw ESheetError(QCoreApplication::translate(
                                  "Sheet", "There is no sheet template \"%1\"; there are %2")
                                  .arg(given.Name, names.join(QStringLiteral(", "))));
        }
        // A copy, so the values written over it below leave the table alone.
        sheet = *found;
    } else {
        // Asked before any value is parsed, so an absent key is named as missing rather than as a
        // bad number. The first one absent in this order is reported.
        for (const auto &[text, key] : {std::pair{&given.Rows, "sheetrows"},
                                        {&given.Columns, "sheetcolumns"},
                                        {&given.CardWidth, "cardwidth"},
                                        {&given.CardHeight, "cardheight"}})
            if (text->trimmed().isEmpty())
                throw ESheetError(QCoreApplication::translate(
                                      "Sheet",
                                      "A sheet written by hand needs sheetrows, sheetcolumns, "
                                      "cardwidth and cardheight; %1 is missing")
                                      .arg(QLatin1StringView(key)));
        sheet.paperName = QStringLiteral("A4");
        sheet.paper = PaperSizeOf(sheet.paperName);
    }
    // Order matters from here on: the card's size gives the default pitch, size and pitch give the
    // grid, and grid and paper give the default margin.
    const auto written = [](const QString &text) { return !text.trimmed().isEmpty(); };
    // Named stationery put on another paper keeps its own margins; it is not centred anew.
    if (written(given.Paper)) {
        sheet.paper = PaperSizeOf(given.Paper);
        sheet.paperName = given.Paper.trimmed();
    }
    if (written(given.Rows))
        sheet.rows = count(given.Rows, "sheetrows");
    if (written(given.Columns))
        sheet.columns = count(given.Columns, "sheetcolumns");
    if (written(given.CardWidth))
        sheet.card.setWidth(measure(given.CardWidth, "cardwidth", false));
    if (written(given.CardHeight))
        sheet.card.setHeight(measure(given.CardHeight, "cardheight", false));
    // Named stationery keeps its own measure for every key not written; one
    // written by hand has its cards edge to edge, the grid centred.
    if (written(given.PitchX))
        sheet.pitch.setX(measure(given.PitchX, "pitchx", false));
    else if (!named)
        sheet.pitch.setX(sheet.card.width());
    if (written(given.PitchY))
        sheet.pitch.setY(measure(given.PitchY, "pitchy", false));
    else if (!named)
        sheet.pitch.setY(sheet.card.height());
    // The last card adds its own size, not a pitch: 5 rows of 54 mm at a pitch of 54 make 4 * 54 +
    // 54 = 270, which leaves a top margin of 13.5 on A4.
    const double gridWidth = (sheet.columns - 1) * sheet.pitch.x() + sheet.card.width();
    const double gridHeight = (sheet.rows - 1) * sheet.pitch.y() + sheet.card.height();
    if (written(given.MarginLeft))
        sheet.margin.setX(measure(given.MarginLeft, "marginleft", true));
    else if (!named)
        sheet.margin.setX((sheet.paper.width() - gridWidth) / 2);
    if (written(given.MarginTop))
        sheet.margin.setY(measure(given.MarginTop, "margintop", true));
    else if (!named)
        sheet.margin.setY((sheet.paper.height() - gridHeight) / 2);
    // Set for named stationery too.
    sheet.cropMarks = yesOrNo(given.CropMarks);
    return sheet;
}
