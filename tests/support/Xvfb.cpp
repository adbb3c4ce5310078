/*
 * Starts an X server process and learns its display from it. The constructor launches the server,
 * reads the number it writes to standard output and keeps either a display name or an error text.
 * The destructor ends the process if it still runs.
 */
#include "Xvfb.h"

#include <QDeadlineTimer>

namespace TestSupport {

Xvfb::Xvfb(const QStringList &arguments, int timeoutMs)
{
    m_process.setProgram(QStringLiteral("Xvfb"));
    m_process.setArguments(QStringList{QStringLiteral("-displayfd"), QStringLiteral("1"),
                                       QStringLiteral("-nolisten"), QStringLiteral("tcp")} +
                           arguments);
    m_process.start();
    if (!m_process.waitForStarted(10000)) {
        m_error = QStringLiteral("Xvfb did not start: ") + m_process.errorString();
        return;
    }
    QByteArray number;
    const QDeadlineTimer deadline(timeoutMs);
    // The number may arrive in pieces, so only the newline proves it complete: "1" could be the
    // start of "12". A server that exits early ends the wait before the deadline.
    while (!number.contains('\n') && !deadline.hasExpired() &&
           m_process.state() == QProcess::Running) {
        m_process.waitForReadyRead(200);
        number += m_process.readAllStandardOutput();
    }
    if (!number.contains('\n')) {
        m_error = QStringLiteral("Xvfb gave no display: ") +
                  QString::fromLocal8Bit(m_process.readAllStandardError());
        return;
    }
    m_display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
}

Xvfb::~Xvfb()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

} // namespace TestSupport
