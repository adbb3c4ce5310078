#include "support/TestSupport.h"

#include <QDir>
#include <QtGlobal>

namespace TestSupport {

QString dataPath(const QString &name)
{
    const QByteArray dir = qgetenv("VELMORA_TEST_DATA");
    return QDir(QString::fromLocal8Bit(dir)).filePath(name);
}

ConfigHome::ConfigHome()
    : m_previous(qgetenv("XDG_CONFIG_HOME")),
      m_hadPrevious(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
{
    qputenv("XDG_CONFIG_HOME", m_dir.path().toLocal8Bit());
}

ConfigHome::~ConfigHome()
{
    if (m_hadPrevious)
        qputenv("XDG_CONFIG_HOME", m_previous);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

} // namespace TestSupport
