// OpenDocument spreadsheets read as records: the fixtures are written by
// tests/data/merge/make-sheets.py.
#include "OdsSource.h"

#include "CalcShown.h"
#include "HeaderRowCases.h"
#include "RowsAsSeen.h"
#include "SheetMaker.h"
#include "SheetTestSupport.h"
#include "ZipArchive.h"

#include <QtTest>

using SheetTestSupport::fixture;
using SheetTestSupport::Reading;
using SheetTestSupport::Table;

namespace {

// An empty sheet name means that none was asked for, which leaves the choice of the sheet to the
// reader.
Reading readFile(const QString &name, const QString &sheet = {})
{
    return SheetTestSupport::readFixture(openOdsSource, name, sheet);
}

// The two names given to the archive take the place of a path: the first is what messages call the
// file. Tests that build their spreadsheet in code come through here, so no file is written.
std::unique_ptr<RecordSource> openMemory(const QByteArray &bytes,
                                         const RecordSourceOptions &options = {})
{
    return openOdsSource(ZipArchive::fromMemory(bytes, QStringLiteral("memory.ods"),
                                                QStringLiteral("a spreadsheet")),
                         options);
}

// readAll gets a function and not an open source, so that the opening happens inside it along with
// the reading. Both arguments are captured by reference, so the function must not be kept after
// this call.
Reading readMemory(const QByteArray &bytes, const RecordSourceOptions &options = {})
{
    return SheetTestSupport::readAll([&] { return openMemory(bytes, options); });
}

// The text goes into the XML as it stands, so a < or & in it has to be escaped by the caller. The
// cell is a string cell even for cell("1"), which keeps number formats out of the tests that use
// it.
QByteArray cell(const QByteArray &text)
{
    return "<table:table-cell office:value-type=\"string\"><text:p>" + text +
           "</text:p></table:table-cell>";
}

// The attributes are put straight after the element's name, so they must begin with a space, as in
// " table:visibility=\"collapse\"". Without it the name and the attribute would run together.
QByteArray row(const QByteArray &cells, const QByteArray &attributes = {})
{
    return "<table:table-row" + attributes + ">" + cells + "</table:table-row>";
}

// As the first row of a sheet this is row 1, so the records after it start at row 2 in the
// expected line numbers.
const QByteArray header = row(cell("Name") + cell("Score"));

} // namespace

// Most tests read a whole sheet into a Reading and compare its records, row numbers, dates or
// error with the data row. activeSheet() steps through a source by hand instead, because it asks
// for the sheet names between two records.
class TestOdsSource : public QObject
{
    Q_OBJECT

private slots:
    void readsRecords_data();
    void readsRecords();
    void showsWhatCalcShows_data();
    void showsWhatCalcShows();
    void showsTheTextOtherProgramsWrite();
    void dates_data();
    void dates();
    void errors_data();
    void errors();
    void readsFromMemory();
    void rowsAsTheUserSeesThem_data();
    void rowsAsTheUserSeesThem();
    void activeSheet_data();
    void activeSheet();
    void dateTimeShownAsTime_data();
    void dateTimeShownAsTime();
    void headerRow_data();
    void headerRow();
    void titleRowFile_data();
    void titleRowFile();
};

void TestOdsSource::readsRecords_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<Table>("records");
    QTest::addColumn<QList<qint64>>("lines");
    QTest::addColumn<Table>("raws");

    const QStringList none(5, QString());
    // Records hold the text a cell shows, raws the value behind it: "12.5%" has the raw 0.125, and
    // 36:00 has 36:00:00. Line numbers are those of the sheet, so rows that give no record leave a
    // gap, here from 5 to 9, and the repeated "r" row counts once for each repeat, as 10 and 11.
    QTest::newRow("the first sheet: text with spans, spaces, tabs and paragraphs; numbers, "
                  "currency, percentages, booleans, dates and times as their cells' text shows "
                  "them, and cached formula values; repeated rows and cells; the empty rows "
                  "between are none, nor are a million empty rows at the end")
        << QString() << QStringList{"Name", "Score", "Date", "Passed", "Note"}
        << Table{{"张三", "12.00", "03/01/24", "TRUE", "Good work"},
                 {"Li  Si", "12.50 €", "03/01/24 13:45", "FALSE", "25"},
                 {"line1\nline2", "12.5%", "13:45:00", "36:00", "a\tb\nc"},
                 {"x", "x", "", "", "end"},
                 {"visible", "", "shown", "0", "a b"},
                 {"r", "", "", "", ""},
                 {"r", "", "", "", ""}}
        << QList<qint64>{2, 3, 4, 5, 9, 10, 11}
        << Table{{"张三", "12", "2024-03-01", "TRUE", "Good work"},
                 {"Li  Si", "12.5", "2024-03-01 13:45:00", "FALSE", "25"},
                 {"line1\nline2", "0.125", "13:45:00", "36:00:00", "a\tb\nc"},
                 {"x", "x", "", "", "end"},
                 {"visible", "", "sv", "0.0000001", "a b"},
                 {"r", "", "", "", ""},
                 {"r", "", "", "", ""}};
    QTest::newRow("a sheet chosen by name, in any case; its empty row is no record")
        << "SECOND" << QStringList{"Key", "Value"} << Table{{"a", "1"}} << QList<qint64>{3}
        << Table{{"a", "1"}};
}

void TestOdsSource::readsRecords()
{
    QFETCH(QString, sheet);
    QFETCH(QStringList, header);
    QFETCH(Table, records);
    QFETCH(QList<qint64>, lines);
    QFETCH(Table, raws);

    SheetTestSupport::compareRecords(readFile(QStringLiteral("basic.ods"), sheet), header, records,
                                     lines, raws);
}

// Unlike the number format test, this one takes all the rows, cells of their own included, and
// expects calc, the text Calc itself put in the file, because the reader takes over a cell's text
// and does not format its value again.
void TestOdsSource::showsWhatCalcShows_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("shown");

    // Calc's own file: each cell's text is what Calc showed, padding and all.
    for (const CalcShown::Row &row : CalcShown::rows())
        QTest::newRow(qPrintable(row.name)) << row.name << row.calc;
}

void TestOdsSource::showsWhatCalcShows()
{
    QFETCH(QString, row);
    QFETCH(QString, shown);

    // The slot runs once for each data row, and the static keeps the file from being read again
    // each time. It is const because all the rows share it.
    static const Reading read = SheetTestSupport::readAll([] {
        return openOdsSource(TestSupport::dataPath(QStringLiteral("formats/formats.ods")), {});
    });
    // The error is checked before the search, so that a failed read reports its message and not
    // merely a row that was not found.
    QCOMPARE(read.error, QString());
    // The first field of a record is the row's name and serves as the key. find_if stops at the
    // first match, so the names in the fixture must differ from each other.
    const auto found = std::find_if(read.records.cbegin(), read.records.cend(),
                                    [&](const QStringList &r) { return r[0] == row; });
    QVERIFY(found != read.records.cend());
    // Field 3, counted from 0, is the one with the format applied. The comparison is of the full
    // text, so padding spaces at either end count.
    QCOMPARE(found->at(3), shown);
}

// The raws show what is normalised: 真 and 假 become TRUE and FALSE, and 12.50 becomes 12.5, while
// the error is the same in both tables. The cell without a text has only its value to show, so 7
// appears in both.
void TestOdsSource::showsTheTextOtherProgramsWrite()
{
    const Reading read = SheetTestSupport::readAll([] {
        return openOdsSource(TestSupport::dataPath(QStringLiteral("formats/written.ods")), {});
    });
    // Booleans as their text says, an error as it shows, a number without a
    // text in its plain form.
    SheetTestSupport::compareRecords(read, {"真", "假", "错误", "数字", "无文本"},
                                     {{"真", "假", "#N/A", "12.50", "7"}}, {2},
                                     Table{{"TRUE", "FALSE", "#N/A", "12.5", "7"}});
}

void TestOdsSource::dates_data()
{
    QTest::addColumn<qint64>("line");
    QTest::addColumn<int>("field");
    QTest::addColumn<QDateTime>("date");

    QTest::newRow("a date") << qint64(2) << 2 << QDateTime(QDate(2024, 3, 1), QTime(0, 0), Qt::UTC);
    QTest::newRow("a date and time")
        << qint64(3) << 2 << QDateTime(QDate(2024, 3, 1), QTime(13, 45), Qt::UTC);
    // Day 0 here is 1899-12-30, the start of Calc's count, not the 0th of January 1900 that the
    // number format tests show for a value of 0.
    QTest::newRow("a time of day has its time, on day 0 of the count")
        << qint64(4) << 2 << QDateTime(QDate(1899, 12, 30), QTime(13, 45), Qt::UTC);
    // The cell holds 36 hours. An invalid QDateTime is the expected value wherever a cell has no
    // date, so this row fails if the duration is turned into noon of the day after the count's
    // start.
    QTest::newRow("a duration past a day has no date") << qint64(4) << 3 << QDateTime();
    QTest::newRow("a number is no date") << qint64(2) << 1 << QDateTime();
}

void TestOdsSource::dates()
{
    QFETCH(qint64, line);
    QFETCH(int, field);
    QFETCH(QDateTime, date);

    SheetTestSupport::compareDate(readFile(QStringLiteral("basic.ods")), line, field, date);
}

void TestOdsSource::errors_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("message"); // %1 is the file; a trailing "..." matches any end

    const QString faults = QStringLiteral("faults.ods");
    // The error is placed at the second of the two cells, C1, and names the first, A1, so that the
    // user can find both.
    QTest::newRow("a field named twice")
        << faults << "duplicate"
        << "%1, sheet duplicate, cell C1: the header names the field \"Name\" twice (also in "
           "cell A1)";
    QTest::newRow("a field without a name")
        << faults << "emptyname"
        << "%1, sheet emptyname, cell B1: the header has an empty field name";
    // Empty cells past the header are no error, but a repeated run of them must still move the
    // column on: the header covers A and B, and the value is reported at E2, not at C2.
    QTest::newRow("a value beyond the header, after repeated empty cells")
        << faults << "beyond"
        << "%1, sheet beyond, cell E2: a value beyond the header's 2 fields";
    QTest::newRow("a number that is none")
        << faults << "badnumber"
        << "%1, sheet badnumber, cell A2: \"twelve\" is not a number";
    QTest::newRow("a date that is none") << faults << "baddate"
                                         << "%1, sheet baddate, cell A2: \"soon\" is not a date";
    // The value is a well-formed ISO 8601 duration, but a year has no fixed number of hours, so it
    // cannot be turned into a time.
    QTest::newRow("a time of years") << faults << "badtime"
                                     << "%1, sheet badtime, cell A2: \"P1Y\" is not a time";
    QTest::newRow("a million empty rows and nothing else")
        << faults << "empty"
        << "%1, sheet empty: the sheet is empty (its first row should name the fields)";
    // Column XFD is the 16384th, so XFE is the first one over the limit. That the message names
    // XFE2 shows that the reading stops there and does not go on through all 100000 repeats.
    QTest::newRow("a value repeated across 100000 columns")
        << faults << "wide"
        << "%1, sheet wide, cell XFE2: more than 16384 columns";
    // The limit is 2 to the power of 20 characters. It has to hold while the text is being built,
    // since a few bytes of XML can ask for a billion spaces.
    QTest::newRow("a billion spaces")
        << faults << "spaces"
        << "%1, sheet spaces, cell A2: a value longer than 1048576 characters";
    // At 2 MiB the cell is past the limit on characters but below the 4 MiB allowed for one piece
    // of XML, so this message is about the value. The 5 MiB cell further down meets the other
    // limit first.
    QTest::newRow("a cell of 2 MiB")
        << faults << "long"
        << "%1, sheet long, cell B2: a value longer than 1048576 characters";
    // Repeated rows count towards the limit even when empty, once a value follows them. Empty rows
    // at the end of a sheet do not, as readsRecords shows.
    QTest::newRow("a value below the last row a sheet has")
        << faults << "toomany"
        << "%1, sheet toomany: more than 1048576 rows";
    // The trailing "..." leaves the end of the message open, which is where the line and the XML
    // reader's own wording come.
    QTest::newRow("XML that is not well-formed")
        << faults << "notxml"
        << "%1, sheet notxml, cell A2: content.xml is not well-formed XML (line ...";
    QTest::newRow("a sheet name the file does not have")
        << "basic.ods"
        << "nope"
        << "%1: no sheet named \"nope\" (the sheets are: 成绩, Second)";
    // Inflating 1000 times is well past the factor of 100 at which unpacking is refused. No sheet
    // or cell is named, as the refusal is about the whole of content.xml.
    QTest::newRow("a zip bomb: content.xml inflates 1000 times")
        << "bomb.ods" << QString()
        << "%1: content.xml unpacks to more than 100 times its packed size (a zip bomb?)";
    QTest::newRow("entities that expand")
        << "entities.ods" << QString()
        << "%1: content.xml has a document type declaration, which is refused (its entities "
           "could expand without bound)";
    QTest::newRow("a cell of 5 MiB")
        << "bigcell.ods" << QString()
        << "%1, sheet Big, cell A2: content.xml has more than 4 MiB of XML in one piece (a "
           "value too long for a cell?)";
    QTest::newRow("a paragraph of spans nested 100,000 deep")
        << "deep.ods" << QString()
        << "%1, sheet Deep, cell A2: content.xml nests its elements more than 128 levels deep, "
           "which no spreadsheet needs (each level takes memory)";
    QTest::newRow("a spreadsheet saved with a password")
        << "protected.ods" << QString()
        << "%1: the file is protected by a password; open it in the program that made it and "
           "save it without one";
    // Here the whole package is encrypted, where the row before has a password on a package of the
    // usual form. Both have to end in the same advice to the user.
    QTest::newRow("a spreadsheet saved with a password, its whole package encrypted")
        << "protected-package.ods" << QString()
        << "%1: the file is protected by a password; open it in the program that made it and "
           "save it without one";
    QTest::newRow("an OpenDocument text named .ods")
        << "text.ods" << QString()
        << "%1: not an ODS spreadsheet (the file says it is application/vnd.oasis.opendocument."
           "text)";
    // The XLSX guess is part of the expected text: a workbook is a valid zip archive, so the
    // complaint is about the content.xml it lacks and not about the archive.
    QTest::newRow("an XLSX workbook named .ods")
        << "workbook.ods" << QString()
        << "%1: not an ODS spreadsheet (the archive holds no content.xml; it looks like an XLSX "
           "workbook)";
    // A zip archive keeps its directory at the end, so cutting off the second half loses it
    // although the first entries are still there.
    QTest::newRow("a zip archive cut in half")
        << "truncated.ods" << QString()
        << "%1: the zip archive is cut short or damaged (its directory at the end is missing)";
    QTest::newRow("a text file named .ods")
        << "notzip.ods" << QString()
        << "%1: not an ODS spreadsheet (the file is not a zip archive)";
    QTest::newRow("an empty file") << "empty.ods" << QString() << "%1: the file is empty";
}

void TestOdsSource::errors()
{
    QFETCH(QString, file);
    QFETCH(QString, sheet);
    QFETCH(QString, message);

    const Reading r = readFile(file, sheet);
    // The file's path is filled in for %1 here, because it depends on where the test data lies.
    // compareMessage and not QCOMPARE does the comparison, for the rows that end in "...".
    SheetTestSupport::compareMessage(r.error, message.arg(fixture(file)));
}

void TestOdsSource::readsFromMemory()
{
    // openOdsSource is overloaded for a file and for an archive already open. The same name is
    // passed twice, and the type of each parameter picks the overload.
    SheetTestSupport::compareFromMemory(openOdsSource, openOdsSource, QStringLiteral("basic.ods"),
                                        QStringLiteral("memory.ods"),
                                        QStringLiteral("a spreadsheet"));
}

void TestOdsSource::rowsAsTheUserSeesThem_data()
{
    // The columns are shared with other tests and must be added before the first addRow.
    RowsAsSeen::addColumns();

    const QByteArray ann = row(cell("Ann") + cell("1"));
    // Ann and Cy are complete rows, but Bob is only cells, so that each case can wrap him in a row
    // with attributes of its own. The header is row 1 and Ann row 2; Bob is usually row 3 and Cy
    // row 4, which explains most of the line numbers below.
    const QByteArray bob = cell("Bob") + cell("2");
    const QByteArray cy = row(cell("Cy") + cell("3"));
    RowsAsSeen::addRow("a collapsed row is no record, and the records keep their rows' numbers",
                       header + ann + row(bob, " table:visibility=\"collapse\"") + cy, false,
                       RowsAsSeen::AnnAndCy, {2, 4});
    // The same sheet as in the case before; only the flag that asks for hidden rows differs, and
    // Bob's row 3 comes back.
    RowsAsSeen::addRow("asked for, a collapsed row is a record again",
                       header + ann + row(bob, " table:visibility=\"collapse\"") + cy, true,
                       RowsAsSeen::Everyone, {2, 3, 4});
    RowsAsSeen::addRow("a row a filter leaves out is no record",
                       header + ann + row(bob, " table:visibility=\"filter\"") + cy, false,
                       RowsAsSeen::AnnAndCy, {2, 4});
    // The three hidden copies take rows 2 to 4, so Cy is at row 5. Counting the repeated element
    // once would put her at row 3.
    RowsAsSeen::addRow(
        "repeated hidden rows are all no records, and rows after them keep their numbers",
        header + row(bob, " table:visibility=\"collapse\" table:number-rows-repeated=\"3\"") + cy,
        false, Table{{"Cy", "3"}}, {5});
    // The inner group says nothing of its own display and takes it from the outer one, so being
    // hidden has to last through nested groups until the outer group ends. The two Bobs are rows 3
    // and 4.
    RowsAsSeen::addRow("the rows of a hidden group, in a group inside it too, are no records",
                       header + ann + "<table:table-row-group table:display=\"false\">" + row(bob) +
                           "<table:table-row-group>" + row(bob) +
                           "</table:table-row-group></table:table-row-group>" + cy,
                       false, RowsAsSeen::AnnAndCy, {2, 5});
    RowsAsSeen::addRow("the rows of a group that is shown are records",
                       header + "<table:table-row-group>" + ann + "</table:table-row-group>" + cy,
                       false, RowsAsSeen::AnnAndCy, {2, 3});
    // The repeated row has one cell with no content and one string cell with an empty paragraph;
    // both count as empty. It stands for rows 3 and 4, so Cy is at row 5.
    RowsAsSeen::addRow("empty rows between records are no records",
                       header + ann +
                           row("<table:table-cell/><table:table-cell office:value-type=\"string\">"
                               "<text:p></text:p></table:table-cell>",
                               " table:number-rows-repeated=\"2\"") +
                           cy,
                       false, RowsAsSeen::AnnAndCy, {2, 5});
    // The covered cell still takes its column, so the record keeps two fields, but its text is
    // dropped because the user sees the merged cell in its place.
    RowsAsSeen::addRow("a cell covered by a merged cell is empty, whatever it still holds",
                       header + row(cell("Ann") +
                                    "<table:covered-table-cell office:value-type=\"string\">"
                                    "<text:p>hidden</text:p></table:covered-table-cell>"),
                       false, Table{{"Ann", ""}}, {2});
    // Both covered cells hold values, a number and a text, and yet the row counts as empty:
    // whether a row is a record depends on what is seen, not on what is stored.
    RowsAsSeen::addRow(
        "a row made only of covered cells is no record",
        header + ann +
            row("<table:covered-table-cell office:value-type=\"float\" office:value=\"1\">"
                "<text:p>1</text:p></table:covered-table-cell>"
                "<table:covered-table-cell office:value-type=\"string\"><text:p>x</text:p>"
                "</table:covered-table-cell>") +
            cy,
        false, RowsAsSeen::AnnAndCy, {2, 4});
}

void TestOdsSource::rowsAsTheUserSeesThem()
{
    const RowsAsSeen::Case c = RowsAsSeen::current();
    SheetTestSupport::compareRecords(readMemory(SheetMaker::ods(c.sheet), c.options),
                                     RowsAsSeen::Header, c.records, c.lines);
}

void TestOdsSource::activeSheet_data()
{
    // The name is a QByteArray because it goes into the file's bytes as such. The rows spell the
    // type out, since a bare literal would be streamed as a QString and not fit the column.
    QTest::addColumn<QByteArray>("active");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("read");

    QTest::newRow("the sheet the spreadsheet was left on, not the first")
        << QByteArray("Second") << QString() << "Second";
    QTest::newRow("without settings, the first sheet") << QByteArray() << QString() << "First";
    QTest::newRow("a sheet the settings name that the spreadsheet lacks: the first")
        << QByteArray("Gone") << QString() << "First";
    // A sheet asked for by name wins over the active one, and "FIRST" finds First, as the match
    // ignores case.
    QTest::newRow("a sheet named is read whichever is active") << QByteArray("Second") << "FIRST"
                                                               << "First";
}

void TestOdsSource::activeSheet()
{
    QFETCH(QByteArray, active);
    QFETCH(QString, sheet);
    QFETCH(QString, read);

    // The only record of each sheet carries the sheet's own name in its first field, so the record
    // read tells which sheet was opened, independently of what sheetName() says.
    const auto sheetOf = [](const QByteArray &name) {
        return SheetMaker::Sheet{name, header + row(cell(name) + cell("1"))};
    };
    const QByteArray book = SheetMaker::ods(
        {.sheets = {sheetOf("First"), sheetOf("Second"), sheetOf("Third")}, .activeTable = active});
    RecordSourceOptions options;
    options.sheet = sheet;
    const std::unique_ptr<RecordSource> source = openMemory(book, options);
    QCOMPARE(source->sheetName(), read);
    MergeRecord record;
    QVERIFY(source->next(record));
    QCOMPARE(record.at(0).text, read);
    // The names are asked for after a record has been read, on purpose: listing the sheets must
    // not move the reading position.
    QCOMPARE(source->sheetNames(), QStringList({"First", "Second", "Third"}));
    // Listing the sheets leaves the records' reading where it was.
    QVERIFY(!source->next(record));
}

void TestOdsSource::dateTimeShownAsTime_data()
{
    QTest::addColumn<QByteArray>("cell");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QDateTime>("date");

    // 1108329 hours are 46180 days and 9 hours. Counted from 1899-12-30, day 46180 is 2026-06-07,
    // and the 9 hours left are the time shown.
    QTest::newRow("a date and time under a time format is its time as shown, with its date")
        << QByteArray("<table:table-cell office:value-type=\"time\" "
                      "office:time-value=\"PT1108329H00M00S\"><text:p>09:00</text:p>"
                      "</table:table-cell>")
        << "09:00" << QDateTime(QDate(2026, 6, 7), QTime(9, 0), Qt::UTC);
    // 1108333 hours and 30 minutes leave 13:30 after the same 46180 days. The text shows the hour
    // as 1 with an afternoon mark, so the date's time has to come from the value and not from the
    // text.
    QTest::newRow("a date and time under h:mm, one figure of hours")
        << QByteArray("<table:table-cell office:value-type=\"time\" "
                      "office:time-value=\"PT1108333H30M00S\"><text:p>1:30 下午</text:p>"
                      "</table:table-cell>")
        << "1:30 下午" << QDateTime(QDate(2026, 6, 7), QTime(13, 30), Qt::UTC);
    // Counted like the rows above, 36 hours would be noon on 1899-12-31. A text of 36:00 is no
    // time of day, and the cell must come out without a date.
    QTest::newRow("a duration shown in hours stays a duration, without a date")
        << QByteArray("<table:table-cell office:value-type=\"time\" "
                      "office:time-value=\"PT36H00M00S\"><text:p>36:00</text:p>"
                      "</table:table-cell>")
        << "36:00" << QDateTime();
}

void TestOdsSource::dateTimeShownAsTime()
{
    QFETCH(QByteArray, cell);
    QFETCH(QString, shown);
    QFETCH(QDateTime, date);

    // The fetched variable named cell hides the helper function of that name, so the function is
    // called with :: in front.
    const Reading r = readMemory(SheetMaker::ods(row(::cell("When")) + row(cell)));
    QCOMPARE(r.error, QString());
    QCOMPARE(r.records, Table{{shown}});
    QCOMPARE(r.dates.at(0).at(0), date);
}

// The macro needs only the class definition, so the slots defined after it are still part of the
// test: they are declared in the class above.
QTEST_GUILESS_MAIN(TestOdsSource)
#include "test_odssource.moc"

void TestOdsSource::headerRow_data()
{
    // The shared cases add the columns as well, so this call has to come before the row below,
    // whose values must follow the columns laid down there.
    HeaderRowCases::addCases();
    using SheetTestSupport::Table;
    // The first text row stands three times, as rows 1 to 3, and the second is row 4. With row 2
    // given as the header, the repeat has to be split: row 3 is still a record with the header's
    // own text, and the lines are 3 and 4.
    QTest::newRow("a row given inside rows repeated: the header and the records after it")
        << HeaderRowCases::Rows{{"*3"}, {"甲", "乙"}, {"丙", "丁"}} << qint64(2) << false
        << QStringList{"甲", "乙"} << Table{{"甲", "乙"}, {"丙", "丁"}} << QList<qint64>{3, 4}
        << qint64(2) << qint64(0) << QString();
}

void TestOdsSource::headerRow()
{
    QFETCH(HeaderRowCases::Rows, rows);
    // The cast picks the overload of openOdsSource that takes an archive, as this case is built in
    // memory; titleRowFile() casts to the one that takes a file.
    HeaderRowCases::check(HeaderRowCases::odsOf(rows), QStringLiteral("memory.ods"),
                          QStringLiteral("a spreadsheet"),
                          static_cast<SheetTestSupport::ArchiveOpener>(openOdsSource));
}

void TestOdsSource::titleRowFile_data()
{
    HeaderRowCases::addTitleFileCases();
}

void TestOdsSource::titleRowFile()
{
    HeaderRowCases::checkTitleFile(QStringLiteral("title.ods"),
                                   static_cast<SheetTestSupport::FileOpener>(openOdsSource));
}
