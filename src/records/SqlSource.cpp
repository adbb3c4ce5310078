#include "SqlSource.h"

#include "DataFormats.h"
#include "Exception.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <QUrlQuery>

#include <mysql.h>

namespace {

// Every source has a connection of its own, so two sources (a preview and a
// check, say) never share a query's state.
QString uniqueConnectionName()
{
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("velmora-sql-%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

// The database's own words, first line only: a server adds the statement and
// a caret under the fault on further lines, and an error is one line.
QString errorText(const QSqlError &error)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    return text.section(u'\n', 0, 0).trimmed();
}

QString serverOf(const SqlConnection &connection)
{
    QString server = connection.host.isEmpty() ? QStringLiteral("localhost") : connection.host;
    if (connection.port > 0)
        server += u':' + QString::number(connection.port);
    return server;
}

bool isMysql(const SqlConnection &connection)
{
    return connection.driver == QLatin1String("QMYSQL");
}

// A socket folder names the server's socket by the name the server gives it
// unless told otherwise.
QString mysqlSocketOf(const QString &host)
{
    return QFileInfo(host).isDir() ? QDir(host).filePath(QStringLiteral("mysqld.sock")) : host;
}

// The server refused a login that came without a password: the client's
// error 1045, whose text says so.
bool mysqlWantsPassword(const QSqlError &error)
{
    return error.nativeErrorCode() == QLatin1String("1045") &&
           error.databaseText().contains(QLatin1String("using password: NO"));
}

QSqlDatabase openDatabase(const QString &name, const SqlConnection &connection)
{
    if (!QSqlDatabase::isDriverAvailable(connection.driver))
        throw Exception(QCoreApplication::translate(
                            "Merge", "%1: this system has no Qt SQL driver %2 installed")
                            .arg(connection.shownName, connection.driver));
    QSqlDatabase db = QSqlDatabase::addDatabase(connection.driver, name);
    db.setDatabaseName(connection.databaseName);
    QString options = connection.connectOptions;
    QString password = connection.password;
    if (isMysql(connection)) {
        // The MySQL client takes a socket as an option, never as the host.
        if (connection.host.startsWith(u'/')) {
            db.setHostName(QString());
            options += (options.isEmpty() ? QString() : QStringLiteral(";")) +
                       QStringLiteral("UNIX_SOCKET=") + mysqlSocketOf(connection.host);
        } else {
            db.setHostName(connection.host);
        }
        // The Qt driver does not read the client's option file itself.
        if (password.isEmpty())
            password = myCnfPassword(connection.userName);
    } else {
        db.setHostName(connection.host);
    }
    db.setPort(connection.port);
    db.setUserName(connection.userName);
    db.setConnectOptions(options);
    // Only in memory: the driver hands it to the server and nothing else
    // sees it.
    if (!password.isEmpty())
        db.setPassword(password);
    if (!db.open()) {
        if (connection.driver == QLatin1String("QSQLITE"))
            throw Exception(QCoreApplication::translate("Merge", "%1: cannot open the database: %2")
                                .arg(connection.shownName, errorText(db.lastError())));
        const QString message =
            QCoreApplication::translate("Merge", "%1: cannot connect to the server %2: %3")
                .arg(connection.shownName, serverOf(connection), errorText(db.lastError()));
        // libpq's own words when the server wants a password it was not given.
        if (password.isEmpty() &&
            (db.lastError().databaseText().contains(QLatin1String("no password supplied")) ||
             (isMysql(connection) && mysqlWantsPassword(db.lastError()))))
            throw ESqlPasswordNeeded(message);
        throw Exception(message);
    }
    return db;
}

QStringList tablesOf(const QSqlDatabase &db)
{
    return db.tables(QSql::Tables) + db.tables(QSql::Views);
}

// What to read: the user's own query as it is, else a table, which must be one
// of the database's tables and is quoted by the driver, never pasted.
QString statementOf(const QSqlDatabase &db, const SqlConnection &connection, const QString &table,
                    const QString &query)
{
    if (!query.isEmpty())
        return query;
    const QStringList tables = tablesOf(db);
    QString chosen = table;
    if (chosen.isEmpty()) {
        if (tables.size() != 1)
            throw Exception(
                tables.isEmpty()
                    ? QCoreApplication::translate("Merge", "%1: the database has no tables")
                          .arg(connection.shownName)
                    : QCoreApplication::translate(
                          "Merge",
                          "%1: the database has several tables (%2); choose one or give a query")
                          .arg(connection.shownName, andList(tables)));
        chosen = tables.constFirst();
    } else if (!tables.contains(chosen)) {
        throw Exception(QCoreApplication::translate(
                            "Merge", "%1: the database has no table %2 (its tables are %3)")
                            .arg(connection.shownName, chosen, andList(tables)));
    }
    // MySQL's driver splits a name at its dots and leaves backquotes in it
    // as they are: the name is quoted here, as one name.
    if (isMysql(connection))
        return QStringLiteral("SELECT * FROM `") +
               QString(chosen).replace(u'`', QStringLiteral("``")) + u'`';
    // A driver leaves a name that starts and ends with a quote as it is,
    // taking it for quoted already; such a name is quoted here as SQL does.
    const QSqlDriver *driver = db.driver();
    const QString quoted = driver->isIdentifierEscaped(chosen, QSqlDriver::TableName)
                               ? u'"' + QString(chosen).replace(u'"', QStringLiteral("\"\"")) + u'"'
                               : driver->escapeIdentifier(chosen, QSqlDriver::TableName);
    return QStringLiteral("SELECT * FROM ") + quoted;
}

// SQLite keeps dates as text in the form its own date functions write.
QDateTime isoTextDate(const QString &text)
{
    static const QRegularExpression form(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}([ T]\\d{2}:\\d{2}(:\\d{2}(\\.\\d{1,3})?)?)?$"));
    if (!form.match(text).hasMatch())
        return {};
    if (text.size() == 10)
        return QDateTime(QDate::fromString(text, Qt::ISODate), QTime(0, 0));
    QString iso = text;
    iso[10] = u'T';
    return QDateTime::fromString(iso, Qt::ISODateWithMs);
}

QString dateText(const QDateTime &date)
{
    if (date.time() == QTime(0, 0))
        return date.date().toString(Qt::ISODate);
    return date.toString(date.time().msec() ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                            : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

MergeValue valueOf(const QVariant &value, bool isoTextDates)
{
    MergeValue result;
    if (value.isNull())
        return result;
    switch (value.typeId()) {
    case QMetaType::QDate:
        result.date = QDateTime(value.toDate(), QTime(0, 0));
        break;
    case QMetaType::QDateTime:
        result.date = value.toDateTime();
        break;
    case QMetaType::QString:
        if (isoTextDates)
            result.date = isoTextDate(value.toString());
        break;
    default:
        break;
    }
    if (result.date.isValid())
        result.kind = MergeValue::Kind::Date;
    // Numbers stay text: a database keeps every digit, so none of a sheet's
    // rules for numbers (its 15 significant digits) applies.
    if (result.date.isValid() && value.typeId() != QMetaType::QString)
        result.text = dateText(result.date);
    else
        result.text = value.toString();
    return result;
}

// A MySQL/MariaDB value as the Qt driver would give it, from the text the
// server sends: dates and time stamps as such, anything else as its text.
QVariant mysqlValue(const MYSQL_FIELD &field, const char *data, unsigned long length)
{
    if (!data)
        return {};
    const QString text = QString::fromUtf8(data, qsizetype(length));
    switch (field.type) {
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE:
        if (const QDate date = QDate::fromString(text, Qt::ISODate); date.isValid())
            return date;
        break;
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
        // Microseconds are kept to the millisecond, as a date's text shows them.
        if (const QDateTime when = isoTextDate(text.left(23)); when.isValid())
            return when;
        break;
    default:
        break;
    }
    return text;
}

// A value of an option file, quoted or not, with the client's escapes; an
// unquoted one ends at a comment.
QString optionValue(QStringView text)
{
    QString value;
    QChar quote;
    qsizetype i = 0;
    if (!text.isEmpty() && (text[0] == u'"' || text[0] == u'\'')) {
        quote = text[0];
        i = 1;
    }
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull() && c == quote)
            return value;
        if (quote.isNull() && c == u'#')
            break;
        if (c == u'\\' && i + 1 < text.size()) {
            const QChar e = text[++i];
            value += e == u'n'   ? QChar(u'\n')
                     : e == u't' ? QChar(u'\t')
                     : e == u'r' ? QChar(u'\r')
                     : e == u'b' ? QChar(u'\b')
                     : e == u's' ? QChar(u' ')
                                 : e;
            continue;
        }
        value += c;
    }
    return quote.isNull() ? value.trimmed() : value;
}

} // namespace

struct SqlSource::UnbufferedRows
{
    MYSQL *mysql = nullptr;
    MYSQL_RES *result = nullptr;
    MYSQL_FIELD *fields = nullptr;
    unsigned int columns = 0;

    // Reads the rest of the rows away, as the client must before the
    // connection is used again or closed.
    ~UnbufferedRows()
    {
        if (result)
            mysql_free_result(result);
    }
};

SqlSource::Registration::~Registration()
{
    if (QSqlDatabase::contains(name))
        QSqlDatabase::removeDatabase(name);
}

SqlSource::SqlSource(const SqlConnection &connection, const QString &table, const QString &query)
    : m_registration{uniqueConnectionName()}, m_connection(connection)
{
    const QSqlDatabase db = openDatabase(m_registration.name, connection);
    const QString statement = statementOf(db, connection, table, query);
    m_isoTextDates = connection.driver == QLatin1String("QSQLITE");
    if (isMysql(connection)) {
        startUnbuffered(db, statement);
        return;
    }
    m_query = std::make_unique<QSqlQuery>(db);
    // Rows as they come, not the whole result held in memory; numerics as the
    // database writes them, not through a double (12.50 stays 12.50).
    m_query->setForwardOnly(true);
    m_query->setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!m_query->exec(statement))
        throw Exception(QCoreApplication::translate("Merge", "%1: the query failed: %2")
                            .arg(connection.shownName, errorText(m_query->lastError())));
    const QSqlRecord columns = m_query->record();
    for (int i = 0; i < columns.count(); ++i)
        m_header << columns.fieldName(i);
}

void SqlSource::startUnbuffered(const QSqlDatabase &db, const QString &statement)
{
    const QVariant handle = db.driver()->handle();
    // The driver names the client library's handle by its struct's name.
    if (qstrcmp(handle.typeName(), "st_mysql*") != 0 && qstrcmp(handle.typeName(), "MYSQL*") != 0)
        throw Exception(QCoreApplication::translate(
                            "Merge", "%1: the Qt SQL driver %2 gives no MySQL connection")
                            .arg(m_connection.shownName, m_connection.driver));
    m_rows = std::make_unique<UnbufferedRows>();
    m_rows->mysql = *static_cast<MYSQL *const *>(handle.constData());
    const QByteArray text = statement.toUtf8();
    // Rows as they come, not the whole result held in memory.
    if (mysql_real_query(m_rows->mysql, text.constData(), text.size()) != 0 ||
        (!(m_rows->result = mysql_use_result(m_rows->mysql)) &&
         mysql_field_count(m_rows->mysql) != 0))
        throw Exception(
            QCoreApplication::translate("Merge", "%1: the query failed: %2")
                .arg(m_connection.shownName, QString::fromUtf8(mysql_error(m_rows->mysql))));
    if (!m_rows->result) // a statement that gives no rows
        return;
    m_rows->columns = mysql_num_fields(m_rows->result);
    m_rows->fields = mysql_fetch_fields(m_rows->result);
    for (unsigned int i = 0; i < m_rows->columns; ++i)
        m_header << QString::fromUtf8(m_rows->fields[i].name,
                                      qsizetype(m_rows->fields[i].name_length));
}

bool SqlSource::nextUnbuffered(MergeRecord &record)
{
    if (!m_rows->result)
        return false;
    const MYSQL_ROW row = mysql_fetch_row(m_rows->result);
    if (!row) {
        if (mysql_errno(m_rows->mysql) != 0)
            throw Exception(QCoreApplication::translate("Merge", "%1, row %2: %3")
                                .arg(m_connection.shownName)
                                .arg(m_row + 1)
                                .arg(QString::fromUtf8(mysql_error(m_rows->mysql))));
        return false;
    }
    const unsigned long *lengths = mysql_fetch_lengths(m_rows->result);
    ++m_row;
    record.resize(m_header.size());
    for (unsigned int i = 0; i < m_rows->columns; ++i)
        record[i] = valueOf(mysqlValue(m_rows->fields[i], row[i], lengths[i]), false);
    return true;
}

SqlSource::~SqlSource()
{
    // The query and the rows go before the connection is removed
    // (m_registration, the first member, is destroyed last).
    m_rows.reset();
    m_query.reset();
}

bool SqlSource::next(MergeRecord &record)
{
    if (m_rows)
        return nextUnbuffered(record);
    if (!m_query->next()) {
        if (m_query->lastError().isValid())
            throw Exception(QCoreApplication::translate("Merge", "%1, row %2: %3")
                                .arg(m_connection.shownName)
                                .arg(m_row + 1)
                                .arg(errorText(m_query->lastError())));
        return false;
    }
    ++m_row;
    record.resize(m_header.size());
    for (int i = 0; i < m_header.size(); ++i)
        record[i] = valueOf(m_query->value(i), m_isoTextDates);
    return true;
}

SqlConnection sqliteConnectionOf(const QString &fileName)
{
    // SQLite would make an empty database of a missing file, and only fail at
    // the first query on a file of another kind: check both first.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QCoreApplication::translate("Merge", "%1: cannot open the file: %2")
                            .arg(fileName, file.errorString()));
    if (file.read(16) != QByteArray("SQLite format 3\0", 16))
        throw Exception(
            QCoreApplication::translate("Merge", "%1: not an SQLite database").arg(fileName));
    file.close();
    SqlConnection connection;
    connection.driver = QStringLiteral("QSQLITE");
    connection.databaseName = fileName;
    connection.connectOptions = QStringLiteral("QSQLITE_OPEN_READONLY");
    connection.shownName = fileName;
    return connection;
}

std::unique_ptr<RecordSource> openSqliteSource(const QString &fileName,
                                               const RecordSourceOptions &options)
{
    return std::make_unique<SqlSource>(sqliteConnectionOf(fileName), options.table, options.query);
}

SqlConnection sqlConnectionOf(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    const QUrlQuery query(url);
    const QString scheme = url.scheme().toLower();
    const bool postgres =
        scheme == QLatin1String("postgresql") || scheme == QLatin1String("postgres");
    const bool mysql = scheme == QLatin1String("mysql") || scheme == QLatin1String("mariadb");
    if (!url.isValid() || (!postgres && !mysql))
        throw Exception(QCoreApplication::translate("Merge",
                                                    "%1: not a database address this program reads "
                                                    "(postgresql://user@host:port/database or "
                                                    "mysql://user@host:port/database)")
                            .arg(text));
    if (!url.password().isEmpty() || query.hasQueryItem(QStringLiteral("password")))
        throw Exception(
            (postgres ? QCoreApplication::translate(
                            "Merge", "%1: a password does not belong in the address; put it in "
                                     "the file PGPASSFILE names, or in ~/.pgpass, where the "
                                     "database client reads it")
                      : QCoreApplication::translate(
                            "Merge", "%1: a password does not belong in the address; put it in "
                                     "the [client] group of ~/.my.cnf, where the database "
                                     "client reads it"))
                .arg(url.toString(QUrl::RemovePassword | QUrl::RemoveQuery)));
    SqlConnection connection;
    connection.driver = postgres ? QStringLiteral("QPSQL") : QStringLiteral("QMYSQL");
    connection.databaseName = url.path().mid(1);
    connection.host = query.hasQueryItem(QStringLiteral("host"))
                          ? query.queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded)
                          : url.host();
    connection.port = query.hasQueryItem(QStringLiteral("port"))
                          ? query.queryItemValue(QStringLiteral("port")).toInt()
                          : url.port();
    connection.userName = url.userName();
    connection.shownName = url.toString();
    return connection;
}

QString myCnfPassword(const QString &userName)
{
    const QString path = QDir::home().filePath(QStringLiteral(".my.cnf"));
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    if (info.permissions() & QFileDevice::WriteOther)
        throw Exception(QCoreApplication::translate(
                            "Merge", "%1: anyone may change this file, so its password is not used")
                            .arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QCoreApplication::translate("Merge", "%1: cannot open the file: %2")
                            .arg(path, file.errorString()));
    // A password file is a few lines; a larger one is read no further.
    const QString text = QString::fromUtf8(file.read(1 << 20));
    QString found;
    bool inGroup = false;
    bool hasPassword = false;
    QString groupUser;
    QString groupPassword;
    const auto endGroup = [&] {
        if (inGroup && hasPassword && (groupUser.isEmpty() || groupUser == userName))
            found = groupPassword;
    };
    for (const QStringView raw : QStringView(text).split(u'\n')) {
        const QStringView line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(u';'))
            continue;
        // !include and !includedir name further files, which are not followed:
        // only this one file of the user's is read.
        if (line.startsWith(u'!'))
            continue;
        if (line.startsWith(u'[')) {
            endGroup();
            const QString group = line.mid(1).toString().section(u']', 0, 0).trimmed().toLower();
            inGroup = group == QLatin1String("client") || group == QLatin1String("mysql");
            hasPassword = false;
            groupUser.clear();
            groupPassword.clear();
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        QString key = line.left(equals < 0 ? line.size() : equals).trimmed().toString().toLower();
        key.replace(u'_', u'-');
        const QString value = equals < 0 ? QString() : optionValue(line.mid(equals + 1).trimmed());
        if (key == QLatin1String("password")) {
            hasPassword = true;
            groupPassword = value;
        } else if (key == QLatin1String("user")) {
            groupUser = value;
        }
    }
    endGroup();
    return found;
}

std::unique_ptr<RecordSource> openSqlUrlSource(const QString &url,
                                               const RecordSourceOptions &options)
{
    SqlConnection connection = sqlConnectionOf(url);
    connection.password = options.password;
    return std::make_unique<SqlSource>(connection, options.table, options.query);
}

QStringList sqlTables(const SqlConnection &connection)
{
    SqlSource::Registration registration{uniqueConnectionName()};
    QStringList tables = tablesOf(openDatabase(registration.name, connection));
    tables.sort();
    return tables;
}
