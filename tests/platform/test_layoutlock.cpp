// The lock that says a main window is open on a layout file, as the other
// programs see it: taken while another process holds it and free again once
// that process is killed, held by two windows at once, found under every name
// of the file, beside the layout without ever making it, and never in the way
// of a window that cannot take it.
#include "LayoutLock.h"

#include "LockHolder.h"
#include "TestSupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using TestSupport::entries;
using TestSupport::readFile;
using TestSupport::writeFile;

namespace {

// Another process holding the lock as a main window does.
using Holder = LockHolder;

// A folder's permission bits, put back when it goes, so that the temporary
// folder around it can be removed.
class FolderMode
{
public:
    FolderMode(const QString &folder, mode_t mode) : m_folder(QFile::encodeName(folder))
    {
        struct stat st;
        QVERIFY(::stat(m_folder.constData(), &st) == 0);
        m_previous = st.st_mode & 07777;
        QVERIFY(::chmod(m_folder.constData(), mode) == 0);
    }
    ~FolderMode() { ::chmod(m_folder.constData(), m_previous); }
    FolderMode(const FolderMode &) = delete;
    FolderMode &operator=(const FolderMode &) = delete;

private:
    QByteArray m_folder;
    mode_t m_previous = 0700;
};

QString canonical(const QString &path)
{
    return QFileInfo(path).canonicalFilePath();
}

} // namespace

class TestLayoutLock : public QObject
{
    Q_OBJECT
private slots:
    void heldByAnotherProcessUntilItIsKilled_data();
    void heldByAnotherProcessUntilItIsKilled();
    void twoWindowsOnOneFileBothHoldIt();
    void everyNameOfTheFileFindsTheSameLock_data();
    void everyNameOfTheFileFindsTheSameLock();
    void anotherLayoutIsNotTaken();
    void askingCreatesNothing();
    void aWindowThatCannotTakeTheLockGoesOn_data();
    void aWindowThatCannotTakeTheLockGoesOn();
};

void TestLayoutLock::heldByAnotherProcessUntilItIsKilled_data()
{
    QTest::addColumn<bool>("layoutThere");
    QTest::newRow("a layout file that is there") << true;
    QTest::newRow("before the first save, with neither the layout nor its folder") << false;
}

void TestLayoutLock::heldByAnotherProcessUntilItIsKilled()
{
    QFETCH(bool, layoutThere);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("config"));
    const QString layout = folder + QStringLiteral("/velmini");
    const QByteArray bytes = "[config]\r\nxoffset=2\r\n";
    if (layoutThere) {
        QVERIFY(QDir().mkpath(folder));
        writeFile(layout, bytes);
    }
    QVERIFY(!LayoutLock::isTaken(layout));

    Holder window(layout);
    QCOMPARE(window.said(), QStringLiteral("held"));
    QVERIFY(LayoutLock::isTaken(layout));
    // The lock file beside the layout, which stays as it was, or missing.
    QCOMPARE(LayoutLock::lockFileFor(layout), canonical(folder) + QStringLiteral("/velmini.lock"));
    QCOMPARE(entries(folder),
             layoutThere ? (QStringList{"velmini", "velmini.lock"}) : QStringList{"velmini.lock"});
    QCOMPARE(readFile(layout), layoutThere ? bytes : QByteArray("<missing>"));

    window.kill();
    QVERIFY(!LayoutLock::isTaken(layout));
}

void TestLayoutLock::twoWindowsOnOneFileBothHoldIt()
{
    // Two copies of the program open on one file: either writes it when it
    // closes, so the file is taken until both have gone.
    QTemporaryDir dir;
    const QString layout = dir.filePath(QStringLiteral("velmini"));
    Holder first(layout), second(layout);
    QCOMPARE(first.said(), QStringLiteral("held"));
    QCOMPARE(second.said(), QStringLiteral("held"));
    first.kill();
    QVERIFY(LayoutLock::isTaken(layout));
    second.kill();
    QVERIFY(!LayoutLock::isTaken(layout));
}

void TestLayoutLock::everyNameOfTheFileFindsTheSameLock_data()
{
    // $home is the configuration folder, holding velmini; $links holds a
    // link to that folder and a link to the file.
    QTest::addColumn<QString>("heldAs");
    QTest::addColumn<QString>("askedAs");
    QTest::newRow("the bare name, and its path in the configuration folder") << "velmini"
                                                                             << "$home/velmini";
    QTest::newRow("the folder through a link, and the folder itself") << "$links/folder/velmini"
                                                                      << "$home/velmini";
    QTest::newRow("a link to the file, and the file itself") << "$links/card.ini"
                                                             << "velmini";
    QTest::newRow("a detour through .., and the plain path") << "$home/../$name/velmini"
                                                             << "$home/velmini";
}

void TestLayoutLock::everyNameOfTheFileFindsTheSameLock()
{
    QFETCH(QString, heldAs);
    QFETCH(QString, askedAs);
    TestSupport::ConfigHome home;
    QTemporaryDir links;
    writeFile(home.filePath(QStringLiteral("velmini")), "[config]\n");
    QVERIFY(QFile::link(home.path(), links.filePath(QStringLiteral("folder"))));
    QVERIFY(QFile::link(home.filePath(QStringLiteral("velmini")),
                        links.filePath(QStringLiteral("card.ini"))));
    const auto expand = [&](QString name) {
        return name.replace(QStringLiteral("$home"), home.path())
            .replace(QStringLiteral("$links"), links.path())
            .replace(QStringLiteral("$name"), QFileInfo(home.path()).fileName());
    };

    Holder window(expand(heldAs));
    QCOMPARE(window.said(), QStringLiteral("held"));
    QVERIFY(LayoutLock::isTaken(expand(askedAs)));
    const QString lockFile = canonical(home.path()) + QStringLiteral("/velmini.lock");
    QCOMPARE(LayoutLock::lockFileFor(expand(heldAs)), lockFile);
    QCOMPARE(LayoutLock::lockFileFor(expand(askedAs)), lockFile);
    QVERIFY(QFileInfo::exists(lockFile));
}

void TestLayoutLock::anotherLayoutIsNotTaken()
{
    QTemporaryDir one, other;
    Holder window(one.filePath(QStringLiteral("velmini")));
    QCOMPARE(window.said(), QStringLiteral("held"));
    QVERIFY(LayoutLock::isTaken(one.filePath(QStringLiteral("velmini"))));
    QVERIFY(!LayoutLock::isTaken(other.filePath(QStringLiteral("velmini"))));
    QVERIFY(!LayoutLock::isTaken(one.filePath(QStringLiteral("card.ini"))));
}

void TestLayoutLock::askingCreatesNothing()
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("card.ini")), "[config]\n");
    QVERIFY(!LayoutLock::isTaken(dir.filePath(QStringLiteral("card.ini"))));
    QVERIFY(!LayoutLock::isTaken(dir.filePath(QStringLiteral("velmini"))));
    QVERIFY(!LayoutLock::isTaken(dir.filePath(QStringLiteral("config/velmini"))));
    QCOMPARE(entries(dir.path()), QStringList{"card.ini"});
}

void TestLayoutLock::aWindowThatCannotTakeTheLockGoesOn_data()
{
    QTest::addColumn<QString>("folderIs");
    QTest::addColumn<QString>("said"); // $lock is the lock file, $folder its folder
    QTest::addColumn<bool>("taken");
    QTest::newRow("a read-only folder without a lock file: the window goes on without it")
        << "read-only"
        << "not held: Cannot open $lock: Permission denied" << false;
    QTest::newRow("a read-only folder with the lock file of an earlier run: taken all the same")
        << "read-only with lock"
        << "held" << true;
    QTest::newRow("a file where the folder should be: the window goes on without it")
        << "a file"
        << "not held: Cannot create the folder $folder: Not a directory" << false;
    QTest::newRow("a stranger holding the lock file alone: the window waits, then goes on")
        << "locked by a stranger"
        << "not held: Cannot lock $lock: Resource temporarily unavailable" << true;
}

void TestLayoutLock::aWindowThatCannotTakeTheLockGoesOn()
{
    QFETCH(QString, folderIs);
    QFETCH(QString, said);
    QFETCH(bool, taken);
    QTemporaryDir dir;
    // The holder may run as nobody: it must reach the folder.
    const FolderMode reachable(dir.path(), 0755);
    const QString folder =
        folderIs == u"a file" ? dir.filePath("blocked/config") : dir.filePath("config");
    const QString layout = folder + QStringLiteral("/velmini");
    if (folderIs == u"a file") {
        writeFile(dir.filePath("blocked"), "not a folder");
    } else {
        QVERIFY(QDir().mkpath(folder));
        writeFile(layout, "[config]\n");
    }
    const QString lockFile = LayoutLock::lockFileFor(layout);
    if (folderIs == u"read-only with lock" || folderIs == u"locked by a stranger") {
        writeFile(lockFile, QByteArray());
        QVERIFY(QFile::setPermissions(lockFile, QFile::ReadOwner | QFile::WriteOwner |
                                                    QFile::ReadGroup | QFile::ReadOther));
    }
    const int stranger = folderIs == u"locked by a stranger"
                             ? ::open(QFile::encodeName(lockFile).constData(), O_RDONLY)
                             : -1;
    if (folderIs == u"locked by a stranger")
        QVERIFY(stranger >= 0 && ::flock(stranger, LOCK_EX | LOCK_NB) == 0);
    std::optional<FolderMode> readOnly;
    if (folderIs.startsWith(u"read-only"))
        readOnly.emplace(folder, 0555);

    Holder window(layout, true);
    QCOMPARE(window.said(), QString(said)
                                .replace(QStringLiteral("$lock"), lockFile)
                                .replace(QStringLiteral("$folder"), folder));
    QCOMPARE(LayoutLock::isTaken(layout), taken);
    if (stranger >= 0)
        ::close(stranger);
}

QTEST_GUILESS_MAIN(TestLayoutLock)
#include "test_layoutlock.moc"
