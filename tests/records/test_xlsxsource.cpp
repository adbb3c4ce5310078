// XLSX workbooks read as records: the fixtures are written by
// tests/data/merge/make-sheets.py.
#include "XlsxSource.h"

#include "CalcShown.h"
#include "HeaderRowCases.h"
#include "RowsAsSeen.h"
#include "SheetMaker.h"
#include "SheetTestSupport.h"
#include "ZipArchive.h"

#include <QtTest>

using SheetTestSupport::fixture;
using SheetTestSupport::readAll;
using SheetTestSupport::Reading;
using SheetTestSupport::Table;

namespace {

// An empty sheet name asks for no sheet in particular, and the reader then chooses one itself.
// openXlsxSource is overloaded, and the parameter type of readFixture picks the overload that
// takes a file.
Reading readFile(const QString &name, const QString &sheet = {})
{
    return SheetTestSupport::readFixture(openXlsxSource, name, sheet);
}

// The table of formats read from a workbook of tests/data/formats: each
// row's name and the text its formatted cell shows.
QHash<QString, QString> shownIn(const QString &file)
{
    // Kept for the whole run, keyed by file name: showsWhatCalcShows calls this once for each of
    // its rows, and the workbook is read on the first of those calls only.
    static QHash<QString, QHash<QString, QString>> read;
    if (!read.contains(file)) {
        // The path is built by hand because fixture() looks elsewhere; the cases of errors_data
        // get to the same directory with "../formats/".
        const Reading r = readAll([&] {
            return openXlsxSource(TestSupport::dataPath(QStringLiteral("formats/") + file), {});
        });
        // QCOMPARE and QVERIFY return without a value when they fail, so they cannot stand in a
        // function that returns a hash. qFatal ends the run instead: without a readable table no
        // row could be compared.
        if (!r.error.isEmpty() || r.header != QStringList{"Row", "Format", "Typed", "Shown"})
            qFatal("%s: %s", qPrintable(file), qPrintable(r.error));
        QHash<QString, QString> shown;
        // The keys are the names in the first column. insert() replaces an earlier entry of the
        // same key, so two rows of one name would leave just the later one to compare.
        for (const QStringList &record : r.records)
            shown.insert(record[0], record[3]);
        read.insert(file, shown);
    }
    return read.value(file);
}

// The last two arguments of fromMemory end up in messages: the name starts them, and the
// description says what the bytes should have been, as in "memory.xlsx: not a workbook (...)".
std::unique_ptr<RecordSource> openMemory(const QByteArray &bytes,
                                         const RecordSourceOptions &options = {})
{
    return openXlsxSource(
        ZipArchive::fromMemory(bytes, QStringLiteral("memory.xlsx"), QStringLiteral("a workbook")),
        options);
}

// The workbook is opened inside the lambda, so that a failure to open it lands in Reading::error
// just as a failure to read a row does.
Reading readMemory(const QByteArray &bytes, const RecordSourceOptions &options = {})
{
    return readAll([&] { return openMemory(bytes, options); });
}

// A cell of inline text.
QByteArray text(const QByteArray &reference, const QByteArray &value)
{
    // The value is pasted into the XML as it is, so a "&" or "<" in it must come already escaped.
    // The reference, such as "B2", has to agree with the number of the row the cell is put in.
    return "<c r=\"" + reference + "\" t=\"inlineStr\"><is><t>" + value + "</t></is></c>";
}

// The attributes follow the closing quote of the row number directly, so they must begin with a
// space: " hidden=\"1\"" gives <row r="3" hidden="1">.
QByteArray row(int number, const QByteArray &cells, const QByteArray &attributes = {})
{
    return "<row r=\"" + QByteArray::number(number) + "\"" + attributes + ">" + cells + "</row>";
}

// Takes row 1, so the rows a test adds to it start at 2. With two names it cannot be mistaken for
// a title, which the reader looks for in a first row of a single value.
const QByteArray header = row(1, text("A1", "Name") + text("B1", "Score"));

} // namespace

// Qt Test pairs the slots by name: one ending in _data fills a table, and the slot without that
// ending runs once for each row of it. The two slots without a table run once. A renamed slot must
// keep its partner's name in step.
class TestXlsxSource : public QObject
{
    Q_OBJECT

private slots:
    void readsRecords_data();
    void readsRecords();
    void showsWhatCalcShows_data();
    void showsWhatCalcShows();
    void dates_data();
    void dates();
    void errors_data();
    void errors();
    void readsFromMemory();
    void rowsAsTheUserSeesThem_data();
    void rowsAsTheUserSeesThem();
    void aHiddenRowBelowAHeaderOfOneNameIsNoRecord();
    void activeSheet_data();
    void activeSheet();
    void mendedFaults_data();
    void mendedFaults();
    void headerRow_data();
    void headerRow();
    void titleRowFile_data();
    void titleRowFile();
};

// Each cell is expected twice: in "records" as its format shows it, and in "raws" as the value
// beneath the format. "lines" holds the numbers of the rows in the sheet, not a count of the
// records.
void TestXlsxSource::readsRecords_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<Table>("records");
    QTest::addColumn<QList<qint64>>("lines");
    QTest::addColumn<Table>("raws");

    // Styles: General, 14 (a date), 22 (date and time), yyyy"年"m"月"d"日",
    // 0.0" days", 20 (a time), [Red][<0]0;[$-804]General, [h]:mm:ss, 10 (a
    // percentage), mmm, h:mm AM/PM.
    const Table shown = {{"张三", "12", "2024/3/1", "TRUE", "ok"},
                         {"Li Si", "12.5", "2024/3/1 13:45", "FALSE", "25"},
                         {"Wang", "12", "2024年3月1日", "0.3", "#DIV/0!"},
                         {"Zhao", "", "3.0 days", "", ""},
                         {"x", "3", "12:00", "36:00:00", "1E+21"},
                         {"a\rb and _x0041_", "10.00%", "1900/2/29", "1900/2/28", "1900/3/1"},
                         {" a  b ", "1900/1/1", "3月", "2024-03-01 08:00:00", "6:00 下午"}};
    // The same cells as in "shown", without their formats. The format with [Red][<0] shows -3 as
    // 3, with no minus; 10.00% is 0.1; 1E+21 is written out in full; and "3月" stands for a whole
    // date, 2024-03-01.
    const Table plain = {{"张三", "12", "2024-03-01", "TRUE", "ok"},
                         {"Li Si", "12.5", "2024-03-01 13:45:00", "FALSE", "25"},
                         {"Wang", "12", "2024-03-01", "0.30000000000000004", "#DIV/0!"},
                         {"Zhao", "", "3", "", ""},
                         {"x", "-3", "12:00:00", "36:00:00", "1000000000000000000000"},
                         {"a\rb and _x0041_", "0.1", "1900-02-29", "1900-02-28", "1900-03-01"},
                         {" a  b ", "1900-01-01", "2024-03-01", "2024-03-01 08:00:00", "18:00:00"}};
    // The lines jump from 5 to 7 because row 6 gives no record, and the rows after it still keep
    // their own numbers.
    QTest::newRow("the first sheet: shared, inline and rich strings, numbers, booleans, cached "
                  "formula values, dates, gaps and a missing row, each as its format shows it; "
                  "the empty row between and the empty rows at the end are none")
        << "basic.xlsx" << QString() << QStringList{"Name", "Score", "Date", "Passed", "Note"}
        << shown << QList<qint64>{2, 3, 4, 5, 7, 8, 9} << plain;
    // Only the container differs, so the expected tables are the very ones of the case above.
    QTest::newRow("the same workbook with zip64 fields in its local headers")
        << "zip64.xlsx" << QString() << QStringList{"Name", "Score", "Date", "Passed", "Note"}
        << shown << QList<qint64>{2, 3, 4, 5, 7, 8, 9} << plain;
    // The sheet is called "Second" and asked for as "second". Its record is on row 3, since row 2
    // is the empty one.
    QTest::newRow("a sheet chosen by name, in any case; its empty row is no record")
        << "basic.xlsx"
        << "second" << QStringList{"Key", "Value"} << Table{{"a", "1"}} << QList<qint64>{3}
        << Table{{"a", "1"}};
    // The records are on rows 4 and 6, so neither the empty rows above the header nor the gap
    // between the records shifts their numbers.
    QTest::newRow("the header is the first non-empty row; an empty value beyond it is no fault")
        << "plain.xlsx" << QString() << QStringList{"Only"} << Table{{"one"}, {"two"}}
        << QList<qint64>{4, 6} << Table{{"one"}, {"two"}};
    // Here the element names carry a prefix and the namespace is not the usual one, so a reader
    // that compared whole tag names, or accepted a single namespace, would find no cells.
    QTest::newRow("elements with a prefix, in the strict namespace")
        << "prefixed.xlsx" << QString() << QStringList{"Name", "Score"}
        << Table{{"Li Si", "2024/3/1"}} << QList<qint64>{2} << Table{{"Li Si", "2024-03-01"}};
    // Day 0 is 1904-01-01 here, and 1908-01-02 is day 1462. Counted from 1900, day 1462 would come
    // out as 1904-01-01, so the second row shows whether the workbook's own count is used.
    QTest::newRow("a workbook counting days from 1904")
        << "date1904.xlsx" << QString() << QStringList{"When", "Then"}
        << Table{{"1904/1/1", "2024/3/1 12:00"}, {"1908/1/2", "-1"}} << QList<qint64>{2, 3}
        << Table{{"1904-01-01", "2024-03-01 12:00:00"}, {"1908-01-02", "-1"}};
}

void TestXlsxSource::readsRecords()
{
    QFETCH(QString, file);
    QFETCH(QString, sheet);
    QFETCH(QStringList, header);
    QFETCH(Table, records);
    QFETCH(QList<qint64>, lines);
    QFETCH(Table, raws);

    // The fetched "header" is the list of expected names; inside this function it hides the header
    // row of the same name defined above.
    SheetTestSupport::compareRecords(readFile(file, sheet), header, records, lines, raws);
}

// Each row of the shared table is checked in two workbooks, against its "expected" text in the
// first and its "calc" text in the second. The row's name does double duty as part of the test's
// name and as the key that shownIn looks up.
void TestXlsxSource::showsWhatCalcShows_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("shown");

    // The workbook as the script wrote it, each code exactly as in its table.
    for (const CalcShown::Row &row : CalcShown::rows())
        QTest::addRow("formats.xlsx: %s", qPrintable(row.name))
            << "formats.xlsx" << row.name << row.expected;
    // The same saved again by Calc, with codes of its own, which it shows as
    // Calc does (its short date too), except where Calc wrote a code that
    // says otherwise than its display: "#.0?" for "??0.0?", "AM/PM" for
    // "a/p", and a ", " left after its long date.
    const QHash<QString, QString> calcWroteOtherwise{
        {"Question marks pad with spaces", "1.5 "},
        {"A/P shows the letter as written", "1:45 下午"},
        {"The system long date", "2026年12月18日　星期五, "}};
    // value() falls back to row.calc for a name that is not among the exceptions. The names there
    // must therefore match those of CalcShown letter for letter, or the exception has no effect.
    for (const CalcShown::Row &row : CalcShown::rows())
        QTest::addRow("formats-office.xlsx: %s", qPrintable(row.name))
            << "formats-office.xlsx" << row.name << calcWroteOtherwise.value(row.name, row.calc);
}

void TestXlsxSource::showsWhatCalcShows()
{
    QFETCH(QString, file);
    QFETCH(QString, row);
    QFETCH(QString, shown);

    const QHash<QString, QString> read = shownIn(file);
    // Checked first because value() gives an empty string for an unknown name, and that would pass
    // for a row whose expected text is empty.
    QVERIFY(read.contains(row));
    QCOMPARE(read.value(row), shown);
}

void TestXlsxSource::dates_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<qint64>("line");
    QTest::addColumn<int>("field");
    QTest::addColumn<QDateTime>("date");

    // The dates are in UTC, so the moments compared do not depend on the time zone of the machine
    // that runs the test.
    const auto at = [](int y, int m, int d, int h = 0, int min = 0) {
        return QDateTime(QDate(y, m, d), QTime(h, min), Qt::UTC);
    };
    QTest::newRow("a built-in date format") << "basic.xlsx" << qint64(2) << 2 << at(2024, 3, 1);
    QTest::newRow("date and time") << "basic.xlsx" << qint64(3) << 2 << at(2024, 3, 1, 13, 45);
    QTest::newRow("a custom 年月日 format") << "basic.xlsx" << qint64(4) << 2 << at(2024, 3, 1);
    QTest::newRow("a number is no date") << "basic.xlsx" << qint64(2) << 1 << QDateTime();
    // The format is 0.0" days": its "d" stands between quotes and is text to show, not a day.
    // Taken for a date, the 3 in this cell would turn into a day of January 1900.
    QTest::newRow("quoted text with a d is no date format")
        << "basic.xlsx" << qint64(5) << 2 << QDateTime();
    // The cell holds half a day and no day number. Day 0 is put at 1899-12-30, the start from
    // which day 61 falls on 1900-03-01.
    QTest::newRow("a time of day has its time, on day 0 of the count")
        << "basic.xlsx" << qint64(7) << 2 << at(1899, 12, 30, 12);
    // With [h]:mm:ss the cell shows 36:00:00, which is a length of time and not a moment, so no
    // date may be made of it.
    QTest::newRow("an elapsed time has no date") << "basic.xlsx" << qint64(7) << 3 << QDateTime();
    // The 1900 count includes a 29 February that the calendar lacks: day 59 is 28 February, day 60
    // is shown as 1900/2/29, and day 61 is 1 March. QDate cannot hold day 60, so that cell has its
    // text but no date.
    QTest::newRow("day 60 of 1900 never was") << "basic.xlsx" << qint64(8) << 2 << QDateTime();
    QTest::newRow("the day before it") << "basic.xlsx" << qint64(8) << 3 << at(1900, 2, 28);
    QTest::newRow("the day after it") << "basic.xlsx" << qint64(8) << 4 << at(1900, 3, 1);
    // Before day 60 the count runs one day apart from the later days: 1899-12-30 plus 1 would be
    // 31 December, while day 1 has to be 1 January 1900.
    QTest::newRow("day 1 of 1900") << "basic.xlsx" << qint64(9) << 1 << at(1900, 1, 1);
    // The cell shows just "3月", but the date comes from the number beneath it and keeps its year
    // and day.
    QTest::newRow("a format of month names only")
        << "basic.xlsx" << qint64(9) << 2 << at(2024, 3, 1);
    QTest::newRow("an ISO date cell") << "basic.xlsx" << qint64(9) << 3 << at(2024, 3, 1, 8);
    // In this count day 0 is a date of its own, 1904-01-01, while day 0 of the 1900 count is used
    // for times without a day.
    QTest::newRow("day 0 of 1904") << "date1904.xlsx" << qint64(2) << 0 << at(1904, 1, 1);
    QTest::newRow("noon in 1904 days") << "date1904.xlsx" << qint64(2) << 1 << at(2024, 3, 1, 12);
}

void TestXlsxSource::dates()
{
    QFETCH(QString, file);
    QFETCH(qint64, line);
    QFETCH(int, field);
    QFETCH(QDateTime, date);

    // No sheet is named, so the rows of dates_data must lie on the sheet that is opened by
    // default.
    SheetTestSupport::compareDate(readFile(file), line, field, date);
}

// The messages are compared in full, because they are what tells the user which sheet and cell to
// mend. A changed wording in the reader has to be changed here as well.
void TestXlsxSource::errors_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("message"); // %1 is the file; a trailing "..." matches any end

    const QString faults = QStringLiteral("faults.xlsx");
    // Indexes count from 0, so a table of 2 strings has 0 and 1.
    QTest::newRow("a shared string that is not in the table")
        << faults << "badindex"
        << "%1, sheet badindex, cell A2: shared string \"99\" is not in the table (it holds 2)";
    // Only a cell with a value is refused here; readsRecords_data has the counterpart, an empty
    // cell beyond the header that is let pass.
    QTest::newRow("a value beyond the header")
        << faults << "beyond"
        << "%1, sheet beyond, cell D2: a value beyond the header's 2 fields";
    QTest::newRow("a number that is none")
        << faults << "badnumber"
        << "%1, sheet badnumber, cell B2: \"twelve\" is not a number";
    QTest::newRow("a boolean that is none")
        << faults << "badbool"
        << "%1, sheet badbool, cell B2: \"yes\" is not a boolean";
    QTest::newRow("a field named twice")
        << faults << "duplicate"
        << "%1, sheet duplicate, cell C1: the header names the field \"Name\" twice (also in "
           "cell A1)";
    QTest::newRow("a field without a name")
        << faults << "emptyname"
        << "%1, sheet emptyname, cell B1: the header has an empty field name";
    // A sheet with nothing in it is an error and not a reading of no records, since there is no
    // row to take the field names from.
    QTest::newRow("a sheet without a value")
        << faults << "empty"
        << "%1, sheet empty: the sheet is empty (its first row should name the "
           "fields)";
    QTest::newRow("cells out of order")
        << faults << "outoforder"
        << "%1, sheet outoforder, cell B2: the cell comes after a cell to its right";
    QTest::newRow("rows out of order") << faults << "rowsback"
                                       << "%1, sheet rowsback: row 2 comes after row 3";
    // The message is cut at "..." because what follows is the XML parser's own description of the
    // fault.
    QTest::newRow("XML that is not well-formed")
        << faults << "notxml"
        << "%1, sheet notxml, cell A2: xl/worksheets/sheet11.xml is not well-formed XML (line ...";
    // 1048576 is 2 to the power of 20, the number of rows an XLSX sheet can have.
    QTest::newRow("more rows than a sheet has") << faults << "toomany"
                                                << "%1, sheet toomany: more than 1048576 rows";
    // This cell of 2 MiB stays below the bound of 4 MiB on one piece of XML, so it is the limit on
    // a value's characters that stops it. The cell of 5 MiB further down meets the bound on the
    // XML first.
    QTest::newRow("a cell of 2 MiB")
        << faults << "long"
        << "%1, sheet long, cell B2: a value longer than 1048576 characters";
    QTest::newRow("a chart sheet")
        << faults << "chart"
        << "%1, sheet Chart: not a worksheet (a chart or dialog sheet has no cells)";
    QTest::newRow("a sheet name the workbook does not have")
        << "basic.xlsx"
        << "nope"
        << "%1: no sheet named \"nope\" (the sheets are: 成绩, Second)";
    QTest::newRow("a zip bomb: one entry inflates 1000 times")
        << "bomb.xlsx" << QString()
        << "%1: xl/worksheets/sheet1.xml unpacks to more than 100 times its packed size (a zip "
           "bomb?)";
    // The declaration alone is enough to refuse the part, so no entity needs to be expanded to
    // find out how large it would grow.
    QTest::newRow("entities that expand a billion times")
        << "entities.xlsx" << QString()
        << "%1: xl/sharedStrings.xml has a document type declaration, which is refused (its "
           "entities could expand without bound)";
    QTest::newRow("a cell of 5 MiB") << "bigcell.xlsx" << QString()
                                     << "%1, sheet Big, cell A2: xl/worksheets/sheet1.xml has "
                                        "more than 4 MiB of XML in one piece (a "
                                        "value too long for a cell?)";
    QTest::newRow("a cell nested 100,000 elements deep")
        << "deep.xlsx" << QString()
        << "%1, sheet Deep, cell B2: xl/worksheets/sheet1.xml nests its elements more than 128 "
           "levels deep, which no spreadsheet needs (each level takes memory)";
    // The ratio is taken over the packed bytes that were really used, so a larger size in the
    // headers does not lower it. TestZipArchive builds the same case with its numbers.
    QTest::newRow("a sheet whose packed size the headers make larger, padded to fit")
        << "padded.xlsx" << QString()
        << "%1: xl/worksheets/sheet1.xml unpacks to more than 100 times its packed size (a zip "
           "bomb?)";
    QTest::newRow("a sheet whose packed size the headers make larger than the file")
        << "forged.xlsx" << QString()
        << "%1: the zip archive is damaged (the packed data of xl/worksheets/sheet1.xml runs "
           "into the archive's directory)";
    QTest::newRow("the sheet's packed data in the directory three times, as other parts")
        << "overlapping.xlsx" << QString()
        << "%1: xl/worksheets/sheet1.xml and xl/sharedStrings.xml share their packed data (a "
           "zip bomb?)";
    // Such a file is no zip archive on the outside, so it has to be recognised before the general
    // message about zip archives, which would not help its owner.
    QTest::newRow("a workbook saved with a password")
        << "protected.xlsx" << QString()
        << "%1: the file is protected by a password; open it in the program that made it and "
           "save it without one";
    QTest::newRow("a workbook saved with a password, in sectors of 4096 bytes")
        << "protected-4k.xlsx" << QString()
        << "%1: the file is protected by a password; open it in the program that made it and "
           "save it without one";
    // The older format uses the same kind of container as a protected workbook, so the container
    // by itself must not be taken as the sign of a password.
    QTest::newRow("an older Office workbook named .xlsx is not taken for a protected one")
        << "older.xlsx" << QString() << "%1: not an XLSX workbook (the file is not a zip archive)";
    QTest::newRow("a zip archive cut in half")
        << "truncated.xlsx" << QString()
        << "%1: the zip archive is cut short or damaged (its directory at the end is missing)";
    QTest::newRow("a text file named .xlsx")
        << "notzip.xlsx" << QString() << "%1: not an XLSX workbook (the file is not a zip archive)";
    // This file does open as a zip archive, so it is the parts inside that show it to be something
    // else.
    QTest::newRow("an ODS file named .xlsx")
        << "spreadsheet.xlsx" << QString()
        << "%1: not an XLSX workbook (the archive holds no workbook; it looks like an "
           "OpenDocument file)";
    QTest::newRow("an empty file") << "empty.xlsx" << QString() << "%1: the file is empty";
    // The path leads from the directory of the merge fixtures to that of the formats, and the same
    // path is put into the expected message.
    QTest::newRow("a number format longer than spreadsheet programs write")
        << "../formats/longcode.xlsx" << QString()
        << "%1: xl/styles.xml has a number format of more than 1000 characters";
    // Each @ in a text format stands for the cell's whole text, so a short format can make a long
    // value: 1000 of them over 2000 characters would give 2,000,000. The limit therefore has to
    // hold for the shown text and not just for the stored one.
    QTest::newRow("a text format that would repeat a text past a cell's length")
        << "../formats/manyat.xlsx" << QString()
        << "%1, sheet Formats, cell D2: a value longer than 1048576 characters";
    QTest::newRow("a file that is not there")
        << "missing.xlsx" << QString() << "%1: cannot open the file (No such file or directory)";
}

void TestXlsxSource::errors()
{
    QFETCH(QString, file);
    QFETCH(QString, sheet);
    QFETCH(QString, message);

    const Reading r = readFile(file, sheet);
    // %1 becomes the full path of the fixture, since messages name the file by the path it was
    // opened with.
    SheetTestSupport::compareMessage(r.error, message.arg(fixture(file)));
}

// openXlsxSource is passed twice because it stands for two overloads, one for a file and one for
// an archive, which the parameter types tell apart.
void TestXlsxSource::readsFromMemory()
{
    SheetTestSupport::compareFromMemory(openXlsxSource, openXlsxSource,
                                        QStringLiteral("basic.xlsx"), QStringLiteral("memory.xlsx"),
                                        QStringLiteral("a workbook"));

    // The archive is made inside the lambda, since making it is what fails here. The message says
    // "a workbook" where one for a file says "an XLSX workbook": the words are those handed to
    // fromMemory.
    const Reading broken = readAll([] {
        return openXlsxSource(ZipArchive::fromMemory("not a zip", QStringLiteral("memory.xlsx"),
                                                     QStringLiteral("a workbook")),
                              {});
    });
    QCOMPARE(broken.error, QStringLiteral("memory.xlsx: not a workbook (the file is not a zip "
                                          "archive)"));

    // A protected workbook has to be recognised from its bytes alone, with the given name in place
    // of a path.
    const Reading protectedFile = readAll([] {
        return openXlsxSource(
            ZipArchive::fromMemory(TestSupport::readFile(fixture(QStringLiteral("protected.xlsx"))),
                                   QStringLiteral("memory.xlsx"), QStringLiteral("a workbook")),
            {});
    });
    QCOMPARE(protectedFile.error,
             QStringLiteral("memory.xlsx: the file is protected by a password; open it in the "
                            "program that made it and save it without one"));
}

// The arguments of addRow are the case's name, the rows of the sheet, whether hidden rows are
// asked for, the records expected and the rows they come from.
void TestXlsxSource::rowsAsTheUserSeesThem_data()
{
    RowsAsSeen::addColumns();

    const QByteArray ann = row(2, text("A2", "Ann") + text("B2", "1"));
    const QByteArray cy = row(4, text("A4", "Cy") + text("B4", "3"));
    // Just the cells, unlike ann and cy, because each case wraps them in a row 3 with attributes
    // of its own.
    const QByteArray bob = text("A3", "Bob") + text("B3", "2");
    RowsAsSeen::addRow("a hidden row is no record, and the records keep their rows' numbers",
                       header + ann + row(3, bob, " hidden=\"1\"") + cy, false,
                       RowsAsSeen::AnnAndCy, {2, 4});
    RowsAsSeen::addRow("asked for, a hidden row is a record again",
                       header + ann + row(3, bob, " hidden=\"1\"") + cy, true, RowsAsSeen::Everyone,
                       {2, 3, 4});
    // XML allows a boolean to be written as "1" or as "true", and both must hide the row.
    RowsAsSeen::addRow("a row an autofilter leaves out, marked hidden in words, is no record",
                       header + ann + row(3, bob, " hidden=\"true\"") + cy, false,
                       RowsAsSeen::AnnAndCy, {2, 4});
    // The outline level says only that the row belongs to a group; it is the hidden attribute that
    // takes it out.
    RowsAsSeen::addRow("the rows of a collapsed group are hidden rows",
                       header + ann + row(3, bob, " outlineLevel=\"1\" hidden=\"1\"") + cy, false,
                       RowsAsSeen::AnnAndCy, {2, 4});
    // One cell has no content at all and the other an inline string of no characters; both count
    // as empty. Row 4 must keep its number although row 3 gives nothing.
    RowsAsSeen::addRow("a row whose cells are all empty, between records, is no record",
                       header + ann + row(3, "<c r=\"A3\"/>" + text("B3", "")) + cy, false,
                       RowsAsSeen::AnnAndCy, {2, 4});
    // Hidden rows are asked for here, which shows that an empty row is left out for being empty,
    // whatever that option says.
    RowsAsSeen::addRow(
        "empty rows with styles at the end are no records, hidden rows asked for or not",
        header + ann + row(3, "<c r=\"A3\" s=\"0\"/>") + row(4, "<c r=\"B4\"><v></v></c>"), true,
        Table{{"Ann", "1"}}, {2});
}

void TestXlsxSource::rowsAsTheUserSeesThem()
{
    const RowsAsSeen::Case c = RowsAsSeen::current();
    // Whether hidden rows are wanted is part of c.options, so a case that asks for them differs
    // from its neighbour in that option and in what it expects.
    SheetTestSupport::compareRecords(readMemory(SheetMaker::xlsx(c.sheet), c.options),
                                     RowsAsSeen::Header, c.records, c.lines);
}

// A single name in row 1 could be a title, so the reader looks at row 2 before it decides. A row
// read ahead like this must still go through the check for hidden rows; otherwise Bob would appear
// as a record before Cy.
void TestXlsxSource::aHiddenRowBelowAHeaderOfOneNameIsNoRecord()
{
    // The row read to tell a title from a header of one name.
    const QByteArray rows = row(1, text("A1", "Name")) +
                            row(2, text("A2", "Bob"), " hidden=\"1\"") + row(3, text("A3", "Cy"));
    SheetTestSupport::compareRecords(readMemory(SheetMaker::xlsx(rows), {}), {"Name"}, {{"Cy"}},
                                     {3});
}

// "views" is XML put into the workbook part, "sheet" is the name asked for, and "read" is the
// sheet that should be opened. activeTab counts from 0, so 1 means "Second".
void TestXlsxSource::activeSheet_data()
{
    QTest::addColumn<QByteArray>("views");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("read");

    QTest::newRow("the sheet the workbook was left on, not the first")
        << QByteArray("<bookViews><workbookView activeTab=\"1\"/></bookViews>") << QString()
        << "Second";
    QTest::newRow("the first window's tab, when the workbook has two windows")
        << QByteArray("<bookViews><workbookView activeTab=\"2\"/><workbookView "
                      "activeTab=\"1\"/></bookViews>")
        << QString() << "Third";
    QTest::newRow("without a view, the first sheet") << QByteArray() << QString() << "First";
    // The three sheets have the tabs 0 to 2, so 7 points at none of them, and the reading goes on
    // with the first sheet instead of failing.
    QTest::newRow("a tab the workbook does not have: the first sheet")
        << QByteArray("<bookViews><workbookView activeTab=\"7\"/></bookViews>") << QString()
        << "First";
    // The name wins over activeTab, and it is matched without regard to case here too: "first"
    // finds "First".
    QTest::newRow("a sheet named is read whichever is active")
        << QByteArray("<bookViews><workbookView activeTab=\"1\"/></bookViews>") << "first"
        << "First";
}

void TestXlsxSource::activeSheet()
{
    QFETCH(QByteArray, views);
    QFETCH(QString, sheet);
    QFETCH(QString, read);

    // Each sheet carries its own name in A2, so the first record tells which sheet the cells came
    // from.
    const auto sheetOf = [](const QByteArray &name) {
        return SheetMaker::Sheet{name, header + row(2, text("A2", name) + text("B2", "1"))};
    };
    const QByteArray book =
        SheetMaker::xlsx({.sheets = {sheetOf("First"), sheetOf("Second"), sheetOf("Third")},
                          .workbookExtra = views});
    RecordSourceOptions options;
    options.sheet = sheet;
    const std::unique_ptr<RecordSource> source = openMemory(book, options);
    // The name is known as soon as the source is open, before any record is read.
    QCOMPARE(source->sheetName(), read);
    QCOMPARE(source->sheetNames(), QStringList({"First", "Second", "Third"}));
    MergeRecord record;
    QVERIFY(source->next(record));
    // Compares a cell as well as the name above, so that a source which reports one sheet and
    // reads another would fail.
    QCOMPARE(record.at(0).text, read);
}

// Every book has one column and one record, so "shown" and "date" both describe cell A2.
void TestXlsxSource::mendedFaults_data()
{
    QTest::addColumn<QByteArray>("book");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QDateTime>("date");

    // The cell must have the reference A2, because it is put into row 2. "extra" goes into the
    // workbook part, and "xfs" gives the styles that an s attribute picks by index, counting from
    // 0.
    const auto one = [](const QByteArray &cell, const QByteArray &extra = {},
                        const QByteArray &xfs = {}) {
        return SheetMaker::xlsx({.sheets = {{"Sheet1", row(1, text("A1", "Value")) + row(2, cell)}},
                                 .workbookExtra = extra,
                                 .cellXfs = xfs});
    };
    // Style 1 is the built-in short date (14), style 2 the built-in h:mm (20).
    const QByteArray xfs = "<xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"20\"/>";
    const auto utc = [](QDate day, QTime time = QTime(0, 0)) {
        return QDateTime(day, time, Qt::UTC);
    };
    // Day 45277 from 1904 is 2027-12-18; from 1900 it would be 2023-12-17. The second workbookPr
    // has no date1904, so a reader that matched elements by their local name wherever they stand
    // would fall back to the 1900 count.
    QTest::newRow("a newer program's x15:workbookPr in extLst does not reset date1904")
        << one("<c r=\"A2\" s=\"1\"><v>45277</v></c>",
               "<workbookPr date1904=\"1\"/><extLst><ext uri=\"{140A7094-0E35-4892-8432-"
               "C4D2E57EDEB5}\" xmlns:x15=\"http://schemas.microsoft.com/office/spreadsheetml/"
               "2010/11/main\"><x15:workbookPr chartTrackingRefBase=\"1\"/></ext></extLst>",
               xfs)
        << "2027/12/18" << utc(QDate(2027, 12, 18));
    // If the texts of both elements were added together, the cell would read "1.1.".
    QTest::newRow("an inline string that also carries a <v> is its inline string only")
        << one("<c r=\"A2\" t=\"inlineStr\"><is><t>1.</t></is><v>1.</v></c>") << "1."
        << QDateTime();
    // An ISO time without a day gets the same day 0 as a number below 1 does, 1899-12-30.
    QTest::newRow("a date cell of a time alone is a time on day 0 of the count")
        << one("<c r=\"A2\" t=\"d\"><v>13:45:00</v></c>") << "13:45:00"
        << utc(QDate(1899, 12, 30), QTime(13, 45));
    // The T is part of the ISO spelling and is not shown; h:mm then leaves out the seconds.
    QTest::newRow("a date cell of a time after a T, with its time format")
        << one("<c r=\"A2\" t=\"d\" s=\"2\"><v>T13:45:00</v></c>", {}, xfs) << "13:45"
        << utc(QDate(1899, 12, 30), QTime(13, 45));
    QTest::newRow("parts named with backslashes are read")
        << SheetMaker::xlsx(
               {.sheets = {{"Sheet1", row(1, text("A1", "Value")) + row(2, text("A2", "read"))}},
                .backslashes = true})
        << "read" << QDateTime();
}

void TestXlsxSource::mendedFaults()
{
    QFETCH(QByteArray, book);
    QFETCH(QString, shown);
    QFETCH(QDateTime, date);

    const Reading r = readMemory(book);
    // The error comes first, so a failed reading is reported with its own message. The records are
    // compared before the dates, which makes sure there is a first record to look into.
    QCOMPARE(r.error, QString());
    QCOMPARE(r.records, Table{{shown}});
    QCOMPARE(r.dates.at(0).at(0), date);
}

// GUILESS starts a QCoreApplication, so the test needs no display. The .moc file is included
// because the class with Q_OBJECT is declared in this source file; the slots defined after it
// belong to the class all the same.
QTEST_GUILESS_MAIN(TestXlsxSource)
#include "test_xlsxsource.moc"

void TestXlsxSource::headerRow_data()
{
    HeaderRowCases::addCases();
}

void TestXlsxSource::headerRow()
{
    QFETCH(HeaderRowCases::Rows, rows);
    // The cast picks the overload that takes an archive, since the rows are made into a workbook
    // in memory; titleRowFile picks the one that takes a file.
    HeaderRowCases::check(HeaderRowCases::xlsxOf(rows), QStringLiteral("memory.xlsx"),
                          QStringLiteral("a workbook"),
                          static_cast<SheetTestSupport::ArchiveOpener>(openXlsxSource));
}

void TestXlsxSource::titleRowFile_data()
{
    HeaderRowCases::addTitleFileCases();
}

void TestXlsxSource::titleRowFile()
{
    HeaderRowCases::checkTitleFile(QStringLiteral("title.xlsx"),
                                   static_cast<SheetTestSupport::FileOpener>(openXlsxSource));
}
