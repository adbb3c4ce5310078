/*
 * Wraps fragments of XML from a test in the parts that a workbook or spreadsheet needs, and packs
 * them as a ZIP archive in memory. The fragments and sheet names go in as they are, without
 * escaping, so a caller has to give well-formed XML with & and < already written as entities. The
 * overloads that take only rows pass them on to the fuller ones as a single sheet named Sheet1.
 */
#pragma once

#include "ZipMaker.h"

#include <QByteArray>
#include <QList>
#include <QPair>

// Small workbooks and spreadsheets written by the test, each part as its
// XML: a case shows the few elements that make it, and nothing else.
namespace SheetMaker {

// A sheet's name and the rows of its sheetData (XLSX) or table (ODS).
using Sheet = QPair<QByteArray, QByteArray>;

// The members after the sheets have defaults, so a test names only those its case is about.
struct Xlsx
{
    QList<Sheet> sheets;
    QByteArray workbookExtra{}; // elements before <sheets>: bookViews, workbookPr, extLst
    // A cell's s attribute picks one of these by position, counted from 0.
    QByteArray cellXfs{};       // the <xf> of each cell style; none: no styles part
    bool backslashes = false;   // the parts named with backslashes, as some tools write them
};

inline QByteArray xlsx(const Xlsx &book)
{
    const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    QByteArray sheets;
    QByteArray rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                      "relationships\">";
    QList<ZipMaker::Entry> entries;
    // Takes the path by value because replace() changes it in place: "xl/workbook.xml" becomes
    // "xl\workbook.xml". Only the names of the entries go through here; the targets in the
    // relationships keep their slashes, so the two differ when backslashes is set.
    const auto name = [&](QByteArray path) {
        return book.backslashes ? path.replace('/', '\\') : path;
    };
    // One number, from 1, ties together a sheet's id, its relationship and its part: the first
    // sheet is rId1 and sheet1.xml. The order of the list is thus the order of the sheets in the
    // workbook.
    for (qsizetype i = 0; i < book.sheets.size(); ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        sheets += "<sheet name=\"" + book.sheets[i].first + "\" sheetId=\"" + n + "\" r:id=\"rId" +
                  n + "\"/>";
        rels += "<Relationship Id=\"rId" + n + "\" Type=\"" + rel +
                "/worksheet\" Target=\"worksheets/sheet" + n + ".xml\"/>";
        entries.append({.name = name("xl/worksheets/sheet" + n + ".xml"),
                        .data = "<worksheet xmlns=\"" + main + "\"><sheetData>" +
                                book.sheets[i].second + "</sheetData></worksheet>"});
    }
    // The workbook does not mention the styles part; a reader finds it by the type of its
    // relationship. The id rIdS cannot clash with the numbered ones of the sheets.
    if (!book.cellXfs.isEmpty()) {
        rels += "<Relationship Id=\"rIdS\" Type=\"" + rel + "/styles\" Target=\"styles.xml\"/>";
        entries.append({.name = name("xl/styles.xml"),
                        .data = "<styleSheet xmlns=\"" + main + "\"><cellXfs>" + book.cellXfs +
                                "</cellXfs></styleSheet>"});
    }
    rels += "</Relationships>";
    // Written last, when the sheets and styles have added their relationships. There is no
    // _rels/.rels entry, so a reader has to know the workbook by its usual path.
    entries.append({.name = name("xl/_rels/workbook.xml.rels"), .data = rels});
    entries.append({.name = name("xl/workbook.xml"),
                    .data = "<workbook xmlns=\"" + main + "\" xmlns:r=\"" + rel + "\">" +
                            book.workbookExtra + "<sheets>" + sheets + "</sheets></workbook>"});
    return ZipMaker::archive(entries);
}

// One sheet of rows, nothing else.
inline QByteArray xlsx(const QByteArray &rows)
{
    // Naming the type Xlsx picks the other overload; passing the rows alone would call this one
    // again.
    return xlsx(Xlsx{.sheets = {{"Sheet1", rows}}});
}

struct Ods
{
    QList<Sheet> sheets;
    // Null and empty differ here: left out, it is null and no settings are written, while ""
    // writes settings with an empty ActiveTable.
    QByteArray activeTable{}; // the settings' ActiveTable; none: no settings part
};

inline QByteArray ods(const Ods &book)
{
    QByteArray tables;
    for (const Sheet &sheet : book.sheets)
        tables +=
            "<table:table table:name=\"" + sheet.first + "\">" + sheet.second + "</table:table>";
    // The calcext prefix is declared so that the rows may use Calc's extension attributes; an
    // undeclared prefix would be an XML namespace error.
    QList<ZipMaker::Entry> entries{
        {.name = "mimetype",
         .data = "application/vnd.oasis.opendocument.spreadsheet",
         .deflated = false},
        {.name = "content.xml",
         .data = "<office:document-content "
                 "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                 "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                 "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                 "xmlns:calcext=\"urn:org:documentfoundation:names:experimental:calc:xmlns:"
                 "calcext:1.0\"><office:body><office:spreadsheet>" +
                 tables + "</office:spreadsheet></office:body></office:document-content>"}};
    // The active table is a setting of a view, so its name has to sit inside an entry of the Views
    // map, nested as office programs write it.
    if (!book.activeTable.isNull())
        entries.append(
            {.name = "settings.xml",
             .data = "<office:document-settings "
                     "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                     "xmlns:config=\"urn:oasis:names:tc:opendocument:xmlns:config:1.0\">"
                     "<office:settings><config:config-item-set config:name=\"ooo:view-settings\">"
                     "<config:config-item-map-indexed config:name=\"Views\"><config:config-item-"
                     "map-entry><config:config-item config:name=\"ViewId\" config:type=\"string\">"
                     "view1</config:config-item><config:config-item config:name=\"ActiveTable\" "
                     "config:type=\"string\">" +
                     book.activeTable +
                     "</config:config-item></config:config-item-map-entry></config:config-item-"
                     "map-indexed></config:config-item-set></office:settings>"
                     "</office:document-settings>"});
    return ZipMaker::archive(entries);
}

// One sheet of rows, nothing else.
inline QByteArray ods(const QByteArray &rows)
{
    return ods(Ods{.sheets = {{"Sheet1", rows}}});
}

} // namespace SheetMaker
