#pragma once

#include "RecordSource.h"

#include <QList>
#include <QStringList>

// Records held in memory, as a data file with a header line and one line per
// record would give them: record k is on data line k + 1.
class MemorySource : public RecordSource
{
public:
    MemorySource(QStringList header, QList<MergeRecord> records)
        : m_header(std::move(header)), m_records(std::move(records))
    {}

    // Records of texts only.
    static MemorySource texts(const QStringList &header, const QList<QStringList> &rows)
    {
        QList<MergeRecord> records;
        for (const QStringList &row : rows) {
            MergeRecord record;
            for (const QString &text : row)
                record.append(MergeValue{text, {}});
            records.append(record);
        }
        return MemorySource(header, records);
    }

    const QStringList &header() const override { return m_header; }
    bool next(MergeRecord &record) override
    {
        if (m_next >= m_records.size())
            return false;
        record = m_records.at(m_next++);
        return true;
    }
    qint64 dataLine() const override { return m_next + 1; }

    void rewind() { m_next = 0; }

private:
    QStringList m_header;
    QList<MergeRecord> m_records;
    qsizetype m_next = 0;
};
