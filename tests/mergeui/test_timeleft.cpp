// What the progress dialog says of the time a print still takes: minutes
// from the pace so far, in the window's Chinese.
#include "ChineseTexts.h"
#include "TimeLeft.h"

#include <QtTest>

class TestTimeLeft : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void theRestIsSaidInMinutes_data();
    void theRestIsSaidInMinutes();

private:
    // A member, so that what chineseTexts() returns outlives initTestCase() and is still there for
    // each data row.
    std::unique_ptr<Translations> m_texts;
};

void TestTimeLeft::initTestCase()
{
    QString problem;
    m_texts = chineseTexts({QStringLiteral("mergeui")}, &problem);
    // A failure here makes Qt Test skip the rows, which would otherwise all fail on their wording.
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestTimeLeft::theRestIsSaidInMinutes_data()
{
    QTest::addColumn<qint64>("done");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("said");
    // With no card done, seconds per card would be a division by zero, so this case has a text of
    // its own.
    QTest::newRow("before the first card there is no pace to go by")
        << qint64(0) << qint64(200) << 3.0 << QStringLiteral("正在开始…");
    QTest::newRow("every card drawn, the job is on its way to the printer")
        << qint64(200) << qint64(200) << 40.0 << QStringLiteral("正在送出打印作业…");
    QTest::newRow("half the cards in ten seconds leave ten seconds")
        << qint64(100) << qint64(200) << 10.0 << QStringLiteral("还需不到 1 分钟");
    // 60 s for 50 cards is 1.2 s each; 150 cards left take 180 s, exactly 3 minutes, which must
    // not round up to 4.
    QTest::newRow("a quarter in a minute leaves three minutes")
        << qint64(50) << qint64(200) << 60.0 << QStringLiteral("还需约 3 分钟");
    QTest::newRow("a minute and a half left is said as two minutes, not one")
        << qint64(100) << qint64(200) << 90.0 << QStringLiteral("还需约 2 分钟");
    // 61 s are left here. Rounding to the nearest minute would say 1, so this row holds the rule
    // to rounding up.
    QTest::newRow("a few seconds over a whole minute round up")
        << qint64(1000) << qint64(2000) << 61.0 << QStringLiteral("还需约 2 分钟");
    // 300 s for 1000 cards is 0.3 s each; the 19000 left take 5700 s, which is 95 minutes, or 1
    // hour 35.
    QTest::newRow("a long run is said in hours and minutes")
        << qint64(1000) << qint64(20000) << 300.0 << QStringLiteral("还需约 1 小时 35 分钟");
}

void TestTimeLeft::theRestIsSaidInMinutes()
{
    QFETCH(qint64, done);
    QFETCH(qint64, total);
    QFETCH(double, seconds);
    QFETCH(QString, said);
    QCOMPARE(timeLeftText(done, total, seconds), said);
}

QTEST_GUILESS_MAIN(TestTimeLeft)
#include "test_timeleft.moc"
