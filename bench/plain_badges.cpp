// The floor for badges: a plain QPrinter + QPainter program that reads the
// roster badge_data writes and draws each badge into one PDF file as
// velmora-batch does for bench/run's badge layout: the name, the number's
// QR code as black rectangles on whole dots, the photo filling its box.
// Nothing else: no check before, no text cells, no font measured per line.
//   plain_badges DIR OUT.pdf
#include "PlainPages.h"

#include <qrencode.h>

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QPrinter>
#include <cstdio>

using PlainPages::toDevice;

int main(int argc, char **argv)
{
    PlainPages::offscreenUnlessNamed();
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: plain_badges DIR OUT.pdf\n");
        return 1;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    QFile data(dir.filePath(QStringLiteral("roster.csv")));
    if (!data.open(QIODevice::ReadOnly | QIODevice::Text))
        return 1;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(QString::fromLocal8Bit(argv[2]));
    const int dpi = printer.resolution();
    const int top = qRound(printer.pageRect(QPrinter::DevicePixel).top());

    // The layout of bench/run's badge: the name at 20, 75 mm in 14 points,
    // the QR code in 30 x 30 mm at 20, 20, the photo 25 x 35 mm at 60, 20.
    QFont name(QStringLiteral("AR PL UMing CN"));
    name.setPixelSize(int(std::lround(14 * dpi / 72.0)));
    const QPoint nameAt(toDevice(20, dpi),
                        toDevice(75, dpi) - top + QFontMetrics(name, &printer).ascent());
    const QRect qrBox(toDevice(20, dpi), toDevice(20, dpi) - top, toDevice(30, dpi),
                      toDevice(30, dpi));
    const QRect photoBox(toDevice(60, dpi), toDevice(20, dpi) - top, toDevice(25, dpi),
                         toDevice(35, dpi));

    QPainter painter(&printer);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(QColor(0, 128, 0));
    painter.setFont(name);
    const bool drawn =
        PlainPages::drawRows(data, printer, painter, 2, [&](const QStringList &fields) {
            painter.drawText(nameAt, fields.at(0));

            QRcode *code = QRcode_encodeString(fields.at(1).toUtf8().constData(), 0, QR_ECLEVEL_M,
                                               QR_MODE_8, 1);
            if (!code)
                return false;
            const int module = std::min(qrBox.width(), qrBox.height()) / code->width;
            const QPoint corner =
                qrBox.topLeft() + QPoint((qrBox.width() - module * code->width) / 2,
                                         (qrBox.height() - module * code->width) / 2);
            for (int y = 0; y < code->width; ++y)
                for (int x = 0; x < code->width;) {
                    if (!(code->data[y * code->width + x] & 1)) {
                        ++x;
                        continue;
                    }
                    const int start = x;
                    while (x < code->width && (code->data[y * code->width + x] & 1))
                        ++x;
                    painter.fillRect(QRect(corner.x() + start * module, corner.y() + y * module,
                                           (x - start) * module, module),
                                     Qt::black);
                }
            QRcode_free(code);

            const QImage photo(dir.filePath(QStringLiteral("照片/%1.jpg").arg(fields.at(1))));
            if (photo.isNull())
                return false;
            const double scale = std::max(double(photoBox.width()) / photo.width(),
                                          double(photoBox.height()) / photo.height());
            const QSizeF shown(photoBox.width() / scale, photoBox.height() / scale);
            painter.drawImage(QRectF(photoBox), photo,
                              QRectF(QPointF((photo.width() - shown.width()) / 2,
                                             (photo.height() - shown.height()) / 2),
                                     shown));
            return true;
        });
    return drawn ? 0 : 1;
}
