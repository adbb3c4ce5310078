// One full paint of each of the main window's rulers, into an image the size
// of the control.
#include "HKRuler.h"

#include <QImage>
#include <benchmark/benchmark.h>

namespace {

void paintRuler(benchmark::State &state, TMyOrientation orientation, QSize size, int length)
{
    QWidget host;
    THKRuler ruler(&host);
    ruler.resize(size);
    ruler.setOrientation(orientation);
    ruler.setLengthNumber(length);
    QImage image(size, QImage::Format_RGB32);
    for (auto _ : state) {
        ruler.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["StartWhere"] = ruler.StartWhere();
}

void BM_HorizontalRuler(benchmark::State &state)
{
    paintRuler(state, trHorizontal, QSize(537, 20), 11);
}

void BM_VerticalRuler(benchmark::State &state)
{
    paintRuler(state, trVertical, QSize(18, 340), 6);
}

} // namespace

BENCHMARK(BM_HorizontalRuler);
BENCHMARK(BM_VerticalRuler);
