// The records as a table: a column per field, a row per record numbered from
// 1, growing at the end as batches arrive, and sound for every view (Qt's
// model tester watches each change).
#include "ChineseTexts.h"
#include "RecordTableModel.h"

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QSignalSpy>
#include <QtTest>

// Drives RecordTableModel through its public calls and checks what a view would read back from
// data() and headerData(). The usual path is reset() with the field names, then append() with
// records and their data lines. Whether a record is bad comes either from the function given to
// setCheck() or from findings passed to append(). The counts, the first bad or warned row, the
// colours, the tooltips and the problem column are all expected to follow from those findings.
// Rows are counted from 0 in the calls, while the vertical header counts from 1.
Q_DECLARE_METATYPE(RecordFindings)

namespace {

// Builds a record of plain text values, with an empty date in each, for the tests that need no
// date cells.
MergeRecord texts(const QStringList &values)
{
    MergeRecord record;
    for (const QString &v : values)
        record.append(MergeValue{v, {}});
    return record;
}

} // namespace

// The tests share no fixture: each builds its own model, and most attach Qt's model tester to it
// before the first change, so that the signals of that change are checked too.
class TestRecordTableModel : public QObject
{
    Q_OBJECT
private slots:
    void headerGivesTheColumns();
    void batchesAppendRowsAtTheEnd();
    void cellsShowTheValuesText_data();
    void cellsShowTheValuesText();
    void resetEmptiesTheTable();
    void badRecordsAreRedWithTheirProblem();
    void aNewCheckChecksEveryRecordAgain();
    void problemsFoundElsewhereAreTaken();
    void warningsAreSaidInTheirOwnColour_data();
    void warningsAreSaidInTheirOwnColour();
    void firstBadOfSomeRows_data();
    void firstBadOfSomeRows();
};

void TestRecordTableModel::headerGivesTheColumns()
{
    // The header as a Chinese user sees it.
    QString problem;
    // The result is held in a variable until the end of the test, since the title 问题 is looked up
    // further down. The field names need no translation: they come back as reset() was given them.
    const auto chinese = chineseTexts({QStringLiteral("merge")}, &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    RecordTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Before the first reset() there is not even a problem column; afterwards there is one more
    // column than there are fields.
    QCOMPARE(model.columnCount(), 0);
    model.reset({QStringLiteral("姓名"), QStringLiteral("日期"), QStringLiteral("编号")});
    // The fields, then why a record cannot be printed.
    QCOMPARE(model.columnCount(), 4);
    QCOMPARE(model.problemColumn(), 3);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("姓名"));
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("编号"));
    QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("问题"));
    // With three fields the columns are 0 to 3, so 4 is the first section past the end and must
    // give an invalid QVariant.
    QVERIFY(!model.headerData(4, Qt::Horizontal).isValid());
}

void TestRecordTableModel::batchesAppendRowsAtTheEnd()
{
    RecordTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.reset({QStringLiteral("姓名")});
    // The spy is made after reset(), so it counts the insertions of the append() calls alone.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.append({texts({"张三"}), texts({"李四"})}, {2, 3});
    // An empty batch must not announce an insertion: three calls, but two signals expected below.
    model.append({}, {});
    model.append({texts({"王五"})}, {7});
    QCOMPARE(inserted.size(), 2);
    // rowsInserted carries the parent, the first row and the last row, both inclusive. The batch
    // of two gives 0 to 1, and the batch of one that follows gives 2 to 2.
    QCOMPARE(inserted.at(0).at(1).toInt(), 0);
    QCOMPARE(inserted.at(0).at(2).toInt(), 1);
    QCOMPARE(inserted.at(1).at(1).toInt(), 2);
    QCOMPARE(inserted.at(1).at(2).toInt(), 2);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.recordCount(), qsizetype(3));
    QCOMPARE(model.data(model.index(2, 0)).toString(), QStringLiteral("王五"));
    QCOMPARE(model.dataLine(2), qint64(7));
    // Rows are numbered as records are: the first is 1.
    QCOMPARE(model.headerData(0, Qt::Vertical).toInt(), 1);
    QCOMPARE(model.headerData(2, Qt::Vertical).toInt(), 3);
}

void TestRecordTableModel::cellsShowTheValuesText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("date");
    QTest::newRow("text") << QStringLiteral("荣誉证书") << QDateTime();
    QTest::newRow("a date cell shows its text as the sheet does")
        << QStringLiteral("2024/6/1") << QDateTime(QDate(2024, 6, 1), QTime(0, 0));
    QTest::newRow("an empty value") << QString() << QDateTime();
}

void TestRecordTableModel::cellsShowTheValuesText()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, date);
    RecordTableModel model;
    model.reset({QStringLiteral("值")});
    model.append({MergeRecord{MergeValue{text, date}}}, {2});
    QCOMPARE(model.data(model.index(0, 0)).toString(), text);
    // The cell has text to display but offers none for editing, and without a problem it has no
    // tooltip.
    QVERIFY(!model.data(model.index(0, 0), Qt::EditRole).isValid());
    QVERIFY(!model.data(model.index(0, 0), Qt::ToolTipRole).isValid());
}

void TestRecordTableModel::resetEmptiesTheTable()
{
    RecordTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.reset({QStringLiteral("姓名")});
    model.append({texts({"张三"})}, {2});
    // Made after the first reset(), so that the one signal counted below belongs to the second.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.reset({QStringLiteral("编号"), QStringLiteral("班级")});
    QCOMPARE(reset.size(), 1);
    QCOMPARE(model.rowCount(), 0);
    // Two new fields and the problem column; the old header's columns must not linger.
    QCOMPARE(model.columnCount(), 3);
    QCOMPARE(model.header(), (QStringList{QStringLiteral("编号"), QStringLiteral("班级")}));
    QCOMPARE(model.badCount(), qsizetype(0));
}

namespace {

// A record is bad when its first value is not a number.
QString notANumber(const MergeRecord &record)
{
    bool ok = false;
    // Needs a record with at least one value, as at(0) does not allow an empty list. toInt() takes
    // whole numbers only, so "12.5" is refused just as "abc" is.
    record.at(0).text.toInt(&ok);
    return ok ? QString()
              : QStringLiteral("'%1' is not a valid integer value").arg(record.at(0).text);
}

} // namespace

void TestRecordTableModel::badRecordsAreRedWithTheirProblem()
{
    RecordTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.reset({QStringLiteral("x"), QStringLiteral("姓名")});
    // Set before the records arrive, so append() has to run the check on each batch as it comes
    // in.
    model.setCheck(notANumber);
    model.append({texts({"50", "张三"}), texts({"abc", "李四"})}, {2, 3});
    model.append({texts({"12.5", "王五"}), texts({"60", "赵六"})}, {4, 5});
    // One bad record in each batch, rows 1 and 2: the count runs on across batches, and the first
    // bad row stays the lower one.
    QCOMPARE(model.badCount(), qsizetype(2));
    QCOMPARE(model.firstBad(), 1);
    QCOMPARE(model.problem(2), QStringLiteral("'12.5' is not a valid integer value"));

    // Both are name cells, not the x cells that the check looks at, to show that the whole row
    // takes the colour and the tooltip.
    const QModelIndex good = model.index(0, 1), bad = model.index(1, 1);
    const QModelIndex badProblem = model.index(1, model.problemColumn());
    QCOMPARE(model.data(badProblem).toString(),
             QStringLiteral("'abc' is not a valid integer value"));
    QCOMPARE(model.data(model.index(0, model.problemColumn())).toString(), QString());
    // Every cell of a bad row is red and says why, in its tooltip.
    QCOMPARE(model.data(bad, Qt::ToolTipRole).toString(),
             QStringLiteral("'abc' is not a valid integer value"));
    QCOMPARE(model.data(bad, Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 208, 208));
    QCOMPARE(model.data(model.index(1, 0), Qt::BackgroundRole).value<QBrush>().color(),
             QColor(255, 208, 208));
    QVERIFY(!model.data(good, Qt::ToolTipRole).isValid());
    QVERIFY(!model.data(good, Qt::BackgroundRole).isValid());
    // The values are shown as they are.
    QCOMPARE(model.data(bad).toString(), QStringLiteral("李四"));
}

void TestRecordTableModel::aNewCheckChecksEveryRecordAgain()
{
    RecordTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.reset({QStringLiteral("x")});
    // No check is set yet, so "abc" passes for the moment and the bad count stays 0.
    model.append({texts({"50"}), texts({"abc"})}, {2, 3});
    QCOMPARE(model.badCount(), qsizetype(0));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.setCheck(notANumber);
    QCOMPARE(model.badCount(), qsizetype(1));
    // The whole table is announced in one dataChanged. Its second argument is the bottom right
    // cell: row 1, and column 1, which is the problem column after the single field.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(1).toModelIndex(), model.index(1, 1));
    model.setCheck([](const MergeRecord &) { return QStringLiteral("the layout says no"); });
    QCOMPARE(model.badCount(), qsizetype(2));
    // An empty check removes the old one and its verdicts: no record is bad, and firstBad() gives
    // -1.
    model.setCheck({});
    QCOMPARE(model.badCount(), qsizetype(0));
    QCOMPARE(model.firstBad(), -1);
    QCOMPARE(model.problem(1), QString());
}

void TestRecordTableModel::problemsFoundElsewhereAreTaken()
{
    // As the reading thread found them: the model's own check is not asked.
    RecordTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.reset({QStringLiteral("x")});
    int asked = 0;
    // This check would refuse every record and counts its calls. It must stay at 0 calls, since
    // problems given with the batch take its place.
    model.setCheck([&asked](const MergeRecord &) {
        ++asked;
        return QStringLiteral("checked here");
    });
    // One entry per record, in the records' order; an empty string means that the record is good.
    model.append({texts({"50"}), texts({"abc"}), texts({"60"})}, {2, 3, 4},
                 {QString(), QStringLiteral("'abc' is not a valid integer value"), QString()});
    QCOMPARE(asked, 0);
    QCOMPARE(model.badCount(), qsizetype(1));
    QCOMPARE(model.firstBad(), 1);
    QCOMPARE(model.problem(1), QStringLiteral("'abc' is not a valid integer value"));
    QCOMPARE(model.problem(2), QString());
}

void TestRecordTableModel::firstBadOfSomeRows_data()
{
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<int>("firstBad");
    QTest::newRow("all") << QList<int>{0, 1, 2, 3, 4} << 1;
    QTest::newRow("good ones only") << QList<int>{0, 4} << -1;
    // The rows asked about need not be sorted. Rows 1 and 3 are the bad ones, so 4, 3, 0 gives 3,
    // although 4 comes first in the list.
    QTest::newRow("the lowest, in any order") << QList<int>{4, 3, 0} << 3;
    QTest::newRow("none") << QList<int>{} << -1;
}

void TestRecordTableModel::firstBadOfSomeRows()
{
    QFETCH(QList<int>, rows);
    QFETCH(int, firstBad);
    RecordTableModel model;
    model.reset({QStringLiteral("x")});
    model.setCheck(notANumber);
    model.append({texts({"1"}), texts({"a"}), texts({"3"}), texts({"d"}), texts({"5"})},
                 {2, 3, 4, 5, 6});
    QCOMPARE(model.firstBad(rows), firstBad);
}

void TestRecordTableModel::warningsAreSaidInTheirOwnColour_data()
{
    // A column of this type works only because the type is declared to Qt's meta-type system at
    // the top.
    QTest::addColumn<RecordFindings>("findings");
    QTest::addColumn<QString>("said");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("problemColour");
    QTest::addColumn<int>("bad");
    QTest::addColumn<int>("warned");
    QTest::newRow("a card that prints with a warning: amber, the warning in the problem column")
        << RecordFindings(QString(), QStringLiteral("第 2 行的字段 {奖项} 为空"))
        << "第 2 行的字段 {奖项} 为空" << QColor(255, 240, 196) << QColor(138, 84, 0) << 0 << 1;
    QTest::newRow("a bad record stays red, and what it would warn of is not said")
        << RecordFindings(QStringLiteral("'abc' is not a valid integer value"),
                          QStringLiteral("第 2 行的字段 {奖项} 为空"))
        << "'abc' is not a valid integer value" << QColor(255, 208, 208) << QColor(160, 0, 0) << 1
        << 0;
    // Invalid colours stand for no colour at all: the model must then return an invalid QVariant,
    // not a default brush.
    QTest::newRow("a card with nothing to say is left plain")
        << RecordFindings() << "" << QColor() << QColor() << 0 << 0;
}

void TestRecordTableModel::warningsAreSaidInTheirOwnColour()
{
    QFETCH(RecordFindings, findings);
    QFETCH(QString, said);
    QFETCH(QColor, background);
    QFETCH(QColor, problemColour);
    QFETCH(int, bad);
    QFETCH(int, warned);
    RecordTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.reset({QStringLiteral("姓名")});
    // A plain record first: the row under test is not the first row.
    model.append({texts({"张三"}), texts({"李四"})}, {2, 3}, {RecordFindings(), findings});
    QCOMPARE(model.badCount(), qsizetype(bad));
    QCOMPARE(model.warnedCount(), qsizetype(warned));
    // Row 1 holds the findings under test. A bad record with a warning counts as bad and not as
    // warned, so it gives -1 here.
    QCOMPARE(model.firstWarned({0, 1}), warned ? 1 : -1);
    const QModelIndex problem = model.index(1, model.problemColumn());
    QCOMPARE(model.data(problem).toString(), said);
    QCOMPARE(model.data(model.index(1, 0), Qt::ToolTipRole).toString(), said);
    const QVariant shade = model.data(model.index(1, 0), Qt::BackgroundRole);
    const QVariant ink = model.data(problem, Qt::ForegroundRole);
    // Whether there is a colour is compared first; the value is read only where one is expected.
    QCOMPARE(shade.isValid(), background.isValid());
    QCOMPARE(ink.isValid(), problemColour.isValid());
    if (background.isValid())
        QCOMPARE(shade.value<QBrush>().color(), background);
    if (problemColour.isValid())
        QCOMPARE(ink.value<QBrush>().color(), problemColour);
    QVERIFY(!model.data(model.index(0, 0), Qt::BackgroundRole).isValid());
    // A check made again forgets what the last one said.
    model.setCheck({});
    // The findings came with append(), not from a check, and setting an empty check still clears
    // them. No row was removed, so the problem index taken above remains valid.
    QCOMPARE(model.warnedCount(), qsizetype(0));
    QCOMPARE(model.data(problem).toString(), QString());
}

// No GUI application is needed: the model is read without a view, and QBrush and QColor work as
// plain values.
QTEST_GUILESS_MAIN(TestRecordTableModel)
#include "test_recordtablemodel.moc"
