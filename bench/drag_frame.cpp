// A drag in the merge window's layout mode over a 300-dpi A4 scan at 100 %:
// line 2 is pressed and moved a millimetre at a time, and each step is timed
// from the mouse event to the canvas painted into an offscreen picture, which
// is the frame the window shows. Prints the median and 95th percentile.
//   drag_frame [STEPS]   (default 200; a line of key=value figures)
#include "Application.h"
#include "CardScan.h"
#include "FaceNames.h"
#include "LayoutCanvas.h"
#include "LayoutEditor.h"
#include "PaperSheet.h"
#include "Settings.h"
#include "TenLineCard.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int ScanDpi = 300;

// An A4 scan with something on it, as the preview's benchmark draws it.
std::shared_ptr<const CardScan> a4Scan()
{
    QImage image(PaperSheet::a4().pixelSize(ScanDpi), QImage::Format_RGB32);
    image.fill(qRgb(250, 244, 226));
    QPainter painter(&image);
    painter.setPen(QPen(QColor(160, 30, 30), 24));
    painter.drawRect(image.rect().adjusted(100, 100, -100, -100));
    for (int y = 400; y < image.height() - 400; y += 180)
        painter.fillRect(QRect(300, y, image.width() - 600, 4), QColor(200, 170, 90));
    return std::make_shared<const CardScan>(CardScan{image, ScanDpi, ScanDpi});
}

void send(QWidget *widget, QEvent::Type type, const QPoint &at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    return values[at];
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    Application app(argc, argv);
    FaceNames::install();
    const int steps = argc > 1 ? std::max(10, atoi(argv[1])) : 200;

    const QString file = config.filePath(QStringLiteral("card.ini"));
    SaveLayout(tenLineCard(), file);
    LayoutEditor editor(file);
    LayoutCanvas canvas(editor);
    canvas.setScan(a4Scan());
    QImage frame(canvas.size(), QImage::Format_RGB32);
    const int pixelsPerMm = int(canvas.dpi() / 25.4 + 1);

    const QPoint from = canvas.lineRect(2).center();
    send(&canvas, QEvent::MouseButtonPress, from, Qt::LeftButton);
    std::vector<double> ms;
    QElapsedTimer clock;
    for (int step = 1; step <= steps; ++step) {
        // Right and back again, a millimetre a step, so that each one redraws.
        const int along = step % 80 < 40 ? step % 40 : 40 - step % 40;
        const QPoint to = from + QPoint(along * pixelsPerMm, (step % 7) * pixelsPerMm);
        clock.start();
        send(&canvas, QEvent::MouseMove, to, Qt::LeftButton);
        canvas.render(&frame);
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    send(&canvas, QEvent::MouseButtonRelease, from, Qt::NoButton);
    std::printf("drag_frame dpi=%d steps=%d median_ms=%.2f p95_ms=%.2f max_ms=%.2f\n", canvas.dpi(),
                steps, percentile(ms, 0.5), percentile(ms, 0.95),
                *std::max_element(ms.begin(), ms.end()));
    return 0;
}
