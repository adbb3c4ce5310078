#pragma once

#include "RecordSource.h"

#include <QString>
#include <memory>

class QSqlDatabase;
class QSqlQuery;

// Where a database is and how to reach it, without a password: those come
// from the clients' own files (PGPASSFILE or ~/.pgpass, ~/.my.cnf).
struct SqlConnection
{
    QString driver;       // a Qt SQL driver: "QSQLITE", "QPSQL", "QMYSQL"
    QString databaseName; // a file for SQLite, a database name for a server
    // A host name or a socket directory (for MySQL/MariaDB also the socket
    // itself); empty = the driver's default.
    QString host;
    int port = -1;
    QString userName;
    QString connectOptions;
    QString shownName; // how messages name the database: the file or the URL
    // One the user typed when the server asked, in memory only; empty = the
    // driver's password file.
    QString password;
};

// The server asked for a password and there was none: the window may ask
// the user for one and try again.
class ESqlPasswordNeeded : public Exception
{
public:
    using Exception::Exception;
};

// The tables and views of a database, to choose one from; throws Exception as
// SqlSource does when the database cannot be opened.
QStringList sqlTables(const SqlConnection &connection);

// The rows of one table or of one query, read as they come from the server
// (a forward-only query), so a table of any length reads in bounded memory.
// The header is the columns' names; NULL reads as empty, a date or a time
// stamp as its ISO text with the date attached, any other value as the text
// the database gives for it (numerics exactly, 12.50 stays 12.50).
class SqlSource : public RecordSource
{
public:
    // Reads query when it is given, else table, else the database's only
    // table. Throws Exception naming the database when it cannot be opened,
    // when the table is not one of its tables, and with the database's own
    // message when the query fails.
    SqlSource(const SqlConnection &connection, const QString &table, const QString &query);
    ~SqlSource() override;

    const QStringList &header() const override { return m_header; }
    bool next(MergeRecord &record) override;
    // How a MySQL/MariaDB result is read: the Qt driver keeps a whole result
    // in memory, so its rows come from the client library one at a time.
    struct UnbufferedRows;
    // The row of the record last read, counted as a sheet's rows are: the
    // header is row 1, the first record row 2.
    qint64 dataLine() const override { return m_row; }

    // Removes the source's own named connection once everything that uses it
    // is gone, which is why it is the first member (destroyed last).
    struct Registration
    {
        QString name;
        ~Registration();
    };

private:
    void startUnbuffered(const QSqlDatabase &db, const QString &statement);
    bool nextUnbuffered(MergeRecord &record);

    Registration m_registration;
    SqlConnection m_connection;
    std::unique_ptr<QSqlQuery> m_query;
    std::unique_ptr<UnbufferedRows> m_rows;
    QStringList m_header;
    qint64 m_row = 1;
    bool m_isoTextDates = false;
};

// SQLite databases by file name (options.table or options.query choose what
// is read), and PostgreSQL or MySQL/MariaDB databases by URL:
//   postgresql://user@host:port/db, postgresql://user@/db?host=/socket/dir,
//   mysql://user@host:port/db, mysql://user@/db?host=/socket/dir (the folder
//   of mysqld.sock, or the socket itself); mariadb:// is mysql://.
// A URL with a password in it is refused.
std::unique_ptr<RecordSource> openSqliteSource(const QString &fileName,
                                               const RecordSourceOptions &options);
std::unique_ptr<RecordSource> openSqlUrlSource(const QString &url,
                                               const RecordSourceOptions &options);
// The connection to an SQLite file, read only; throws Exception for a file
// that cannot be read or is no SQLite database.
SqlConnection sqliteConnectionOf(const QString &fileName);
// The connection a database URL names; throws Exception for a URL with a
// password or of a kind no driver serves.
SqlConnection sqlConnectionOf(const QString &url);

// The password ~/.my.cnf gives userName, as the MySQL client reads it: the
// last password= of a [client] or [mysql] group that names no other user.
// Empty when there is no such file or password; throws Exception for a file
// that anyone may write, which the client refuses too.
QString myCnfPassword(const QString &userName);
