#include "Pixels.h"

#include <QBuffer>

namespace TestSupport {

int countColour(const QImage &img, QRgb rgb)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixel(x, y) == rgb;
    return n;
}

QByteArray encodedPicture(const QImage &image, const char *format, int dpi)
{
    QImage copy = image;
    copy.setDotsPerMeterX(qRound(dpi / 0.0254));
    copy.setDotsPerMeterY(qRound(dpi / 0.0254));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!copy.save(&buffer, format))
        return {};
    return bytes;
}

QByteArray withoutPngResolution(QByteArray png)
{
    const qsizetype at = png.indexOf("pHYs");
    if (at < 4)
        return {};
    return png.remove(at - 4, 4 + 4 + 9 + 4);
}

} // namespace TestSupport
