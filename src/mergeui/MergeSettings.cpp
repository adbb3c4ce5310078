/*
 * Keeps what the window remembers as keys in one INI file, through a single QSettings object.
 * Getters and setters work on that object in memory, so a value set a moment ago is read back
 * before it is on disk; save() forces the write and turns a failed one into an Exception. The
 * recent lists are read, reordered and written back whole, with the newest entry first and a limit
 * on their length.
 */
#include "MergeSettings.h"

#include "Exception.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QUrl>

namespace {

// The part before the slash becomes a section of the file. A key renamed here leaves the old value
// behind unread.
const QString WindowSize = QStringLiteral("window/size");
const QString DataFolder = QStringLiteral("data/folder");
const QString RecentData = QStringLiteral("data/recent");
const QString ScanFile = QStringLiteral("scan/file");
const QString ScanDpi = QStringLiteral("scan/dpi");
const QString RecentLayouts = QStringLiteral("layout/recent");
constexpr int RecentLayoutCount = 8;
const QString DatabaseAddress = QStringLiteral("database/address");
const QString DatabaseTable = QStringLiteral("database/table");
const QString DatabaseQuery = QStringLiteral("database/query");
const QString RecentDatabases = QStringLiteral("recentDatabases");

// A key of its own for each queue.
QString paperSourceKey(const QString &queue)
{
    // A queue's instance ("office/duplex") is a queue of its own, not a group.
    return QStringLiteral("paperSource/") + QString::fromLatin1(queue.toUtf8().toPercentEncoding());
}

// A list of the files opened last: file first, once, and at most most of them.
QStringList withFirst(QStringList files, const QString &file, int most)
{
    // Taken out before it is put in front, so it stands there once: a, b, c with b opened again
    // becomes b, a, c. The comparison is by text, so two spellings of one path are two entries.
    files.removeAll(file);
    files.prepend(file);
    return files.mid(0, most);
}

} // namespace

// The path is fixed here for the object's life, even if the environment changes what filePath()
// gives later.
MergeSettings::MergeSettings() : m_settings(filePath(), QSettings::IniFormat)
{}

QString MergeSettings::filePath()
{
    // Asked anew each time: the folder follows XDG_CONFIG_HOME as it is now.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/velmora/velmora-merge.conf");
}

QSize MergeSettings::windowSize() const
{
    return m_settings.value(WindowSize).toSize();
}

void MergeSettings::setWindowSize(const QSize &size)
{
    m_settings.setValue(WindowSize, size);
}

QString MergeSettings::dataFolder() const
{
    return m_settings.value(DataFolder).toString();
}

void MergeSettings::setDataFolder(const QString &folder)
{
    m_settings.setValue(DataFolder, folder);
}

QStringList MergeSettings::recentDataFiles() const
{
    return m_settings.value(RecentData).toStringList();
}

void MergeSettings::addRecentDataFile(const QString &file)
{
    m_settings.setValue(RecentData, withFirst(recentDataFiles(), file, MostRecent));
}

QString MergeSettings::paperSource(const QString &queue) const
{
    return m_settings.value(paperSourceKey(queue)).toString();
}

void MergeSettings::setPaperSource(const QString &queue, const QString &key)
{
    m_settings.setValue(paperSourceKey(queue), key);
}

QString MergeSettings::scanFile() const
{
    return m_settings.value(ScanFile).toString();
}

double MergeSettings::scanDpi() const
{
    // 0 stands for no resolution given; MergeWindow::useScan() then goes by the file or the paper.
    return m_settings.value(ScanDpi, 0).toDouble();
}

void MergeSettings::setScanFile(const QString &file, double dpi)
{
    // Written as a pair, so a resolution given for one scan does not stay with the next.
    m_settings.setValue(ScanFile, file);
    m_settings.setValue(ScanDpi, dpi);
}

QStringList MergeSettings::recentLayouts() const
{
    return m_settings.value(RecentLayouts).toStringList();
}

void MergeSettings::addRecentLayout(const QString &file)
{
    m_settings.setValue(RecentLayouts, withFirst(recentLayouts(), file, RecentLayoutCount));
}

QString MergeSettings::databaseAddress() const
{
    return m_settings.value(DatabaseAddress).toString();
}

QString MergeSettings::databaseTable() const
{
    return m_settings.value(DatabaseTable).toString();
}

QString MergeSettings::databaseQuery() const
{
    return m_settings.value(DatabaseQuery).toString();
}

void MergeSettings::setDatabase(const QString &address, const QString &table, const QString &query)
{
    m_settings.setValue(DatabaseAddress, address);
    m_settings.setValue(DatabaseTable, table);
    m_settings.setValue(DatabaseQuery, query);
}

QList<DatabaseChoice> MergeSettings::recentDatabases() const
{
    QList<DatabaseChoice> choices;
    // beginReadArray() and setArrayIndex() are not const; the mutable member lets a const getter
    // use them.
    QSettings &settings = m_settings;
    const int count = settings.beginReadArray(RecentDatabases);
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        choices.append({settings.value(QStringLiteral("address")).toString(),
                        settings.value(QStringLiteral("table")).toString(),
                        settings.value(QStringLiteral("query")).toString()});
    }
    // Leaves the array's group again: without it later keys would be looked up inside
    // recentDatabases.
    settings.endArray();
    return choices;
}

void MergeSettings::addRecentDatabase(const DatabaseChoice &choice)
{
    DatabaseChoice added = choice;
    // The readers refuse an address with a password; none is written here
    // either way.
    if (added.address.contains(QLatin1String("://")))
        added.address = QUrl(added.address).toString(QUrl::RemovePassword);
    // Compared after the password is gone, so the same database opened with and without one in its
    // address is one entry.
    QList<DatabaseChoice> choices = recentDatabases();
    choices.removeAll(added);
    choices.prepend(added);
    // The old array goes first: writing a shorter one over it would leave the surplus entries in
    // the file.
    m_settings.remove(RecentDatabases);
    m_settings.beginWriteArray(RecentDatabases);
    for (int i = 0; i < qMin<qsizetype>(choices.size(), MostRecent); ++i) {
        m_settings.setArrayIndex(i);
        m_settings.setValue(QStringLiteral("address"), choices[i].address);
        m_settings.setValue(QStringLiteral("table"), choices[i].table);
        m_settings.setValue(QStringLiteral("query"), choices[i].query);
    }
    m_settings.endArray();
}

void MergeSettings::save()
{
    // The status tells of a failed write only once sync() has tried it.
    m_settings.sync();
    if (m_settings.status() == QSettings::AccessError)
        throw Exception(
            QCoreApplication::translate("MergeSettings", "Unable to write to %1").arg(filePath()));
}
