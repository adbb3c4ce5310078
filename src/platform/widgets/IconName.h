#pragma once

#include <QString>

class QWidget;

// The name a window goes by in the taskbar and when minimised, apart from its
// caption. Qt gives it to window managers as _NET_WM_ICON_NAME only; on X11 it
// is also written as WM_ICON_NAME, for the window managers that read only that
// and otherwise show the whole caption. It holds for every native window the
// widget gets, from the first on.
void setIconName(QWidget &window, const QString &name);
