// The settings file that keeps the card layout between runs.
#include "Settings.h"

#include "FailingFileSystem.h"
#include "Gbk.h"
#include "ProfileFile.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>

using TestSupport::ConfigHome;
using TestSupport::dataPath;
using TestSupport::entries;
using TestSupport::readFile;
using TestSupport::writeFile;

namespace {

// Number 0 is the font shared by all lines, and 1 to 10 are the lines' own fonts. The reference
// points into the caller's layout, so assigning through it changes that layout.
TPrintFont &fontOf(TCardLayout &layout, int n)
{
    return n == 0 ? layout.AllLinesFont : layout.line(n).Font;
}

// One field of a layout by a short name: enabled3, x5, y1, w2, fontname0, fontsize10, xoffset.
void setField(TCardLayout &layout, const QString &field, const QString &value)
{
    // Splits a short name into its letters and an optional number. "fontsize10" gives "fontsize"
    // and 10. "xoffset" has no digits, so the number becomes 0 and goes unused. Capitals do not
    // match, so rows must give the field in lower case even when the key in their file is in
    // capitals.
    static const QRegularExpression re(QStringLiteral("^([a-z]+?)(\\d*)$"));
    const QRegularExpressionMatch m = re.match(field);
    // A failed check in this helper marks the test as failed but returns from the helper alone.
    // The caller then goes on with a layout that was not changed.
    QVERIFY2(m.hasMatch(), qPrintable(field));
    const QString kind = m.captured(1);
    const int n = m.captured(2).toInt();
    if (kind == "xoffset")
        layout.XOffset = value;
    else if (kind == "yoffset")
        layout.YOffset = value;
    else if (kind == "enabled")
        layout.line(n).Enabled = value == "1";
    else if (kind == "x")
        layout.line(n).X = value;
    else if (kind == "y")
        layout.line(n).Y = value;
    else if (kind == "w")
        layout.line(n).Text = value;
    else if (kind == "fontname")
        fontOf(layout, n).Name = value;
    else if (kind == "fontsize")
        fontOf(layout, n).Size = value.toInt();
    else
        QFAIL(qPrintable(field));
}

// What a first save must write: every key, in table order.
QByteArray defaultFile()
{
    // These are the file's raw bytes, so the Chinese text in it is GBK. Line, position and text
    // keys have two digits, while font keys have plain numbers. The @ marks where the greeting
    // goes and must stay the only one in this text.
    QByteArray text = "[config]\n"
                      "xoffset=0\nyoffset=0\n"
                      "line01=1\nline02=0\nline03=0\nline04=0\nline05=0\n"
                      "line06=0\nline07=0\nline08=0\nline09=0\nline10=0\n"
                      "x01=50\nx02=0\nx03=0\nx04=0\nx05=0\nx06=0\nx07=0\nx08=0\nx09=0\nx10=0\n"
                      "y01=50\ny02=0\ny03=0\ny04=0\ny05=0\ny06=0\ny07=0\ny08=0\ny09=0\ny10=0\n"
                      "w01=@\nw02=\nw03=\nw04=\nw05=\nw06=\nw07=\nw08=\nw09=\nw10=\n";
    // Fonts start at 0 because the font of all lines is stored beside the ten others. That makes
    // 11 names and 11 sizes, which with 2 offsets and 4 times 10 line keys gives 64 keys. The four
    // bytes are 宋体 in GBK.
    for (int n = 0; n <= 10; ++n)
        text += "fontname" + QByteArray::number(n) + "=\xCB\xCE\xCC\xE5\n";
    for (int n = 0; n <= 10; ++n)
        text += "fontsize" + QByteArray::number(n) + "=9\n";
    // The greeting comes from the program's own function, so a change of its wording does not
    // break this expectation. The @ is replaced last, when the whole text is built.
    return text.replace("@", Gbk::encode(defaultGreeting()));
}

// The example: line 2 enabled at 60/80 with 黑体 14, Y offset -2, line 1 titled 荣誉证书.
TCardLayout exampleLayout()
{
    TCardLayout layout;
    layout.YOffset = "-2";
    layout.line(1).Text = QStringLiteral("荣誉证书");
    TPrintLine &second = layout.line(2);
    second.Enabled = true;
    second.X = "60";
    second.Y = "80";
    second.Text = QStringLiteral("优秀学员");
    second.Font = {QStringLiteral("黑体"), 14};
    return layout;
}

// Lowers the largest file this process may write, as a full disk would, for root too.
class FileSizeLimit
{
public:
    // The limit holds for the whole process, including a test log that is written to a file, so an
    // object of this class should live no longer than the save under test.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
        // ignored, the write fails with an error that the code under test can report. This has to
        // be in place before the limit is lowered.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        // Copying the old values keeps the hard limit as it was. Lowering the soft limit alone
        // lets the destructor raise it again without special rights.
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The limit goes back before the handler, so the low limit is not in force at a moment
        // when the signal could end the process.
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int);
};

} // namespace

// The data tables carry their columns as QVariant, so these three structs must be known to Qt's
// meta-type system. The macros have to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(TLineBox)
Q_DECLARE_METATYPE(TCardItem)
Q_DECLARE_METATYPE(TCardSheet)

class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the private slots in the order declared here. A slot ending in _data is not a
    // test itself: it fills the table for the slot of the same name, which then runs once for each
    // row. The tests that touch the disk each make their own ConfigHome, so they do not depend on
    // one another's files.
    void fileNameRule_data();
    void fileNameRule();
    void fileNameOfThisProgram();
    void filePath();
    void exampleRoundTrip_data();
    void exampleRoundTrip();
    void firstRun();
    void readingRules_data();
    void readingRules();
    void foreignContentIsKept();
    void boxesAreReadFromOurSection_data();
    void boxesAreReadFromOurSection();
    void itemsAreReadFromOurSection_data();
    void itemsAreReadFromOurSection();
    void skippedLinesAndSerialStartAreRead_data();
    void skippedLinesAndSerialStartAreRead();
    void sheetIsReadFromOurSection_data();
    void sheetIsReadFromOurSection();
    void ourSectionIsKeptByteForByte();
    void byteOrderMarkIsKept();
    void longChineseValueIsCutInBytes();
    void outsideGbkIsWrittenInGb18030();
    void badPositionIsKeptAsText();
    void unwritableDirectory();
    void fullDiskKeepsOldFile();
    void offsetsAloneAreWritten_data();
    void offsetsAloneAreWritten();
    void offsetsIntoAMissingFile();
    void offsetsThatCannotBeWritten();
};

void TestSettings::fileNameRule_data()
{
    // The rows pin one rule: take what follows the last separator, replace its last three
    // characters with "ini" and put A to Z in lower case. "velmora" loses "ora" and becomes
    // "velmini", while "velmora.exe" loses "exe" and keeps its dot.
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("name");
    // The path doubles as the name of the row in the test report. It is given as UTF-8 bytes,
    // which lets the last rows spell out a character byte by byte.
    auto row = [](const char *path, const QString &name) {
        QTest::newRow(path) << QString::fromUtf8(path) << name;
    };
    row("velmora", "velmini");
    row("/usr/local/bin/velmora", "velmini");
    row("velmora.exe", "velmora.ini");
    row("VELMORA.EXE", "velmora.ini");
    // Backslash and, in the next row, colon end a directory part just as a slash does, although
    // the test itself may run on a system where both are legal in file names.
    row("C:\\Program Files\\Velmora\\VELMORA.EXE", "velmora.ini");
    row("C:velmora.exe", "velmora.ini");
    row("/opt/a\\b:c/Card.Exe", "card.ini");
    // The dot in the directory and the first dot of the name play no part, since the rule counts
    // characters from the end and does not look for an extension.
    row("/opt/dir.d/tool.bin.exe", "tool.bin.ini");
    row("card", "cini");
    row("abcd", "aini");
    // With three characters or fewer nothing is left in front of "ini". An empty path and a path
    // that ends in a slash come out the same way.
    row("abc", "ini");
    row("ab", "ini");
    row("", "ini");
    row("/usr/bin/", "ini");
    row("/usr/bin/ABC", "ini");
    // Only A to Z change case.
    row("/x/ÄÖÜ-Velmora.EXE", QStringLiteral("ÄÖÜ-velmora.ini"));
    row("证书打印.exe", QStringLiteral("证书打印.ini"));
    row("证书打印", QStringLiteral("证ini"));
    // A character outside the basic plane counts as one.
    row("\xF0\x9F\x98\x80xyz", QStringLiteral("\U0001F600ini"));
    // The last three characters are the emoji, y and z. Counted in UTF-16 units they would be its
    // low surrogate, y and z, and half a character would stay behind after "ab".
    row("ab\xF0\x9F\x98\x80yz", QStringLiteral("abini"));
}

void TestSettings::fileNameRule()
{
    QFETCH(QString, executable);
    QFETCH(QString, name);
    QCOMPARE(SettingsFileNameFor(executable), name);
}

void TestSettings::fileNameOfThisProgram()
{
    // Pins the name of the test program first, so that a renamed binary fails here with a clear
    // message and not in the next comparison.
    QCOMPARE(QFileInfo(QCoreApplication::applicationFilePath()).fileName(),
             QStringLiteral("test_settings"));
    // "test_settings" has no extension, so it loses its last three letters, "ngs", and gains
    // "ini".
    QCOMPARE(SettingsFileName(), QStringLiteral("test_settiini"));
}

void TestSettings::filePath()
{
    ConfigHome home;
    // ConfigHome has pointed XDG_CONFIG_HOME at its own directory, and the file lies directly in
    // it with no subdirectory for the program.
    QCOMPARE(SettingsFilePath("velmini"), home.path() + "/velmini");
    const QByteArray oldHome = qgetenv("HOME");
    // Without that variable the path falls back to .config under HOME. HOME is redirected too, so
    // the expected path lies inside the temporary directory, and it is put back at the end because
    // later tests share the environment.
    qunsetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.filePath("me")));
    QCOMPARE(SettingsFilePath("velmini"), home.filePath("me/.config/velmini"));
    qputenv("HOME", oldHome);
}

void TestSettings::exampleRoundTrip_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::newRow("LF") << "settings-example.ini";
    QTest::newRow("CRLF") << "settings-example-crlf.ini";
}

void TestSettings::exampleRoundTrip()
{
    QFETCH(QString, fixture);
    ConfigHome home;
    const QByteArray original = readFile(dataPath(fixture));
    // Stops on an empty or wrong fixture, with which the comparisons below would prove little.
    QVERIFY(original.startsWith("[config]"));
    writeFile(home.filePath("velmora.ini"), original);

    const TCardLayout layout = LoadLayout("velmora.ini");
    QCOMPARE(layout, exampleLayout());
    // Loading must not touch the file, not even to add missing keys or to change line ends.
    QCOMPARE(readFile(home.filePath("velmora.ini")), original);

    // Saving unchanged values has to give back the same bytes. With the CRLF fixture this also
    // shows that the file's own line ends are used for the lines that are written.
    SaveLayout(layout, "velmora.ini");
    QCOMPARE(readFile(home.filePath("velmora.ini")), original);
    // The settings file is the sole entry, so the save has left no temporary file beside it.
    QCOMPARE(entries(home.path()), QStringList{"velmora.ini"});
}

void TestSettings::firstRun()
{
    ConfigHome home;
    // Not even the configuration directory exists yet.
    const QString dir = home.filePath("fresh/config");
    // Two levels are missing, "fresh" and "config" inside it, so the save below has to create the
    // whole path.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir));

    const TCardLayout layout = LoadLayout("velmini");
    QCOMPARE(layout, TCardLayout());
    // The comparison above would hold for any defaults, since both sides come from the same
    // constructor. These lines pin the values themselves.
    QVERIFY(layout.line(1).Enabled);
    QCOMPARE(layout.line(1).X, QStringLiteral("50"));
    QCOMPARE(layout.line(1).Text, defaultGreeting());
    QCOMPARE(layout.line(10).Font.Name, QStringLiteral("宋体"));
    // Loading from a missing directory gives the defaults and creates nothing. The directory
    // appears with the first save.
    QVERIFY(!QFileInfo::exists(home.filePath("fresh")));

    SaveLayout(layout, "velmini");
    QCOMPARE(readFile(dir + "/velmini"), defaultFile());
    QCOMPARE(LoadLayout("velmini"), layout);
}

void TestSettings::readingRules_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");
    // Each row is a [config] section with one key, the field that key should change and the value
    // it should have afterwards.
    auto row = [](const char *name, const QByteArray &keys, const char *field,
                  const QString &value) {
        QTest::newRow(name) << ("[config]\n" + keys) << QString::fromLatin1(field) << value;
    };
    // The line rows fit a switch that looks at the low byte of the number. 256 is $100 and 512 is
    // $200, both with a low byte of 0, so they disable. 2, -1 and $101 have a low byte other than
    // 0, so they enable.
    row("line 256 disables", "line03=256\n", "enabled3", "0");
    row("line 2 enables", "line03=2\n", "enabled3", "1");
    row("line -1 enables", "line03=-1\n", "enabled3", "1");
    row("line $101 enables", "line03=$101\n", "enabled3", "1");
    row("line abc is the default", "line03=abc\n", "enabled3", "0");
    row("line empty is the default", "line03=\n", "enabled3", "0");
    row("line01 0 disables line 1", "line01=0\n", "enabled1", "0");
    row("line01 abc keeps line 1 on", "line01=abc\n", "enabled1", "1");
    row("line01 512 disables line 1", "line01=512\n", "enabled1", "0");
    row("fontsize abc", "fontsize4=abc\n", "fontsize4", "9");
    // Both 0x and $ introduce a hexadecimal number, and C is 12. A value that is not a whole
    // number, such as 1.5, gives the default size 9, but a negative one is taken as it is.
    row("fontsize 0x0C", "fontsize4=0x0C\n", "fontsize4", "12");
    row("fontsize $C", "fontsize4=$C\n", "fontsize4", "12");
    row("fontsize leading blanks", "fontsize4=  12\n", "fontsize4", "12");
    row("fontsize trailing blanks", "fontsize4=12  \n", "fontsize4", "12");
    row("fontsize negative", "fontsize4=-5\n", "fontsize4", "-5");
    row("fontsize empty", "fontsize4=\n", "fontsize4", "9");
    row("fontsize 1.5", "fontsize4=1.5\n", "fontsize4", "9");
    row("fontsize of all lines", "fontsize0=20\n", "fontsize0", "20");
    // Positions are kept as text and not checked on loading, so "0012" keeps its zeros and a later
    // save can write back what the user typed.
    row("x abc is text", "x05=abc\n", "x5", "abc");
    row("y as typed", "y07=0012\n", "y7", "0012");
    // A key that is present with nothing after it means an empty value. The defaults 50 and the
    // greeting apply when the key is absent.
    row("empty x01 is empty, not 50", "x01=\n", "x1", "");
    row("empty w01 is empty, not the greeting", "w01=\n", "w1", "");
    // A value is cut after 2047 bytes, so 953 of the 3000 are lost on loading.
    row("3000-byte w", "w02=" + QByteArray(3000, 'w') + "\n", "w2", QString(2047, u'w'));
    row("w in GBK", "w04=\xD3\xC5\xD0\xE3\n", "w4", QStringLiteral("优秀"));
    // Blanks around a value are dropped. The next row shows how to keep them: one pair of quotes
    // is removed and what stood inside it stays, blanks included.
    row("w loses blanks", "w04=  two words  \n", "w4", "two words");
    row("w loses one pair of quotes", "w04=\"  q  \"\n", "w4", "  q  ");
    // Font names differ from texts and positions here: an empty or blank name gives the default
    // font and not an empty string.
    row("empty fontname2", "fontname2=\n", "fontname2", QStringLiteral("宋体"));
    row("blank fontname2", "fontname2=   \n", "fontname2", QStringLiteral("宋体"));
    row("fontname2", "fontname2=\xBA\xDA\xCC\xE5\n", "fontname2", QStringLiteral("黑体"));
    row("fontname10", "fontname10=Arial\n", "fontname10", "Arial");
    row("xoffset", "xoffset=-3\n", "xoffset", "-3");
    row("yoffset text", "yoffset=up\n", "yoffset", "up");
    row("LINE02 in capitals", "LINE02=1\n", "enabled2", "1");
    row("X02 in capitals", "X02=7\n", "x2", "7");
    row("FontSize10 mixed case", "FontSize10=20\n", "fontsize10", "20");
    // The last three rows write their file in full, because the helper above fixes both the line
    // end and the spelling of the section name.
    QTest::newRow("CRLF") << QByteArray("[config]\r\nx05=abc\r\n") << QStringLiteral("x5")
                          << QStringLiteral("abc");
    QTest::newRow("section in capitals")
        << QByteArray("[CONFIG]\nline04=1\n") << QStringLiteral("enabled4") << QStringLiteral("1");
    QTest::newRow("key of another section") << QByteArray("[other]\nline04=1\n[config]\n")
                                            << QStringLiteral("enabled4") << QStringLiteral("0");
}

void TestSettings::readingRules()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, field);
    QFETCH(QString, expected);
    ConfigHome home;
    writeFile(home.filePath("velmora.ini"), file);

    // That field changes and nothing else does.
    TCardLayout wanted;
    // The expected layout is the default one with a single field changed, so a key that leaks into
    // another field makes the comparison fail.
    setField(wanted, field, expected);
    QCOMPARE(LoadLayout("velmora.ini"), wanted);
}

void TestSettings::foreignContentIsKept()
{
    // Another section, unknown keys, capitalised names, a quoted value and bytes
    // that are not GBK: a save replaces our keys and leaves every other byte.
    ConfigHome home;
    writeFile(home.filePath("velmora.ini"), readFile(dataPath("settings-mixed.ini")));

    const TCardLayout layout = LoadLayout("velmora.ini");
    TCardLayout wanted;
    wanted.XOffset = "3";
    wanted.line(2).Enabled = true;
    // A byte that does not decode is held as the lone surrogate 0xDC00 plus the byte: 0xFF becomes
    // U+DCFF and 0x81 becomes U+DC81. Such code points do not occur in valid text, so a save can
    // turn them back into the same bytes.
    wanted.line(3).Text = QChar(0xDCFF) + QStringLiteral("A€") + QChar(0xDC81);
    wanted.line(5).Text = "quoted";
    QCOMPARE(layout, wanted);

    SaveLayout(layout, "velmora.ini");
    QCOMPARE(readFile(home.filePath("velmora.ini")),
             readFile(dataPath("settings-mixed-saved.ini")));
    QCOMPARE(LoadLayout("velmora.ini"), wanted);
}

void TestSettings::boxesAreReadFromOurSection_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("line");
    QTest::addColumn<TLineBox>("box");
    // The members stand in the order width, alignment, fit and smallest font size, as the next row
    // shows with its 60, shrink and 8. A key that is absent leaves an empty string.
    QTest::newRow("a centred box of 42.5 mm on line 2")
        << QByteArray("[config]\nline02=1\n[velmora]\nbox02=42.5\nalign02=centre\n") << 2
        << TLineBox{"42.5", "centre", "", ""};
    QTest::newRow("a shrinking box on line 10, its keys in capitals and quoted")
        << QByteArray("[velmora]\nBOX10=\"60\"\nFit10=shrink\nminsize10= 8 \n[config]\n") << 10
        << TLineBox{"60", "", "shrink", "8"};
    QTest::newRow("box keys in the config section are not ours")
        << QByteArray("[config]\nbox03=40\nalign03=right\n") << 3 << TLineBox{};
    // Loading does not judge these values. They reach the layout unchanged, so whoever uses a box
    // has to check them.
    QTest::newRow("a value the print job will refuse is kept as written")
        << QByteArray("[velmora]\nbox04=wide\nalign04=middle\n") << 4
        << TLineBox{"wide", "middle", "", ""};
}

void TestSettings::boxesAreReadFromOurSection()
{
    QFETCH(QByteArray, file);
    QFETCH(int, line);
    QFETCH(TLineBox, box);
    ConfigHome home;
    writeFile(home.filePath("velmora.ini"), file);
    const TCardLayout layout = LoadLayout("velmora.ini");
    QCOMPARE(layout.box(line), box);
    for (int n = 1; n <= TCardLayout::LineCount; ++n)
        if (n != line)
            QVERIFY2(layout.box(n) == TLineBox(), qPrintable(QString::number(n)));
}

void TestSettings::itemsAreReadFromOurSection_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("item");
    QTest::addColumn<TCardItem>("wanted");
    // The bare key item01 holds the kind, and the other keys add a suffix to it. The members
    // follow in the order kind, x, y, width, height, text, level and fit.
    QTest::newRow("a QR code of the student number at level H as item 1")
        << QByteArray("[velmora]\nitem01=qr\nitem01x=60\nitem01y=10.5\nitem01width=20\n"
                      "item01height=20\nitem01text={学号}\nitem01level=H\n")
        << 1 << TCardItem{"qr", "60", "10.5", "20", "20", "{学号}", "H", ""};
    QTest::newRow("a photo that fills its box as item 10, its keys in capitals")
        << QByteArray("[velmora]\nITEM10=photo\nItem10X=5\nitem10Y=8\nitem10WIDTH=25\n"
                      "item10height=35\nitem10text=照片/{学号}.jpg\nitem10fit=fill\n")
        << 10 << TCardItem{"photo", "5", "8", "25", "35", "照片/{学号}.jpg", "", "fill"};
    QTest::newRow("an EAN-13 whose values the print job will refuse is kept as written")
        << QByteArray("[velmora]\nitem03=ean13\nitem03x=left\nitem03width=-4\n") << 3
        << TCardItem{"ean13", "left", "", "-4", "", "", "", ""};
    QTest::newRow("item keys in the config section are not ours")
        << QByteArray("[config]\nitem02=code128\nitem02text=x\n") << 2 << TCardItem{};
}

void TestSettings::itemsAreReadFromOurSection()
{
    QFETCH(QByteArray, file);
    QFETCH(int, item);
    QFETCH(TCardItem, wanted);
    ConfigHome home;
    // The file is GBK, as the main window writes it.
    writeFile(home.filePath("velmora.ini"), Gbk::encode(QString::fromUtf8(file)));
    const TCardLayout layout = LoadLayout("velmora.ini");
    QCOMPARE(layout.item(item), wanted);
    for (int n = 1; n <= TCardLayout::ItemCount; ++n)
        if (n != item)
            QVERIFY2(layout.item(n).empty(), qPrintable(QString::number(n)));
}

void TestSettings::skippedLinesAndSerialStartAreRead_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<int>>("skipped");
    QTest::addColumn<QString>("serialStart");
    QTest::newRow("lines 2 and 10 left off when empty, numbers from 501")
        << QByteArray("[velmora]\nskipempty02=1\nskipempty10=1\nserialstart=501\n")
        << QList<int>{2, 10} << QString("501");
    // Among the values tried here, 1 alone turns skipping on: both 0 and "yes" leave the line in
    // place. A missing serialstart gives an empty string and not a number.
    QTest::newRow("skipempty=0 keeps the line, and no start is the default")
        << QByteArray("[velmora]\nskipempty03=0\nskipempty04=yes\n") << QList<int>{} << QString();
    QTest::newRow("the keys in the config section are not ours")
        << QByteArray("[config]\nskipempty05=1\nserialstart=9\n") << QList<int>{} << QString();
}

void TestSettings::skippedLinesAndSerialStartAreRead()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<int>, skipped);
    QFETCH(QString, serialStart);
    ConfigHome home;
    writeFile(home.filePath("velmora.ini"), file);
    const TCardLayout layout = LoadLayout("velmora.ini");
    for (int n = 1; n <= TCardLayout::LineCount; ++n)
        QVERIFY2(layout.SkipEmpty.at(size_t(n - 1)) == skipped.contains(n),
                 qPrintable(QString::number(n)));
    QCOMPARE(layout.SerialStart, serialStart);
}

void TestSettings::sheetIsReadFromOurSection_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<TCardSheet>("sheet");
    // Members not named here stay empty, as they must when the file lacks their keys.
    TCardSheet named;
    named.Name = "a4-cards-90x54";
    named.CropMarks = "yes";
    named.MarginTop = "14";
    QTest::newRow("a stationery by name, a margin and crop marks")
        << QByteArray("[config]\nline01=1\n[velmora]\nsheet=a4-cards-90x54\nmargintop=14\n"
                      "cropmarks=yes\n")
        << named;
    // The order is name, paper, rows, columns, card width and height, pitch in x and y, top and
    // left margin, crop marks. Name and crop marks are empty because this row's file does not give
    // them.
    TCardSheet byHand{"", "A5", "3", "2", "60", "40.5", "65", "45", "8", "9.5", ""};
    QTest::newRow("every measure of a sheet written by hand, some in capitals and quoted")
        << QByteArray("[velmora]\nSheetPaper=A5\nsheetrows=3\nsheetcolumns=2\ncardwidth=60\n"
                      "CARDHEIGHT=\"40.5\"\npitchx=65\npitchy=45\nmargintop=8\n"
                      "marginleft= 9.5 \n")
        << byHand;
    QTest::newRow("sheet keys in the config section are not ours")
        << QByteArray("[config]\nsheet=a4-cards-90x54\nsheetrows=2\n") << TCardSheet();
    QTest::newRow("a layout without them has no sheet")
        << QByteArray("[config]\nline01=1\n") << TCardSheet();
}

void TestSettings::sheetIsReadFromOurSection()
{
    QFETCH(QByteArray, file);
    QFETCH(TCardSheet, sheet);
    ConfigHome home;
    writeFile(home.filePath("velmora.ini"), file);
    const TCardLayout layout = LoadLayout("velmora.ini");
    QCOMPARE(layout.Sheet, sheet);
    // empty() has to agree with comparison to a default sheet, both for the rows that set
    // something and for those that do not.
    QCOMPARE(layout.Sheet.empty(), sheet == TCardSheet());
}

void TestSettings::ourSectionIsKeptByteForByte()
{
    // The main window loads the layout with its boxes and saves it on closing:
    // the section of our own stays as the user wrote it, comments, order and
    // all, and no box key is added to the 64.
    ConfigHome home;
    // The sample mixes a comment, keys out of numerical order and text that is not ASCII, so
    // parsing the section and writing it out again would easily change it.
    const QByteArray ours = "[velmora]\r\n; the name in the middle of its blank\r\nbox01=70\r\n"
                            "align01=centre\r\nfit03=shrink\r\nbox03=90\r\n"
                            "item01=qr\r\nitem01text={学号}\r\nskipempty04=1\r\n";
    writeFile(home.filePath("velmora.ini"), "[config]\r\nx01=10\r\n" + ours);
    TCardLayout layout = LoadLayout("velmora.ini");
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(layout.box(1), (TLineBox{"70", "centre", "", ""}));
    layout.line(1).X = "20";
    SaveLayout(layout, "velmora.ini");
    const QByteArray saved = readFile(home.filePath("velmora.ini"));
    // The sample includes its CRLF line ends, so this one search checks text, order and line ends
    // together.
    QVERIFY2(saved.contains(ours), saved.constData());
    // box01 and box03 are the two keys the user wrote. A higher count would mean that the save had
    // added box keys for other lines.
    QCOMPARE(saved.count("box0"), 2);
    QVERIFY(saved.contains("x01=20"));
    QCOMPARE(LoadLayout("velmora.ini"), layout);
}

void TestSettings::byteOrderMarkIsKept()
{
    // An editor put a UTF-8 byte-order mark before "[config]": the section is
    // still the first one, and a save writes the mark back and changes nothing
    // but the values that changed.
    ConfigHome home;
    const QByteArray original = readFile(dataPath("settings-bom-crlf.ini"));
    QVERIFY(original.startsWith("\xEF\xBB\xBF[config]\r\n"));
    writeFile(home.filePath("velmora.ini"), original);

    TCardLayout wanted;
    wanted.XOffset = "1";
    wanted.YOffset = "-2";
    wanted.line(1).Text = "Certificate of merit";
    TPrintLine &second = wanted.line(2);
    second.Enabled = true;
    second.X = "60";
    second.Y = "80";
    second.Text = "Best student";
    for (int n = 0; n <= TCardLayout::LineCount; ++n)
        fontOf(wanted, n).Name = "Arial";
    wanted.line(2).Font = {"Liberation Serif", 14};
    TCardLayout layout = LoadLayout("velmora.ini");
    QCOMPARE(layout, wanted);

    SaveLayout(layout, "velmora.ini");
    QCOMPARE(readFile(home.filePath("velmora.ini")), original);

    layout.YOffset = "3";
    layout.line(3).Enabled = true;
    layout.line(3).X = "12";
    layout.line(2).Text = "Top student";
    layout.line(2).Font.Size = 16;
    SaveLayout(layout, "velmora.ini");
    QByteArray expected = original;
    // Each text includes the line ends on both sides, so it matches a whole line and not part of a
    // longer key or value.
    for (const auto &[before, after] : {std::pair{"\r\nyoffset=-2\r\n", "\r\nyoffset=3\r\n"},
                                        {"\r\nline03=0\r\n", "\r\nline03=1\r\n"},
                                        {"\r\nx03=0\r\n", "\r\nx03=12\r\n"},
                                        {"\r\nw02=Best student\r\n", "\r\nw02=Top student\r\n"},
                                        {"\r\nfontsize2=14\r\n", "\r\nfontsize2=16\r\n"}}) {
        // Exactly one match is required: with none the replacement would do nothing, and with two
        // it would change a line the save should leave alone.
        QCOMPARE(expected.count(before), qsizetype(1));
        expected.replace(before, after);
    }
    const QByteArray saved = readFile(home.filePath("velmora.ini"));
    QCOMPARE(saved, expected);
    // If the mark hid the first section from the save, a second [config] could be added further
    // down, and this count would be 2.
    QCOMPARE(saved.toLower().count("[config]"), qsizetype(1));
    QCOMPARE(LoadLayout("velmora.ini"), layout);
}

void TestSettings::longChineseValueIsCutInBytes()
{
    // 1500 two-byte characters: the cut at 2047 bytes leaves half a character,
    // which is kept as the byte it is.
    ConfigHome home;
    QByteArray value;
    for (int i = 0; i < 1500; ++i)
        value += "\xD6\xD0";
    writeFile(home.filePath("velmora.ini"), "[config]\nw02=" + value + "\n");
    const TCardLayout layout = LoadLayout("velmora.ini");
    // 2047 bytes are 1023 whole characters and one byte over. That byte is 0xD6, the first half of
    // the next 中, and is held as U+DCD6.
    QCOMPARE(layout.line(2).Text, QString(1023, u'中') + QChar(0xDCD6));
    SaveLayout(layout, "velmora.ini");
    // The half character is written back as the single byte 0xD6. The line ends right after it, so
    // what lay beyond the cut is gone from the file after a save.
    QVERIFY(readFile(home.filePath("velmora.ini")).contains("\nw02=" + value.left(2047) + "\n"));
}

void TestSettings::outsideGbkIsWrittenInGb18030()
{
    ConfigHome home;
    TCardLayout layout;
    layout.line(2).Text = QStringLiteral("A\U0001F600B");
    layout.line(3).Text = QStringLiteral("证书 한글");
    SaveLayout(layout, "velmora.ini");
    const QByteArray file = readFile(home.filePath("velmora.ini"));
    // The emoji takes four bytes in GB18030. The literal is broken before B because B is a
    // hexadecimal digit and would otherwise be read as part of \x36.
    QVERIFY(file.contains("\nw02=A\x94\x39\xFC\x36"
                          "B\n"));
    // A question mark is the usual substitute for a character that an encoder cannot write, so
    // finding none shows that the emoji and the Korean text were not lost.
    QVERIFY(!file.contains('?'));
    const TCardLayout again = LoadLayout("velmora.ini");
    QCOMPARE(again.line(2).Text, layout.line(2).Text);
    QCOMPARE(again.line(3).Text, layout.line(3).Text);
}

void TestSettings::badPositionIsKeptAsText()
{
    ConfigHome home;
    TCardLayout layout;
    layout.line(5).X = "abc";
    layout.line(5).Y = "1,5";
    // An offset is 0 by default, so the empty one has to be written as an empty value and read
    // back as such, not replaced by the default.
    layout.XOffset = "";
    SaveLayout(layout, "velmora.ini");
    QVERIFY(readFile(home.filePath("velmora.ini")).contains("\nx05=abc\n"));
    QCOMPARE(LoadLayout("velmora.ini"), layout);
}

void TestSettings::unwritableDirectory()
{
    // The configuration directory's path runs through a regular file.
    ConfigHome home;
    writeFile(home.filePath("plain"), "a file");
    // A directory cannot be made below a regular file, whatever rights the user has, so this save
    // fails for root as well.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("plain/config")));
    // A path that cannot be reached counts as a missing file when loading: the result is the
    // default layout and no exception. The save below is what reports the problem.
    const TCardLayout layout = LoadLayout("velmora.ini");
    QCOMPARE(layout, TCardLayout());
    try {
        SaveLayout(layout, "velmora.ini");
        QFAIL("the save reported success");
    } catch (const EProfileWriteError &e) {
        // The message gives the file name as it was passed in, without the directory.
        QCOMPARE(e.message(), QStringLiteral("Unable to write to velmora.ini"));
    }
    QCOMPARE(readFile(home.filePath("plain")), QByteArray("a file"));
}

void TestSettings::fullDiskKeepsOldFile()
{
    ConfigHome home;
    const QByteArray old = readFile(dataPath("settings-example.ini"));
    writeFile(home.filePath("velmora.ini"), old);
    TCardLayout layout = LoadLayout("velmora.ini");
    // The longer text makes the new content larger than the old file, so it is far above the limit
    // set below.
    layout.line(3).Text = QString(500, u'x');
    {
        // At half the old size the write breaks off part-way. The inner block ends the limit
        // before the checks that follow, so they run under normal conditions.
        const FileSizeLimit limit(static_cast<rlim_t>(old.size() / 2));
        try {
            SaveLayout(layout, "velmora.ini");
            QFAIL("the save reported success");
        } catch (const EProfileWriteError &e) {
            QCOMPARE(e.message(), QStringLiteral("Unable to write to velmora.ini"));
        }
    }
    // The old content survives complete, which would not be so if the save had written straight
    // into the existing file.
    QCOMPARE(readFile(home.filePath("velmora.ini")), old);
    QCOMPARE(entries(home.path()), QStringList{"velmora.ini"});
}

void TestSettings::offsetsAloneAreWritten_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("xOffset");
    QTest::addColumn<QString>("yOffset");
    QTest::addColumn<QList<QByteArray>>("replaced"); // before, after, before, after...
    QTest::newRow("the example, LF")
        << "settings-example.ini"
        << "3"
        << "1"
        << QList<QByteArray>{"\nxoffset=0\n", "\nxoffset=3\n", "\nyoffset=-2\n", "\nyoffset=1\n"};
    QTest::newRow("the example, CRLF")
        << "settings-example-crlf.ini"
        << "-12"
        << "0"
        << QList<QByteArray>{"\r\nxoffset=0\r\n", "\r\nxoffset=-12\r\n", "\r\nyoffset=-2\r\n",
                             "\r\nyoffset=0\r\n"};
    QTest::newRow("a byte-order mark and CRLF")
        << "settings-bom-crlf.ini"
        << "-4"
        << "0"
        << QList<QByteArray>{"\r\nxoffset=1\r\n", "\r\nxoffset=-4\r\n", "\r\nyoffset=-2\r\n",
                             "\r\nyoffset=0\r\n"};
    // XOFFSET is replaced where it stands; yoffset, missing, ends the section.
    // The other section's xoffset is not ours.
    QTest::newRow("foreign sections, capitals and a missing key")
        << "settings-mixed.ini"
        << "7"
        << "-1"
        << QList<QByteArray>{"\nXOFFSET = 3 \n", "\nXOFFSET=7\n", "\nfontname2=\n",
                             "\nfontname2=\nyoffset=-1\n"};
}

void TestSettings::offsetsAloneAreWritten()
{
    QFETCH(QString, file);
    QFETCH(QString, xOffset);
    QFETCH(QString, yOffset);
    QFETCH(QList<QByteArray>, replaced);
    ConfigHome home;
    const QByteArray original = readFile(dataPath(file));
    writeFile(home.filePath("velmora.ini"), original);
    // Loaded before the save, so that the final comparison can show that the two offsets are the
    // only part of the layout that changed.
    const TCardLayout before = LoadLayout("velmora.ini");

    SaveOffsets(xOffset, yOffset, "velmora.ini");
    QByteArray expected = original;
    // The list holds pairs, so the loop moves by two. In the mixed file "XOFFSET = 3 " becomes
    // "XOFFSET=7": the name keeps its capitals while the blanks around the value go. The added
    // yoffset line follows fontname2.
    for (qsizetype i = 0; i + 1 < replaced.size(); i += 2) {
        QCOMPARE(expected.count(replaced[i]), qsizetype(1));
        expected.replace(replaced[i], replaced[i + 1]);
    }
    QCOMPARE(readFile(home.filePath("velmora.ini")), expected);
    TCardLayout after = before;
    after.XOffset = xOffset;
    after.YOffset = yOffset;
    QCOMPARE(LoadLayout("velmora.ini"), after);
    QCOMPARE(entries(home.path()), QStringList{"velmora.ini"});
}

void TestSettings::offsetsIntoAMissingFile()
{
    ConfigHome home;
    SaveOffsets("2", "-3", "velmora.ini");
    // The new file holds the section and the two offsets. The other 62 keys are left out, unlike
    // after a full save, and keep their defaults on loading.
    QCOMPARE(readFile(home.filePath("velmora.ini")),
             QByteArray("[config]\nxoffset=2\nyoffset=-3\n"));
}

void TestSettings::offsetsThatCannotBeWritten()
{
    ConfigHome home;
    const QByteArray old = readFile(dataPath("settings-example.ini"));
    writeFile(home.filePath("velmora.ini"), old);
    // The two steps fail at different points: during "write" the new content is incomplete, and at
    // "rename" it is ready but not yet in place. The old file must survive both, and so the second
    // pass starts from the same state as the first.
    for (const char *step : {"write", "rename"}) {
        FailingFileSystem fs = FailingFileSystem::atStep(QString::fromLatin1(step));
        try {
            SaveOffsets("5", "5", "velmora.ini", fs);
            QFAIL("the save reported success");
        } catch (const EProfileWriteError &e) {
            QCOMPARE(e.message(), QStringLiteral("Unable to write to velmora.ini"));
        }
        // Confirms that the save failed at the chosen step. Without this check, an error from some
        // other cause would pass as well.
        QCOMPARE(fs.interrupted(), QString::fromLatin1(step));
        QCOMPARE(readFile(home.filePath("velmora.ini")), old);
        // The unfinished new file has to be removed after a failure too, even when the rename
        // itself is what failed.
        QCOMPARE(entries(home.path()), QStringList{"velmora.ini"});
    }
}

// Runs the tests under a QCoreApplication, so no display is needed. The application object must
// exist for the test that asks for the program's own path.
QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"
