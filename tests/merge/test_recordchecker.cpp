// Checking the table's records again off the window's thread: every record's
// problem in order, the check run elsewhere, and a check overtaken by a new
// one never delivering its result.
#include "RecordChecker.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>

namespace {

QList<MergeRecord> numbered(int count)
{
    QList<MergeRecord> records;
    for (int k = 1; k <= count; ++k)
        records.append({MergeValue{QString::number(k), {}}});
    return records;
}

// Odd numbers are bad, said with their number.
QString oddIsBad(const MergeRecord &record)
{
    const int k = record.first().text.toInt();
    return k % 2 ? QStringLiteral("odd %1").arg(k) : QString();
}

} // namespace

class TestRecordChecker : public QObject
{
    Q_OBJECT
private slots:
    void everyProblemInOrderFromAnotherThread();
    void aNewCheckOvertakesTheOld();
    void noRecordsGiveNoProblems();
};

void TestRecordChecker::everyProblemInOrderFromAnotherThread()
{
    RecordChecker checker;
    QSignalSpy checked(&checker, &RecordChecker::checked);
    std::atomic<bool> onMyThread = false;
    QThread *const me = QThread::currentThread();
    checker.start(numbered(1000), [&](const MergeRecord &record) {
        if (QThread::currentThread() == me)
            onMyThread = true;
        return oddIsBad(record);
    });
    QVERIFY(checker.running());
    QTRY_COMPARE_WITH_TIMEOUT(checked.size(), 1, 30000);
    QVERIFY(!checker.running());
    QVERIFY(!onMyThread);
    const auto problems = checked.first().first().value<QList<RecordFindings>>();
    QCOMPARE(problems.size(), 1000);
    QCOMPARE(problems.at(0).problem, QStringLiteral("odd 1"));
    QCOMPARE(problems.at(1).problem, QString());
    QCOMPARE(problems.at(998).problem, QStringLiteral("odd 999"));
    QCOMPARE(problems.at(999).problem, QString());
    QVERIFY(checker.check());
}

void TestRecordChecker::aNewCheckOvertakesTheOld()
{
    RecordChecker checker;
    QSignalSpy checked(&checker, &RecordChecker::checked);
    // The first check may well be over before the second starts; its result
    // is queued then, and must still not arrive.
    checker.start(numbered(50000), oddIsBad);
    checker.start(numbered(3), [](const MergeRecord &) { return QStringLiteral("new"); });
    QTRY_COMPARE_WITH_TIMEOUT(checked.size(), 1, 30000);
    QVERIFY(checked.first().first().value<QList<RecordFindings>>() ==
            QList<RecordFindings>(3, QStringLiteral("new")));
    // A stopped check says nothing either: the next result is the next start's.
    checker.start(numbered(50000), oddIsBad);
    checker.stop();
    QVERIFY(!checker.running());
    checker.start(numbered(2), oddIsBad);
    QTRY_COMPARE_WITH_TIMEOUT(checked.size(), 2, 30000);
    QVERIFY(checked.last().first().value<QList<RecordFindings>>() ==
            (QList<RecordFindings>{QStringLiteral("odd 1"), QString()}));
}

void TestRecordChecker::noRecordsGiveNoProblems()
{
    RecordChecker checker;
    QSignalSpy checked(&checker, &RecordChecker::checked);
    checker.start({}, oddIsBad);
    QTRY_COMPARE_WITH_TIMEOUT(checked.size(), 1, 30000);
    QVERIFY(checked.first().first().value<QList<RecordFindings>>().isEmpty());
}

QTEST_GUILESS_MAIN(TestRecordChecker)
#include "test_recordchecker.moc"
