#pragma once

#include "Exception.h"
#include "RecordSource.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <memory>

// The spool cannot be written or read back: the machine's fault (a full
// temporary folder), not the data's.
class ESpoolError : public Exception
{
public:
    using Exception::Exception;
};

// The records of a batch kept as they were checked, so that what is printed
// is exactly what was checked: the data file is read once, and a file
// replaced meanwhile, or a pipe that would send other records when opened
// again, cannot slip unchecked cards in. They are kept in a temporary file
// without a name (in $TMPDIR, else /tmp), which disappears with the process
// however it ends, and only a buffer's worth is in memory at any time.
class RecordSpool
{
public:
    // Throws ESpoolError when no temporary file can be made.
    explicit RecordSpool(QStringList header);
    ~RecordSpool();
    RecordSpool(const RecordSpool &) = delete;
    RecordSpool &operator=(const RecordSpool &) = delete;

    // Keeps the record, with the line of the data it starts on. Throws
    // ESpoolError when it cannot be written.
    void append(const MergeRecord &record, qint64 dataLine);
    qint64 size() const { return m_records; }

    // The records kept, from the first, as a source of their own with the
    // same header and data lines; one reader at a time, which the spool must
    // outlive. Throws ESpoolError.
    std::unique_ptr<RecordSource> records();

private:
    class Reader;
    void writePending();
    [[noreturn]] void fail(const QString &what) const;

    QStringList m_header;
    int m_fd = -1;
    QByteArray m_pending; // appended, not yet written
    QFile m_reading;
    qint64 m_records = 0;
};
