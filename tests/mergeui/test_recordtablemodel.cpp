// The records as a table: a column per field, a row per record numbered from
// 1, growing at the end as batches arrive, and sound for every view (Qt's
// model tester watches each change).
#include "RecordTableModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Makes a record of plain text, one value per string in column order. The date in each value is
// left invalid, so only the text can decide what a cell shows.
MergeRecord texts(const QStringList &values)
{
    MergeRecord record;
    for (const QString &v : values)
        record.append(MergeValue{v, {}});
    return record;
}

} // namespace

class TestRecordTableModel : public QObject
{
    Q_OBJECT
private slots:
    void headerGivesTheColumns();
    void batchesAppendRowsAtTheEnd();
    void cellsShowTheValuesText_data();
    void cellsShowTheValuesText();
    void resetEmptiesTheTable();
};

void TestRecordTableModel::headerGivesTheColumns()
{
    RecordTableModel model;
    // Attached while the model is still empty, so it follows the first reset too. In QtTest mode a
    // broken model rule fails the running test instead of only being logged.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.columnCount(), 0);
    model.reset({QStringLiteral("姓名"), QStringLiteral("日期"), QStringLiteral("编号")});
    QCOMPARE(model.columnCount(), 3);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("姓名"));
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("编号"));
    // Columns count from 0, so 3 is one past the last of the three and must give an invalid
    // variant, not a made-up caption.
    QVERIFY(!model.headerData(3, Qt::Horizontal).isValid());
}

void TestRecordTableModel::batchesAppendRowsAtTheEnd()
{
    RecordTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.reset({QStringLiteral("姓名")});
    // Made after the reset, so it counts only the rows the appends below bring.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.append({texts({"张三"}), texts({"李四"})}, {2, 3});
    // An empty batch must announce nothing: three appends, yet two rowsInserted signals. Qt's
    // beginInsertRows() needs a last row no smaller than the first, which no empty range can give.
    model.append({}, {});
    model.append({texts({"王五"})}, {7});
    QCOMPARE(inserted.size(), 2);
    // The signal's arguments are parent, first and last row. Two records fill rows 0 to 1, and the
    // single one after them is row 2 to 2.
    QCOMPARE(inserted.at(0).at(1).toInt(), 0);
    QCOMPARE(inserted.at(0).at(2).toInt(), 1);
    QCOMPARE(inserted.at(1).at(1).toInt(), 2);
    QCOMPARE(inserted.at(1).at(2).toInt(), 2);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.recordCount(), qsizetype(3));
    QCOMPARE(model.data(model.index(2, 0)).toString(), QStringLiteral("王五"));
    // The second list of append() runs parallel to the records: 2, 3, then 7, so row 2 answers 7.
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
    // The text has no leading zeros, so a model that formatted the date itself as 2024/06/01 would
    // fail here.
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
    // Only the display role carries the text. A value under the edit role would offer it to an
    // editor.
    QVERIFY(!model.data(model.index(0, 0), Qt::EditRole).isValid());
}

void TestRecordTableModel::resetEmptiesTheTable()
{
    RecordTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.reset({QStringLiteral("姓名")});
    model.append({texts({"张三"})}, {2});
    // Watches from the second reset on, which must drop the old row and replace both columns
    // within one modelReset.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.reset({QStringLiteral("编号"), QStringLiteral("班级")});
    QCOMPARE(reset.size(), 1);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 2);
    QCOMPARE(model.header(), (QStringList{QStringLiteral("编号"), QStringLiteral("班级")}));
}

QTEST_GUILESS_MAIN(TestRecordTableModel)
#include "test_recordtablemodel.moc"
