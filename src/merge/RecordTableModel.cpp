#include "RecordTableModel.h"

#include <QBrush>
#include <QColor>
#include <algorithm>

namespace {

qsizetype countBad(const QList<QString> &problems)
{
    return std::count_if(problems.cbegin(), problems.cend(),
                         [](const QString &p) { return !p.isEmpty(); });
}

const QColor BadRow(255, 208, 208);
const QColor BadText(160, 0, 0);

} // namespace

RecordTableModel::RecordTableModel(QObject *parent) : QAbstractTableModel(parent)
{}

void RecordTableModel::reset(const QStringList &header)
{
    beginResetModel();
    m_header = header;
    m_records.clear();
    m_dataLines.clear();
    m_problems.clear();
    m_badCount = 0;
    endResetModel();
}

void RecordTableModel::append(const QList<MergeRecord> &records, const QList<qint64> &dataLines,
                              const QList<QString> &problems)
{
    if (records.isEmpty())
        return;
    const int first = rowCount();
    beginInsertRows(QModelIndex(), first, first + int(records.size()) - 1);
    m_records.append(records);
    m_dataLines.append(dataLines);
    if (problems.size() == records.size()) {
        m_problems.append(problems);
        m_badCount += countBad(problems);
    } else {
        m_problems.resize(m_records.size());
        checkFrom(first);
    }
    endInsertRows();
}

void RecordTableModel::setCheck(RecordCheck check)
{
    m_check = std::move(check);
    m_badCount = 0;
    std::fill(m_problems.begin(), m_problems.end(), QString());
    checkFrom(0);
    problemsChanged();
}

void RecordTableModel::setProblems(const QList<QString> &problems, RecordCheck check)
{
    Q_ASSERT(problems.size() == m_records.size());
    m_check = std::move(check);
    m_problems = problems;
    m_badCount = countBad(m_problems);
    problemsChanged();
}

void RecordTableModel::problemsChanged()
{
    if (!m_records.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void RecordTableModel::checkFrom(qsizetype first)
{
    if (!m_check)
        return;
    for (qsizetype row = first; row < m_records.size(); ++row) {
        m_problems[row] = m_check(m_records.at(row));
        if (!m_problems.at(row).isEmpty())
            ++m_badCount;
    }
}

int RecordTableModel::firstBad() const
{
    if (m_badCount == 0)
        return -1;
    const auto bad = std::find_if(m_problems.cbegin(), m_problems.cend(),
                                  [](const QString &p) { return !p.isEmpty(); });
    return int(bad - m_problems.cbegin());
}

int RecordTableModel::firstBad(const QList<int> &rows) const
{
    int first = -1;
    for (int row : rows)
        if (!m_problems.at(row).isEmpty() && (first < 0 || row < first))
            first = row;
    return first;
}

int RecordTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_records.size());
}

int RecordTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || m_header.isEmpty() ? 0 : int(m_header.size()) + 1;
}

QVariant RecordTableModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const QString &problem = m_problems.at(index.row());
    switch (role) {
    case Qt::DisplayRole: {
        if (index.column() == problemColumn())
            return problem;
        const MergeRecord &record = m_records.at(index.row());
        return index.column() < record.size() ? record.at(index.column()).text : QString();
    }
    case Qt::ToolTipRole:
        return problem.isEmpty() ? QVariant() : problem;
    case Qt::BackgroundRole:
        return problem.isEmpty() ? QVariant() : QBrush(BadRow);
    case Qt::ForegroundRole:
        return problem.isEmpty() || index.column() != problemColumn() ? QVariant()
                                                                      : QBrush(BadText);
    default:
        return {};
    }
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < m_header.size())
        return m_header.at(section);
    return section == problemColumn() ? QStringLiteral("问题") : QVariant();
}
