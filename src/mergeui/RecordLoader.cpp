#include "RecordLoader.h"

#include "Application.h"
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

RecordLoader::~RecordLoader()
{
    stop();
}

void RecordLoader::start(Opener opener, CheckMaker makeCheck)
{
    stop();
    const quint64 generation = ++m_generation;
    m_stop = false;
    m_running = true;
    m_thread = std::thread([this, opener = std::move(opener), makeCheck = std::move(makeCheck),
                            generation] { read(opener, makeCheck, generation); });
}

void RecordLoader::stop()
{
    ++m_generation;
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    m_running = false;
}

void RecordLoader::post(quint64 generation, std::function<void()> deliver)
{
    QMetaObject::invokeMethod(
        this,
        [this, generation, deliver = std::move(deliver)] {
            if (generation == m_generation)
                deliver();
        },
        Qt::QueuedConnection);
}

void RecordLoader::read(const Opener &opener, const CheckMaker &makeCheck, quint64 generation)
{
    QList<MergeRecord> records;
    QList<qint64> lines;
    QList<QString> problems;
    qint64 count = 0;
    const auto handOver = [&] {
        post(generation,
             [this, records, lines, problems] { emit recordsRead(records, lines, problems); });
        records.clear();
        lines.clear();
        problems.clear();
    };
    try {
        const std::unique_ptr<RecordSource> source = opener();
        post(generation, [this, header = source->header()] { emit headerRead(header); });
        Check check;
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
        while (!m_stop && source->next(record)) {
            records.append(record);
            lines.append(source->dataLine());
            problems.append(check ? check(record) : QString());
            ++count;
            if ((first && records.size() >= FirstBatch) || sinceBatch.hasExpired(BatchIntervalMs)) {
                handOver();
                first = false;
                sinceBatch.restart();
            }
        }
        if (!records.isEmpty())
            handOver();
        if (m_stop)
            return;
        post(generation, [this, count] {
            m_running = false;
            emit finished(count);
        });
    } catch (const std::exception &error) {
        if (!records.isEmpty())
            handOver();
        post(generation, [this, message = Application::messageOf(error)] {
            m_running = false;
            emit failed(message);
        });
    }
}
