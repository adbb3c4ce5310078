// Two copies of the real program, sharing one settings file, ending at the
// same moment: each writes its whole layout at exit, and whichever comes
// last, the file holds one complete layout, never a mix of the two.
#include "FaultLayouts.h"
#include "Settings.h"
#include "TestSupport.h"
#include "Xvfb.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QtTest>

#include "CloseRequest.h" // Xlib, after Qt

#include <poll.h>
#include <vector>

using TestSupport::ConfigHome;
using TestSupport::readFile;
using TestSupport::writeFile;

namespace {

// A private X server and a connection that sees every top-level window map.
class XServer
{
public:
    XServer()
        : m_server({QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1024x768x24")})
    {
        if (!m_server.isUp())
            return;
        m_display = XOpenDisplay(m_server.display().toLatin1().constData());
        if (m_display) {
            XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
            XSync(m_display, False);
        }
    }
    ~XServer()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }

    bool isUp() const { return m_display != nullptr; }
    QString name() const { return m_server.display(); }

    // The next top-level window to be mapped, or 0.
    Window nextMapped(int timeoutMs)
    {
        const QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            while (XPending(m_display)) {
                XEvent e;
                XNextEvent(m_display, &e);
                if (e.type == MapNotify && !e.xmap.override_redirect &&
                    e.xmap.event == DefaultRootWindow(m_display))
                    return e.xmap.window;
            }
            pollfd fd{ConnectionNumber(m_display), POLLIN, 0};
            ::poll(&fd, 1, int(qMax<qint64>(1, deadline.remainingTime())));
        }
        return 0;
    }

    void requestClose(Window w) { TestSupport::requestClose(m_display, w); }

private:
    TestSupport::Xvfb m_server;
    Display *m_display = nullptr;
};

} // namespace

class TestTwoCopies : public QObject
{
    Q_OBJECT
private slots:
    void endingTogether();
};

void TestTwoCopies::endingTogether()
{
    const QString program = qEnvironmentVariable("VELMORA_BINARY");
    QVERIFY2(QFile::exists(program), qPrintable(program));
    XServer screen;
    QVERIFY2(screen.isUp(), "no X server");

    // Each copy holds one of two layouts, as a clean save writes it.
    const QString name = SettingsFileNameFor(program);
    QByteArray complete[2];
    {
        ConfigHome scratch;
        for (int v = 0; v < 2; ++v) {
            SaveLayout(faultLayout(v), name);
            complete[v] = readFile(scratch.filePath(name));
        }
    }

    ConfigHome home;
    const QString path = home.filePath(name);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), screen.name());
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));

    int last[2] = {0, 0};
    for (int round = 0; round < 100; ++round) {
        const QByteArray context = QStringLiteral("round %1").arg(round).toUtf8();
        QProcess copies[2];
        std::vector<Window> windows;
        for (int v = 0; v < 2; ++v) {
            // The file as this copy will read it at its start.
            writeFile(path, complete[v]);
            copies[v].setProcessEnvironment(env);
            copies[v].setProcessChannelMode(QProcess::ForwardedChannels);
            copies[v].start(program, QStringList());
            QVERIFY2(copies[v].waitForStarted(10000), context.constData());
            const Window w = screen.nextMapped(20000);
            QVERIFY2(w != 0, context.constData());
            windows.push_back(w);
        }
        // Which copy hears first, and by how little, changes from round to round.
        if (QRandomGenerator::global()->bounded(2))
            std::swap(windows[0], windows[1]);
        screen.requestClose(windows[0]);
        QThread::usleep(QRandomGenerator::global()->bounded(3000u));
        screen.requestClose(windows[1]);
        for (QProcess &copy : copies) {
            // A copy whose save failed would wait on its error report instead.
            QVERIFY2(copy.waitForFinished(20000), context.constData());
            QCOMPARE(copy.exitStatus(), QProcess::NormalExit);
            QCOMPARE(copy.exitCode(), 0);
        }
        const QByteArray after = readFile(path);
        QVERIFY2(after == complete[0] || after == complete[1], context.constData());
        ++last[after == complete[0] ? 0 : 1];
        // Beside it only the lock both copies held while they ran: nothing
        // of a save is left lying about.
        QVERIFY2(QDir(home.path()).entryList(QDir::Files | QDir::Hidden) ==
                     (QStringList{name, name + QStringLiteral(".lock")}),
                 context.constData());
    }
    qInfo("the first copy's layout was left %d times, the second's %d", last[0], last[1]);
}

QTEST_GUILESS_MAIN(TestTwoCopies)
#include "test_two_copies_e2e.moc"
