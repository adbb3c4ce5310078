// Databases read as streams of records: a real SQLite file made here and a
// real PostgreSQL server started here, each read through the same opener as
// the data files, with NULLs, dates, numerics and Chinese text as the database
// gives them, and its own messages when something fails.
#include "DataFormats.h"
#include "Exception.h"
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

private:
    QString sqliteFile(const QString &name, const QStringList &statements);

    QTemporaryDir m_dir;
    PostgresServer m_server;
    bool m_serverUp = false;
};

void TestSqlSource::initTestCase()
{
    QVERIFY(m_dir.isValid());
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
    QTest::newRow("a password after the user name")
        << "postgresql://reader:secret@db.example/roster"
        << "postgresql://reader@db.example/roster";
    QTest::newRow("a password as a parameter")
        << "postgres://reader@/roster?host=/run/x&password=secret"
        << "postgres://reader@/roster";
}

void TestSqlSource::aPasswordInTheAddressIsRefused()
{
    QFETCH(QString, url);
    QFETCH(QString, shown);
    const QString message = messageOf([&] { openRecordSource(url); });
    QCOMPARE(message, shown + QStringLiteral(": a password does not belong in the address; put it "
                                             "in the file PGPASSFILE names, or in ~/.pgpass, "
                                             "where the database client reads it"));
    QVERIFY(!message.contains(QStringLiteral("secret")));
}

QTEST_GUILESS_MAIN(TestSqlSource)
#include "test_sqlsource.moc"
