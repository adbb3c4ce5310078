#pragma once

#include "Xvfb.h"

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A private X display for one test: Xvfb on a display number it picks itself,
// optionally with a window manager, and the tools a user's hands stand in
// for (xdotool for the mouse and keyboard, xclip for the clipboard, import
// for the screen). Everything it starts is stopped when it goes.
class Desktop
{
public:
    enum WindowManager
    {
        NoWindowManager,
        WithWindowManager
    };

    // The screen as Xvfb takes it: width x height x depth.
    explicit Desktop(WindowManager wm = NoWindowManager,
                     const QString &screen = QStringLiteral("1024x768x24"));
    ~Desktop();
    Desktop(const Desktop &) = delete;
    Desktop &operator=(const Desktop &) = delete;

    bool isUp() const { return m_up; }
    QString error() const { return m_error; }
    QString display() const { return m_display; }

    // The environment for a program shown on this display.
    QProcessEnvironment environment() const;

    // Runs a tool on this display; its standard output, or a null string when
    // it failed or took longer than timeoutMs.
    QString run(const QString &program, const QStringList &args, int timeoutMs = 20000) const;
    QString xdotool(const QStringList &args, int timeoutMs = 20000) const;

    // The id of the first visible window whose title matches, once it is mapped.
    // The wait is long: the suite runs many programs at once, and a loaded
    // machine starts them slowly; one that works returns at once.
    QString waitForWindow(const QString &titlePattern, int timeoutMs = 60000) const;
    // Clicks at a point of the window, in its own coordinates.
    void click(const QString &window, int x, int y) const;
    // Keys for the characters of an ASCII text. Characters the keyboard map
    // lacks would need xdotool to lend key codes on the fly, which races with
    // the program reading the map (a character goes missing now and then);
    // any other text is pasted instead.
    void type(const QString &text) const;
    // Puts the text on the clipboard; true once the clipboard serves it.
    bool setClipboard(const QString &text, int timeoutMs = 20000) const;
    // Puts the text on the clipboard and pastes it with ctrl+v.
    void paste(const QString &text) const;
    // Keys as xdotool names them, separated by blanks ("Tab Tab ctrl+a").
    void key(const QString &keys) const;
    QString clipboard() const;
    // Presses the keys that copy (for example "ctrl+a ctrl+c") and returns what
    // they put on the clipboard, once it is there; a null string when nothing
    // arrived within timeoutMs.
    QString copy(const QString &keys, int timeoutMs = 60000) const;
    QImage grab(const QString &window) const;
    QString windowTitle(const QString &window) const;
    // A text property of the window as xprop reads it (WM_ICON_NAME,
    // _NET_WM_ICON_NAME, ...); a null string when the window does not have it.
    QString textProperty(const QString &window, const QString &name) const;

private:
    bool startWindowManager();

    TestSupport::Xvfb m_server;
    QProcess m_windowManager;
    QTemporaryDir m_home;
    QString m_display;
    QString m_error;
    bool m_up = false;
};

// The real program on a desktop, with a private settings directory: velmora
// itself unless another is named.
class Program
{
public:
    Program(const Desktop &desktop, const QString &configHome);
    Program(const Desktop &desktop, const QString &configHome, const QString &program,
            const QStringList &arguments = {});
    ~Program();

    // The program's locale (LANG and LC_ALL) in place of the test's, from the
    // next start. The desktop's tools keep the test's own: under a locale the
    // system has no files for, they cannot convert a window's title.
    void setLocale(const QString &locale) { m_locale = locale; }
    bool start();
    // Waits for the program to end by itself; true when it did, with exit code 0.
    // Its save syncs to disk, which can wait behind other tests' disk traffic.
    bool waitForExit(int timeoutMs = 60000);
    QString output() const { return m_output; }
    // Waits until what the program has printed matches the pattern and returns
    // the match; a null string when it did not within timeoutMs or ended first.
    QString waitForOutput(const QRegularExpression &pattern, int timeoutMs = 60000);
    // For a failure report: whether it still runs, and what it printed so far.
    QString state();
    QProcess &process() { return m_process; }

private:
    const Desktop &m_desktop;
    QString m_configHome;
    QString m_program;
    QStringList m_arguments;
    QString m_locale;
    QProcess m_process;
    QString m_output;
};
