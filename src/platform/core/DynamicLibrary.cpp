/*
 * Opens a shared library at run time and looks up its functions, turning each failure into an
 * Exception.
 */
#include "DynamicLibrary.h"

#include "Exception.h"

#include <dlfcn.h>

DynamicLibrary::DynamicLibrary(const char *soname, QString unavailable)
    : m_handle(::dlopen(soname, RTLD_NOW | RTLD_LOCAL)), m_unavailable(std::move(unavailable))
{
    // RTLD_NOW binds every function at once, so unresolved ones fail here, not at a later call.
    if (!m_handle)
        throw Exception(m_unavailable + QStringLiteral(": ") + QString::fromLocal8Bit(::dlerror()));
}

void *DynamicLibrary::symbol(const char *name) const
{
    void *function = ::dlsym(m_handle, name);
    if (!function)
        throw Exception(m_unavailable +
                        QStringLiteral(": %1 is missing").arg(QLatin1StringView(name)));
    return function;
}
