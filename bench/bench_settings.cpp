// Loading and saving a full settings file, and the GBK conversions under them.
#include "Gbk.h"
#include "Settings.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Every line enabled, with Chinese text and its own font.
TCardLayout fullLayout()
{
    TCardLayout layout;
    layout.XOffset = "-3";
    layout.YOffset = "2";
    for (int n = 1; n <= TCardLayout::LineCount; ++n) {
        TPrintLine &line = layout.line(n);
        line.Enabled = true;
        line.X = QString::number(20 + n);
        line.Y = QString::number(30 + 8 * n);
        line.Text = QStringLiteral("第%1行：荣誉证书 优秀学员 二〇二四年").arg(n);
        line.Font = {n % 2 ? QStringLiteral("黑体") : QStringLiteral("宋体"), 9 + n};
    }
    return layout;
}

struct ConfigDir
{
    QTemporaryDir dir;
    ConfigDir() { qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit()); }
};

void BM_LoadLayout(benchmark::State &state)
{
    ConfigDir config;
    SaveLayout(fullLayout(), "velmini");
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadLayout("velmini"));
}

// Includes the fsync of the file and of its directory.
void BM_SaveLayout(benchmark::State &state)
{
    ConfigDir config;
    const TCardLayout layout = fullLayout();
    SaveLayout(layout, "velmini");
    for (auto _ : state)
        SaveLayout(layout, "velmini");
}

void BM_DecodeGbk(benchmark::State &state)
{
    const QByteArray bytes = Gbk::encode(fullLayout().line(1).Text);
    for (auto _ : state)
        benchmark::DoNotOptimize(Gbk::decode(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// Bytes that are not GBK take the character-by-character path.
void BM_DecodeInvalidGbk(benchmark::State &state)
{
    const QByteArray bytes = Gbk::encode(fullLayout().line(1).Text) + "\xFF";
    for (auto _ : state)
        benchmark::DoNotOptimize(Gbk::decode(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_EncodeGbk(benchmark::State &state)
{
    const QString text = fullLayout().line(1).Text;
    for (auto _ : state)
        benchmark::DoNotOptimize(Gbk::encode(text));
}

} // namespace

BENCHMARK(BM_LoadLayout);
BENCHMARK(BM_SaveLayout);
BENCHMARK(BM_DecodeGbk);
BENCHMARK(BM_DecodeInvalidGbk);
BENCHMARK(BM_EncodeGbk);
BENCHMARK_MAIN();
