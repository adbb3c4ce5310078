#pragma once

#include <QString>
#include <QTemporaryDir>

namespace TestSupport {

// A file of tests/data.
QString dataPath(const QString &name);

// A private configuration directory, set as XDG_CONFIG_HOME while it lives.
class ConfigHome
{
public:
    ConfigHome();
    ~ConfigHome();
    ConfigHome(const ConfigHome &) = delete;
    ConfigHome &operator=(const ConfigHome &) = delete;

    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious;
};

} // namespace TestSupport
