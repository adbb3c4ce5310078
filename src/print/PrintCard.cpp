#include "PrintCard.h"

#include "CardLayout.h"
#include "Exception.h"
#include "PrinterDevice.h"
#include "StrToInt.h"

#include <QColor>
#include <cmath>
#include <limits>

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
long double roundHalfEven(long double value)
{
    return std::nearbyintl(value);
}

void printLines(const TCardLayout &layout, PrinterDevice &printer)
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
        PrintCardLine(printer, line.Text, line.Font.Name, line.Font.Size, x, y, xOffset, yOffset);
    }
}

} // namespace

void PrintCard(const TCardLayout &layout, PrinterDevice &printer)
{
    // Every job starts from the surface's initial font, so that the first line
    // is shifted the same way each time and two prints of a layout are equal.
    printer.resetFont();
    // The lines drawn before a fault still go out.
    PrintDocument(printer, [&] { printLines(layout, printer); });
}

void PrintDocument(PrinterDevice &printer, const std::function<void()> &draw)
{
    printer.BeginDoc();
    try {
        draw();
    } catch (const Exception &drawError) {
        try {
            printer.EndDoc();
        } catch (const Exception &endError) {
            throw Exception(drawError.message() + QLatin1Char('\n') + endError.message());
        }
        throw;
    } catch (...) {
        printer.EndDoc();
        throw;
    }
    printer.EndDoc();
}

void PrintCardPage(const TCardLayout &layout, PrinterDevice &printer)
{
    printer.resetFont();
    printLines(layout, printer);
}

void PrintCardLine(PrinterDevice &printer, const QString &text, const QString &faceName, int size,
                   int x, int y, int xOffset, int yOffset)
{
    const qint64 xs = qint64(x) + xOffset;
    const qint64 ys = qint64(y) + yOffset;
    qint64 xd = MmToDevice(xs, printer.pixelsPerInchX());
    qint64 yd = MmToDevice(ys, printer.pixelsPerInchY());
    yd -= printer.topMargin();
    // Measured before this line's font is set: the shift belongs to the font
    // the surface still holds.
    xd += ShiftInCharWidths * qint64(printer.averageCharWidth());
    printer.setFontColor(QColor(TextRed, TextGreen, TextBlue));
    printer.setFontName(faceName);
    // A size of no points, as a hand-edited settings file may hold, would draw
    // the line one pixel high: it prints at the default size instead, and the
    // layout keeps what it holds.
    printer.setFontSize(size >= 1 ? size : TPrintFont::DefaultSize);
    printer.TextOut(saturated(xd), saturated(yd), text);
}

int MmToDevice(qint64 mm, int dpi)
{
    const long double a = static_cast<long double>(dpi) * mm * Scale / MillimetresPerInch;
    const long double r = roundHalfEven(a);
    return saturated(roundHalfEven(r / Scale));
}
