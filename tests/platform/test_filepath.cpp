// File names by their bytes: decoded without losing one, shown with the ones
// that are not UTF-8 escaped, compared as files, opened as given.
#include "FilePath.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <unistd.h>

class TestFilePath : public QObject
{
    Q_OBJECT
private slots:
    void bytesSurviveTheRoundTrip_data();
    void bytesSurviveTheRoundTrip();
    void randomBytesSurvive();
    void shownEscapesOnlyTheKeptBytes_data();
    void shownEscapesOnlyTheKeptBytes();
    void argumentsKeepTheirBytes();
    void absoluteCleansWithoutTheDisk_data();
    void absoluteCleansWithoutTheDisk();
    void sameFile_data();
    void sameFile();
    void opensAFileNamedInGbk();
    void saysWhyAFileCannotBeOpened();

private:
    // Filled once by sameFile_data and read by each row of sameFile, so it has to outlast both and
    // belongs to the test object.
    QTemporaryDir m_dir;
};

namespace {

// 张三 in GBK: two characters, none of whose bytes make UTF-8.
const QByteArray GbkName("\xD5\xC5\xC8\xFD");

// Joins bytes rather than strings, so that a name that is not UTF-8 reaches the disk unchanged.
QByteArray nativePath(const QTemporaryDir &dir, const QByteArray &name)
{
    return QFile::encodeName(dir.path()) + '/' + name;
}

// Goes straight to the system calls, so that setting up a file does not rest on the class under
// test. An existing file is emptied first.
bool writeNative(const QByteArray &path, const QByteArray &bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // A short write counts as a failure.
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    // close stands first in the condition so that the descriptor is released even when the write
    // failed.
    return ::close(fd) == 0 && written;
}

} // namespace

void TestFilePath::bytesSurviveTheRoundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("an ASCII name reads as itself") << QByteArray("cards.csv") << "cards.csv";
    QTest::newRow("a UTF-8 Chinese name reads as its characters")
        << QByteArray("学生.csv") << QStringLiteral("学生.csv");
    QTest::newRow("a character outside the basic plane stays one character")
        << QByteArray("\xF0\x9F\x93\x84.csv") << QStringLiteral("📄.csv");
    // A byte that is not part of valid UTF-8 becomes the lone low surrogate U+DC00 plus the byte:
    // 0xD5 gives U+DCD5. Valid UTF-8 cannot yield such a character, so the way back is
    // unambiguous.
    QTest::newRow("a GBK name keeps each of its bytes")
        << GbkName + ".csv" << QStringLiteral("\xDCD5\xDCC5\xDCC8\xDCFD.csv");
    // C9 BC is a valid pair: 9 * 64 + 0x3C = 0x27C. Only B3 before it and A8 after it are kept as
    // bytes.
    QTest::newRow("a GBK name whose middle bytes happen to be UTF-8 keeps the others")
        << QByteArray("\xB3\xC9\xBC\xA8") << QStringLiteral("\xDCB3\u027C\xDCA8");
    // E5 announces three bytes and two are there, so each of them is kept by itself.
    QTest::newRow("UTF-8 cut short keeps the bytes of the cut character")
        << QByteArray("a\xE5\xAD") << QStringLiteral("a\xDCE5\xDCAD");
    // Decoded loosely, C0 AF would be 0x2F, a slash, and the name would gain a path separator it
    // does not have.
    QTest::newRow("an overlong form is no character")
        << QByteArray("\xC0\xAF") << QStringLiteral("\xDCC0\xDCAF");
    // These bytes would spell U+D800. Taken as a character, it could not be told from half of a
    // surrogate pair.
    QTest::newRow("an encoded surrogate is no character")
        << QByteArray("\xED\xA0\x80") << QStringLiteral("\xDCED\xDCA0\xDC80");
    // F4 90 80 80 would be 0x110000, one past the last code point.
    QTest::newRow("past U+10FFFF is no character")
        << QByteArray("\xF4\x90\x80\x80") << QStringLiteral("\xDCF4\xDC90\xDC80\xDC80");
    QTest::newRow("a lone continuation byte between characters")
        << QByteArray("学\x80生") << QStringLiteral("学\xDC80生");
}

void TestFilePath::bytesSurviveTheRoundTrip()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    // Pins the decoded form itself; the next line would pass with any reversible one.
    QCOMPARE(FilePath::fromNative(bytes), text);
    QCOMPARE(FilePath::toNative(FilePath::fromNative(bytes)), bytes);
}

void TestFilePath::randomBytesSurvive()
{
    // A fixed seed gives the same names on each run, so a failure can be repeated.
    QRandomGenerator random(20261219);
    for (int i = 0; i < 20000; ++i) {
        // The upper bound is exclusive, so lengths run from 1 to 23. The bytes start undefined and
        // the loop below sets each one, zero included.
        QByteArray bytes(int(random.bounded(1, 24)), Qt::Uninitialized);
        for (char &b : bytes)
            b = char(random.bounded(256));
        QCOMPARE(FilePath::toNative(FilePath::fromNative(bytes)), bytes);
    }
}

void TestFilePath::shownEscapesOnlyTheKeptBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    // Each kept byte is shown as four characters: U+DCD5 becomes a backslash, x, D and 5.
    QTest::newRow("a GBK name is written as its bytes")
        << GbkName + ".pdf" << QStringLiteral("\\xD5\\xC5\\xC8\\xFD.pdf");
    QTest::newRow("Chinese in UTF-8 is shown as it is")
        << QByteArray("/home/李/学生.csv") << QStringLiteral("/home/李/学生.csv");
    QTest::newRow("a character outside the basic plane is shown as it is")
        << QByteArray("\xF0\x9F\x93\x84") << QStringLiteral("📄");
    QTest::newRow("only the stray byte of a mixed name is escaped")
        << QByteArray("学\xFF生") << QStringLiteral("学\\xFF生");
}

void TestFilePath::shownEscapesOnlyTheKeptBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QCOMPARE(FilePath::shown(FilePath::fromNative(bytes)), shown);
}

void TestFilePath::argumentsKeepTheirBytes()
{
    // Needs a name of its own, because argv below points into its bytes.
    const QByteArray data = "--data=" + GbkName + ".csv";
    const char *argv[] = {"velmora-batch", "print", data.constData()};
    const QStringList arguments = FilePath::arguments(3, argv);
    QCOMPARE(arguments.size(), 3);
    QCOMPARE(arguments.at(1), QStringLiteral("print"));
    QCOMPARE(FilePath::toNative(arguments.at(2)), data);
}

void TestFilePath::absoluteCleansWithoutTheDisk_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("absolute");
    // Taken from the running process, so the expected paths hold wherever the test is started.
    const QString here = QDir::currentPath();
    QTest::newRow("a bare name is in the working folder") << "x.pdf" << here + "/x.pdf";
    // The single dot goes, the doubled slash becomes one, and b is cancelled by the dots after it,
    // leaving /a/c.pdf. None of these folders has to exist.
    QTest::newRow("dots and doubled slashes go")
        << "/a/./b//../c.pdf" << QStringLiteral("/a/c.pdf");
    const QString gbk = FilePath::fromNative(GbkName);
    QTest::newRow("kept bytes stay kept") << gbk + "/../" + gbk << here + "/" + gbk;
}

void TestFilePath::absoluteCleansWithoutTheDisk()
{
    QFETCH(QString, name);
    QFETCH(QString, absolute);
    QCOMPARE(FilePath::absolute(name), absolute);
}

void TestFilePath::sameFile_data()
{
    QVERIFY(m_dir.isValid());
    const QString dir = m_dir.path();
    // The files get the same content, so that a comparison by content would wrongly join data.csv
    // and other.csv.
    QVERIFY(writeNative(nativePath(m_dir, "data.csv"), "a,b\n"));
    QVERIFY(writeNative(nativePath(m_dir, "other.csv"), "a,b\n"));
    QVERIFY(writeNative(nativePath(m_dir, GbkName + ".csv"), "a,b\n"));
    // The folder has to exist for sub/../data.csv to lead to the file on disk.
    QVERIFY(QDir(dir).mkdir("sub"));
    QVERIFY(QFile::link(dir + "/data.csv", dir + "/link.pdf"));
    QVERIFY(::link(nativePath(m_dir, "data.csv").constData(),
                   nativePath(m_dir, "hard.pdf").constData()) == 0);
    // The target is relative, so it is looked up in the folder of the link. The call takes both
    // names as raw bytes.
    QVERIFY(::symlink((GbkName + ".csv").constData(),
                      nativePath(m_dir, GbkName + ".pdf").constData()) == 0);
    const QString gbk = dir + "/" + FilePath::fromNative(GbkName);

    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");
    QTest::newRow("one name") << dir + "/data.csv" << dir + "/data.csv" << true;
    QTest::newRow("another spelling of the path")
        << dir + "/sub/../data.csv" << dir + "/data.csv" << true;
    QTest::newRow("a symbolic link to the file") << dir + "/link.pdf" << dir + "/data.csv" << true;
    QTest::newRow("a hard link to the file") << dir + "/hard.pdf" << dir + "/data.csv" << true;
    QTest::newRow("a link to a GBK-named file, both by their bytes")
        << gbk + ".pdf" << gbk + ".csv" << true;
    QTest::newRow("two files with the same content")
        << dir + "/other.csv" << dir + "/data.csv" << false;
    QTest::newRow("a file not there yet is not an existing one")
        << dir + "/new.pdf" << dir + "/data.csv" << false;
    // Neither name exists, so there is no file on disk to compare and the cleaned paths must
    // decide.
    QTest::newRow("two names of one file not there yet")
        << dir + "/sub/../new.pdf" << dir + "/new.pdf" << true;
}

void TestFilePath::sameFile()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    QCOMPARE(FilePath::sameFile(a, b), same);
    // The answer must not depend on the order of the two names.
    QCOMPARE(FilePath::sameFile(b, a), same);
}

void TestFilePath::opensAFileNamedInGbk()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The name is GBK while the content is UTF-8: the one says nothing about the other.
    QVERIFY(writeNative(nativePath(dir, GbkName + ".csv"), "姓名\n张三\n"));
    QString error;
    const auto file = FilePath::openForReading(
        FilePath::fromNative(nativePath(dir, GbkName + ".csv")), QIODevice::Unbuffered, error);
    // Checked before the file is used, as a failed open gives null and puts its reason in error.
    QVERIFY2(file, qPrintable(error));
    QCOMPARE(file->readAll(), QByteArray("姓名\n张三\n"));
}

void TestFilePath::saysWhyAFileCannotBeOpened()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString error;
    QVERIFY(!FilePath::openForReading(FilePath::fromNative(nativePath(dir, GbkName)), {}, error));
    // The system's reason alone, without the file name.
    QCOMPARE(error, QStringLiteral("No such file or directory"));
}

// The tests show no window, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestFilePath)
#include "test_filepath.moc"
