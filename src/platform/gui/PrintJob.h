#pragma once

#include <QString>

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

    bool finished() const { return state >= State::Stopped; }
    friend bool operator==(const PrintJob &a, const PrintJob &b)
    {
        return a.id == b.id && a.queue == b.queue;
    }
};
