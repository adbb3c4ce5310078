#include "FontConfigPreload.h"

#include <fontconfig/fontconfig.h>
#include <locale.h>
#include <system_error>

namespace {

void readConfiguration()
{
    // The application object sets the program's locale meanwhile, which no
    // other thread may read while it changes. The configuration's syntax does
    // not depend on the locale, so this thread reads it in the C locale of its
    // own.
    const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    if (c)
        uselocale(c);
    FcInit();
    if (c) {
        uselocale(LC_GLOBAL_LOCALE);
        freelocale(c);
    }
}

} // namespace

FontConfigPreload::FontConfigPreload()
{
    try {
        m_reader = std::thread(readConfiguration);
    } catch (const std::system_error &) {
        // No thread to spare: Qt reads the configuration itself when it first
        // needs it, as it would without us.
    }
}

FontConfigPreload::~FontConfigPreload()
{
    wait();
}

void FontConfigPreload::wait()
{
    if (m_reader.joinable())
        m_reader.join();
}
