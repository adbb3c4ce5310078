#include "BatchRun.h"

#include <QProcess>

namespace TestSupport {

Ran runBatch(const QStringList &arguments, const QProcessEnvironment &env,
             const QString &workingDirectory)
{
    QProcess process;
    process.setProcessEnvironment(env);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start(qEnvironmentVariable("VELMORA_BATCH_BINARY"), arguments);
    Ran ran;
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        ran.err = QStringLiteral("did not finish: ") + process.errorString();
        return ran;
    }
    ran.exitCode = process.exitCode();
    ran.out = QString::fromUtf8(process.readAllStandardOutput());
    ran.err = QString::fromUtf8(process.readAllStandardError());
    return ran;
}

} // namespace TestSupport
