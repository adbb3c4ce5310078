#include "Desktop.h"

#include "WindowManagerProbe.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <algorithm>

namespace {

void stop(QProcess &p)
{
    if (p.state() == QProcess::NotRunning)
        return;
    p.terminate();
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(5000);
    }
}

// For failure reports.
QString stateOf(const QProcess &p)
{
    return p.state() == QProcess::NotRunning
               ? QStringLiteral("ended with status %1").arg(p.exitCode())
               : QStringLiteral("still running");
}

} // namespace

Desktop::Desktop(WindowManager wm, const QString &screen)
    : m_server({QStringLiteral("-screen"), QStringLiteral("0"), screen, QStringLiteral("-dpi"),
                QStringLiteral("96")}),
      m_display(m_server.display()), m_error(m_server.error())
{
    m_up = m_server.isUp() && (wm == NoWindowManager || startWindowManager());
}

Desktop::~Desktop()
{
    stop(m_windowManager);
}

bool Desktop::startWindowManager()
{
    m_windowManager.setProgram(QStringLiteral("openbox"));
    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("HOME"), m_home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
    m_windowManager.setProcessEnvironment(env);
    m_windowManager.setProcessChannelMode(QProcess::MergedChannels);
    m_windowManager.start();
    if (!m_windowManager.waitForStarted(10000)) {
        m_error = QStringLiteral("openbox did not start: ") + m_windowManager.errorString();
        return false;
    }
    // It has taken the display once it has announced itself on the root window,
    // but a window mapped in the moments after that can go unmanaged and stay
    // unmapped: it is ready once it manages a window of ours.
    const QDeadlineTimer deadline(20000);
    bool announced = false;
    while (!deadline.hasExpired() && !announced) {
        const QString check =
            run(QStringLiteral("xprop"),
                {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        announced = check.contains(QStringLiteral("window id"));
        if (!announced)
            QThread::msleep(50);
    }
    if (!announced) {
        m_error = QStringLiteral("openbox did not take the display %1 (%2): %3")
                      .arg(m_display, stateOf(m_windowManager),
                           QString::fromLocal8Bit(m_windowManager.readAll()));
        return false;
    }
    // The first key a tool sends switches the server's keyboard to xdotool's
    // device, and openbox reloads its key bindings when it hears of it: a
    // binding such as alt+F4 sent as a test's first key could fall into the
    // gap and reach the window instead. A key of no consequence takes the
    // switch now, and the window below, which openbox handles only after
    // the reload, waits it out.
    xdotool({QStringLiteral("key"), QStringLiteral("shift")});
    while (!deadline.hasExpired()) {
        if (TestSupport::windowManagerManagesNewWindow(m_display))
            return true;
    }
    m_error = QStringLiteral("openbox did not manage a new window");
    return false;
}

QProcessEnvironment Desktop::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return env;
}

QString Desktop::run(const QString &program, const QStringList &args, int timeoutMs) const
{
    QProcess p;
    p.setProcessEnvironment(environment());
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs)) {
        stop(p);
        return QString();
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString();
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    return out.isNull() ? QStringLiteral("") : out;
}

QString Desktop::xdotool(const QStringList &args, int timeoutMs) const
{
    return run(QStringLiteral("xdotool"), args, timeoutMs);
}

QString Desktop::waitForWindow(const QString &titlePattern, int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        const QString ids = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                     QStringLiteral("--name"), titlePattern},
                                    5000);
        const QStringList list = ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (!list.isEmpty())
            return list.first();
        QThread::msleep(50);
    }
    return QString();
}

void Desktop::click(const QString &window, int x, int y) const
{
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("--window"),
             window, QString::number(x), QString::number(y)});
    xdotool({QStringLiteral("click"), QStringLiteral("1")});
    QThread::msleep(100);
}

void Desktop::type(const QString &text) const
{
    const bool ascii =
        std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (!ascii) {
        paste(text);
        return;
    }
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"),
             QStringLiteral("--"), text});
    QThread::msleep(100);
}

bool Desktop::setClipboard(const QString &text, int timeoutMs) const
{
    // xclip serves the selection from a child it forks, so its own exit does
    // not mean the selection is taken yet: it is once reading it back gives
    // the text.
    QProcess p;
    p.setProcessEnvironment(environment());
    p.start(QStringLiteral("xclip"),
            {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-i")});
    if (!p.waitForStarted(10000))
        return false;
    p.write(text.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(10000);
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (clipboard() == text)
            return true;
        QThread::msleep(20);
    }
    return false;
}

void Desktop::paste(const QString &text) const
{
    if (setClipboard(text))
        key(QStringLiteral("ctrl+v"));
    else
        qWarning("the clipboard never served the text to paste; nothing was pasted");
}

QString Desktop::copy(const QString &keys, int timeoutMs) const
{
    // A busy window handles the keys long after xdotool has sent them (a
    // megabyte line takes a quarter of a second a key), so the copy is done
    // once the clipboard no longer holds the marker put there first.
    static int copies = 0;
    const QString marker = QStringLiteral("⁣velmora-test-copy-%1").arg(++copies);
    if (!setClipboard(marker))
        return QString();
    key(keys);
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        const QString now = clipboard();
        if (!now.isNull() && now != marker)
            return now;
        QThread::msleep(20);
    }
    return QString();
}

void Desktop::key(const QString &keys) const
{
    QStringList args = {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")};
    args += keys.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    xdotool(args);
    QThread::msleep(100);
}

QString Desktop::clipboard() const
{
    return run(QStringLiteral("xclip"),
               {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o")});
}

QImage Desktop::grab(const QString &window) const
{
    QProcess p;
    p.setProcessEnvironment(environment());
    p.start(QStringLiteral("import"), {QStringLiteral("-window"), window, QStringLiteral("png:-")});
    if (!p.waitForFinished(20000))
        return QImage();
    return QImage::fromData(p.readAllStandardOutput(), "PNG");
}

QString Desktop::windowTitle(const QString &window) const
{
    return xdotool({QStringLiteral("getwindowname"), window}).trimmed();
}

QString Desktop::textProperty(const QString &window, const QString &name) const
{
    // "NAME = "text"" when it is set, "NAME:  not found." when not; xprop puts
    // a backslash before a quote or backslash of the text.
    const QString line = run(QStringLiteral("xprop"),
                             {QStringLiteral("-notype"), QStringLiteral("-id"), window, name})
                             .trimmed();
    const QString head = name + QStringLiteral(" = \"");
    if (!line.startsWith(head) || !line.endsWith(QLatin1Char('"')))
        return QString();
    const QString quoted = line.mid(head.size(), line.size() - head.size() - 1);
    QString text;
    for (qsizetype i = 0; i < quoted.size(); ++i) {
        if (quoted.at(i) == QLatin1Char('\\') && i + 1 < quoted.size())
            ++i;
        text += quoted.at(i);
    }
    return text;
}

Program::Program(const Desktop &desktop, const QString &configHome)
    : Program(desktop, configHome, QString::fromLocal8Bit(qgetenv("VELMORA_BINARY")))
{}

Program::Program(const Desktop &desktop, const QString &configHome, const QString &program,
                 const QStringList &arguments)
    : m_desktop(desktop), m_configHome(configHome), m_program(program), m_arguments(arguments)
{}

Program::~Program()
{
    stop(m_process);
}

bool Program::start()
{
    QProcessEnvironment env = m_desktop.environment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_configHome);
    if (!m_locale.isEmpty()) {
        env.insert(QStringLiteral("LANG"), m_locale);
        env.insert(QStringLiteral("LC_ALL"), m_locale);
    }
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(m_program, m_arguments);
    return m_process.waitForStarted(10000);
}

QString Program::state()
{
    m_output += QString::fromLocal8Bit(m_process.readAll());
    // What the display shows instead: its top-level windows, named or not.
    const QString windows = m_desktop.run(QStringLiteral("xwininfo"),
                                          {QStringLiteral("-root"), QStringLiteral("-tree")});
    return QStringLiteral("the program %1; its output: %2\nthe display's windows:\n%3")
        .arg(stateOf(m_process), m_output, windows);
}

bool Program::waitForExit(int timeoutMs)
{
    const bool ended = m_process.waitForFinished(timeoutMs);
    m_output += QString::fromLocal8Bit(m_process.readAll());
    return ended && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
}

QString Program::waitForOutput(const QRegularExpression &pattern, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        m_output += QString::fromLocal8Bit(m_process.readAll());
        const QRegularExpressionMatch match = pattern.match(m_output);
        if (match.hasMatch())
            return match.captured();
        if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
            return QString();
        m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    }
}
