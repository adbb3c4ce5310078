/*
 * Reads and writes whole files for the tests and lends them a private configuration directory.
 * dataFile() finds its file through dataPath() and ends the run when it cannot open it, while
 * readFile() and valueOf() answer a marker text. ConfigHome points an environment variable at its
 * temporary directory and puts the earlier state back when it goes.
 */
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QtGlobal>

namespace TestSupport {

QString dataPath(const QString &name)
{
    const QByteArray dir = qgetenv("VELMORA_TEST_DATA");
    return QDir(QString::fromLocal8Bit(dir)).filePath(name);
}

QByteArray dataFile(const QString &name)
{
    const QString path = dataPath(name);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return f.readAll();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(f.write(bytes), bytes.size());
}

QStringList entries(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot |
                               QDir::System);
}

QByteArray valueOf(const QByteArray &file, const QByteArray &key)
{
    // The '=' belongs to the match, so key "Font" does not pick up "FontSize=8"; the first
    // matching line wins.
    for (const QByteArray &line : file.split('\n'))
        if (line.startsWith(key + '='))
            return line.mid(key.size() + 1);
    return QByteArray("<missing>");
}

ConfigHome::ConfigHome()
    : m_previous(qgetenv("XDG_CONFIG_HOME")),
      m_hadPrevious(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
{
    qputenv("XDG_CONFIG_HOME", m_dir.path().toLocal8Bit());
}

ConfigHome::~ConfigHome()
{
    // Unset and empty both read as an empty array; only the flag tells them apart.
    if (m_hadPrevious)
        qputenv("XDG_CONFIG_HOME", m_previous);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

} // namespace TestSupport
