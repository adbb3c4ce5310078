#pragma once

#include <QByteArray>
#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <sys/types.h>

namespace TestSupport {

// What a run of velmora-batch (VELMORA_BATCH_BINARY) left: its exit code and
// its output, for checks and for failure messages.
struct Ran
{
    int exitCode = -1;
    QString out;
    QString err;
    QString describe() const
    {
        return QStringLiteral("exit %1\nstdout: %2\nstderr: %3").arg(exitCode).arg(out, err);
    }
};

// The system's environment for a run, with its configuration in configHome
// and CUPS_SERVER at cupsServer (where no server listens, no queue is asked:
// PDF files only, cards measured on A4); without one, the machine's own
// server, whatever the environment says.
QProcessEnvironment batchEnvironment(const QString &configHome, const QString &cupsServer = {});

// The environment of runs into a folder of the test's own: the configuration
// in its config/, and no server to ask at its no-server, so that the cards
// are measured on the PDF file's page, or on A4 by check and preview, which
// say so.
QProcessEnvironment pdfOnlyEnvironment(const QTemporaryDir &folder);

// The set-up of a test of runs into a folder of its own: VELMORA_BATCH_BINARY
// is there, and in folder the layout text as card.ini, in GBK as velmora's
// own files are, and config/ for the runs' configuration. A step that fails
// fails the test.
void prepareBatchFolder(const QTemporaryDir &folder, const QString &layoutText);

// Runs velmora-batch to its end (five minutes at most: a loaded machine is slow).
Ran runBatch(const QStringList &arguments, const QProcessEnvironment &env,
             const QString &workingDirectory = {});

// velmora-batch started with its arguments exactly as these bytes (QProcess
// would pass them as UTF-8, and a file name that is not cannot be given), its
// output into files of its own, and its end as the system reports it: an exit
// code or the signal it died of. The signals a terminal sends are at their
// default in it, as from an interactive shell, whatever the test's own are.
class BatchProcess
{
public:
    BatchProcess(const QList<QByteArray> &arguments, const QProcessEnvironment &env);
    // Killed and reaped if still running.
    ~BatchProcess();
    BatchProcess(const BatchProcess &) = delete;
    BatchProcess &operator=(const BatchProcess &) = delete;

    bool started() const { return m_pid > 0; }
    bool running();
    void sendSignal(int signal) const;
    // Waits for the end, at most timeoutMs; false when it has not ended.
    bool waitForEnd(int timeoutMs);
    // After the end: the exit code, or -1 when it died of a signal.
    int exitCode() const { return m_exitCode; }
    // After the end: the signal it died of, else 0.
    int signal() const { return m_signal; }
    QString out() const;
    QString err() const;
    // "exit 1" or "signal 15", with the output.
    QString describe() const;

private:
    bool reap(bool block);

    QTemporaryDir m_outputs;
    pid_t m_pid = -1;
    int m_exitCode = -1;
    int m_signal = 0;
};

// Runs velmora-batch with arguments as bytes to its end (five minutes at most).
Ran runBatchBytes(const QList<QByteArray> &arguments, const QProcessEnvironment &env);

} // namespace TestSupport
