// The .xls reader on any bytes: a whole compound file (an input starting
// D0 CF 11 E0), or the records of a workbook's globals and of its one
// sheet, split at a line "--part--", put into a sound compound file so that
// mutations reach the records. Every read ends in records or a message
// naming the file.
#include "SheetFuzz.h"
#include "XlsMaker.h"
#include "XlsSource.h"

#include <QByteArray>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    QByteArray file = input;
    if (!input.startsWith("\xD0\xCF\x11\xE0")) {
        // One sector of allocation table holds streams of up to about 60 KiB.
        const QList<QByteArray> p = SheetFuzz::parts(input.left(48 << 10));
        file = XlsMaker::compoundFile(
            {{QStringLiteral("Workbook"),
              XlsMaker::workbook(p[0], {{QStringLiteral("Sheet1"), p.value(1)}})}});
    }
    const QString name = QStringLiteral("fuzz.xls");
    SheetFuzz::checkRead(name, [&] { return openXlsSource(file, name, {}); });
    return 0;
}
