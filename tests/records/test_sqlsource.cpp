// Databases read as streams of records: a real SQLite file made here and a
// real PostgreSQL and MariaDB server started here, each read through the same opener as
// the data files, with NULLs, dates, numerics and Chinese text as the database
// gives them, and its own messages when something fails.
#include "DataFormats.h"
#include "Exception.h"
#include "MariadbServer.h"
#include "PostgresServer.h"
#include "RecordSource.h"
#include "SqlSource.h"
#include "SqlStatements.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using TestSupport::executeSql;

// A failed comparison shows the value's text and its date.
char *toString(const MergeValue &value)
{
    return qstrdup(value.date.isValid() ? qPrintable(value.text + QStringLiteral(" [") +
                                                     value.date.toString(Qt::ISODate) + u']')
                                        : qPrintable(u'"' + value.text + u'"'));
}

namespace {

// An error fails the test here rather than escaping it, which would end the
// run without stopping the PostgreSQL server.
std::unique_ptr<RecordSource> opened(const QString &name, const RecordSourceOptions &options = {})
{
    try {
        return openRecordSource(name, options);
    } catch (const Exception &e) {
        QTest::qFail(qPrintable(e.message()), __FILE__, __LINE__);
    }
    return nullptr;
}

QList<MergeRecord> readAll(RecordSource &source, QList<qint64> *lines = nullptr)
{
    QList<MergeRecord> records;
    MergeRecord record;
    try {
        while (source.next(record)) {
            records << record;
            if (lines)
                *lines << source.dataLine();
        }
    } catch (const Exception &e) {
        QTest::qFail(qPrintable(e.message()), __FILE__, __LINE__);
    }
    return records;
}

MergeValue text(const QString &value)
{
    return {value, {}};
}

MergeValue date(const QString &value, const QDateTime &when)
{
    return {value, when, {}, MergeValue::Kind::Date};
}

QString messageOf(const std::function<void()> &open)
{
    try {
        open();
    } catch (const Exception &e) {
        return e.message();
    }
    return QStringLiteral("(no error)");
}

} // namespace

class TestSqlSource : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void sqliteTablesReadAsTheDatabaseGivesThem();
    void sqliteQueriesReadTheirOwnColumns();
    void theOnlyTableIsReadWithoutBeingNamed();
    void severalTablesAreListedWhenNoneIsNamed();
    void tableNamesAreQuotedNotPasted_data();
    void tableNamesAreQuotedNotPasted();
    void sqliteErrorsCarryTheDriversMessage_data();
    void sqliteErrorsCarryTheDriversMessage();
    void everyConnectionIsRemovedWithItsSource();

    void postgresValuesReadAsTheServerGivesThem();
    void postgresQueryErrorsCarryTheServersMessage();
    void aServerThatIsNotThereIsNamed();
    void aPasswordComesFromThePasswordFile();
    void aPasswordInTheAddressIsRefused_data();
    void aPasswordInTheAddressIsRefused();

    void mysqlValuesReadAsTheServerGivesThem_data();
    void mysqlValuesReadAsTheServerGivesThem();
    void mysqlTableNamesAreQuotedNotPasted_data();
    void mysqlTableNamesAreQuotedNotPasted();
    void mysqlQueryErrorsCarryTheServersMessage();
    void aMysqlServerThatIsNotThereIsNamed();
    void aMysqlPasswordComesFromMyCnf_data();
    void aMysqlPasswordComesFromMyCnf();
    void myCnfIsReadAsTheClientReadsIt_data();
    void myCnfIsReadAsTheClientReadsIt();
    void aMyCnfAnyoneMayChangeIsRefused();

private:
    // Writes ~/.my.cnf (HOME is the test's own), or removes it when text is
    // empty.
    void writeMyCnf(const QByteArray &text);
    QString sqliteFile(const QString &name, const QStringList &statements);

    QTemporaryDir m_dir;
    PostgresServer m_server;
    bool m_serverUp = false;
    MariadbServer m_mariadb;
    bool m_mariadbUp = false;
};

// Only a machine without the server skips; one that has it and cannot start
// it fails.
#define REQUIRE_MARIADB()                                                                          \
    do {                                                                                           \
        if (!m_mariadbUp) {                                                                        \
            if (!QFile::exists(MariadbServer::serverBinary()))                                     \
                QSKIP(qPrintable(m_mariadb.error()));                                              \
            QFAIL(qPrintable(m_mariadb.error()));                                                  \
        }                                                                                          \
    } while (false)

void TestSqlSource::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The user's own ~/.my.cnf stays out of it.
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("home")));
    qputenv("HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("home"))));
    m_mariadbUp =
        m_mariadb.start() &&
        m_mariadb.execute(
            QStringLiteral("velmora"),
            {QStringLiteral("CREATE TABLE 名单 (姓名 varchar(20), 生日 date, 报名 datetime, "
                            "分数 decimal(10,2), 比率 double, 人数 int, 备注 text)"),
             QStringLiteral("INSERT INTO 名单 VALUES ('张三', '2010-03-05', "
                            "'2024-09-01 08:30:00', 12.50, 0.1, 40, NULL), "
                            "(NULL, NULL, NULL, NULL, NULL, NULL, '空')"),
             QStringLiteral("CREATE TABLE `o.neil``s 名单` (姓名 varchar(20))"),
             QStringLiteral("INSERT INTO `o.neil``s 名单` VALUES ('赵六')"),
             QStringLiteral("CREATE TABLE `select from` (姓名 varchar(20))"),
             QStringLiteral("INSERT INTO `select from` VALUES ('赵六')"),
             QStringLiteral("CREATE USER reader@localhost IDENTIFIED BY 'secret 密码'"),
             QStringLiteral("GRANT SELECT ON velmora.* TO reader@localhost")});
    if (!m_mariadbUp)
        qWarning("MariaDB tests cannot run: %s", qPrintable(m_mariadb.error()));
    m_serverUp = m_server.start({QStringLiteral("local all reader scram-sha-256")});
    if (!m_serverUp) {
        qWarning("PostgreSQL tests skipped: %s", qPrintable(m_server.error()));
        return;
    }
    executeSql(
        QStringLiteral("QPSQL"), QStringLiteral("postgres"),
        {QStringLiteral("CREATE TABLE 名单 (姓名 text, 生日 date, 报名 timestamp, "
                        "分数 numeric(10,2), 比率 double precision, 人数 integer, 备注 text)"),
         QStringLiteral("INSERT INTO 名单 VALUES ('张三', '2010-03-05', '2024-09-01 08:30:00', "
                        "12.50, 0.1, 40, NULL), (NULL, NULL, NULL, NULL, NULL, NULL, '空')"),
         QStringLiteral("SET password_encryption = 'scram-sha-256'"),
         QStringLiteral("CREATE ROLE reader LOGIN PASSWORD 'secret 密码'"),
         QStringLiteral("GRANT SELECT ON 名单 TO reader")},
        m_server.socketDir(), QStringLiteral("velmora"));
}

void TestSqlSource::cleanupTestCase()
{
    m_server.stop();
    m_mariadb.stop();
}

void TestSqlSource::writeMyCnf(const QByteArray &text)
{
    const QString path = QDir::home().filePath(QStringLiteral(".my.cnf"));
    QFile::remove(path);
    if (text.isEmpty())
        return;
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
}

QString TestSqlSource::sqliteFile(const QString &name, const QStringList &statements)
{
    const QString path = m_dir.filePath(name);
    QFile::remove(path);
    executeSql(QStringLiteral("QSQLITE"), path, statements);
    return path;
}

void TestSqlSource::sqliteTablesReadAsTheDatabaseGivesThem()
{
    const QString file = sqliteFile(
        QStringLiteral("roster.db"),
        {QStringLiteral(
             "CREATE TABLE 名单 (姓名 TEXT, 班级 INTEGER, 生日 DATE, 分数 REAL, 备注 TEXT)"),
         QStringLiteral("CREATE TABLE 奖项 (名称 TEXT)"),
         QStringLiteral("INSERT INTO 名单 VALUES ('张三', 1, '2010-03-05', 12.5, NULL)"),
         QStringLiteral(
             "INSERT INTO 名单 VALUES ('李四', NULL, '2011-12-31 07:45:00', 0.1, '三好学生')"),
         QStringLiteral("INSERT INTO 名单 VALUES (NULL, 3, '三月', NULL, '')")});
    RecordSourceOptions options;
    options.table = QStringLiteral("名单");
    const std::unique_ptr<RecordSource> source = opened(file, options);
    QVERIFY(source);
    QCOMPARE(source->header(), (QStringList{"姓名", "班级", "生日", "分数", "备注"}));
    QList<qint64> lines;
    const QList<MergeRecord> records = readAll(*source, &lines);
    QCOMPARE(records.size(), 3);
    QCOMPARE(records[0], (MergeRecord{text("张三"), text("1"),
                                      date("2010-03-05", QDateTime(QDate(2010, 3, 5), QTime(0, 0))),
                                      text("12.5"), text("")}));
    QCOMPARE(records[1],
             (MergeRecord{text("李四"), text(""),
                          date("2011-12-31 07:45:00", QDateTime(QDate(2011, 12, 31), QTime(7, 45))),
                          text("0.1"), text("三好学生")}));
    QCOMPARE(records[2], (MergeRecord{text(""), text("3"), text("三月"), text(""), text("")}));
    QCOMPARE(lines, (QList<qint64>{2, 3, 4}));
}

void TestSqlSource::sqliteQueriesReadTheirOwnColumns()
{
    const QString file =
        sqliteFile(QStringLiteral("query.sqlite"),
                   {QStringLiteral("CREATE TABLE a (名 TEXT, 分 INTEGER)"),
                    QStringLiteral("CREATE TABLE b (x)"),
                    QStringLiteral("INSERT INTO a VALUES ('甲', 3), ('乙', 1), ('丙', 2)")});
    RecordSourceOptions options;
    options.table = QStringLiteral("b"); // the query wins over the table
    options.query =
        QStringLiteral("SELECT 名 AS 姓名, 分 * 10 AS 得分 FROM a WHERE 分 > 1 ORDER BY 分");
    const std::unique_ptr<RecordSource> source = opened(file, options);
    QVERIFY(source);
    QCOMPARE(source->header(), (QStringList{"姓名", "得分"}));
    QCOMPARE(readAll(*source),
             (QList<MergeRecord>{{text("丙"), text("20")}, {text("甲"), text("30")}}));
}

void TestSqlSource::theOnlyTableIsReadWithoutBeingNamed()
{
    const QString file = sqliteFile(QStringLiteral("one.sqlite3"),
                                    {QStringLiteral("CREATE TABLE 学生 (姓名 TEXT)"),
                                     QStringLiteral("INSERT INTO 学生 VALUES ('王五')")});
    const std::unique_ptr<RecordSource> source = opened(file);
    QVERIFY(source);
    QCOMPARE(source->header(), QStringList{"姓名"});
    QCOMPARE(readAll(*source), (QList<MergeRecord>{{text("王五")}}));
}

void TestSqlSource::severalTablesAreListedWhenNoneIsNamed()
{
    const QString file =
        sqliteFile(QStringLiteral("several.db"), {QStringLiteral("CREATE TABLE 名单 (a)"),
                                                  QStringLiteral("CREATE TABLE 奖项 (b)"),
                                                  QStringLiteral("CREATE TABLE 班级 (c)")});
    QCOMPARE(messageOf([&] { openRecordSource(file); }),
             file + QStringLiteral(": the database has several tables (名单, 奖项 and 班级); "
                                   "choose one or give a query"));
    const QString empty =
        sqliteFile(QStringLiteral("empty.db"), {QStringLiteral("PRAGMA user_version = 1")});
    QCOMPARE(messageOf([&] { openRecordSource(empty); }),
             empty + QStringLiteral(": the database has no tables"));
}

void TestSqlSource::tableNamesAreQuotedNotPasted_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("a name with a double quote in it is quoted by the driver")
        << QStringLiteral("o\"neil's 名单");
    QTest::newRow("a name with spaces and a keyword reads as one name")
        << QStringLiteral("select from");
    QTest::newRow("a name that is already in quotes is still a name, not SQL")
        << QStringLiteral("\"quoted\"");
}

void TestSqlSource::tableNamesAreQuotedNotPasted()
{
    QFETCH(QString, table);
    QString quoted = table;
    quoted.replace(u'"', QStringLiteral("\"\""));
    const QString file =
        sqliteFile(QStringLiteral("names.db"),
                   {QStringLiteral("CREATE TABLE \"%1\" (姓名 TEXT)").arg(quoted),
                    QStringLiteral("CREATE TABLE other (x)"),
                    QStringLiteral("INSERT INTO \"%1\" VALUES ('赵六')").arg(quoted)});
    RecordSourceOptions options;
    options.table = table;
    const std::unique_ptr<RecordSource> source = opened(file, options);
    QVERIFY(source);
    QCOMPARE(readAll(*source), (QList<MergeRecord>{{text("赵六")}}));
}

void TestSqlSource::sqliteErrorsCarryTheDriversMessage_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("message");
    QTest::newRow("a query naming a column that is not there fails with SQLite's words")
        << QString() << QStringLiteral("SELECT 无此列 FROM 名单")
        << QStringLiteral("@: the query failed: no such column: 无此列");
    QTest::newRow("a table that is not in the database is refused with the tables it has")
        << QStringLiteral("名单; DROP TABLE 名单") << QString()
        << QStringLiteral("@: the database has no table 名单; DROP TABLE 名单 (its tables are 名单 "
                          "and 奖项)");
}

void TestSqlSource::sqliteErrorsCarryTheDriversMessage()
{
    QFETCH(QString, table);
    QFETCH(QString, query);
    QFETCH(QString, message);
    const QString file = sqliteFile(QStringLiteral("errors.db"),
                                    {QStringLiteral("CREATE TABLE 名单 (姓名 TEXT)"),
                                     QStringLiteral("CREATE TABLE 奖项 (名称 TEXT)"),
                                     QStringLiteral("INSERT INTO 名单 VALUES ('张三')")});
    RecordSourceOptions options;
    options.table = table;
    options.query = query;
    QCOMPARE(messageOf([&] { openRecordSource(file, options); }),
             QString(message).replace(u'@', file));
    // Nothing the user typed ran as SQL: the table is still there.
    options = {};
    options.table = QStringLiteral("名单");
    const std::unique_ptr<RecordSource> source = opened(file, options);
    QVERIFY(source);
    QCOMPARE(readAll(*source).size(), 1);
}

void TestSqlSource::everyConnectionIsRemovedWithItsSource()
{
    const QString file =
        sqliteFile(QStringLiteral("conn.db"), {QStringLiteral("CREATE TABLE t (a)")});
    const QStringList before = QSqlDatabase::connectionNames();
    {
        const std::unique_ptr<RecordSource> first = opened(file);
        QVERIFY(first);
        const std::unique_ptr<RecordSource> second = opened(file);
        QVERIFY(second);
        QCOMPARE(QSqlDatabase::connectionNames().size(), before.size() + 2);
    }
    QCOMPARE(messageOf([&] {
                 openRecordSource(m_dir.filePath(QStringLiteral("several.db")));
             }).contains(QStringLiteral("several tables")),
             true);
    const QString notSqlite = m_dir.filePath(QStringLiteral("text.db"));
    QFile plain(notSqlite);
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.write("姓名,班级\n张三,1\n");
    plain.close();
    QCOMPARE(messageOf([&] { openRecordSource(notSqlite); }),
             notSqlite + QStringLiteral(": not an SQLite database"));
    QCOMPARE(QSqlDatabase::connectionNames(), before);
}

void TestSqlSource::postgresValuesReadAsTheServerGivesThem()
{
    if (!m_serverUp)
        QSKIP(qPrintable(m_server.error()));
    RecordSourceOptions options;
    options.table = QStringLiteral("名单");
    const std::unique_ptr<RecordSource> source =
        opened(m_server.url(QStringLiteral("velmora")), options);
    QVERIFY(source);
    QCOMPARE(source->header(),
             (QStringList{"姓名", "生日", "报名", "分数", "比率", "人数", "备注"}));
    QList<qint64> lines;
    const QList<MergeRecord> records = readAll(*source, &lines);
    QCOMPARE(records.size(), 2);
    QCOMPARE(
        records[0],
        (MergeRecord{text("张三"), date("2010-03-05", QDateTime(QDate(2010, 3, 5), QTime(0, 0))),
                     date("2024-09-01 08:30:00", QDateTime(QDate(2024, 9, 1), QTime(8, 30))),
                     text("12.50"), text("0.1"), text("40"), text("")}));
    QCOMPARE(records[1],
             (MergeRecord{text(""), text(""), text(""), text(""), text(""), text(""), text("空")}));
    QCOMPARE(lines, (QList<qint64>{2, 3}));
}

void TestSqlSource::postgresQueryErrorsCarryTheServersMessage()
{
    if (!m_serverUp)
        QSKIP(qPrintable(m_server.error()));
    RecordSourceOptions options;
    options.query = QStringLiteral("SELECT 无此列 FROM 名单");
    const QString url = m_server.url(QStringLiteral("velmora"));
    QCOMPARE(messageOf([&] { openRecordSource(url, options); }),
             url + QStringLiteral(": the query failed: ERROR:  column \"无此列\" does not exist"));
}

void TestSqlSource::aServerThatIsNotThereIsNamed()
{
    const QString nowhere = m_dir.filePath(QStringLiteral("no-server"));
    QVERIFY(QDir().mkpath(nowhere));
    const QString url = QStringLiteral("postgresql://velmora@/postgres?host=") + nowhere;
    const QString message = messageOf([&] { openRecordSource(url); });
    QVERIFY2(message.startsWith(url + QStringLiteral(": cannot connect to the server ") + nowhere +
                                QStringLiteral(": ")),
             qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("No such file or directory")), qPrintable(message));
}

void TestSqlSource::aPasswordComesFromThePasswordFile()
{
    if (!m_serverUp)
        QSKIP(qPrintable(m_server.error()));
    const QString url = m_server.url(QStringLiteral("reader"));
    RecordSourceOptions options;
    options.query = QStringLiteral("SELECT 姓名 FROM 名单 WHERE 姓名 IS NOT NULL");
    const QString passFile = m_dir.filePath(QStringLiteral("pgpass"));
    qputenv("PGPASSFILE", QFile::encodeName(passFile));
    QFile::remove(passFile);
    // Without the file the server asks for a password the program never has.
    const QString message = messageOf([&] { openRecordSource(url, options); });
    QVERIFY2(message.startsWith(url + QStringLiteral(": cannot connect to the server ")),
             qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("password")), qPrintable(message));

    QFile file(passFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("*:*:*:reader:secret 密码\n");
    file.close();
    QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const std::unique_ptr<RecordSource> source = opened(url, options);
    QVERIFY(source);
    qunsetenv("PGPASSFILE");
    QCOMPARE(readAll(*source), (QList<MergeRecord>{{text("张三")}}));
}

void TestSqlSource::aPasswordInTheAddressIsRefused_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("advice"); // where that client keeps passwords
    const QString pgpass = QStringLiteral(
        "put it in the file PGPASSFILE names, or in ~/.pgpass, where the database client reads it");
    const QString myCnf = QStringLiteral(
        "put it in the [client] group of ~/.my.cnf, where the database client reads it");
    QTest::newRow("a password after the user name")
        << "postgresql://reader:secret@db.example/roster"
        << "postgresql://reader@db.example/roster" << pgpass;
    QTest::newRow("a password as a parameter")
        << "postgres://reader@/roster?host=/run/x&password=secret"
        << "postgres://reader@/roster" << pgpass;
    QTest::newRow("a MySQL password after the user name")
        << "mysql://reader:secret@db.example:3306/roster"
        << "mysql://reader@db.example:3306/roster" << myCnf;
    QTest::newRow("a MariaDB password as a parameter")
        << "mariadb://reader@/roster?host=/run/mysqld&password=secret"
        << "mariadb://reader@/roster" << myCnf;
}

void TestSqlSource::aPasswordInTheAddressIsRefused()
{
    QFETCH(QString, url);
    QFETCH(QString, shown);
    QFETCH(QString, advice);
    const QString message = messageOf([&] { openRecordSource(url); });
    QCOMPARE(message,
             shown + QStringLiteral(": a password does not belong in the address; ") + advice);
    QVERIFY(!message.contains(QStringLiteral("secret")));
}

void TestSqlSource::mysqlValuesReadAsTheServerGivesThem_data()
{
    QTest::addColumn<QString>("url");
    const QString socketDir = QString::fromUtf8(QUrl::toPercentEncoding(m_mariadb.socketDir()));
    QTest::newRow("the socket's folder as the host, as a PostgreSQL address has it")
        << m_mariadb.url(QStringLiteral("root"));
    QTest::newRow("the socket itself as the host")
        << QStringLiteral("mysql://root@/velmora?host=%1")
               .arg(QString::fromUtf8(QUrl::toPercentEncoding(m_mariadb.socketFile())));
    QTest::newRow("a mariadb address reads as a mysql one")
        << QStringLiteral("mariadb://root@/velmora?host=%1").arg(socketDir);
}

void TestSqlSource::mysqlValuesReadAsTheServerGivesThem()
{
    QFETCH(QString, url);
    REQUIRE_MARIADB();
    RecordSourceOptions options;
    options.table = QStringLiteral("名单");
    const std::unique_ptr<RecordSource> source = opened(url, options);
    QVERIFY(source);
    QCOMPARE(source->header(),
             (QStringList{"姓名", "生日", "报名", "分数", "比率", "人数", "备注"}));
    QList<qint64> lines;
    const QList<MergeRecord> records = readAll(*source, &lines);
    QCOMPARE(records.size(), 2);
    QCOMPARE(
        records[0],
        (MergeRecord{text("张三"), date("2010-03-05", QDateTime(QDate(2010, 3, 5), QTime(0, 0))),
                     date("2024-09-01 08:30:00", QDateTime(QDate(2024, 9, 1), QTime(8, 30))),
                     text("12.50"), text("0.1"), text("40"), text("")}));
    QCOMPARE(records[1],
             (MergeRecord{text(""), text(""), text(""), text(""), text(""), text(""), text("空")}));
    QCOMPARE(lines, (QList<qint64>{2, 3}));
}

void TestSqlSource::mysqlTableNamesAreQuotedNotPasted_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("a name with a dot and a backquote in it is one name")
        << QStringLiteral("o.neil`s 名单");
    QTest::newRow("a name with spaces and a keyword reads as one name")
        << QStringLiteral("select from");
}

void TestSqlSource::mysqlTableNamesAreQuotedNotPasted()
{
    QFETCH(QString, table);
    REQUIRE_MARIADB();
    RecordSourceOptions options;
    options.table = table;
    const std::unique_ptr<RecordSource> source = opened(m_mariadb.url("root"), options);
    QVERIFY(source);
    QCOMPARE(readAll(*source), (QList<MergeRecord>{{text("赵六")}}));
}

void TestSqlSource::mysqlQueryErrorsCarryTheServersMessage()
{
    REQUIRE_MARIADB();
    RecordSourceOptions options;
    options.query = QStringLiteral("SELECT 无此列 FROM 名单");
    const QString url = m_mariadb.url(QStringLiteral("root"));
    QCOMPARE(messageOf([&] { openRecordSource(url, options); }),
             url + QStringLiteral(": the query failed: Unknown column '无此列' in 'SELECT'"));
}

void TestSqlSource::aMysqlServerThatIsNotThereIsNamed()
{
    const QString nowhere = m_dir.filePath(QStringLiteral("no-mariadb"));
    QVERIFY(QDir().mkpath(nowhere));
    const QString url = QStringLiteral("mysql://root@/velmora?host=") + nowhere;
    const QString message = messageOf([&] { openRecordSource(url); });
    QCOMPARE(message, url + QStringLiteral(": cannot connect to the server ") + nowhere +
                          QStringLiteral(": Can't connect to local server through socket '") +
                          nowhere + QStringLiteral("/mysqld.sock' (2)"));
}

void TestSqlSource::aMysqlPasswordComesFromMyCnf_data()
{
    QTest::addColumn<QByteArray>("myCnf"); // empty: no file
    QTest::addColumn<QString>("message");  // empty: the records are read
    QTest::addColumn<bool>("asks");        // the window may ask for a password
    const QString none = QStringLiteral("Access denied for user 'reader'@'localhost' (using "
                                        "password: NO)");
    QTest::newRow("without ~/.my.cnf the server asks for a password the program does not have")
        << QByteArray() << none << true;
    QTest::newRow("the [client] password opens the connection")
        << QByteArray("[client]\npassword = \"secret 密码\"\n") << QString() << false;
    QTest::newRow("a [mysql] group naming the same user opens it too")
        << QByteArray("# mine\n[mysql]\nuser=reader\npassword='secret 密码'\n") << QString()
        << false;
    QTest::newRow("a wrong password is the server's refusal, not a question")
        << QByteArray("[client]\npassword=wrong\n")
        << QStringLiteral("Access denied for user 'reader'@'localhost' (using password: YES)")
        << false;
    QTest::newRow("another user's password is not given to this one")
        << QByteArray("[client]\nuser=other\npassword=secret 密码\n") << none << true;
    QTest::newRow("the server's own group is not the client's")
        << QByteArray("[mysqld]\npassword=secret 密码\n") << none << true;
}

void TestSqlSource::aMysqlPasswordComesFromMyCnf()
{
    QFETCH(QByteArray, myCnf);
    QFETCH(QString, message);
    QFETCH(bool, asks);
    REQUIRE_MARIADB();
    writeMyCnf(myCnf);
    const QString url = m_mariadb.url(QStringLiteral("reader"));
    RecordSourceOptions options;
    options.query = QStringLiteral("SELECT 姓名 FROM 名单 WHERE 姓名 IS NOT NULL");
    std::unique_ptr<RecordSource> source;
    QString error;
    bool asked = false;
    try {
        source = openRecordSource(url, options);
    } catch (const ESqlPasswordNeeded &e) {
        asked = true;
        error = e.message();
    } catch (const Exception &e) {
        error = e.message();
    }
    writeMyCnf({});
    if (message.isEmpty()) {
        QVERIFY2(source, qPrintable(error));
        QCOMPARE(readAll(*source), (QList<MergeRecord>{{text("张三")}}));
        return;
    }
    QCOMPARE(error, url + QStringLiteral(": cannot connect to the server ") +
                        m_mariadb.socketDir() + QStringLiteral(": ") + message);
    QCOMPARE(asked, asks);
}

void TestSqlSource::myCnfIsReadAsTheClientReadsIt_data()
{
    QTest::addColumn<QByteArray>("myCnf");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::newRow("a quoted value keeps its spaces and comment signs and reads its escapes")
        << QByteArray("[client]\npassword = \"a \\\"b\\\" \\s#c\"  # note\n") << "reader"
        << "a \"b\"  #c";
    QTest::newRow("an unquoted value ends at a comment")
        << QByteArray("[client]\n  password=秘密 口令   # 注释\n") << "reader"
        << "秘密 口令";
    QTest::newRow("a later group that fits wins")
        << QByteArray("[client]\npassword=one\n[mysql]\npassword=two\n") << "reader"
        << "two";
    QTest::newRow("a later group for another user leaves the earlier one")
        << QByteArray("[client]\npassword=one\n\n[mysql]\npassword=two\nuser=other\n") << "reader"
        << "one";
    QTest::newRow("the group's user names the user the password is for")
        << QByteArray("[client]\nuser=reader\npassword=one\n") << "reader"
        << "one";
    QTest::newRow("other groups and the files they include are not read")
        << QByteArray("!include /etc/mysql/debian.cnf\n[mysqld]\npassword=x\n[client-server]\n"
                      "password=y\n")
        << "reader"
        << "";
    QTest::newRow("lines of Windows end the same")
        << QByteArray("[client]\r\npassword=one\r\n") << "reader"
        << "one";
}

void TestSqlSource::myCnfIsReadAsTheClientReadsIt()
{
    QFETCH(QByteArray, myCnf);
    QFETCH(QString, user);
    QFETCH(QString, password);
    writeMyCnf(myCnf);
    QString read;
    QCOMPARE(messageOf([&] { read = myCnfPassword(user); }), QStringLiteral("(no error)"));
    writeMyCnf({});
    QCOMPARE(read, password);
}

void TestSqlSource::aMyCnfAnyoneMayChangeIsRefused()
{
    writeMyCnf("[client]\npassword=one\n");
    const QString path = QDir::home().filePath(QStringLiteral(".my.cnf"));
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther));
    const QString message = messageOf([] { myCnfPassword(QStringLiteral("reader")); });
    writeMyCnf({});
    QCOMPARE(message, path + QStringLiteral(": anyone may change this file, so its password is "
                                            "not used"));
}

QTEST_GUILESS_MAIN(TestSqlSource)
#include "test_sqlsource.moc"
