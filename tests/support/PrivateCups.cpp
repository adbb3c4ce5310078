#include "PrivateCups.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <cups/cups.h>
#include <unistd.h>

namespace TestSupport {

namespace {

QString scriptPath()
{
    return QString::fromLocal8Bit(qgetenv("VELMORA_PRIVATE_CUPS"));
}

} // namespace

PrivateCups::PrivateCups(const QString &queue) : m_queue(queue)
{
    if (geteuid() != 0) {
        m_error = QStringLiteral("the private CUPS server needs root to run its filters as lp");
        return;
    }
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary directory: ") + m_dir.errorString();
        return;
    }
    // QTemporaryDir makes it 0700, which keeps user lp out.
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                            QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                            QFile::ExeOther);
    QString output;
    if (script({QStringLiteral("start"), m_dir.path(), queue}, &output))
        m_server = output.trimmed();
}

PrivateCups::~PrivateCups()
{
    stop();
}

void PrivateCups::useInThisProcess() const
{
    qputenv("CUPS_SERVER", m_server.toLocal8Bit());
    cupsSetServer(m_server.toLocal8Bit().constData());
}

bool PrivateCups::waitIdle()
{
    return script({QStringLiteral("wait"), m_dir.path()});
}

bool PrivateCups::run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CUPS_SERVER"), m_server);
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        m_error = program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) +
                  QStringLiteral(" failed: ") +
                  QString::fromLocal8Bit(process.readAllStandardError());
        return false;
    }
    return true;
}

void PrivateCups::stop()
{
    if (m_dir.isValid())
        script({QStringLiteral("stop"), m_dir.path()});
}

bool PrivateCups::script(const QStringList &arguments, QString *output)
{
    const QString path = scriptPath();
    if (path.isEmpty()) {
        m_error = QStringLiteral("VELMORA_PRIVATE_CUPS is not set");
        return false;
    }
    QProcess process;
    process.start(path, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        m_error = QStringLiteral("private-cups ") + arguments.join(QLatin1Char(' ')) +
                  QStringLiteral(": ") + QString::fromLocal8Bit(process.readAllStandardError());
        return false;
    }
    if (output)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput());
    return true;
}

} // namespace TestSupport
