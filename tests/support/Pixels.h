#pragma once

#include <QByteArray>
#include <QImage>

namespace TestSupport {

// How many pixels of the picture are exactly that colour.
int countColour(const QImage &img, QRgb rgb);

// The picture as a file of that format ("png", "jpeg") would hold it, saying
// it is at dpi; empty when it cannot be encoded.
QByteArray encodedPicture(const QImage &image, const char *format, int dpi);
// A PNG with its pHYs chunk cut out: the picture says nothing of its resolution.
QByteArray withoutPngResolution(QByteArray png);

} // namespace TestSupport
