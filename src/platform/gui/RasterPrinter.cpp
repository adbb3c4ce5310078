/*
 * Renders print documents into in-memory images, one per page. openDocument puts a fresh blank
 * image in m_page and starts the painter on it; closeDocument ends the painter and files the image
 * in m_pages, and startNextPage does the two in turn.
 */
#include "RasterPrinter.h"

#include "Exception.h"

#include <QPainter>

namespace {

constexpr double InchesPerMetre = 1 / 0.0254;

} // namespace

// blankPage reads m_dpi, m_size and m_paper, so m_page must stay declared after them.
RasterPrinter::RasterPrinter(int dpi, const QSize &printableArea, int topMargin,
                             const QColor &paper)
    : m_dpi(dpi), m_size(printableArea), m_topMargin(topMargin), m_paper(paper), m_page(blankPage())
{}

RasterPrinter::~RasterPrinter()
{
    // A page still being drawn is dropped, not added to pages().
    abandonDocument();
}

QImage RasterPrinter::blankPage() const
{
    QImage page(m_size, QImage::Format_RGB32);
    if (page.isNull())
        throw Exception(QStringLiteral("Not enough memory for a page of %1 x %2 pixels")
                            .arg(m_size.width())
                            .arg(m_size.height()));
    // The nearest whole dots per metre, from which logicalDpi gives back the dpi.
    const int dotsPerMetre = static_cast<int>(m_dpi * InchesPerMetre + 0.5);
    // At 600 dpi this is 23622, and 23622 * 0.0254 = 599.9988 rounds back to 600.
    page.setDotsPerMeterX(dotsPerMetre);
    page.setDotsPerMeterY(dotsPerMetre);
    page.fill(m_paper);
    return page;
}

void RasterPrinter::openDocument(QPainter &painter)
{
    m_page = blankPage();
    if (!painter.begin(&m_page))
        throw Exception(QStringLiteral("Unable to draw on a page of %1 x %2 pixels")
                            .arg(m_size.width())
                            .arg(m_size.height()));
}

void RasterPrinter::closeDocument(QPainter &painter)
{
    painter.end();
    m_pages.append(m_page);
}

void RasterPrinter::startNextPage(QPainter &painter)
{
    // Closing first keeps the finished page even when the next cannot be opened.
    closeDocument(painter);
    openDocument(painter);
}
