#include "SheetPrint.h"

#include "CardLayout.h"
#include "Exception.h"
#include "PrintCard.h"
#include "PrinterDevice.h"
#include "SheetTemplate.h"
#include "StrToInt.h"

#include <QColor>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double MillimetresPerInch = 25.4;
// A mark stands this far off the card, so that a cut on it leaves none on
// the card, and is this long where the margin has room.
constexpr double MarkGapMm = 1;
constexpr double MarkLengthMm = 5;
// A mark shorter than this is not worth drawing.
constexpr double ShortestMarkMm = 0.5;
// Thin enough to cut on, thick enough for any printer: as the calibration
// crosses.
constexpr double MarkWidthMm = 0.2;
const QColor MarkColour(0, 0, 0);

int toDevice(double mm, int dpi)
{
    return int(std::lround(mm * dpi / MillimetresPerInch));
}

// The edges of the cards along one direction, each once: flush cards share one.
std::vector<double> edges(double first, double pitch, double size, int count)
{
    std::vector<double> found;
    for (int i = 0; i < count; ++i)
        for (const double edge : {first + i * pitch, first + i * pitch + size})
            if (found.empty() || std::abs(found.back() - edge) > 1e-6)
                found.push_back(edge);
    return found;
}

// The marks before and after the grid that lies from low to high, on a paper
// of that length: pairs of millimetres, empty where there is no room.
std::vector<std::pair<double, double>> markSpans(double low, double high, double paper)
{
    std::vector<std::pair<double, double>> spans;
    const double beforeEnd = low - MarkGapMm;
    const double beforeStart = std::max(0.0, beforeEnd - MarkLengthMm);
    if (beforeEnd - beforeStart >= ShortestMarkMm)
        spans.emplace_back(beforeStart, beforeEnd);
    const double afterStart = high + MarkGapMm;
    const double afterEnd = std::min(paper, afterStart + MarkLengthMm);
    if (afterEnd - afterStart >= ShortestMarkMm)
        spans.emplace_back(afterStart, afterEnd);
    return spans;
}

} // namespace

QPoint SheetOrigin(const SheetTemplate &sheet, int place, const PrinterDevice &printer)
{
    const QPointF corner = sheet.origin(place);
    return QPoint(toDevice(corner.x(), printer.pixelsPerInchX()),
                  toDevice(corner.y(), printer.pixelsPerInchY()));
}

void PrintCropMarks(const SheetTemplate &sheet, PrinterDevice &printer, int xOffset, int yOffset)
{
    const int dpiX = printer.pixelsPerInchX();
    const int dpiY = printer.pixelsPerInchY();
    const auto x = [&](double mm) { return toDevice(mm + xOffset, dpiX); };
    const auto y = [&](double mm) { return toDevice(mm + yOffset, dpiY) - printer.topMargin(); };
    const QRectF grid = sheet.cardRect(0).united(sheet.cardRect(sheet.places() - 1));
    // Even widths, so that a mark is centred on its edge.
    const int acrossX = 2 * std::max(1, toDevice(MarkWidthMm / 2, dpiX));
    const int acrossY = 2 * std::max(1, toDevice(MarkWidthMm / 2, dpiY));
    for (const double edge :
         edges(sheet.margin.x(), sheet.pitch.x(), sheet.card.width(), sheet.columns))
        for (const auto &[from, to] : markSpans(grid.top(), grid.bottom(), sheet.paper.height()))
            printer.DrawLine(x(edge), y(from), x(edge), y(to), acrossX, MarkColour);
    for (const double edge :
         edges(sheet.margin.y(), sheet.pitch.y(), sheet.card.height(), sheet.rows))
        for (const auto &[from, to] : markSpans(grid.left(), grid.right(), sheet.paper.width()))
            printer.DrawLine(x(from), y(edge), x(to), y(edge), acrossY, MarkColour);
}

void PrintCardsOnSheets(const std::function<bool(TCardLayout &)> &nextCard, PrinterDevice &printer,
                        const SheetTemplate &sheet, int start, int copies,
                        const std::function<void()> &cardDone)
{
    sheet.checkStart(start);
    qint64 placed = 0;
    qint64 sheetOnPage = -1;
    // The pages drawn so far still go out, as with the main window's Print.
    PrintDocuments(printer, [&](bool &open) {
        TCardLayout card;
        while (nextCard(card)) {
            for (int copy = 0; copy < copies; ++copy) {
                const SheetPlace where = sheet.placeOf(placed++, start);
                if (!open) {
                    printer.BeginDoc();
                    open = true;
                } else if (where.sheet != sheetOnPage) {
                    // A page that cannot be started ends the document.
                    open = false;
                    printer.NewPage();
                    open = true;
                }
                if (where.sheet != sheetOnPage) {
                    sheetOnPage = where.sheet;
                    // The sheet's offsets are the first card's of it: the
                    // offsets hold the printer's shift, the same for every card.
                    if (sheet.cropMarks)
                        PrintCropMarks(sheet, printer, StrToInt(card.XOffset),
                                       StrToInt(card.YOffset));
                }
                PrintCardPageAt(card, printer, SheetOrigin(sheet, where.place, printer));
                cardDone();
            }
        }
    });
}
