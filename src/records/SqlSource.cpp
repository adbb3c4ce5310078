#include "SqlSource.h"

#include "DataFormats.h"
#include "Exception.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <QUrlQuery>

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

QSqlDatabase openDatabase(const QString &name, const SqlConnection &connection)
{
    if (!QSqlDatabase::isDriverAvailable(connection.driver))
        throw Exception(QCoreApplication::translate(
                            "Merge", "%1: this system has no Qt SQL driver %2 installed")
                            .arg(connection.shownName, connection.driver));
    QSqlDatabase db = QSqlDatabase::addDatabase(connection.driver, name);
    db.setDatabaseName(connection.databaseName);
    db.setHostName(connection.host);
    db.setPort(connection.port);
    db.setUserName(connection.userName);
    db.setConnectOptions(connection.connectOptions);
    // Only in memory: the driver hands it to the server and nothing else
    // sees it.
    if (!connection.password.isEmpty())
        db.setPassword(connection.password);
    if (!db.open()) {
        if (connection.driver == QLatin1String("QSQLITE"))
            throw Exception(QCoreApplication::translate("Merge", "%1: cannot open the database: %2")
                                .arg(connection.shownName, errorText(db.lastError())));
        const QString message =
            QCoreApplication::translate("Merge", "%1: cannot connect to the server %2: %3")
                .arg(connection.shownName, serverOf(connection), errorText(db.lastError()));
        // libpq's own words when the server wants a password it was not given.
        if (connection.password.isEmpty() &&
            db.lastError().databaseText().contains(QLatin1String("no password supplied")))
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

} // namespace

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

SqlSource::~SqlSource()
{
    // The query goes before the connection is removed (m_registration, the
    // first member, is destroyed last).
    m_query.reset();
}

bool SqlSource::next(MergeRecord &record)
{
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
    if (!url.isValid() ||
        (scheme != QLatin1String("postgresql") && scheme != QLatin1String("postgres")))
        throw Exception(QCoreApplication::translate("Merge",
                                                    "%1: not a database address this program reads "
                                                    "(postgresql://user@host:port/database)")
                            .arg(text));
    if (!url.password().isEmpty() || query.hasQueryItem(QStringLiteral("password")))
        throw Exception(
            QCoreApplication::translate(
                "Merge",
                "%1: a password does not belong in the address; put it in the file PGPASSFILE "
                "names, or in ~/.pgpass, where the database client reads it")
                .arg(url.toString(QUrl::RemovePassword | QUrl::RemoveQuery)));
    SqlConnection connection;
    connection.driver = QStringLiteral("QPSQL");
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
