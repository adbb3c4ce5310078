#pragma once

#include <QImage>

namespace TestSupport {

// How many pixels of the picture are exactly that colour.
int countColour(const QImage &img, QRgb rgb);

} // namespace TestSupport
