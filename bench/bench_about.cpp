// The About dialog's costs: building it (done at every start-up, hidden),
// decoding its two pictures (at its first showing) and painting it whole.
#include "JpegImage.h"
#include "Unit4.h"

#include <QFile>
#include <QImage>
#include <benchmark/benchmark.h>

namespace {

QByteArray resource(const char *name)
{
    QFile f(QString::fromLatin1(name));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The file is read once before the loop, so the timed part is the JPEG decoding alone.
void decode(benchmark::State &state, const char *name)
{
    const QByteArray jpeg = resource(name);
    for (auto _ : state) {
        QImage image = JpegImage::decode(jpeg);
        benchmark::DoNotOptimize(image.constBits());
    }
    // The rate counts compressed bytes, the size of the JPEG file, and not the bytes of the
    // decoded pixels.
    state.SetBytesProcessed(int64_t(state.iterations()) * jpeg.size());
}

void BM_DecodeLogo(benchmark::State &state)
{
    decode(state, ":/about/logo.jpg");
}

void BM_DecodeBanner(benchmark::State &state)
{
    decode(state, ":/about/banner.jpg");
}

// The form is a local of the loop body, so each iteration pays for its destruction as well as its
// construction.
void BM_CreateAboutDialog(benchmark::State &state)
{
    for (auto _ : state) {
        TForm2 form(nullptr);
        benchmark::DoNotOptimize(&form);
    }
}

void BM_PaintAboutDialog(benchmark::State &state)
{
    TForm2 form(nullptr);
    // The form is built once, outside the timing, and the image takes its size so that render has
    // room for all of it.
    QImage image(form.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        form.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

} // namespace

BENCHMARK(BM_DecodeLogo);
BENCHMARK(BM_DecodeBanner);
BENCHMARK(BM_CreateAboutDialog);
BENCHMARK(BM_PaintAboutDialog);
