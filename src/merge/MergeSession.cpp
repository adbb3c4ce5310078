#include "MergeSession.h"

#include "DataFormats.h"

#include "Exception.h"
#include "RecordChecker.h"
#include "RecordLoader.h"
#include "RecordTableModel.h"
#include "RecordWarnings.h"
#include "Settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <memory>

namespace {

// The merge and what it warns of, shared by every copy of its check.
struct MergeAndWarnings
{
    explicit MergeAndWarnings(CardMerge m) : merge(std::move(m)), warnings(merge) {}
    const CardMerge merge;
    const RecordWarnings warnings;
};

// Why a record cannot be printed with the merge, as the table shows it, or
// else what its card warns of.
RecordCheck problemsWith(CardMerge merge)
{
    return [shared = std::make_shared<const MergeAndWarnings>(std::move(merge))](
               const MergeRecord &record) -> RecordFindings {
        TCardLayout card;
        try {
            card = shared->merge.cardFor(record);
        } catch (const EFieldError &e) {
            return e.message();
        }
        if (QString problem = CardProblem(card); !problem.isEmpty())
            return problem;
        return {QString(), RecordWarnings::joined(shared->warnings.of(record, card))};
    };
}

QString recordMissingText(const PrintRefusal &refusal)
{
    return QCoreApplication::translate("Batch",
                                       "Record %1 is selected, but the data has %n record(s)",
                                       nullptr, int(refusal.records))
        .arg(refusal.missing);
}

PrintRefusal refused(PrintRefusal::Reason reason)
{
    PrintRefusal refusal;
    refusal.reason = reason;
    return refusal;
}

} // namespace

QString PrintRefusal::windowText() const
{
    switch (reason) {
    case Reason::None:
        return {};
    case Reason::NoData:
        return QCoreApplication::translate("Merge", "Open a data file first");
    case Reason::StillReading:
        return QCoreApplication::translate("Merge", "The data file is still being read");
    case Reason::ReadFailed:
        return QCoreApplication::translate(
            "Merge", "The data file could not be read; correct it and open it again");
    case Reason::StillChecking:
        return QCoreApplication::translate(
            "Merge", "The records are being checked against the layout read again; please wait");
    case Reason::LayoutDoesNotFit:
        return layoutProblem;
    case Reason::RecordMissing:
        // The window chooses among the records it has: only the batch's
        // selection can name one beyond them.
        return recordMissingText(*this);
    case Reason::NoRecords:
        return QCoreApplication::translate("Merge", "The data file has no records");
    case Reason::NoneSelected:
        return QCoreApplication::translate("Merge", "No records to print");
    case Reason::BadRecords:
        return firstBad;
    }
    return {};
}

QString PrintRefusal::batchText() const
{
    switch (reason) {
    case Reason::RecordMissing:
        return recordMissingText(*this);
    case Reason::NoRecords:
    case Reason::NoneSelected:
        // A selection the data has every record of selects one at least.
        return QCoreApplication::translate("Batch", "The data has no records");
    case Reason::BadRecords:
        // Each of them has been said, as the check found it.
        return QCoreApplication::translate(
            "Batch", "Nothing printed: %n record(s) cannot be printed", nullptr, int(bad));
    default:
        // The batch reads its data whole before it asks, and a layout that
        // does not fit stops it with CardMerge's own words.
        return windowText();
    }
}

MergeSession::MergeSession(const QString &layoutFile, QObject *parent)
    : QObject(parent), m_layout(LoadLayout(layoutFile)), m_layoutFile(layoutFile)
{
    m_records = new RecordTableModel(this);
    m_loader = new RecordLoader(this);
    connect(m_loader, &RecordLoader::sheetRead, this,
            [this](const QString &sheet) { m_sheetName = sheet; });
    connect(m_loader, &RecordLoader::headerPlaced, this, [this](qint64 row, qint64 title) {
        m_headerRow = row;
        m_titleRow = title;
        emit headerPlaced(row, title);
    });
    connect(m_loader, &RecordLoader::headerRead, this, &MergeSession::headerArrived);
    connect(m_loader, &RecordLoader::recordsRead, this,
            [this](const QList<MergeRecord> &records, const QList<qint64> &lines,
                   const QList<RecordFindings> &problems) {
                m_records->append(records, lines, problems);
                emit recordsAdded();
            });
    connect(m_loader, &RecordLoader::finished, this, &MergeSession::readFinished);
    connect(m_loader, &RecordLoader::failed, this, &MergeSession::failed);
    m_checker = new RecordChecker(this);
    connect(m_checker, &RecordChecker::checked, this,
            [this](const QList<RecordFindings> &problems) {
                m_records->setProblems(problems, m_checker->check());
                emit problemsChanged();
            });
}

MergeSession::~MergeSession()
{
    // Nothing more may arrive while the model goes.
    stop();
}

void MergeSession::stop()
{
    m_loader->stop();
    m_checker->stop();
}

bool MergeSession::loading() const
{
    return m_loader->running();
}

bool MergeSession::checking() const
{
    return m_checker->running();
}

void MergeSession::openData(const QString &fileName, qint64 headerRow)
{
    // A database's address is no file name to make absolute.
    const DataFormat *format = dataFormatOf(fileName);
    m_dataFile =
        format && !format->schemes.isEmpty() ? fileName : QFileInfo(fileName).absoluteFilePath();
    m_sheetName.clear();
    m_headerRowAsked = headerRow;
    m_headerRow = 0;
    m_titleRow = 0;
    m_readFailed = false;
    m_layoutProblem.clear();
    // A check of the records being replaced must not reach the new ones.
    m_checker->stop();
    m_records->reset({});

    // The records are checked as they are read, against the layout as it is
    // now; reloadLayout() during the read starts it again.
    RecordSourceOptions options = m_sourceOptions;
    options.header = {headerRow, headerRow == 0};
    m_loader->start([opener = m_opener, name = m_dataFile,
                     options] { return opener ? opener(name) : openRecordSource(name, options); },
                    [layout = layoutBesideData()](const QStringList &header) {
                        return problemsWith(CardMerge(layout, header));
                    });
    emit dataOpened();
}

void MergeSession::headerArrived(const QStringList &header)
{
    m_records->reset(header);
    emit headerRead(header);
    checkRecords();
}

void MergeSession::failed(const QString &message)
{
    // Half a file is no batch to print from: the records are dropped.
    m_readFailed = true;
    m_layoutProblem.clear();
    // A check of the records being replaced must not reach the new ones.
    m_checker->stop();
    m_records->reset({});
    emit readError(message);
}

void MergeSession::reloadLayout()
{
    setLayout(LoadLayout(m_layoutFile));
}

void MergeSession::setLayoutFile(const QString &layoutFile)
{
    m_layoutFile = layoutFile;
    reloadLayout();
}

void MergeSession::setLayout(const TCardLayout &layout)
{
    m_layout = layout;
    if (loading()) {
        // The records read so far were checked against the old layout.
        openData(m_dataFile, m_headerRowAsked);
        return;
    }
    checkRecords();
}

// The photos of the cards lie beside the data.
TCardLayout MergeSession::layoutBesideData() const
{
    TCardLayout layout = m_layout;
    if (!m_dataFile.isEmpty() && !m_dataFile.contains(QLatin1String("://")))
        layout.DataFolder = QFileInfo(m_dataFile).absolutePath();
    return layout;
}

void MergeSession::checkRecords()
{
    m_checker->stop();
    m_layoutProblem.clear();
    m_merge.reset();
    if (m_records->header().isEmpty()) {
        m_records->setCheck({});
        return;
    }
    try {
        m_merge.emplace(layoutBesideData(), m_records->header());
        RecordCheck check = problemsWith(*m_merge);
        // The records already there are checked off this thread; until then
        // they keep what the old layout found.
        if (m_records->recordCount() == 0)
            m_records->setCheck(std::move(check));
        else
            m_checker->start(m_records->records(), std::move(check));
    } catch (const Exception &e) {
        // A field the data lacks: no record can be printed, and each would
        // say the same.
        m_layoutProblem = e.message();
        m_records->setCheck({});
    }
    emit problemsChanged();
}

PrintRefusal MergeSession::dataRefusal() const
{
    using Reason = PrintRefusal::Reason;
    if (m_dataFile.isEmpty())
        return refused(Reason::NoData);
    if (loading())
        return refused(Reason::StillReading);
    if (m_readFailed)
        return refused(Reason::ReadFailed);
    if (checking())
        return refused(Reason::StillChecking);
    if (!m_layoutProblem.isEmpty()) {
        PrintRefusal refusal = refused(Reason::LayoutDoesNotFit);
        refusal.layoutProblem = m_layoutProblem;
        return refusal;
    }
    if (m_records->recordCount() == 0)
        return refused(Reason::NoRecords);
    return {};
}

PrintRefusal MergeSession::printRefusal(const QList<int> &rows) const
{
    if (PrintRefusal refusal = dataRefusal())
        return refusal;
    // The rows as the batch would have checked them.
    BatchCheck check;
    check.records = m_records->recordCount();
    check.selected = rows.size();
    check.bad = std::count_if(rows.cbegin(), rows.cend(),
                              [this](int row) { return !m_records->problem(row).isEmpty(); });
    if (const int first = m_records->firstBad(rows); first >= 0)
        check.firstBad =
            RecordProblemLine(first + 1, m_records->dataLine(first), m_records->problem(first));
    return refusalOf(check);
}

PrintRefusal MergeSession::refusalOf(const BatchCheck &check)
{
    using Reason = PrintRefusal::Reason;
    PrintRefusal refusal;
    if (check.missing > 0) {
        refusal.reason = Reason::RecordMissing;
        refusal.records = check.records;
        refusal.missing = check.missing;
    } else if (check.records == 0) {
        refusal.reason = Reason::NoRecords;
    } else if (check.selected == 0) {
        refusal.reason = Reason::NoneSelected;
    } else if (check.bad > 0) {
        refusal.reason = Reason::BadRecords;
        refusal.bad = check.bad;
        refusal.firstBad = check.firstBad;
    }
    return refusal;
}

QList<MergeRecord> MergeSession::recordsOf(const QList<int> &rows) const
{
    QList<MergeRecord> records;
    records.reserve(rows.size());
    for (int row : rows)
        records.append(m_records->record(row));
    return records;
}
