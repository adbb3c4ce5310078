// Zip archives and their entries, from files and from memory, within limits.
#include "ZipArchive.h"

#include "Exception.h"
#include "TestSupport.h"

#include <QtTest>

namespace {

QString fixture(const QString &name)
{
    return TestSupport::dataPath(QStringLiteral("merge/") + name);
}

// The whole entry, or the message of the Exception that stopped it.
QByteArray readEntry(const ZipArchive &archive, const QString &name, QString &error)
{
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

class TestZipArchive : public QObject
{
    Q_OBJECT

private slots:
    void readsEntries();
    void limits_data();
    void limits();
    void damagedEntry();
};

void TestZipArchive::readsEntries()
{
    const QString path = fixture(QStringLiteral("basic.ods"));
    const auto fromFile = ZipArchive::open(path, QStringLiteral("an ODS spreadsheet"));
    const auto fromMemory =
        ZipArchive::fromMemory(TestSupport::readFile(path), QStringLiteral("memory.ods"),
                               QStringLiteral("an ODS spreadsheet"));
    for (const ZipArchive *archive : {fromFile.get(), fromMemory.get()}) {
        QString error;
        QCOMPARE(readEntry(*archive, QStringLiteral("mimetype"), error),
                 QByteArray("application/vnd.oasis.opendocument.spreadsheet"));
        QCOMPARE(error, QString());
        QVERIFY(archive->contains(QStringLiteral("META-INF/manifest.xml")));
        QVERIFY2(archive->contains(QStringLiteral("meta-inf/Manifest.xml")),
                 "part names do not depend on case");
        QVERIFY(!archive->contains(QStringLiteral("styles.xml")));
        readEntry(*archive, QStringLiteral("styles.xml"), error);
        QCOMPARE(error, archive->name() + QStringLiteral(": the archive has no styles.xml"));
    }
}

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
    QTest::newRow("an entry that inflates more than 2 times, past 100 bytes")
        << (qint64(256) << 20) << qint64(2) << qint64(100)
        << entry + "unpacks to more than 2 times its packed size (a zip bomb?)";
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
    const auto archive = ZipArchive::open(path, QStringLiteral("an XLSX workbook"),
                                          {maxEntrySize, maxRatio, ratioFloor});
    QString error;
    readEntry(*archive, QStringLiteral("xl/worksheets/sheet1.xml"), error);
    QCOMPARE(error, message.isEmpty() ? QString() : message.arg(path));
}

void TestZipArchive::damagedEntry()
{
    // Bytes in the middle of the packed sheet turned around.
    QByteArray bytes = TestSupport::readFile(fixture(QStringLiteral("plain.xlsx")));
    const qsizetype at = bytes.indexOf("xl/worksheets/sheet1.xml") + 40;
    for (qsizetype i = at; i < at + 16; ++i)
        bytes[i] = char(~bytes[i]);
    const auto archive = ZipArchive::fromMemory(bytes, QStringLiteral("memory.xlsx"),
                                                QStringLiteral("an XLSX workbook"));
    QString error;
    readEntry(*archive, QStringLiteral("xl/worksheets/sheet1.xml"), error);
    QVERIFY2(error.startsWith(QStringLiteral("memory.xlsx: xl/worksheets/sheet1.xml is damaged (")),
             qPrintable(error));
}

QTEST_GUILESS_MAIN(TestZipArchive)
#include "test_ziparchive.moc"
