#include "BackgroundTask.h"

#include <utility>

struct BackgroundTask::State
{
    std::mutex mutex;
    std::condition_variable changed;
    // Null once the receiver is destroyed: nothing may be posted to it then,
    // so posting and the receiver's end take the mutex in turn.
    QObject *receiver = nullptr;
    std::optional<std::pair<quint64, Job>> pending;
    bool busy = false; // a job runs
    bool quit = false;

    // Each job has a number, counting from 1. The newest started; the one
    // whose results still arrive (0: none); the newest asked to stop.
    std::atomic<quint64> latest = 0;
    std::atomic<quint64> wanted = 0;
    std::atomic<quint64> cancelled = 0;
    bool running = false; // the receiver's thread only

    // The delivery holds the state: it may arrive after the task is gone,
    // and then finds nothing wanted.
    static void post(const std::shared_ptr<State> &self, quint64 number,
                     std::function<void()> deliver, bool last)
    {
        const std::lock_guard lock(self->mutex);
        if (!self->receiver || self->wanted != number)
            return;
        QMetaObject::invokeMethod(
            self->receiver,
            [self, number, deliver = std::move(deliver), last] {
                // Asked again here, in the receiver's thread, where start()
                // and stop() are called: newer work may have begun since.
                if (self->wanted != number)
                    return;
                if (last)
                    self->running = false;
                if (deliver)
                    deliver();
            },
            Qt::QueuedConnection);
    }
};

BackgroundTask::Work::Work(std::shared_ptr<State> state, quint64 number)
    : m_state(std::move(state)), m_number(number)
{}

bool BackgroundTask::Work::stopRequested() const
{
    return m_state->latest != m_number || m_state->cancelled >= m_number;
}

void BackgroundTask::Work::post(std::function<void()> deliver) const
{
    State::post(m_state, m_number, std::move(deliver), false);
}

void BackgroundTask::Work::finish(std::function<void()> deliver)
{
    m_finished = true;
    State::post(m_state, m_number, std::move(deliver), true);
}

BackgroundTask::BackgroundTask(QObject *receiver) : m_state(std::make_shared<State>())
{
    m_state->receiver = receiver;
    // Called in ~QObject, before the events still queued for the receiver
    // are thrown away.
    m_receiverGone = QObject::connect(receiver, &QObject::destroyed, [state = m_state] {
        const std::lock_guard lock(state->mutex);
        state->receiver = nullptr;
    });
}

BackgroundTask::~BackgroundTask()
{
    stop();
    {
        const std::lock_guard lock(m_state->mutex);
        m_state->quit = true;
    }
    m_state->changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    QObject::disconnect(m_receiverGone);
}

void BackgroundTask::start(Job job)
{
    const quint64 number = ++m_state->latest;
    m_state->wanted = number;
    m_state->running = true;
    {
        const std::lock_guard lock(m_state->mutex);
        m_state->pending.emplace(number, std::move(job));
    }
    m_state->changed.notify_all();
    if (!m_thread.joinable())
        m_thread = std::thread([this] { runJobs(); });
}

void BackgroundTask::cancel()
{
    m_state->cancelled = m_state->latest.load();
}

void BackgroundTask::stop()
{
    m_state->cancelled = m_state->latest.load();
    m_state->wanted = 0;
    m_state->running = false;
    std::unique_lock lock(m_state->mutex);
    m_state->pending.reset();
    m_state->changed.wait(lock, [this] { return !m_state->busy; });
}

bool BackgroundTask::running() const
{
    return m_state->running;
}

void BackgroundTask::runJobs()
{
    State &state = *m_state;
    for (;;) {
        std::pair<quint64, Job> next;
        {
            std::unique_lock lock(state.mutex);
            state.changed.wait(lock, [&state] { return state.quit || state.pending; });
            if (state.quit)
                return;
            next = std::move(*state.pending);
            state.pending.reset();
            state.busy = true;
        }
        {
            Work work(m_state, next.first);
            next.second(work);
            if (!work.m_finished)
                work.finish({});
        }
        // What the job holds goes with it, before stop() hears it is over.
        next.second = nullptr;
        {
            const std::lock_guard lock(state.mutex);
            state.busy = false;
        }
        state.changed.notify_all();
    }
}
