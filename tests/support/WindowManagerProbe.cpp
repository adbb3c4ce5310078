// Kept apart from the rest: Xlib's macros clash with Qt's names.
#include "WindowManagerProbe.h"

#include <QDeadlineTimer>
#include <QThread>

#include <X11/Xlib.h>

namespace TestSupport {

bool windowManagerManagesNewWindow(const QString &displayName)
{
    Display *display = XOpenDisplay(displayName.toLatin1().constData());
    if (!display)
        return false;
    const Window root = DefaultRootWindow(display);
    const Window probe = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    XMapWindow(display, probe);
    XSync(display, False);
    // A managed window is put into the manager's frame.
    bool managed = false;
    const QDeadlineTimer wait(2000);
    while (!managed && !wait.hasExpired()) {
        Window rootReturn = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, probe, &rootReturn, &parent, &children, &count)) {
            managed = parent != root;
            if (children)
                XFree(children);
        }
        if (!managed)
            QThread::msleep(20);
    }
    XDestroyWindow(display, probe);
    XCloseDisplay(display);
    return managed;
}

} // namespace TestSupport
