#pragma once

#include <QSettings>
#include <QSize>
#include <QString>
#include <QStringList>

// What the window reads from a database: its address as velmora-batch takes
// it (an SQLite file, postgresql://… or mysql://…) and a table or a query.
// No password.
struct DatabaseChoice
{
    QString address;
    QString table;
    QString query;

    friend bool operator==(const DatabaseChoice &, const DatabaseChoice &) = default;
};

// What the merge window remembers between runs: its size, the folder the
// last data file came from, the data files opened last and the last scan of
// a card (with the resolution given for it), the tray chosen on each queue.
// A file of its own in the configuration folder; the main window's layout
// file is never written here.
class MergeSettings
{
public:
    MergeSettings();

    // $XDG_CONFIG_HOME/velmora/velmora-merge.conf, or under ~/.config.
    static QString filePath();

    QSize windowSize() const;
    void setWindowSize(const QSize &size);
    QString dataFolder() const;
    void setDataFolder(const QString &folder);
    // The data files opened last, the newest first, at most MostRecent.
    static constexpr int MostRecent = 6;
    QStringList recentDataFiles() const;
    // Puts the file first, once.
    void addRecentDataFile(const QString &file);
    QString scanFile() const;
    // The resolution the user gave for the scan; 0 when its file says.
    double scanDpi() const;
    void setScanFile(const QString &file, double dpi);
    // Layout files opened or saved as, the latest first.
    QStringList recentLayouts() const;
    // Puts a layout file first among the recent ones, which keep the last few.
    void addRecentLayout(const QString &file);

    // The database opened last: its address (never with a password), and its
    // table or query.
    QString databaseAddress() const;
    QString databaseTable() const;
    QString databaseQuery() const;
    void setDatabase(const QString &address, const QString &table, const QString &query);
    // The databases opened last, the newest first, at most MostRecent: the
    // recent-data menu offers them beside the files.
    QList<DatabaseChoice> recentDatabases() const;
    // Puts the choice first, once; a password in its address is left out.
    void addRecentDatabase(const DatabaseChoice &choice);

    // The paper source chosen last for the queue, by its key; empty when none
    // was.
    QString paperSource(const QString &queue) const;
    void setPaperSource(const QString &queue, const QString &key);

    // Writes what changed; throws Exception when the file cannot be written.
    void save();

private:
    // Reading an array moves the settings' group: mutable for that.
    mutable QSettings m_settings;
};
