#pragma once

#include "RecordSource.h"

// A run of numbered cards without a data file: count records of no fields,
// so that a layout whose only field is the card's number prints through the
// same check and print as a data file's records.
class CountedSource : public RecordSource
{
public:
    explicit CountedSource(qint64 count) : m_count(count) {}

    const QStringList &header() const override { return m_header; }
    bool next(MergeRecord &record) override;
    // The record's number, as there is no file to find it in.
    qint64 dataLine() const override { return m_read; }

private:
    QStringList m_header;
    qint64 m_count;
    qint64 m_read = 0;
};
