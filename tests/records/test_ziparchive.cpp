// Zip archives and their entries, from files and from memory, within limits.
#include "ZipArchive.h"

#include "Exception.h"
#include "TestSupport.h"
#include "ZipMaker.h"

#include <QtTest>

namespace {

QString fixture(const QString &name)
{
    return TestSupport::dataPath(QStringLiteral("merge/") + name);
}

// The whole entry, or the message of the Exception that stopped it.
QByteArray readEntry(const ZipArchive &archive, const QString &name, QString &error)
{
    // The entry is read in pieces of up to 1000 bytes, and an empty piece is its end. "error" is
    // set only on failure, so the caller must pass it in empty. What was read before a failure is
    // still returned, and so the bytes mean nothing until "error" has been looked at.
    QByteArray all;
    try {
        const std::unique_ptr<ZipEntry> entry = archive.openEntry(name);
        for (QByteArray chunk = entry->read(1000); !chunk.isEmpty(); chunk = entry->read(1000))
            all += chunk;
    } catch (const Exception &e) {
        error = e.message();
    }
    return all;
}

} // namespace

// The limits and the damaged entry use a fixture from the disk, while craftedArchives uses
// archives from ZipMaker, whose headers can say something other than their data.
class TestZipArchive : public QObject
{
    Q_OBJECT

private slots:
    void readsEntries();
    void limits_data();
    void limits();
    void damagedEntry();
    void craftedArchives_data();
    void craftedArchives();
};

void TestZipArchive::readsEntries()
{
    const QString path = fixture(QStringLiteral("basic.ods"));
    const auto fromFile = ZipArchive::open(path, QStringLiteral("an ODS spreadsheet"));
    const auto fromMemory =
        ZipArchive::fromMemory(TestSupport::readFile(path), QStringLiteral("memory.ods"),
                               QStringLiteral("an ODS spreadsheet"));
    // Both ways of opening must behave alike, so the same checks run over each. The loop borrows
    // plain pointers, and the two owners above it outlive them.
    for (const ZipArchive *archive : {fromFile.get(), fromMemory.get()}) {
        QString error;
        QCOMPARE(readEntry(*archive, QStringLiteral("mimetype"), error),
                 QByteArray("application/vnd.oasis.opendocument.spreadsheet"));
        QCOMPARE(error, QString());
        QVERIFY(archive->contains(QStringLiteral("META-INF/manifest.xml")));
        QVERIFY2(archive->contains(QStringLiteral("meta-inf/Manifest.xml")),
                 "part names do not depend on case");
        QVERIFY(!archive->contains(QStringLiteral("styles.xml")));
        // A missing entry is reported when it is opened, and the message starts with the archive's
        // name: the path for the one from the file, "memory.ods" for the other.
        readEntry(*archive, QStringLiteral("styles.xml"), error);
        QCOMPARE(error, archive->name() + QStringLiteral(": the archive has no styles.xml"));
    }
}

// The ratio of unpacked to packed size counts only once more than ratioFloor bytes have been
// unpacked, because small and repetitive parts may well pack tightly. An empty message means that
// the entry must read to its end.
void TestZipArchive::limits_data()
{
    QTest::addColumn<qint64>("maxEntrySize");
    QTest::addColumn<qint64>("maxRatio");
    QTest::addColumn<qint64>("ratioFloor");
    QTest::addColumn<QString>("message");

    const QString entry = QStringLiteral("%1: xl/worksheets/sheet1.xml ");
    QTest::newRow("an entry whose header says it is too large")
        << qint64(100) << qint64(100) << qint64(1)
        << entry + "unpacks to more than 100 bytes (a zip bomb?)";
    // 256 << 20 is 256 MiB, far above this sheet, so that the ratio is the one limit it can meet.
    QTest::newRow("an entry that inflates more than 2 times, past 100 bytes")
        << (qint64(256) << 20) << qint64(2) << qint64(100)
        << entry + "unpacks to more than 2 times its packed size (a zip bomb?)";
    // The floor is now 1 MiB, which the sheet does not reach, so the same ratio of 2 no longer
    // stops it.
    QTest::newRow("the same, below the size the ratio counts from")
        << (qint64(256) << 20) << qint64(2) << (qint64(1) << 20) << QString();
}

void TestZipArchive::limits()
{
    QFETCH(qint64, maxEntrySize);
    QFETCH(qint64, maxRatio);
    QFETCH(qint64, ratioFloor);
    QFETCH(QString, message);

    const QString path = fixture(QStringLiteral("plain.xlsx"));
    // The limits are given by position: the largest entry, the largest ratio and the size it
    // counts from.
    const auto archive = ZipArchive::open(path, QStringLiteral("an XLSX workbook"),
                                          {maxEntrySize, maxRatio, ratioFloor});
    QString error;
    readEntry(*archive, QStringLiteral("xl/worksheets/sheet1.xml"), error);
    // An empty message has no %1, and arg() would print a warning for it.
    QCOMPARE(error, message.isEmpty() ? QString() : message.arg(path));
}

void TestZipArchive::damagedEntry()
{
    // Bytes in the middle of the packed sheet turned around.
    QByteArray bytes = TestSupport::readFile(fixture(QStringLiteral("plain.xlsx")));
    // The first match is the name in the entry's local header, 24 bytes long, so 40 bytes on lies
    // past the name and in the packed data. The directory at the end of the archive stays whole,
    // and the archive still opens.
    const qsizetype at = bytes.indexOf("xl/worksheets/sheet1.xml") + 40;
    // Inverting all the bits changes every one of the 16 bytes, whatever it was.
    for (qsizetype i = at; i < at + 16; ++i)
        bytes[i] = char(~bytes[i]);
    const auto archive = ZipArchive::fromMemory(bytes, QStringLiteral("memory.xlsx"),
                                                QStringLiteral("an XLSX workbook"));
    QString error;
    readEntry(*archive, QStringLiteral("xl/worksheets/sheet1.xml"), error);
    // Only the start is compared, since the reason in brackets depends on where the unpacking
    // trips over the changed bytes.
    QVERIFY2(error.startsWith(QStringLiteral("memory.xlsx: xl/worksheets/sheet1.xml is damaged (")),
             qPrintable(error));
}

void TestZipArchive::craftedArchives_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<qint64>("maxEntrySize");
    QTest::addColumn<QString>("message"); // empty: the sheet reads whole, as it was packed

    using ZipMaker::Entry;
    const QByteArray sheetName = "xl/worksheets/sheet1.xml";
    // 2 << 20 is 2,097,152 elements of 4 bytes each.
    const QByteArray sheet = "<worksheet><sheetData>" + QByteArray("<x/>").repeated(2 << 20) +
                             "</sheetData></worksheet>"; // 8 MiB, packed about 1000 to 1
    const qint64 packed = ZipMaker::deflate(sheet).size();
    const qint64 limit = qint64(256) << 20;
    const QString sheetIs = QStringLiteral("memory.xlsx: xl/worksheets/sheet1.xml ");

    const QByteArray text = "Name,Score\n" + QByteArray("张三,12\n").repeated(1000);
    const qint64 textPacked = ZipMaker::deflate(text).size();
    // craftedArchives also reads a.txt when there is one and compares it with the sheet, so both
    // entries must hold the same text.
    QTest::newRow("a stored and a deflated entry side by side")
        << ZipMaker::archive({{.name = "a.txt", .data = text, .deflated = false},
                              {.name = sheetName, .data = text}})
        << limit << QString();
    // Measured by the declared size the ratio would be about 1000 / 25 = 40, below the limit of
    // 100; by the bytes really used it is about 1000. The padding of 24 times the packed size
    // fills the declared 25, so the entry does not run into anything behind it.
    QTest::newRow("a packed size that the headers make 25 times larger, padded to fit: the "
                  "ratio counts the packed bytes the entry used")
        << ZipMaker::archive({{.name = sheetName,
                               .data = sheet,
                               .declaredPacked = packed * 25,
                               .padding = QByteArray(packed * 24, '\0')}})
        << limit << sheetIs + "unpacks to more than 100 times its packed size (a zip bomb?)";
    // 3 << 20 declares 3 MiB of packed data, while the whole archive has only some kilobytes.
    QTest::newRow("a packed size that the headers make larger than the file")
        << ZipMaker::archive({{.name = sheetName, .data = sheet, .declaredPacked = 3 << 20}})
        << limit
        << "memory.xlsx: the zip archive is damaged (the packed data of "
           "xl/worksheets/sheet1.xml runs into the archive's directory)";

    // Data that passes the limits on its own, each time it is inflated.
    const Entry strings{.name = "xl/sharedStrings.xml", .data = text, .sharesHeaderOf = 0};
    // sharesHeaderOf gives the index of the entry whose local header is used again, here that of
    // the sheet at index 0.
    QTest::newRow("two entries of the directory at one local header")
        << ZipMaker::archive({{.name = sheetName, .data = text}, strings}) << limit
        << "memory.xlsx: xl/worksheets/sheet1.xml and xl/sharedStrings.xml share their packed "
           "data (a zip bomb?)";
    // Some tools write part names with backslashes.
    QTest::newRow("an entry named with backslashes is found by its name with slashes")
        << ZipMaker::archive({{.name = "xl\\worksheets\\sheet1.xml", .data = text}}) << limit
        << QString();
    // The names are turned to slashes for finding an entry, but the message gives them as the
    // archive has them.
    QTest::newRow("entries named with backslashes at one local header are refused all the same")
        << ZipMaker::archive({{.name = "xl\\worksheets\\sheet1.xml", .data = text},
                              {.name = "xl\\sharedStrings.xml", .data = text, .sharesHeaderOf = 0}})
        << limit
        << "memory.xlsx: xl\\worksheets\\sheet1.xml and xl\\sharedStrings.xml share their packed "
           "data (a zip bomb?)";
    // With the sheet this makes 10,005 entries. The message names the first pair that shares its
    // data.
    QList<Entry> many{{.name = sheetName, .data = text}};
    for (int i = 0; i < 10004; ++i)
        many << Entry{.name = "xl/media/image" + QByteArray::number(i) + ".png",
                      .data = text,
                      .sharesHeaderOf = 0};
    QTest::newRow("ten thousand entries at one local header, as in the bomb that inflates one "
                  "block for each of them")
        << ZipMaker::archive(many) << limit
        << "memory.xlsx: xl/worksheets/sheet1.xml and xl/media/image0.png share their packed "
           "data (a zip bomb?)";
    const QByteArray next = "xl/styles.xml";
    // A local header is 30 bytes and the name, here 13 bytes. The declared size thus ends exactly
    // where the second entry ends, short of the directory, and the overlap is the fault that must
    // be found.
    const qint64 nextLength = 30 + next.size() + textPacked;
    QTest::newRow("a packed size that takes in the next entry's header and data")
        << ZipMaker::archive(
               {{.name = sheetName, .data = text, .declaredPacked = textPacked + nextLength},
                {.name = next, .data = text}})
        << limit
        << "memory.xlsx: xl/worksheets/sheet1.xml and xl/styles.xml share their packed data (a "
           "zip bomb?)";

    // What the reader must keep doing now that it inflates the data itself.
    QTest::newRow("an entry that inflates past the limit while its header says it does not")
        << ZipMaker::archive({{.name = sheetName, .data = sheet, .declaredSize = 100}})
        << (qint64(1) << 20) << sheetIs + "unpacks to more than 1 MiB (a zip bomb?)";
    // One byte too many in the header is enough: the size unpacked has to be the one declared.
    QTest::newRow("an entry that inflates to less than its header says")
        << ZipMaker::archive({{.name = sheetName, .data = text, .declaredSize = text.size() + 1}})
        << limit << sheetIs + "is damaged (Zip archive inconsistent)";
    // The data itself is whole here, so nothing but the check sum can tell.
    QTest::newRow("a CRC that is not the data's")
        << ZipMaker::archive({{.name = sheetName, .data = text, .crcFlip = 1}}) << limit
        << sheetIs + "is damaged (CRC error)";
    QTest::newRow("a deflate stream cut short by the packed size")
        << ZipMaker::archive({{.name = sheetName, .data = text, .declaredPacked = textPacked - 8}})
        << limit << sheetIs + "is damaged (Premature end of file)";
    // Stored data has no end mark of its own, so the fault shows in the two sizes, which must be
    // equal for it.
    QTest::newRow("a stored entry cut short by the packed size")
        << ZipMaker::archive({{.name = sheetName,
                               .data = text,
                               .deflated = false,
                               .declaredPacked = text.size() - 8}})
        << limit << sheetIs + "is damaged (Zip archive inconsistent)";
    // The text is stored as it is, but the header calls it deflated.
    QTest::newRow("packed data that is no deflate stream")
        << ZipMaker::archive({{.name = sheetName, .data = text, .deflated = false, .method = 8}})
        << limit << sheetIs + "is damaged (Compressed data invalid)";
    QTest::newRow("a method other than stored and deflated")
        << ZipMaker::archive({{.name = sheetName, .data = text, .deflated = false, .method = 12}})
        << limit << sheetIs + "is packed with a method this program cannot unpack";
}

// The archive opened from memory and its sheet read whole.
void TestZipArchive::craftedArchives()
{
    QFETCH(QByteArray, archive);
    QFETCH(qint64, maxEntrySize);
    QFETCH(QString, message);

    const QString sheet = QStringLiteral("xl/worksheets/sheet1.xml");
    QString error;
    QByteArray data;
    // readEntry catches its own exceptions, so the catch below is for those that fromMemory throws
    // while it opens the archive.
    try {
        // The ratio of 100 counts from 4 MiB. The sheet of 8 MiB gets past that, while the text of
        // 10,011 bytes stays far below it and may pack as tightly as it likes.
        const auto zip = ZipArchive::fromMemory(archive, QStringLiteral("memory.xlsx"),
                                                QStringLiteral("an XLSX workbook"),
                                                {maxEntrySize, 100, qint64(4) << 20});
        data = readEntry(*zip, sheet, error);
        if (error.isEmpty() && zip->contains(QStringLiteral("a.txt")))
            QCOMPARE(readEntry(*zip, QStringLiteral("a.txt"), error), data);
    } catch (const Exception &e) {
        error = e.message();
    }
    QCOMPARE(error, message);
    // The cases without a message all pack this one text, so a new case of that kind must use it
    // too.
    if (message.isEmpty())
        QCOMPARE(data, "Name,Score\n" + QByteArray("张三,12\n").repeated(1000));
}

// A QCoreApplication is enough, as nothing here needs a display.
QTEST_GUILESS_MAIN(TestZipArchive)
#include "test_ziparchive.moc"
