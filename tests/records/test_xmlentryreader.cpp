// A zip entry's XML read token by token, within the bounds a sheet reader
// keeps: the archives are made here, byte by byte.
#include "XmlEntryReader.h"

#include "Exception.h"
#include "ZipArchive.h"
#include "ZipMaker.h"

#include <QtTest>

namespace {

// Every token of the entry deep.xml; the message of the Exception that
// stopped the reading, or nothing.
QString readAll(const QByteArray &xml)
{
    // deep.xml is both the entry's name and the part named in the expected messages.
    const QByteArray archive = ZipMaker::archive({{.name = "deep.xml", .data = xml}});
    try {
        const auto zip = ZipArchive::fromMemory(archive, QStringLiteral("memory.xlsx"),
                                                QStringLiteral("an XLSX workbook"));
        // The function passed in gives the place that a message begins with, so the reader's
        // faults start with "memory.xlsx: ".
        XmlEntryReader reader(zip->openEntry(QStringLiteral("deep.xml")),
                              [] { return QStringLiteral("memory.xlsx"); });
        // Nothing is done with the tokens: the loop ends at the end of the document or by an
        // Exception.
        while (reader.readNext() != QXmlStreamReader::EndDocument) {
        }
    } catch (const Exception &e) {
        return e.message();
    }
    return {};
}

// Each level takes 7 bytes, and nested(2) is <a><a></a></a>.
QByteArray nested(qsizetype levels)
{
    return QByteArray("<a>").repeated(levels) + QByteArray("</a>").repeated(levels);
}

} // namespace

class TestXmlEntryReader : public QObject
{
    Q_OBJECT

private slots:
    void depth_data();
    void depth();
};

void TestXmlEntryReader::depth_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("message");

    const QString tooDeep = QStringLiteral(
        "memory.xlsx: deep.xml nests its elements more than 128 levels deep, which no "
        "spreadsheet needs (each level takes memory)");
    // 128 levels are still allowed, so this case and the next hold the bound from both sides.
    QTest::newRow("elements nested as deep as the bound read to the end")
        << nested(128) << QString();
    QTest::newRow("one level deeper is refused") << nested(129) << tooDeep;
    // 7,000,000 bytes of XML, refused at the 129th opening tag and so within the first 400 bytes.
    QTest::newRow("a million levels, a few kilobytes packed, are refused as well")
        << nested(1000000) << tooDeep;
    // The <r> around them counts as well: 1 + 127 makes 128, however often it is repeated.
    QTest::newRow("deep and shallow again a thousand times: only the elements open at once count")
        << "<r>" + nested(127).repeated(1000) + "</r>" << QString();
    // Here 1 + 128 makes 129.
    QTest::newRow("the level too many after shallow siblings")
        << "<r>" + nested(100).repeated(10) + nested(128) + "</r>" << tooDeep;
}

void TestXmlEntryReader::depth()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, message);

    QCOMPARE(readAll(xml), message);
}

QTEST_GUILESS_MAIN(TestXmlEntryReader)
#include "test_xmlentryreader.moc"
