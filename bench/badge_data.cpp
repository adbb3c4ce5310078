// The data of the badge benchmark: a roster of N people and a photo of its
// own for each (a drawn head and shoulders, its colour from the number), as
// JPEG files in 照片/ beside the roster.
//   badge_data N DIR     (writes DIR/roster.csv and DIR/照片/<number>.jpg)
#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: badge_data N DIR\n");
        return 1;
    }
    const int count = QString::fromLocal8Bit(argv[1]).toInt();
    QDir dir(QString::fromLocal8Bit(argv[2]));
    if (!dir.mkpath(QStringLiteral("照片")))
        return 1;
    QFile roster(dir.filePath(QStringLiteral("roster.csv")));
    if (!roster.open(QIODevice::WriteOnly))
        return 1;
    roster.write("姓名,学号\n");
    for (int k = 1; k <= count; ++k) {
        const QString number = QStringLiteral("2026%1").arg(k, 6, 10, QLatin1Char('0'));
        roster.write(QStringLiteral("学生%1,%2\n").arg(k).arg(number).toUtf8());
        // 240 x 320 pixels: a passport photo scanned at 200 dpi.
        QImage photo(240, 320, QImage::Format_RGB32);
        photo.fill(QColor::fromHsv(k * 37 % 360, 50, 235));
        QPainter painter(&photo);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromHsv(k * 11 % 360, 90, 90));
        painter.drawEllipse(QRect(70, 50, 100, 120));
        painter.drawEllipse(QRect(20, 190, 200, 220));
        painter.end();
        if (!photo.save(dir.filePath(QStringLiteral("照片/%1.jpg").arg(number)), "JPEG", 85))
            return 1;
    }
    return 0;
}
