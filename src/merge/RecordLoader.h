#pragma once

#include "BackgroundTask.h"
#include "MergeBatch.h"
#include "RecordSource.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

// Reads a data file on a thread of its own and hands its records over in
// batches, so that a file of 100,000 records fills the table while the window
// keeps answering. Only the reading thread touches the source; everything
// this object emits arrives in the thread it lives in.
class RecordLoader : public QObject
{
    Q_OBJECT
public:
    // Opens the source and reads its header; throws Exception when it cannot.
    using Opener = std::function<std::unique_ptr<RecordSource>()>;
    // The check for the data's header, made on the reading thread; none when
    // it throws (the layout names a field the header lacks), which the
    // window finds out for itself.
    using CheckMaker = std::function<RecordCheck(const QStringList &header)>;

    explicit RecordLoader(QObject *parent = nullptr);

    // Starts reading, after stopping a read still running: nothing of that
    // read is emitted any more. Each record is checked as it is read, off the
    // window's thread: 100,000 checks cost about 0.13 s.
    void start(Opener opener, CheckMaker makeCheck = {});
    // Stops the read and waits for it; no signal of it follows.
    void stop() { m_task.stop(); }
    bool running() const { return m_task.running(); }

signals:
    // The sheet the records come from (before headerRead), for a workbook.
    void sheetRead(const QString &sheet);
    // Where the header was found, just before it arrives: its row, and the
    // title row passed over above it (0: none).
    void headerPlaced(qint64 headerRow, qint64 titleRow);
    void headerRead(const QStringList &header);
    // Each record with the data line it starts on and what its check found.
    void recordsRead(const QList<MergeRecord> &records, const QList<qint64> &dataLines,
                     const QList<RecordFindings> &findings);
    // The read is over: every record was handed over before this.
    void finished(qint64 records);
    // The read stopped at an error; the records before it were handed over.
    void failed(const QString &message);

private:
    void read(BackgroundTask::Work &work, const Opener &opener, const CheckMaker &makeCheck);

    // Last: its work must end before what it uses goes.
    BackgroundTask m_task{this};
};
