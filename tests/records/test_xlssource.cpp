// Excel 97-2003 workbooks read as records: the workbooks of tests/data/xls
// and tests/data/formats are written by LibreOffice Calc (make-xls.py,
// make-formats.py); the damaged ones are made here, byte by byte.
#include "XlsSource.h"

#include "CalcShown.h"
#include "RowsAsSeen.h"
#include "SheetTestSupport.h"
#include "XlsMaker.h"

#include <QtTest>

using SheetTestSupport::readAll;
using SheetTestSupport::Reading;
using SheetTestSupport::Table;
using namespace XlsMaker;

namespace {

// Gives the full path of a workbook in the xls folder of the test data; fixtures of other folders
// are passed to TestSupport::dataPath directly.
QString xlsFixture(const QString &name)
{
    return TestSupport::dataPath(QStringLiteral("xls/") + name);
}

// The source is opened inside the lambda that readAll runs, so a refusal to open ends up in
// Reading::error just as a damaged row does. An empty sheet name leaves the choice of sheet to the
// source.
Reading readXls(const QString &path, const QString &sheet = {})
{
    RecordSourceOptions options;
    options.sheet = sheet;
    return readAll([&] { return openXlsSource(path, options); });
}

// The same for a workbook held in memory. The name given here is the one error messages start
// with, so the rows of errors_data that make their bytes must expect "made.xls" too.
Reading readBytes(const QByteArray &bytes, const QString &sheet = {})
{
    RecordSourceOptions options;
    options.sheet = sheet;
    return readAll([&] { return openXlsSource(bytes, QStringLiteral("made.xls"), options); });
}

// A workbook of one sheet "Sheet1" around the given records.
QByteArray oneSheet(const QByteArray &globals, const QByteArray &cells)
{
    return compoundFile(
        {{QStringLiteral("Workbook"), workbook(globals, {{QStringLiteral("Sheet1"), cells}})}});
}

// Puts the whole table of strings into one record. The tests of split or shortened tables cut
// sstData themselves instead of calling this.
QByteArray sst(const QStringList &strings)
{
    return record(0x00FC, sstData(strings));
}

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data fills the table of
// rows for the slot of the same name without it. The two names must change together, and so must
// the column names and types in addColumn and QFETCH, which are matched only when the test runs.
class TestXlsSource : public QObject
{
    Q_OBJECT

private slots:
    void readsRecords_data();
    void readsRecords();
    void showsWhatCalcShows_data();
    void showsWhatCalcShows();
    void dates_data();
    void dates();
    void stringsRunOnIntoContinueRecords_data();
    void stringsRunOnIntoContinueRecords();
    void errors_data();
    void errors();
    void isReadWhateverItsName_data();
    void isReadWhateverItsName();
    void readsFromMemory();
    void readsASmallWorkbookFromTheMiniStream_data();
    void readsASmallWorkbookFromTheMiniStream();
    void activeSheet_data();
    void activeSheet();
    void rowsAsTheUserSeesThem_data();
    void rowsAsTheUserSeesThem();
};

void TestXlsSource::readsRecords_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<Table>("records");
    QTest::addColumn<QList<qint64>>("lines");
    QTest::addColumn<Table>("raws");

    // None of these characters fits in one byte, so the text takes 12000 bytes, more than the 8224
    // a record of this format may hold. It can only be read whole if the reader goes on into the
    // records that continue it.
    const QString longRemark(6000, u'长');
    QTest::newRow("the first sheet: names, numbers, a 年月日 date, a score in 0.0, a remark "
                  "longer than a record, and the last values of formulas (a number, a text, a "
                  "boolean, an error)")
        << "sheets.xls" << QString()
        << QStringList{"姓名", "班级", "生日", "分数", "备注", "两倍", "称呼", "及格", "除零"}
        << Table{{"张三", "1", "2008年3月1日", "92.5", "班长", "185", "张三同学", "TRUE",
                  "#DIV/0!"},
                 {"李四", "2", "2008年12月18日", "87.3", "Li Si", "174.5", "李四同学", "TRUE",
                  "#DIV/0!"},
                 {"王五", "3", "2009年1月31日", "100.0", "", "200", "王五同学", "TRUE", "#DIV/0!"},
                 {"赵六", "1", "2007年10月1日", "60.0", longRemark, "119.9", "赵六同学", "FALSE",
                  "#DIV/0!"}}
        << QList<qint64>{2, 3, 4, 5}
        << Table{{"张三", "1", "2008-03-01", "92.5", "班长", "185", "张三同学", "TRUE", "#DIV/0!"},
                 {"李四", "2", "2008-12-18", "87.25", "Li Si", "174.5", "李四同学", "TRUE",
                  "#DIV/0!"},
                 {"王五", "3", "2009-01-31", "100", "", "200", "王五同学", "TRUE", "#DIV/0!"},
                 {"赵六", "1", "2007-10-01", "59.95", longRemark, "119.9", "赵六同学", "FALSE",
                  "#DIV/0!"}};

    // The second sheet: two subjects, and a thousand strings down column C.
    Table scores;
    // Lines are qint64 in the table of test data; a list of another integer type would not match
    // the column "lines".
    QList<qint64> scoreLines;
    // Here r counts rows from 0. Row 0 is the header, which holds "string 0000 字", so the loop
    // starts at 1 and makes 999 records.
    for (int r = 1; r < 1000; ++r) {
        // The number is padded with zeros to four digits: r = 7 gives "string 0007 字".
        const QString s = QStringLiteral("string %1 字").arg(r, 4, 10, QLatin1Char('0'));
        // Only the first two rows have a subject and a score. The others are still records because
        // column C is filled, and their missing cells must come out as empty fields, not move the
        // string to the left.
        scores << (r == 1   ? QStringList{"语文", "95", s}
                   : r == 2 ? QStringList{"数学", "88", s}
                            : QStringList{"", "", s});
        scoreLines << r + 1;
    }
    // The scores serve as both records and raws, since no cell of this sheet is shown otherwise
    // than it is stored.
    QTest::newRow("a sheet chosen by name, whose strings come late in a table of a thousand")
        << "sheets.xls"
        << "成绩" << QStringList{"科目", "分数", "string 0000 字"} << scores << scoreLines
        << scores;
    // The same day number means a date four years and a day later here than in a workbook counting
    // from 1900, so a reader that missed the workbook's setting would fail all three cells. The
    // raw of a date with a time carries the time down to seconds; that of a plain date has none.
    QTest::newRow("a workbook counting days from 1904")
        << "date1904.xls" << QString() << QStringList{"日期", "首日", "时刻"}
        << Table{{"2024/3/1", "1904-01-01", "2026/12/18 13:45"}} << QList<qint64>{2}
        << Table{{"2024-03-01", "1904-01-01", "2026-12-18 13:45:00"}};
}

void TestXlsSource::readsRecords()
{
    QFETCH(QString, file);
    QFETCH(QString, sheet);
    QFETCH(QStringList, header);
    QFETCH(Table, records);
    QFETCH(QList<qint64>, lines);
    QFETCH(Table, raws);

    // Fixture, sheet name and expectations all come from the data row, so a new case needs only a
    // new row above.
    SheetTestSupport::compareRecords(readXls(xlsFixture(file), sheet), header, records, lines,
                                     raws);
}

void TestXlsSource::showsWhatCalcShows_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("shown");

    // The table of formats saved by Calc as .xls, with the codes it writes
    // there, shows what Calc shows, but where Calc wrote a code that says
    // otherwise than its display (as it does in .xlsx).
    const QHash<QString, QString> calcWroteOtherwise{
        {"Question marks pad with spaces", "1.5 "},
        {"A/P shows the letter as written", "1:45 下午"},
        {"The system long date", "2026年12月18日　星期五, "}};
    // The name goes through "%s" because addRow takes a printf format, and a per cent sign in a
    // name would otherwise be read as a directive. A row missing from calcWroteOtherwise falls
    // back to the text Calc displays.
    for (const CalcShown::Row &row : CalcShown::rows())
        QTest::addRow("%s", qPrintable(row.name))
            << row.name << calcWroteOtherwise.value(row.name, row.calc);
}

void TestXlsSource::showsWhatCalcShows()
{
    QFETCH(QString, row);
    QFETCH(QString, shown);

    // Static, so the workbook is read once, on the first data row, and shared by the rest; the
    // function itself runs once for each row.
    static const Reading read =
        readXls(TestSupport::dataPath(QStringLiteral("formats/formats.xls")));
    QCOMPARE(read.error, QString());
    // Pins the order of the columns, on which the indexes 0 (the row's name) and 3 (the text
    // shown) below depend.
    QCOMPARE(read.header, (QStringList{"Row", "Format", "Typed", "Shown"}));
    // Rows are found by name, not by position, so the workbook may hold them in another order than
    // CalcShown::rows.
    const auto found = std::find_if(read.records.cbegin(), read.records.cend(),
                                    [&](const QStringList &r) { return r[0] == row; });
    // Has to come before the iterator is used: QVERIFY leaves the function when it fails, so a row
    // missing from the workbook is reported, not read past the end.
    QVERIFY(found != read.records.cend());
    QCOMPARE((*found)[3], shown);
}

void TestXlsSource::dates_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<qint64>("line");
    QTest::addColumn<int>("field");
    QTest::addColumn<QDateTime>("date");

    // Expected dates are in UTC, so the test does not depend on the time zone of the machine that
    // runs it.
    const auto at = [](int y, int m, int d, int h = 0, int min = 0) {
        return QDateTime(QDate(y, m, d), QTime(h, min), Qt::UTC);
    };
    QTest::newRow("a 年月日 date") << "sheets.xls" << qint64(2) << 2 << at(2008, 3, 1);
    // An invalid QDateTime stands for "no date". The score 92.5 could be read as a day number, and
    // only its format tells that it is not one.
    QTest::newRow("a number is no date") << "sheets.xls" << qint64(2) << 3 << QDateTime();
    QTest::newRow("a day counted from 1904") << "date1904.xls" << qint64(2) << 0 << at(2024, 3, 1);
    // The day number here is 0, which must still give a date and not pass for an empty cell.
    QTest::newRow("day 0 of 1904") << "date1904.xls" << qint64(2) << 1 << at(1904, 1, 1);
    QTest::newRow("a time of day counted from 1904")
        << "date1904.xls" << qint64(2) << 2 << at(2026, 12, 18, 13, 45);
}

void TestXlsSource::dates()
{
    QFETCH(QString, file);
    QFETCH(qint64, line);
    QFETCH(int, field);
    QFETCH(QDateTime, date);

    SheetTestSupport::compareDate(readXls(xlsFixture(file)), line, field, date);
}

void TestXlsSource::stringsRunOnIntoContinueRecords_data()
{
    QTest::addColumn<QByteArray>("globals");
    QTest::addColumn<QStringList>("shown");

    // A table of three strings split after `at` bytes of its data, each
    // part in a record of its own, as programs split one too long for a
    // record; the string the split falls in goes on after a flags byte.
    const QStringList strings{"姓名", "abcdef", "王小明"};
    // The offsets used below count from the start of this data: 姓名 fills bytes 8 to 14, abcdef 15
    // to 23 and 王小明 24 to 32, each with two bytes of length and one of flags before its
    // characters.
    const QByteArray data = sstData(strings);
    // The flags byte is put in front of the second part and says how wide the characters after the
    // split are: 1 for two bytes each, 0 for one.
    const auto split = [&](qsizetype at, char flags) {
        return record(0x00FC, data.left(at)) + record(0x003C, flags + data.mid(at));
    };
    // The data: 8 bytes of counts, then 2+1+4 for 姓名, 2+1+6 for abcdef.
    QTest::newRow("a split between two strings needs no flags byte")
        << record(0x00FC, data.left(15)) + record(0x003C, data.mid(15))
        << QStringList{"姓名", "abcdef", "王小明"};
    // 13 is 8 + 3 + 2, just after 姓: the second record starts with the flags byte and then 名.
    QTest::newRow("a split inside a string of two-byte characters")
        << split(13, '\1') << QStringList{"姓名", "abcdef", "王小明"};
    // 21 is 15 + 3 + 3, after "abc", so "def" follows the flags byte.
    QTest::newRow("a split inside a string of one-byte characters")
        << split(21, '\0') << QStringList{"姓名", "abcdef", "王小明"};
    // "abc" is stored in one byte a character, then "def" in two, so the width must be taken anew
    // from the flags byte after the split. The length 7 is given because the bytes contain zeros,
    // at which a plain literal would end; data.mid(24) then adds 王小明 unchanged.
    QTest::newRow("one-byte characters going on in two bytes after the split")
        << record(0x00FC, data.left(21)) +
               record(0x003C, QByteArray("\1d\0e\0f\0", 7) + data.mid(24))
        << QStringList{"姓名", "abcdef", "王小明"};
}

void TestXlsSource::stringsRunOnIntoContinueRecords()
{
    QFETCH(QByteArray, globals);
    QFETCH(QStringList, shown);

    // Three cells in row 0 name strings 0, 1 and 2 of the table. There are no other rows, so the
    // strings come back as the header, and one wrongly read string also upsets those after it.
    const Reading r =
        readBytes(oneSheet(globals, labelSst(0, 0, 0) + labelSst(0, 1, 1) + labelSst(0, 2, 2)));
    QCOMPARE(r.error, QString());
    QCOMPARE(r.header, shown);
}

void TestXlsSource::errors_data()
{
    QTest::addColumn<QByteArray>("bytes"); // the workbook, or empty for the file's
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("message"); // %1 the file's name

    const QString made = QStringLiteral("made.xls");
    const QByteArray header = sst({"Name"});
    const QByteArray nameCell = labelSst(0, 0, 0);

    QTest::newRow("a workbook saved with a password, by Calc")
        << QByteArray() << "xls/protected.xls" << QString()
        << "%1: the file is protected by a password; open it in the program that made it and "
           "save it without one";
    // A workbook of this kind saved with a password is itself a compound file with the encrypted
    // package inside, which is why the reader of .xls files can meet one and has a message for it.
    QTest::newRow("an XLSX workbook saved with a password is refused by name too")
        << QByteArray() << "merge/protected.xlsx" << QString()
        << "%1: the file is protected by a password; open it in the program that made it and "
           "save it without one";
    QTest::newRow("a sheet that is not there")
        << QByteArray() << "xls/sheets.xls"
        << "成果"
        << "%1: no sheet named \"成果\" (the sheets are: 名单, 成绩, 空白)";
    QTest::newRow("an empty sheet")
        << QByteArray() << "xls/sheets.xls"
        << "空白"
        << "%1, sheet 空白: the sheet is empty (its first row should name the fields)";
    QTest::newRow("a text file") << QByteArray() << "merge/notzip.xlsx" << QString()
                                 << "%1: not an .xls workbook (the file is no compound file)";
    QTest::newRow("an empty file")
        << QByteArray() << "merge/empty.xlsx" << QString() << "%1: the file is empty";
    QTest::newRow("a compound file without a workbook")
        << compoundFile({{QStringLiteral("WordDocument"), QByteArray(100, 'x')}}) << made
        << QString()
        << "%1: not an .xls workbook (the compound file holds no workbook; another Office "
           "document, perhaps)";
    // Workbooks of that age keep their records in a stream called Book, and their first record
    // gives the version 0x0500.
    QTest::newRow("a workbook of Excel 95")
        << compoundFile({{QStringLiteral("Book"), bof(0x0005, 0x0500) + eof()}}) << made
        << QString()
        << "%1: a workbook of Excel 95 or older, which this program does not read; save it as "
           ".xls (97-2003) or .xlsx";
    QTest::newRow("a workbook stream that starts with a cell, not a workbook")
        << compoundFile({{QStringLiteral("Workbook"), number(0, 0, 1) + eof()}}) << made
        << QString() << "%1: the workbook is damaged (its stream does not start a workbook)";
    QTest::newRow("a password record in the workbook's globals")
        << oneSheet(record(0x002F, QByteArray(6, '\0')) + header, nameCell) << made << QString()
        << "%1: the file is protected by a password; open it in the program that made it and "
           "save it without one";
    // Each entry of the table names the sector that follows. Entry 3 is made to point back to
    // sector 1, so a reader that only followed the entries would never reach an end.
    QTest::newRow("a workbook stream whose sectors loop")
        << compoundFile({{QStringLiteral("Workbook"),
                          workbook(header, {{QStringLiteral("Sheet1"), nameCell}})}},
                        [](QList<quint32> &fat) { fat[3] = 1; })
        << made << QString()
        << "%1: the file is damaged (the sectors of the stream Workbook cannot be followed)";
    // Sector 5000 lies far beyond the few sectors this file has.
    QTest::newRow("a workbook stream whose sectors run out of the file")
        << compoundFile({{QStringLiteral("Workbook"),
                          workbook(header, {{QStringLiteral("Sheet1"), nameCell}})}},
                        [](QList<quint32> &fat) { fat[2] = 5000; })
        << made << QString()
        << "%1: the file is damaged (the sectors of the stream Workbook cannot be followed)";
    // The cut keeps the 8 bytes of counts, the 7 of "Name" and 5 of "Other", which are its length,
    // its flags and "Ot". No record continues it.
    QTest::newRow("a strings table cut short in a string")
        << oneSheet(record(0x00FC, sstData({"Name", "Other"}).left(8 + 7 + 5)), nameCell) << made
        << QString() << "%1: the workbook is damaged (a record is cut short)";
    // Cut between two strings, the table itself is accepted; the error comes only when a cell asks
    // for string 1. The message gives the one string that was read, not the two the table claims.
    QTest::newRow("a strings table that holds fewer strings than it counts, and a cell naming "
                  "one it lacks")
        << oneSheet(record(0x00FC, sstData({"Name", "Other"}).left(8 + 7)),
                    nameCell + labelSst(1, 0, 1))
        << made << QString()
        << "%1, sheet Sheet1, cell A2: shared string \"1\" is not in the table (it holds 1)";
    QTest::newRow("a cell naming a string beyond the table")
        << oneSheet(header, nameCell + labelSst(1, 0, 7)) << made << QString()
        << "%1, sheet Sheet1, cell A2: shared string \"7\" is not in the table (it holds 1)";
    // Rows are counted from 0 in the records and from 1 in messages: row 4 is reported as row 5,
    // and the late row 2 as row 3.
    QTest::newRow("a row after a later row")
        << oneSheet(header, nameCell + number(4, 0, 1) + number(2, 0, 2)) << made << QString()
        << "%1, sheet Sheet1, cell A3: row 3 comes after row 5";
    QTest::newRow("a cell left of the cell before it")
        << oneSheet(header, nameCell + labelSst(0, 2, 0) + label(0, 1, "x")) << made << QString()
        << "%1, sheet Sheet1, cell B1: the cell comes after a cell to its right";
    QTest::newRow("a sheet that starts past the stream's end")
        <<
        [] {
            QByteArray stream = workbook(sst({"Name"}), {{QStringLiteral("Sheet1"), {}}});
            // Finds the workbook's entry for the sheet by its record number, 0x0085 with the low
            // byte first.
            const qsizetype entry = stream.indexOf(QByteArray("\x85\x00", 2));
            // Four bytes of record head come first, then the sheet's offset in four bytes, low
            // byte first. Setting the highest of them to 0x7F moves the sheet's start to about 2
            // GB, while the rest of the entry, its name included, stays readable for the message.
            stream[entry + 4 + 3] = '\x7F';
            return compoundFile({{QStringLiteral("Workbook"), stream}});
        }()
        << made << QString()
        << "%1, sheet Sheet1: the workbook is damaged (a sheet starts past its end)";
    // The stream ends right after the list of sheets, so the sheet must be refused by its kind in
    // that list, before its cells are looked for.
    QTest::newRow("a chart sheet")
        << compoundFile({{QStringLiteral("Workbook"),
                          bof(0x0005) + boundSheet(0, QStringLiteral("图表"), 2) + eof()}})
        << made << QString()
        << "%1, sheet 图表: not a worksheet (a chart or dialog sheet has no cells)";
    // One character over the limit; the next row uses a format of exactly 1000, which is accepted.
    QTest::newRow("a number format longer than spreadsheet programs write")
        << oneSheet(format(164, QString(1001, u'0')) + header, nameCell) << made << QString()
        << "%1: the workbook has a number format of more than 1000 characters";
    // Each @ stands for the whole text, so 1000 of them on 1100 characters would make 1,100,000,
    // over the limit of 1,048,576. The cell's last argument picks the second xf, the one with
    // format 164; the header cell keeps the first.
    QTest::newRow("a text through a code that repeats it past a value's length")
        << oneSheet(format(164, QString(1000, u'@')) + xf(0) + xf(164) +
                        sst({"Name", QString(1100, u'x')}),
                    nameCell + labelSst(1, 0, 1, 1))
        << made << QString() << "%1, sheet Sheet1, cell A2: a value longer than 1048576 characters";
    QTest::newRow("numbers beyond the last column")
        << oneSheet(
               header, nameCell +
                           [] {
                               // One record holds a run of numbers: row and first column, then a
                               // format index and a value for each cell, then the last column.
                               // cellHead ends in a format index of its own, so those two bytes
                               // are cut off before the loop writes one for each value.
                               QByteArray d = cellHead(1, 16380, 0);
                               d.chop(2);
                               for (int i = 0; i < 10; ++i) {
                                   put16(d, 0);
                                   // The two lowest bits are flags, and 2 marks a whole number;
                                   // the value itself starts at bit 2.
                                   put32(d, 2 | (1u << 2)); // the whole number 1
                               }
                               // Ten cells from column 16380 end at 16389. Columns up to 16383
                               // (XFD) are allowed, so the fifth cell, at 16384, is the one
                               // reported as XFE2.
                               put16(d, 16389);
                               return record(0x00BD, d);
                           }())
        << made << QString() << "%1, sheet Sheet1, cell XFE2: more than 16384 columns";
    QTest::newRow("a record cut short by the stream's end") << [] {
        // A record of no meaning fills the stream up to the last record's head.
        const QByteArray head = bof(0x0005);
        // The filler takes 4 bytes of head and 4096 - head - 8 of data, which leaves exactly 4
        // bytes of the 4096 for the last record's head. That head announces 64 bytes, and the
        // stream ends there.
        const QByteArray filler = record(0x0863, QByteArray(4096 - head.size() - 8, 'x'));
        return compoundFile(
            {{QStringLiteral("Workbook"), head + filler + QByteArray("\xFC\x00\x40\x00", 4)}});
    }() << made << QString() << "%1: the workbook is damaged (a record is cut short)";
}

void TestXlsSource::errors()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, file);
    QFETCH(QString, sheet);
    QFETCH(QString, message);

    // Rows without bytes name a fixture, and the message must then start with its full path; rows
    // with bytes use the file column as the name itself.
    const QString path = bytes.isEmpty() ? TestSupport::dataPath(file) : file;
    const Reading r = bytes.isEmpty() ? readXls(path, sheet) : readBytes(bytes, sheet);
    QCOMPARE(r.error, message.arg(path));
}

void TestXlsSource::isReadWhateverItsName_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("as .xls") << "名单.xls";
    QTest::newRow("as WPS Spreadsheets names it") << "名单.et";
    QTest::newRow("in capitals") << "名单.XLS";
    QTest::newRow("renamed .xlsx") << "名单.xlsx";
    QTest::newRow("renamed .csv") << "名单.csv";
    QTest::newRow("without an ending") << "名单";
}

void TestXlsSource::isReadWhateverItsName()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    // The contents are the same under every name, so a row that fails can only have failed because
    // of its name.
    QVERIFY(QFile::copy(xlsFixture(QStringLiteral("sheets.xls")), path));
    QVERIFY(isXlsWorkbook(path));
    // Goes through openRecordSource, which has to choose the reader itself, where the other tests
    // call openXlsSource.
    const Reading r = readAll([&] { return openRecordSource(path); });
    QCOMPARE(r.error, QString());
    QCOMPARE(r.header.value(0), QStringLiteral("姓名"));
    // Checked before records[1] is used below, which would be out of range if too few records were
    // read.
    QCOMPARE(r.records.size(), 4);
    QCOMPARE(r.records[1].value(2), QStringLiteral("2008年12月18日"));
}

void TestXlsSource::readsFromMemory()
{
    const QString path = xlsFixture(QStringLiteral("sheets.xls"));
    const Reading fromFile = readXls(path);
    const Reading fromMemory = readAll(
        [&] { return openXlsSource(TestSupport::readFile(path), QStringLiteral("m.xls"), {}); });
    QCOMPARE(fromMemory.error, QString());
    // Without this, two readings that both came back empty would count as equal.
    QVERIFY(!fromFile.records.isEmpty());
    QCOMPARE(fromMemory.records, fromFile.records);
    QCOMPARE(fromMemory.lines, fromFile.lines);
}

void TestXlsSource::readsASmallWorkbookFromTheMiniStream_data()
{
    QTest::addColumn<int>("records");
    // 64-byte sectors: a workbook of one sector's records, and of many.
    QTest::newRow("a workbook of a few records") << 1;
    QTest::newRow("a workbook of a hundred records, in sectors that follow each other") << 100;
}

void TestXlsSource::readsASmallWorkbookFromTheMiniStream()
{
    QFETCH(int, records);
    // Strings 0 and 1 of the table name the fields; string 2 is the name repeated in every record.
    QByteArray cells = labelSst(0, 0, 0) + labelSst(0, 1, 1);
    Table expected;
    for (int r = 1; r <= records; ++r) {
        cells += number(quint16(r), 0, r) + labelSst(quint16(r), 1, 2);
        expected << QStringList{QString::number(r), QStringLiteral("张三")};
    }
    const QByteArray stream =
        workbook(sst({"编号", "姓名", "张三"}), {{QStringLiteral("名单"), cells}});
    // Compound files keep only streams shorter than 4096 bytes in the mini stream. If more records
    // are added and this fails, the test no longer covers what it is for.
    QVERIFY(stream.size() < 4096);
    const Reading r = readBytes(miniCompoundFile(QStringLiteral("Workbook"), stream));
    QCOMPARE(r.error, QString());
    QCOMPARE(r.header, (QStringList{"编号", "姓名"}));
    QCOMPARE(r.records, expected);
}

void TestXlsSource::activeSheet_data()
{
    QTest::addColumn<QByteArray>("windows");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("read");

    // The number given to window1 is the index of the active sheet counted from 0, so 1 is
    // "Second" and 2 is "Third".
    QTest::newRow("the sheet the workbook was saved on, not the first")
        << window1(1) << QString() << "Second";
    QTest::newRow("the first window's sheet, when the workbook has two windows")
        << window1(2) + window1(1) << QString() << "Third";
    QTest::newRow("without a window, the first sheet") << QByteArray() << QString() << "First";
    QTest::newRow("a sheet the workbook does not have: the first sheet")
        << window1(7) << QString() << "First";
    // Asked for as "third" and found as "Third": names match whatever their case, and sheetName
    // gives the workbook's own spelling.
    QTest::newRow("a sheet named is read whichever was saved on") << window1(1) << "third"
                                                                  << "Third";
}

void TestXlsSource::activeSheet()
{
    QFETCH(QByteArray, windows);
    QFETCH(QString, sheet);
    QFETCH(QString, read);

    // Each sheet's one record names it.
    QList<std::pair<QString, QByteArray>> sheets;
    // The cells carry their text themselves, so the globals need no table of strings and hold only
    // the windows under test.
    for (const QString &name :
         {QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third")})
        sheets.append({name, label(0, 0, QStringLiteral("Name")) + label(1, 0, name)});
    const QByteArray book = compoundFile({{QStringLiteral("Workbook"), workbook(windows, sheets)}});
    RecordSourceOptions options;
    options.sheet = sheet;
    // Opened directly, not through readAll, because the test asks the source itself for its sheet
    // names.
    const std::unique_ptr<RecordSource> source =
        openXlsSource(book, QStringLiteral("made.xls"), options);
    QCOMPARE(source->sheetName(), read);
    QCOMPARE(source->sheetNames(), QStringList({"First", "Second", "Third"}));
    MergeRecord record;
    QVERIFY(source->next(record));
    // The name alone could be right while another sheet's cells are read; the record shows which
    // sheet they came from.
    QCOMPARE(record.value(0).text, read);
}

void TestXlsSource::rowsAsTheUserSeesThem_data()
{
    RowsAsSeen::addColumns();

    // Row 1 the header, then Ann, Bob and Cy in rows 2 to 4, each row's
    // record before its cells as spreadsheet programs write them.
    const auto rows = [](quint16 bobFlags) {
        const QByteArray header = label(0, 0, QStringLiteral("Name")) + label(0, 1, "Score");
        return rowRecord(0, 0) + rowRecord(1, 0) + rowRecord(2, bobFlags) + rowRecord(3, 0) +
               header + label(1, 0, "Ann") + number(1, 1, 1) + label(2, 0, "Bob") +
               number(2, 1, 2) + label(3, 0, "Cy") + number(3, 1, 3);
    };
    RowsAsSeen::addRow("a hidden row is no record, and the records keep their rows' numbers",
                       rows(0x0020), false, RowsAsSeen::AnnAndCy, {2, 4});
    RowsAsSeen::addRow("asked for, a hidden row is a record again", rows(0x0020), true,
                       RowsAsSeen::Everyone, {2, 3, 4});
    // The hidden flag 0x0020 comes together with another one here, so it must be tested as a bit,
    // not by comparing the whole value.
    RowsAsSeen::addRow("a row a filter leaves out, hidden and out of step with the default height, "
                       "is no record",
                       rows(0x0020 | 0x0040), false, RowsAsSeen::AnnAndCy, {2, 4});
    RowsAsSeen::addRow("the rows of a collapsed group are hidden rows", rows(0x0020 | 0x0001),
                       false, RowsAsSeen::AnnAndCy, {2, 4});
    // The group flag alone hides nothing; together with 0x0020 in the row above it does.
    RowsAsSeen::addRow("a row in a group that is open is a record", rows(0x0001), false,
                       RowsAsSeen::Everyone, {2, 3, 4});
    RowsAsSeen::addRow("a hidden row whose record comes first of several is no record",
                       rowRecord(0, 0) + rowRecord(1, 0x0020) + rowRecord(2, 0) +
                           label(0, 0, "Name") + label(0, 1, "Score") + label(1, 0, "Ann") +
                           number(1, 1, 1) + label(2, 0, "Bob") + number(2, 1, 2),
                       false, Table{{"Bob", "2"}}, {3});
    RowsAsSeen::addRow("a row whose cells are all empty, between records, is no record",
                       label(0, 0, "Name") + label(0, 1, "Score") + label(1, 0, "Ann") +
                           number(1, 1, 1) + label(2, 0, QString()) + label(2, 1, QString()) +
                           label(3, 0, "Cy") + number(3, 1, 3),
                       true, RowsAsSeen::AnnAndCy, {2, 4});
}

void TestXlsSource::rowsAsTheUserSeesThem()
{
    const RowsAsSeen::Case c = RowsAsSeen::current();
    // The labels and numbers of these sheets need nothing from the globals, which are therefore
    // empty.
    const QByteArray book = oneSheet({}, c.sheet);
    SheetTestSupport::compareRecords(
        readAll([&] { return openXlsSource(book, QStringLiteral("made.xls"), c.options); }),
        RowsAsSeen::Header, c.records, c.lines);
}

// Runs the tests without a GUI application. The .moc file included after it is needed because a
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestXlsSource)
#include "test_xlssource.moc"
