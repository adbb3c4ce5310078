/*
 * Counts and locates pixels of an exact colour, and sets or removes the resolution that a picture
 * file states. The functions share no state and leave the caller's images as they were.
 */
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
    // Setting the resolution on the copy detaches it from the caller's image.
    copy.setDotsPerMeterX(qRound(dpi / 0.0254));
    copy.setDotsPerMeterY(qRound(dpi / 0.0254));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!copy.save(&buffer, format))
        return {};
    return bytes;
}

QMap<QChar, QPointF> crossCentres(const QImage &sheet, double pixelsPerMm)
{
    struct Sum
    {
        double x = 0, y = 0;
        int n = 0;
    };
    QMap<QChar, Sum> sums;
    for (int y = 0; y < sheet.height(); ++y) {
        for (int x = 0; x < sheet.width(); ++x) {
            if (sheet.pixel(x, y) != qRgb(0, 0, 0))
                continue;
            // The middle column and row count as left and top: in a width of 100, x 50 is still
            // left.
            const bool right = x > sheet.width() / 2, low = y > sheet.height() / 2;
            const QChar name = right ? (low ? '?' : 'B') : (low ? 'C' : 'A');
            Sum &sum = sums[name];
            // Half a pixel is added to measure from pixel centres: columns 10 to 12 average 11.5,
            // which is 1.15 mm at 10 pixels per mm.
            sum.x += x + 0.5;
            sum.y += y + 0.5;
            ++sum.n;
        }
    }
    QMap<QChar, QPointF> centres;
    // A quarter with no black has no entry in sums, so n is at least 1 here.
    for (auto it = sums.cbegin(); it != sums.cend(); ++it)
        centres.insert(it.key(), QPointF(it->x / it->n / pixelsPerMm, it->y / it->n / pixelsPerMm));
    return centres;
}

QByteArray withoutPngResolution(QByteArray png)
{
    const qsizetype at = png.indexOf("pHYs");
    // Also catches -1, when there is no such chunk.
    if (at < 4)
        return {};
    // The chunk starts 4 bytes before its name: length 4, name 4, data 9 and checksum 4, 21 bytes
    // in all.
    return png.remove(at - 4, 4 + 4 + 9 + 4);
}

} // namespace TestSupport
