#pragma once

#include "MergeBatch.h"
#include "RecordSource.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <functional>

// The records of a data file as a table: one column per field of the header
// and a last one, 问题, for why a record cannot be printed or what its card
// warns of; one row per record, the record's number down the side. It grows
// as the records are read. A record with a problem is drawn red, one with
// only warnings amber, with the problem or the warnings as every cell's
// tooltip.
class RecordTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit RecordTableModel(QObject *parent = nullptr);

    // Empties the table and gives it the header's fields as columns.
    void reset(const QStringList &header);
    // Adds records at the end, each with the data line it starts on and what
    // its check found; without findings they are checked with the current
    // check.
    void append(const QList<MergeRecord> &records, const QList<qint64> &dataLines,
                const QList<RecordFindings> &findings = {});
    // Checks every record anew with this check (none: every record prints).
    void setCheck(RecordCheck check);
    // The same, with what that check found of each record elsewhere.
    void setProblems(const QList<RecordFindings> &findings, RecordCheck check);

    const QStringList &header() const { return m_header; }
    qsizetype recordCount() const { return m_records.size(); }
    // Row 0 is record 1.
    const MergeRecord &record(int row) const { return m_records.at(row); }
    const QList<MergeRecord> &records() const { return m_records; }
    qint64 dataLine(int row) const { return m_dataLines.at(row); }
    const QString &problem(int row) const { return m_problems.at(row); }
    qsizetype badCount() const { return m_badCount; }
    // What a card that prints warns of; empty for a bad record.
    const QString &warning(int row) const { return m_warnings.at(row); }
    // Records that print, but with a warning.
    qsizetype warnedCount() const { return m_warnedCount; }
    // The first of the rows with a warning, or -1.
    int firstWarned(const QList<int> &rows) const;
    // The first of the rows with a problem, or -1.
    int firstBad() const;
    int firstBad(const QList<int> &rows) const;
    int problemColumn() const { return int(m_header.size()); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    void checkFrom(qsizetype first);
    void take(qsizetype row, const RecordFindings &findings);
    void problemsChanged();

    QStringList m_header;
    QList<MergeRecord> m_records;
    QList<qint64> m_dataLines;
    QList<QString> m_problems;
    QList<QString> m_warnings;
    qsizetype m_badCount = 0;
    qsizetype m_warnedCount = 0;
    RecordCheck m_check;
};
