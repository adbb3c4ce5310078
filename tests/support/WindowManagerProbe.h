#pragma once

#include <QString>

namespace TestSupport {

// Maps a small window of its own on the display and tells whether a window
// manager takes it into a frame within two seconds; the window goes again.
bool windowManagerManagesNewWindow(const QString &displayName);

} // namespace TestSupport
