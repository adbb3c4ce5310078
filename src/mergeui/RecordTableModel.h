#pragma once

#include "RecordSource.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

// The records of a data file as a table: one column per field of the header,
// one row per record, the record's number down the side. It grows as the
// records are read.
class RecordTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit RecordTableModel(QObject *parent = nullptr);

    // Empties the table and gives it the header's fields as columns.
    void reset(const QStringList &header);
    // Adds records at the end, each with the data line it starts on.
    void append(const QList<MergeRecord> &records, const QList<qint64> &dataLines);

    const QStringList &header() const { return m_header; }
    qsizetype recordCount() const { return m_records.size(); }
    // Row 0 is record 1.
    const MergeRecord &record(int row) const { return m_records.at(row); }
    qint64 dataLine(int row) const { return m_dataLines.at(row); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QStringList m_header;
    QList<MergeRecord> m_records;
    QList<qint64> m_dataLines;
};
