// A data file read on a thread of its own: every record reaches the table's
// thread in order, in batches, with the header first and one end signal
// last; an error stops the read after the records before it; a read stopped
// or replaced says nothing more.
#include "GeneratedSource.h"
#include "RecordLoader.h"

#include <QtTest>

namespace {

// The header of the generated sources, and the names from which the expected values are worked
// out.
const QStringList Fields{QStringLiteral("姓名"), QStringLiteral("日期")};

// Everything one read delivered, in the order it arrived.
struct Delivered
{
    // One "records" entry for each batch, so counting them counts batches, not records.
    QStringList events; // "header", "records", "finished", "failed"
    QStringList header;
    QList<MergeRecord> records;
    QList<qint64> lines;
    QList<QString> problems;
    QList<QString> warnings;
    // Starts at -1 so that a read that finished with no records differs from one that never
    // finished.
    qint64 finishedCount = -1;
    QString failure;

    // The lambdas hold this object's address and no receiver object ends the connections, so a
    // Delivered must not be copied or moved, and the loader must not signal once it is gone.
    explicit Delivered(RecordLoader &loader)
    {
        QObject::connect(&loader, &RecordLoader::headerRead, [this](const QStringList &h) {
            events << QStringLiteral("header");
            header = h;
        });
        QObject::connect(&loader, &RecordLoader::recordsRead,
                         [this](const QList<MergeRecord> &r, const QList<qint64> &l,
                                const QList<RecordFindings> &p) {
                             events << QStringLiteral("records");
                             records += r;
                             lines += l;
                             for (const RecordFindings &found : p) {
                                 // Problems and warnings grow by one for each finding, empty ones
                                 // included, so an index in them matches the index of the record.
                                 problems += found.problem;
                                 warnings += found.warning;
                             }
                         });
        QObject::connect(&loader, &RecordLoader::finished, [this](qint64 n) {
            events << QStringLiteral("finished");
            finishedCount = n;
        });
        QObject::connect(&loader, &RecordLoader::failed, [this](const QString &m) {
            events << QStringLiteral("failed");
            failure = m;
        });
    }
    // True after either end signal, so that a wait does not run to its timeout when a read fails
    // unexpectedly.
    bool ended() const
    {
        return events.contains(QStringLiteral("finished")) ||
               events.contains(QStringLiteral("failed"));
    }
};

// Gives back a function and not a source, so the loader decides when the source is made. A failAt
// of 0 means no error; 500 makes the read fail at record 500.
RecordLoader::Opener generated(qint64 records, qint64 failAt = 0)
{
    return [records, failAt] { return std::make_unique<GeneratedSource>(Fields, records, failAt); };
}

} // namespace

// Each test connects a Delivered to a loader, starts a read and lets the event loop run, because
// signals from the reading thread reach this one only through the loop. The QTRY macros turn the
// loop while they wait. Most checks are then made on the collected events once an end has arrived;
// the tests with an endless source stop or replace the read instead.
class TestRecordLoader : public QObject
{
    Q_OBJECT
private slots:
    void everyRecordArrivesInOrder_data();
    void everyRecordArrivesInOrder();
    void anErrorEndsTheReadAfterTheRecordsBeforeIt();
    void aSourceThatCannotBeOpenedFailsAtOnce();
    void manyRecordsArriveInBatchesWhileTheLoopRuns();
    void eachRecordIsCheckedAsItIsRead();
    void aCheckThatCannotBeMadeBlamesNoRecord();
    void aStoppedReadSaysNothingMore();
    void aNewReadReplacesTheRunningOne();
};

void TestRecordLoader::everyRecordArrivesInOrder_data()
{
    QTest::addColumn<qint64>("records");
    QTest::newRow("a header and no records") << qint64(0);
    QTest::newRow("one record") << qint64(1);
    // 63 and 64 lie on either side of the first batch's size: a batch that never fills must still
    // be delivered at the end, and one that fills exactly must leave nothing behind or doubled.
    QTest::newRow("fewer than a first batch") << qint64(63);
    QTest::newRow("exactly a first batch") << qint64(64);
    QTest::newRow("a few thousand") << qint64(5000);
}

void TestRecordLoader::everyRecordArrivesInOrder()
{
    QFETCH(qint64, records);
    RecordLoader loader;
    Delivered got(loader);
    loader.start(generated(records));
    // Holds straight after start, before the event loop has turned.
    QVERIFY(loader.running());
    QTRY_VERIFY_WITH_TIMEOUT(got.ended(), 30000);
    QVERIFY(!loader.running());

    QCOMPARE(got.events.first(), QStringLiteral("header"));
    QCOMPARE(got.events.last(), QStringLiteral("finished"));
    QCOMPARE(got.events.count(QStringLiteral("header")), 1);
    QCOMPARE(got.events.count(QStringLiteral("finished")), 1);
    QCOMPARE(got.header, Fields);
    QCOMPARE(got.finishedCount, records);
    QCOMPARE(qint64(got.records.size()), records);
    QCOMPARE(qint64(got.lines.size()), records);
    for (qint64 k = 1; k <= records; ++k) {
        const MergeRecord &record = got.records.at(k - 1);
        QCOMPARE(record.size(), Fields.size());
        QCOMPARE(record.at(0).text, GeneratedSource::valueOf(k, Fields.at(0)));
        QCOMPARE(record.at(1).text, GeneratedSource::valueOf(k, Fields.at(1)));
        QCOMPARE(got.lines.at(k - 1), 2 * k);
    }
}

void TestRecordLoader::anErrorEndsTheReadAfterTheRecordsBeforeIt()
{
    RecordLoader loader;
    Delivered got(loader);
    loader.start(generated(1000, 500));
    QTRY_VERIFY_WITH_TIMEOUT(got.ended(), 30000);
    QVERIFY(!loader.running());
    QCOMPARE(got.events.last(), QStringLiteral("failed"));
    QVERIFY(!got.events.contains(QStringLiteral("finished")));
    QCOMPARE(got.failure, QStringLiteral("data.csv: line 1000: an unmatched quote"));
    QCOMPARE(got.records.size(), qsizetype(499));
    QCOMPARE(got.records.last().at(0).text, GeneratedSource::valueOf(499, Fields.at(0)));
}

void TestRecordLoader::aSourceThatCannotBeOpenedFailsAtOnce()
{
    RecordLoader loader;
    Delivered got(loader);
    // The return type has to be written out, as a lambda that only throws would be taken to return
    // void. The exception must be turned into the failed signal, with no header before it.
    loader.start([]() -> std::unique_ptr<RecordSource> {
        throw Exception(QStringLiteral("名单.doc: no reader for this kind of file"));
    });
    QTRY_VERIFY_WITH_TIMEOUT(got.ended(), 30000);
    QCOMPARE(got.events, QStringList{QStringLiteral("failed")});
    QCOMPARE(got.failure, QStringLiteral("名单.doc: no reader for this kind of file"));
}

void TestRecordLoader::manyRecordsArriveInBatchesWhileTheLoopRuns()
{
    // The table's thread gets a first batch, and others after it, while the
    // read goes on: it is never left waiting for the whole file.
    RecordLoader loader;
    Delivered got(loader);
    qint64 firstBatch = 0;
    connect(&loader, &RecordLoader::recordsRead, this, [&firstBatch](const QList<MergeRecord> &r) {
        if (firstBatch == 0)
            firstBatch = r.size();
    });
    // An endless source cannot finish by itself, so running is certain to hold after three
    // batches, however fast the machine is.
    loader.start(generated(GeneratedSource::Endless));
    QTRY_VERIFY_WITH_TIMEOUT(got.events.count(QStringLiteral("records")) >= 3, 30000);
    QVERIFY(loader.running());
    QCOMPARE(firstBatch, qint64(64));
    loader.stop();
    // Delivers at once whatever was still queued when the read was stopped; none of it may be an
    // end signal.
    QCoreApplication::sendPostedEvents();
    QVERIFY(!got.ended());
    // In order, from the first.
    for (qsizetype i = 0; i < got.records.size(); ++i)
        QCOMPARE(got.records.at(i).at(0).text, GeneratedSource::valueOf(i + 1, Fields.at(0)));
}

void TestRecordLoader::eachRecordIsCheckedAsItIsRead()
{
    // Every third record is bad; the check sees the header it was made for.
    RecordLoader loader;
    Delivered got(loader);
    QStringList madeFor;
    // The second argument is called with the header and gives back the check for the records. It
    // writes to madeFor by reference, which the test reads only after the end has arrived.
    loader.start(generated(300), [&madeFor](const QStringList &header) -> RecordCheck {
        madeFor = header;
        return [](const MergeRecord &record) {
            // The generated value begins with the record's number, up to the first dash.
            const qint64 k = record.at(0).text.section(QLatin1Char('-'), 0, 0).toLongLong();
            // Record 3 gives a problem at index 2; records 1 and 2 give empty strings, which mean
            // no problem.
            return k % 3 == 0 ? QStringLiteral("record %1 is bad").arg(k) : QString();
        };
    });
    QTRY_VERIFY_WITH_TIMEOUT(got.ended(), 30000);
    QCOMPARE(madeFor, Fields);
    QCOMPARE(got.problems.size(), qsizetype(300));
    for (qint64 k = 1; k <= 300; ++k)
        QCOMPARE(got.problems.at(k - 1),
                 k % 3 == 0 ? QStringLiteral("record %1 is bad").arg(k) : QString());
}

void TestRecordLoader::aCheckThatCannotBeMadeBlamesNoRecord()
{
    RecordLoader loader;
    Delivered got(loader);
    // Making the check fails here, not reading the file, so the read still finishes and its ten
    // records arrive with ten empty problems.
    loader.start(generated(10), [](const QStringList &) -> RecordCheck {
        throw Exception(QStringLiteral("Unknown field {单位}"));
    });
    QTRY_VERIFY_WITH_TIMEOUT(got.ended(), 30000);
    QCOMPARE(got.events.last(), QStringLiteral("finished"));
    QCOMPARE(got.records.size(), qsizetype(10));
    QCOMPARE(got.problems, QList<QString>(10));
}

void TestRecordLoader::aStoppedReadSaysNothingMore()
{
    RecordLoader loader;
    Delivered got(loader);
    loader.start(generated(GeneratedSource::Endless));
    QTRY_VERIFY_WITH_TIMEOUT(!got.records.isEmpty(), 30000);
    loader.stop();
    QVERIFY(!loader.running());
    // Taken after stop, since batches that arrived earlier rightly count.
    const QStringList before = got.events;
    // The thread is gone: whatever it posted is in the queue now, and is
    // dropped on arrival.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(got.events, before);
}

void TestRecordLoader::aNewReadReplacesTheRunningOne()
{
    RecordLoader loader;
    Delivered got(loader);
    loader.start(generated(GeneratedSource::Endless));
    QTRY_VERIFY_WITH_TIMEOUT(!got.records.isEmpty(), 30000);
    const QStringList otherFields{QStringLiteral("编号")};
    // Started without a stop, while the endless read is still going: start itself has to end the
    // old one.
    loader.start(
        [otherFields] { return std::make_unique<GeneratedSource>(otherFields, qint64(3)); });
    // Connected after start without missing the header, because queued signals wait until the loop
    // turns in the next line. A leftover from the endless read would show up here too, as extra
    // events or more than three records.
    Delivered second(loader);
    QTRY_VERIFY_WITH_TIMEOUT(second.ended(), 30000);
    QCOMPARE(second.events.first(), QStringLiteral("header"));
    QCOMPARE(second.events.last(), QStringLiteral("finished"));
    QCOMPARE(second.events.count(QStringLiteral("header")), 1);
    QCOMPARE(second.header, otherFields);
    QCOMPARE(second.records.size(), qsizetype(3));
    QCOMPARE(second.records.at(2).at(0).text, GeneratedSource::valueOf(3, otherFields.at(0)));
}

// Supplies the QCoreApplication whose event loop the waits above rely on, without needing a
// display.
QTEST_GUILESS_MAIN(TestRecordLoader)
#include "test_recordloader.moc"
