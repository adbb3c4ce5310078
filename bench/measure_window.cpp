// Runs a program on the X display and reports, on one line:
//   mapped_ms   from exec to its first top-level window being mapped
//   shutdown_ms from the close request (what a window manager's close box
//               sends) to the process having exited
//   peak_kb     the process's peak resident memory
//   painted_peak_kb  its peak resident memory once the window has painted and
//               gone idle, before the close request (VmHWM at that moment)
// With --smaps FILE it also copies the program's /proc/PID/smaps, taken once
// the window has settled and before it is closed, to FILE: where the memory
// is at that moment, mapping by mapping.
// Usage: measure_window [--settle MS] [--smaps FILE] PROGRAM [ARGS...]
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "measure_window: %s\n", what);
    std::exit(2);
}

// Waits for the next X event, at most until the deadline.
bool nextEvent(Display *display, XEvent &event, Clock::time_point deadline)
{
    while (!XPending(display)) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left));
    }
    XNextEvent(display, &event);
    return true;
}

void requestClose(Display *display, Window window)
{
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &message);
    XFlush(display);
}

} // namespace

int main(int argc, char **argv)
{
    int settleMs = 300;
    const char *smapsFile = nullptr;
    int first = 1;
    for (;;) {
        if (first + 1 < argc && std::strcmp(argv[first], "--settle") == 0)
            settleMs = std::atoi(argv[first + 1]);
        else if (first + 1 < argc && std::strcmp(argv[first], "--smaps") == 0)
            smapsFile = argv[first + 1];
        else
            break;
        first += 2;
    }
    if (first >= argc)
        fail("usage: measure_window [--settle MS] [--smaps FILE] PROGRAM [ARGS...]");

    Display *display = XOpenDisplay(nullptr);
    if (!display)
        fail("cannot open the display");
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child < 0)
        fail("fork failed");
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(argv[first], argv + first);
        std::perror(argv[first]);
        _exit(127);
    }

    Window window = 0;
    double mappedMs = -1;
    XEvent event;
    const Clock::time_point mapDeadline = start + std::chrono::seconds(30);
    while (!window && Clock::now() < mapDeadline) {
        // Short waits, so that a program that dies before showing is noticed.
        if (!nextEvent(display, event,
                       std::min(mapDeadline, Clock::now() + std::chrono::milliseconds(20)))) {
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child)
                fail("the program ended before it showed a window");
            continue;
        }
        if (event.type == MapNotify && event.xmap.event == root && !event.xmap.override_redirect) {
            mappedMs = msSince(start);
            window = event.xmap.window;
        }
    }
    if (!window) {
        kill(child, SIGKILL);
        fail("no window was mapped within 30 s");
    }

    // Let the program finish its first paint and go idle, as a user would.
    const Clock::time_point settleEnd = Clock::now() + std::chrono::milliseconds(settleMs);
    while (nextEvent(display, event, settleEnd)) {
    }
    long paintedPeakKb = -1;
    {
        std::ifstream status("/proc/" + std::to_string(child) + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("VmHWM:", 0) == 0)
                paintedPeakKb = std::atol(line.c_str() + 6);
        }
        if (paintedPeakKb < 0) {
            kill(child, SIGKILL);
            fail("cannot read the program's peak memory");
        }
    }
    if (smapsFile) {
        std::ifstream in("/proc/" + std::to_string(child) + "/smaps");
        std::ofstream out(smapsFile);
        out << in.rdbuf();
        if (!in || !out) {
            kill(child, SIGKILL);
            fail("cannot copy the program's smaps");
        }
    }

    const Clock::time_point closeAt = Clock::now();
    requestClose(display, window);
    int status = 0;
    rusage usage{};
    for (;;) {
        const pid_t r = wait4(child, &status, WNOHANG, &usage);
        if (r == child)
            break;
        if (r < 0 && errno != EINTR)
            fail("wait4 failed");
        if (msSince(closeAt) > 30000) {
            kill(child, SIGKILL);
            fail("the program did not exit within 30 s of the close request");
        }
        usleep(200);
    }
    const double shutdownMs = msSince(closeAt);
    XCloseDisplay(display);

    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "measure_window: %s ended with status %d\n", argv[first], status);
        return 1;
    }
    std::printf("mapped_ms=%.2f shutdown_ms=%.2f peak_kb=%ld painted_peak_kb=%ld\n", mappedMs,
                shutdownMs, usage.ru_maxrss, paintedPeakKb);
    return 0;
}
