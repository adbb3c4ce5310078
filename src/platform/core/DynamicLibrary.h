#pragma once

#include <QString>

// A system library opened at its first use rather than linked, so that starts
// which never need it do not load it. Never closed: what it gives out (and,
// for some, Qt's own use of the same library) lives until the exit.
class DynamicLibrary
{
public:
    // Opens the library by its soname, found as the linker would find it.
    // Throws Exception "<unavailable>: <why>" when it cannot be opened.
    DynamicLibrary(const char *soname, QString unavailable);
    DynamicLibrary(const DynamicLibrary &) = delete;
    DynamicLibrary &operator=(const DynamicLibrary &) = delete;

    // Sets function to the library's function of that name. Throws Exception
    // "<unavailable>: <name> is missing" when there is none.
    template <typename F> void resolve(F &function, const char *name) const
    {
        function = reinterpret_cast<F>(symbol(name));
    }

private:
    void *symbol(const char *name) const;

    void *m_handle = nullptr;
    QString m_unavailable;
};
