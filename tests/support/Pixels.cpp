#include "Pixels.h"

namespace TestSupport {

int countColour(const QImage &img, QRgb rgb)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixel(x, y) == rgb;
    return n;
}

} // namespace TestSupport
