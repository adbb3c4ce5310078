// velmora-batch on a disk that fills up: a small file system of the test's own
// (tmpfs, which needs root; skipped without). The PDF file that outgrows it is
// named as the user gave it, with the system's reason, in one last line, and
// nothing is left on the disk; records kept for the print in a full temporary
// folder are said the same way.
#include "BatchRun.h"
#include "CardLayout.h"
#include "Settings.h"
#include "TestSupport.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Runs the batch program as a child process whose output or temporary folder lies on a tiny
// mounted disk, then checks its exit code, its error text and what remains on that disk.
// initTestCase puts one layout, one CSV file and a configuration folder into m_dir, and both tests
// use them as input. Each test, and each data row, mounts a new disk on the same folder. The
// SmallDisk object unmounts it when the test function returns, so the next one starts empty.
class TestFullDisk : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pdfOutgrowingTheDisk_data();
    void pdfOutgrowingTheDisk();
    void recordsKeptInAFullTemporaryFolder();

private:
    QTemporaryDir m_dir;
};

namespace {

// A tmpfs of 64 KiB on a folder, for as long as it lives.
class SmallDisk
{
public:
    explicit SmallDisk(const QString &folder) : m_folder(folder)
    {
        QDir().mkpath(folder);
        QProcess mount;
        mount.start("mount", {"-t", "tmpfs", "-o", "size=64k", "velmora-full", folder});
        // A mount program that cannot be started, or is still running after 30 seconds, makes
        // waitForFinished return false, so the exit code counts only once the program has ended.
        m_mounted = mount.waitForFinished(30000) && mount.exitCode() == 0;
        if (!m_mounted)
            m_error = QStringLiteral("cannot mount a tmpfs (needs root): ") +
                      QString::fromLocal8Bit(mount.readAllStandardError()).trimmed();
    }
    // Also runs when a failed check returns early from the test, so the mount is gone before m_dir
    // removes its tree.
    ~SmallDisk()
    {
        if (m_mounted)
            QProcess::execute("umount", {m_folder});
    }
    bool mounted() const { return m_mounted; }
    QString error() const { return m_error; }

private:
    QString m_folder;
    bool m_mounted = false;
    QString m_error;
};

// This has to be a macro: QSKIP returns from the function it is written in, and the disk must stay
// in the test's own scope to remain mounted until the end.
#define MOUNT_SMALL_DISK(disk, folder)                                                             \
    SmallDisk disk(folder);                                                                        \
    if (!disk.mounted())                                                                           \
        QSKIP(qPrintable(disk.error()));

QProcessEnvironment environment(const QString &configHome)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", configHome);
    return env;
}

} // namespace

void TestFullDisk::initTestCase()
{
    QVERIFY2(QFileInfo(qEnvironmentVariable("VELMORA_BATCH_BINARY")).isExecutable(),
             "VELMORA_BATCH_BINARY");
    QVERIFY(m_dir.isValid());
    TCardLayout layout;
    for (TPrintLine &line : layout.Lines)
        line = TPrintLine();
    layout.line(1) = TPrintLine{true, "20", "15", "结业证书", {"宋体", 24}};
    layout.line(2) = TPrintLine{true, "30", "40", "{姓名} 同志", {"黑体", 20}};
    layout.line(3) = TPrintLine{true, "30", "60", "{单位}", {"宋体", 14}};
    SaveLayout(layout, m_dir.filePath("card.ini"));
    QByteArray csv = "姓名,单位\n";
    // A row takes at least 31 bytes in UTF-8, so 5000 rows come to over 155,000 bytes, against the
    // 65,536 of the small disk. Names are unique, while units repeat every 97 rows (row 98 gives 1
    // again).
    for (int i = 1; i <= 5000; ++i)
        csv +=
            "学员" + QByteArray::number(i) + ",第一中学第" + QByteArray::number(i % 97) + "分校\n";
    TestSupport::writeFile(m_dir.filePath("cards.csv"), csv);
    QVERIFY(QDir(m_dir.path()).mkpath("config"));
}

void TestFullDisk::pdfOutgrowingTheDisk_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QString>("output");
    QTest::newRow("print --pdf, the cards") << QStringList{"print"} << "--pdf";
    QTest::newRow("preview -o, the pictures of the cards") << QStringList{"preview"} << "-o";
}

void TestFullDisk::pdfOutgrowingTheDisk()
{
    QFETCH(QStringList, command);
    QFETCH(QString, output);
    const QString full = m_dir.filePath("full");
    MOUNT_SMALL_DISK(disk, full);
    // The layout, data and configuration lie outside the small disk.
    const TestSupport::Ran ran = TestSupport::runBatch(
        command + QStringList{"--layout", m_dir.filePath("card.ini"), "--data",
                              m_dir.filePath("cards.csv"), "--records", "1-1000", output,
                              full + "/cards.pdf"},
        environment(m_dir.filePath("config")));
    QCOMPARE(ran.exitCode, 2);
    // The cards done so far, then why it stopped; nothing after it.
    const QStringList lines = ran.err.split('\n', Qt::SkipEmptyParts);
    QVERIFY2(!lines.isEmpty(), qPrintable(ran.describe()));
    QCOMPARE(lines.last(),
             QStringLiteral("velmora-batch: Unable to write to %1/cards.pdf: No space "
                            "left on device")
                 .arg(full));
    // The split above drops empty lines, so this is what catches a blank line after the message or
    // a missing final newline.
    QVERIFY2(ran.err.endsWith(lines.last() + '\n'), qPrintable(ran.describe()));
    QVERIFY2(!ran.err.contains(".part"), qPrintable(ran.describe()));
    // The disk is still mounted here, so this lists its contents and not the folder beneath it.
    QCOMPARE(TestSupport::entries(full), QStringList());
}

void TestFullDisk::recordsKeptInAFullTemporaryFolder()
{
    const QString full = m_dir.filePath("full");
    MOUNT_SMALL_DISK(disk, full);
    QProcessEnvironment env = environment(m_dir.filePath("config"));
    // Set for the child only; the test's own temporary folder stays where it is.
    env.insert("TMPDIR", full);
    const QString pdf = m_dir.filePath("cards.pdf");
    const TestSupport::Ran ran =
        TestSupport::runBatch({"print", "--layout", m_dir.filePath("card.ini"), "--data",
                               m_dir.filePath("cards.csv"), "--pdf", pdf},
                              env);
    QCOMPARE(ran.exitCode, 2);
    // The whole error output is compared, so no progress line may come before the message.
    QCOMPARE(ran.err, QStringLiteral("velmora-batch: Cannot keep the checked records in the "
                                     "temporary folder %1: No space left on device\n")
                          .arg(full));
    QVERIFY(!QFileInfo::exists(pdf));
    QCOMPARE(TestSupport::entries(full), QStringList());
}

QTEST_GUILESS_MAIN(TestFullDisk)
#include "test_full_disk.moc"
