#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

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

// Runs velmora-batch to its end (five minutes at most: a loaded machine is slow).
Ran runBatch(const QStringList &arguments, const QProcessEnvironment &env,
             const QString &workingDirectory = {});

} // namespace TestSupport
