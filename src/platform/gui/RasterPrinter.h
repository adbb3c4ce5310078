#pragma once

#include "PainterPrinter.h"

#include <QImage>
#include <QList>

// A printer whose pages are images in memory: the printable area of a sheet
// at a given resolution, starting out in the paper's colour. Each document
// adds its pages, one and more. It lets the print job be checked pixel by pixel without a
// printer.
class RasterPrinter : public PainterPrinter
{
public:
    // printableArea and topMargin in device pixels at dpi.
    RasterPrinter(int dpi, const QSize &printableArea, int topMargin,
                  const QColor &paper = Qt::white);
    ~RasterPrinter() override;

    // Every finished page, oldest first.
    const QList<QImage> &pages() const { return m_pages; }
    int topMargin() const override { return m_topMargin; }

protected:
    void openDocument(QPainter &painter) override;
    void closeDocument(QPainter &painter) override;
    void startNextPage(QPainter &painter) override;
    const QPaintDevice &metricsDevice() const override { return m_page; }

private:
    QImage blankPage() const;

    int m_dpi;
    QSize m_size;
    int m_topMargin;
    QColor m_paper;
    QImage m_page;
    QList<QImage> m_pages;
};
