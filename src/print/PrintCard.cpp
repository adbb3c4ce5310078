#include "PrintCard.h"

#include "CardItems.h"
#include "CardLayout.h"
#include "Exception.h"
#include "PrinterDevice.h"
#include "StrToInt.h"

#include <QColor>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

constexpr long double Scale = 10000;
constexpr long double MillimetresPerInch = 25.4L;
constexpr int TextRed = 0, TextGreen = 128, TextBlue = 0;
constexpr int ShiftInCharWidths = 2;

// An integer or a whole long double, held to the range of int.
template <typename T> int saturated(T value)
{
    constexpr int lowest = std::numeric_limits<int>::min();
    constexpr int highest = std::numeric_limits<int>::max();
    return value < lowest ? lowest : value > highest ? highest : static_cast<int>(value);
}

// Nearest integer, an exact half to the even neighbour (the FPU's default
// rounding mode, which nothing in the program changes). Extended precision
// holds every integer of 64 bits exactly, so this is the 64-bit result.
// rintl rounds the same as nearbyintl; it only may raise the inexact flag,
// which nothing reads, and it does not save and restore the FPU's state,
// which made nearbyintl a tenth of the check of every line.
long double roundHalfEven(long double value)
{
    return std::rintl(value);
}

enum class Align
{
    Left,
    Centre,
    Right
};

// A line's box as the section of our own gives it, read.
struct Box
{
    double widthMm = 0;
    Align align = Align::Left;
    bool shrink = false;
    int leastSize = DefaultLeastSize;
};

// The box of line n, or none; throws Exception for a value it cannot use.
std::optional<Box> readBox(const TLineBox &given, int n)
{
    if (given.empty() && given.Align.isEmpty() && given.Fit.isEmpty() && given.MinSize.isEmpty())
        return std::nullopt;
    const QString key = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    if (given.empty())
        throw Exception(
            QStringLiteral("Line %1 has align%2, fit%2 or minsize%2 but no box width (box%2)")
                .arg(n)
                .arg(key));
    Box box;
    bool ok = false;
    box.widthMm = given.Width.trimmed().toDouble(&ok);
    if (!ok || !(box.widthMm > 0) || box.widthMm > 10000)
        throw Exception(QStringLiteral("Line %1's box width (box%2) must be a number of "
                                       "millimetres above 0, not \"%3\"")
                            .arg(n)
                            .arg(key, given.Width));
    const QString align = given.Align.trimmed().toLower();
    if (align.isEmpty() || align == QLatin1String("left"))
        box.align = Align::Left;
    else if (align == QLatin1String("centre") || align == QLatin1String("center"))
        box.align = Align::Centre;
    else if (align == QLatin1String("right"))
        box.align = Align::Right;
    else
        throw Exception(QStringLiteral("Line %1's alignment (align%2) must be left, centre or "
                                       "right, not \"%3\"")
                            .arg(n)
                            .arg(key, given.Align));
    const QString fit = given.Fit.trimmed().toLower();
    if (fit == QLatin1String("shrink"))
        box.shrink = true;
    else if (!fit.isEmpty() && fit != QLatin1String("none"))
        throw Exception(QStringLiteral("Line %1's fit (fit%2) must be none or shrink, not \"%3\"")
                            .arg(n)
                            .arg(key, given.Fit));
    if (!given.MinSize.isEmpty()) {
        box.leastSize = given.MinSize.trimmed().toInt(&ok);
        if (!ok || box.leastSize < 1 || box.leastSize > 1000)
            throw Exception(QStringLiteral("Line %1's least size (minsize%2) must be a whole "
                                           "number of points from 1, not \"%3\"")
                                .arg(n)
                                .arg(key, given.MinSize));
    }
    return box;
}

// The largest size from the line's own down to the least that fits the box,
// measured on the printer; the least when none does. The width scales with
// the size nearly in proportion, so a guess and a step or two find it without
// realising every size in between.
int shrunkSize(PrinterDevice &printer, const QString &text, int size, int leastSize, int boxWidth)
{
    const auto widthAt = [&](int points) {
        printer.setFontSize(points);
        return printer.textWidth(text);
    };
    const int full = widthAt(size);
    if (full <= boxWidth || leastSize >= size)
        return size;
    int fitting = std::clamp(int(qint64(size) * boxWidth / std::max(full, 1)), leastSize, size);
    while (fitting > leastSize && widthAt(fitting) > boxWidth)
        --fitting;
    while (fitting < size && widthAt(fitting + 1) <= boxWidth)
        ++fitting;
    return fitting;
}

const QColor DarkGreen(TextRed, TextGreen, TextBlue);

// What line n prints in: dark green, or with ink=font in our section, the
// colour of its font, black (the font dialog's own) when the file has none.
// Throws Exception for an ink or colour it cannot use.
QColor inkOf(const TCardLayout &layout, int n)
{
    const QString ink = layout.Ink.trimmed().toLower();
    if (ink.isEmpty() || ink == QLatin1String("green"))
        return DarkGreen;
    if (ink != QLatin1String("font"))
        throw Exception(
            QStringLiteral("The ink (ink) must be green or font, not \"%1\"").arg(layout.Ink));
    const QString given = layout.colour(n).trimmed();
    if (given.isEmpty())
        return Qt::black;
    const QColor colour = QColor::fromString(given);
    if (!colour.isValid())
        throw Exception(QStringLiteral("Line %1's colour (colour%2) must be a colour such as "
                                       "#c00000, not \"%3\"")
                            .arg(n)
                            .arg(n, 2, 10, QLatin1Char('0'))
                            .arg(layout.colour(n)));
    return colour;
}

// Sets the line's font on the surface and works out where its text goes.
PlacedLine placeLine(PrinterDevice &printer, int n, const QString &text, const TPrintFont &font,
                     const QColor &ink, int x, int y, int xOffset, int yOffset,
                     const std::optional<Box> &box, QPoint origin = QPoint())
{
    PlacedLine where;
    where.line = n;
    where.text = text;
    where.faceName = font.Name;
    const qint64 xs = qint64(x) + xOffset;
    const qint64 ys = qint64(y) + yOffset;
    qint64 xd = MmToDevice(xs, printer.pixelsPerInchX());
    qint64 yd = MmToDevice(ys, printer.pixelsPerInchY());
    yd -= printer.topMargin();
    xd += origin.x();
    yd += origin.y();
    // Measured before this line's font is set: the shift belongs to the font
    // the surface still holds. A box places its text by itself: X is the
    // box's left edge, with no shift.
    if (!box)
        xd += ShiftInCharWidths * qint64(printer.averageCharWidth());
    printer.setFontColor(ink);
    printer.setFontName(font.Name);
    // A size of no points, as a hand-edited settings file may hold, would draw
    // the line one pixel high: it prints at the default size instead, and the
    // layout keeps what it holds.
    where.size = font.Size >= 1 ? font.Size : TPrintFont::DefaultSize;
    printer.setFontSize(where.size);
    if (box) {
        where.boxed = true;
        where.boxMm = box->widthMm;
        where.boxLeft = saturated(xd);
        where.boxWidth = saturated(
            std::llround(box->widthMm * printer.pixelsPerInchX() / double(MillimetresPerInch)));
        where.shrinks = box->shrink;
        where.leastSize = box->leastSize;
        if (box->shrink) {
            where.size = shrunkSize(printer, text, where.size, box->leastSize, where.boxWidth);
            printer.setFontSize(where.size);
        }
        where.textWidth = printer.textWidth(text);
        where.fits = where.textWidth <= where.boxWidth;
        // A text too wide for its box runs over it as the alignment says:
        // both sides, or to the left.
        const qint64 room = qint64(where.boxWidth) - where.textWidth;
        if (box->align == Align::Centre)
            xd += room >= 0 ? room / 2 : -((-room + 1) / 2);
        else if (box->align == Align::Right)
            xd += room;
    }
    where.cell = QPoint(saturated(xd), saturated(yd));
    return where;
}

void printLines(const TCardLayout &layout, PrinterDevice &printer,
                const std::function<void(const PlacedLine &)> &placed, QPoint origin = QPoint())
{
    for (int n = 1; n <= TCardLayout::LineCount; ++n) {
        const TPrintLine &line = layout.line(n);
        if (!line.Enabled)
            continue;
        // The offsets are converted again for every line, after the line's own
        // position, so the first text that fails is the one reported.
        const int x = StrToInt(line.X);
        const int y = StrToInt(line.Y);
        const int xOffset = StrToInt(layout.XOffset);
        const int yOffset = StrToInt(layout.YOffset);
        const std::optional<Box> box = readBox(layout.box(n), n);
        const PlacedLine where = placeLine(printer, n, line.Text, line.Font, inkOf(layout, n), x, y,
                                           xOffset, yOffset, box, origin);
        if (placed)
            placed(where);
        printer.TextOut(where.cell.x(), where.cell.y(), line.Text);
    }
    PrintCardItems(layout, printer, origin);
}

} // namespace

void PrintCard(const TCardLayout &layout, PrinterDevice &printer)
{
    // Every job starts from the surface's initial font, so that the first line
    // is shifted the same way each time and two prints of a layout are equal.
    printer.resetFont();
    // The lines drawn before a fault still go out.
    PrintDocument(printer, [&] { printLines(layout, printer, {}); });
}

void PrintDocument(PrinterDevice &printer, const std::function<void()> &draw)
{
    PrintDocuments(printer, [&](bool &open) {
        printer.BeginDoc();
        open = true;
        draw();
    });
}

void PrintDocuments(PrinterDevice &printer, const std::function<void(bool &open)> &draw)
{
    bool open = false;
    try {
        draw(open);
    } catch (const Exception &drawError) {
        if (!open)
            throw;
        try {
            printer.EndDoc();
        } catch (const Exception &endError) {
            throw Exception(drawError.message() + QLatin1Char('\n') + endError.message());
        }
        throw;
    } catch (...) {
        if (open)
            printer.EndDoc();
        throw;
    }
    if (open)
        printer.EndDoc();
}

void PrintCardPage(const TCardLayout &layout, PrinterDevice &printer)
{
    PrintCardPage(layout, printer, {});
}

void PrintCardPage(const TCardLayout &layout, PrinterDevice &printer,
                   const std::function<void(const PlacedLine &)> &placed)
{
    printer.resetFont();
    printLines(layout, printer, placed);
}

void PrintCardPageAt(const TCardLayout &layout, PrinterDevice &printer, QPoint origin,
                     const std::function<void(const PlacedLine &)> &placed)
{
    printer.resetFont();
    printLines(layout, printer, placed, origin);
}

void PrintCardLine(PrinterDevice &printer, const QString &text, const QString &faceName, int size,
                   int x, int y, int xOffset, int yOffset)
{
    const PlacedLine where = placeLine(printer, 0, text, TPrintFont{faceName, size}, DarkGreen, x,
                                       y, xOffset, yOffset, std::nullopt);
    printer.TextOut(where.cell.x(), where.cell.y(), text);
}

int MmToDevice(qint64 mm, int dpi)
{
    const long double a = static_cast<long double>(dpi) * mm * Scale / MillimetresPerInch;
    const long double r = roundHalfEven(a);
    return saturated(roundHalfEven(r / Scale));
}
