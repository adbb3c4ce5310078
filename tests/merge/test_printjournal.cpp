// The journal of print runs: a run written and read back whole, two runs
// whose lines interleave, a line that cannot be read skipped without losing
// the others, and a run whose program was killed before its end was written,
// which reads as unfinished and is to be printed again whole.
#include "ChineseTexts.h"
#include "Exception.h"
#include "PrintJournal.h"
#include "PrintedRecords.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Fills in only what is known before printing. Id, times and outcome keep their defaults until
// begin, setOutcome and end have had the run.
JournalRun runOf(const QString &data, const QList<qint64> &records)
{
    JournalRun run;
    run.dataFile = data;
    run.layoutFile = QStringLiteral("/home/clerk/.config/card.ini");
    run.records = records;
    run.queue = QStringLiteral("office");
    return run;
}

// A pagesCompleted of -1 stands for a job the server does not count.
PrintJob jobOf(int id, PrintJob::State state, int pages, int pagesCompleted)
{
    PrintJob job;
    job.id = id;
    job.queue = QStringLiteral("office");
    job.state = state;
    job.pages = pages;
    job.pagesCompleted = pagesCompleted;
    return job;
}

// The checks in here return from this helper only: a failure is recorded, but the calling test
// goes on. The file closes on return, so the bytes are on disk before the journal writes its next
// line.
void appendRaw(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::Append));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

// The tests follow a run's life: begin writes its start, setOutcome sorts its records into
// printed, sent and not printed, end writes that down, and runs reads the file back. The same
// JournalRun object has to go through all three calls, since its id ties the end to the beginning.
// Each test has a journal file of its own in the shared folder.
class TestPrintJournal : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void aRunIsReadBackAsItWasWritten();
    void interleavedRunsAreEachReadWhole();
    void aLineThatCannotBeReadIsSkippedWithAWarning_data();
    void aLineThatCannotBeReadIsSkippedWithAWarning();
    void aRunWithoutItsEndIsUnfinished();
    void resultsInTheClerksWords_data();
    void resultsInTheClerksWords();
    void aJournalThatCannotBeWrittenSaysSo();

private:
    std::unique_ptr<Translations> m_texts;
    // Shared by all the tests and deleted with this object, so tests must not reuse each other's
    // file names.
    QTemporaryDir m_dir;
};

void TestPrintJournal::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QString problem;
    m_texts = chineseTexts({QStringLiteral("merge")}, &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestPrintJournal::aRunIsReadBackAsItWasWritten()
{
    // Nothing here creates the folder "written", so the journal has to make it before its first
    // line can be written.
    const PrintJournal journal(m_dir.filePath(QStringLiteral("written/print-journal.jsonl")));
    JournalRun run = runOf(QStringLiteral("/home/clerk/班级.csv"), {4, 5, 6, 9});
    journal.begin(run);
    // Job 31 printed its two pages, job 32 was cancelled before any.
    const QList<PrintJob> jobs{jobOf(31, PrintJob::State::Completed, 2, 2),
                               jobOf(32, PrintJob::State::Cancelled, 2, 0)};
    // One copy each, so the four records need four pages in job order: job 31 covers records 4 and
    // 5, job 32 covers 6 and 9. With no page of job 32 counted, 6 and 9 become not printed.
    run.setOutcome(PrintedRecords(run.records, 1, jobs), jobs);
    journal.end(run);

    const QList<JournalRun> runs = journal.runs();
    QCOMPARE(runs.size(), 1);
    const JournalRun &read = runs.first();
    // The id is compared with the run in memory, as runOf sets none.
    QCOMPARE(read.id, run.id);
    QCOMPARE(read.dataFile, QStringLiteral("/home/clerk/班级.csv"));
    QCOMPARE(read.layoutFile, QStringLiteral("/home/clerk/.config/card.ini"));
    QCOMPARE(read.queue, QStringLiteral("office"));
    QCOMPARE(read.records, (QList<qint64>{4, 5, 6, 9}));
    QCOMPARE(read.printed, (QList<qint64>{4, 5}));
    QCOMPARE(read.notPrinted, (QList<qint64>{6, 9}));
    QVERIFY(read.sent.isEmpty());
    QCOMPARE(read.jobs.size(), 2);
    QCOMPARE(read.jobs.at(0).id, 31);
    // Jobs come back with their state as the word from jobStateWord, not as the enum value.
    QCOMPARE(read.jobs.at(0).state, jobStateWord(PrintJob::State::Completed));
    QCOMPARE(read.jobs.at(1).id, 32);
    QCOMPARE(read.jobs.at(1).state, jobStateWord(PrintJob::State::Cancelled));
    QVERIFY(read.finished());
    // Times must survive the file exactly: if the file kept less precision than the run in memory,
    // these comparisons would fail.
    QCOMPARE(read.started, run.started);
    QCOMPARE(read.ended, run.ended);
    QVERIFY(read.started <= read.ended);
    // Finished and incomplete are separate questions: this run's end was written, yet two of its
    // records did not come out.
    QVERIFY(read.incomplete());
    QCOMPARE(read.missing(), (QList<qint64>{6, 9}));
}

void TestPrintJournal::interleavedRunsAreEachReadWhole()
{
    const PrintJournal journal(m_dir.filePath(QStringLiteral("interleaved.jsonl")));
    JournalRun first = runOf(QStringLiteral("a.csv"), {1, 2});
    JournalRun second = runOf(QStringLiteral("b.csv"), {7});
    journal.begin(first);
    journal.begin(second);
    // One page drawn and no jobs: enough for the single record of this run, but for the other run
    // below it leaves record 2 not printed.
    second.setOutcome(PrintedRecords(second.records, 1, 1), {});
    // The second run ends before the first, so the file holds begin a, begin b, end b, end a. An
    // end can be matched only by its run's id, not by being next to its beginning or by nesting.
    journal.end(second);
    first.setOutcome(PrintedRecords(first.records, 1, 1), {});
    journal.end(first);

    const QList<JournalRun> runs = journal.runs();
    QCOMPARE(runs.size(), 2);
    // Runs are listed in the order they began, not the order they ended.
    QCOMPARE(runs.at(0).dataFile, QStringLiteral("a.csv"));
    QCOMPARE(runs.at(0).notPrinted, (QList<qint64>{2}));
    QCOMPARE(runs.at(1).dataFile, QStringLiteral("b.csv"));
    QCOMPARE(runs.at(1).printed, (QList<qint64>{7}));
    QVERIFY(!runs.at(1).incomplete());
}

void TestPrintJournal::aLineThatCannotBeReadIsSkippedWithAWarning_data()
{
    QTest::addColumn<QByteArray>("bad");
    QTest::newRow("A line cut off half-way by a full disk is skipped.")
        << QByteArray("{\"run\":\"x\",\"begin\":\"2026-");
    QTest::newRow("A line of bytes that are not JSON is skipped.")
        << QByteArray("\x01\xff garbage");
    // This one parses as JSON, so the reader must also check that the run's id is there.
    QTest::newRow("A JSON line that names no run is skipped.") << QByteArray("{\"begin\":\"x\"}");
    // Well formed and with an id, but there is no run to attach the end to; it must not create
    // one.
    QTest::newRow("An end whose run never began is skipped.")
        << QByteArray("{\"run\":\"nobody\",\"end\":\"2026-01-01T00:00:00\"}");
}

void TestPrintJournal::aLineThatCannotBeReadIsSkippedWithAWarning()
{
    QFETCH(QByteArray, bad);
    // The first twelve characters of the row's name become the file's name, such as "A line cut o"
    // and "A line of by". A new row should differ within those twelve, or it shares a file with
    // another row.
    const QString fileName = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).left(12) +
                                            QStringLiteral(".jsonl"));
    QFile::remove(fileName);
    const PrintJournal journal(fileName);
    JournalRun before = runOf(QStringLiteral("before.csv"), {1});
    journal.begin(before);
    appendRaw(fileName, bad + '\n');
    before.setOutcome(PrintedRecords(before.records, 1, 1), {});
    journal.end(before);
    // Begun but never ended, and still listed: a missing end is no reason for a warning, so only
    // the bad line gives one.
    JournalRun after = runOf(QStringLiteral("after.csv"), {2});
    journal.begin(after);

    QStringList warnings;
    const QList<JournalRun> runs = journal.runs(&warnings);
    QCOMPARE(runs.size(), 2);
    QCOMPARE(runs.at(0).dataFile, QStringLiteral("before.csv"));
    QVERIFY(runs.at(0).finished());
    QCOMPARE(runs.at(1).dataFile, QStringLiteral("after.csv"));
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().contains(QStringLiteral("2")), qPrintable(warnings.first()));
}

void TestPrintJournal::aRunWithoutItsEndIsUnfinished()
{
    const QString fileName = m_dir.filePath(QStringLiteral("killed.jsonl"));
    {
        JournalRun run = runOf(QStringLiteral("/srv/证书.csv"), {3, 4, 5});
        PrintJournal(fileName).begin(run);
        // The program is killed here: nothing more reaches the journal.
    }
    // Read through a new PrintJournal, so the result can come only from the file.
    const QList<JournalRun> runs = PrintJournal(fileName).runs();
    QCOMPARE(runs.size(), 1);
    QVERIFY(!runs.first().finished());
    QVERIFY(runs.first().incomplete());
    // With no end there is no outcome to go by, so missing gives back all the run's records.
    QCOMPARE(runs.first().missing(), (QList<qint64>{3, 4, 5}));
    QCOMPARE(runs.first().result(), QStringLiteral("未完成"));
}

void TestPrintJournal::resultsInTheClerksWords_data()
{
    QTest::addColumn<QList<PrintJob>>("jobs");
    QTest::addColumn<qint64>("pagesDrawn");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("result");
    using S = PrintJob::State;
    QTest::newRow("Every page counted by the server as printed is all printed.")
        << QList<PrintJob>{jobOf(1, S::Completed, 3, 3)} << qint64(0) << QString()
        << QStringLiteral("已打印");
    QTest::newRow("A job the server does not count is only sent.")
        << QList<PrintJob>{jobOf(1, S::Ended, 3, -1)} << qint64(0) << QString()
        << QStringLiteral("已送出");
    // Three records at one page each, one page counted: 3 - 1 = 2 left.
    QTest::newRow("A job cancelled after one page leaves two records not printed.")
        << QList<PrintJob>{jobOf(1, S::Cancelled, 3, 1)} << qint64(0) << QString()
        << QStringLiteral("2 条未打印");
    // An empty job list is what selects the count of pages drawn; rows with jobs leave that count
    // at 0 and it is not used.
    QTest::newRow("A PDF file with every page drawn is printed.")
        << QList<PrintJob>{} << qint64(3) << QString() << QStringLiteral("已打印");
    // The error does not take the place of the count: the result is still 3 - 1 = 2 records.
    QTest::newRow("A PDF file that failed after one page has two records not printed.")
        << QList<PrintJob>{} << qint64(1) << QStringLiteral("disk full")
        << QStringLiteral("2 条未打印");
}

void TestPrintJournal::resultsInTheClerksWords()
{
    QFETCH(QList<PrintJob>, jobs);
    QFETCH(qint64, pagesDrawn);
    QFETCH(QString, error);
    QFETCH(QString, result);
    JournalRun run = runOf(QStringLiteral("d.csv"), {1, 2, 3});
    const PrintJournal journal(m_dir.filePath(QStringLiteral("results.jsonl")));
    journal.begin(run);
    run.setOutcome(jobs.isEmpty() ? PrintedRecords(run.records, 1, pagesDrawn)
                                  : PrintedRecords(run.records, 1, jobs),
                   jobs);
    run.error = error;
    journal.end(run);
    // All rows write to the same file, so earlier rows' runs may stand before this one; the run
    // begun last is the last in the list.
    QCOMPARE(journal.runs().last().result(), result);
}

void TestPrintJournal::aJournalThatCannotBeWrittenSaysSo()
{
    // A folder stands where the journal's file should be.
    const QString fileName = m_dir.filePath(QStringLiteral("folder.jsonl"));
    // A folder cannot be opened for writing even by a user whom file permissions would not stop,
    // so begin fails wherever the test is run.
    QVERIFY(QDir().mkpath(fileName));
    JournalRun run = runOf(QStringLiteral("d.csv"), {1});
    try {
        PrintJournal(fileName).begin(run);
        QFAIL("a journal that is a folder was written");
    } catch (const Exception &e) {
        // The message must carry the path, so that the clerk can tell which file is in the way.
        QVERIFY2(e.message().contains(fileName), qPrintable(e.message()));
    }
}

QTEST_GUILESS_MAIN(TestPrintJournal)
#include "test_printjournal.moc"
