#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

// Finding printed text on a page image, and where plain Qt would put it.
namespace Ink {

inline const QRgb White = qRgb(255, 255, 255);
inline const QRgb DarkGreen = qRgb(0, 128, 0);

// Bounding box of the pixels that are neither white nor the paper's colour.
QRect inkOf(const QImage &page, const QColor &paper = Qt::white);
// Bounding box of the white pixels.
QRect whiteOf(const QImage &page);
// Empty when every pixel that is not white is white blended with dark green
// (as at the edges of smoothed glyphs); else the first one that is not.
QString notDarkGreenOnWhite(const QImage &page, int *solid = nullptr, int *ink = nullptr);

// A white image of the given size at dpi.
QImage blankPage(const QSize &size, int dpi);

// A family at an em height in pixels, made without the program's code.
QFont referenceFont(const QString &family, int pixels);
int averageWidth(const QFont &font, int dpi);
// Where plain QPainter puts the ink of a text whose cell's top-left corner is
// at cell, on a page of the given size.
QRect referenceInk(const QFont &font, const QPoint &cell, const QString &text, const QSize &page,
                   int dpi);

} // namespace Ink
