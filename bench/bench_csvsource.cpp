// Reading a 100,000-record data file, as a merge job does before each card:
// one record at a time, in UTF-8 and in GBK (which goes through iconv).
#include "CsvSource.h"
#include "Gbk.h"
#include "RecordSource.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Records = 100000;

// Five fields as a certificate list has them, one of them quoted for its comma.
QString fileText()
{
    QString text = QStringLiteral("姓名,单位,奖项,日期,地址\r\n");
    for (int i = 0; i < Records; ++i)
        text +=
            QStringLiteral("张三%1,第一中学,一等奖,2024/6/1,\"北京市海淀区, 第%1号\"\r\n").arg(i);
    return text;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

void readAll(benchmark::State &state, const QByteArray &bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.csv"));
    writeFile(path, bytes);
    MergeRecord record;
    for (auto _ : state) {
        const std::unique_ptr<RecordSource> source = openRecordSource(path);
        qint64 count = 0;
        while (source->next(record))
            ++count;
        if (count != Records)
            state.SkipWithError("wrong number of records");
    }
    state.SetItemsProcessed(state.iterations() * Records);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_ReadCsvUtf8(benchmark::State &state)
{
    readAll(state, fileText().toUtf8());
}

void BM_ReadCsvGbk(benchmark::State &state)
{
    readAll(state, Gbk::encode(fileText()));
}

} // namespace

BENCHMARK(BM_ReadCsvUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCsvGbk)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
