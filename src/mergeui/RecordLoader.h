#pragma once

#include "RecordSource.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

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
    // Why a record cannot be printed, or an empty string.
    using Check = std::function<QString(const MergeRecord &)>;
    // The check for the data's header, made on the reading thread; none when
    // it throws (the layout names a field the header lacks), which the
    // window finds out for itself.
    using CheckMaker = std::function<Check(const QStringList &header)>;

    explicit RecordLoader(QObject *parent = nullptr);
    ~RecordLoader() override;

    // Starts reading, after stopping a read still running: nothing of that
    // read is emitted any more. Each record is checked as it is read, off the
    // window's thread: 100,000 checks cost about 0.13 s.
    void start(Opener opener, CheckMaker makeCheck = {});
    // Stops the read and waits for its thread; no signal of it follows.
    void stop();
    bool running() const { return m_running; }

signals:
    void headerRead(const QStringList &header);
    // Each record with the data line it starts on and its problem, if any.
    void recordsRead(const QList<MergeRecord> &records, const QList<qint64> &dataLines,
                     const QList<QString> &problems);
    // The read is over: every record was handed over before this.
    void finished(qint64 records);
    // The read stopped at an error; the records before it were handed over.
    void failed(const QString &message);

private:
    void read(const Opener &opener, const CheckMaker &makeCheck, quint64 generation);
    // Runs in this object's thread, unless a newer read has begun by then.
    void post(quint64 generation, std::function<void()> deliver);

    std::thread m_thread;
    std::atomic<bool> m_stop = false;
    // Which read's signals are still wanted; stale ones are dropped on arrival.
    std::atomic<quint64> m_generation = 0;
    bool m_running = false;
};
