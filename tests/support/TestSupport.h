#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace TestSupport {

// A file of tests/data.
QString dataPath(const QString &name);
// The bytes of a file of tests/data. One that is not there ends the run, so
// that a comparison with a file that went missing too cannot pass.
QByteArray dataFile(const QString &name);

// The file's bytes; "<missing>" when it cannot be read, so that a comparison
// says so instead of passing on two empty files.
QByteArray readFile(const QString &path);
// Writes the bytes over the file; a failure fails the test.
void writeFile(const QString &path, const QByteArray &bytes);
// Every name in a directory, hidden ones too: what a save left behind.
QStringList entries(const QString &dir);
// The value of a key as a settings file holds it, bytes as written;
// "<missing>" when no line sets it.
QByteArray valueOf(const QByteArray &file, const QByteArray &key);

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
