// A data file goes to the reader its name's ending says, from one table of the
// kinds of data file: sheets to the sheet readers, which read them as the
// sheet shows them, text files with the separator their ending implies.
#include "DataFormats.h"
#include "Exception.h"
#include "OdsSource.h"
#include "RecordSource.h"
#include "TestSupport.h"
#include "XlsSource.h"
#include "XlsxSource.h"

#include <QTemporaryDir>
#include <QtTest>

class TestRecordSource : public QObject
{
    Q_OBJECT
private slots:
    void sheetsGoToTheSheetReaders_data();
    void sheetsGoToTheSheetReaders();
    void textFilesAreSplitAsTheirEndingSays_data();
    void textFilesAreSplitAsTheirEndingSays();
    void anEndingOfNoKindIsRefusedWithEveryEndingTheProgramReads();
    void everyEndingFindsItsRowWhateverItsCase();
    void listsReadAsASentence_data();
    void listsReadAsASentence();
};

void TestRecordSource::sheetsGoToTheSheetReaders_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("an XLSX workbook") << "basic.xlsx";
    QTest::newRow("an ODS spreadsheet") << "basic.ods";
    QTest::newRow("an XLSX workbook with macros, named .xlsm") << "basic.xlsm";
    QTest::newRow("an Excel 97-2003 workbook") << "../xls/sheets.xls";
}

void TestRecordSource::sheetsGoToTheSheetReaders()
{
    QFETCH(QString, file);
    // A workbook with macros is the same workbook under another name.
    const QTemporaryDir dir;
    QString path = TestSupport::dataPath(QStringLiteral("merge/") + file);
    if (file.endsWith(QLatin1String(".xlsm"))) {
        const QString copy = dir.filePath(file);
        QVERIFY(QFile::copy(TestSupport::dataPath(QStringLiteral("merge/basic.xlsx")), copy));
        path = copy;
    }
    std::unique_ptr<RecordSource> byName = openRecordSource(path);
    std::unique_ptr<RecordSource> direct =
        file.endsWith(QLatin1String(".ods"))   ? openOdsSource(path, {})
        : file.endsWith(QLatin1String(".xls")) ? openXlsSource(path, {})
                                               : openXlsxSource(path, {});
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

void TestRecordSource::textFilesAreSplitAsTheirEndingSays_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("header");
    QTest::newRow("a .csv file is split at commas")
        << "names.csv" << QByteArray("姓名,班级\n张伟,1\n") << QStringList{"姓名", "班级"};
    QTest::newRow("a tab in a .csv file is part of the field")
        << "names.csv" << QByteArray("姓名\t班级\n张伟\t1\n") << QStringList{"姓名\t班级"};
    QTest::newRow("a .tsv file is split at tabs")
        << "names.tsv" << QByteArray("姓名\t班级\n张伟\t1\n") << QStringList{"姓名", "班级"};
    QTest::newRow("a .txt file is split at tabs")
        << "names.txt" << QByteArray("姓名\t班级,届\n张伟\t1\n") << QStringList{"姓名", "班级,届"};
    QTest::newRow("an ending in capitals is the same ending")
        << "NAMES.CSV" << QByteArray("姓名,班级\n张伟,1\n") << QStringList{"姓名", "班级"};
}

void TestRecordSource::textFilesAreSplitAsTheirEndingSays()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, header);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    QCOMPARE(openRecordSource(file.fileName())->header(), header);
}

void TestRecordSource::anEndingOfNoKindIsRefusedWithEveryEndingTheProgramReads()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString name = dir.filePath(QStringLiteral("names.xlsb"));
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("姓名,班级\n");
    file.close();
    try {
        openRecordSource(name);
        QFAIL("a .xlsb file was opened");
    } catch (const Exception &e) {
        QCOMPARE(e.message(),
                 name + QStringLiteral(": not a kind of data file this program "
                                       "reads (it reads .csv, .tsv, .txt, .xlsx, .xlsm, "
                                       ".ods, .xls, .et, .db, .sqlite and .sqlite3 "
                                       "files)"));
    }
}

// What the file dialogs offer and what the opener reads are the same table.
void TestRecordSource::everyEndingFindsItsRowWhateverItsCase()
{
    QStringList patterns;
    for (const DataFormat &format : dataFormats()) {
        QVERIFY(format.open);
        // A database named by URL has schemes instead of endings.
        QVERIFY(format.endings.isEmpty() != format.schemes.isEmpty());
        for (const QString &scheme : format.schemes) {
            QCOMPARE(dataFormatOf(scheme + QStringLiteral("://user@host/名单")), &format);
            QCOMPARE(dataFormatOf(scheme.toUpper() + QStringLiteral("://host/db.csv")), &format);
        }
        for (const QString &ending : format.endings) {
            QCOMPARE(dataFormatOf(QStringLiteral("a/b.c.") + ending), &format);
            QCOMPARE(dataFormatOf(QStringLiteral("名单.") + ending.toUpper()), &format);
            patterns << QStringLiteral("*.") + ending;
        }
    }
    QCOMPARE(dataFilePatterns(), patterns);
    QCOMPARE(dataFormatOf(QStringLiteral("names")), nullptr);
    QCOMPARE(dataFormatOf(QStringLiteral("names.csv.bak")), nullptr);
    QCOMPARE(dataFormatOf(QStringLiteral("ftp://host/names.csv")), nullptr);
    QCOMPARE(dataFormatNames(), (QStringList{"CSV", "TSV", "XLSX", "ODS", "XLS", "SQLite"}));
    QCOMPARE(dataFormatNames(true), (QStringList{"XLSX", "ODS", "XLS"}));
}

void TestRecordSource::listsReadAsASentence_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("either");
    QTest::addColumn<QString>("all");
    QTest::newRow("nothing") << QStringList{} << ""
                             << "";
    QTest::newRow("one kind") << QStringList{"CSV"} << "CSV"
                              << "CSV";
    QTest::newRow("two kinds") << QStringList{"XLSX", "ODS"} << "XLSX or ODS"
                               << "XLSX and ODS";
    QTest::newRow("four kinds") << QStringList{"CSV", "TSV", "XLSX", "ODS"}
                                << "CSV, TSV, XLSX or ODS"
                                << "CSV, TSV, XLSX and ODS";
    QTest::newRow("a placeholder in an item stays as it is")
        << QStringList{"%1", "%2"} << "%1 or %2"
        << "%1 and %2";
}

void TestRecordSource::listsReadAsASentence()
{
    QFETCH(QStringList, items);
    QFETCH(QString, either);
    QFETCH(QString, all);
    QCOMPARE(orList(items), either);
    QCOMPARE(andList(items), all);
}

QTEST_GUILESS_MAIN(TestRecordSource)
#include "test_recordsource.moc"
