/*
 * Keeps the records read so far and, in lists parallel to them, each one's data line, problem and
 * warning, and shows them to views as a table. append(), setCheck() and setProblems() all store
 * findings through take(), which also counts them. take() only adds to the counts, so whoever
 * refills rows already counted must set both to 0 first. reset() empties the data but keeps the
 * check, which append() falls back on.
 */
#include "RecordTableModel.h"

#include <QBrush>
#include <QColor>
#include <QCoreApplication>
#include <algorithm>

namespace {

const QColor BadRow(255, 208, 208);
const QColor BadText(160, 0, 0);
// A card that prints, but perhaps not as meant: not the colour of a bad one.
const QColor WarnedRow(255, 240, 196);
const QColor WarnedText(138, 84, 0);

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
    m_warnings.clear();
    m_badCount = 0;
    m_warnedCount = 0;
    endResetModel();
}

void RecordTableModel::append(const QList<MergeRecord> &records, const QList<qint64> &dataLines,
                              const QList<RecordFindings> &findings)
{
    // An empty batch would give beginInsertRows() a last row before its first.
    if (records.isEmpty())
        return;
    const int first = rowCount();
    beginInsertRows(QModelIndex(), first, first + int(records.size()) - 1);
    m_records.append(records);
    m_dataLines.append(dataLines);
    // Both lists must have the new rows before take() writes into them by index. The added entries
    // are empty strings: no problem, no warning.
    m_problems.resize(m_records.size());
    m_warnings.resize(m_records.size());
    // Findings are matched to records by position, so a list of another length, the empty default
    // included, is passed over and the current check is run on the new rows.
    if (findings.size() == records.size()) {
        for (qsizetype i = 0; i < findings.size(); ++i)
            take(first + i, findings.at(i));
    } else {
        checkFrom(first);
    }
    endInsertRows();
}

void RecordTableModel::take(qsizetype row, const RecordFindings &findings)
{
    m_problems[row] = findings.problem;
    // A bad record is not printed: what it would warn of does not matter.
    m_warnings[row] = findings.problem.isEmpty() ? findings.warning : QString();
    // A row goes into one count at most, so the two can be added up without counting a record
    // twice.
    if (!m_problems.at(row).isEmpty())
        ++m_badCount;
    else if (!m_warnings.at(row).isEmpty())
        ++m_warnedCount;
}

void RecordTableModel::setCheck(RecordCheck check)
{
    m_check = std::move(check);
    m_badCount = 0;
    m_warnedCount = 0;
    // checkFrom() writes nothing when the new check is empty, so without this the old problems
    // would stay on view while the counts say 0.
    std::fill(m_problems.begin(), m_problems.end(), QString());
    std::fill(m_warnings.begin(), m_warnings.end(), QString());
    checkFrom(0);
    problemsChanged();
}

void RecordTableModel::setProblems(const QList<RecordFindings> &findings, RecordCheck check)
{
    // One finding for each row, in row order; take() overwrites both texts of a row, so nothing
    // needs clearing here.
    Q_ASSERT(findings.size() == m_records.size());
    m_check = std::move(check);
    m_badCount = 0;
    m_warnedCount = 0;
    for (qsizetype row = 0; row < findings.size(); ++row)
        take(row, findings.at(row));
    problemsChanged();
}

void RecordTableModel::problemsChanged()
{
    // An empty table has no cells to name. Otherwise the whole table is reported, as colour and
    // tooltip change in every column of a row.
    if (!m_records.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void RecordTableModel::checkFrom(qsizetype first)
{
    if (!m_check)
        return;
    for (qsizetype row = first; row < m_records.size(); ++row)
        take(row, m_check(m_records.at(row)));
}

int RecordTableModel::firstBad() const
{
    // Past this test a bad row exists, so the search below cannot run off the end.
    if (m_badCount == 0)
        return -1;
    const auto bad = std::find_if(m_problems.cbegin(), m_problems.cend(),
                                  [](const QString &p) { return !p.isEmpty(); });
    return int(bad - m_problems.cbegin());
}

int RecordTableModel::firstBad(const QList<int> &rows) const
{
    // The rows may come in any order and the lowest number wins: of 7, 3 and 5, with 7 and 5 bad,
    // the answer is 5.
    int first = -1;
    for (int row : rows)
        if (!m_problems.at(row).isEmpty() && (first < 0 || row < first))
            first = row;
    return first;
}

int RecordTableModel::firstWarned(const QList<int> &rows) const
{
    int first = -1;
    for (int row : rows)
        if (!m_warnings.at(row).isEmpty() && (first < 0 || row < first))
            first = row;
    return first;
}

int RecordTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_records.size());
}

int RecordTableModel::columnCount(const QModelIndex &parent) const
{
    // A header of 3 fields gives 4 columns, the last, at index 3, for the problem. Before a header
    // is set there are none at all.
    return parent.isValid() || m_header.isEmpty() ? 0 : int(m_header.size()) + 1;
}

QVariant RecordTableModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const QString &problem = m_problems.at(index.row());
    const QString &warning = m_warnings.at(index.row());
    const QString &said = problem.isEmpty() ? warning : problem;
    switch (role) {
    case Qt::DisplayRole: {
        if (index.column() == problemColumn())
            return said;
        const MergeRecord &record = m_records.at(index.row());
        // A record shorter than the header shows blanks in the columns it lacks.
        return index.column() < record.size() ? record.at(index.column()).text : QString();
    }
    case Qt::ToolTipRole:
        return said.isEmpty() ? QVariant() : said;
    case Qt::BackgroundRole:
        if (said.isEmpty())
            return {};
        return QBrush(problem.isEmpty() ? WarnedRow : BadRow);
    case Qt::ForegroundRole:
        // The row's background is coloured all across, but only the problem column's text is; the
        // other cells keep the view's text colour.
        if (said.isEmpty() || index.column() != problemColumn())
            return {};
        return QBrush(problem.isEmpty() ? WarnedText : BadText);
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
    return section == problemColumn() ? QCoreApplication::translate("Merge", "Problem")
                                      : QVariant();
}
