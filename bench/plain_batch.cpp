// The floor for merge printing: a plain QPrinter + QPainter program that
// reads the data file bench/run generates and draws the card of bench/run's
// layout once per record into one PDF file, the same texts in the same fonts
// at the same points as velmora-batch, and nothing else: no check before,
// no text cells, no clipping, no font measured per line.
//   plain_batch DATA.csv OUT.pdf
#include "PlainPages.h"

#include <QDate>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace {

// The layout bench/run writes for velmora-batch: millimetres, the family its
// face resolves to, points, and the text around the field it shows.
struct Line
{
    int xMm, yMm;
    const char *family;
    int points;
    int field; // 0 姓名, 1 单位, 2 奖项, 3 日期 (as yyyy年M月d日), 4 编号
    const char16_t *prefix;
};

constexpr Line Lines[] = {
    {20, 15, "AR PL UMing CN", 24, 0, u""},     {30, 40, "WenQuanYi Zen Hei", 20, 1, u""},
    {30, 60, "AR PL UMing CN", 18, 2, u"荣获"}, {60, 80, "AR PL UMing CN", 12, 3, u""},
    {20, 100, "Liberation Sans", 10, 4, u""},
};
constexpr int XOffsetMm = 0, YOffsetMm = -2;
// The font every page starts from, which shifts the first line.
constexpr const char *InitialFamily = "DejaVu Sans";
constexpr int InitialPoints = 8;

QFont font(const char *family, int points, int dpi)
{
    QFont f(QString::fromLatin1(family));
    f.setPixelSize(int(std::lround(points * dpi / 72.0)));
    return f;
}

} // namespace

using PlainPages::toDevice;

int main(int argc, char **argv)
{
    PlainPages::offscreenUnlessNamed();
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: plain_batch DATA.csv OUT.pdf\n");
        return 1;
    }
    QFile data(QString::fromLocal8Bit(argv[1]));
    if (!data.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "plain_batch: cannot read %s\n", argv[1]);
        return 1;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(QString::fromLocal8Bit(argv[2]));
    const int dpi = printer.resolution();

    // Every page has the same fonts at the same points: worked out once.
    QFont fonts[std::size(Lines)];
    QPoint baselines[std::size(Lines)];
    const int top = qRound(printer.pageRect(QPrinter::DevicePixel).top());
    QFont previous = font(InitialFamily, InitialPoints, dpi);
    for (size_t i = 0; i < std::size(Lines); ++i) {
        fonts[i] = font(Lines[i].family, Lines[i].points, dpi);
        const int shift = 2 * QFontMetrics(previous, &printer).averageCharWidth();
        baselines[i] = QPoint(toDevice(Lines[i].xMm + XOffsetMm, dpi) + shift,
                              toDevice(Lines[i].yMm + YOffsetMm, dpi) - top +
                                  QFontMetrics(fonts[i], &printer).ascent());
        previous = fonts[i];
    }

    QPainter painter(&printer);
    painter.setPen(QColor(0, 128, 0));
    const bool drawn =
        PlainPages::drawRows(data, printer, painter, 5, [&](const QStringList &fields) {
            for (size_t i = 0; i < std::size(Lines); ++i) {
                QString text = QString::fromUtf16(Lines[i].prefix);
                if (Lines[i].field == 3)
                    text += QDate::fromString(fields.at(3), Qt::ISODate).toString(u"yyyy年M月d日");
                else
                    text += fields.at(Lines[i].field);
                painter.setFont(fonts[i]);
                painter.drawText(baselines[i], text);
            }
            return true;
        });
    return drawn ? 0 : 1;
}
