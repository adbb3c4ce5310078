/*
 * Runs a CUPS server of its own through a helper script, with a temporary directory as the handle
 * that start, wait, class and stop all share. The constructor stores the address the script
 * prints, and an empty address is what marks a server that did not start. Child tools get the
 * address from run(), while jobAttributes() asks through libcups and so needs useInThisProcess()
 * first. Failures leave their reason in m_error, which a later success does not clear.
 */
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
    // The script prints the address with a line ending, which must not become part of it. When the
    // script fails, m_server stays empty and script() has set the error.
    if (script({QStringLiteral("start"), m_dir.path(), queue}, &output))
        m_server = output.trimmed();
}

PrivateCups::~PrivateCups()
{
    // The body runs before the members are destroyed, so the server is stopped while its directory
    // still exists.
    stop();
}

void PrivateCups::useInThisProcess() const
{
    // The variable reaches child processes started later; cupsSetServer() is needed as well
    // because libcups may already have settled on a server in this thread.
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
    // Starts from the whole environment, so the tool keeps its PATH and only the server differs.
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

bool PrivateCups::addClass(const QString &name, const QStringList &queues)
{
    return script(QStringList{QStringLiteral("class"), m_dir.path(), name} + queues);
}

QString PrivateCups::jobDocument(int id) const
{
    // The job number is padded to five digits and 001 is the job's first document: job 7 is
    // spool/d00007-001.
    return m_dir.filePath(QStringLiteral("spool/d%1-001").arg(id, 5, 10, QLatin1Char('0')));
}

QMap<QString, QString> PrivateCups::jobAttributes(int id)
{
    ipp_t *request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(id);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "all");
    // The connection follows the current server setting, not the host in the URI, which only names
    // the job. cupsDoRequest() frees the request, so only the response is left to delete.
    ipp_t *response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    QMap<QString, QString> attributes;
    // The status codes up to this one are the successful ones, some of them with remarks.
    if (!response || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
        m_error = QStringLiteral("job %1: %2").arg(id).arg(cupsLastErrorString());
    } else {
        for (ipp_attribute_t *a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
            // Separators between groups have no name, and the response also carries operation
            // attributes that are not about the job.
            if (!ippGetName(a) || ippGetGroupTag(a) != IPP_TAG_JOB)
                continue;
            // A value longer than the buffer is cut to fit.
            char value[1024];
            ippAttributeString(a, value, sizeof value);
            attributes.insert(QString::fromUtf8(ippGetName(a)), QString::fromUtf8(value));
        }
    }
    ippDelete(response);
    return attributes;
}

void PrivateCups::stop()
{
    // Asks for the directory, not for started(), so a start that failed part of the way is also
    // followed by a stop.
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
    // Covers a script that cannot be started, runs over a minute, crashes or returns an error
    // code. output is left untouched in these cases.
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
