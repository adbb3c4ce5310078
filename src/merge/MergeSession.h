#pragma once

#include "CardLayout.h"
#include "CardMerge.h"
#include "MergeBatch.h"
#include "RecordSource.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class RecordChecker;
class RecordLoader;
class RecordTableModel;

// Why records cannot be printed now, or nothing. One rule decides it for
// both programs; each says it in its own words.
struct PrintRefusal
{
    enum class Reason
    {
        None,
        // The data as the merge window holds it.
        NoData,
        StillReading,
        ReadFailed,
        StillChecking,
        LayoutDoesNotFit,
        // The batch, wherever its records come from.
        RecordMissing,
        NoRecords,
        NoneSelected,
        BadRecords
    };

    Reason reason = Reason::None;
    QString layoutProblem; // LayoutDoesNotFit: why, in CardMerge's words
    qint64 records = 0;    // RecordMissing: the records the data has
    qint64 missing = 0;    // RecordMissing: the record number it lacks
    qint64 bad = 0;        // BadRecords: how many
    QString firstBad;      // BadRecords: "Record 2 (data line 3): ..."

    explicit operator bool() const { return reason != Reason::None; }
    // As the merge window says it.
    QString windowText() const;
    // As velmora-batch says it.
    QString batchText() const;
};

// A data file's records merged with the main window's layout, as the merge
// window shows them: the layout and its file, the records with each one's
// problem (read and checked off the caller's thread), and whether they can
// be printed. Knows no widgets; what it emits arrives in its own thread.
class MergeSession : public QObject
{
    Q_OBJECT
public:
    // How a data file becomes records, whatever header row is asked for;
    // openRecordSource with the session's options and the header row unless
    // a test says.
    using SourceOpener = std::function<std::unique_ptr<RecordSource>(const QString &fileName)>;

    // Reads the layout file (the defaults when there is none).
    explicit MergeSession(const QString &layoutFile, QObject *parent = nullptr);
    ~MergeSession() override;

    void setSourceOpener(SourceOpener opener) { m_opener = std::move(opener); }
    // How the next openData() reads its file: the rows a sheet hides are
    // records too when options.hiddenRows says so.
    void setSourceOptions(const RecordSourceOptions &options) { m_sourceOptions = options; }
    const RecordSourceOptions &sourceOptions() const { return m_sourceOptions; }

    // Starts reading a data file in place of the records there are; each
    // record is checked as it is read. dataOpened() follows at once. The
    // fields are named by row headerRow (from 1), or with 0 by the first row
    // but for a title row above the names, which is passed over.
    void openData(const QString &fileName, qint64 headerRow = 0);
    // Reads the layout file again and checks the records against it; a read
    // under way starts again, since its records met the old layout.
    void reloadLayout();
    // Takes another layout file in place of this one, read as reloadLayout()
    // reads it.
    void setLayoutFile(const QString &layoutFile);
    // Takes a layout in place of the file's, an edited one not yet saved, and
    // checks the records against it as reloadLayout() does.
    void setLayout(const TCardLayout &layout);
    // Stops reading and checking; nothing more of them arrives.
    void stop();

    const TCardLayout &layout() const { return m_layout; }
    const QString &layoutFile() const { return m_layoutFile; }
    const QString &dataFile() const { return m_dataFile; }
    // The sheet the records come from, once the header is read; empty for
    // data that has no sheets.
    const QString &sheetName() const { return m_sheetName; }
    // The row the data's fields were read from and the title row passed over
    // above it (0: none); 0 and 0 until the header is read.
    qint64 headerRow() const { return m_headerRow; }
    qint64 titleRow() const { return m_titleRow; }
    // The records read so far, each with its problem.
    RecordTableModel *records() const { return m_records; }
    bool loading() const;
    bool checking() const;
    bool readFailed() const { return m_readFailed; }
    // Why no record of the data can be printed with this layout: a field
    // the data lacks, or a text whose fields cannot be read.
    const QString &layoutProblem() const { return m_layoutProblem; }
    // The layout merged with the data's fields; none before the header is
    // read, or when the layout does not fit the data.
    const CardMerge *merge() const { return m_merge ? &*m_merge : nullptr; }

    // Why the data cannot be printed now, whatever records are chosen.
    PrintRefusal dataRefusal() const;
    // Why these rows' records cannot be printed now: the data's refusal, or
    // the batch's rule for the rows.
    PrintRefusal printRefusal(const QList<int> &rows) const;
    // The batch's rule: a record the selection names that the data lacks,
    // no records, none selected, bad ones.
    static PrintRefusal refusalOf(const BatchCheck &check);
    // The records of the rows, in the rows' order.
    QList<MergeRecord> recordsOf(const QList<int> &rows) const;

signals:
    // A read has started: the records are gone, the header not yet read.
    void dataOpened();
    // Where the header was found, before headerRead().
    void headerPlaced(qint64 headerRow, qint64 titleRow);
    void headerRead(const QStringList &header);
    void recordsAdded();
    void readFinished();
    // The read stopped at an error; the records are gone.
    void readError(const QString &message);
    // The records' problems, the layout's or whether a check runs changed.
    void problemsChanged();

private:
    void headerArrived(const QStringList &header);
    void failed(const QString &message);
    // Checks every record against the layout as it is now.
    void checkRecords();
    TCardLayout layoutBesideData() const;

    SourceOpener m_opener;
    RecordSourceOptions m_sourceOptions;
    QString m_sheetName;
    TCardLayout m_layout;
    QString m_layoutFile;
    QString m_dataFile;
    qint64 m_headerRowAsked = 0;
    qint64 m_headerRow = 0;
    qint64 m_titleRow = 0;
    bool m_readFailed = false;
    QString m_layoutProblem;
    std::optional<CardMerge> m_merge;
    RecordTableModel *m_records = nullptr;
    RecordLoader *m_loader = nullptr;
    RecordChecker *m_checker = nullptr;
};
