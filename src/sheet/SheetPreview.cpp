/*
 * Draws one sheet of cards as an image by running the real print job on a raster printer. The
 * constructor fixes the paper, printable area and resolution; draw() then prints the crop marks
 * and cards into a page, outlines every place on a white sheet and lays the page over it. The page
 * is shifted back by the job's offsets, so the drawing shows the template's positions.
 */
#include "SheetPreview.h"

#include "CardLayout.h"
#include "CardPreview.h"
#include "Exception.h"
#include "PrintCard.h"
#include "RasterPrinter.h"
#include "SheetPrint.h"
#include "StrToInt.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace {

const QColor PlaceColour(190, 190, 190);

int toPixels(double mm, int dpi)
{
    return int(std::lround(mm * dpi / 25.4));
}

} // namespace

SheetPreview::SheetPreview(const SheetTemplate &sheet, const QRectF &printable, int dpi)
    : m_sheet(sheet), m_dpi(dpi)
{
    m_paper.size = sheet.paper;
    // Whatever sticks out of the paper is cut off before the checks below see the area.
    m_paper.printable = printable.intersected(QRectF(QPointF(0, 0), sheet.paper));
    // The same refusals as the card's preview, in its words.
    [[maybe_unused]] const CardPreview refusals(m_paper, dpi);
}

QImage SheetPreview::draw(const QList<std::pair<int, TCardLayout>> &cards) const
{
    const QRect printable = m_paper.printablePixels(m_dpi);
    RasterPrinter printer(m_dpi, printable.size(), printable.top());
    int xOffset = 0, yOffset = 0;
    // The sheet is one job with one pair of offsets, taken from the first card; with no cards both
    // stay 0.
    if (!cards.isEmpty()) {
        xOffset = StrToInt(cards.first().second.XOffset);
        yOffset = StrToInt(cards.first().second.YOffset);
    }
    // Marks and cards go into a single document so that they share the page fetched at the end.
    PrintDocument(printer, [&] {
        if (m_sheet.cropMarks)
            PrintCropMarks(m_sheet, printer, xOffset, yOffset);
        for (const auto &[place, card] : cards)
            PrintCardPageAt(card, printer, SheetOrigin(m_sheet, place, printer));
    });

    QImage image(m_paper.pixelSize(m_dpi), QImage::Format_RGB32);
    if (image.isNull())
        throw Exception(QCoreApplication::translate(
                            "Merge", "Not enough memory for a preview of %1 x %2 pixels")
                            .arg(image.width())
                            .arg(image.height()));
    // 300 dpi is stored as 11811 dots per metre.
    image.setDotsPerMeterX(int(std::lround(m_dpi / 0.0254)));
    image.setDotsPerMeterY(image.dotsPerMeterX());
    image.fill(Qt::white);
    QPainter painter(&image);
    QPen outline(PlaceColour);
    outline.setWidth(1);
    painter.setPen(outline);
    for (int place = 0; place < m_sheet.places(); ++place) {
        const QRectF card = m_sheet.cardRect(place);
        // A QRect made from two points includes the second, hence the -1: edges at 100 and 300
        // give a width of 200.
        painter.drawRect(
            QRect(QPoint(toPixels(card.left(), m_dpi), toPixels(card.top(), m_dpi)),
                  QPoint(toPixels(card.right(), m_dpi) - 1, toPixels(card.bottom(), m_dpi) - 1)));
    }
    // The job's page where a printer whose shift the offsets undo puts it:
    // its X counts from the sheet's left edge, its Y from the printable top.
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    // At 254 dpi a Y offset of 2 mm moves the page up by 20 pixels; a negative one moves it down.
    painter.drawImage(QPoint(-toPixels(xOffset, m_dpi), printable.top() - toPixels(yOffset, m_dpi)),
                      printer.pages().constFirst());
    return image;
}
