// The ODS reader on any bytes: a whole archive (an input starting "PK"), or
// a content.xml packed into a sound archive so that mutations reach the XML.
// Every read ends in records or a message naming the file.
#include "OdsSource.h"
#include "SheetFuzz.h"
#include "ZipArchive.h"

#include <QByteArray>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const QByteArray archive =
        input.startsWith("PK")
            ? input
            : SheetFuzz::storedZip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                                    {"content.xml", input}});
    const QString name = QStringLiteral("fuzz.ods");
    SheetFuzz::checkRead(name, [&] {
        return openOdsSource(
            ZipArchive::fromMemory(archive, name, QStringLiteral("an ODS spreadsheet")), {});
    });
    return 0;
}
