#pragma once

#include <thread>

// Reads the system font configuration on a thread of its own. Fontconfig
// parses every file of it the first time any text is measured, which would
// hold up building the main window by several milliseconds; started before the
// application object, the reading overlaps its connection to the display.
// Fontconfig guards its own start, so a reader that is late costs time only.
class FontConfigPreload
{
public:
    FontConfigPreload();
    ~FontConfigPreload();
    FontConfigPreload(const FontConfigPreload &) = delete;
    FontConfigPreload &operator=(const FontConfigPreload &) = delete;

    // Until the configuration has been read.
    void wait();

private:
    std::thread m_reader;
};
