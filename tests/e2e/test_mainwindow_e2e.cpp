// The real program under a real X server and window manager, driven by real
// mouse and key events: what a user types is what the settings file keeps,
// and what the window shows after a restart.
#include "Desktop.h"
#include "MainWindowPoints.h"
#include "Settings.h"
#include "TestSupport.h"

#include <QtTest>
#include <sys/inotify.h>
#include <unistd.h>

using namespace MainWindowPoints;
using TestSupport::readFile;

namespace {

const QString caption =
    QStringLiteral("『Velmora』V2.2 主页:https://www.velmora.example.com 电话:010-5555-0100");

// Counts the writes that land on one file of a directory: written in place or
// moved there whole.
class WriteCounter
{
public:
    WriteCounter(const QString &dir, const QString &name) : m_name(name.toLocal8Bit())
    {
        m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd >= 0)
            inotify_add_watch(m_fd, QFile::encodeName(dir).constData(),
                              IN_CLOSE_WRITE | IN_MOVED_TO);
    }
    ~WriteCounter()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    bool ok() const { return m_fd >= 0; }
    int writes()
    {
        alignas(inotify_event) char buffer[8192];
        for (;;) {
            const ssize_t n = read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            for (ssize_t at = 0; at < n;) {
                const auto *e = reinterpret_cast<const inotify_event *>(buffer + at);
                if (e->len > 0 && QByteArray(e->name) == m_name)
                    ++m_writes;
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
        return m_writes;
    }

private:
    QByteArray m_name;
    int m_fd = -1;
    int m_writes = 0;
};

// Line by line first, so that a failure names the key that differs.
bool sameFile(const QByteArray &actual, const QByteArray &expected)
{
    const QList<QByteArray> a = actual.split('\n'), e = expected.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i) {
        const QByteArray x = a.value(i), y = e.value(i);
        if (x != y) {
            qWarning("line %lld: %s instead of %s", static_cast<long long>(i + 1),
                     x.toHex(' ').constData(), y.toHex(' ').constData());
            return false;
        }
    }
    return actual == expected;
}

} // namespace

class TestMainWindowE2e : public QObject
{
    Q_OBJECT
private slots:
    void typedLineIsSavedAndShownAgain();
    void failedSaveIsReportedAndTheProgramStillEnds();
    void startsWithoutWhatOnlyLaterCommandsNeed();
    void taskbarShowsTheApplicationTitle();

private:
    void click(const Desktop &d, const QString &w, QPoint p) { d.click(w, p.x(), p.y()); }
    void replaceText(const Desktop &d, const QString &w, QPoint p, const QString &text)
    {
        click(d, w, p);
        d.key(QStringLiteral("ctrl+a"));
        d.key(QStringLiteral("BackSpace"));
        d.type(text);
    }
    QString copyText(const Desktop &d, const QString &w, QPoint p)
    {
        click(d, w, p);
        return d.copy(QStringLiteral("ctrl+a ctrl+c"));
    }
};

void TestMainWindowE2e::typedLineIsSavedAndShownAgain()
{
    Desktop desktop(Desktop::WithWindowManager);
    QVERIFY2(desktop.isUp(), qPrintable(desktop.error()));
    QTemporaryDir config;
    const QString name = SettingsFileNameFor(QString::fromLocal8Bit(qgetenv("VELMORA_BINARY")));
    const QString file = QDir(config.path()).filePath(name);
    const QByteArray expected =
        readFile(TestSupport::dataPath(QStringLiteral("ui/typed-line2.ini")));
    QVERIFY(!expected.isEmpty());

    // First run, no settings file: tick line 2, type its X, Y and text, the
    // Y offset and its font, then Exit.
    {
        WriteCounter counter(config.path(), name);
        QVERIFY(counter.ok());
        Program program(desktop, config.path());
        QVERIFY(program.start());
        const QString w = desktop.waitForWindow(QStringLiteral("Velmora"));
        QVERIFY2(!w.isEmpty(), qPrintable(program.state()));
        QCOMPARE(desktop.windowTitle(w), caption);
        const QImage before = desktop.grab(w);
        QVERIFY(!before.isNull());
        QCOMPARE(before.copy(checkIndicator(2)), before.copy(checkIndicator(3)));

        click(desktop, w, checkBox(2));
        replaceText(desktop, w, xBox(2), QStringLiteral("60"));
        replaceText(desktop, w, yBox(2), QStringLiteral("80"));
        replaceText(desktop, w, textBox(2), QStringLiteral("优秀学员"));
        replaceText(desktop, w, offsetY(), QStringLiteral("-2"));
        click(desktop, w, fontButton(2));
        QVERIFY(!desktop.waitForWindow(QStringLiteral("^字体$")).isEmpty());
        desktop.paste(QStringLiteral("黑体")); // the face box opens with its text selected
        desktop.key(QStringLiteral("Tab Tab Tab ctrl+a"));
        desktop.type(QStringLiteral("14"));
        desktop.key(QStringLiteral("Return"));
        QTest::qWait(200);
        QVERIFY(!QFile::exists(file)); // nothing is saved before the end
        click(desktop, w, exitButton());
        QVERIFY2(program.waitForExit(), qPrintable(program.output()));
        QVERIFY(sameFile(readFile(file), expected));
        QCOMPARE(counter.writes(), 1);
    }

    // Second run: the window shows what was typed. Then a change, and the
    // window manager's close request instead of Exit.
    {
        WriteCounter counter(config.path(), name);
        Program program(desktop, config.path());
        QVERIFY(program.start());
        const QString w = desktop.waitForWindow(QStringLiteral("Velmora"));
        QVERIFY2(!w.isEmpty(), qPrintable(program.state()));
        const QImage shown = desktop.grab(w);
        QVERIFY(shown.copy(checkIndicator(2)) != shown.copy(checkIndicator(3)));
        QCOMPARE(copyText(desktop, w, xBox(2)), QStringLiteral("60"));
        QCOMPARE(copyText(desktop, w, yBox(2)), QStringLiteral("80"));
        QCOMPARE(copyText(desktop, w, textBox(2)), QStringLiteral("优秀学员"));
        QCOMPARE(copyText(desktop, w, offsetY()), QStringLiteral("-2"));
        QCOMPARE(copyText(desktop, w, offsetX()), QStringLiteral("0"));
        click(desktop, w, fontButton(2));
        QVERIFY(!desktop.waitForWindow(QStringLiteral("^字体$")).isEmpty());
        QCOMPARE(desktop.copy(QStringLiteral("ctrl+c")), QStringLiteral("黑体"));
        desktop.key(QStringLiteral("Escape"));
        QTest::qWait(200);

        replaceText(desktop, w, offsetX(), QStringLiteral("3"));
        desktop.key(QStringLiteral("alt+F4"));
        QVERIFY2(program.waitForExit(), qPrintable(program.output()));
        QByteArray changed = expected;
        changed.replace("xoffset=0\n", "xoffset=3\n");
        QVERIFY(sameFile(readFile(file), changed));
        QCOMPARE(counter.writes(), 1);
    }
}

void TestMainWindowE2e::failedSaveIsReportedAndTheProgramStillEnds()
{
    Desktop desktop(Desktop::WithWindowManager);
    QVERIFY2(desktop.isUp(), qPrintable(desktop.error()));
    QTemporaryDir config;
    const QString name = SettingsFileNameFor(QString::fromLocal8Bit(qgetenv("VELMORA_BINARY")));
    // A directory where the file should go: the save cannot put it there.
    QVERIFY(QDir(config.path()).mkdir(name));

    Program program(desktop, config.path());
    QVERIFY(program.start());
    const QString w = desktop.waitForWindow(QStringLiteral("Velmora"));
    QVERIFY2(!w.isEmpty(), qPrintable(program.state()));
    click(desktop, w, exitButton());
    // The error report: a message box with the application title alone.
    const QString report = desktop.waitForWindow(QStringLiteral("^『Velmora』V2.2$"));
    QVERIFY(!report.isEmpty());
    QCOMPARE(desktop.windowTitle(report), QStringLiteral("『Velmora』V2.2"));
    QCOMPARE(program.process().state(), QProcess::Running);
    desktop.key(QStringLiteral("Return"));
    QVERIFY2(program.waitForExit(), qPrintable(program.output()));
    QVERIFY(QFileInfo(QDir(config.path()).filePath(name)).isDir());
}

void TestMainWindowE2e::startsWithoutWhatOnlyLaterCommandsNeed()
{
    Desktop desktop;
    QVERIFY2(desktop.isUp(), qPrintable(desktop.error()));
    QTemporaryDir config;
    const QString name = SettingsFileNameFor(QString::fromLocal8Bit(qgetenv("VELMORA_BINARY")));
    QVERIFY(QFile::copy(TestSupport::dataPath(QStringLiteral("ui/typed-line2.ini")),
                        QDir(config.path()).filePath(name)));
    Program program(desktop, config.path());
    QVERIFY(program.start());
    const QString w = desktop.waitForWindow(QStringLiteral("Velmora"));
    QVERIFY2(!w.isEmpty(), qPrintable(program.state()));

    // Shown with a layout loaded, and idle: CUPS is opened at the first print,
    // and the settings file's text needs no converter but GBK's.
    QFile maps(QStringLiteral("/proc/%1/maps").arg(program.process().processId()));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    QVERIFY(mapped.contains("libQt6Widgets.so"));
    QVERIFY(mapped.contains("/gconv/GBK.so"));
    for (const char *later :
         {"libcups.so", "/gconv/UTF-16.so", "/gconv/UTF-32.so", "/imageformats/"})
        QVERIFY2(!mapped.contains(later), later);

    click(desktop, w, exitButton());
    QVERIFY2(program.waitForExit(), qPrintable(program.output()));
}

void TestMainWindowE2e::taskbarShowsTheApplicationTitle()
{
    // Taskbars and minimised windows show the icon name; without one they fall
    // back to the whole caption with the maker's address and number.
    Desktop desktop(Desktop::WithWindowManager);
    QVERIFY2(desktop.isUp(), qPrintable(desktop.error()));
    QTemporaryDir config;
    Program program(desktop, config.path());
    QVERIFY(program.start());
    const QString w = desktop.waitForWindow(QStringLiteral("Velmora"));
    QVERIFY2(!w.isEmpty(), qPrintable(program.state()));

    const QString title = QStringLiteral("『Velmora』V2.2");
    QCOMPARE(desktop.textProperty(w, QStringLiteral("WM_ICON_NAME")), title);
    QCOMPARE(desktop.textProperty(w, QStringLiteral("_NET_WM_ICON_NAME")), title);
    QCOMPARE(desktop.textProperty(w, QStringLiteral("_NET_WM_NAME")), caption);
    QCOMPARE(desktop.textProperty(w, QStringLiteral("WM_NAME")), caption);

    click(desktop, w, exitButton());
    QVERIFY2(program.waitForExit(), qPrintable(program.output()));
}

QTEST_GUILESS_MAIN(TestMainWindowE2e)
#include "test_mainwindow_e2e.moc"
