#include "OutputFile.h"

#include "Exception.h"
#include "FilePath.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString unableToWrite(const QString &file, int error)
{
    return QCoreApplication::translate("Batch", "Unable to write to %1: %2")
        .arg(file, FilePath::errorText(error));
}

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash > 0 ? path.left(slash) : QByteArray("/");
}

// Data and directory entry on the disk before the name points at them.
bool syncPath(const QByteArray &path, int flags)
{
    const int fd = ::open(path.constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

} // namespace

// Writes straight to the file's descriptor: Qt's own file device and its
// writers drop the reason a write failed, and the PDF writer goes on after
// one, so that a full disk would leave a cut file under the name.
class OutputFile::Writer : public QIODevice
{
public:
    explicit Writer(int fd) : m_fd(fd) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    // The errno of the first write that failed, else 0.
    int error() const { return m_error; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        if (m_error != 0)
            return -1;
        qint64 done = 0;
        while (done < size) {
            const ssize_t n = ::write(m_fd, data + done, size_t(size - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                m_error = errno;
                return -1;
            }
            done += n;
        }
        return done;
    }

private:
    int m_fd;
    int m_error = 0;
};

OutputFile::OutputFile(const QString &fileName)
    : m_target(FilePath::absolute(fileName)), m_targetPath(FilePath::toNative(m_target))
{
    const qsizetype slash = m_targetPath.lastIndexOf('/');
    QByteArray temporary =
        folderOf(m_targetPath) + "/." + m_targetPath.mid(slash + 1) + ".XXXXXX.part";
    {
        // Made and put down for removal on a signal with no signal in between.
        SignalCleanup::Holdback holdback;
        m_fd = ::mkostemps(temporary.data(), 5, O_CLOEXEC);
        if (m_fd < 0)
            throw Exception(unableToWrite(m_target, errno));
        m_temporaryPath = temporary;
        m_removeOnSignal.emplace(m_temporaryPath);
    }
    // A new file's usual permissions, not a temporary file's private ones.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(m_fd, 0666 & ~mask) != 0) {
        const int error = errno;
        ::close(m_fd);
        ::unlink(m_temporaryPath.constData());
        m_fd = -1;
        m_removeOnSignal.reset();
        throw Exception(unableToWrite(m_target, error));
    }
}

OutputFile::~OutputFile()
{
    m_device.reset();
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_committed)
        ::unlink(m_temporaryPath.constData());
}

QString OutputFile::temporaryName() const
{
    // The kernel's own name for the file behind our descriptor: opening it
    // opens that very file, whatever bytes its real name is made of.
    return QStringLiteral("/proc/self/fd/%1").arg(m_fd);
}

QIODevice &OutputFile::device()
{
    if (!m_device)
        m_device = std::make_unique<Writer>(m_fd);
    return *m_device;
}

void OutputFile::commit()
{
    if (m_device && m_device->error() != 0)
        throw Exception(unableToWrite(m_target, m_device->error()));
    if (::fsync(m_fd) != 0)
        throw Exception(unableToWrite(m_target, errno));
    if (::rename(m_temporaryPath.constData(), m_targetPath.constData()) != 0)
        throw Exception(unableToWrite(m_target, errno));
    m_committed = true;
    m_removeOnSignal.reset();
    // The file is complete under its name now; a folder that cannot be synced
    // (some file systems refuse) only leaves the rename less sure to outlive a
    // power cut, which is no reason to call the batch failed.
    if (!syncPath(folderOf(m_targetPath), O_RDONLY | O_DIRECTORY))
        std::fprintf(
            stderr, "%s\n",
            qUtf8Printable(FilePath::shown(
                QCoreApplication::translate("Batch", "velmora-batch: %1 written, but its folder "
                                                     "could not be synced: %2")
                    .arg(m_target, FilePath::errorText(errno)))));
}

bool OutputFile::writeFailed() const
{
    return m_device && m_device->error() != 0;
}

QString OutputFile::writeFailure() const
{
    if (m_device && m_device->error() != 0)
        return unableToWrite(m_target, m_device->error());
    // The printer writes the file itself and only says that a write failed.
    // Asking the file system for room at the end of the file gives the
    // reason a write there meets (no space left on the device, a quota, an
    // I/O error); the file is removed afterwards anyway.
    struct stat st;
    if (::fstat(m_fd, &st) == 0) {
        const int error = ::posix_fallocate(m_fd, st.st_size, 1 << 20);
        if (error != 0 && error != EOPNOTSUPP && error != EINVAL && error != ENODEV)
            return unableToWrite(m_target, error);
    }
    return QCoreApplication::translate("Batch", "Unable to write to %1").arg(m_target);
}
