#include "RecordLoader.h"

#include "Exception.h"

#include <QElapsedTimer>

namespace {

// A batch goes over when it has waited this long: often enough that the
// count moves smoothly, rarely enough that the table's insertions cost
// nothing next to the reading. The first goes as soon as it fills a screen.
constexpr qint64 BatchIntervalMs = 100;
constexpr qsizetype FirstBatch = 64;

} // namespace

RecordLoader::RecordLoader(QObject *parent) : QObject(parent)
{}

void RecordLoader::start(Opener opener, CheckMaker makeCheck)
{
    m_task.start([this, opener = std::move(opener), makeCheck = std::move(makeCheck)](
                     BackgroundTask::Work &work) { read(work, opener, makeCheck); });
}

void RecordLoader::read(BackgroundTask::Work &work, const Opener &opener,
                        const CheckMaker &makeCheck)
{
    QList<MergeRecord> records;
    QList<qint64> lines;
    QList<RecordFindings> problems;
    qint64 count = 0;
    const auto handOver = [&] {
        work.post([this, records, lines, problems] { emit recordsRead(records, lines, problems); });
        records.clear();
        lines.clear();
        problems.clear();
    };
    // The records before the error are handed over first.
    const auto failWith = [&](const QString &message) {
        if (!records.isEmpty())
            handOver();
        work.finish([this, message] { emit failed(message); });
    };
    try {
        const std::unique_ptr<RecordSource> source = opener();
        if (const QString sheet = source->sheetName(); !sheet.isEmpty())
            work.post([this, sheet] { emit sheetRead(sheet); });
        work.post([this, row = source->headerRow(), title = source->titleRow()] {
            emit headerPlaced(row, title);
        });
        work.post([this, header = source->header()] { emit headerRead(header); });
        RecordCheck check;
        if (makeCheck) {
            try {
                check = makeCheck(source->header());
            } catch (const Exception &) {
                // Not a record's fault nor the file's: the window says it
                // once, for the whole data, from the same layout.
            }
        }
        QElapsedTimer sinceBatch;
        sinceBatch.start();
        bool first = true;
        MergeRecord record;
        while (!work.stopRequested() && source->next(record)) {
            records.append(record);
            lines.append(source->dataLine());
            problems.append(check ? check(record) : RecordFindings());
            ++count;
            if ((first && records.size() >= FirstBatch) || sinceBatch.hasExpired(BatchIntervalMs)) {
                handOver();
                first = false;
                sinceBatch.restart();
            }
        }
        if (!records.isEmpty())
            handOver();
        if (work.stopRequested())
            return;
        work.finish([this, count] { emit finished(count); });
    } catch (const Exception &error) {
        failWith(error.message());
    } catch (const std::exception &error) {
        // Out of memory, most likely: said as the library says it.
        failWith(QString::fromLocal8Bit(error.what()));
    }
}
