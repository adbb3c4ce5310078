#pragma once

#include <QByteArray>
#include <csignal>

// Files that must not outlive a run stopped by Ctrl+C (SIGINT), SIGTERM or a
// closed terminal (SIGHUP): the handler removes them and the program then
// dies of the signal as it would have without one, so a shell or a script
// sees the usual status. The handler only unlinks names encoded beforehand
// and re-raises, which is all a signal handler may safely do; nothing else
// of the run is tidied up. A signal ignored when the program started (as
// nohup ignores SIGHUP) stays ignored.
namespace SignalCleanup {

// Puts the handler in place; once, before any file is kept.
void install();

// Removes the file (by its name's bytes), or the folder with the files in
// it, when one of those signals arrives, for as long as the object lives. At
// most a few at a time.
class RemoveOnSignal
{
public:
    enum class Kind
    {
        File,
        Folder
    };
    explicit RemoveOnSignal(const QByteArray &path, Kind kind = Kind::File);
    ~RemoveOnSignal();
    RemoveOnSignal(const RemoveOnSignal &) = delete;
    RemoveOnSignal &operator=(const RemoveOnSignal &) = delete;

private:
    int m_slot;
};

// While one lives, Ctrl+C (SIGINT) asks the run to stop instead of ending
// it: the handler only notes it, and the run, which looks between pages and
// while it waits for its jobs, cancels what it has sent. A second Ctrl+C
// ends it at once as before, as do SIGTERM and SIGHUP. One at a time.
class CancelOnInterrupt
{
public:
    // Throws EPrintFailed when the pipe the handler wakes a waiter by cannot
    // be made.
    CancelOnInterrupt();
    ~CancelOnInterrupt();
    CancelOnInterrupt(const CancelOnInterrupt &) = delete;
    CancelOnInterrupt &operator=(const CancelOnInterrupt &) = delete;
};

// Whether Ctrl+C has asked the run to stop.
bool interrupted();

// Waits up to ms milliseconds, less when Ctrl+C asks the run to stop;
// whether it has.
bool waitUnlessInterrupted(int ms);

// Removes the files in the folder and then the folder, with the calls a
// signal handler may make.
void removeFolder(const char *path);

// Holds those signals back for its lifetime, so that a file can be made and
// its removal arranged with no signal in between.
class Holdback
{
public:
    Holdback();
    ~Holdback();
    Holdback(const Holdback &) = delete;
    Holdback &operator=(const Holdback &) = delete;

private:
    sigset_t m_previous;
};

} // namespace SignalCleanup
