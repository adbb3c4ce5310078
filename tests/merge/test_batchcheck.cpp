// The check of a batch before its first page: every selected record, one line
// for each bad one with its number and data line, in the print job's own
// words, and what the selection names beyond the data.
#include "CardLayout.h"
#include "CardMerge.h"
#include "MemorySource.h"
#include "MergeBatch.h"

#include <QtTest>

// Checks that a whole batch can be tested for bad records before printing, and that the reports
// match expected text exactly. One test gives CardProblem a card with its positions already filled
// in. The others merge in-memory rows into a shared layout and run CheckBatch, which hands its
// report lines to a callback and returns totals. The table-driven tests take their rows from the
// matching _data slot, and each test builds its own source, so none depends on another having run.
class TestBatchCheck : public QObject
{
    Q_OBJECT
private slots:
    void cardProblem_data();
    void cardProblem();
    void badRecords_data();
    void badRecords();
    void counts_data();
    void counts();
    void numberThatLostItsDigitsIsABadRecord();
};

namespace {

// Column order matters: every row in the tests lists its values in this order, so index 0 is the
// name and index 3 the X offset.
const QStringList Header{"姓名", "x", "y", "dx", "日期"};

TCardLayout layout()
{
    TCardLayout layout;
    layout.line(1) = TPrintLine{true, "20", "15", "荣誉证书", {}};
    layout.line(2) = TPrintLine{true, "{x}", "{y}", "{姓名}", {}};
    layout.line(3) = TPrintLine{true, "30", "70", "{日期:yyyy年M月d日}", {}};
    layout.XOffset = "{dx}";
    return layout;
}

MemorySource data(const QList<QStringList> &rows)
{
    return MemorySource::texts(Header, rows);
}

} // namespace

void TestBatchCheck::cardProblem_data()
{
    QTest::addColumn<QStringList>("positions"); // line 2's X and Y, line 5's X, the X offset
    QTest::addColumn<QString>("problem");
    // "$1A" is accepted as a whole number, and so is the negative offset "-2".
    QTest::newRow("every position a whole number")
        << QStringList{"10", "$1A", "0", "-2"} << QString();
    QTest::newRow("a decimal point")
        << QStringList{"12.5", "10", "0", "0"} << "'12.5' is not a valid integer value";
    QTest::newRow("Y is converted after X")
        << QStringList{"10", "y", "0", "0"} << "'y' is not a valid integer value";
    // Line 2's positions come before the offset, as the print job converts them.
    QTest::newRow("the line before the offset")
        << QStringList{"a", "10", "0", "b"} << "'a' is not a valid integer value";
    QTest::newRow("the offset at the first enabled line")
        << QStringList{"10", "10", "0", "b"} << "'b' is not a valid integer value";
    QTest::newRow("a disabled line does not count")
        << QStringList{"10", "10", "abc", "0"} << QString();
}

void TestBatchCheck::cardProblem()
{
    QFETCH(QStringList, positions);
    QFETCH(QString, problem);
    TCardLayout card;
    card.line(1).Enabled = false;
    card.line(2) = TPrintLine{true, positions[0], positions[1], "text", {}};
    card.line(5) = TPrintLine{false, positions[2], "0", "off", {}};
    card.XOffset = positions[3];
    QCOMPARE(CardProblem(card), problem);
}

void TestBatchCheck::badRecords_data()
{
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QStringList>("lines");

    const QStringList good{"张三", "40", "30", "0", "2024-06-30"};
    QTest::newRow("every record good")
        << QList<QStringList>{good, good, good} << QString() << QStringList();
    QTest::newRow("a position from the data that is not a whole number")
        << QList<QStringList>{good, {"李四", "4.5", "30", "0", "2024-06-30"}, good} << QString()
        << QStringList{"Record 2 (data line 3): '4.5' is not a valid integer value"};
    QTest::newRow("an empty offset and a date that is not one, in two records")
        << QList<QStringList>{{"李四", "40", "30", "", "2024-06-30"},
                              good,
                              {"王五", "40", "30", "0", "明天"}}
        << QString()
        << QStringList{"Record 1 (data line 2): '' is not a valid integer value",
                       "Record 3 (data line 4): The field {日期} in line 3's text is not a date: "
                       "\"明天\""};
    // Record 2 has "x" as its X position but lies outside "1,3", so it must give no line and leave
    // the check ok.
    QTest::newRow("a bad record that is not selected")
        << QList<QStringList>{good, {"李四", "x", "30", "0", "2024-06-30"}, good} << "1,3"
        << QStringList();
}

void TestBatchCheck::badRecords()
{
    QFETCH(QList<QStringList>, rows);
    QFETCH(QString, selection);
    QFETCH(QStringList, lines);
    MemorySource source = data(rows);
    const CardMerge merge(layout(), Header);
    QStringList found;
    // An empty selection text stands for the default RecordSelection, which takes every record; it
    // is not passed to parse.
    const BatchCheck check = CheckBatch(
        merge, source, selection.isEmpty() ? RecordSelection() : RecordSelection::parse(selection),
        [&](const QString &line) { found << line; });
    QCOMPARE(found, lines);
    // A bad record gives exactly one line, so the count of bad records must equal the number of
    // lines.
    QCOMPARE(check.bad, qint64(lines.size()));
    QCOMPARE(check.ok(), lines.isEmpty());
}

void TestBatchCheck::counts_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<qint64>("selected");
    QTest::addColumn<qint64>("missing");
    QTest::addColumn<bool>("ok");
    QTest::newRow("every record") << QString() << qint64(5) << qint64(0) << true;
    QTest::newRow("some") << "2-3,5" << qint64(3) << qint64(0) << true;
    QTest::newRow("from one on") << "4-" << qint64(2) << qint64(0) << true;
    // Missing is a record number, not a count: "4-8" over five records selects 4 and 5, and the
    // first number beyond the data is 6. Zero means nothing is missing.
    QTest::newRow("beyond the data") << "4-8" << qint64(2) << qint64(6) << false;
    QTest::newRow("nothing left") << "6-" << qint64(0) << qint64(6) << false;
}

void TestBatchCheck::counts()
{
    QFETCH(QString, selection);
    QFETCH(qint64, selected);
    QFETCH(qint64, missing);
    QFETCH(bool, ok);
    const QStringList good{"张三", "40", "30", "0", "2024-06-30"};
    MemorySource source = data({good, good, good, good, good});
    const BatchCheck check =
        CheckBatch(CardMerge(layout(), Header), source,
                   selection.isEmpty() ? RecordSelection() : RecordSelection::parse(selection),
                   [](const QString &) {});
    // The total stays 5 whatever the selection; only the selected count follows it.
    QCOMPARE(check.records, qint64(5));
    QCOMPARE(check.selected, selected);
    QCOMPARE(check.missing, missing);
    // These records are all good, so a false result here comes from the selection alone.
    QCOMPARE(check.ok(), ok);
}

void TestBatchCheck::numberThatLostItsDigitsIsABadRecord()
{
    const MergeRecord good{MergeValue("张三"), MergeValue("40"), MergeValue("30"), MergeValue("0"),
                           MergeValue("2024-06-30")};
    MergeRecord bad = good;
    // The name cell is a number whose short form is "4.40106E+17" and whose full form has 18
    // digits. The message must quote the full form, and a cell built from plain text could not
    // carry both.
    bad[0] = MergeValue("4.40106E+17", {}, "440106200801011300", MergeValue::Kind::Number);
    MemorySource source(Header, {good, bad, good});
    const CardMerge merge(layout(), Header);
    QStringList found;
    const BatchCheck check =
        CheckBatch(merge, source, RecordSelection(), [&](const QString &line) { found << line; });
    QCOMPARE(found, QStringList{"Record 2 (data line 3): The field {姓名} in line 2's text holds "
                                "the number 440106200801011300, which has more than 15 digits: "
                                "the spreadsheet keeps only 15, so its last digits are lost. "
                                "Format the column as text in the spreadsheet and type the "
                                "numbers again"});
    QCOMPARE(check.bad, qint64(1));
    QVERIFY(!check.ok());
}

// The test runs without a GUI application. The moc file is included below because the Q_OBJECT
// class is declared in this source file rather than in a header.
QTEST_GUILESS_MAIN(TestBatchCheck)
#include "test_batchcheck.moc"
