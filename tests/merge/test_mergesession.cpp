// The merge window's data without the window: a data file read and checked
// against the main window's layout, read again on request, and the one rule
// for whether records can be printed, in the words of both programs.
#include "../records/SheetMaker.h"
#include "ChineseTexts.h"
#include "ClassList.h"
#include "Gbk.h"
#include "GeneratedSource.h"
#include "MergeSession.h"
#include "RecordTableModel.h"
#include "Settings.h"
#include "TestSupport.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Milliseconds, as an upper limit and not a delay: the QTRY macros run the event loop and go on as
// soon as their condition holds, so a large value costs time only when a test fails.
constexpr int Wait = 30000;

using Reason = PrintRefusal::Reason;

// Reads made-up records for any file name: 姓名 and 班级, count of them.
MergeSession::SourceOpener generated(qint64 count, qint64 failAt = 0)
{
    // The counts are captured by value because the session calls the opener later, after this
    // function has returned, and calls it again when a read starts over. Each call makes a new
    // source, so a second read begins at the first record.
    return [count, failAt](const QString &) {
        return std::make_unique<GeneratedSource>(
            QStringList{QStringLiteral("姓名"), QStringLiteral("班级")}, count, failAt);
    };
}

// A check result filled in by hand, so the refusal rule can be tried without a data file. The
// counts are records, except missing: it is the number of a selected record that the data lacks,
// counted from 1, with 0 for none.
BatchCheck checked(qint64 records, qint64 selected, qint64 bad, qint64 missing,
                   const QString &firstBad = {})
{
    BatchCheck check;
    check.records = records;
    check.selected = selected;
    check.bad = bad;
    check.missing = missing;
    check.firstBad = firstBad;
    return check;
}

// The window's words for a refusal as a Chinese user sees them: the
// session's own in Chinese; what a check or a reader said stays as it was
// said. A test not run under a Chinese locale gets why instead.
QString windowWords(const PrintRefusal &refusal)
{
    // The translations must be in place before windowText() is called, and the named local keeps
    // what chineseTexts() returned alive until then. The reason for a failure is returned as if it
    // were the window's text, so that the caller's QCOMPARE fails and shows it.
    QString problem;
    const auto chinese = chineseTexts({QStringLiteral("merge")}, &problem);
    return problem.isEmpty() ? refusal.windowText() : problem;
}

} // namespace

// Lets a BatchCheck travel through a QTest column, which stores its values as QVariant. The macro
// specialises a Qt template, so it has to stand outside the anonymous namespace and before the
// first use of the type in a column.
Q_DECLARE_METATYPE(BatchCheck)

class TestMergeSession : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() and cleanup() around each row of a data-driven test, not just around
    // each test function, so a row cannot rely on files written by the row before it.
    void init();
    void cleanup();

    void theBatchsRuleInBothProgramsWords_data();
    void theBatchsRuleInBothProgramsWords();
    void aCheckedBatchIsRefusedAsItsCheckFound_data();
    void aCheckedBatchIsRefusedAsItsCheckFound();
    void printingIsRefusedWithTheFirstReason_data();
    void printingIsRefusedWithTheFirstReason();
    void nothingPrintsWhileTheDataIsRead();
    void aFailedReadRefusesUntilTheDataIsOpenedAgain();
    void aDataFileWithoutRecordsRefusesEveryPrint();
    void aFieldTheDataLacksRefusesEveryRecord();
    void photosAreLookedForBesideTheData();
    void reloadChecksTheRecordsAgain();
    void reloadDuringTheReadReadsAgain();
    void anEditedLayoutIsCheckedAndOutlivesNewData();
    void dataOpenedDuringTheCheckIsNotGivenItsResult();
    void theReadIsOverWhenItsEndIsSaid();
    void theRowsRecordsGoToThePrint();
    void theSessionsOptionsSayHowASheetIsRead_data();
    void theSessionsOptionsSayHowASheetIsRead();
    void theHeaderRowIsFoundOrAsked_data();
    void theHeaderRowIsFoundOrAsked();

private:
    // Usable only between init() and cleanup(), since it goes through m_config. A test that needs
    // its own layout writes to this same path, which is also the one it hands to the session.
    QString layoutPath() const { return m_config->filePath(QStringLiteral("velmini")); }
    // A CSV file of four records, the second and fourth with an X that is not
    // a whole number, and a layout that prints 姓名 at X.
    void openAndWait(MergeSession &session, const QString &file);

    // Held by pointer so that each test can have a new home built for it and taken down again,
    // while the test object itself lives through the whole run.
    std::unique_ptr<TestSupport::ConfigHome> m_config;
};

void TestMergeSession::init()
{
    m_config = std::make_unique<TestSupport::ConfigHome>();
}

void TestMergeSession::cleanup()
{
    m_config.reset();
}

void TestMergeSession::openAndWait(MergeSession &session, const QString &file)
{
    // openData() returns while the read is still going on. The wait ends when loading() turns
    // false, which a failed read does too, and it says nothing about a check of the records: tests
    // that depend on one wait for checking() separately.
    session.openData(file);
    QTRY_VERIFY_WITH_TIMEOUT(!session.loading(), Wait);
}

void TestMergeSession::theBatchsRuleInBothProgramsWords_data()
{
    // Each row feeds one check result to the rule and states both wordings: window is what the
    // merge window shows under a Chinese locale, batch the English text of the command line
    // program. The reason is carried as an int and compared as one.
    QTest::addColumn<BatchCheck>("check");
    QTest::addColumn<int>("reason");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("batch");
    const QString bad =
        QStringLiteral("Record 2 (data line 3): 'abc' is not a valid integer value");

    // With nothing to refuse, both texts are empty.
    QTest::newRow("every selected record prints")
        << checked(4, 2, 0, 0) << int(Reason::None) << QString() << QString();
    // Missing is 9 and records is 3, and both numbers appear in the text: the record that was
    // asked for and how many there are.
    QTest::newRow("a selected record the data does not have")
        << checked(3, 2, 0, 9) << int(Reason::RecordMissing)
        << QStringLiteral("选定了第 9 条记录，但数据只有 3 条记录")
        << QStringLiteral("Record 9 is selected, but the data has 3 record(s)");
    // Both bad and missing are set here. The missing record wins, and the text of the bad one is
    // not mentioned by either program.
    QTest::newRow("a missing record goes before the bad ones")
        << checked(3, 2, 1, 9, bad) << int(Reason::RecordMissing)
        << QStringLiteral("选定了第 9 条记录，但数据只有 3 条记录")
        << QStringLiteral("Record 9 is selected, but the data has 3 record(s)");
    // No record is selected here or in the next row; the count of records alone decides between
    // NoRecords and NoneSelected.
    QTest::newRow("data without records")
        << checked(0, 0, 0, 0) << int(Reason::NoRecords) << QStringLiteral("数据文件里没有记录")
        << QStringLiteral("The data has no records");
    // Only the window tells this case from empty data. The batch uses the same sentence for both,
    // so a change to one of its texts has to keep the two rows in step.
    QTest::newRow("records, but none of them chosen")
        << checked(4, 0, 0, 0) << int(Reason::NoneSelected) << QStringLiteral("没有要打印的记录")
        << QStringLiteral("The data has no records");
    // The window passes firstBad on word for word, so it stays English even among Chinese texts.
    // The batch leaves it out and gives the count, here 2.
    QTest::newRow("bad records: the window names the first, the batch counts them")
        << checked(4, 4, 2, 0, bad) << int(Reason::BadRecords) << bad
        << QStringLiteral("Nothing printed: 2 record(s) cannot be printed");
}

void TestMergeSession::theBatchsRuleInBothProgramsWords()
{
    QFETCH(BatchCheck, check);
    QFETCH(int, reason);
    QFETCH(QString, window);
    QFETCH(QString, batch);
    // The rule is a static function of the check result alone, with no session behind it. A
    // refusal converts to true when there is a reason not to print, so true means stop.
    const PrintRefusal refusal = MergeSession::refusalOf(check);
    QCOMPARE(int(refusal.reason), reason);
    QCOMPARE(bool(refusal), reason != int(Reason::None));
    QCOMPARE(windowWords(refusal), window);
    QCOMPARE(refusal.batchText(), batch);
}

void TestMergeSession::aCheckedBatchIsRefusedAsItsCheckFound_data()
{
    // Selections are written with record numbers from 1. An empty string stands for a default
    // RecordSelection, which takes every record; the test does not pass it to parse().
    QTest::addColumn<QString>("selection");
    QTest::addColumn<int>("reason");
    QTest::addColumn<QString>("batch");
    QTest::newRow("every record, two of them bad")
        << QString() << int(Reason::BadRecords)
        << QStringLiteral("Nothing printed: 2 record(s) cannot be printed");
    // Records 2 and 4 are the bad ones, so leaving them out leaves nothing to refuse: bad records
    // count only when they are selected.
    QTest::newRow("the good records only")
        << QStringLiteral("1,3") << int(Reason::None) << QString();
    QTest::newRow("a record past the end")
        << QStringLiteral("1,7") << int(Reason::RecordMissing)
        << QStringLiteral("Record 7 is selected, but the data has 4 record(s)");
}

// From the batch's own check of a data file, as velmora-batch runs it.
void TestMergeSession::aCheckedBatchIsRefusedAsItsCheckFound()
{
    QFETCH(QString, selection);
    QFETCH(int, reason);
    QFETCH(QString, batch);
    const QString file = TestSupport::writeClassList(*m_config);
    // The header is given by hand and has to name the class list's columns in their order, because
    // the merge finds a field's value by its place in this list. The layout is the one
    // writeClassList() has just put at layoutPath().
    const CardMerge merge(LoadLayout(layoutPath()), {QStringLiteral("姓名"), QStringLiteral("x")});
    const std::unique_ptr<RecordSource> source = openRecordSource(file);
    // The callback receives texts during the check and drops them; what the refusal needs is in
    // the returned result. For the whole class list that is 4 records selected and 2 bad, hence "2
    // record(s)" in the batch's words.
    const BatchCheck check = CheckBatch(
        merge, *source, selection.isEmpty() ? RecordSelection() : RecordSelection::parse(selection),
        [](const QString &) {});
    const PrintRefusal refusal = MergeSession::refusalOf(check);
    QCOMPARE(int(refusal.reason), reason);
    QCOMPARE(refusal.batchText(), batch);
    if (refusal.reason == Reason::BadRecords)
        QCOMPARE(windowWords(refusal),
                 QStringLiteral("Record 2 (data line 3): 'abc' is not a valid integer value"));
}

void TestMergeSession::printingIsRefusedWithTheFirstReason_data()
{
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<int>("reason");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("every record")
        << QList<int>{0, 1, 2, 3} << int(Reason::BadRecords)
        << QStringLiteral("Record 2 (data line 3): 'abc' is not a valid integer value");
    QTest::newRow("a selection with the fourth")
        << QList<int>{0, 3} << int(Reason::BadRecords)
        << QStringLiteral("Record 4 (data line 5): '12.5' is not a valid integer value");
    // Row 3 is chosen first, yet row 1 is reported: the lowest bad row among those chosen is
    // named, whatever order the list has.
    QTest::newRow("the first bad record by its place, not by the order chosen")
        << QList<int>{3, 1} << int(Reason::BadRecords)
        << QStringLiteral("Record 2 (data line 3): 'abc' is not a valid integer value");
    QTest::newRow("good records only") << QList<int>{0, 2} << int(Reason::None) << QString();
    // An empty list is an empty choice, not a request for every record. It gets this reason only
    // because the data itself is in order; a refusal of the data as a whole would come first.
    QTest::newRow("no record") << QList<int>{} << int(Reason::NoneSelected)
                               << QStringLiteral("没有要打印的记录");
}

void TestMergeSession::printingIsRefusedWithTheFirstReason()
{
    QFETCH(QList<int>, rows);
    QFETCH(int, reason);
    QFETCH(QString, refusal);
    const QString file = TestSupport::writeClassList(*m_config);
    MergeSession session(layoutPath());
    // Before any data is opened the rows make no difference: row numbers that do not exist yet,
    // and the empty list too, are answered with NoData.
    QCOMPARE(int(session.printRefusal(rows).reason), int(Reason::NoData));
    QCOMPARE(windowWords(session.printRefusal(rows)), QStringLiteral("请先打开数据文件"));
    QCOMPARE(windowWords(session.dataRefusal()), QStringLiteral("请先打开数据文件"));
    openAndWait(session, file);
    // The same rows are asked about again, now with four records behind them, so the answer
    // changes only because of the data that was read.
    QCOMPARE(int(session.printRefusal(rows).reason), reason);
    QCOMPARE(windowWords(session.printRefusal(rows)), refusal);
    // Bad records are the rows' business: the data as a whole prints.
    QVERIFY(!session.dataRefusal());
}

void TestMergeSession::nothingPrintsWhileTheDataIsRead()
{
    TestSupport::writeClassList(*m_config);
    MergeSession session(layoutPath());
    // A source without an end keeps loading() true for as long as the test looks, so the
    // assertions do not race against the end of a short read.
    session.setSourceOpener(generated(GeneratedSource::Endless));
    session.openData(QStringLiteral("/data/大名单.csv"));
    QVERIFY(session.loading());
    // Waits for the first records, so that row 0 exists and the refusal below is due to the
    // unfinished read and not to an empty table.
    QTRY_VERIFY_WITH_TIMEOUT(session.records()->recordCount() > 0, Wait);
    QCOMPARE(int(session.printRefusal({0}).reason), int(Reason::StillReading));
    QCOMPARE(windowWords(session.printRefusal({0})), QStringLiteral("数据文件还没有读完"));
    QCOMPARE(windowWords(session.dataRefusal()), QStringLiteral("数据文件还没有读完"));
    // An endless read has to be stopped by hand. stop() takes effect before it returns: loading()
    // is false on the next line without the event loop running in between.
    session.stop();
    QVERIFY(!session.loading());
}

void TestMergeSession::aFailedReadRefusesUntilTheDataIsOpenedAgain()
{
    const QString classList = TestSupport::writeClassList(*m_config);
    MergeSession session(layoutPath());
    // The spy is connected before openData(), so the error cannot be emitted unseen.
    QSignalSpy failed(&session, &MergeSession::readError);
    // The source is to give 1000 records but fails at 500, so some records have been read by the
    // time the error comes.
    session.setSourceOpener(generated(1000, 500));
    session.openData(QStringLiteral("/data/data.csv"));
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, Wait);
    // The text begins with the file's name without its folder.
    QCOMPARE(failed.first().first().toString(),
             QStringLiteral("data.csv: line 1000: an unmatched quote"));
    QVERIFY(!session.loading());
    QVERIFY(session.readFailed());
    // Half a file is no batch: its records are gone.
    QCOMPARE(session.records()->rowCount(), 0);
    // The table is empty by now and the list passed below is empty as well, so NoRecords or
    // NoneSelected would fit too. The failed read goes before both, since it tells the user what
    // to do next.
    QCOMPARE(int(session.dataRefusal().reason), int(Reason::ReadFailed));
    QCOMPARE(windowWords(session.printRefusal({})),
             QStringLiteral("数据文件没有读成功，请改正后重新打开"));

    // The real reader is put back before the next openData(). Opening data successfully clears the
    // failure; the session object stays the same.
    session.setSourceOpener([](const QString &fileName) { return openRecordSource(fileName); });
    openAndWait(session, classList);
    QVERIFY(!session.readFailed());
    QCOMPARE(int(session.printRefusal({0, 2}).reason), int(Reason::None));
}

void TestMergeSession::aDataFileWithoutRecordsRefusesEveryPrint()
{
    // Called for the layout it writes; its data file is not used here. The file opened instead has
    // a header and nothing below it.
    TestSupport::writeClassList(*m_config);
    const QString file = m_config->filePath(QStringLiteral("空.csv"));
    TestSupport::writeFile(file, "姓名,x\n");
    MergeSession session(layoutPath());
    openAndWait(session, file);
    QCOMPARE(session.records()->header(),
             (QStringList{QStringLiteral("姓名"), QStringLiteral("x")}));
    // The read itself succeeded and the header is known, so this is NoRecords and not ReadFailed.
    // printRefusal() with an empty list gives the same answer, because the data's own refusal is
    // looked at before the choice of rows.
    QCOMPARE(int(session.dataRefusal().reason), int(Reason::NoRecords));
    QCOMPARE(windowWords(session.dataRefusal()), QStringLiteral("数据文件里没有记录"));
    QCOMPARE(windowWords(session.printRefusal({})), QStringLiteral("数据文件里没有记录"));
}

void TestMergeSession::aFieldTheDataLacksRefusesEveryRecord()
{
    const QString file = TestSupport::writeClassList(*m_config);
    TestSupport::writeFile(
        layoutPath(), "[config]\nline02=1\nw02=" + Gbk::encode(QStringLiteral("{单位}")) + "\n");
    MergeSession session(layoutPath());
    openAndWait(session, file);
    const QString problem =
        QStringLiteral("Unknown field {单位} in line 2's text; the data's fields are: 姓名, x");
    QCOMPARE(session.layoutProblem(), problem);
    // With a field that cannot be found there is no merge at all, and merge() is null. Code that
    // uses it has to ask for the refusal, or for null, first.
    QVERIFY(!session.merge());
    QCOMPARE(int(session.dataRefusal().reason), int(Reason::LayoutDoesNotFit));
    QCOMPARE(windowWords(session.printRefusal({0})), problem);
    // The records themselves are not to blame.
    QCOMPARE(session.records()->badCount(), qsizetype(0));
}

void TestMergeSession::photosAreLookedForBesideTheData()
{
    // The data in a folder of its own, with one of its two photos; the
    // working directory is elsewhere.
    QDir folder(m_config->path());
    // Makes the data's folder and the photo folder inside it in one call. The layout's photo path
    // is relative, so 照片/张三.png has to be found as 名单/照片/张三.png under the config home.
    QVERIFY(folder.mkpath(QStringLiteral("名单/照片")));
    const QString file = folder.filePath(QStringLiteral("名单/名单.csv"));
    TestSupport::writeFile(file, QStringLiteral("姓名\n张三\n李四\n").toUtf8());
    QImage photo(30, 40, QImage::Format_RGB32);
    photo.fill(Qt::gray);
    QVERIFY(photo.save(folder.filePath(QStringLiteral("名单/照片/张三.png"))));
    TestSupport::writeFile(layoutPath(), "[config]\nline01=0\n[velmora]\nitem01=photo\n"
                                         "item01x=20\nitem01y=20\nitem01width=30\n"
                                         "item01height=40\nitem01text=" +
                                             Gbk::encode(QStringLiteral("照片/{姓名}.png")) + "\n");
    // Keeps the test meaningful: if the working directory were the data's folder, a photo looked
    // up from the working directory would be found as well.
    QVERIFY(QDir::currentPath() != folder.filePath(QStringLiteral("名单")));
    MergeSession session(layoutPath());
    openAndWait(session, file);
    QTRY_VERIFY_WITH_TIMEOUT(!session.checking(), Wait);
    // The records checked as they were read find 张三's photo too.
    QCOMPARE(session.records()->badCount(), qsizetype(1));
    // firstBad() is a row, counted from 0: row 1 is 李四, whose photo was not saved. The badCount()
    // of 1 above it is a number of records.
    QCOMPARE(session.records()->firstBad(), 1);
    QVERIFY2(session.records()->problem(1).contains(
                 folder.filePath(QStringLiteral("名单/照片/李四.png"))),
             qPrintable(session.records()->problem(1)));
    // And so does the check after a reload.
    session.reloadLayout();
    // The reload checks the records already in the table and does not read the file again, so the
    // data's folder has to be known to this second check too.
    QTRY_VERIFY_WITH_TIMEOUT(!session.checking(), Wait);
    QCOMPARE(session.records()->badCount(), qsizetype(1));
    QCOMPARE(session.records()->firstBad(), 1);
}

void TestMergeSession::reloadChecksTheRecordsAgain()
{
    const QString file = TestSupport::writeClassList(*m_config);
    MergeSession session(layoutPath());
    openAndWait(session, file);
    // The starting point, two bad records, without which the zero at the end would prove nothing.
    QCOMPARE(session.records()->badCount(), qsizetype(2));
    // Connected after the first read, so that only the signals of the reload are counted.
    QSignalSpy changed(&session, &MergeSession::problemsChanged);
    // The user fixes the layout in the main window, which saves it.
    TestSupport::writeFile(layoutPath(), "[config]\nline02=1\nx02=40\ny02=60\nw02=" +
                                             Gbk::encode(QStringLiteral("{姓名}")) + "\n");
    session.reloadLayout();
    // The new layout is in force as soon as reloadLayout() returns; only the verdict on the
    // records comes later.
    QCOMPARE(session.layout().line(2).X, QStringLiteral("40"));
    // Checked off the caller's thread; nothing prints until that is done.
    QVERIFY(session.checking());
    // Asked before the test gives control back to the event loop. Even rows that were good under
    // the old layout are refused, because their old verdict no longer counts.
    QCOMPARE(int(session.printRefusal({0, 1, 2, 3}).reason), int(Reason::StillChecking));
    QCOMPARE(windowWords(session.dataRefusal()),
             QStringLiteral("正在按重新载入的版式检查记录，请稍候"));
    QTRY_VERIFY_WITH_TIMEOUT(!session.checking(), Wait);
    QCOMPARE(session.records()->badCount(), qsizetype(0));
    // X is now the fixed 40 and no longer comes from the column holding 'abc' and '12.5', so all
    // four rows print.
    QCOMPARE(int(session.printRefusal({0, 1, 2, 3}).reason), int(Reason::None));
    // Once as the check began, once as its result arrived.
    QCOMPARE(changed.size(), 2);
}

void TestMergeSession::anEditedLayoutIsCheckedAndOutlivesNewData()
{
    const QString file = TestSupport::writeClassList(*m_config);
    MergeSession session(layoutPath());
    openAndWait(session, file);
    QCOMPARE(session.records()->badCount(), qsizetype(2));
    // Line 2 put at 40 mm in the layout editor, not saved.
    TCardLayout edited = session.layout();
    // Only X changes. The layout file keeps its X from the data, under which two records are bad,
    // and that difference is what the rest of the test relies on.
    edited.line(2).X = QStringLiteral("40");
    session.setLayout(edited);
    // Like a reload, setLayout() changes the layout at once and checks the records afterwards.
    QCOMPARE(session.layout(), edited);
    QTRY_VERIFY_WITH_TIMEOUT(!session.checking(), Wait);
    QCOMPARE(session.records()->badCount(), qsizetype(0));
    // Other data opened: the file's layout is not read over the edited one.
    openAndWait(session, file);
    // The same data is opened a second time. Had the session gone back to the layout file, X would
    // come from the data again and the count below would be 2 instead of 0.
    QCOMPARE(session.layout(), edited);
    QTRY_VERIFY_WITH_TIMEOUT(!session.checking(), Wait);
    QCOMPARE(session.records()->badCount(), qsizetype(0));
}

void TestMergeSession::reloadDuringTheReadReadsAgain()
{
    TestSupport::writeClassList(*m_config);
    MergeSession session(layoutPath());
    session.setSourceOpener(generated(GeneratedSource::Endless));
    session.openData(QStringLiteral("/data/大名单.csv"));
    // There must be records from before the reload, or the empty table seen after it would show
    // nothing.
    QTRY_VERIFY_WITH_TIMEOUT(session.records()->recordCount() > 0, Wait);
    // Made after the first openData(), so the one signal counted below belongs to the restart.
    QSignalSpy opened(&session, &MergeSession::dataOpened);
    session.reloadLayout();
    // The records read so far met the old layout: the read starts again.
    QCOMPARE(opened.size(), 1);
    QVERIFY(session.loading());
    QCOMPARE(session.records()->recordCount(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(session.records()->recordCount() > 0, Wait);
    // The table counts rows from 0 and the generator counts records from 1, so row 0 must hold the
    // values of record 1: the second read started at the beginning.
    QCOMPARE(session.records()->record(0).at(0).text,
             GeneratedSource::valueOf(1, QStringLiteral("姓名")));
    session.stop();
}

void TestMergeSession::dataOpenedDuringTheCheckIsNotGivenItsResult()
{
    // A check of 20,000 records, overtaken by other data: its records must
    // not get the 20,000 problems.
    const QString classList = TestSupport::writeClassList(*m_config);
    // X from 班级, which is no number in any generated record.
    TestSupport::writeFile(layoutPath(),
                           "[config]\nline02=1\nx02={" + Gbk::encode(QStringLiteral("班级")) +
                               "}\ny02=60\nw02=" + Gbk::encode(QStringLiteral("{姓名}")) + "\n");
    MergeSession session(layoutPath());
    session.setSourceOpener(generated(20000));
    openAndWait(session, QStringLiteral("/data/大名单.csv"));
    // Every record is bad under the first layout, which shows that the whole read was checked
    // against it before the file is replaced.
    QCOMPARE(session.records()->badCount(), qsizetype(20000));
    TestSupport::writeFile(layoutPath(), "[config]\nline02=1\nx02=40\ny02=60\nw02=" +
                                             Gbk::encode(QStringLiteral("{姓名}")) + "\n");
    session.reloadLayout();
    // Makes sure the check is still under way when the other data is opened; otherwise the test
    // would not cover the overlap at all.
    QVERIFY(session.checking());
    session.setSourceOpener([](const QString &fileName) { return openRecordSource(fileName); });
    openAndWait(session, classList);
    // Not waited for: once the new data is read, the overtaken check must no longer count as
    // running, or printing would stay refused for a result nobody needs.
    QVERIFY(!session.checking());
    QCOMPARE(session.records()->rowCount(), 4);
    // The new records were checked against the reloaded layout as they were read. With X fixed at
    // 40, none of the four has a problem.
    QCOMPARE(session.records()->badCount(), qsizetype(0));
    for (int row = 0; row < 4; ++row)
        QCOMPARE(session.records()->problem(row), QString());
}

void TestMergeSession::theReadIsOverWhenItsEndIsSaid()
{
    // The window shows its status as each signal arrives: by the end of the
    // read, the session must no longer say it is reading.
    TestSupport::writeClassList(*m_config);
    MergeSession session(layoutPath());
    session.setSourceOpener(generated(300));
    QStringList said;
    // Starts as true so that the test fails if the slot for the end of the read never runs.
    bool loadingAtTheEnd = true;
    connect(&session, &MergeSession::dataOpened, this, [&] { said << QStringLiteral("opened"); });
    connect(&session, &MergeSession::headerRead, this, [&](const QStringList &header) {
        said << QStringLiteral("header ") + header.join(u',');
    });
    // Records may arrive in several batches, so repeats are folded into one entry and the expected
    // list does not depend on their size. last() needs an entry to look at, which the opened
    // signal has already supplied.
    connect(&session, &MergeSession::recordsAdded, this, [&] {
        if (said.last() != QLatin1String("records"))
            said << QStringLiteral("records");
    });
    // loading() is asked inside the slot, at the moment of the signal. Asked after the wait, it
    // could have turned false too late and gone unnoticed.
    connect(&session, &MergeSession::readFinished, this, [&] {
        said << QStringLiteral("finished");
        loadingAtTheEnd = session.loading();
    });
    session.openData(QStringLiteral("/data/名单.csv"));
    // dataOpened is emitted within openData() itself; the header and the records arrive only once
    // the event loop runs, in the wait below.
    QCOMPARE(said, QStringList{QStringLiteral("opened")});
    QCOMPARE(session.dataFile(), QStringLiteral("/data/名单.csv"));
    QTRY_VERIFY_WITH_TIMEOUT(said.last() == QLatin1String("finished"), Wait);
    QCOMPARE(said, (QStringList{"opened", "header 姓名,班级", "records", "finished"}));
    QVERIFY(!loadingAtTheEnd);
    QCOMPARE(session.records()->rowCount(), 300);
}

void TestMergeSession::theRowsRecordsGoToThePrint()
{
    const QString file = TestSupport::writeClassList(*m_config);
    MergeSession session(layoutPath());
    openAndWait(session, file);
    QVERIFY(session.merge());
    QCOMPARE(session.merge()->header(), (QStringList{QStringLiteral("姓名"), QStringLiteral("x")}));
    // The records come back in the order of the rows asked for, not in table order: row 2 gives 王五
    // first, then row 0 gives 张三. The prints follow the same order.
    const QList<MergeRecord> records = session.recordsOf({2, 0});
    QCOMPARE(records.size(), 2);
    QCOMPARE(records.at(0).at(0).text, QStringLiteral("王五"));
    QCOMPARE(records.at(1).at(0).text, QStringLiteral("张三"));
    QCOMPARE(session.merge()->cardFor(records.at(0)).line(2).Text, QStringLiteral("王五"));
}

void TestMergeSession::theSessionsOptionsSayHowASheetIsRead_data()
{
    QTest::addColumn<bool>("hiddenRows");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<qint64>>("lines");

    QTest::newRow("the rows the sheet shows, without its hidden and empty rows")
        << false << QStringList{"张三", "王五"} << QList<qint64>{2, 5};
    QTest::newRow("hidden rows asked for: the hidden row too, and still no empty row")
        << true << QStringList{"张三", "李四", "王五"} << QList<qint64>{2, 3, 5};
}

void TestMergeSession::theSessionsOptionsSayHowASheetIsRead()
{
    QFETCH(bool, hiddenRows);
    QFETCH(QStringList, names);
    QFETCH(QList<qint64>, lines);

    // The class list's layout, and a workbook left on its second sheet whose
    // row 3 is hidden and row 4 empty.
    TestSupport::writeClassList(*m_config);
    // Inline strings keep the text in the cell itself, so the workbook needs no table of shared
    // strings.
    const auto text = [](const QByteArray &reference, const char *value) {
        return "<c r=\"" + reference + "\" t=\"inlineStr\"><is><t>" + value + "</t></is></c>";
    };
    // The attributes are placed straight after the closing quote of r, so they must begin with a
    // space of their own. Column B always gets the number 50, a valid X.
    const auto person = [&](int row, const char *name, const QByteArray &attributes = {}) {
        const QByteArray r = QByteArray::number(row);
        return "<row r=\"" + r + "\"" + attributes + ">" + text("A" + r, name) + "<c r=\"B" + r +
               "\"><v>50</v></c></row>";
    };
    // Row 4 is present in the file but its only cell has a style and no value. It has to count as
    // empty although it is not absent.
    const QByteArray rows = "<row r=\"1\">" + text("A1", "姓名") + text("B1", "x") + "</row>" +
                            person(2, "张三") + person(3, "李四", " hidden=\"1\"") +
                            "<row r=\"4\"><c r=\"A4\" s=\"0\"/></row>" + person(5, "王五");
    const QString file = m_config->filePath(QStringLiteral("名单.xlsx"));
    TestSupport::writeFile(
        file,
        SheetMaker::xlsx(
            {.sheets = {{"旧表", "<row r=\"1\">" + text("A1", "x") + "</row>"}, {"名单", rows}},
             .workbookExtra = "<bookViews><workbookView activeTab=\"1\"/></bookViews>"}));

    MergeSession session(layoutPath());
    RecordSourceOptions options;
    options.hiddenRows = hiddenRows;
    // Set before the data is opened, as the options decide which rows the read delivers.
    session.setSourceOptions(options);
    openAndWait(session, file);
    QVERIFY(!session.readFailed());
    // activeTab counts from 0, so 1 is the second sheet. The first has the single column x and no
    // records, and reading it by mistake would show here and in the names.
    QCOMPARE(session.sheetName(), QStringLiteral("名单"));
    const RecordTableModel &table = *session.records();
    QStringList read;
    QList<qint64> readLines;
    for (int row = 0; row < table.rowCount(); ++row) {
        read << table.record(row).at(0).text;
        readLines << table.dataLine(row);
    }
    QCOMPARE(read, names);
    QCOMPARE(readLines, lines);
}

// A QCoreApplication is enough: signals, the event loop, the table model and QImage work without a
// window system, so the tests run on a machine with no display.
QTEST_GUILESS_MAIN(TestMergeSession)
void TestMergeSession::theHeaderRowIsFoundOrAsked_data()
{
    // Rows count from 1. An asked of 0 leaves the search for the header to the session, and a
    // titleRow of 0 means that no title was reported.
    QTest::addColumn<QString>("file");
    QTest::addColumn<qint64>("asked");
    QTest::addColumn<qint64>("headerRow");
    QTest::addColumn<qint64>("titleRow");
    QTest::addColumn<QString>("firstField");
    QTest::addColumn<int>("records");
    QTest::newRow("found below a CSV file's title")
        << "title.csv" << qint64(0) << qint64(2) << qint64(1) << "姓名" << 3;
    QTest::newRow("found below a workbook's title")
        << "title.xlsx" << qint64(0) << qint64(2) << qint64(1) << "姓名" << 3;
    // The header is on the same row as in the search above, but no title is reported: a row asked
    // for is taken as it is, and what lies above it is not examined.
    QTest::newRow("asked for: row 2, the title passed over as a row above it")
        << "title.ods" << qint64(2) << qint64(2) << qint64(0) << "姓名" << 3;
    // The same workbook has three records below a header on row 2. With row 4 as the header, 李四
    // becomes a field name and only one record is left under it.
    QTest::newRow("asked for: row 4, the rows above it passed over")
        << "title.xlsx" << qint64(4) << qint64(4) << qint64(0) << "李四" << 1;
    // Saved by Calc on its second sheet, the title merged across, rows hidden.
    for (const char *file : {"visible.xlsx", "visible.ods", "visible.xls"})
        QTest::addRow("found below the merged title of %s, on the sheet it was saved on", file)
            << QStringLiteral("../visible/") + QLatin1StringView(file) << qint64(0) << qint64(2)
            << qint64(1) << "姓名" << 6;
}

// The session says where the header was found before the header arrives,
// and reads the row asked for.
void TestMergeSession::theHeaderRowIsFoundOrAsked()
{
    QFETCH(QString, file);
    QFETCH(qint64, asked);
    QFETCH(qint64, headerRow);
    QFETCH(qint64, titleRow);
    QFETCH(QString, firstField);
    QFETCH(int, records);
    MergeSession session(layoutPath());
    // Gathers two pairs: the rows carried by headerPlaced, and what the session's own getters say
    // when headerRead arrives.
    QList<qint64> placed;
    connect(&session, &MergeSession::headerPlaced, this,
            [&](qint64 row, qint64 title) { placed << row << title; });
    connect(&session, &MergeSession::headerRead, this,
            [&] { placed << session.headerRow() << session.titleRow(); });
    session.openData(TestSupport::dataPath(QStringLiteral("header/") + file), asked);
    QTRY_VERIFY_WITH_TIMEOUT(!session.loading(), Wait);
    QVERIFY(!session.readFailed());
    // Exactly four numbers, so each signal came once, and the getters agree with what the signal
    // announced.
    QCOMPARE(placed, (QList<qint64>{headerRow, titleRow, headerRow, titleRow}));
    // value(0) gives an empty string for an empty header, so a read without fields fails the
    // comparison instead of ending the program.
    QCOMPARE(session.records()->header().value(0), firstField);
    QCOMPARE(session.records()->rowCount(), records);
}

#include "test_mergesession.moc"
