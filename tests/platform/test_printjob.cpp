// The words for a print job's state, which velmora-batch and the merge
// window both say: in English, and in Chinese under a Chinese locale.
#include "ChineseTexts.h"
#include "PrintJob.h"

#include <QtTest>

// Checks the wording of a print job's state, with and without a reason, in English and then in
// Chinese. The macro makes the state enum known to Qt's metatypes, so that a table column can
// carry it. Each row gives a state, a reason and both texts; the test puts the first two into a
// PrintJob and asks jobStateText() twice, with the Chinese texts loaded in between.
Q_DECLARE_METATYPE(PrintJob::State)

class TestPrintJob : public QObject
{
    Q_OBJECT
private slots:
    void aStateInBothLanguages_data();
    void aStateInBothLanguages();
};

void TestPrintJob::aStateInBothLanguages_data()
{
    using State = PrintJob::State;
    QTest::addColumn<State>("state");
    QTest::addColumn<QString>("reason"); // as CUPS gives it
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("chinese");
    QTest::newRow("waiting in the queue is only sent")
        << State::Pending << QString() << "sent" << QStringLiteral("已送出");
    QTest::newRow("held by the server is sent, and says it is held")
        << State::Held << QString() << "sent (held)" << QStringLiteral("已送出（暂缓打印）");
    // The reason is not translated: it stands unchanged in both languages, and only the words,
    // brackets and colon around it differ.
    QTest::newRow("held with CUPS's reason")
        << State::Held << "job-hold-until-specified"
        << "sent (held: job-hold-until-specified)"
        << QStringLiteral("已送出（暂缓打印：job-hold-until-specified）");
    QTest::newRow("on the printer")
        << State::Processing << QString() << "printing" << QStringLiteral("正在打印");
    QTest::newRow("completed is printed")
        << State::Completed << QString() << "printed" << QStringLiteral("已打印");
    QTest::newRow("stopped, with the reason")
        << State::Stopped << "the printer is stopped"
        << "stopped (the printer is stopped)" << QStringLiteral("已停止（the printer is stopped）");
    QTest::newRow("cancelled") << State::Cancelled << QString() << "cancelled"
                               << QStringLiteral("已取消");
    QTest::newRow("aborted, with the reason")
        << State::Aborted << "job-aborted-by-system"
        << "aborted (job-aborted-by-system)" << QStringLiteral("已中止（job-aborted-by-system）");
    QTest::newRow("gone from a server without history: ended, not printed")
        << State::Ended << QString() << "ended (the server keeps no record of how)"
        << QStringLiteral("已结束（服务器没有记下结果）");
}

void TestPrintJob::aStateInBothLanguages()
{
    QFETCH(PrintJob::State, state);
    QFETCH(QString, reason);
    QFETCH(QString, english);
    QFETCH(QString, chinese);
    PrintJob job;
    job.state = state;
    job.reason = reason;
    // Has to come before chineseTexts(), since after that call the same jobStateText(job) is
    // expected in Chinese.
    QCOMPARE(jobStateText(job), english);
    QString problem;
    const auto texts = chineseTexts({QStringLiteral("platform-gui")}, &problem);
    // Checked before the Chinese text, so that texts that fail to load are reported as such and
    // not as a wrong translation.
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(jobStateText(job), chinese);
}

QTEST_GUILESS_MAIN(TestPrintJob)
#include "test_printjob.moc"
