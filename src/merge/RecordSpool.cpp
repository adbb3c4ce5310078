#include "RecordSpool.h"

#include "FilePath.h"

#include <QCoreApplication>
#include <QDataStream>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr QDataStream::Version StreamVersion = QDataStream::Qt_6_0;
// Records gathered before they are written out.
constexpr qsizetype PendingBytes = qsizetype(64) << 10;

// A file of the process's own in the temporary folder that no other process
// can open and that nothing has to remove: with O_TMPFILE it never has a
// name; where the file system lacks it, its name goes as soon as it is made.
int anonymousFile(const QByteArray &folder)
{
    int fd = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
        return fd;
    QByteArray name = folder + "/.velmora-spool.XXXXXX";
    fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0)
        ::unlink(name.constData());
    return fd;
}

// $TMPDIR as the bytes it is, else /tmp.
QByteArray folder()
{
    const QByteArray set = qgetenv("TMPDIR");
    return set.isEmpty() ? QByteArray("/tmp") : set;
}

} // namespace

class RecordSpool::Reader : public RecordSource
{
public:
    Reader(RecordSpool &spool) : m_spool(spool), m_stream(&spool.m_reading)
    {
        m_stream.setVersion(StreamVersion);
    }

    const QStringList &header() const override { return m_spool.m_header; }

    bool next(MergeRecord &record) override
    {
        if (m_read == m_spool.m_records)
            return false;
        quint32 count = 0;
        m_stream >> m_dataLine >> count;
        record.resize(count);
        for (MergeValue &value : record) {
            bool dated = false;
            quint8 kind = 0;
            m_stream >> value.text >> value.raw >> kind >> dated;
            value.kind = MergeValue::Kind(kind);
            value.date = QDateTime();
            if (dated)
                m_stream >> value.date;
        }
        if (m_stream.status() != QDataStream::Ok)
            throw ESpoolError(
                QCoreApplication::translate(
                    "Merge",
                    "The checked records kept in the temporary folder %1 cannot be read back")
                    .arg(FilePath::fromNative(folder())));
        ++m_read;
        return true;
    }

    qint64 dataLine() const override { return m_dataLine; }

private:
    RecordSpool &m_spool;
    QDataStream m_stream;
    qint64 m_read = 0;
    qint64 m_dataLine = 0;
};

RecordSpool::RecordSpool(QStringList header) : m_header(std::move(header))
{
    m_fd = anonymousFile(folder());
    if (m_fd < 0)
        fail(FilePath::errorText(errno));
}

RecordSpool::~RecordSpool()
{
    m_reading.close();
    ::close(m_fd);
}

void RecordSpool::append(const MergeRecord &record, qint64 dataLine)
{
    QDataStream stream(&m_pending, QIODevice::WriteOnly | QIODevice::Append);
    stream.setVersion(StreamVersion);
    stream << dataLine << quint32(record.size());
    // Most values are no dates: a flag instead of an empty date each. The
    // plain form and the kind go too, so that {字段:raw} and the 15-digit
    // check see on the page what they saw in the check.
    for (const MergeValue &value : record) {
        stream << value.text << value.raw << quint8(value.kind) << value.date.isValid();
        if (value.date.isValid())
            stream << value.date;
    }
    ++m_records;
    if (m_pending.size() >= PendingBytes)
        writePending();
}

// Written by hand rather than through QFile, whose buffered writes lose the
// reason a write failed (a full disk).
void RecordSpool::writePending()
{
    qsizetype done = 0;
    while (done < m_pending.size()) {
        const ssize_t n =
            ::write(m_fd, m_pending.constData() + done, size_t(m_pending.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fail(FilePath::errorText(errno));
        done += n;
    }
    m_pending.clear();
}

std::unique_ptr<RecordSource> RecordSpool::records()
{
    writePending();
    m_reading.close();
    if (::lseek(m_fd, 0, SEEK_SET) != 0)
        fail(FilePath::errorText(errno));
    if (!m_reading.open(m_fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        fail(m_reading.errorString());
    return std::make_unique<Reader>(*this);
}

void RecordSpool::fail(const QString &what) const
{
    throw ESpoolError(QCoreApplication::translate(
                          "Merge", "Cannot keep the checked records in the temporary folder %1: %2")
                          .arg(FilePath::fromNative(folder()), what));
}
