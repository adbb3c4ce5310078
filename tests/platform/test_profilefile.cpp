// The INI file under the settings: reading rules, in-place writes, and a close
// that either replaces the file whole or leaves the old one alone.
#include "ProfileFile.h"

#include "FailingFileSystem.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

using TestSupport::ConfigHome;
using TestSupport::entries;
using TestSupport::readFile;
using TestSupport::writeFile;

namespace {

// Checks an INI file class from both ends: what readString() makes of given bytes, and which bytes
// writeString() followed by close() leaves on disk. The tests work in a ConfigHome, a directory in
// which a bare file name is looked up, so it is set up before the ProfileFile. Writes reach the
// disk at close() and not before, which is why the file is compared after it. Other tests make a
// single file system step fail, or put something unreadable in the way, and check the exception
// and what is left in the directory.
const QString Config = QStringLiteral("config");

} // namespace

class TestProfileFile : public QObject
{
    Q_OBJECT
private slots:
    void reading_data();
    void reading();
    void writing_data();
    void writing();
    void valueReadsBackAsWritten_data();
    void valueReadsBackAsWritten();
    void valueIsCutTo2047Bytes();
    void unknownBytesSurvive();
    void byteOrderMark_data();
    void byteOrderMark();
    void closeWithoutWritesTouchesNothing();
    void missingDirectoryIsCreated();
    void failingStepKeepsOldFile_data();
    void failingStepKeepsOldFile();
    void failedDirectorySyncIsReported();
    void unreadableFileIsNotReplaced();
    void failedReadIsNotReplaced();
    void pathThroughRegularFile();
    void permissionsAreKept();
    void newFileGetsUsualPermissions();
    void symbolicLinkIsFollowed();
    void resolve();
};

void TestProfileFile::reading_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    // The same text that reading() passes as the fallback. Getting it back means the key was not
    // found, which keeps that case apart from a key with an empty value.
    const QString absent = QStringLiteral("<default>");
    // Fixes the section asked for to "config", so a row gives just the file, the key and the
    // result. The last row needs another section and so calls newRow itself.
    auto row = [](const char *name, const QByteArray &file, const QString &key,
                  const QString &expected) {
        QTest::newRow(name) << file << QStringLiteral("config") << key << expected;
    };
    row("plain", "[config]\nx01=50\n", "x01", "50");
    // Empty bytes stand for no file at all, because reading() then skips writeFile().
    row("missing file content", "", "x01", absent);
    row("missing key", "[config]\nx02=50\n", "x01", absent);
    row("empty value", "[config]\nx01=\n", "x01", "");
    row("section name in capitals", "[CONFIG]\nx01=5\n", "x01", "5");
    row("key name in capitals", "[config]\nX01=5\n", "x01", "5");
    row("mixed case both ways", "[Config]\nxOffSet=5\n", "XOFFSET", "5");
    row("blanks around the section name", "  [ config ]  \nx01=5\n", "x01", "5");
    row("blanks around the key", "[config]\n  x01  =5\n", "x01", "5");
    row("blanks and tabs around the value", "[config]\nw01= \t hi there \t \n", "w01", "hi there");
    // Blanks outside the quotes are trimmed, those inside are kept: this is the one way a value
    // can begin or end with a blank.
    row("double quotes dropped", "[config]\nw01=\"  hi  \"\n", "w01", "  hi  ");
    row("single quotes dropped", "[config]\nw01='hi'\n", "w01", "hi");
    // Just the outer pair goes, so ""hi"" gives "hi" with its inner quotes; writing relies on this
    // when it puts a pair around a value.
    row("only one pair of quotes", "[config]\nw01=\"\"hi\"\"\n", "w01", "\"hi\"");
    row("quotes that do not match", "[config]\nw01=\"hi'\n", "w01", "\"hi'");
    // One character cannot be both the opening and the closing quote, so it stays as the value.
    row("lone quote", "[config]\nw01=\"\n", "w01", "\"");
    row("quote inside", "[config]\nw01=a\"b\"\n", "w01", "a\"b\"");
    row("equals sign in the value", "[config]\nw01=a=b\n", "w01", "a=b");
    row("key of another section", "[other]\nx01=7\n[config]\nx02=1\n", "x01", absent);
    // The search stops with the first section of that name: x01=8 in the second [config] is not
    // found, and the default comes back.
    row("section that comes back later", "[config]\n[other]\nx01=7\n[config]\nx01=8\n", "x01",
        absent);
    row("first of two keys", "[config]\nx01=1\nx01=2\n", "x01", "1");
    // The bare x01 is skipped, not read as a key with an empty value, so the search goes on to
    // x01=3.
    row("line without equals sign", "[config]\nx01\nx01=3\n", "x01", "3");
    row("CRLF", "[config]\r\nx01=50\r\nx02=60\r\n", "x01", "50");
    row("CRLF last key", "[config]\r\nx01=50\r\n", "x01", "50");
    row("no line break at the end", "[config]\nx01=50", "x01", "50");
    // The file holds GBK, not UTF-8: the four bytes C8 D9 D3 FE are two characters.
    row("GBK value", "[config]\nw01=\xC8\xD9\xD3\xFE\n", "w01", QStringLiteral("荣誉"));
    row("GBK section name", "[\xD6\xD0]\nw01=1\n", "w01", absent);
    QTest::newRow("GBK section found") << QByteArray("[\xD6\xD0]\nw01=1\n") << QStringLiteral("中")
                                       << QStringLiteral("w01") << QStringLiteral("1");
}

void TestProfileFile::reading()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    ConfigHome home;
    if (!file.isEmpty())
        writeFile(home.filePath("test.ini"), file);
    const ProfileFile ini(QStringLiteral("test.ini"));
    QCOMPARE(ini.readString(section, key, QStringLiteral("<default>")), expected);
}

void TestProfileFile::writing_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("new file") << QByteArray() << "x01"
                              << "50" << QByteArray("[config]\nx01=50\n");
    // The line is written anew, so the blanks around key and value go, but the key keeps the
    // file's spelling x02 although the caller asked for X02. The comment line and the neighbours
    // stay as they are.
    QTest::newRow("replaced where it stands")
        << QByteArray("; note\n[config]\nx01=1\n  x02 = 2 \nx03=3\n") << "X02"
        << "20" << QByteArray("; note\n[config]\nx01=1\nx02=20\nx03=3\n");
    QTest::newRow("capitalised key keeps its spelling")
        << QByteArray("[CONFIG]\nLINE02=0\n") << "line02"
        << "1" << QByteArray("[CONFIG]\nLINE02=1\n");
    // The new key goes right after the last line with content, so the blank line still parts the
    // two sections.
    QTest::newRow("appended at the end of its section")
        << QByteArray("[config]\nx01=1\n\n[other]\nx02=9\n") << "x02"
        << "2" << QByteArray("[config]\nx01=1\nx02=2\n\n[other]\nx02=9\n");
    QTest::newRow("empty section") << QByteArray("[config]\n\n[other]\n") << "x01"
                                   << "1" << QByteArray("[config]\nx01=1\n\n[other]\n");
    QTest::newRow("new section after others")
        << QByteArray("[other]\na=b\n") << "x01"
        << "1" << QByteArray("[other]\na=b\n[config]\nx01=1\n");
    // The missing line break is added first; without it the header would be glued to the value, as
    // a=b[config].
    QTest::newRow("new section after a last line without break")
        << QByteArray("[other]\na=b") << "x01"
        << "1" << QByteArray("[other]\na=b\n[config]\nx01=1\n");
    QTest::newRow("appended after a last line without break")
        << QByteArray("[config]\nx01=1") << "x02"
        << "2" << QByteArray("[config]\nx01=1\nx02=2\n");
    // A replaced line keeps the ending it had, here none, whereas a line appended after it would
    // need one.
    QTest::newRow("replaced last line without break") << QByteArray("[config]\nx01=1") << "x01"
                                                      << "5" << QByteArray("[config]\nx01=5");
    QTest::newRow("CRLF file keeps CRLF") << QByteArray("[config]\r\nx01=1\r\n") << "x02"
                                          << "2" << QByteArray("[config]\r\nx01=1\r\nx02=2\r\n");
    // The last line has no break to copy, so the CRLF given to it and to the new lines comes from
    // the style of the rest of the file.
    QTest::newRow("CRLF new section")
        << QByteArray("[other]\r\na=b") << "x01"
        << "1" << QByteArray("[other]\r\na=b\r\n[config]\r\nx01=1\r\n");
    // The style of the file is for added lines only: the replaced line keeps its own CRLF though
    // the line before it ends in a plain line feed.
    QTest::newRow("mixed line breaks keep their own")
        << QByteArray("[config]\nx01=1\r\nx02=2\n") << "x01"
        << "7" << QByteArray("[config]\nx01=7\r\nx02=2\n");
    // A raw line feed would end the value and let "[x]" begin a section. Each line feed turns into
    // one blank, while the carriage return before the second stays.
    QTest::newRow("line feeds in the value become blanks")
        << QByteArray("[config]\nx01=1\n") << "w01"
        << "a\nb\r\n[x]" << QByteArray("[config]\nx01=1\nw01=a b\r [x]\n");
    // Reading trims bare blanks, so the value is put in quotes, which reading takes off again.
    QTest::newRow("blanks at the ends are kept in quotes")
        << QByteArray("[config]\n") << "w01"
        << " \thi  " << QByteArray("[config]\nw01=\" \thi  \"\n");
    // Reading drops one pair of quotes, so a value that has its own gets a second pair around it:
    // ""hi"" on disk reads back as "hi".
    QTest::newRow("enclosing quotes are kept in quotes")
        << QByteArray("[config]\n") << "w01"
        << "\"hi\"" << QByteArray("[config]\nw01=\"\"hi\"\"\n");
    QTest::newRow("enclosing single quotes are kept in quotes")
        << QByteArray("[config]\n") << "w01"
        << "'hi'" << QByteArray("[config]\nw01=\"'hi'\"\n");
    // Bare, the value's carriage return would stand right before the CRLF at the end of the line,
    // and reading could not keep it apart from the line's end.
    QTest::newRow("carriage return at the end is kept in quotes")
        << QByteArray("[config]\r\n") << "w01"
        << "hi\r" << QByteArray("[config]\r\nw01=\"hi\r\"\r\n");
    // It begins with a quote but ends with b, so reading takes nothing off and no extra pair is
    // needed.
    QTest::newRow("quotes that do not enclose stay bare")
        << QByteArray("[config]\n") << "w01"
        << "\"a\" b" << QByteArray("[config]\nw01=\"a\" b\n");
    QTest::newRow("lone quote stays bare") << QByteArray("[config]\n") << "w01"
                                           << "\"" << QByteArray("[config]\nw01=\"\n");
    QTest::newRow("GBK value") << QByteArray("[config]\n") << "w01" << QStringLiteral("宋体")
                               << QByteArray("[config]\nw01=\xCB\xCE\xCC\xE5\n");
}

void TestProfileFile::writing()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    ConfigHome home;
    const QString path = home.filePath("test.ini");
    if (!before.isEmpty())
        writeFile(path, before);
    ProfileFile ini(QStringLiteral("test.ini"));
    ini.writeString(Config, key, value);
    ini.close();
    QCOMPARE(readFile(path), after);
    // Nothing but the file itself may be left, so a temporary file still lying there fails the
    // row.
    QCOMPARE(entries(home.path()), QStringList{"test.ini"});
}

// No value here holds a line feed, because writing turns that into a blank and the value would not
// come back the same.
void TestProfileFile::valueReadsBackAsWritten_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("empty") << QString();
    QTest::newRow("plain") << QStringLiteral("hi there");
    QTest::newRow("leading blank") << QStringLiteral(" hi");
    QTest::newRow("trailing tab") << QStringLiteral("hi\t");
    QTest::newRow("blanks only") << QStringLiteral("   ");
    QTest::newRow("double quoted") << QStringLiteral("\"hi\"");
    QTest::newRow("two quotes") << QStringLiteral("\"\"");
    QTest::newRow("single quoted with blanks") << QStringLiteral("' hi '");
    QTest::newRow("quoted and blanks outside") << QStringLiteral(" \"hi\" ");
    QTest::newRow("carriage return inside") << QStringLiteral("a\rb");
    QTest::newRow("carriage return at the end") << QStringLiteral("a\r");
    QTest::newRow("carriage return alone") << QStringLiteral("\r");
    QTest::newRow("equals signs") << QStringLiteral("=a=b=");
    QTest::newRow("section-like") << QStringLiteral("[config]");
    QTest::newRow("GBK with blanks") << QStringLiteral(" 荣誉证书 ");
}

void TestProfileFile::valueReadsBackAsWritten()
{
    // In a file of either line-break style, in a new key and over an old one.
    QFETCH(QString, value);
    // The three starts are no file, a CRLF file with another key after w01, and a file whose last
    // line is w01 without a break.
    for (const QByteArray &before : {QByteArray(), QByteArray("[config]\r\nw01=old\r\nx01=1\r\n"),
                                     QByteArray("[config]\nw01=old")}) {
        ConfigHome home;
        if (!before.isEmpty())
            writeFile(home.filePath("test.ini"), before);
        {
            ProfileFile ini(QStringLiteral("test.ini"));
            ini.writeString(Config, QStringLiteral("w01"), value);
            ini.close();
        }
        // A second object has to find the value on disk; asking the first could just return what
        // it holds in memory.
        const ProfileFile again(QStringLiteral("test.ini"));
        QCOMPARE(again.readString(Config, QStringLiteral("w01"), QStringLiteral("<missing>")),
                 value);
    }
}

void TestProfileFile::valueIsCutTo2047Bytes()
{
    ConfigHome home;
    // The first value is plainly too long. The second is 2051 bytes with its blanks, of which 2047
    // are the letter b: all of these must come back, so blanks are trimmed before the cut. Cutting
    // first would leave 2045.
    writeFile(home.filePath("test.ini"), "[config]\nw01=" + QByteArray(3000, 'a') +
                                             "\nw02=  " + QByteArray(2047, 'b') + "  \n");
    const ProfileFile ini(QStringLiteral("test.ini"));
    QCOMPARE(ini.readString(Config, "w01", QString()), QString(2047, u'a'));
    QCOMPARE(ini.readString(Config, "w02", QString()), QString(2047, u'b'));
}

void TestProfileFile::unknownBytesSurvive()
{
    // Bytes that are not GBK, in a value nobody edits and in one read and written back.
    ConfigHome home;
    const QString path = home.filePath("test.ini");
    // The C4 before the first line break could open a two-byte GBK character. It must not take the
    // line feed with it, or the line of w02 would be lost.
    const QByteArray before("[config]\nw01=\xFF\x80\xC4\nw02=\xD6\xD0\xFF\nw03=old\n");
    writeFile(path, before);
    ProfileFile ini(QStringLiteral("test.ini"));
    const QString w02 = ini.readString(Config, "w02", QString());
    // D6 D0 decodes to one character. The stray FF becomes the lone surrogate DCFF, that is DC00
    // plus the byte, which real GBK text does not yield, so writing can turn it back into the same
    // byte.
    QCOMPARE(w02, QStringLiteral("中") + QChar(0xDCFF));
    ini.writeString(Config, "w02", w02);
    ini.writeString(Config, "w03", QStringLiteral("new"));
    ini.close();
    QCOMPARE(readFile(path), QByteArray("[config]\nw01=\xFF\x80\xC4\nw02=\xD6\xD0\xFF\nw03=new\n"));
}

void TestProfileFile::byteOrderMark_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("x01"); // what reading x01 gives before the write
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("after");
    const QString absent = QStringLiteral("<default>");
    // The three bytes EF BB BF come before the bracket on the first line. Reading has to step over
    // them to see the header, and writing has to put them back.
    QTest::newRow("section on the first line is found and the mark kept")
        << QByteArray("\xEF\xBB\xBF[config]\nx01=1\n") << "1"
        << "x01" << QByteArray("\xEF\xBB\xBF[config]\nx01=new\n");
    QTest::newRow("key appended in that section, CRLF kept")
        << QByteArray("\xEF\xBB\xBF[CONFIG]\r\nx01=1\r\n[other]\r\n") << "1"
        << "x02" << QByteArray("\xEF\xBB\xBF[CONFIG]\r\nx01=1\r\nx02=new\r\n[other]\r\n");
    QTest::newRow("blanks between the mark and the section")
        << QByteArray("\xEF\xBB\xBF  [config]\nx01=2\n") << "2"
        << "x01" << QByteArray("\xEF\xBB\xBF  [config]\nx01=new\n");
    QTest::newRow("another section first")
        << QByteArray("\xEF\xBB\xBF[other]\nx01=7\n[config]\n") << absent << "x01"
        << QByteArray("\xEF\xBB\xBF[other]\nx01=7\n[config]\nx01=new\n");
    // The mark does not count as a line, so the new section follows it directly, with no line
    // break in between.
    QTest::newRow("nothing but the mark") << QByteArray("\xEF\xBB\xBF") << absent << "x01"
                                          << QByteArray("\xEF\xBB\xBF[config]\nx01=new\n");
    // Here the mark belongs to the key's name. Asking for x01 therefore gives the default, and
    // writing x01 adds a new line below instead of changing this one.
    QTest::newRow("a mark after the start is part of its line")
        << QByteArray("[config]\n\xEF\xBB\xBFx01=1\n") << absent << "x01"
        << QByteArray("[config]\n\xEF\xBB\xBFx01=1\nx01=new\n");
}

void TestProfileFile::byteOrderMark()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, x01);
    QFETCH(QString, key);
    QFETCH(QByteArray, after);
    ConfigHome home;
    const QString path = home.filePath("test.ini");
    writeFile(path, before);
    ProfileFile ini(QStringLiteral("test.ini"));
    QCOMPARE(ini.readString(Config, "x01", QStringLiteral("<default>")), x01);
    ini.writeString(Config, key, QStringLiteral("new"));
    ini.close();
    QCOMPARE(readFile(path), after);
}

void TestProfileFile::closeWithoutWritesTouchesNothing()
{
    ConfigHome home;
    {
        ProfileFile ini(QStringLiteral("test.ini"));
        QCOMPARE(ini.readString(Config, "x01", "d"), QStringLiteral("d"));
        ini.close();
    }
    // Neither reading a missing file nor closing without a write may create it.
    QVERIFY(entries(home.path()).isEmpty());
    {
        // Writes that never reach close() are dropped, and nothing is created.
        ProfileFile ini(QStringLiteral("test.ini"));
        ini.writeString(Config, "x01", "1");
    }
    QVERIFY(entries(home.path()).isEmpty());
}

void TestProfileFile::missingDirectoryIsCreated()
{
    ConfigHome home;
    const QString deep = home.filePath("a/b/c");
    // Changed before the ProfileFile is made, so that both path() and close() go to the new
    // directory, of which no level exists yet.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(deep));
    ProfileFile ini(QStringLiteral("test.ini"));
    QCOMPARE(ini.path(), deep + "/test.ini");
    ini.writeString(Config, "x01", "1");
    ini.close();
    QCOMPARE(readFile(deep + "/test.ini"), QByteArray("[config]\nx01=1\n"));
    // Looks at the outermost directory that close() made: other users must not be able to list it.
    QCOMPARE(QFileInfo(home.filePath("a")).permissions() & QFile::ReadOther, QFile::Permissions());
}

void TestProfileFile::failingStepKeepsOldFile_data()
{
    QTest::addColumn<QString>("step");
    // The names are those FailingFileSystem::atStep() takes. "syncDirectory" and "read" are left
    // out because they end differently or need other checks; each has a test of its own below.
    for (const char *step :
         {"makeDirectory", "create", "write", "flush", "sync", "close", "rename"})
        QTest::newRow(step) << QString::fromLatin1(step);
}

void TestProfileFile::failingStepKeepsOldFile()
{
    QFETCH(QString, step);
    ConfigHome home;
    const QString path = home.filePath("settings.ini");
    const QByteArray old("[config]\nx01=1\n[other]\nkeep=me\n");
    writeFile(path, old);
    FailingFileSystem fs = FailingFileSystem::atStep(step);
    ProfileFile ini(QStringLiteral("settings.ini"), fs);
    // Two hundred lines of 46 to 48 bytes make the new content far longer than the old, so a file
    // replaced in part would show in the comparison.
    for (int i = 0; i < 200; ++i)
        ini.writeString(Config, QStringLiteral("key%1").arg(i), QString(40, u'v'));
    try {
        ini.close();
        QFAIL("close reported success");
    } catch (const EProfileWriteError &e) {
        // The message names the file just as the caller gave it; the full path is found in
        // reason().
        QCOMPARE(e.message(), QStringLiteral("Unable to write to settings.ini"));
        QVERIFY2(e.reason().contains(home.path()), qPrintable(e.reason()));
    }
    QCOMPARE(readFile(path), old);
    // A failure at any of these steps must also clear away what was begun, so no second file stays
    // beside the old one.
    QCOMPARE(entries(home.path()), QStringList{"settings.ini"});
}

void TestProfileFile::failedDirectorySyncIsReported()
{
    // By then the new file is in place; the save is still not reported as safe.
    ConfigHome home;
    const QString path = home.filePath("settings.ini");
    writeFile(path, "[config]\nx01=1\n");
    FailingFileSystem fs = FailingFileSystem::atStep(QStringLiteral("syncDirectory"));
    ProfileFile ini(QStringLiteral("settings.ini"), fs);
    ini.writeString(Config, "x01", "2");
    QVERIFY_THROWS_EXCEPTION(EProfileWriteError, ini.close());
    // The exception alone does not tell a caller that the old content is still there: in this one
    // case the file already holds the new value.
    QCOMPARE(readFile(path), QByteArray("[config]\nx01=2\n"));
    QCOMPARE(entries(home.path()), QStringList{"settings.ini"});
}

void TestProfileFile::unreadableFileIsNotReplaced()
{
    // A directory where the file should be cannot be read, even by root.
    ConfigHome home;
    // Makes settings.ini itself a directory, with another inside it that shows later whether
    // anything was removed.
    QVERIFY(QDir(home.path()).mkpath("settings.ini/inside"));
    ProfileFile ini(QStringLiteral("settings.ini"));
    // A file that cannot be read gives the default and throws nothing. The failure comes out at
    // close(), once there is a write to save.
    QCOMPARE(ini.readString(Config, "x01", "d"), QStringLiteral("d"));
    ini.writeString(Config, "x01", "1");
    try {
        ini.close();
        QFAIL("close reported success");
    } catch (const EProfileWriteError &e) {
        QCOMPARE(e.message(), QStringLiteral("Unable to write to settings.ini"));
    }
    QVERIFY(QFileInfo(home.filePath("settings.ini/inside")).isDir());
    QCOMPARE(entries(home.path()), QStringList{"settings.ini"});
}

void TestProfileFile::failedReadIsNotReplaced()
{
    // Content that could not be read must not be replaced by what little was written.
    ConfigHome home;
    const QString path = home.filePath("settings.ini");
    const QByteArray old("[config]\nx01=1\n[other]\nkeep=me\n");
    writeFile(path, old);
    FailingFileSystem fs = FailingFileSystem::atStep(QStringLiteral("read"));
    ProfileFile ini(QStringLiteral("settings.ini"), fs);
    // The default, although the file has x01=1, shows that the read did fail; saving now would
    // lose the section "other".
    QCOMPARE(ini.readString(Config, "x01", "d"), QStringLiteral("d"));
    ini.writeString(Config, "x01", "2");
    QVERIFY_THROWS_EXCEPTION(EProfileWriteError, ini.close());
    QCOMPARE(readFile(path), old);
}

void TestProfileFile::pathThroughRegularFile()
{
    ConfigHome home;
    writeFile(home.filePath("plain"), "not a directory");
    // The directory asked for lies below a regular file, so it can be neither opened nor created.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("plain/sub")));
    ProfileFile ini(QStringLiteral("settings.ini"));
    QCOMPARE(ini.readString(Config, "x01", "d"), QStringLiteral("d"));
    ini.writeString(Config, "x01", "1");
    try {
        ini.close();
        QFAIL("close reported success");
    } catch (const EProfileWriteError &e) {
        QCOMPARE(e.message(), QStringLiteral("Unable to write to settings.ini"));
    }
    QCOMPARE(readFile(home.filePath("plain")), QByteArray("not a directory"));
}

void TestProfileFile::permissionsAreKept()
{
    ConfigHome home;
    const QString path = home.filePath("settings.ini");
    writeFile(path, "[config]\n");
    // Set by hand to a mode that the usual umask of 022 would not give a new file, so a
    // replacement made with a fresh mode would be noticed.
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
    ProfileFile ini(QStringLiteral("settings.ini"));
    ini.writeString(Config, "x01", "1");
    ini.close();
    struct stat st;
    QVERIFY(::stat(QFile::encodeName(path).constData(), &st) == 0);
    QCOMPARE(st.st_mode & 0777, 0640u);
}

void TestProfileFile::newFileGetsUsualPermissions()
{
    ConfigHome home;
    // A new file starts from 0666, and the mask 027 leaves 0640 of it. The mask holds for the
    // whole process, so it is put back before the checks, which leave the slot when they fail.
    const mode_t previous = ::umask(027);
    ProfileFile ini(QStringLiteral("settings.ini"));
    ini.writeString(Config, "x01", "1");
    ini.close();
    ::umask(previous);
    struct stat st;
    QVERIFY(::stat(QFile::encodeName(home.filePath("settings.ini")).constData(), &st) == 0);
    QCOMPARE(st.st_mode & 0777, 0640u);
}

void TestProfileFile::symbolicLinkIsFollowed()
{
    ConfigHome home;
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("real.ini");
    writeFile(target, "[config]\nx01=1\n");
    QVERIFY(QFile::link(target, home.filePath("settings.ini")));
    ProfileFile ini(QStringLiteral("settings.ini"));
    QCOMPARE(ini.readString(Config, "x01", "d"), QStringLiteral("1"));
    ini.writeString(Config, "x01", "2");
    ini.close();
    // Renaming a new file onto the link's own path would turn the link into a plain file and leave
    // the target old; the replacement has to happen at the target.
    QVERIFY(QFileInfo(home.filePath("settings.ini")).isSymLink());
    QCOMPARE(readFile(target), QByteArray("[config]\nx01=2\n"));
    // The directory of the target must be left tidy too, with no temporary file in it.
    QCOMPARE(entries(elsewhere.path()), QStringList{"real.ini"});
}

void TestProfileFile::resolve()
{
    ConfigHome home;
    QCOMPARE(ProfileFile::resolve("velmora.ini"), home.path() + "/velmora.ini");
    // An absolute path is taken as it is, without the configuration directory in front.
    QCOMPARE(ProfileFile::resolve("/tmp/x/velmora.ini"), QStringLiteral("/tmp/x/velmora.ini"));

    // The environment belongs to the whole process, so HOME is kept here and put back at the end
    // of the slot.
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.filePath("user")));
    // With this variable gone, the directory is .config below HOME, which now points into the
    // temporary home and not at the user's own.
    qunsetenv("XDG_CONFIG_HOME");
    QCOMPARE(ProfileFile::resolve("velmora.ini"), home.filePath("user") + "/.config/velmora.ini");
    // A relative XDG_CONFIG_HOME is not a configuration directory.
    qputenv("XDG_CONFIG_HOME", "relative/dir");
    QCOMPARE(ProfileFile::resolve("velmora.ini"), home.filePath("user") + "/.config/velmora.ini");
    // Set but empty counts as not set; taken literally it would give a path at the root,
    // /velmora.ini.
    qputenv("XDG_CONFIG_HOME", "");
    QCOMPARE(ProfileFile::resolve("velmora.ini"), home.filePath("user") + "/.config/velmora.ini");
    qputenv("HOME", oldHome);
}

// Runs with a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestProfileFile)
#include "test_profilefile.moc"
