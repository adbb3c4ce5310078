// Which records of a print came out, as the clerk is told after it: from
// the jobs' states and the pages the print server counts, each record's
// copies together, the records never handed over as not printed, and those
// the server does not account for said apart as only sent.
#include "ChineseTexts.h"
#include "PrintedRecords.h"

#include <QtTest>

// Each row or test builds a PrintedRecords, either from a list of jobs or from a number of pages
// drawn, and compares three views of it: the fate of each record, the index of the first one not
// printed, and the sentence for the clerk. The Chinese texts must be loaded before any sentence is
// compared, which initTestCase does once. The declaration below lets a list of PrintJob travel
// through the test table, which keeps its cells as metatypes.
Q_DECLARE_METATYPE(PrintJob)

namespace {

using State = PrintJob::State;
using Fate = PrintedRecords::Fate;

// Left out, pagesCompleted is -1, which stands for a server that gave no count, unlike 0. Every
// job gets the same id, even four in one row, so the expected fates cannot hang on ids.
PrintJob job(State state, int pages, int pagesCompleted = -1)
{
    PrintJob j;
    j.id = 7;
    j.queue = QStringLiteral("office");
    j.state = state;
    j.pages = pages;
    j.pagesCompleted = pagesCompleted;
    return j;
}

// "PPN": printed, printed, not printed; S for sent.
QString fatesOf(const PrintedRecords &records, qsizetype count)
{
    QString fates;
    // Any fate other than Printed or Sent reads as N.
    for (qsizetype i = 0; i < count; ++i)
        fates += records.fate(i) == Fate::Printed ? u'P'
                 : records.fate(i) == Fate::Sent  ? u'S'
                                                  : u'N';
    return fates;
}

} // namespace

class TestPrintedRecords : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void recordsFromTheJobs_data();
    void recordsFromTheJobs();
    void aPrintWithoutJobsHasThePagesDrawn();

private:
    // A member, so that the texts loaded once last through every test.
    std::unique_ptr<Translations> m_texts;
};

void TestPrintedRecords::initTestCase()
{
    // A failed check here makes QtTest skip all the tests.
    QString problem;
    m_texts = chineseTexts({QStringLiteral("merge")}, &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestPrintedRecords::recordsFromTheJobs_data()
{
    QTest::addColumn<QList<qint64>>("numbers");
    QTest::addColumn<int>("copies");
    QTest::addColumn<QList<PrintJob>>("jobs");
    QTest::addColumn<QString>("fates");
    // A zero-based index into numbers, not a record's own number; -1 when no record is known to be
    // unprinted.
    QTest::addColumn<int>("firstNotPrinted");
    QTest::addColumn<QString>("text");

    // The completed state outweighs the server's count of 0.
    QTest::newRow("one job the server completed: every record printed")
        << QList<qint64>{1, 2, 3} << 1 << QList<PrintJob>{job(State::Completed, 3, 0)} << "PPP"
        << -1 << "已打印：第 1–3 条。";
    QTest::newRow("one job cancelled after two pages it counted: the third never printed")
        << QList<qint64>{1, 2, 3} << 1 << QList<PrintJob>{job(State::Cancelled, 3, 2)} << "PPN" << 2
        << "已打印：第 1–2 条。\n没有打印：第 3 条。";
    // Jobs cover the records in list order, one page each here. Index 2 is record 7, and 7 and 9
    // are listed singly because 8 is not between them.
    QTest::newRow("a job per card, the last two cancelled before they printed")
        << QList<qint64>{5, 6, 7, 9} << 1
        << QList<PrintJob>{job(State::Completed, 1), job(State::Completed, 1),
                           job(State::Cancelled, 1, 0), job(State::Cancelled, 1, 0)}
        << "PPNN" << 2 << "已打印：第 5–6 条。\n没有打印：第 7、9 条。";
    QTest::newRow("a job gone from the server's history is known only as sent")
        << QList<qint64>{1, 2} << 1 << QList<PrintJob>{job(State::Ended, 2)} << "SS" << -1
        << "已送出，但打印服务器没有说是否已打印：第 1–2 条。";
    // A count of 0 makes a cancelled job's record unprinted, but a stopped job may still go on, so
    // its records stay sent.
    QTest::newRow("a job waiting on a stopped printer is sent, not printed")
        << QList<qint64>{3, 4} << 1 << QList<PrintJob>{job(State::Stopped, 2, 0)} << "SS" << -1
        << "已送出，但打印服务器没有说是否已打印：第 3–4 条。";
    QTest::newRow("a cancelled job the server counts no pages of is known only as sent")
        << QList<qint64>{1, 2} << 1 << QList<PrintJob>{job(State::Cancelled, 2, -1)} << "SS" << -1
        << "已送出，但打印服务器没有说是否已打印：第 1–2 条。";
    // Two records of two copies make four pages. Pages 1 and 2 complete record 1; page 3 is only
    // the first copy of record 2.
    QTest::newRow("two copies each: a record with one copy out is not printed")
        << QList<qint64>{1, 2} << 2 << QList<PrintJob>{job(State::Aborted, 4, 3)} << "PN" << 1
        << "已打印：第 1 条。\n没有打印：第 2 条。";
    // The job covers two pages of four, so records 3 and 4 belong to no job and are N, not S.
    QTest::newRow("a run cancelled before its last records: those never handed over")
        << QList<qint64>{1, 2, 3, 4} << 1 << QList<PrintJob>{job(State::Completed, 2)} << "PPNN"
        << 2 << "已打印：第 1–2 条。\n没有打印：第 3–4 条。";
}

void TestPrintedRecords::recordsFromTheJobs()
{
    QFETCH(QList<qint64>, numbers);
    QFETCH(int, copies);
    QFETCH(QList<PrintJob>, jobs);
    QFETCH(QString, fates);
    QFETCH(int, firstNotPrinted);
    QFETCH(QString, text);
    const PrintedRecords records(numbers, copies, jobs);
    QCOMPARE(fatesOf(records, numbers.size()), fates);
    QCOMPARE(records.firstNotPrinted(), qsizetype(firstNotPrinted));
    QCOMPARE(records.text(), text);
}

void TestPrintedRecords::aPrintWithoutJobsHasThePagesDrawn()
{
    // A PDF file: what was drawn is in it.
    const PrintedRecords records({11, 12, 13, 14}, 1, 2);
    // The third argument counts pages drawn: two pages at one copy each cover the first two
    // records.
    QCOMPARE(fatesOf(records, 4), QStringLiteral("PPNN"));
    QCOMPARE(records.firstNotPrinted(), qsizetype(2));
    QCOMPARE(records.text(), QStringLiteral("已打印：第 11–12 条。\n没有打印：第 13–14 条。"));
}

QTEST_GUILESS_MAIN(TestPrintedRecords)
#include "test_printedrecords.moc"
