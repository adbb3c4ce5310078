// The preview of a ten-line card on A4 at 150 dpi: the card alone, the card
// over a scan, and laying a 300 dpi scan under the preview, which is done once
// for a batch. Goal: a card in well under 100 ms.
#include "CardLayout.h"
#include "CardPreview.h"
#include "CardScan.h"
#include "PaperSheet.h"

#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

constexpr int Dpi = 150;
constexpr int ScanDpi = 300;

TCardLayout tenLines()
{
    TCardLayout layout;
    const QString faces[] = {QStringLiteral("宋体"), QStringLiteral("黑体"),
                             QStringLiteral("Arial")};
    for (int n = 1; n <= TCardLayout::LineCount; ++n) {
        TPrintLine &line = layout.line(n);
        line.Enabled = true;
        line.X = QString::number(20 + n);
        line.Y = QString::number(15 * n);
        line.Text = QStringLiteral("第%1行 Velmora 证书套打 line %1").arg(n);
        line.Font.Name = faces[n % 3];
        line.Font.Size = 9 + n;
    }
    layout.XOffset = QStringLiteral("3");
    layout.YOffset = QStringLiteral("-2");
    return layout;
}

// An A4 scan with something on it, so that scaling it is not trivially flat.
CardScan a4Scan()
{
    QImage image(PaperSheet::a4().pixelSize(ScanDpi), QImage::Format_RGB32);
    image.fill(qRgb(250, 244, 226));
    QPainter painter(&image);
    painter.setPen(QPen(QColor(160, 30, 30), 24));
    painter.drawRect(image.rect().adjusted(100, 100, -100, -100));
    for (int y = 400; y < image.height() - 400; y += 180)
        painter.fillRect(QRect(300, y, image.width() - 600, 4), QColor(200, 170, 90));
    return CardScan{image, ScanDpi, ScanDpi};
}

void BM_PreviewTenLines(benchmark::State &state)
{
    const TCardLayout card = tenLines();
    const CardPreview preview(PaperSheet::a4(), Dpi);
    for (auto _ : state)
        benchmark::DoNotOptimize(preview.draw(card));
}

void BM_PreviewTenLinesOverScan(benchmark::State &state)
{
    const TCardLayout card = tenLines();
    CardPreview preview(PaperSheet::a4(), Dpi);
    preview.setBackground(a4Scan());
    for (auto _ : state)
        benchmark::DoNotOptimize(preview.draw(card));
}

void BM_PreviewLayA300DpiScan(benchmark::State &state)
{
    const CardScan scan = a4Scan();
    CardPreview preview(PaperSheet::a4(), Dpi);
    for (auto _ : state)
        preview.setBackground(scan);
}

} // namespace

BENCHMARK(BM_PreviewTenLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewTenLinesOverScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewLayA300DpiScan)->Unit(benchmark::kMillisecond);
