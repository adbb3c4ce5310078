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
    void workbooksCalcSavedGiveTheRowsCalcShows_data();
    void workbooksCalcSavedGiveTheRowsCalcShows();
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

namespace {

// What Calc showed of a workbook it saved (tests/data/visible/make-visible.py):
// the sheet it opened on, and each row it shows with its number and texts.
struct Shown
{
    QString sheet;
    QList<qint64> rows;
    QList<QStringList> texts;
};

Shown shownOf(const QString &file)
{
    const QString text = QString::fromUtf8(TestSupport::dataFile(file));
    // Written without quotes: no text of the list holds a comma.
    if (text.contains(u'"'))
        qFatal("%s: a quoted text", qPrintable(file));
    Shown shown;
    for (const QString &line : text.split(u'\n', Qt::SkipEmptyParts)) {
        QStringList cells = line.split(u',');
        if (cells.size() < 3)
            qFatal("%s: a short line", qPrintable(file));
        shown.sheet = cells.takeFirst();
        shown.rows << cells.takeFirst().toLongLong();
        shown.texts << cells;
    }
    if (shown.rows.size() < 4 || shown.rows.value(0) != 1 || shown.rows.value(1) != 2)
        qFatal("%s: not a title, the names and records", qPrintable(file));
    return shown;
}

} // namespace

void TestRecordSource::workbooksCalcSavedGiveTheRowsCalcShows_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<qint64>("askedRow");
    for (const char *file : {"visible.xlsx", "visible.ods", "visible.xls"}) {
        QTest::addRow("%s with the header asked for in row 2", file) << file << qint64(2);
        QTest::addRow("%s with the title above the header found", file) << file << qint64(0);
    }
}

// A list Calc saved on its second sheet, with a title merged above the names,
// rows hidden by hand, filtered out and in a collapsed group, and an empty
// row: the records are the rows Calc shows, as it shows them, in its order.
void TestRecordSource::workbooksCalcSavedGiveTheRowsCalcShows()
{
    QFETCH(QString, file);
    QFETCH(qint64, askedRow);
    const Shown shown = shownOf(QStringLiteral("visible/") + file + QStringLiteral(".csv"));
    RecordSourceOptions options;
    options.header = {askedRow, askedRow == 0};
    const std::unique_ptr<RecordSource> source =
        openRecordSource(TestSupport::dataPath(QStringLiteral("visible/") + file), options);
    QCOMPARE(source->sheetName(), shown.sheet);
    QCOMPARE(source->headerRow(), 2);
    QCOMPARE(source->titleRow(), askedRow == 0 ? 1 : 0);
    // The title row, merged across, holds one text.
    QCOMPARE(fieldNames(shown.texts[0]).size(), 1);
    QCOMPARE(source->header(), fieldNames(shown.texts[1]));

    QList<qint64> rows;
    QList<QStringList> texts;
    MergeRecord record;
    while (source->next(record)) {
        QStringList values;
        for (const MergeValue &value : record)
            values << value.text;
        rows << source->dataLine();
        texts << values;
    }
    // An empty row Calc shows is no record.
    QList<qint64> shownRows;
    QList<QStringList> shownTexts;
    for (qsizetype i = 2; i < shown.rows.size(); ++i) {
        if (filledCount(shown.texts[i]) == 0)
            continue;
        shownRows << shown.rows[i];
        shownTexts << shown.texts[i].mid(0, source->header().size());
    }
    QCOMPARE(texts, shownTexts);
    QCOMPARE(rows, shownRows);

    // The rows Calc hides are in the file: hidden by hand (3, 8), filtered
    // out (6, 10, 11) and in the collapsed group (13 to 15).
    options.hiddenRows = true;
    const std::unique_ptr<RecordSource> all =
        openRecordSource(TestSupport::dataPath(QStringLiteral("visible/") + file), options);
    QList<qint64> allRows;
    while (all->next(record))
        allRows << all->dataLine();
    QCOMPARE(allRows, (QList<qint64>{3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17}));
}

QTEST_GUILESS_MAIN(TestRecordSource)
#include "test_recordsource.moc"
