// The XLSX reader on any bytes: a whole archive (an input starting "PK") or
// compound file (one starting D0 CF 11 E0), or
// a workbook's parts packed into a sound archive so that mutations reach the
// XML: the sheet, the shared strings, the styles and the workbook, split at
// lines "--part--". Every read ends in records or a message naming the file.
#include "SheetFuzz.h"
#include "XlsxSource.h"
#include "ZipArchive.h"

#include <QByteArray>
#include <cstdint>

namespace {

const QByteArray Relationships =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

QByteArray workbookArchive(const QByteArray &input)
{
    const QList<QByteArray> p = SheetFuzz::parts(input);
    const QByteArray workbook =
        p.size() > 3 ? p[3]
                     : "<workbook xmlns:r=\"" + Relationships +
                           "\"><sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/>"
                           "</sheets></workbook>";
    const QByteArray rels =
        "<Relationships><Relationship Id=\"rId1\" Type=\"" + Relationships +
        "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" +
        Relationships +
        "/sharedStrings\" Target=\"sharedStrings.xml\"/><Relationship Id=\"rId3\" "
        "Type=\"" +
        Relationships + "/styles\" Target=\"styles.xml\"/></Relationships>";
    QList<std::pair<QByteArray, QByteArray>> entries{
        {"xl/workbook.xml", workbook},
        {"xl/_rels/workbook.xml.rels", rels},
        {"xl/worksheets/sheet1.xml", p[0]},
    };
    if (p.size() > 1 && !p[1].isEmpty())
        entries.append({"xl/sharedStrings.xml", p[1]});
    if (p.size() > 2 && !p[2].isEmpty())
        entries.append({"xl/styles.xml", p[2]});
    return SheetFuzz::storedZip(entries);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    // A compound file goes in whole too: a workbook saved with a password is one.
    const bool whole = input.startsWith("PK") || input.startsWith("\xD0\xCF\x11\xE0");
    const QByteArray archive = whole ? input : workbookArchive(input);
    const QString name = QStringLiteral("fuzz.xlsx");
    SheetFuzz::checkRead(name, [&] {
        return openXlsxSource(
            ZipArchive::fromMemory(archive, name, QStringLiteral("an XLSX workbook")), {});
    });
    return 0;
}
