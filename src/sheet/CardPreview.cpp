/*
 * Draws a card by running the real print job against a raster page the size of the printable area,
 * then lays that page on a picture of the sheet. A forwarding printer stands between job and
 * raster and records each text, from which the line cells and cut-off warnings are worked out
 * afterwards. Everything is measured in page pixels first and only then moved by the page's corner
 * on the sheet. The blank sheet, white or with a scan, is prepared beforehand and copied for each
 * card, so a background has to be set before the draw that is to show it.
 */
#include "CardPreview.h"

#include "CardItems.h"
#include "CardLayout.h"
#include "Exception.h"
#include "PrintCard.h"
#include "RasterPrinter.h"
#include "StrToInt.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

constexpr double MillimetresPerInch = 25.4;
constexpr double InchesPerMetre = 1 / 0.0254;
const QColor EdgeColour(150, 150, 150);
// The edge's dashes: 2 mm drawn, 1 mm left out.
constexpr double DashMm = 2;
constexpr double GapMm = 1;

// The floor of one pixel matters at low resolutions: 1 mm at 10 dpi is 0.39 pixels and would round
// to 0. drawEdge divides by and steps with a sum of these lengths, so it must stay above zero.
int mmToPixels(double mm, int dpi)
{
    return std::max(1, int(std::lround(mm * dpi / MillimetresPerInch)));
}

// A picture at dpi, in its file as well as in memory.
QImage sheetImage(const QSize &size, int dpi)
{
    QImage image(size, QImage::Format_RGB32);
    // QImage reports a failed allocation by a null image and not by an exception, so it is turned
    // into one here.
    if (image.isNull())
        throw Exception(QCoreApplication::translate(
                            "Merge", "Not enough memory for a preview of %1 x %2 pixels")
                            .arg(size.width())
                            .arg(size.height()));
    // QImage keeps its resolution in dots per metre, as whole numbers: 300 dpi becomes 11811.
    const int dotsPerMetre = int(std::lround(dpi * InchesPerMetre));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    // A new QImage's pixels are uninitialised until filled.
    image.fill(Qt::white);
    return image;
}

// Forwards the print job's calls to the page and keeps each text with the
// font it is drawn in.
class LineFinder : public PrinterDevice
{
public:
    struct Text
    {
        // The cell's top-left corner in page pixels, not the baseline.
        QPoint cell;
        QString text;
        QFont font;
    };

    // Only a reference is kept, so the page must outlive the finder.
    explicit LineFinder(RasterPrinter &page) : m_page(page) {}

    const std::vector<Text> &texts() const { return m_texts; }

    void BeginDoc() override { m_page.BeginDoc(); }
    void EndDoc() override { m_page.EndDoc(); }
    void NewPage() override { m_page.NewPage(); }
    int pixelsPerInchX() const override { return m_page.pixelsPerInchX(); }
    int pixelsPerInchY() const override { return m_page.pixelsPerInchY(); }
    int topMargin() const override { return m_page.topMargin(); }
    int averageCharWidth() const override { return m_page.averageCharWidth(); }
    int textWidth(const QString &text) const override { return m_page.textWidth(text); }
    int textHeight() const override { return m_page.textHeight(); }
    QRect inkBounds(const QString &text) const override { return m_page.inkBounds(text); }
    QString drawnFamily() const override { return m_page.drawnFamily(); }
    QList<char32_t> undrawable(const QString &text) const override
    {
        return m_page.undrawable(text);
    }
    QSize printableSize() const override { return m_page.printableSize(); }
    void setFontColor(const QColor &color) override { m_page.setFontColor(color); }
    void setFontName(const QString &name) override { m_page.setFontName(name); }
    void setFontSize(int points) override { m_page.setFontSize(points); }
    void resetFont() override { m_page.resetFont(); }
    void TextOut(int x, int y, const QString &text) override
    {
        // The font is stored by value at the moment of drawing, as the job may change the page's
        // font before its next text.
        m_texts.push_back({QPoint(x, y), text, m_page.deviceFont()});
        m_page.TextOut(x, y, text);
    }
    void DrawLine(int x0, int y0, int x1, int y1, int width, const QColor &color) override
    {
        m_page.DrawLine(x0, y0, x1, y1, width, color);
    }
    void FillRects(const QList<QRect> &rects, const QColor &color) override
    {
        m_page.FillRects(rects, color);
    }
    void DrawPicture(const QRect &target, const QString &fileName, const QRectF &source) override
    {
        m_page.DrawPicture(target, fileName, source);
    }

private:
    RasterPrinter &m_page;
    std::vector<Text> m_texts;
};

// Each enabled line of the card with the text the job drew for it, in order.
void forEachDrawnLine(const TCardLayout &card, const LineFinder &finder,
                      const std::function<void(int n, const LineFinder::Text &line)> &visit)
{
    auto text = finder.texts().cbegin();
    for (int n = 1; n <= TCardLayout::LineCount && text != finder.texts().cend(); ++n)
        if (card.line(n).Enabled)
            visit(n, *text++);
}

// A sentence for each line whose ink runs past the page, measured on it.
QStringList cutOffLines(const TCardLayout &card, const LineFinder &finder, const QImage &page)
{
    const QRect area = page.rect();
    const auto mm = [&page](int pixels) {
        return QString::number(pixels * MillimetresPerInch / page.logicalDpiX(), 'f', 1);
    };
    QStringList warnings;
    forEachDrawnLine(card, finder, [&](int n, const LineFinder::Text &line) {
        const QFontMetrics metrics(line.font, &page);
        // The bounding rectangle is relative to the baseline, while the cell counts from its top,
        // so the ascent is added. With a cell at y 100, an ascent of 40 and ink starting 30 above
        // the baseline, the ink's top is at 110.
        const QRect ink = metrics.tightBoundingRect(line.text).translated(
            line.cell + QPoint(0, metrics.ascent()));
        // Blank text has no ink to lose, so it gives no warning wherever it lies.
        if (ink.isEmpty())
            return;
        if (!ink.intersects(area)) {
            warnings << QCoreApplication::translate(
                            "Merge", "Line %1 lies wholly outside the printable area and will "
                                     "not print: \"%2\"")
                            .arg(n)
                            .arg(line.text);
            return;
        }
        // Each figure is positive only where ink passes that edge. QRect's right and bottom are
        // the last pixel inside, so on a page 100 wide, ink ending at 103 gives 103 - 99 = 4
        // pixels. A line past two edges gets two sentences.
        const struct
        {
            const char *edge;
            int past;
        } edges[] = {{QT_TRANSLATE_NOOP("Merge", "left"), area.left() - ink.left()},
                     {QT_TRANSLATE_NOOP("Merge", "top"), area.top() - ink.top()},
                     {QT_TRANSLATE_NOOP("Merge", "right"), ink.right() - area.right()},
                     {QT_TRANSLATE_NOOP("Merge", "bottom"), ink.bottom() - area.bottom()}};
        for (const auto &[edge, past] : edges)
            if (past > 0)
                warnings << QCoreApplication::translate(
                                "Merge", "Line %1 runs %2 mm past the printable area's %3 edge "
                                         "and is cut off there: \"%4\"")
                                .arg(n)
                                .arg(mm(past), QCoreApplication::translate("Merge", edge),
                                     line.text);
    });
    return warnings;
}

// Each printed line's text cell on the page, found as the job drew it.
std::array<QRect, 10> lineCells(const TCardLayout &card, const LineFinder &finder,
                                const QImage &page)
{
    static_assert(TCardLayout::LineCount == 10);
    // Lines without a drawn text keep a null rectangle, which draw() tests for.
    std::array<QRect, 10> cells;
    forEachDrawnLine(card, finder, [&](int n, const LineFinder::Text &line) {
        const QFontMetrics metrics(line.font, &page);
        const int width =
            std::max(metrics.horizontalAdvance(line.text), metrics.averageCharWidth());
        cells[size_t(n - 1)] = QRect(line.cell, QSize(width, metrics.height()));
    });
    return cells;
}

} // namespace

CardPreview::CardPreview(const PaperSheet &sheet, int dpi) : m_sheet(sheet), m_dpi(dpi)
{
    // Comes before any size is worked out from the sheet.
    sheet.check();
    if (dpi < LowestDpi || dpi > HighestDpi)
        throw Exception(QCoreApplication::translate(
                            "Merge", "A preview's resolution must be between %1 and %2 dpi, not %3")
                            .arg(LowestDpi)
                            .arg(HighestDpi)
                            .arg(dpi));
    m_printable = sheet.printablePixels(dpi);
    m_blankSheet = sheetImage(sheet.pixelSize(dpi), dpi);
}

void CardPreview::setBackground(const CardScan &scan)
{
    // Scaled once here, by area averaging, rather than for every card.
    const QSize size(int(std::lround(scan.image.width() * m_dpi / scan.dpiX)),
                     int(std::lround(scan.image.height() * m_dpi / scan.dpiY)));
    if (size.isEmpty())
        throw Exception(
            QCoreApplication::translate("Merge", "The scan is too small to show at %1 dpi")
                .arg(m_dpi));
    const QImage scaled = scan.image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Starting from a fresh white sheet lets a second scan replace the first, and leaves white
    // wherever the scan does not reach.
    m_blankSheet = sheetImage(m_blankSheet.size(), m_dpi);
    QPainter painter(&m_blankSheet);
    painter.drawImage(QPoint(0, 0), scaled);
    m_background = true;
}

CardPreview::Page CardPreview::draw(const TCardLayout &card) const
{
    RasterPrinter printer(m_dpi, m_printable.size(), m_printable.top());
    LineFinder finder(printer);
    std::array<QRect, 10> boxes;
    QList<Page::Item> items;
    QStringList itemWarnings;
    // The items are drawn after the lines, as the job draws them, but one by
    // one: each box is known whether or not its item can be drawn.
    const bool anyItem = std::any_of(card.Items.begin(), card.Items.end(),
                                     [](const TCardItem &item) { return !item.empty(); });
    TCardLayout linesOnly;
    if (anyItem) {
        linesOnly = card;
        linesOnly.Items = {};
    }
    // PrintCard's steps, with each box seen as the job places it.
    finder.resetFont();
    PrintDocument(finder, [&] {
        // The items are withheld here because the loop below draws them; passing the full card
        // would draw them twice.
        PrintCardPage(anyItem ? linesOnly : card, finder, [&](const PlacedLine &placed) {
            if (placed.boxed)
                boxes[size_t(placed.line - 1)] =
                    QRect(placed.boxLeft, placed.cell.y(), placed.boxWidth, finder.textHeight());
        });
        if (!anyItem)
            return;
        const int xOffset = StrToInt(card.XOffset);
        const int yOffset = StrToInt(card.YOffset);
        for (int n = 1; n <= TCardLayout::ItemCount; ++n) {
            // This stands outside the try, so an exception from reading an item fails the card
            // even when item faults are kept.
            const std::optional<CardItemSpec> spec = ReadCardItem(card.item(n), n);
            if (!spec)
                continue;
            Page::Item item{n,
                            card.item(n).Kind.trimmed(),
                            card.item(n).Text,
                            QRectF(spec->x, spec->y, spec->width, spec->height),
                            ItemBox(*spec, finder, xOffset, yOffset),
                            {}};
            // A card holding just this item, so that a fault in drawing it does not stop the ones
            // after it.
            TCardLayout alone = linesOnly;
            alone.item(n) = card.item(n);
            try {
                PrintCardItems(alone, finder);
            } catch (const EItemFault &e) {
                if (!m_keepsItemFaults)
                    throw;
                item.fault = e.message();
                itemWarnings << e.message();
            }
            items << item;
        }
    });
    const QImage &printed = printer.pages().constFirst();

    Page page;
    // Measured in page pixels, so the warnings are the same whether or not the page is shown as
    // sent.
    page.warnings = cutOffLines(card, finder, printed) + itemWarnings;
    QPoint at = m_printable.topLeft();
    if (!m_asSent) {
        // The job takes the top margin off Y but no left margin off X, so a
        // printer whose shift the offsets undo puts its page at minus the
        // offsets across and at the top margin less the Y offset down. Far
        // enough away is off the sheet: held there, clear of overflow.
        const auto back = [this](int from, const QString &offset, int size) {
            // If an offset comes to 40 pixels, the page lies at 0 - 40 = -40 across; with a top
            // margin of 50, it lies at 50 - 40 = 10 down. On a sheet 1000 wide the result is held
            // within -2000 to 2000.
            return int(std::clamp<qint64>(qint64(from) - MmToDevice(StrToInt(offset), m_dpi),
                                          -2 * qint64(size), 2 * qint64(size)));
        };
        at = QPoint(back(0, card.XOffset, m_blankSheet.width()),
                    back(at.y(), card.YOffset, m_blankSheet.height()));
    }
    page.printableArea = QRect(at, printed.size());
    page.lines = lineCells(card, finder, printed);
    page.boxes = boxes;
    for (auto *cells : {&page.lines, &page.boxes})
        for (QRect &cell : *cells)
            if (!cell.isNull())
                cell.translate(at);
    page.items = items;
    // Only the pixel box moves; the millimetre box stays as the layout gives it.
    for (Page::Item &item : page.items)
        item.box.translate(at);
    // QImage shares its pixels until written to, so painting on the copy leaves the blank sheet
    // unchanged for the next card.
    page.image = m_blankSheet;
    {
        // The block ends this painter before drawEdge opens its own, as an image takes one active
        // painter at a time.
        QPainter painter(&page.image);
        if (m_background)
            painter.setCompositionMode(QPainter::CompositionMode_Multiply);
        painter.drawImage(page.printableArea.topLeft(), printed);
    }
    drawEdge(page.image, page.printableArea);
    return page;
}

void CardPreview::drawEdge(QImage &image, const QRect &page) const
{
    const int dash = mmToPixels(DashMm, m_dpi);
    const int period = dash + mmToPixels(GapMm, m_dpi);
    QPainter painter(&image);
    // Just outside the page, where the sheet has room: the page itself stays
    // as the printer has it.
    const int left = page.left() - 1, right = page.right() + 1;
    const int top = page.top() - 1, bottom = page.bottom() + 1;
    // The dashes count from the page's corner; those off the sheet are skipped.
    const auto firstOnSheet = [period](int from) {
        // Skips whole periods so the dash pattern keeps its phase: with a period of 36, a start of
        // -100 becomes -28, and the next dash begins at 8. It also spares stepping through a long
        // stretch off the sheet.
        return from >= 0 ? from : from + (-from / period) * period;
    };
    const auto across = [&](int y) {
        // The last dash is shortened to end exactly at the corner.
        for (int x = firstOnSheet(left); x <= std::min(right, image.width()); x += period)
            painter.fillRect(QRect(x, y, std::min(dash, right + 1 - x), 1), EdgeColour);
    };
    const auto down = [&](int x) {
        for (int y = firstOnSheet(top); y <= std::min(bottom, image.height()); y += period)
            painter.fillRect(QRect(x, y, 1, std::min(dash, bottom + 1 - y)), EdgeColour);
    };
    // An edge line off the sheet is left out, as when the page starts at the sheet's first row and
    // top is -1.
    if (top >= 0 && top < image.height())
        across(top);
    if (bottom >= 0 && bottom < image.height())
        across(bottom);
    if (left >= 0 && left < image.width())
        down(left);
    if (right >= 0 && right < image.width())
        down(right);
}
