// A save that fails or dies at any one of its file-system calls leaves the
// settings file either as it was or complete with the new layout, never a mix,
// and a failure names the file.
#include "FailingFileSystem.h"
#include "FaultLayouts.h"
#include "ProfileFile.h"
#include "Settings.h"
#include "TestSupport.h"

#include <QtTest>
#include <sys/wait.h>
#include <unistd.h>

using TestSupport::ConfigHome;
using TestSupport::entries;
using TestSupport::readFile;

namespace {

// The call numbered `victim` of a save fails, or ends the process; a failing
// write gets a third of its bytes out first.
FailingFileSystem interruptingAt(int victim, FailingFileSystem::Mode mode)
{
    FailingFileSystem fs = FailingFileSystem::atCall(victim, mode);
    fs.failingWriteKeepsOneIn = 3;
    return fs;
}

} // namespace

class TestInterruptedSave : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void failureAtEveryCall();
    void deathAtEveryCall();
    void firstSaveFailingAtEveryCall();

private:
    // The old file and the complete new one, each as a clean save writes it.
    QByteArray m_oldBytes;
    QByteArray m_newBytes;
    TCardLayout m_old = faultLayout(0);
    TCardLayout m_new = faultLayout(1);
};

void TestInterruptedSave::init()
{
    ConfigHome home;
    SaveLayout(m_old, QStringLiteral("velmora.ini"));
    m_oldBytes = readFile(home.filePath("velmora.ini"));
    SaveLayout(m_new, QStringLiteral("velmora.ini"));
    m_newBytes = readFile(home.filePath("velmora.ini"));
    QCOMPARE(LoadLayout(QStringLiteral("velmora.ini")), m_new);
    QVERIFY(m_oldBytes != m_newBytes);
    QVERIFY(m_newBytes.size() > 3 * 4096);
}

void TestInterruptedSave::failureAtEveryCall()
{
    QStringList seen;
    for (int victim = 1;; ++victim) {
        ConfigHome home;
        const QString path = home.filePath("velmora.ini");
        SaveLayout(m_old, QStringLiteral("velmora.ini"));
        FailingFileSystem fs = interruptingAt(victim, FailingFileSystem::Mode::Fail);
        bool failed = false;
        try {
            SaveLayout(m_new, QStringLiteral("velmora.ini"), fs);
        } catch (const EProfileWriteError &e) {
            failed = true;
            QCOMPARE(e.message(), QStringLiteral("Unable to write to velmora.ini"));
        }
        const QByteArray after = readFile(path);
        if (fs.interrupted().isEmpty()) {
            // Past the last call: nothing failed, and the save must say so.
            QVERIFY(!failed);
            QCOMPARE(after, m_newBytes);
            break;
        }
        seen << fs.interrupted();
        const QByteArray context =
            QStringLiteral("call %1 (%2) failed").arg(victim).arg(fs.interrupted()).toUtf8();
        QVERIFY2(failed, context.constData());
        QVERIFY2(after == m_oldBytes || after == m_newBytes, context.constData());
        const TCardLayout loaded = LoadLayout(QStringLiteral("velmora.ini"));
        QVERIFY2(loaded == m_old || loaded == m_new, context.constData());
        // Nothing half-written is left lying about either.
        QCOMPARE(entries(home.path()), QStringList{"velmora.ini"});
    }
    // Every kind of step was among those interrupted.
    for (const char *call : {"read", "makeDirectory", "create", "write", "flush", "sync", "close",
                             "rename", "syncDirectory"})
        QVERIFY2(seen.contains(QLatin1StringView(call)), call);
}

void TestInterruptedSave::deathAtEveryCall()
{
    for (int victim = 1;; ++victim) {
        ConfigHome home;
        const QString path = home.filePath("velmora.ini");
        SaveLayout(m_old, QStringLiteral("velmora.ini"));
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            FailingFileSystem fs = interruptingAt(victim, FailingFileSystem::Mode::Die);
            try {
                SaveLayout(m_new, QStringLiteral("velmora.ini"), fs);
            } catch (const EProfileWriteError &) {
                ::_exit(1);
            }
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        const QByteArray after = readFile(path);
        if (WEXITSTATUS(status) == 0) {
            QCOMPARE(after, m_newBytes);
            break;
        }
        QCOMPARE(WEXITSTATUS(status), 42);
        const QByteArray context = QStringLiteral("died at call %1").arg(victim).toUtf8();
        QVERIFY2(after == m_oldBytes || after == m_newBytes, context.constData());
    }
}

void TestInterruptedSave::firstSaveFailingAtEveryCall()
{
    // No file yet: a failed first save leaves none, or a complete one.
    for (int victim = 1;; ++victim) {
        ConfigHome home;
        const QString path = home.filePath("sub/dir/velmora.ini");
        FailingFileSystem fs = interruptingAt(victim, FailingFileSystem::Mode::Fail);
        bool failed = false;
        try {
            SaveLayout(m_new, path, fs);
        } catch (const EProfileWriteError &e) {
            failed = true;
            QCOMPARE(e.message(), QStringLiteral("Unable to write to %1").arg(path));
        }
        const QByteArray after = readFile(path);
        if (fs.interrupted().isEmpty()) {
            QVERIFY(!failed);
            QCOMPARE(after, m_newBytes);
            break;
        }
        const QByteArray context =
            QStringLiteral("call %1 (%2) failed").arg(victim).arg(fs.interrupted()).toUtf8();
        QVERIFY2(failed, context.constData());
        QVERIFY2(after == QByteArray("<missing>") || after == m_newBytes, context.constData());
    }
}

QTEST_GUILESS_MAIN(TestInterruptedSave)
#include "test_interrupted_save.moc"
