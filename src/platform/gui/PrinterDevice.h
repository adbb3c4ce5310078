#pragma once

#include "Exception.h"

#include <QColor>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

// The printer as the card print job sees it: one document at a time, the
// device's resolution and top margin, and a drawing surface whose font
// (colour, face, size in points) outlives every document. The real printer,
// a PDF file and a raster page in memory all implement it, and so can a test
// that only records what the job asks for.
//
// Coordinates are device pixels with (0, 0) at the top-left corner of the
// printable area. The getters are meant to be read while a document is open.
class PrinterDevice
{
public:
    virtual ~PrinterDevice() = default;

    // Opens a document with an empty name and starts its one page. Throws
    // Exception when there is no printer or it cannot be opened; then no
    // document is open.
    virtual void BeginDoc() = 0;
    // Ends the page and the document and hands it over for printing. Throws
    // Exception when the hand-over fails; the document is closed either way.
    virtual void EndDoc() = 0;
    // Ends the page and starts another, blank one in the same document: many
    // cards as one job. Throws Exception when the device cannot, and then no
    // document is open.
    virtual void NewPage() = 0;

    virtual int pixelsPerInchX() const = 0;
    virtual int pixelsPerInchY() const = 0;
    // Distance from the top edge of the sheet to the printable area.
    virtual int topMargin() const = 0;
    // Average character width of the surface's font as it stands now.
    virtual int averageCharWidth() const = 0;

    virtual void setFontColor(const QColor &color) = 0;
    // An empty name is ignored; of a longer one only as many whole characters
    // as fit in 31 GBK bytes take effect.
    virtual void setFontName(const QString &name) = 0;
    // Points; the character (em) height becomes MulDiv(points, vertical dpi, 72).
    virtual void setFontSize(int points) = 0;
    // Back to the surface's initial font: 8-point "MS Sans Serif", black.
    virtual void resetFont() = 0;

    // The text in the surface's font as it stands now, as TextOut would draw
    // it: its cell's width (the advance) and height (ascent and descent), and
    // its ink from the cell's top-left corner (empty when it has none).
    virtual int textWidth(const QString &text) const = 0;
    virtual int textHeight() const = 0;
    virtual QRect inkBounds(const QString &text) const = 0;
    // The family that draws the surface's face: its own, or the one the font
    // system puts in its place.
    virtual QString drawnFamily() const = 0;
    // The characters of the text that neither the surface's font nor any face
    // the font system falls back on has, each once, in order: they would come
    // out as empty boxes.
    virtual QList<char32_t> undrawable(const QString &text) const = 0;
    // The printable area's width and height: what lies beyond is cut off.
    virtual QSize printableSize() const = 0;

    // The text with its cell's top-left corner at (x, y), on an opaque white
    // cell, in the surface's font and colour. An empty text draws nothing.
    virtual void TextOut(int x, int y, const QString &text) = 0;

    // A straight line from (x0, y0) to (x1, y1), the end point not painted,
    // width pixels across, width / 2 of them before the line (see Canvas).
    // The font is untouched.
    virtual void DrawLine(int x0, int y0, int x1, int y1, int width, const QColor &color) = 0;

    // Filled rectangles, edges included as QRect gives them: a code's modules.
    // Vector on a PDF page. The font is untouched.
    virtual void FillRects(const QList<QRect> &rects, const QColor &color) = 0;
    // The part source (in the picture's pixels) of the picture in the file,
    // JPEG or PNG, scaled into target. Only a device that draws reads the
    // file; it throws Exception when the file cannot be read as a picture.
    virtual void DrawPicture(const QRect &target, const QString &fileName,
                             const QRectF &source) = 0;
};
