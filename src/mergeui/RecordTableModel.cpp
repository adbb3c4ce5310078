/*
 * Presents records as a flat, read-only table that grows at the end. Records and their data lines
 * sit in two parallel lists, changed together between the model's begin and end calls so that
 * attached views stay in step.
 */
#include "RecordTableModel.h"

RecordTableModel::RecordTableModel(QObject *parent) : QAbstractTableModel(parent)
{}

void RecordTableModel::reset(const QStringList &header)
{
    beginResetModel();
    m_header = header;
    m_records.clear();
    m_dataLines.clear();
    endResetModel();
}

void RecordTableModel::append(const QList<MergeRecord> &records, const QList<qint64> &dataLines)
{
    // An empty batch would give a last row before the first, which beginInsertRows does not
    // accept.
    if (records.isEmpty())
        return;
    const int first = rowCount();
    // Both ends are inclusive: 64 records added to 100 rows announce rows 100 to 163.
    beginInsertRows(QModelIndex(), first, first + int(records.size()) - 1);
    m_records.append(records);
    m_dataLines.append(dataLines);
    endInsertRows();
}

int RecordTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_records.size());
}

int RecordTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_header.size());
}

QVariant RecordTableModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    if (role == Qt::DisplayRole) {
        const MergeRecord &record = m_records.at(index.row());
        // A record shorter than the header shows blank cells in its missing columns.
        return index.column() < record.size() ? record.at(index.column()).text : QString();
    }
    return {};
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section < m_header.size() ? m_header.at(section) : QVariant();
    return section + 1;
}
