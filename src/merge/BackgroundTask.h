#pragma once

#include <QObject>
#include <QtGlobal>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

// Work off the window's thread, on a thread of its own, whose results reach
// a receiver in the receiver's thread. Only the newest work counts: work that
// waits is replaced by the next, work that runs is asked to stop, and nothing
// older work hands over arrives once newer work has been started. Nothing
// arrives once the receiver is gone either. start(), cancel(), stop() and
// running() belong to the receiver's thread.
class BackgroundTask
{
    struct State;

public:
    // A piece of work's view of its task, on the working thread.
    class Work
    {
    public:
        // Whether the work should end now: cancelled, stopped or overtaken.
        bool stopRequested() const;
        // Runs deliver in the receiver's thread, unless newer work has been
        // started, the task stopped or the receiver destroyed by then.
        void post(std::function<void()> deliver) const;
        // The same for the work's last result: running() is false when it
        // runs. Work that ends without one gets an empty one.
        void finish(std::function<void()> deliver);

    private:
        friend class BackgroundTask;
        Work(std::shared_ptr<State> state, quint64 number);

        std::shared_ptr<State> m_state;
        quint64 m_number;
        bool m_finished = false;
    };
    // Must not throw: nobody on the working thread could say what went
    // wrong. Work catches its errors and hands them over as results.
    using Job = std::function<void(Work &work)>;

    explicit BackgroundTask(QObject *receiver);
    // Stops the work and ends the thread.
    ~BackgroundTask();
    BackgroundTask(const BackgroundTask &) = delete;
    BackgroundTask &operator=(const BackgroundTask &) = delete;

    // Starts the job once the work before it has ended, which is asked to
    // stop and hands over nothing more.
    void start(Job job);
    // Asks the running work to stop; what it hands over still arrives, so
    // that it can say how far it got.
    void cancel();
    // Asks the work to stop and waits until it has; nothing of it arrives.
    void stop();
    // From start() until the work's last result has arrived, or stop().
    bool running() const;

private:
    void runJobs();

    std::shared_ptr<State> m_state;
    QMetaObject::Connection m_receiverGone;
    std::thread m_thread; // started with the first job
};
