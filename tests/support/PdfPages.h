#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

namespace TestSupport {

// A word of a PDF page as poppler reads it: its text and its cell, in points
// from the sheet's top-left corner.
struct PdfWord
{
    QString text;
    QRectF cell;
};

struct PdfPage
{
    QSizeF size; // points
    QList<PdfWord> words;
};

// Every page's words (pdftotext -bbox); empty when poppler cannot read the file.
QList<PdfPage> pdfWords(const QString &path);

// Page 1 rendered at dpi (pdftoppm), only the crop rectangle of it in pixels
// when one is given; null when that fails. Without antialiasing every pixel
// is a colour the page uses.
QImage renderPdfPage(const QString &path, int dpi, const QRect &crop = QRect(),
                     bool antialias = true);

// Page page (from 1) rendered at dpi as above, written to png, a name ending
// in .png (a picture past the size Qt reads, zbarimg still reads); false when
// that fails.
bool renderPdfPageTo(const QString &path, int page, int dpi, const QString &png,
                     const QRect &crop = QRect(), bool antialias = true);

} // namespace TestSupport
