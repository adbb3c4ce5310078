// Comma- and tab-separated data files read as a stream of records.
#include "CsvSource.h"

#include "Exception.h"
#include "RecordSource.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>

using TestSupport::dataPath;
using TestSupport::writeFile;

namespace {

// Every split of a character, a line break or a doubled quote between two
// reads is met by one of these; the last is what a file is read in.
const QList<qsizetype> ChunkSizes = {1, 2, 3, 5, CsvSource::DefaultChunkSize};

// What a whole file gave: its header and records, or the error that ended it.
struct Read
{
    // Stays empty when the source could not even be opened, since the header is known only once
    // construction has succeeded.
    QStringList header;
    QList<QStringList> records;
    QList<qint64> lines;
    // Empty when the reading came to its end. When it is set, header and records still hold what
    // was read before the fault, and several tests check that too.
    QString error;
};

// Asks for records until next() says there are no more, or throws. header() stands outside the
// try, so an Exception from it would go to the caller. Here the header has been read by then, and
// only next() is expected to throw.
Read readAll(RecordSource &source)
{
    Read read;
    read.header = source.header();
    MergeRecord record;
    try {
        while (source.next(record)) {
            QStringList texts;
            for (const MergeValue &value : record) {
                texts.append(value.text);
                // Text has no date type, so a valid date here is a fault of the source. It is
                // reported through error, which makes a test that expects an empty or another
                // message fail. Reading goes on, and a later Exception would replace this message.
                if (value.date.isValid())
                    read.error = QStringLiteral("a text file gave a date");
            }
            read.records.append(texts);
            // Must come after next() and before the following one: dataLine() speaks of the record
            // just read.
            read.lines.append(source.dataLine());
        }
    } catch (const Exception &e) {
        read.error = e.message();
    }
    return read;
}

// Reads bytes from memory through a CsvSource and turns a fault into Read::error, whether the
// constructor or next() threw it. headerRow and titleRow are written only once the constructor has
// succeeded; after a fault there they keep what the caller put in them.
Read readBytes(const QByteArray &bytes, QChar delimiter = u',', const QString &encoding = {},
               qsizetype chunkSize = CsvSource::DefaultChunkSize, const HeaderRow &where = {},
               qint64 *headerRow = nullptr, qint64 *titleRow = nullptr)
{
    // The source takes ownership of the device, so it lives on the heap and must be open for
    // reading before it is moved in.
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    try {
        CsvSource source(std::move(buffer), QStringLiteral("data.csv"), delimiter, encoding,
                         chunkSize, where);
        // Both rows are settled by the constructor, so they can be asked for before a record is
        // read, and they are set even when a later record is at fault.
        if (headerRow)
            *headerRow = source.headerRow();
        if (titleRow)
            *titleRow = source.titleRow();
        return readAll(source);
    } catch (const Exception &e) {
        // The fourth member is error; header, records and lines stay empty, as nothing was read.
        return Read{{}, {}, {}, e.message()};
    }
}

QString chunkName(qsizetype chunkSize)
{
    return QStringLiteral("in reads of %1 bytes").arg(chunkSize);
}

// A file of any length, made as it is read: the head, then the body repeated
// up to the size, then the tail. It counts in served what it handed out,
// which is what a reader has held at most; the count outlives the reader.
class GeneratedFile : public QIODevice
{
public:
    // Keeps a reference to served, which must therefore outlive the device. The caller reads the
    // count after the source, and this device with it, may already be destroyed. size is the
    // length of the whole file, head and tail included.
    GeneratedFile(qint64 &served, QByteArray head, QByteArray body, qint64 size,
                  QByteArray tail = {})
        : m_head(std::move(head)), m_body(std::move(body)), m_tail(std::move(tail)), m_size(size),
          m_at(served)
    {
        // m_at is the caller's variable, so this also sets the caller's count back to zero.
        m_at = 0;
        // Without Unbuffered, QIODevice could fill a buffer of its own with more than the reader
        // asked for, and served would count bytes the reader had not taken.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    // The device is not sequential, so QIODevice works out what is left from size() and its
    // position.
    qint64 size() const override { return m_size; }

protected:
    // Hands out the bytes from m_at on and moves it along, so position and count are one number.
    // It does not look at pos(): a seek would not change what comes next, and the device suits
    // only a reader that goes straight through. At the end it gives 0.
    qint64 readData(char *data, qint64 maxSize) override
    {
        qint64 n = 0;
        for (; n < maxSize && m_at < m_size; ++n, ++m_at)
            data[n] = byteAt(m_at);
        return n;
    }
    // The device is read-only; -1 is how QIODevice is told that nothing could be written.
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    // Works a byte out from its offset, so that a file of 1 GiB takes no memory. With a head of 10
    // bytes and a body of 14, offset 24 gives (24 - 10) % 14 = 0, the first byte of the body's
    // second round. The body must not be empty, or the remainder would divide by zero. The tail
    // takes the last bytes wherever the body has got to, and may cut a round short.
    char byteAt(qint64 at) const
    {
        if (at < m_head.size())
            return m_head.at(at);
        if (at >= m_size - m_tail.size())
            return m_tail.at(at - (m_size - m_tail.size()));
        return m_body.at((at - m_head.size()) % m_body.size());
    }

    QByteArray m_head, m_body, m_tail;
    qint64 m_size;
    // A reference to the caller's count, which doubles as the read position.
    qint64 &m_at;
};

// Copies the code units as they lie in memory, so the result is little-endian on a little-endian
// machine. A character outside the first plane is two units and gives four bytes. No mark is
// added; the rows that want one put it in front.
QByteArray utf16le(const QString &text)
{
    return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

// Swaps the two bytes of each unit: U+59D3 is D3 59 in the little-endian form and 59 D3 here. A
// surrogate pair keeps its order, high half first, because the swap stays within a unit.
QByteArray utf16be(const QString &text)
{
    QByteArray bytes = utf16le(text);
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        std::swap(bytes[i], bytes[i + 1]);
    return bytes;
}

} // namespace

// Qt Test runs each slot as a test. One ending in _data fills a table first, and the slot of the
// same name without the ending then runs once for each row. Most of the tests over a table of
// bytes repeat their row for the sizes in ChunkSizes, so that a result cannot depend on where a
// read happens to end.
class TestCsvSource : public QObject
{
    Q_OBJECT
private slots:
    void readsRecords_data();
    void readsRecords();
    void encoding_data();
    void encoding();
    void characterAcrossTheEndOfTheDecidingBytes();
    void otherTextAfterTheDecidingBytes();
    void cutInsideTheLastCharacter_data();
    void cutInsideTheLastCharacter();
    void badInput_data();
    void badInput();
    void headerNames_data();
    void headerNames();
    void headerRow_data();
    void headerRow();
    void nextReplacesWhatTheRecordHeld();
    void valueLimit_data();
    void valueLimit();
    void recordLimit();
    void fieldCountLimit_data();
    void fieldCountLimit();
    void hugeCellStopsEarly_data();
    void hugeCellStopsEarly();
    void readsAsItGoes();
    void files_data();
    void files();
    void badFiles_data();
    void badFiles();
    void delimiterByFileName_data();
    void delimiterByFileName();
};

// The lines column gives the line in the file where a record begins, counted from 1 with the
// header's lines included. Rows with blank lines or quoted line breaks therefore have gaps in it.
void TestCsvSource::readsRecords_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QChar>("delimiter");
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QList<QStringList>>("records");
    QTest::addColumn<QList<qint64>>("lines");
    const QChar comma = u',';

    QTest::newRow("records end at LF")
        << QByteArray("Name,City\nZhang,Beijing\nLi,Shanghai\n") << comma
        << QStringList{"Name", "City"}
        << QList<QStringList>{{"Zhang", "Beijing"}, {"Li", "Shanghai"}} << QList<qint64>{2, 3};
    QTest::newRow("records end at CRLF")
        << QByteArray("Name,City\r\nZhang,Beijing\r\nLi,Shanghai\r\n") << comma
        << QStringList{"Name", "City"}
        << QList<QStringList>{{"Zhang", "Beijing"}, {"Li", "Shanghai"}} << QList<qint64>{2, 3};
    QTest::newRow("records end at a lone CR")
        << QByteArray("Name,City\rZhang,Beijing\rLi,Shanghai\r") << comma
        << QStringList{"Name", "City"}
        << QList<QStringList>{{"Zhang", "Beijing"}, {"Li", "Shanghai"}} << QList<qint64>{2, 3};
    QTest::newRow("the last record needs no line break")
        << QByteArray("Name,City\nZhang,Beijing") << comma << QStringList{"Name", "City"}
        << QList<QStringList>{{"Zhang", "Beijing"}} << QList<qint64>{2};
    QTest::newRow("a quoted value holds the delimiter and doubled quotes")
        << QByteArray("Name,Note\n\"Li, Wei\",\"said \"\"hi\"\"\"\n") << comma
        << QStringList{"Name", "Note"} << QList<QStringList>{{"Li, Wei", "said \"hi\""}}
        << QList<qint64>{2};
    QTest::newRow("quoted line breaks become LF and count as lines")
        << QByteArray("Name,Address\r\n\"Zhang\",\"Line one\r\nLine two\"\r\n"
                      "Li,\"A\nB\rC\"\r\nWang,x\r\n")
        << comma << QStringList{"Name", "Address"}
        << QList<QStringList>{{"Zhang", "Line one\nLine two"}, {"Li", "A\nB\nC"}, {"Wang", "x"}}
        << QList<qint64>{2, 4, 7};
    QTest::newRow("a quoted header name may hold a line break")
        << QByteArray("\"Given\nname\",City\nLi,Xi'an\n") << comma
        << QStringList{"Given\nname", "City"} << QList<QStringList>{{"Li", "Xi'an"}}
        << QList<qint64>{3};
    QTest::newRow("empty values, quoted or not")
        << QByteArray("A,B,C\n\"\",,x\n") << comma << QStringList{"A", "B", "C"}
        << QList<QStringList>{{"", "", "x"}} << QList<qint64>{2};
    QTest::newRow("a line of only empty values, quoted or not, is no record")
        << QByteArray("A,B,C\n\"\",,\n1,2,3\n") << comma << QStringList{"A", "B", "C"}
        << QList<QStringList>{{"1", "2", "3"}} << QList<qint64>{3};
    // The last line of separators has no line break, so the rule must also hold for a line that
    // the end of the file closes.
    QTest::newRow("the lines of separators a spreadsheet's export leaves at the end are no records")
        << QByteArray("A,B,C\r\n1,2,3\r\n,,\r\n,,\r\n,,") << comma << QStringList{"A", "B", "C"}
        << QList<QStringList>{{"1", "2", "3"}} << QList<qint64>{2};
    // Five empty values under two fields are no error, because a line without a value in it is set
    // aside before its count matters. A value among the extra ones makes the same count an error,
    // as in badInput_data.
    QTest::newRow("a line of more empty values than the header has fields is an empty row too")
        << QByteArray("A,B\n1,2\n,,,,\n3,4\n") << comma << QStringList{"A", "B"}
        << QList<QStringList>{{"1", "2"}, {"3", "4"}} << QList<qint64>{2, 4};
    // A short record is filled up to the header's length, so a caller can take record[i] for each
    // field i without asking for the size.
    QTest::newRow("missing trailing values are empty")
        << QByteArray("A,B,C\n1\n1,2\n") << comma << QStringList{"A", "B", "C"}
        << QList<QStringList>{{"1", "", ""}, {"1", "2", ""}} << QList<qint64>{2, 3};
    QTest::newRow("a blank line at the end is no record")
        << QByteArray("A,B\n1,2\n\n") << comma << QStringList{"A", "B"}
        << QList<QStringList>{{"1", "2"}} << QList<qint64>{2};
    QTest::newRow("blank lines at the end are no records")
        << QByteArray("A,B\r\n1,2\r\n\r\n\r\n\n") << comma << QStringList{"A", "B"}
        << QList<QStringList>{{"1", "2"}} << QList<qint64>{2};
    QTest::newRow("blank lines between records are no records, and the records keep their lines")
        << QByteArray("A,B\n1,2\n\n\r\n3,4\n\n") << comma << QStringList{"A", "B"}
        << QList<QStringList>{{"1", "2"}, {"3", "4"}} << QList<qint64>{2, 5};
    QTest::newRow("the header alone") << QByteArray("A,B\n") << comma << QStringList{"A", "B"}
                                      << QList<QStringList>{} << QList<qint64>{};
    QTest::newRow("the header alone, without a line break")
        << QByteArray("A,B") << comma << QStringList{"A", "B"} << QList<QStringList>{}
        << QList<qint64>{};
    // A quote opens a quoted value only as the value's first character; here the 1 comes before
    // it, so both quotes are kept.
    QTest::newRow("a quote inside an unquoted value is a character")
        << QByteArray("Size\n12\" x 8\"\n") << comma << QStringList{"Size"}
        << QList<QStringList>{{"12\" x 8\""}} << QList<qint64>{2};
    QTest::newRow("blanks around values are kept")
        << QByteArray("A,B\n a , b \n") << comma << QStringList{"A", "B"}
        << QList<QStringList>{{" a ", " b "}} << QList<qint64>{2};
    // After a closing quote the reader has to see what follows to tell it from the first half of a
    // doubled one. Here the file ends instead, and the value must still be complete.
    QTest::newRow("a quoted value at the very end")
        << QByteArray("A\n\"x\"") << comma << QStringList{"A"} << QList<QStringList>{{"x"}}
        << QList<qint64>{2};
    QTest::newRow("Chinese text in UTF-8")
        << QStringLiteral("姓名,奖项\n张三,一等奖\n").toUtf8() << comma
        << QStringList{"姓名", "奖项"} << QList<QStringList>{{"张三", "一等奖"}}
        << QList<qint64>{2};
    // The first U+FEFF is the file's mark and is dropped, so the header is plain A. The second
    // begins a value and stays in it.
    QTest::newRow("a U+FEFF after the start is text")
        << QStringLiteral("\uFEFFA\n\uFEFFx\n").toUtf8() << comma << QStringList{"A"}
        << QList<QStringList>{{QStringLiteral("\uFEFFx")}} << QList<qint64>{2};
    QTest::newRow("tab-separated, with a quoted tab; commas are text")
        << QByteArray("Name\tNote\nLi, Wei\t\"a\tb\"\n") << QChar(u'\t')
        << QStringList{"Name", "Note"} << QList<QStringList>{{"Li, Wei", "a\tb"}}
        << QList<qint64>{2};
    QTest::newRow("semicolon-separated, as with a decimal comma")
        << QByteArray("A;B\n1,5;2\n") << QChar(u';') << QStringList{"A", "B"}
        << QList<QStringList>{{"1,5", "2"}} << QList<qint64>{2};
}

void TestCsvSource::readsRecords()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QChar, delimiter);
    QFETCH(QStringList, header);
    QFETCH(QList<QStringList>, records);
    QFETCH(QList<qint64>, lines);
    // The same bytes must give the same records whether they come one at a time or in one read.
    for (const qsizetype chunkSize : ChunkSizes) {
        const Read read = readBytes(bytes, delimiter, {}, chunkSize);
        // Comes first and names the read size, since a fault would make the comparisons below fail
        // with less to go by.
        QVERIFY2(read.error.isEmpty(), qPrintable(chunkName(chunkSize) + ": " + read.error));
        QCOMPARE(read.header, header);
        QCOMPARE(read.records, records);
        QCOMPARE(read.lines, lines);
    }
}

// An empty given leaves the source to find the encoding itself. encoding is what it must report
// afterwards; a given name comes back spelt as it was given.
void TestCsvSource::encoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");

    const QString text = QStringLiteral("姓名\r\n张三\r\n");
    QTest::newRow("UTF-8 with a mark") << "\xEF\xBB\xBF" + text.toUtf8() << QString() << "UTF-8"
                                       << "姓名"
                                       << "张三";
    QTest::newRow("UTF-8 without a mark") << text.toUtf8() << QString() << "UTF-8"
                                          << "姓名"
                                          << "张三";
    QTest::newRow("ASCII is UTF-8") << QByteArray("Name\nZhang\n") << QString() << "UTF-8"
                                    << "Name"
                                    << "Zhang";
    // D0 would begin a two-byte character in UTF-8, but D5 cannot continue one, so the bytes are
    // not UTF-8 and are read as GB18030.
    QTest::newRow("GBK without a mark is GB18030")
        << QByteArray("\xD0\xD5\xC3\xFB\r\n\xD5\xC5\xC8\xFD\r\n") << QString() << "GB18030"
        << "姓名"
        << "张三";
    // A lone 80 byte is the euro sign in code page 936. The literal is in two pieces because the
    // digits of 100 would otherwise be read as part of the hex escape.
    QTest::newRow("code page 936's euro sign") << QByteArray("\xBD\xB1\xBD\xF0\r\n\x80"
                                                             "100\r\n")
                                               << QString() << "GB18030"
                                               << "奖金"
                                               << "€100";
    // The four bytes 95 32 82 36 are one character, U+20000, which a QString holds as a surrogate
    // pair. Reads of 1, 2 and 3 bytes cut it at different places.
    QTest::newRow("GB18030's four-byte form")
        << QByteArray("\xD0\xD5\xC3\xFB\n\x95\x32\x82\x36\xC3\xF7\n") << QString() << "GB18030"
        << "姓名"
        << "𠀀明";
    QTest::newRow("UTF-16LE with a mark")
        << "\xFF\xFE" + utf16le(QStringLiteral("姓名\r\n𠀀明\r\n")) << QString() << "UTF-16LE"
        << "姓名"
        << "𠀀明";
    QTest::newRow("UTF-16BE with a mark")
        << "\xFE\xFF" + utf16be(QStringLiteral("姓名\r\n𠀀明\r\n")) << QString() << "UTF-16BE"
        << "姓名"
        << "𠀀明";
    QTest::newRow("UTF-16 keeps a U+FEFF after the start")
        << "\xFF\xFE" + utf16le(QStringLiteral("A\n\uFEFFx\n")) << QString() << "UTF-16LE"
        << "A" << QStringLiteral("\uFEFFx");
    // This mark begins with FF FE, which is the whole UTF-16LE mark, so the longer one has to be
    // tried first. The length of 20 is given because the literal holds NUL bytes and would
    // otherwise end at the first of them.
    QTest::newRow("UTF-32LE with a mark")
        << QByteArray("\xFF\xFE\0\0N\0\0\0\n\0\0\0\x2D\x4E\0\0\n\0\0\0", 20) << QString()
        << "UTF-32LE"
        << "N"
        << "中";
    // The bytes are good UTF-8, but the given name wins: the six bytes of the two-character name
    // are paired as E5A7, 93E5 and 908D and give three other characters.
    QTest::newRow("the given encoding overrides the bytes' form") << text.toUtf8() << "GBK"
                                                                  << "GBK"
                                                                  << "濮撳悕"
                                                                  << "寮犱笁";
    // EF BB BF is a mark only for UTF-8. Read as ISO-8859-1 the three bytes are three characters,
    // and they become part of the first field's name.
    QTest::newRow("the given encoding overrides a mark") << QByteArray("\xEF\xBB\xBF"
                                                                       "A\nx\n")
                                                         << "ISO-8859-1"
                                                         << "ISO-8859-1"
                                                         << "\u00EF\u00BB\u00BFA"
                                                         << "x";
    // Giving the encoding does not turn the mark into text when the mark belongs to that encoding.
    QTest::newRow("a given encoding's own mark is dropped")
        << "\xEF\xBB\xBF" + text.toUtf8() << "utf-8"
        << "utf-8"
        << "姓名"
        << "张三";
    QTest::newRow("UTF-16LE given, without a mark")
        << utf16le(QStringLiteral("姓名\n张三\n")) << "UTF-16LE"
        << "UTF-16LE"
        << "姓名"
        << "张三";
    QTest::newRow("any encoding glibc knows") << QByteArray("Caf\xE9\nna\xEFve\n") << "ISO-8859-1"
                                              << "ISO-8859-1"
                                              << "Café"
                                              << "naïve";
}

// Each row is one field and one value, so the second next() must give false: a stray character or
// line break left by the decoder would show as one more record.
void TestCsvSource::encoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, given);
    QFETCH(QString, encoding);
    QFETCH(QString, field);
    QFETCH(QString, value);
    for (const qsizetype chunkSize : ChunkSizes) {
        auto buffer = std::make_unique<QBuffer>();
        buffer->setData(bytes);
        buffer->open(QIODevice::ReadOnly);
        CsvSource source(std::move(buffer), QStringLiteral("data.csv"), u',', given, chunkSize);
        QCOMPARE(source.encoding(), encoding);
        QCOMPARE(source.header(), QStringList{field});
        MergeRecord record;
        QVERIFY(source.next(record));
        QCOMPARE(record.at(0).text, value);
        QVERIFY(!source.next(record));
    }
}

// Only the first 64 KiB decide, and they may end inside a character.
void TestCsvSource::characterAcrossTheEndOfTheDecidingBytes()
{
    // The six bytes of the first line and EncodingPrefix - 8 letters come to EncodingPrefix - 2.
    // The three-byte character then has two bytes inside the part that decides and one after it.
    // If the cut were taken for bad UTF-8, the file would be read as GB18030.
    QByteArray bytes = "Value\n" + QByteArray(CsvSource::EncodingPrefix - 8, 'a');
    bytes += QStringLiteral("中\n").toUtf8();
    QCOMPARE(bytes.indexOf("\xE4") + 2, CsvSource::EncodingPrefix); // two bytes, then one more
    const Read read = readBytes(bytes);
    QCOMPARE(read.error, QString());
    QCOMPARE(read.records,
             QList<QStringList>{{QString(CsvSource::EncodingPrefix - 8, u'a') + "中"}});
}

// The encoding is chosen from the prefix and is not changed later. Text that does not fit it
// further on must be an error with its line, after the records before it have been given, and
// giving the encoding must be a way out.
void TestCsvSource::otherTextAfterTheDecidingBytes()
{
    QByteArray bytes = "Value\n";
    while (bytes.size() < CsvSource::EncodingPrefix)
        bytes += "plain ascii\n";
    // The first loop has filled the prefix with ASCII, so the source has settled on UTF-8 before
    // it meets these GBK bytes.
    bytes += "still ascii\n\xD5\xC5\xC8\xFD\n";
    const qint64 line = bytes.count('\n');
    const Read read = readBytes(bytes);
    QCOMPARE(read.error, QStringLiteral("data.csv, line %1: not valid UTF-8 text, though the "
                                        "file's first 64 KiB are; give the file's encoding to "
                                        "read it")
                             .arg(line));
    QCOMPARE(qint64(read.records.size()), line - 2);
    QCOMPARE(read.records.last(), QStringList{"still ascii"});

    const Read given = readBytes(bytes, u',', QStringLiteral("GBK"));
    QCOMPARE(given.error, QString());
    QCOMPARE(given.records.last(), QStringList{"张三"});
}

// A file that ends inside its last character is cut short: whatever it was
// written in, it says so on its last line rather than print other text.
// Which encoding it is read in, when no mark says, is what its whole
// characters show.
void TestCsvSource::cutInsideTheLastCharacter_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QStringList>>("records");
    QTest::addColumn<QString>("message");

    const QByteArray names = QStringLiteral("姓名\n张伟\n").toUtf8();
    const QString cutUtf8 =
        QStringLiteral("data.csv, line 3: the file ends inside a UTF-8 character");
    QTest::newRow("UTF-8 names, the last character cut after two of its three bytes")
        << names + QStringLiteral("李").toUtf8().left(2) << QList<QStringList>{{"张伟"}} << cutUtf8;
    QTest::newRow("UTF-8 names, the last character cut after one of its three bytes")
        << names + QStringLiteral("李").toUtf8().left(1) << QList<QStringList>{{"张伟"}} << cutUtf8;
    QTest::newRow("UTF-8 names, a four-byte character cut after three")
        << names + QStringLiteral("𠀀").toUtf8().left(3) << QList<QStringList>{{"张伟"}} << cutUtf8;
    // The line that is cut begins with ASCII. It gives no record, not even one holding the part
    // before the cut.
    QTest::newRow("a UTF-8 character cut at the end of a line of ASCII after UTF-8 lines")
        << QStringLiteral("Name\n张伟\nWang ").toUtf8() + QStringLiteral("伟").toUtf8().left(2)
        << QList<QStringList>{{"张伟"}} << cutUtf8;
    // Here the cut lies past the prefix, so it is met while decoding and not while the encoding is
    // chosen. The LFs count the header too: the records are one fewer, and the cut is on the line
    // after the last LF.
    QByteArray large = "Name\n";
    while (large.size() < CsvSource::EncodingPrefix)
        large += QStringLiteral("张伟\n").toUtf8();
    QTest::newRow("a file larger than the bytes that decide, cut the same way")
        << large + QStringLiteral("李").toUtf8().left(2)
        << QList<QStringList>(qsizetype(large.count('\n') - 1), {"张伟"})
        << QStringLiteral("data.csv, line %1: the file ends inside a UTF-8 character")
               .arg(large.count('\n') + 1);

    const QString cutGbk =
        QStringLiteral("data.csv, line 3: the file ends inside a GB18030 character");
    QTest::newRow("GBK names that end in a lead byte alone")
        << QByteArray("\xD0\xD5\xC3\xFB\n\xD5\xC5\xCE\xB0\n\xC0") << QList<QStringList>{{"张伟"}}
        << cutGbk;
    // E5 A1 could be the first two bytes of a three-byte UTF-8 character, but the lines above are
    // not UTF-8. In GB18030 the pair is one whole character, so nothing is cut and the record is
    // given.
    QTest::newRow("GBK names whose last character looks like the start of a UTF-8 one")
        << QByteArray("\xD0\xD5\xC3\xFB\n\xD5\xC5\xCE\xB0\n\xE5\xA1")
        << QList<QStringList>{{"张伟"}, {"濉"}} << QString();
    // With only ASCII before it, no whole character speaks for UTF-8. The pair E4 BC, complete in
    // GB18030, is then read as that rather than reported as a cut UTF-8 character.
    QTest::newRow("ASCII, then one GBK character that looks like the start of a UTF-8 one")
        << QByteArray("Name\nWang\n\xE4\xBC") << QList<QStringList>{{"Wang"}, {"浼"}} << QString();
    // D6 may begin a character in both encodings and is cut in both. As nothing before it shows
    // UTF-8, the message names GB18030.
    QTest::newRow("ASCII, then a lead byte alone: nothing shows UTF-8")
        << QByteArray("Name\nWang\n\xD6") << QList<QStringList>{{"Wang"}} << cutGbk;
}

void TestCsvSource::cutInsideTheLastCharacter()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QStringList>, records);
    QFETCH(QString, message);
    // The records are compared along with the message: the lines before the cut must still be
    // given, and the cut line must not.
    for (const qsizetype chunkSize : ChunkSizes) {
        const Read read = readBytes(bytes, u',', {}, chunkSize);
        QCOMPARE(read.error, message);
        QCOMPARE(read.records, records);
    }
}

// Some of these faults stop the constructor and others come from next() after good records;
// readBytes puts both in error. A message names a line where one can be pointed to, and otherwise
// the file or just the setting.
void TestCsvSource::badInput_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QChar>("delimiter");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("message");
    const QChar comma = u',';

    QTest::newRow("an empty file") << QByteArray() << comma << QString()
                                   << "data.csv is empty; its first line must name the fields";
    QTest::newRow("nothing but a byte-order mark")
        << QByteArray("\xEF\xBB\xBF") << comma << QString()
        << "data.csv is empty; its first line must name the fields";
    QTest::newRow("a blank first line")
        << QByteArray("\r\nName\r\nZhang\r\n") << comma << QString()
        << "data.csv, line 1: the first line is blank; it must name the fields";
    QTest::newRow("a name used twice")
        << QByteArray("Name,City,Name\nZhang,Beijing,Li\n") << comma << QString()
        << "data.csv, line 1: the header names \"Name\" twice "
           "(fields 1 and 3)";
    QTest::newRow("an empty name") << QByteArray("Name,,City\n") << comma << QString()
                                   << "data.csv, line 1: field 2 of the header has no name";
    QTest::newRow("a name of blanks") << QByteArray("Name, ,City\n") << comma << QString()
                                      << "data.csv, line 1: field 2 of the header has no name";
    QTest::newRow("more values than fields")
        << QByteArray("Name,City\nZhang,Beijing\nLi,Xi'an,extra\n") << comma << QString()
        << "data.csv, line 3: 3 values, but the header names only 2 fields";
    QTest::newRow("more values than the one field")
        << QByteArray("Name\nZhang\nLi,Wang\n") << comma << QString()
        << "data.csv, line 3: 2 values, but the header names only 1 field";
    // The count runs to the last value on the line, the empty ones between included: Zhang,
    // Beijing, two empty and x make 5.
    QTest::newRow("a value past the header's fields after empty ones")
        << QByteArray("Name,City\nZhang,Beijing,,,x\n") << comma << QString()
        << "data.csv, line 2: 5 values, but the header names only 2 fields";
    // The two empty names at the end are dropped, which leaves 2 fields. Empty values under them
    // would be let through, but the fourth value here is not empty.
    QTest::newRow("a value under an empty name after the last")
        << QByteArray("姓名,学校,,\n张三,一中,,多余\n") << comma << QString()
        << "data.csv, line 2: 4 values, but the header names only 2 fields";
    // Dropping empty names from the end must not leave a header of no fields; the first one is
    // reported instead.
    QTest::newRow("a header of empty names only")
        << QByteArray(",,\nZhang\n") << comma << QString()
        << "data.csv, line 1: field 1 of the header has no name";
    QTest::newRow("a header of blanks only")
        << QByteArray(" ,\xE3\x80\x80\nZhang\n") << comma << QString()
        << "data.csv, line 1: field 1 of the header has no name";
    // The names are compared after trimming, so the blank after the third does not make it another
    // name.
    QTest::newRow("names that are the same once trimmed")
        << QByteArray("姓名,学校,姓名 \n") << comma << QString()
        << "data.csv, line 1: the header names \"姓名\" twice (fields 1 and 3)";
    QTest::newRow("more values, after a quoted line break")
        << QByteArray("A,B\n\"x\ny\",b\n1,2,3,4\n") << comma << QString()
        << "data.csv, line 4: 4 values, but the header names only 2 fields";
    // The line is that of the opening quote. The quoted value runs on to the end of the file, and
    // naming the end would not help to find the mistake.
    QTest::newRow("an unterminated quoted value")
        << QByteArray("A,B\n1,2\n3,\"four\n5,6\n") << comma << QString()
        << "data.csv, line 3: unterminated quoted field (the quote that opens it here is never "
           "closed)";
    QTest::newRow("an unterminated quoted name")
        << QByteArray("\"A,B\n") << comma << QString()
        << "data.csv, line 1: unterminated quoted field (the quote that opens it here is never "
           "closed)";
    QTest::newRow("text after a closing quote")
        << QByteArray("A,B\n\"x\ny\"z,2\n") << comma << QString()
        << "data.csv, line 3: text after the closing quote of a field (a quote inside a quoted "
           "field is written twice)";
    // The mark has settled the encoding, so the NUL is met while the text is read, and its line is
    // known. The length of 16 counts the mark's 3 bytes and keeps what follows the NUL.
    QTest::newRow("a NUL character after the mark")
        << QByteArray("\xEF\xBB\xBF"
                      "A,B\n1,2\n3\0,4\n",
                      16)
        << comma << QString() << "data.csv, line 3: binary data (a NUL character), not text";
    // The same text without the mark: the NUL is seen while the encoding is being chosen, and the
    // file is refused as a whole, without a line.
    QTest::newRow("a NUL byte without a mark")
        << QByteArray("A,B\n1,2\n3\0,4\n", 13) << comma << QString()
        << "data.csv is not a text file: it holds binary data";
    QTest::newRow("a ZIP archive") << QByteArray("PK\x03\x04\x14\0\0\0", 8) << comma << QString()
                                   << "data.csv is not a text file but a ZIP archive (an .xlsx "
                                      "or .ods sheet, perhaps, under another name)";
    QTest::newRow("an older Office document")
        << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0", 10) << comma << QString()
        << "data.csv is not a text file but an older Office document (an .xls sheet, perhaps, "
           "under another name)";
    // After the mark there is no falling back to GB18030, and the message names UTF-8 alone.
    QTest::newRow("bytes that are not UTF-8 after its mark")
        << QByteArray("\xEF\xBB\xBF"
                      "A\nok\n\xFF\n")
        << comma << QString() << "data.csv, line 3: not valid UTF-8 text";
    QTest::newRow("bytes that are neither UTF-8 nor GB18030")
        << QByteArray("A\n\xD6\xD0\n\xFF\n") << comma << QString()
        << "data.csv, line 3: neither UTF-8 nor GB18030 text";
    QTest::newRow("GB18030 cut short at the end")
        << QByteArray("A\n\xD6") << comma << QString()
        << "data.csv, line 2: the file ends inside a GB18030 character";
    // The seventh byte is the first half of a two-byte unit.
    QTest::newRow("UTF-16 cut short at the end")
        << QByteArray("\xFF\xFE"
                      "A\0\n\0B",
                      7)
        << comma << QString() << "data.csv, line 2: the file ends inside a UTF-16LE character";
    // D840 is a whole unit but only the high half of a pair, and the file ends where the low half
    // should be. It counts as cut short, not as bad text.
    QTest::newRow("UTF-16 ending in half a surrogate pair")
        << QByteArray("\xFF\xFE"
                      "A\0\n\0\x40\xD8",
                      8)
        << comma << QString() << "data.csv, line 2: the file ends inside a UTF-16LE character";
    // DC00 is a low half with no high half before it, and more text follows. That is bad text, not
    // a cut. The literal is split before the B, which would otherwise be taken as a further hex
    // digit.
    QTest::newRow("UTF-16 with a lone surrogate")
        << QByteArray("\xFF\xFE"
                      "A\0\n\0\0\xDC"
                      "B\0",
                      10)
        << comma << QString() << "data.csv, line 2: not valid UTF-16LE text";
    QTest::newRow("bytes that are not the given encoding")
        << QByteArray("A\n\xFF\xFF\n") << comma << "GBK"
        << "data.csv, line 2: not valid GBK text";
    // A fault of the settings and not of the data, so the message does not name the file.
    QTest::newRow("an encoding no one knows") << QByteArray("A\n") << comma << "no-such-encoding"
                                              << "Unknown text encoding \"no-such-encoding\"";
    QTest::newRow("a quote as the delimiter") << QByteArray("A\n") << QChar(u'"') << QString()
                                              << "A quote or a line break cannot be the delimiter";
    QTest::newRow("a line break as the delimiter")
        << QByteArray("A\n") << QChar(u'\n') << QString()
        << "A quote or a line break cannot be the delimiter";
}

void TestCsvSource::badInput()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QChar, delimiter);
    QFETCH(QString, encoding);
    QFETCH(QString, message);
    for (const qsizetype chunkSize : ChunkSizes)
        QCOMPARE(readBytes(bytes, delimiter, encoding, chunkSize).error, message);
}

// A caller reuses one record; nothing of what it held may show through.
void TestCsvSource::nextReplacesWhatTheRecordHeld()
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData("A,B\n1\n\n2,3\n");
    buffer->open(QIODevice::ReadOnly);
    CsvSource source(std::move(buffer), QStringLiteral("data.csv"), u',');
    const QDateTime date(QDate(2024, 6, 1), QTime(9, 0));
    // One value more than the header has fields, each with a date: next() must shorten the record,
    // clear the dates and empty the second value, for which the line has no text.
    MergeRecord record{{"old", date}, {"old", date}, {"old", date}};
    QVERIFY(source.next(record));
    QCOMPARE(record, (MergeRecord{{"1", {}}, {"", {}}}));
    // After a blank line, which is no record.
    record = {{"old", date}, {"old", date}};
    QVERIFY(source.next(record));
    QCOMPARE(record, (MergeRecord{{"2", {}}, {"3", {}}}));
    QVERIFY(!source.next(record));
}

// length is the number of characters the value holds once it is read, not the bytes it takes in
// the file. A value of exactly MaxValueLength is accepted.
void TestCsvSource::valueLimit_data()
{
    QTest::addColumn<bool>("quoted");
    QTest::addColumn<qsizetype>("length");
    QTest::addColumn<QString>("message");
    const QString tooLong = QStringLiteral("data.csv, line 2: the value of \"Note\" is longer than "
                                           "1048576 characters (the limit for one value)");
    QTest::newRow("unquoted, at the limit") << false << CsvSource::MaxValueLength << QString();
    QTest::newRow("unquoted, one more") << false << CsvSource::MaxValueLength + 1 << tooLong;
    QTest::newRow("quoted, at the limit") << true << CsvSource::MaxValueLength << QString();
    QTest::newRow("quoted, one more") << true << CsvSource::MaxValueLength + 1 << tooLong;
}

void TestCsvSource::valueLimit()
{
    QFETCH(bool, quoted);
    QFETCH(qsizetype, length);
    QFETCH(QString, message);
    // Doubled quotes count once, as the value holds them.
    QByteArray value = QByteArray(length - 1, 'x') + (quoted ? "\"\"" : "y");
    // In the quoted rows the value ends in a doubled quote, so it takes length + 1 bytes between
    // its quotes. At the limit a count of bytes would refuse it; a count of the characters held
    // does not.
    if (quoted)
        value = '"' + value + '"';
    const Read read = readBytes("Name,Note\nZhang," + value + "\nLi,short\n");
    QCOMPARE(read.error, message);
    if (message.isEmpty()) {
        QCOMPARE(read.records.size(), 2);
        // The length and the last character together show that the value came whole and that the
        // doubled quote became one.
        QCOMPARE(read.records.at(0).at(1).size(), length);
        QCOMPARE(read.records.at(0).at(1).back(), QChar(quoted ? u'"' : u'y'));
    }
}

void TestCsvSource::recordLimit()
{
    QByteArray bytes = "A,B,C,D,E\n";
    const QByteArray value(CsvSource::MaxValueLength, 'x');
    // Four values of 1048576 characters make 4194304, exactly the limit for a record. That it
    // passes shows that the commas are not counted. The fifth field is left empty.
    bytes += value + ',' + value + ',' + value + ',' + value + "\n";
    QCOMPARE(readBytes(bytes).error, QString());
    // One more character, x, takes the next record over the limit, though none of its values is
    // too long. The header has five fields, so the number of values is not at fault.
    bytes += value + ',' + value + ',' + value + ',' + value + ",x\n";
    QCOMPARE(readBytes(bytes).error,
             QStringLiteral("data.csv, line 3: the record is longer than 4194304 characters (the "
                            "limit for one record)"));
}

void TestCsvSource::headerNames_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QList<QStringList>>("records");
    // E3 80 80 is the full-width space U+3000 in UTF-8.
    QTest::newRow("names are trimmed of blanks, tabs and full-width spaces")
        << QByteArray("姓名 ,\xE3\x80\x80学校\xE3\x80\x80,\t奖项\n张三,一中,一等奖\n")
        << QStringList{"姓名", "学校", "奖项"} << QList<QStringList>{{"张三", "一中", "一等奖"}};
    // The first record carries the empty columns along and the second does not; both come out with
    // two values.
    QTest::newRow("empty names after the last are no fields, nor the empty values under them")
        << QByteArray("姓名,学校,,\n张三,一中,,\n李四,二中\n") << QStringList{"姓名", "学校"}
        << QList<QStringList>{{"张三", "一中"}, {"李四", "二中"}};
    QTest::newRow("a delimiter ending the header")
        << QByteArray("Name,City,\nZhang,Beijing,\n") << QStringList{"Name", "City"}
        << QList<QStringList>{{"Zhang", "Beijing"}};
    QTest::newRow("names of blanks after the last are no fields either")
        << QByteArray("Name, ,\xE3\x80\x80\nZhang\n") << QStringList{"Name"}
        << QList<QStringList>{{"Zhang"}};
    QTest::newRow("values keep their blanks")
        << QByteArray("Name \n Zhang \n") << QStringList{"Name"} << QList<QStringList>{{" Zhang "}};
}

void TestCsvSource::headerNames()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, header);
    QFETCH(QList<QStringList>, records);
    for (const qsizetype chunkSize : ChunkSizes) {
        const Read read = readBytes(bytes, u',', {}, chunkSize);
        QCOMPARE(read.error, QString());
        QCOMPARE(read.header, header);
        QCOMPARE(read.records, records);
    }
}

// A row of 0 means that none is asked for and the source looks for the names itself. In the last
// columns 0 means that no header was found, or that no title was passed over. Rows count from 1,
// blank ones included.
void TestCsvSource::headerRow_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("row");
    QTest::addColumn<bool>("skipTitle");
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QList<QStringList>>("records");
    QTest::addColumn<QList<qint64>>("lines");
    QTest::addColumn<qint64>("headerRow");
    QTest::addColumn<qint64>("titleRow");
    QTest::addColumn<QString>("error");
    // Row 1 has one value and row 2 has three: a lone value above a row of several is what marks a
    // title.
    const QByteArray titled = "2026届获奖名单,,\n姓名,学校,奖项\n张三,一中,一等奖\n";
    QTest::newRow("a title above the names is passed over when asked")
        << titled << qint64(0) << true << QStringList{"姓名", "学校", "奖项"}
        << QList<QStringList>{{"张三", "一中", "一等奖"}} << QList<qint64>{3} << qint64(2)
        << qint64(1) << QString();
    // The constructor throws, so both row numbers keep the zeros that the test gave them.
    QTest::newRow("a title is an error that names the row of the names when not asked")
        << titled << qint64(0) << false << QStringList() << QList<QStringList>() << QList<qint64>()
        << qint64(0) << qint64(0)
        << "data.csv: row 1 holds only \"2026届获奖名单\", which looks like a title above the "
           "field names in row 2";
    QTest::newRow("a blank line between the title and the names")
        << QByteArray("名单\n\n姓名,学校\n张三,一中\n") << qint64(0) << true
        << QStringList{"姓名", "学校"} << QList<QStringList>{{"张三", "一中"}} << QList<qint64>{4}
        << qint64(3) << qint64(1) << QString();
    QTest::newRow("a title spread by a spreadsheet's empty columns over a row of two names")
        << QByteArray(",名单,\n姓名,学校\n") << qint64(0) << true << QStringList{"姓名", "学校"}
        << QList<QStringList>() << QList<qint64>() << qint64(2) << qint64(1) << QString();
    // The next row holds a single value too, so nothing tells row 1 from a column's name. The
    // trailing comma of the last row adds an empty value and changes nothing.
    QTest::newRow("one name above records of one value is a header, not a title")
        << QByteArray("姓名\n张三\n李四,\n") << qint64(0) << true << QStringList{"姓名"}
        << QList<QStringList>{{"张三"}, {"李四"}} << QList<qint64>{2, 3} << qint64(1) << qint64(0)
        << QString();
    QTest::newRow("one name above an exported empty row and a blank line: neither is a record")
        << QByteArray("姓名\n,\n\n张三\n") << qint64(0) << true << QStringList{"姓名"}
        << QList<QStringList>{{"张三"}} << QList<qint64>{4} << qint64(1) << qint64(0) << QString();
    QTest::newRow("one name and nothing below it")
        << QByteArray("姓名\n") << qint64(0) << false << QStringList{"姓名"} << QList<QStringList>()
        << QList<qint64>() << qint64(1) << qint64(0) << QString();
    // With the row given, nothing is looked for: the title row stays 0 although row 1 looks like
    // one.
    QTest::newRow("a row given: the rows above it are passed over, a title among them")
        << QByteArray("名单\n说明,无\n姓名,学校\n张三,一中\n") << qint64(3) << false
        << QStringList{"姓名", "学校"} << QList<QStringList>{{"张三", "一中"}} << QList<qint64>{4}
        << qint64(3) << qint64(0) << QString();
    // A given row outweighs skipTitle. The one name then makes the two values below it a fault.
    // That fault comes from next(), so the header and its row number are already there.
    QTest::newRow("row 1 given is the header even below a title look")
        << QByteArray("名单,,\n姓名,学校\n") << qint64(1) << true << QStringList{"名单"}
        << QList<QStringList>() << QList<qint64>() << qint64(1) << qint64(0)
        << "data.csv, line 2: 2 values, but the header names only 1 field";
    QTest::newRow("rows are records, however many lines their quoted values take")
        << QByteArray("\"a\nb\",c\n姓名\n张三\n") << qint64(2) << false << QStringList{"姓名"}
        << QList<QStringList>{{"张三"}} << QList<qint64>{4} << qint64(2) << qint64(0) << QString();
    QTest::newRow("a blank row given")
        << QByteArray("标题\n\n姓名\n") << qint64(2) << false << QStringList()
        << QList<QStringList>() << QList<qint64>() << qint64(0) << qint64(0)
        << "data.csv, line 2: row 2 is blank; it must name the fields";
    // The LF after b ends row 2 and does not begin a third.
    QTest::newRow("a row past the end")
        << QByteArray("a\nb\n") << qint64(5) << false << QStringList() << QList<QStringList>()
        << QList<qint64>() << qint64(0) << qint64(0)
        << "data.csv has only 2 rows: no row 5 to name the fields";
    QTest::newRow("the row just past the end")
        << QByteArray("a\nb") << qint64(3) << false << QStringList() << QList<QStringList>()
        << QList<qint64>() << qint64(0) << qint64(0)
        << "data.csv has only 2 rows: no row 3 to name the fields";
}

void TestCsvSource::headerRow()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, row);
    QFETCH(bool, skipTitle);
    QFETCH(QStringList, header);
    QFETCH(QList<QStringList>, records);
    QFETCH(QList<qint64>, lines);
    QFETCH(qint64, headerRow);
    QFETCH(qint64, titleRow);
    QFETCH(QString, error);
    for (const qsizetype chunkSize : ChunkSizes) {
        // Zero is what the rows with a failing constructor expect back, since readBytes then
        // writes neither.
        qint64 foundHeader = 0;
        qint64 foundTitle = 0;
        const Read read =
            readBytes(bytes, u',', {}, chunkSize, {row, skipTitle}, &foundHeader, &foundTitle);
        QCOMPARE(read.error, error);
        QCOMPARE(read.header, header);
        QCOMPARE(read.records, records);
        QCOMPARE(read.lines, lines);
        QCOMPARE(foundHeader, headerRow);
        QCOMPARE(foundTitle, titleRow);
    }
}

void TestCsvSource::fieldCountLimit_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QByteArray header = "f1";
    for (int i = 2; i <= CsvSource::MaxFieldCount; ++i)
        header += ",f" + QByteArray::number(i);
    QTest::newRow("a header at the limit") << header + "\n1\n" << QString();
    QTest::newRow("a header past the limit")
        << header + ",one more\n1\n"
        << QStringLiteral("data.csv, line 1: the header has more than 16384 fields");
    // Three times the limit in commas. Elsewhere a line of only empty values is passed over, but
    // past the limit it is refused, and the message says more than 16384 rather than the full
    // count.
    QTest::newRow("values past the limit are not counted")
        << "A,B\n" + QByteArray(CsvSource::MaxFieldCount * 3, ',') + "\n"
        << QStringLiteral("data.csv, line 2: more than 16384 values, but the header names only 2 "
                          "fields");
}

void TestCsvSource::fieldCountLimit()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const Read read = readBytes(bytes);
    QCOMPARE(read.error, message);
    if (message.isEmpty())
        QCOMPARE(read.header.size(), CsvSource::MaxFieldCount);
}

// A 100 MiB cell is refused once the limit is passed, without reading on.
void TestCsvSource::hugeCellStopsEarly_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<QString>("message");
    const QString value = QStringLiteral("data.csv, line 2: the value of \"Address\" is longer "
                                         "than 1048576 characters (the limit for one value)");
    // The cell runs on to the tail, close to 100 MiB later. Inside quotes the end could be any
    // quote further on; outside them it could be any comma or line break.
    QTest::newRow("a quoted cell")
        << QByteArray("Name,Address\r\nZhang,\"") << QByteArray("\"\r\n") << value;
    QTest::newRow("an unquoted cell")
        << QByteArray("Name,Address\r\nZhang,") << QByteArray("\r\n") << value;
    // Here the constructor is what throws, as the header is read there; the other two rows fail in
    // next().
    QTest::newRow("a header name")
        << QByteArray("Name,") << QByteArray("\r\n")
        << QStringLiteral("data.csv, line 1: field 2 of the header is longer than 1048576 "
                          "characters (the limit for one value)");
}

void TestCsvSource::hugeCellStopsEarly()
{
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, tail);
    QFETCH(QString, message);
    // Declared outside the try: the exception destroys the source and the device in it before the
    // count is looked at.
    qint64 served = 0;
    QString error;
    try {
        CsvSource source(
            std::make_unique<GeneratedFile>(served, head, "x", qint64(100) << 20, tail),
            QStringLiteral("data.csv"), u',');
        MergeRecord record;
        source.next(record);
    } catch (const Exception &e) {
        error = e.message();
    }
    QCOMPARE(error, message);
    // The bound is one value at the limit plus twice the encoding prefix, room for the start of
    // the file and for what was read ahead. With the limit at 1 MiB and the prefix at 64 KiB that
    // is 1179648 bytes of the file's 104857600.
    QVERIFY2(served <= CsvSource::MaxValueLength + 2 * CsvSource::EncodingPrefix,
             qPrintable(QString::number(served)));
}

// Records come as the file is read, never the whole file first.
void TestCsvSource::readsAsItGoes()
{
    qint64 served = 0;
    // The file is 1 GiB long and made as it is asked for. A source that read it whole would still
    // give the right records, so the check on served is what fails in that case.
    CsvSource source(
        std::make_unique<GeneratedFile>(served, "Name,City\n", "Zhang,Beijing\n", qint64(1) << 30),
        QStringLiteral("data.csv"), u',');
    MergeRecord record;
    for (int i = 0; i < 1000; ++i)
        QVERIFY(source.next(record));
    QCOMPARE(record, (MergeRecord{{"Zhang", {}}, {"Beijing", {}}}));
    QCOMPARE(source.dataLine(), qint64(1001));
    // A thousand records of 14 bytes after a header of 10 are 14010 bytes. The bound leaves room
    // for the prefix that decides the encoding and one read more.
    QVERIFY2(served <= CsvSource::EncodingPrefix + CsvSource::DefaultChunkSize,
             qPrintable(QString::number(served)));
}

void TestCsvSource::files_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QList<QStringList>>("records");
    QTest::addColumn<QList<qint64>>("lines");

    QTest::newRow("GBK, as a Chinese spreadsheet program writes CSV")
        << "gbk-spreadsheet.csv" << QStringList{"姓名", "单位", "奖项", "日期", "奖金"}
        << QList<QStringList>{{"张三", "第一中学", "一等奖", "2024/6/1", "€100"},
                              {"李四", "北京市海淀区,第二小学", "二等奖", "2024/6/1", ""},
                              {"王五", "第三中学", "\"优秀\"学员", "2024/6/2", "50"},
                              {"赵六", "", "", "", ""}}
        << QList<qint64>{2, 3, 4, 5};
    QTest::newRow("UTF-16LE with a mark, tab-separated, as \"Unicode text\"")
        << "utf16le-unicode-text.txt" << QStringList{"姓名", "奖项", "备注"}
        << QList<QStringList>{{"张三", "一等奖", "第一行\n第二行"},
                              {"𠀀明", "二等奖", "甲\t乙"},
                              {"李四", "三等奖", ""}}
        << QList<qint64>{2, 4, 5};
    QTest::newRow("UTF-8 with a mark, CRLF, quoted line breaks")
        << "utf8-mark-crlf.csv" << QStringList{"Name", "Address", "Note"}
        << QList<QStringList>{{"Zhang San", "12 Long Road\nFlat 3", "said \"yes\""},
                              {"Li Si", "1 Short Street\nBeijing", ""},
                              {"Wang Wu", "", "last"}}
        << QList<qint64>{2, 4, 6};
}

void TestCsvSource::files()
{
    QFETCH(QString, file);
    QFETCH(QStringList, header);
    QFETCH(QList<QStringList>, records);
    QFETCH(QList<qint64>, lines);
    // Goes through openRecordSource with its default options, so the kind of reader and the
    // delimiter follow from the file's name and the encoding from its bytes. An Exception here is
    // not caught and fails the test.
    const std::unique_ptr<RecordSource> source = openRecordSource(dataPath("merge/" + file));
    const Read read = readAll(*source);
    QCOMPARE(read.error, QString());
    QCOMPARE(read.header, header);
    QCOMPARE(read.records, records);
    QCOMPARE(read.lines, lines);
}

// An @ in a message stands for the file's full path, which differs from one machine to another;
// the test puts it in before it compares.
void TestCsvSource::badFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("an empty file") << "empty.csv"
                                   << "@ is empty; its first line must name the fields";
    QTest::newRow("binary data") << "binary.csv"
                                 << "@ is not a text file: it holds binary data";
    QTest::newRow("a sheet under a text name")
        << "sheet-renamed.csv"
        << "@ is not a text file but a ZIP archive (an .xlsx or .ods sheet, perhaps, under "
           "another name)";
    QTest::newRow("a name used twice") << "header-duplicate.csv"
                                       << "@, line 1: the header names \"奖项\" twice (fields 2 "
                                          "and 4)";
    QTest::newRow("an empty name") << "header-empty.csv"
                                   << "@, line 1: field 2 of the header has no name";
    QTest::newRow("no such file") << "no-such-file.csv"
                                  << "Cannot open @: No such file or directory";
    QTest::newRow("a kind of file no reader takes")
        << "no-such-file.json"
        << "@: not a kind of data file this program reads (it reads .csv, .tsv, .txt, .xlsx, "
           ".xlsm, .ods, .xls, .et, .db, .sqlite and .sqlite3 files)";
    QTest::newRow("a name without an ending")
        << "merge"
        << "@: not a kind of data file this program reads (it reads .csv, .tsv, "
           ".txt, .xlsx, .xlsm, .ods, .xls, .et, .db, .sqlite and .sqlite3 files)";
}

void TestCsvSource::badFiles()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    const QString path = dataPath("merge/" + file);
    // No record is asked for: each of these faults must already show when the file is opened.
    try {
        openRecordSource(path);
        QFAIL("no error");
    } catch (const Exception &e) {
        QCOMPARE(e.message(), QString(message).replace(u'@', path));
    }
}

// A null QChar leaves the delimiter to the file's name. The one header line splits differently at
// a comma, a tab and a semicolon, so the names that come out show which was used.
void TestCsvSource::delimiterByFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QChar>("delimiter");
    QTest::addColumn<QStringList>("header");
    QTest::newRow(".csv: commas") << "data.csv" << QChar() << QStringList{"A", "B\tC;D"};
    QTest::newRow(".CSV: commas") << "DATA.CSV" << QChar() << QStringList{"A", "B\tC;D"};
    QTest::newRow(".tsv: tabs") << "data.tsv" << QChar() << QStringList{"A,B", "C;D"};
    QTest::newRow(".txt: tabs") << "data.txt" << QChar() << QStringList{"A,B", "C;D"};
    // A given delimiter outweighs the ending: .txt alone would have split at the tab.
    QTest::newRow("a delimiter given") << "data.txt" << QChar(u';') << QStringList{"A,B\tC", "D"};
}

void TestCsvSource::delimiterByFileName()
{
    QFETCH(QString, name);
    QFETCH(QChar, delimiter);
    QFETCH(QStringList, header);
    // Declared before the source, so it is destroyed after it, and the file is closed by the time
    // the directory is removed.
    QTemporaryDir dir;
    writeFile(dir.filePath(name), "A,B\tC;D\n1,2\t3;4\n");
    RecordSourceOptions options;
    options.delimiter = delimiter;
    const std::unique_ptr<RecordSource> source = openRecordSource(dir.filePath(name), options);
    QCOMPARE(source->header(), header);
}

// Runs the tests under a QCoreApplication, so they need no display.
QTEST_GUILESS_MAIN(TestCsvSource)
#include "test_csvsource.moc"
