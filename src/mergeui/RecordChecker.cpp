/*
 * Checks a list of records on a worker thread and delivers all the problems as one list through
 * the object's event queue. Starting or stopping raises a generation number, which marks earlier
 * results as stale.
 */
#include "RecordChecker.h"

RecordChecker::RecordChecker(QObject *parent) : QObject(parent)
{}

RecordChecker::~RecordChecker()
{
    stop();
}

void RecordChecker::start(QList<MergeRecord> records, Check check)
{
    stop();
    const quint64 generation = ++m_generation;
    // Clearing the flag is sound only because stop() has already joined the previous thread.
    m_stop = false;
    m_running = true;
    m_check = check;
    // The records are the table's, shared: the table only ever adds to its
    // own copy, so this one stays as it was given.
    m_thread =
        std::thread([this, records = std::move(records), check = std::move(check), generation] {
            QList<QString> problems;
            problems.reserve(records.size());
            for (const MergeRecord &record : records) {
                if (m_stop)
                    return;
                problems.append(check(record));
            }
            QMetaObject::invokeMethod(
                this,
                [this, generation, problems = std::move(problems)] {
                    // Joining the thread does not withdraw a result already queued, so a stale one
                    // can still arrive here.
                    if (generation != m_generation)
                        return;
                    m_running = false;
                    emit checked(problems);
                },
                Qt::QueuedConnection);
        });
}

void RecordChecker::stop()
{
    ++m_generation;
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    m_running = false;
}
