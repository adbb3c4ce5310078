#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// Which records of the data a batch prints, by number (the first record after
// the header is 1): "1-50,75,100-" is records 1 to 50, 75, and 100 to the end.
class RecordSelection
{
public:
    // Every record.
    RecordSelection() = default;
    // Throws Exception, quoting the text, for anything but numbers from 1
    // and ranges of them ("N", "N-M" with N <= M, "N-", "-M"), comma-separated.
    static RecordSelection parse(const QString &text);

    bool contains(qint64 record) const;
    // After the whole data has been read: a record number the selection names
    // that the data does not have (the first such), else 0. An open range
    // only needs its first record.
    qint64 firstMissing(qint64 recordCount) const;

private:
    struct Range
    {
        qint64 first;
        qint64 last; // 0: to the end
    };

    QList<Range> m_ranges; // none: every record
};
