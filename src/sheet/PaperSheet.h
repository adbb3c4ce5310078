#pragma once

#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>

class QPageLayout;

// A sheet of paper and the part of it a printer can print on, in millimetres
// from the sheet's top-left corner: what a preview draws on and where the
// calibration sheet puts its crosses.
struct PaperSheet
{
    QSizeF size;
    QRectF printable;

    // The paper and printable area of a printer's page layout (QPrinter's,
    // on the paper loaded in its queue).
    static PaperSheet fromPageLayout(const QPageLayout &layout);
    // A4 with the 12-point margins most drivers give it: for when no printer
    // can be asked.
    static PaperSheet a4();

    // The sheet and its printable area in whole pixels at dpi, each edge
    // rounded to the nearest pixel. The printable area's top is the top margin
    // a printer reports.
    QSize pixelSize(int dpi) const;
    QRect printablePixels(int dpi) const;

    // Throws Exception unless the printable area is a non-empty part of the sheet.
    void check() const;
};
