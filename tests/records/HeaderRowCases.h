/*
 * Turns small sheets, given as rows of texts, into XLSX or ODS bytes in memory, and holds the test
 * data and comparisons for finding the header row in them. xlsxOf and odsOf write the files,
 * addCases fills Qt Test's data table, and check opens the bytes with the opener its caller passes
 * and compares what was read. addCases has to run in the test's data function before check does,
 * and the column names and types of the two have to stay the same. addTitleFileCases and
 * checkTitleFile are a second such pair, for files read from disk.
 */
#pragma once

#include "RecordSource.h"
#include "SheetTestSupport.h"
#include "ZipMaker.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QtTest>

// Where a sheet's header is, the same for XLSX and ODS: a sheet given as
// rows of texts (an empty row is one without cells), written as either kind
// of file in memory, and the cases both readers are tested on.
namespace HeaderRowCases {

using Rows = QList<QStringList>;

// Makes a text fit to stand inside an XML element: a bare & or < would end the parse. The parts
// carry no XML declaration, so their encoding has to be UTF-8, XML's default.
inline QByteArray escaped(const QString &text)
{
    return text.toHtmlEscaped().toUtf8();
}

// One sheet, "Sheet1", of inline strings.
inline QByteArray xlsxOf(const Rows &rows)
{
    const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QByteArray rels = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const QByteArray package = "http://schemas.openxmlformats.org/package/2006/relationships";
    QByteArray data;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        // An empty row leaves no element, but r still moves on, so the rows after it keep their
        // numbers: for {{}, {"", "名单"}} the first element written is row 2, with the single cell
        // B2.
        if (rows[r].isEmpty())
            continue;
        const QByteArray number = QByteArray::number(r + 1);
        data += "<row r=\"" + number + "\">";
        // The column is one letter counted from A, so a row can have at most 26 texts. An empty
        // text writes no cell, and the gap shows only in the addresses of its neighbours. The
        // xml:space attribute marks blanks as part of the text, which the cases about trimming
        // names rest on.
        for (qsizetype c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].isEmpty())
                data += "<c r=\"" + QByteArray(1, char('A' + c)) + number +
                        "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" + escaped(rows[r][c]) +
                        "</t></is></c>";
        data += "</row>";
    }
    // The parts form a chain: the package's relationships lead to the workbook, whose sheet has
    // the id rId1, and the workbook's own relationships lead from rId1 to the sheet part. The id
    // has to be the same in both places.
    return ZipMaker::archive(
        {{.name = "_rels/.rels",
          .data = "<Relationships xmlns=\"" + package + "\"><Relationship Id=\"rId1\" Type=\"" +
                  rels + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
         {.name = "xl/workbook.xml",
          .data = "<workbook xmlns=\"" + main + "\" xmlns:r=\"" + rels +
                  "\"><sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets>"
                  "</workbook>"},
         {.name = "xl/_rels/workbook.xml.rels",
          .data = "<Relationships xmlns=\"" + package + "\"><Relationship Id=\"rId1\" Type=\"" +
                  rels + "/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
         {.name = "xl/worksheets/sheet1.xml",
          .data = "<worksheet xmlns=\"" + main + "\"><sheetData>" + data +
                  "</sheetData></worksheet>"}});
}

// One table, "Sheet1"; a row of "*n" stands for n equal rows of what follows
// it in the list ("*3", then the row).
inline QByteArray odsOf(const Rows &rows)
{
    QByteArray table;
    qsizetype repeat = 1;
    for (const QStringList &row : rows) {
        // A marker writes nothing itself and sets the count for the next row alone: {"*3"}, {"a"}
        // gives one row element repeated 3 times. A number has to follow the star, as toInt gives
        // 0 otherwise. xlsxOf knows no markers and would write "*3" as a text.
        if (row.size() == 1 && row[0].startsWith(u'*')) {
            repeat = row[0].mid(1).toInt();
            continue;
        }
        table +=
            "<table:table-row table:number-rows-repeated=\"" + QByteArray::number(repeat) + "\">";
        // Cells here carry no address, so an empty text still needs an element, or the texts after
        // it would move one column to the left.
        for (const QString &text : row)
            table += text.isEmpty() ? QByteArray("<table:table-cell/>")
                                    : "<table:table-cell office:value-type=\"string\"><text:p>" +
                                          escaped(text) + "</text:p></table:table-cell>";
        // OpenDocument wants at least one cell in a row, even in an empty one; the row itself has
        // to be there to keep the count of those below.
        if (row.isEmpty())
            table += "<table:table-cell/>";
        table += "</table:table-row>";
        repeat = 1;
    }
    const QByteArray content =
        "<office:document-content "
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body>"
        "<office:spreadsheet><table:table table:name=\"Sheet1\">" +
        table + "</table:table></office:spreadsheet></office:body></office:document-content>";
    // The mimetype entry comes first and uncompressed, as OpenDocument packages have it, so that
    // the type can be told from the file's first bytes.
    return ZipMaker::archive({{.name = "mimetype",
                               .data = "application/vnd.oasis.opendocument.spreadsheet",
                               .deflated = false},
                              {.name = "content.xml", .data = content}});
}

// The columns of a header-row test, and its rows. %1 in a message is the
// file and sheet ("memory.xlsx, sheet Sheet1").
inline void addCases()
{
    using SheetTestSupport::Table;
    // Each case streams its values in the order of these columns. A row of 0 leaves the header to
    // be found, and one from 1 up names it. The lines are the sheet's row numbers of the records,
    // counted from 1. A headerRow or titleRow of 0 means that none was found, and an empty error
    // that the reading succeeds.
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<qint64>("row");
    QTest::addColumn<bool>("skipTitle");
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<Table>("records");
    QTest::addColumn<QList<qint64>>("lines");
    QTest::addColumn<qint64>("headerRow");
    QTest::addColumn<qint64>("titleRow");
    QTest::addColumn<QString>("error");

    const Rows titled{{"2026届获奖名单"}, {"姓名", "学校"}, {"张三", "一中"}};
    QTest::newRow("a title above the names is passed over when asked")
        << titled << qint64(0) << true << QStringList{"姓名", "学校"} << Table{{"张三", "一中"}}
        << QList<qint64>{3} << qint64(2) << qint64(1) << QString();
    QTest::newRow("a title is an error that names the row of the names when not asked")
        << titled << qint64(0) << false << QStringList() << Table() << QList<qint64>() << qint64(0)
        << qint64(0)
        << "%1: row 1 holds only \"2026届获奖名单\", which looks like a title above the field "
           "names in row 2";
    // Empty rows count: the title is in row 2, the names are in row 4 and the record is in row 5.
    QTest::newRow("a title in the second column, over empty rows and the names")
        << Rows{{}, {"", "名单"}, {}, {"姓名", "学校", "奖项"}, {"张三", "", "一等奖"}} << qint64(0)
        << true << QStringList{"姓名", "学校", "奖项"} << Table{{"张三", "", "一等奖"}}
        << QList<qint64>{5} << qint64(4) << qint64(2) << QString();
    QTest::newRow("one name above a column of values is a header, not a title")
        << Rows{{"姓名"}, {"张三"}, {"李四"}} << qint64(0) << false << QStringList{"姓名"}
        << Table{{"张三"}, {"李四"}} << QList<qint64>{2, 3} << qint64(1) << qint64(0) << QString();
    // Neither the title look of row 1 nor skipTitle being false matters once a row is given: there
    // is no error, and titleRow stays 0.
    QTest::newRow("a row given: the rows above it are passed over, a title among them")
        << Rows{{"名单"}, {"说明", "无"}, {"姓名", "学校"}, {"张三", "一中"}} << qint64(3) << false
        << QStringList{"姓名", "学校"} << Table{{"张三", "一中"}} << QList<qint64>{4} << qint64(3)
        << qint64(0) << QString();
    // The header is accepted and only the row below it fails, so header and headerRow are expected
    // together with an error.
    QTest::newRow("row 1 given is the header even below a title look")
        << Rows{{"名单"}, {"姓名", "学校"}} << qint64(1) << true << QStringList{"名单"} << Table()
        << QList<qint64>() << qint64(1) << qint64(0)
        << "%1, cell B2: a value beyond the header's 1 fields";
    QTest::newRow("an empty row given")
        << Rows{{"名单"}, {}, {"姓名"}} << qint64(2) << false << QStringList() << Table()
        << QList<qint64>() << qint64(0) << qint64(0)
        << "%1: row 2 is empty; it should name the fields";
    // The third row is empty and does not count, so the last row named is 2 and not 3.
    QTest::newRow("a row past the end")
        << Rows{{"a"}, {"b"}, {}} << qint64(9) << false << QStringList() << Table()
        << QList<qint64>() << qint64(0) << qint64(0)
        << "%1: no row 9 to name the fields: the sheet's last row with a value is row 2";
    // The third name is a single blank, not an empty text, so both kinds of file do hold a cell
    // for it.
    QTest::newRow("names are trimmed of blanks and full-width spaces, and blank ones after the "
                  "last are no fields")
        << Rows{{"姓名 ", "\u3000学校\u3000", " "}, {"张三", "一中"}} << qint64(0) << false
        << QStringList{"姓名", "学校"} << Table{{"张三", "一中"}} << QList<qint64>{2} << qint64(1)
        << qint64(0) << QString();
    QTest::newRow("a value under a blank name after the last")
        << Rows{{"姓名", "学校", " "}, {"张三", "一中", "多余"}} << qint64(0) << false
        << QStringList{"姓名", "学校"} << Table() << QList<qint64>() << qint64(1) << qint64(0)
        << "%1, cell C2: a value beyond the header's 2 fields";
    // No name follows the blanks, so they are not dropped as trailing ones; the error names the
    // first of them.
    QTest::newRow("a header row of blanks only")
        << Rows{{" ", "\u3000"}, {"张三"}} << qint64(0) << false << QStringList() << Table()
        << QList<qint64>() << qint64(0) << qint64(0)
        << "%1, cell A1: the header has an empty field name";
    // The two texts differ in the file and meet only after trimming. The error names the later
    // cell first, then the earlier one.
    QTest::newRow("names that are the same once trimmed")
        << Rows{{"姓名", "姓名 "}} << qint64(0) << false << QStringList() << Table()
        << QList<qint64>() << qint64(0) << qint64(0)
        << "%1, cell B1: the header names the field \"姓名\" twice (also in cell A1)";
}

// Reads the sheet the rows make as the case says and compares.
template <typename Open>
void check(const QByteArray &file, const QString &name, const QString &kind, Open open)
{
    QFETCH(qint64, row);
    QFETCH(bool, skipTitle);
    QFETCH(QStringList, header);
    QFETCH(SheetTestSupport::Table, records);
    QFETCH(QList<qint64>, lines);
    QFETCH(qint64, headerRow);
    QFETCH(qint64, titleRow);
    QFETCH(QString, error);
    RecordSourceOptions options;
    options.header = {row, skipTitle};
    // These are set only after open has returned, so a failure inside it leaves both at 0, as the
    // cases with an unusable header expect.
    qint64 foundHeader = 0;
    qint64 foundTitle = 0;
    // The rows are asked for inside the lambda because the source is handed on to readAll when it
    // returns and is out of reach afterwards.
    const SheetTestSupport::Reading r = SheetTestSupport::readAll([&] {
        auto source = open(ZipArchive::fromMemory(file, name, kind), options);
        foundHeader = source->headerRow();
        foundTitle = source->titleRow();
        return source;
    });
    // The error is compared first, so that a reading that fails shows its message and not just a
    // header that differs. An empty text skips arg(), which warns when there is no %1 to replace.
    // A failed QCOMPARE returns from check only, not from the function that called it.
    QCOMPARE(r.error, error.isEmpty() ? error : error.arg(name + QStringLiteral(", sheet Sheet1")));
    QCOMPARE(r.header, header);
    QCOMPARE(r.records, records);
    QCOMPARE(r.lines, lines);
    QCOMPARE(foundHeader, headerRow);
    QCOMPARE(foundTitle, titleRow);
}

// The title file as an office suite saves it (tests/data/header/title.*):
// the names below the title, one of them with a blank after it. %1 in the
// message is the file.
inline void addTitleFileCases()
{
    QTest::addColumn<bool>("skipTitle");
    QTest::addColumn<QString>("error");
    QTest::newRow("the title passed over") << true << QString();
    QTest::newRow("the title not passed over")
        << false
        << "%1, sheet title: row 1 holds only \"2026 届学生获奖名单\", which looks like a title "
           "above the field names in row 2";
}

// Reads the title file of tests/data/header named as the case says and compares.
inline void checkTitleFile(const QString &name, SheetTestSupport::FileOpener open)
{
    QFETCH(bool, skipTitle);
    QFETCH(QString, error);
    const QString file = TestSupport::dataPath(QStringLiteral("header/") + name);
    RecordSourceOptions options;
    options.header.skipTitle = skipTitle;
    const SheetTestSupport::Reading r =
        SheetTestSupport::readAll([&] { return open(file, options); });
    // A reading expected to fail is judged by its message alone; there are no records to compare.
    if (!error.isEmpty()) {
        QCOMPARE(r.error, error.arg(file));
        return;
    }
    // The records start at row 3, below the title and the names. The dates are expected as texts
    // in three different notations.
    SheetTestSupport::compareRecords(r, {"姓名", "学校", "奖项", "日期"},
                                     {{"张三", "第一中学", "一等奖", "2026/1/5"},
                                      {"李四", "第二中学", "二等奖", "2026年12月18日"},
                                      {"王五", "第三中学", "三等奖", "2026.3.8"}},
                                     {3, 4, 5});
}

} // namespace HeaderRowCases
