#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace TestSupport {

// A private X server for one test: Xvfb with -displayfd, so that it picks a
// free display and says which, and -nolisten tcp. It is stopped (terminated,
// then killed if it lingers) when this goes.
class Xvfb
{
public:
    // The screen and any other arguments, e.g. {"-screen", "0", "1024x768x24"}.
    // Waits up to timeoutMs for the display number.
    explicit Xvfb(const QStringList &arguments, int timeoutMs = 20000);
    ~Xvfb();
    Xvfb(const Xvfb &) = delete;
    Xvfb &operator=(const Xvfb &) = delete;

    bool isUp() const { return !m_display.isEmpty(); }
    // ":N", the value for DISPLAY; empty when the server did not come up.
    QString display() const { return m_display; }
    // Why it did not come up.
    QString error() const { return m_error; }

private:
    QProcess m_process;
    QString m_display;
    QString m_error;
};

} // namespace TestSupport
