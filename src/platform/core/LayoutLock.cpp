#include "LayoutLock.h"

#include "Exception.h"
#include "ProfileFile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// isTaken() holds the lock alone for the moment between two system calls;
// whoever meets it then tries again. A main window waits up to a second for
// that (only a stranger would hold the lock alone for longer), isTaken() a
// few milliseconds, which a main window's lock outlasts but another
// isTaken() does not.
constexpr int MainWindowWaitMs = 1000;
constexpr int CheckWaitMs = 5;

// flock without blocking, tried again every millisecond while another holds
// it the other way; false with errno set when it cannot be had in time.
bool lockWithin(int fd, int operation, int waitMs)
{
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        if (::flock(fd, operation | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK || deadline.hasExpired())
            return false;
        ::usleep(1000);
    }
}

QString reason(int error)
{
    return qt_error_string(error);
}

} // namespace

LayoutLock::LayoutLock(const QString &layoutFile)
{
    // Before the first save the folder may not be there yet; the save makes
    // it, and so does this, the same way, to have somewhere to put the lock.
    const QString folder = QFileInfo(ProfileFile::resolve(layoutFile)).absolutePath();
    if (!ProfileFileSystem::standard().makeDirectory(QFile::encodeName(folder))) {
        m_error = QStringLiteral("Cannot create the folder %1: %2").arg(folder, reason(errno));
        return;
    }
    const QString lockFile = lockFileFor(layoutFile);
    // Read access is all that flock needs, so a lock file left in a folder
    // that has since become read-only still serves.
    const int fd =
        ::open(QFile::encodeName(lockFile).constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        m_error = QStringLiteral("Cannot open %1: %2").arg(lockFile, reason(errno));
        return;
    }
    if (!lockWithin(fd, LOCK_SH, MainWindowWaitMs)) {
        m_error = QStringLiteral("Cannot lock %1: %2").arg(lockFile, reason(errno));
        ::close(fd);
        return;
    }
    m_fd = fd;
}

LayoutLock::~LayoutLock()
{
    // Closing lets go of the lock. The file stays: a second window may hold
    // it too, and a check that found the name gone would see no window.
    if (m_fd >= 0)
        ::close(m_fd);
}

bool LayoutLock::isTaken(const QString &layoutFile)
{
    const QString lockFile = lockFileFor(layoutFile);
    const int fd = ::open(QFile::encodeName(lockFile).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // No lock file: no main window has been open on this layout.
        if (errno == ENOENT || errno == ENOTDIR)
            return false;
        throw Exception(QStringLiteral("Cannot open %1: %2").arg(lockFile, reason(errno)));
    }
    // Exclusive: it fails while any main window holds its shared lock.
    const bool free = lockWithin(fd, LOCK_EX, CheckWaitMs);
    const int error = errno;
    ::close(fd);
    if (!free && error != EWOULDBLOCK)
        throw Exception(QStringLiteral("Cannot lock %1: %2").arg(lockFile, reason(error)));
    return !free;
}

QString LayoutLock::lockFileFor(const QString &layoutFile)
{
    const QFileInfo file(ProfileFile::resolve(layoutFile));
    if (file.exists())
        return file.canonicalFilePath() + QStringLiteral(".lock");
    const QString folder = file.absoluteDir().canonicalPath();
    if (folder.isEmpty())
        return QDir::cleanPath(file.absoluteFilePath()) + QStringLiteral(".lock");
    return folder + u'/' + file.fileName() + QStringLiteral(".lock");
}
