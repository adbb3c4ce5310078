#pragma once

// Include after Qt's headers: Xlib's macros clash with Qt's names.
#include <X11/Xlib.h>

namespace TestSupport {

// What a window manager sends when the user presses a window's close box.
inline void requestClose(Display *display, Window window)
{
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &message);
    XFlush(display);
}

} // namespace TestSupport
