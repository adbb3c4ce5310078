#pragma once

#include <QByteArray>
#include <QImage>
#include <QMap>
#include <QPointF>

namespace TestSupport {

// How many pixels of the picture are exactly that colour.
int countColour(const QImage &img, QRgb rgb);

// The picture as a file of that format ("png", "jpeg") would hold it, saying
// it is at dpi; empty when it cannot be encoded.
QByteArray encodedPicture(const QImage &image, const char *format, int dpi);
// The centre of each cross of a calibration sheet's picture: the middle of its
// black pixels, in millimetres from the sheet's left and top edges, named by
// the quarter it lies in (A top left, B top right, C bottom left, ? the
// other). The crosses must be the only black there is.
QMap<QChar, QPointF> crossCentres(const QImage &sheet, double pixelsPerMm);

// A PNG with its pHYs chunk cut out: the picture says nothing of its resolution.
QByteArray withoutPngResolution(QByteArray png);

} // namespace TestSupport
