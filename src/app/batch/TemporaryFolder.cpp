#include "TemporaryFolder.h"

#include "CommandSupport.h"
#include "Exception.h"
#include "FilePath.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstdlib>

TemporaryFolder::TemporaryFolder()
{
    const char *previous = std::getenv("TMPDIR");
    if (previous && *previous)
        m_previous = QByteArray(previous);
    QByteArray path = m_previous.value_or("/tmp") + "/velmora-batch.XXXXXX";
    {
        SignalCleanup::Holdback holdback;
        if (!::mkdtemp(path.data()))
            throw EPrintFailed(
                QCoreApplication::translate("Batch", "Cannot make a temporary folder in %1: %2")
                    .arg(FilePath::fromNative(m_previous.value_or("/tmp")),
                         FilePath::errorText(errno)));
        m_path = path;
        m_removeOnSignal.emplace(m_path, SignalCleanup::RemoveOnSignal::Kind::Folder);
    }
    ::setenv("TMPDIR", m_path.constData(), 1);
}

TemporaryFolder::~TemporaryFolder()
{
    if (m_previous)
        ::setenv("TMPDIR", m_previous->constData(), 1);
    else
        ::unsetenv("TMPDIR");
    SignalCleanup::removeFolder(m_path.constData());
}
