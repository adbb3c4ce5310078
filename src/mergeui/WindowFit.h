#pragma once

#include <QSize>

class QWidget;

// Windows that open inside the screen: the merge window and its dialogs
// are sized against the screen's available area (a laptop at a 1.5 scale
// leaves 910×512 of a window's own pixels), never against a size that
// suited a big monitor.

// The room a top-level window has on the screen it opens on: the screen's
// available area less what a window manager's frame takes around it.
QSize roomOnScreen(const QWidget *window);

// Resizes the window to what it wants, no bigger than the room.
void fitToScreen(QWidget *window, QSize wanted);
