#pragma once

#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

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

// A paper's size in words: its name when it is one a sheet can name (A3, A4,
// A5, B5, Letter, Legal, either way up), then its width and height in whole
// millimetres: "A4 210 × 297 mm", "100 × 150 mm".
QString paperSizeText(const QSizeF &mm);

// What to say when the printer's paper is not the one the layout prints on
// (the same within the millimetre drivers round to): empty when it is. The
// batch and the merge window say it in these words.
QString paperMismatch(const QSizeF &printerPaper, const QSizeF &layoutPaper);
