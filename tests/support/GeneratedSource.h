#pragma once

#include "Exception.h"
#include "RecordSource.h"

#include <QStringList>
#include <limits>

// Records made up as they are asked for: record k (from 1) holds "k-<field>"
// in each field and starts on data line 2k, as if each took two lines. It can
// fail at a chosen record, and run on without end.
class GeneratedSource : public RecordSource
{
public:
    static constexpr qint64 Endless = std::numeric_limits<qint64>::max();

    GeneratedSource(QStringList header, qint64 records, qint64 failAt = 0)
        : m_header(std::move(header)), m_records(records), m_failAt(failAt)
    {}

    static QString valueOf(qint64 record, const QString &field)
    {
        return QStringLiteral("%1-%2").arg(record).arg(field);
    }

    const QStringList &header() const override { return m_header; }
    bool next(MergeRecord &record) override
    {
        if (m_read >= m_records)
            return false;
        ++m_read;
        if (m_read == m_failAt)
            throw Exception(
                QStringLiteral("data.csv: line %1: an unmatched quote").arg(2 * m_read));
        record.clear();
        for (const QString &field : m_header)
            record.append(MergeValue{valueOf(m_read, field), {}});
        return true;
    }
    qint64 dataLine() const override { return 2 * m_read; }

private:
    QStringList m_header;
    qint64 m_records;
    qint64 m_failAt;
    qint64 m_read = 0;
};
