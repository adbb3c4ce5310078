#include "WindowFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// A title bar and borders, which are not known until the window manager has
// framed the window; openbox's and the common desktops' fit in this.
constexpr QSize FrameAllowance(16, 40);

} // namespace

QSize roomOnScreen(const QWidget *window)
{
    const QWidget *anchor = window->parentWidget() ? window->parentWidget()->window() : window;
    QScreen *screen = anchor->screen() ? anchor->screen() : QGuiApplication::primaryScreen();
    return screen->availableGeometry().size() - FrameAllowance;
}

void fitToScreen(QWidget *window, QSize wanted)
{
    window->resize(wanted.boundedTo(roomOnScreen(window)).expandedTo(window->minimumSizeHint()));
}
