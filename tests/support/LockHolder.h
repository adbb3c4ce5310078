#pragma once

#include <QDeadlineTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

// Another process holding the lock beside a layout file as a main window
// does: tests/platform's layout_lock_holder, named by VELMORA_LOCK_HOLDER.
//
//     LockHolder window(layoutFile);
//     QCOMPARE(window.said(), QStringLiteral("held"));
//     ... the layout is taken ...
//     window.kill();
class LockHolder
{
public:
    explicit LockHolder(const QString &layoutFile, bool unprivileged = false)
    {
        QStringList arguments;
        if (unprivileged)
            arguments << QStringLiteral("--unprivileged");
        arguments << layoutFile;
        m_process.start(qEnvironmentVariable("VELMORA_LOCK_HOLDER"), arguments);
    }
    ~LockHolder() { kill(); }
    LockHolder(const LockHolder &) = delete;
    LockHolder &operator=(const LockHolder &) = delete;

    // Its first line, "held" or "not held: " and why. The wait is long: a
    // loaded machine starts processes slowly.
    QString said()
    {
        const QDeadlineTimer deadline(60000);
        while (!m_process.canReadLine() && m_process.state() != QProcess::NotRunning &&
               !deadline.hasExpired())
            m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
        return QString::fromLocal8Bit(m_process.readLine()).trimmed();
    }

    // Killed as a window can be, with no chance to let go of anything itself.
    void kill()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished(30000);
    }

private:
    QProcess m_process;
};
