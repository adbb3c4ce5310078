// A data file goes to the reader its name's ending says: sheets to the sheet
// readers, which read them as the sheet shows them.
#include "Exception.h"
#include "OdsSource.h"
#include "RecordSource.h"
#include "TestSupport.h"
#include "XlsxSource.h"

#include <QtTest>

class TestRecordSource : public QObject
{
    Q_OBJECT
private slots:
    void sheetsGoToTheSheetReaders_data();
    void sheetsGoToTheSheetReaders();
};

void TestRecordSource::sheetsGoToTheSheetReaders_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("an XLSX workbook") << "basic.xlsx";
    QTest::newRow("an ODS spreadsheet") << "basic.ods";
}

void TestRecordSource::sheetsGoToTheSheetReaders()
{
    QFETCH(QString, file);
    const QString path = TestSupport::dataPath(QStringLiteral("merge/") + file);
    std::unique_ptr<RecordSource> byName = openRecordSource(path);
    std::unique_ptr<RecordSource> direct =
        file.endsWith(QLatin1String(".xlsx")) ? openXlsxSource(path, {}) : openOdsSource(path, {});
    QVERIFY(!byName->header().isEmpty());
    QCOMPARE(byName->header(), direct->header());
    MergeRecord a, b;
    int records = 0;
    while (direct->next(b)) {
        QVERIFY(byName->next(a));
        QCOMPARE(a, b);
        QCOMPARE(byName->dataLine(), direct->dataLine());
        ++records;
    }
    QVERIFY(!byName->next(a));
    QVERIFY(records > 0);
}

QTEST_GUILESS_MAIN(TestRecordSource)
#include "test_recordsource.moc"
