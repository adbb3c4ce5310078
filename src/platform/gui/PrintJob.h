#pragma once

#include <QList>
#include <QString>
#include <algorithm>

// A job handed to CUPS, and what became of it.
struct PrintJob
{
    enum class State
    {
        Pending,
        Held,
        Processing,
        // From here on the job is done with, one way or another.
        Stopped,
        Cancelled,
        Aborted,
        Completed,
        // Gone from a server that keeps no history of finished jobs.
        Ended
    };

    int id = 0;
    QString queue;
    State state = State::Pending;
    QString reason; // CUPS's word on a job that did not simply complete
    int pages = 0;  // pages in the document sent
    // Pages the printer finished, where CUPS counts them; -1 where it does not.
    int pagesCompleted = -1;

    bool finished() const { return state >= State::Stopped; }
    // Past any change: a stopped job prints yet once its printer is enabled.
    bool ended() const { return state >= State::Cancelled; }
    // Done with, and nothing says it went wrong.
    bool printed() const { return state == State::Completed || state == State::Ended; }
    friend bool operator==(const PrintJob &a, const PrintJob &b)
    {
        return a.id == b.id && a.queue == b.queue;
    }
};

// How often the programs ask CUPS about jobs still under way: one small
// request each time, and a batch that waits for its last job ends at most
// this long after CUPS is done with it.
constexpr int JobPollMs = 250;

// Whether every one of the jobs is done with (or there are none).
inline bool allFinished(const QList<PrintJob> &jobs)
{
    return std::all_of(jobs.cbegin(), jobs.cend(),
                       [](const PrintJob &job) { return job.finished(); });
}

// Whether every one of the jobs is past any change (or there are none).
inline bool allEnded(const QList<PrintJob> &jobs)
{
    return std::all_of(jobs.cbegin(), jobs.cend(), [](const PrintJob &job) { return job.ended(); });
}

// The word for a job's state, in the user's language, the same for every
// program: sent (to the print server, which has not started on it), printing,
// printed, stopped, cancelled, aborted.
QString jobStateWord(PrintJob::State state);
// The word with what is known of why: a held job says so, and CUPS's reason
// follows in brackets ("stopped (the printer is stopped)").
QString jobStateText(const PrintJob &job);
