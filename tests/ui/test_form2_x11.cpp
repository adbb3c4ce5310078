// The About dialog on a real X server: a private Xvfb started here, the
// pointer and keys driven through the server with xdotool, and the pixels
// read back from the server's screen.
#include "FaceNames.h"
#include "OpenUrl.h"
#include "Pixels.h"
#include "Unit4.h"
#include "cwHyperLink.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// Runs one TForm2 through five scenarios, with real pointer and key events going through an X
// server that main starts and stops. Each test hands execWith a lambda, which runs inside the
// dialog's own modal loop, drives xdotool, samples screen pixels and records flags; the checks
// mostly follow once the loop has ended. The dialog and the list of opened targets are shared by
// all the tests, so a link visited in one stays visited in the next, and the declaration order
// matters. The server must be up before QApplication exists and must outlive it.
class TestForm2OnX11 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void drawnCentredOnTheScreen();
    void pointerAndPressOnALink();
    void keysFromTheServer();
    void closedWhileHoveredNotRedNextTime();
    void shownUnderThePointerIsRed();

private:
    TForm2 *m_form = nullptr;
    QStringList m_opened;
    std::unique_ptr<OpenUrl::ScopedOpener> m_opener;

    int execWith(const std::function<void()> &during);
};

using TestSupport::countColour;

namespace {

const QRgb blue = qRgb(0, 0, 255);
const QRgb red = qRgb(255, 0, 0);
const QRgb fuchsia = qRgb(255, 0, 255);
// Second names for the two colours, needed in closedWhileHoveredNotRedNextTime, where local flags
// called red and fuchsia hide the constants.
const QRgb redRgb = red;
const QRgb fuchsiaRgb = fuchsia;

void xdotool(const QStringList &args)
{
    // Blocks until xdotool exits, but the events it caused still have to be read by our event
    // loop, so callers wait or poll afterwards. A failure is only warned about; the missing effect
    // then fails the test.
    if (QProcess::execute(QStringLiteral("xdotool"), args) != 0)
        qWarning("xdotool %s failed", qPrintable(args.join(QLatin1Char(' '))));
}

void pointerTo(QPoint global)
{
    xdotool(
        {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())});
}

// The server's own pixels of a rectangle of the screen.
QImage screenPixels(const QRect &r)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, r.x(), r.y(), r.width(), r.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QRect onScreen(QWidget *w)
{
    // The client area in global coordinates, which is what both the pointer moves and the screen
    // grabs work in.
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

bool linkShows(TcwHyperLink *link, QRgb colour)
{
    // Polls because input, repaint and grab all pass through the server. One pixel of the exact
    // colour is enough. Expecting false costs the full three seconds.
    return QTest::qWaitFor([&] { return countColour(screenPixels(onScreen(link)), colour) > 0; },
                           3000);
}

} // namespace

void TestForm2OnX11::initTestCase()
{
    // A platform argument or plugin other than xcb would leave xdotool's events without a window
    // to reach.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    FaceNames::install();
    m_opener = std::make_unique<OpenUrl::ScopedOpener>(
        [this](const QString &target) { m_opened << target; });
    m_form = new TForm2(nullptr);
}

void TestForm2OnX11::cleanup()
{
    // A test that stopped early may leave the dialog up; the next exec has to start from a hidden
    // one.
    if (m_form->isVisible())
        m_form->done(QDialog::Rejected);
}

int TestForm2OnX11::execWith(const std::function<void()> &during)
{
    // Queued before exec, so it fires only once the modal loop is running. The captured reference
    // to during stays valid because exec blocks here.
    QTimer::singleShot(0, m_form, [&] {
        if (QTest::qWaitForWindowExposed(m_form)) {
            QTest::qWait(100); // let the server finish drawing the first frame
            during();
        }
        // The dialog may still be open because a check returned from the lambda early, or because
        // the closing key or click is still on its way. If nothing closes it, -1 ends the loop
        // after five seconds, a result distinct from Accepted and Rejected.
        if (m_form->isVisible())
            QTimer::singleShot(5000, m_form, [this] { m_form->done(-1); });
    });
    return m_form->exec();
}

void TestForm2OnX11::drawnCentredOnTheScreen()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QRect where;
    QImage pixels;
    // Only records. A failing check in here would leave just the lambda and skip the accept()
    // below it.
    execWith([&] {
        where = m_form->frameGeometry();
        pixels = screenPixels(screen);
        m_form->accept();
    });
    if (const QByteArray dir = qgetenv("VELMORA_SCREENSHOT_DIR"); !dir.isEmpty())
        pixels.save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("form2-xvfb.png")));

    // No window manager here: the frame is the client area, centred by us.
    QCOMPARE(where.size(), QSize(272, 190));
    // On the 1024x768 screen a 272x190 frame belongs at 376,289, and both centres come to 511,383.
    // One pixel of slack allows for rounding.
    QVERIFY2((where.center() - screen.center()).manhattanLength() <= 1,
             qPrintable(QStringLiteral("at %1,%2").arg(where.x()).arg(where.y())));
    const QImage dialog = pixels.copy(where);
    // The links in blue, the logo's dark field at its place, the labels' blue.
    QVERIFY(countColour(dialog.copy(16, 88, 200, 60), blue) > 100);
    // Pixel 60,46 of the dialog, that is 40,38 inside a logo placed at 20,8.
    const QRgb logo = dialog.pixel(20 + 40, 8 + 38);
    QVERIFY2(qBlue(logo) > qRed(logo) + 30, "the logo is not where it belongs");
    QVERIFY(countColour(dialog.copy(104, 14, 150, 20), blue) > 20);
}

void TestForm2OnX11::pointerAndPressOnALink()
{
    m_opened.clear();
    // All start false, so a lambda that returns early or never runs fails the checks below.
    bool hoveredRed = false, stillRedAfterPress = false, leftFuchsia = false, otherBlue = false;
    execWith([&] {
        TcwHyperLink *link = m_form->cwHyperLink1;
        pointerTo(onScreen(link).center());
        hoveredRed = linkShows(link, red);
        xdotool({QStringLiteral("click"), QStringLiteral("1")});
        QTRY_COMPARE(m_opened.size(), 1);
        // The second half waits out its whole timeout to show that fuchsia stays away while the
        // pointer rests on the link.
        stillRedAfterPress = linkShows(link, red) && !linkShows(link, fuchsia);
        pointerTo(onScreen(m_form->OKButton).center());
        leftFuchsia = linkShows(link, fuchsia);
        otherBlue = linkShows(m_form->cwHyperLink2, blue);
        // A right click on another link opens nothing.
        pointerTo(onScreen(m_form->cwHyperLink2).center());
        xdotool({QStringLiteral("click"), QStringLiteral("3")});
        // Nothing visible is expected, so there is nothing to poll for; the pause gives a wrongly
        // opened target time to arrive.
        QTest::qWait(200);
        pointerTo(onScreen(m_form->OKButton).center());
        xdotool({QStringLiteral("click"), QStringLiteral("1")});
    });
    QVERIFY(hoveredRed);
    QVERIFY(stillRedAfterPress);
    QVERIFY(leftFuchsia);
    QVERIFY(otherBlue);
    QCOMPARE(m_opened, QStringList{m_form->cwHyperLink1->URL()});
    // Neither the hover nor the right click counted as a visit.
    QCOMPARE(m_form->cwHyperLink2->LinkColor().rgb(), blue);

    // The next showing of the same dialog still shows the visited link fuchsia.
    bool fuchsiaAgain = false;
    execWith([&] {
        fuchsiaAgain = linkShows(m_form->cwHyperLink1, fuchsia);
        m_form->accept();
    });
    QVERIFY(fuchsiaAgain);
}

void TestForm2OnX11::keysFromTheServer()
{
    bool shownAfterEscape = false;
    const int result = execWith([&] {
        // The server sends keys to the focused window, so they would be lost before the dialog is
        // active.
        QTRY_VERIFY(m_form->isActiveWindow());
        xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        QTest::qWait(300);
        shownAfterEscape = m_form->isVisible();
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    });
    QVERIFY(shownAfterEscape);
    // Accepted can only come from Return here: the timeout gives -1 and an Escape that closed the
    // dialog would give Rejected.
    QCOMPARE(result, int(QDialog::Accepted));
}

void TestForm2OnX11::closedWhileHoveredNotRedNextTime()
{
    // Opened, then closed with Enter while the pointer still rests on the link;
    // the pointer moves off while the dialog is hidden.
    TcwHyperLink *link = m_form->cwHyperLink3;
    execWith([&] {
        pointerTo(onScreen(link).center());
        QVERIFY(linkShows(link, red));
        // The click marks the link visited, which is why fuchsia is the colour expected at the
        // next showing.
        xdotool({QStringLiteral("click"), QStringLiteral("1")});
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    });
    QVERIFY(!m_form->isVisible());
    // Far outside the centred dialog, and moved while it is hidden, so the link gets no ordinary
    // leave from this motion.
    pointerTo(QPoint(5, 5));
    QTest::qWait(100);

    // Each flag starts at its failing value.
    bool fuchsia = false, red = true;
    execWith([&] {
        fuchsia = linkShows(link, fuchsiaRgb);
        // A single sample will do, as the wait for fuchsia has already seen the link drawn.
        red = countColour(screenPixels(onScreen(link)), redRgb) > 0;
        m_form->accept();
    });
    QVERIFY(fuchsia);
    QVERIFY(!red);
}

void TestForm2OnX11::shownUnderThePointerIsRed()
{
    // Closed with Enter while hovering, shown again with the pointer still there.
    TcwHyperLink *link = m_form->cwHyperLink2;
    execWith([&] {
        pointerTo(onScreen(link).center());
        QVERIFY(linkShows(link, red));
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    });
    bool hovered = false;
    // The pointer is not moved between the two showings; the dialog comes up centred again, with
    // the link beneath it.
    execWith([&] {
        hovered = linkShows(link, redRgb);
        m_form->accept();
    });
    QVERIFY(hovered);
}

namespace {

// Stays 0 until the fork and becomes -1 if that fails. stopXvfb signals positive ids only, since
// kill() takes 0 and -1 to mean whole groups of processes.
pid_t xvfb = 0;

// Starts a private Xvfb on a free display, which it reports when ready.
bool startXvfb()
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    xvfb = fork();
    if (xvfb == 0) {
        close(fds[0]);
        // A descriptor from pipe() stays open across exec, so Xvfb can write its display number to
        // it.
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-dpi",
               "96", "-nolisten", "tcp", static_cast<char *>(nullptr));
        // Reached only if exec failed; _exit skips the exit handlers and buffers inherited from
        // the parent.
        _exit(127);
    }
    // With the parent's write end closed, the read loop sees end of file if the child dies,
    // instead of blocking for good.
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.empty())
        return false;
    // A reported 99 becomes ":99". It has to be set before QApplication connects, and the xdotool
    // processes inherit it.
    setenv("DISPLAY", (":" + number).c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    return true;
}

void stopXvfb()
{
    if (xvfb > 0) {
        kill(xvfb, SIGTERM);
        waitpid(xvfb, nullptr, 0);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (!startXvfb()) {
        fprintf(stderr, "could not start Xvfb\n");
        // The child may exist even though no display number came, so it is stopped here too.
        stopXvfb();
        return 1;
    }
    // Declared outside the block so that app and its X connection are gone before the server is
    // stopped.
    int result;
    {
        QApplication app(argc, argv);
        TestForm2OnX11 test;
        result = QTest::qExec(&test, argc, argv);
    }
    stopXvfb();
    return result;
}

#include "test_form2_x11.moc"
