// The preview of a ten-line card on A4 at 150 dpi: the card alone, the card
// over a scan, and laying a 300 dpi scan under the preview, which is done once
// for a batch. Goal: a card in well under 100 ms.
#include "CardPreview.h"
#include "CardScan.h"
#include "PaperSheet.h"
#include "TenLineCard.h"

#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

constexpr int Dpi = 150;
constexpr int ScanDpi = 300;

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
    const TCardLayout card = tenLineCard();
    const CardPreview preview(PaperSheet::a4(), Dpi);
    for (auto _ : state)
        benchmark::DoNotOptimize(preview.draw(card));
}

void BM_PreviewTenLinesOverScan(benchmark::State &state)
{
    const TCardLayout card = tenLineCard();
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
