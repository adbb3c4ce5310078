#pragma once

#include "RecordSource.h"

#include <QList>
#include <QObject>
#include <atomic>
#include <functional>
#include <thread>

// Checks the records already in the table against a layout read again, on a
// thread of its own: 100,000 checks take about 0.13 s, too long for the
// window to stop answering. What it emits arrives in the thread it lives in.
class RecordChecker : public QObject
{
    Q_OBJECT
public:
    // Why a record cannot be printed, or an empty string.
    using Check = std::function<QString(const MergeRecord &)>;

    explicit RecordChecker(QObject *parent = nullptr);
    ~RecordChecker() override;

    // Starts checking, after stopping a check still running: its result
    // never arrives.
    void start(QList<MergeRecord> records, Check check);
    // Stops the check and waits for its thread; no result of it follows.
    void stop();
    bool running() const { return m_running; }
    // The check of the last start().
    const Check &check() const { return m_check; }

signals:
    // Each record's problem, in the order the records were given.
    void checked(const QList<QString> &problems);

private:
    std::thread m_thread;
    std::atomic<bool> m_stop = false;
    // Which check's result is still wanted; a stale one is dropped on arrival.
    std::atomic<quint64> m_generation = 0;
    bool m_running = false;
    Check m_check;
};
