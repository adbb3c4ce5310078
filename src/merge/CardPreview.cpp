/*
 * Draws a card as it would lie on its sheet of paper, and words a warning for each line whose ink
 * leaves the printable area. The constructor prepares a blank sheet, which setBackground may
 * replace by one that shows a scan. draw runs the print steps twice: once through LineFinder,
 * which only notes texts and fonts for the warnings, and once through RasterPrinter, whose page is
 * laid on a copy of the prepared sheet. The dashed edge of the printable area comes last, over the
 * rest.
 */
#include "CardPreview.h"

#include "CardLayout.h"
#include "Exception.h"
#include "PrintCard.h"
#include "RasterPrinter.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <cmath>
#include <vector>

namespace {

constexpr double MillimetresPerInch = 25.4;
constexpr double InchesPerMetre = 1 / 0.0254;
const QColor EdgeColour(150, 150, 150);
// The edge's dashes: 2 mm drawn, 1 mm left out.
constexpr double DashMm = 2;
constexpr double GapMm = 1;

int mmToPixels(double mm, int dpi)
{
    // At 300 dpi, 2 mm is 23.6 pixels and gives 24. The least result of 1 keeps drawEdge's step
    // above zero, without which its loops would not end.
    return std::max(1, int(std::lround(mm * dpi / MillimetresPerInch)));
}

// A picture at dpi, in its file as well as in memory.
QImage sheetImage(const QSize &size, int dpi)
{
    // QImage reports a failed allocation as a null image rather than by throwing, so it has to be
    // asked.
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        throw Exception(QCoreApplication::translate(
                            "Merge", "Not enough memory for a preview of %1 x %2 pixels")
                            .arg(size.width())
                            .arg(size.height()));
    // 300 dpi becomes 11811 dots per metre. Font metrics taken from the image depend on this, as
    // Qt turns points into pixels by the device's resolution.
    const int dotsPerMetre = int(std::lround(dpi * InchesPerMetre));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    return image;
}

// The card is taken by value, so the caller's keeps its offsets.
TCardLayout withoutOffset(TCardLayout card)
{
    card.XOffset = card.YOffset = QStringLiteral("0");
    return card;
}

// The print job's steps on a raster page of one pixel at the preview's
// resolution: every font is measured as on the preview's page, nothing is
// drawn, and each text is kept with the font it would be drawn in.
class LineFinder : public PrinterDevice
{
public:
    struct Text
    {
        QPoint cell;
        QString text;
        QFont font;
    };

    LineFinder(int dpi, int topMargin) : m_page(dpi, QSize(1, 1), topMargin) {}

    const std::vector<Text> &texts() const { return m_texts; }
    // A picture whose metrics are the page's.
    QImage metricsImage() const { return sheetImage(QSize(1, 1), m_page.pixelsPerInchX()); }

    void BeginDoc() override {}
    void EndDoc() override {}
    int pixelsPerInchX() const override { return m_page.pixelsPerInchX(); }
    int pixelsPerInchY() const override { return m_page.pixelsPerInchY(); }
    int topMargin() const override { return m_page.topMargin(); }
    int averageCharWidth() const override { return m_page.averageCharWidth(); }
    void setFontColor(const QColor &color) override { m_page.setFontColor(color); }
    void setFontName(const QString &name) override { m_page.setFontName(name); }
    void setFontSize(int points) override { m_page.setFontSize(points); }
    void resetFont() override { m_page.resetFont(); }
    void TextOut(int x, int y, const QString &text) override
    {
        // The font is copied now, because the next line's font calls change the page's.
        m_texts.push_back({QPoint(x, y), text, m_page.deviceFont()});
    }

private:
    RasterPrinter m_page;
    std::vector<Text> m_texts;
};

} // namespace

CardPreview::CardPreview(const PaperSheet &sheet, int dpi) : m_sheet(sheet), m_dpi(dpi)
{
    // Comes before the sizes below, which are worked out from the sheet.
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
    // Rounding can leave nothing: 2 pixels scanned at 600 dpi are a third of a pixel at 100 dpi,
    // which rounds to 0.
    if (size.isEmpty())
        throw Exception(
            QCoreApplication::translate("Merge", "The scan is too small to show at %1 dpi")
                .arg(m_dpi));
    const QImage scaled = scan.image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Starts from a new white sheet of the same size, so a second scan replaces the first instead
    // of covering it in part. The scan lies at the sheet's top left corner: what it does not reach
    // stays white, and what goes beyond the sheet is cut off.
    m_blankSheet = sheetImage(m_blankSheet.size(), m_dpi);
    QPainter painter(&m_blankSheet);
    painter.drawImage(QPoint(0, 0), scaled);
    m_background = true;
}

CardPreview::Page CardPreview::draw(const TCardLayout &card) const
{
    Page page;
    // First as sent, which fails where the print would, whatever is drawn.
    page.warnings = cutOffLines(card);

    // The page is as large as the printable area, not the sheet, and is moved to its place on the
    // sheet when it is drawn below.
    RasterPrinter printer(m_dpi, m_printable.size(), m_printable.top());
    PrintCard(m_asSent ? card : withoutOffset(card), printer);
    page.image = m_blankSheet;
    {
        // The block ends this painter before drawEdge opens its own, as an image takes one painter
        // at a time.
        QPainter painter(&page.image);
        // Multiplying lets the scan show through the page's white and keeps black text black.
        // Drawn in the normal way, the white page would hide the scan.
        if (m_background)
            painter.setCompositionMode(QPainter::CompositionMode_Multiply);
        painter.drawImage(m_printable.topLeft(), printer.pages().constFirst());
    }
    drawEdge(page.image);
    return page;
}

QStringList CardPreview::cutOffLines(const TCardLayout &card) const
{
    LineFinder finder(m_dpi, m_printable.top());
    PrintCard(card, finder);
    const QImage device = finder.metricsImage();
    const QRect area(QPoint(0, 0), m_printable.size());
    // At 300 dpi, 12 pixels read as 1.0 mm.
    const auto mm = [this](int pixels) {
        return QString::number(pixels * MillimetresPerInch / m_dpi, 'f', 1);
    };

    QStringList warnings;
    auto text = finder.texts().cbegin();
    // Texts carry no line number. They are matched to the enabled lines by order, which counts on
    // PrintCard sending one text for each enabled line, from the first to the last.
    for (int n = 1; n <= TCardLayout::LineCount && text != finder.texts().cend(); ++n) {
        if (!card.line(n).Enabled)
            continue;
        const LineFinder::Text &line = *text++;
        const QFontMetrics metrics(line.font, &device);
        // The bounding rectangle is measured from the baseline, while the cell is the text's top
        // left corner, so the ascent is added. A cell at y 100 with an ascent of 40 and ink from
        // -30 has its ink start at 110.
        const QRect ink = metrics.tightBoundingRect(line.text).translated(
            line.cell + QPoint(0, metrics.ascent()));
        // A text of spaces has no ink, so nothing of it can be cut off.
        if (ink.isEmpty())
            continue;
        if (!ink.intersects(area)) {
            warnings << QCoreApplication::translate(
                            "Merge",
                            "Line %1 lies wholly outside the printable area and will not print: "
                            "\"%2\"")
                            .arg(n)
                            .arg(line.text);
            continue;
        }
        // The edge names are only marked for translation here and are translated when a warning is
        // worded. Each distance is above zero just when the ink passes that edge: with the area's
        // last column at 2399 and ink up to 2411, it is 12 pixels. A line over a corner gets two
        // warnings.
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
                                "Merge",
                                "Line %1 runs %2 mm past the printable area's %3 edge and is cut "
                                "off there: \"%4\"")
                                .arg(n)
                                .arg(mm(past), QCoreApplication::translate("Merge", edge),
                                     line.text);
    }
    return warnings;
}

void CardPreview::drawEdge(QImage &image) const
{
    const int dash = mmToPixels(DashMm, m_dpi);
    // 24 pixels drawn and 12 left out make a period of 36 at 300 dpi.
    const int period = dash + mmToPixels(GapMm, m_dpi);
    QPainter painter(&image);
    // Just outside the area, where there is a margin: the area itself stays
    // as the printer's page has it.
    const int left = m_printable.left() - 1, right = m_printable.right() + 1;
    const int top = m_printable.top() - 1, bottom = m_printable.bottom() + 1;
    // The last dash is shortened to end at the corner: with 10 pixels left, a dash of 24 becomes
    // 10.
    const auto across = [&](int y) {
        for (int x = left; x <= right; x += period)
            painter.fillRect(QRect(x, y, std::min(dash, right + 1 - x), 1), EdgeColour);
    };
    const auto down = [&](int x) {
        for (int y = top; y <= bottom; y += period)
            painter.fillRect(QRect(x, y, 1, std::min(dash, bottom + 1 - y)), EdgeColour);
    };
    // A side without a margin has no pixel outside the area to draw on, so its edge is left out.
    if (top >= 0)
        across(top);
    if (bottom < image.height())
        across(bottom);
    if (left >= 0)
        down(left);
    if (right < image.width())
        down(right);
}
