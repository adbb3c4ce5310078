// In-process figures for the integer syntax that every position goes through.
#include "StrToInt.h"

#include <QString>
#include <benchmark/benchmark.h>

namespace {

void BM_StrToInt(benchmark::State &state, const char16_t *text)
{
    const QString value = QString::fromUtf16(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(StrToInt(value));
}
BENCHMARK_CAPTURE(BM_StrToInt, decimal, u"50");
BENCHMARK_CAPTURE(BM_StrToInt, negative, u"-2147483648");
BENCHMARK_CAPTURE(BM_StrToInt, hex, u"  $7FFFFFFF");

// The error a bad position costs: the message is built every time.
void BM_StrToIntError(benchmark::State &state)
{
    const QString value = QStringLiteral("12.5");
    for (auto _ : state) {
        try {
            StrToInt(value);
        } catch (const EConvertError &e) {
            benchmark::DoNotOptimize(e.message().size());
        }
    }
}
BENCHMARK(BM_StrToIntError);

void BM_StrToIntDef(benchmark::State &state)
{
    const QString value = QStringLiteral("abc");
    for (auto _ : state)
        benchmark::DoNotOptimize(StrToIntDef(value, 9));
}
BENCHMARK(BM_StrToIntDef);

// A pasted thousand digits fail without reading them all.
void BM_StrToIntThousandDigits(benchmark::State &state)
{
    const QString value(1000, u'9');
    for (auto _ : state)
        benchmark::DoNotOptimize(StrToIntDef(value, 0));
}
BENCHMARK(BM_StrToIntThousandDigits);

} // namespace

BENCHMARK_MAIN();
