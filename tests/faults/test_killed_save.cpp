// A process killed at random moments while it saves: whatever moment the kill
// lands on, the settings file holds one complete layout.
#include "FaultLayouts.h"
#include "Settings.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QtTest>
#include <csignal>

using TestSupport::ConfigHome;
using TestSupport::readFile;

class TestKilledSave : public QObject
{
    Q_OBJECT
private slots:
    void killedAtRandomMoments();
};

void TestKilledSave::killedAtRandomMoments()
{
    const QString helper = qEnvironmentVariable("VELMORA_SAVE_LOOP");
    QVERIFY2(QFile::exists(helper), qPrintable(helper));

    // The two files a complete save can leave, as clean saves write them.
    QByteArray complete[2];
    {
        ConfigHome home;
        for (int v = 0; v < 2; ++v) {
            SaveLayout(faultLayout(v), QStringLiteral("velmora.ini"));
            complete[v] = readFile(home.filePath("velmora.ini"));
        }
    }

    ConfigHome home;
    const QString path = home.filePath("velmora.ini");
    const quint32 seed = QRandomGenerator::global()->generate();
    qInfo("random delays from seed %u", seed);
    QRandomGenerator delays(seed);
    int saw[2] = {0, 0};
    int leftovers = 0;
    for (int round = 0; round < 200; ++round) {
        QProcess saver;
        saver.setProgram(helper);
        saver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        saver.start();
        QVERIFY(saver.waitForStarted());
        QVERIFY2(saver.waitForReadyRead(20000), "the saver never got its first save done");
        QCOMPARE(saver.readLine().trimmed(), QByteArray("ready"));
        // Somewhere in the middle of one of the next few saves.
        QThread::usleep(delays.bounded(20000u));
        ::kill(static_cast<pid_t>(saver.processId()), SIGKILL);
        QVERIFY(saver.waitForFinished(20000));
        QCOMPARE(saver.exitStatus(), QProcess::CrashExit);

        const QByteArray after = readFile(path);
        const QByteArray context =
            QStringLiteral("round %1 left %2 bytes").arg(round).arg(after.size()).toUtf8();
        QVERIFY2(after == complete[0] || after == complete[1], context.constData());
        ++saw[after == complete[0] ? 0 : 1];
        const TCardLayout loaded = LoadLayout(QStringLiteral("velmora.ini"));
        QVERIFY2(loaded == faultLayout(0) || loaded == faultLayout(1), context.constData());

        // A kill between creating the new file and renaming it leaves that file
        // behind; it is never the settings file, and is cleared for the next round.
        const QStringList others =
            QDir(home.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".tmp"));
        leftovers += int(others.size());
        for (const QString &other : others)
            QFile::remove(home.filePath(other));
    }
    qInfo("files left: first layout %d times, second %d; %d unfinished temporary files", saw[0],
          saw[1], leftovers);
}

QTEST_GUILESS_MAIN(TestKilledSave)
#include "test_killed_save.moc"
