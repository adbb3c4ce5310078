#include "Glyph.h"

#include <QFileInfo>
#include <QImageReader>

namespace Glyph {

QPair<QPixmap, QPixmap> split(const QImage &bitmap)
{
    QImage argb = bitmap.convertToFormat(QImage::Format_ARGB32);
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

QImage load(const QString &fileName)
{
    // By the file's suffix alone. Left to detect the format itself, Qt first
    // asks every image plugin whether it can read the file, and so loads
    // them all (and the SVG library with one of them) into every start.
    QImageReader reader(fileName, QFileInfo(fileName).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QIcon icon(const QString &fileName)
{
    return icon(load(fileName));
}

} // namespace Glyph
