// A job's reasons as a Chinese clerk reads them beside its state: each
// job-state-reasons keyword CUPS gives in Chinese, those that only repeat the
// state left out, an unknown one as CUPS gives it; and a stopped queue said
// with where to enable it.
#include "ChineseTexts.h"
#include "PrinterState.h"

#include <QtTest>

// Feeds keyword lists to jobReasonsText and a filled-in QueueState to problems(), and compares the
// results with exact Chinese strings. Qt Test runs initTestCase first, so the texts are loaded
// before anything is compared. reasonsInChinese then runs once for each row of its data function.
class TestJobReasons : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void reasonsInChinese_data();
    void reasonsInChinese();
    void aStoppedQueueSaysWhereToEnableIt();

private:
    // Held by the test object so that the texts outlive initTestCase.
    std::unique_ptr<Translations> m_texts;
};

void TestJobReasons::initTestCase()
{
    QString problem;
    m_texts = chineseTexts({QStringLiteral("platform-printing")}, &problem);
    // A failure here makes Qt Test skip the test functions, so a loading problem is reported once
    // and not as many wrong strings.
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestJobReasons::reasonsInChinese_data()
{
    QTest::addColumn<QStringList>("keywords");
    QTest::addColumn<QString>("text");
    QTest::newRow("a job waiting on a stopped printer")
        << QStringList{"printer-stopped"} << "打印机已停止";
    QTest::newRow("a job held until it is released")
        << QStringList{"job-hold-until-specified"} << "暂停，等待放行";
    QTest::newRow("a job its owner cancelled")
        << QStringList{"job-canceled-by-user"} << "已由提交者取消";
    QTest::newRow("a job the administrator cancelled")
        << QStringList{"job-canceled-by-operator"} << "已由打印机管理员取消";
    QTest::newRow("a job the print server aborted")
        << QStringList{"aborted-by-system"} << "已被打印服务器中止";
    QTest::newRow("a job whose document the filters cannot read")
        << QStringList{"document-format-error"} << "打印服务器无法读取文档";
    QTest::newRow("a job still arriving") << QStringList{"job-incoming"} << "仍在接收中";
    // All three are dropped, leaving an empty text without separators.
    QTest::newRow("the words that only repeat the state say nothing")
        << QStringList{"job-printing", "none", "job-completed-successfully"} << "";
    // The two reasons left keep their order, joined by a full-width comma. The second has such a
    // comma of its own, so two reasons read as three parts.
    QTest::newRow("two reasons, one of them repeating the state")
        << QStringList{"job-printing", "printer-stopped", "job-hold-until-specified"}
        << "打印机已停止，暂停，等待放行";
    QTest::newRow("a reason we do not know stays as CUPS gives it")
        << QStringList{"com.example-stapler-empty"} << "com.example-stapler-empty";
}

void TestJobReasons::reasonsInChinese()
{
    QFETCH(QStringList, keywords);
    QFETCH(QString, text);
    QCOMPARE(jobReasonsText(keywords), text);
}

void TestJobReasons::aStoppedQueueSaysWhereToEnableIt()
{
    QueueState state;
    // The name reappears in the cupsenable command that ends the expected text.
    state.queue = QStringLiteral("office");
    state.stopped = true;
    QCOMPARE(state.problems(),
             QStringList{QStringLiteral(
                 "打印机已停止：准备好后请在打印机设置中启用它（cupsenable office）")});
}

QTEST_GUILESS_MAIN(TestJobReasons)
#include "test_jobreasons.moc"
