#include "PdfTarget.h"

#include "Exception.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

Exception unableToWrite(const QString &file, int error)
{
    return Exception(QCoreApplication::translate("Batch", "Unable to write to %1: %2")
                         .arg(file, QString::fromLocal8Bit(std::strerror(error))));
}

// Data and directory entry on the disk before the name points at them.
bool syncPath(const QString &path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

} // namespace

PdfTarget::PdfTarget(const QString &fileName) : m_target(QFileInfo(fileName).absoluteFilePath())
{
    const QFileInfo target(m_target);
    QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                             QStringLiteral(".XXXXXX.part"));
    temporary.setAutoRemove(false);
    if (!temporary.open())
        throw Exception(QCoreApplication::translate("Batch", "Unable to write to %1: %2")
                            .arg(m_target, temporary.errorString()));
    m_temporary = temporary.fileName();
    // A new file's usual permissions, not a temporary file's private ones.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::chmod(QFile::encodeName(m_temporary).constData(), 0666 & ~mask) != 0) {
        const int error = errno;
        QFile::remove(m_temporary);
        throw unableToWrite(m_target, error);
    }
}

PdfTarget::~PdfTarget()
{
    if (!m_committed)
        QFile::remove(m_temporary);
}

void PdfTarget::commit()
{
    if (!syncPath(m_temporary, O_RDONLY))
        throw unableToWrite(m_target, errno);
    if (::rename(QFile::encodeName(m_temporary).constData(),
                 QFile::encodeName(m_target).constData()) != 0)
        throw unableToWrite(m_target, errno);
    m_committed = true;
    // The file is complete under its name now; a folder that cannot be synced
    // (some file systems refuse) only leaves the rename less sure to outlive a
    // power cut, which is no reason to call the batch failed.
    if (!syncPath(QFileInfo(m_target).absolutePath(), O_RDONLY | O_DIRECTORY))
        std::fprintf(
            stderr, "%s\n",
            qUtf8Printable(QCoreApplication::translate("Batch",
                                                       "velmora-batch: %1 written, but its folder "
                                                       "could not be synced: %2")
                               .arg(m_target, QString::fromLocal8Bit(std::strerror(errno)))));
}
