/*
 * Builds icons from a bitmap holding two pictures side by side, the normal one on the left and the
 * disabled one on the right.
 */
#include "platform/Glyph.h"

namespace Glyph {

QPair<QPixmap, QPixmap> split(const QImage &bitmap)
{
    QImage argb = bitmap.convertToFormat(QImage::Format_ARGB32);
    // The bottom-left pixel sets the background colour; every exact match, in either half, becomes
    // clear.
    const QRgb transparent = argb.pixel(0, argb.height() - 1);
    for (int y = 0; y < argb.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(argb.scanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (line[x] == transparent)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    const int half = argb.width() / 2;
    return {QPixmap::fromImage(argb.copy(0, 0, half, argb.height())),
            QPixmap::fromImage(argb.copy(half, 0, half, argb.height()))};
}

QIcon icon(const QImage &bitmap)
{
    // split() samples a pixel, so a null image, such as an unreadable file gives, must stop here.
    if (bitmap.isNull())
        return QIcon();
    const auto [normal, disabled] = split(bitmap);
    QIcon result;
    result.addPixmap(normal, QIcon::Normal);
    result.addPixmap(normal, QIcon::Active);
    result.addPixmap(normal, QIcon::Selected);
    result.addPixmap(disabled, QIcon::Disabled);
    return result;
}

QIcon icon(const QString &fileName)
{
    return icon(QImage(fileName));
}

} // namespace Glyph
