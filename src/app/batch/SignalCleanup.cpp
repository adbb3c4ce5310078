#include "SignalCleanup.h"

#include "CommandSupport.h"
#include "Exception.h"
#include "FilePath.h"

#include <QCoreApplication>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

namespace {

constexpr int Signals[] = {SIGINT, SIGTERM, SIGHUP};

// A name the handler may remove. The handler reads a slot only while it is
// Armed, and a slot is written only while it is not, so it never sees half
// a name; lock-free atomics are safe in a handler.
struct Slot
{
    enum State : int
    {
        Free,
        Writing,
        Armed
    };
    std::atomic<int> state{Free};
    bool folder = false;
    char path[PATH_MAX];
};

std::array<Slot, 4> kept;
static_assert(std::atomic<int>::is_always_lock_free);

// Ctrl+C while a CancelOnInterrupt lives: asked for, and the pipe's end the
// handler writes a byte into, to wake whoever waits (-1 while none lives).
std::atomic<bool> cancelArmed{false};
std::atomic<bool> cancelAsked{false};
std::atomic<int> wakeFd{-1};
int wakePipe[2] = {-1, -1};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void removeAndDie(int signal)
{
    const int savedErrno = errno;
    if (signal == SIGINT && cancelArmed.load() && !cancelAsked.exchange(true)) {
        // Should the pipe be full, the flag alone stops the run at its next
        // look, a page or a poll later.
        if (const int fd = wakeFd.load(); fd >= 0) {
            const ssize_t written = ::write(fd, "!", 1);
            static_cast<void>(written);
        }
        errno = savedErrno;
        return;
    }
    for (Slot &slot : kept) {
        if (slot.state.load(std::memory_order_acquire) != Slot::Armed)
            continue;
        if (slot.folder)
            SignalCleanup::removeFolder(slot.path);
        else
            ::unlink(slot.path);
    }
    // Blocked while the handler runs, the signal raised again arrives as it
    // returns, with the default action: the process ends of it.
    struct sigaction standard = {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    ::sigaction(signal, &standard, nullptr);
    ::raise(signal);
    errno = savedErrno;
}

} // namespace

namespace SignalCleanup {

void install()
{
    for (const int signal : Signals) {
        struct sigaction now = {};
        if (::sigaction(signal, nullptr, &now) == 0 && now.sa_handler == SIG_IGN)
            continue;
        struct sigaction handler = {};
        handler.sa_handler = removeAndDie;
        sigemptyset(&handler.sa_mask);
        for (const int other : Signals)
            sigaddset(&handler.sa_mask, other);
        ::sigaction(signal, &handler, nullptr);
    }
}

void removeFolder(const char *path)
{
    // getdents64 rather than readdir, which allocates. Removing entries
    // while reading the folder may hide some from that reading: read again
    // until nothing is left.
    const int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        alignas(dirent64) char buffer[4096];
        for (bool removed = true; removed;) {
            removed = false;
            ::lseek(fd, 0, SEEK_SET);
            for (ssize_t n; (n = ::getdents64(fd, buffer, sizeof buffer)) > 0;) {
                for (ssize_t at = 0; at < n;) {
                    const auto *entry = reinterpret_cast<const dirent64 *>(buffer + at);
                    at += entry->d_reclen;
                    const char *name = entry->d_name;
                    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
                        continue;
                    removed = ::unlinkat(fd, name, 0) == 0 || removed;
                }
            }
        }
        ::close(fd);
    }
    ::rmdir(path);
}

RemoveOnSignal::RemoveOnSignal(const QByteArray &path, Kind kind) : m_slot(-1)
{
    if (path.size() >= PATH_MAX)
        throw Exception(QCoreApplication::translate("Batch", "The file name %1 is too long")
                            .arg(FilePath::fromNative(path)));
    for (int i = 0; i < int(kept.size()) && m_slot < 0; ++i) {
        int expected = Slot::Free;
        if (kept[i].state.compare_exchange_strong(expected, Slot::Writing))
            m_slot = i;
    }
    // Only a handful of files are ever kept at once; running out is our bug.
    if (m_slot < 0)
        throw Exception(QStringLiteral("Too many files to remove on a signal"));
    Slot &slot = kept[m_slot];
    std::memcpy(slot.path, path.constData(), size_t(path.size()) + 1);
    slot.folder = kind == Kind::Folder;
    slot.state.store(Slot::Armed, std::memory_order_release);
}

RemoveOnSignal::~RemoveOnSignal()
{
    kept[m_slot].state.store(Slot::Free, std::memory_order_release);
}

CancelOnInterrupt::CancelOnInterrupt()
{
    if (::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
        throw EPrintFailed(QCoreApplication::translate("Batch", "Cannot make a pipe: %1")
                               .arg(FilePath::errorText(errno)));
    cancelAsked.store(false);
    wakeFd.store(wakePipe[1]);
    cancelArmed.store(true);
}

CancelOnInterrupt::~CancelOnInterrupt()
{
    // No handler on this thread writes into the pipe while it is closed.
    const Holdback holdback;
    cancelArmed.store(false);
    wakeFd.store(-1);
    ::close(wakePipe[0]);
    ::close(wakePipe[1]);
    wakePipe[0] = wakePipe[1] = -1;
}

bool interrupted()
{
    return cancelAsked.load();
}

bool waitUnlessInterrupted(int ms)
{
    if (interrupted())
        return true;
    if (wakePipe[0] < 0) {
        ::usleep(useconds_t(ms) * 1000);
        return interrupted();
    }
    pollfd wake = {wakePipe[0], POLLIN, 0};
    ::poll(&wake, 1, ms);
    return interrupted();
}

Holdback::Holdback()
{
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : Signals)
        sigaddset(&held, signal);
    pthread_sigmask(SIG_BLOCK, &held, &m_previous);
}

Holdback::~Holdback()
{
    pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
}

} // namespace SignalCleanup
