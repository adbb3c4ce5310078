// Records from a database in the merge window, in-process: the dialog
// connects to a real SQLite file, a throwaway PostgreSQL cluster or MariaDB
// server, lists the tables, and the records fill the table as a file's do. A
// password the server asks for is typed in the window and never written
// anywhere; the recent-data menu opens the database again.
#include "../records/MariadbServer.h"
#include "../records/PostgresServer.h"
#include "Application.h"
#include "DatabaseDialog.h"
#include "MergeSettings.h"
#include "MergeWindow.h"
#include "ModalHelper.h"
#include "RecordTableModel.h"
#include "SqlStatements.h"
#include "TestSupport.h"
#include "WidgetParts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

using TestSupport::part;

using TestSupport::executeSql;

namespace {

// Both servers create their reader user with this text, pasted into SQL between single quotes, so
// it must hold no single quote. The space and the Chinese characters make its UTF-8 and
// percent-encoded forms differ, and the checks on the settings file look for both. Those checks
// also spell out the part before the space by hand, so a change here has to be made there too.
const QString Password = QStringLiteral("pw-7f3a 口令");

// What the user types into the dialog.
struct Typed
{
    // Any value other than "postgres" or "mysql" selects the SQLite entry in fill().
    QString driver; // "sqlite", "postgres" or "mysql"
    QString file;   // SQLite
    // Holds MariaDB's socket folder as well: serverTyped() puts either server's folder here.
    QString server; // PostgreSQL
    QString database;
    QString user;
    // Not applied by fill(); openThroughTheDialog() selects it once the connect button has been
    // clicked.
    QString table; // chosen from the list after connecting
    // When not empty, fill() switches the dialog to its query choice, even if a table is named
    // too.
    QString query; // instead of a table
};

// Types everything except the table, which can be picked only after the dialog has connected. A
// caller that sets typed.table and calls fill() alone gets whatever table the dialog selects by
// itself.
void fill(DatabaseDialog *dialog, const Typed &typed)
{
    // Chosen by position, so this relies on the box's order: 0 for SQLite, 1 for PostgreSQL, 2 for
    // MySQL/MariaDB. An entry inserted before these would make the tests connect with the wrong
    // driver.
    part<QComboBox>(dialog, QStringLiteral("driverBox"))
        ->setCurrentIndex(typed.driver == QLatin1String("postgres") ? 1
                          : typed.driver == QLatin1String("mysql")  ? 2
                                                                    : 0);
    part<QLineEdit>(dialog, QStringLiteral("fileEdit"))->setText(typed.file);
    part<QLineEdit>(dialog, QStringLiteral("serverEdit"))->setText(typed.server);
    part<QLineEdit>(dialog, QStringLiteral("databaseEdit"))->setText(typed.database);
    part<QLineEdit>(dialog, QStringLiteral("userEdit"))->setText(typed.user);
    if (typed.query.isEmpty()) {
        part<QRadioButton>(dialog, QStringLiteral("tableChoice"))->setChecked(true);
    } else {
        part<QRadioButton>(dialog, QStringLiteral("queryChoice"))->setChecked(true);
        part<QPlainTextEdit>(dialog, QStringLiteral("queryEdit"))->setPlainText(typed.query);
    }
}

// Keeps the box's own order, so comparing the result with a list checks the order of the tables as
// well as their names.
QStringList listed(QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// Clicks the real button instead of calling accept(), so the dialog's own handling of Open runs,
// including connecting first when that has not been done. Like a user's click, it does nothing
// while the button is disabled.
void open(DatabaseDialog *dialog)
{
    dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Open)->click();
}

// Reads one column through the model, top to bottom, as text. A window without records gives an
// empty list.
QStringList column(const MergeWindow &w, int column)
{
    QStringList values;
    for (int row = 0; row < w.model()->rowCount(); ++row)
        values << w.model()->data(w.model()->index(row, column)).toString();
    return values;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the slot of the same name. The servers and the temporary folder are
// started once and shared by the tests, while init() gives each test and each data row a
// configuration of its own. The tests only read the shared tables, so they do not depend on one
// another's results.
class TestDatabaseDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void aTableListedAfterConnectingOpensItsRecords_data();
    void aTableListedAfterConnectingOpensItsRecords();
    void aQueryOpensItsOwnColumns();
    void errorsShowTheDatabasesOwnMessage_data();
    void errorsShowTheDatabasesOwnMessage();
    void aPasswordTheServerAsksForIsTypedInTheWindow_data();
    void aPasswordTheServerAsksForIsTypedInTheWindow();
    void theConnectionIsRememberedWithoutItsPassword();
    void aDatabaseInTheRecentMenuOpensAgain_data();
    void aDatabaseInTheRecentMenuOpensAgain();

private:
    // Opens the window's dialog, types into it, lists the tables and opens.
    // The error report that follows, if any, goes into report.
    void openThroughTheDialog(MergeWindow &w, const Typed &typed, QStringList *tables = nullptr,
                              QString *report = nullptr);
    // Gives the path of the shared SQLite file, creating it on the first call.
    QString sqliteFile();
    // Skips when the driver's server is not installed, fails when it is and
    // did not start.
    bool serverUp(const QString &driver);
    // What to type to reach the driver's server as user.
    Typed serverTyped(const QString &driver, const QString &user) const;

    QTemporaryDir m_dir;
    PostgresServer m_server;
    // Set once in initTestCase(); the tests that need PostgreSQL skip while it is false.
    bool m_serverUp = false;
    MariadbServer m_mariadb;
    // True only if the server started and its tables and user were created too, so false can mean
    // either step failed.
    bool m_mariadbUp = false;
    // Replaced before each test, so a database remembered by one does not turn up in the next
    // one's dialog or recent menu.
    std::unique_ptr<TestSupport::ConfigHome> m_config;
};

void TestDatabaseDialog::initTestCase()
{
    // A failure in initTestCase() keeps Qt Test from running the tests, which all build their
    // paths on this folder.
    QVERIFY(m_dir.isValid());
    Application::setTitle(QStringLiteral("『Velmora』V2.2"));
    // No ~/.my.cnf of the user's gives a password.
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("home")));
    qputenv("HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("home"))));
    // The statements run only if the server started, and a failure of either leaves the flag
    // false. The reader user may select from 名单 but is granted nothing on 奖项. The decimal(10,2)
    // column is what makes 李四's score come back as "58.00" and not "58".
    m_mariadbUp =
        m_mariadb.start() &&
        m_mariadb.execute(
            QStringLiteral("velmora"),
            {QStringLiteral("CREATE TABLE 名单 (姓名 varchar(20), 分数 decimal(10,2))"),
             QStringLiteral("CREATE TABLE 奖项 (名称 text)"),
             QStringLiteral("INSERT INTO 名单 VALUES ('张三', 92.50), ('李四', 58.00), "
                            "('王五', 75.00)"),
             QStringLiteral("CREATE USER reader@localhost IDENTIFIED BY '%1'").arg(Password),
             QStringLiteral("GRANT SELECT ON velmora.名单 TO reader@localhost")});
    // Only a warning here: serverUp() decides later, for each MariaDB row, whether this counts as
    // a skip or a failure, so the SQLite and PostgreSQL tests still run.
    if (!m_mariadbUp)
        qWarning("MariaDB tests cannot run: %s", qPrintable(m_mariadb.error()));
    // The rule asks for a password only from reader on local socket connections. The velmora user
    // is not covered by it, so the tests that connect as velmora need no password question.
    m_serverUp = m_server.start({QStringLiteral("local all reader scram-sha-256")});
    // Returning early skips only the creation of the PostgreSQL tables. It is not a failure, so
    // the SQLite and MariaDB rows are still tested.
    if (!m_serverUp) {
        qWarning("PostgreSQL tests skipped: %s", qPrintable(m_server.error()));
        return;
    }
    // The order matters: password_encryption has to be set before CREATE ROLE, because PostgreSQL
    // stores the password in the form in force at that moment, and the scram-sha-256 rule cannot
    // check one stored as MD5. The tables go into the database postgres, created by the user
    // velmora, which is the pair the tests connect with.
    executeSql(QStringLiteral("QPSQL"), QStringLiteral("postgres"),
               {QStringLiteral("CREATE TABLE 名单 (姓名 text, 分数 numeric(10,2))"),
                QStringLiteral("CREATE TABLE 奖项 (名称 text)"),
                QStringLiteral("INSERT INTO 名单 VALUES ('张三', 92.50), ('李四', 58.00), "
                               "('王五', 75.00)"),
                QStringLiteral("SET password_encryption = 'scram-sha-256'"),
                QStringLiteral("CREATE ROLE reader LOGIN PASSWORD '%1'").arg(Password),
                QStringLiteral("GRANT SELECT ON 名单 TO reader")},
               m_server.socketDir(), QStringLiteral("velmora"));
}

void TestDatabaseDialog::init()
{
    // Has to exist before a test creates its MergeWindow, which remembers its databases in the
    // settings.
    m_config = std::make_unique<TestSupport::ConfigHome>();
    // No password file unless a test makes one.
    qputenv("PGPASSFILE", QFile::encodeName(m_dir.filePath(QStringLiteral("no-pgpass"))));
}

void TestDatabaseDialog::cleanup()
{
    qunsetenv("PGPASSFILE");
    m_config.reset();
}

// Stops both servers whatever initTestCase() achieved, so stop() is also called for a server that
// never started.
void TestDatabaseDialog::cleanupTestCase()
{
    m_server.stop();
    m_mariadb.stop();
}

// qSkip() and qFail() only record the outcome and cannot leave the calling test, so a caller must
// return as soon as this gives false. SQLite needs no server and always gets true.
bool TestDatabaseDialog::serverUp(const QString &driver)
{
    if (driver == QLatin1String("postgres") && !m_serverUp) {
        QTest::qSkip(qPrintable(m_server.error()), __FILE__, __LINE__);
        return false;
    }
    // An absent server binary is a skip, since the machine simply has no MariaDB. With the binary
    // there, a failed start or setup fails the test, so a broken setup does not pass unnoticed as
    // skipped.
    if (driver == QLatin1String("mysql") && !m_mariadbUp) {
        if (!QFile::exists(MariadbServer::serverBinary()))
            QTest::qSkip(qPrintable(m_mariadb.error()), __FILE__, __LINE__);
        else
            QTest::qFail(qPrintable(m_mariadb.error()), __FILE__, __LINE__);
        return false;
    }
    return true;
}

// Leaves file, table and query empty for the caller to fill in. The names are easy to confuse:
// velmora is the database on MariaDB but a user on PostgreSQL, where the tables are in the
// database postgres.
Typed TestDatabaseDialog::serverTyped(const QString &driver, const QString &user) const
{
    const bool mysql = driver == QLatin1String("mysql");
    return {driver,
            {},
            mysql ? m_mariadb.socketDir() : m_server.socketDir(),
            mysql ? QStringLiteral("velmora") : QStringLiteral("postgres"),
            user,
            {},
            {}};
}

QString TestDatabaseDialog::sqliteFile()
{
    const QString path = m_dir.filePath(QStringLiteral("roster.db"));
    // The statements run once per test program: a second CREATE TABLE on the same file would be
    // refused because the table exists.
    if (!QFile::exists(path))
        executeSql(QStringLiteral("QSQLITE"), path,
                   {QStringLiteral("CREATE TABLE 名单 (姓名 TEXT, 分数 REAL)"),
                    QStringLiteral("CREATE TABLE 奖项 (名称 TEXT)"),
                    QStringLiteral("INSERT INTO 名单 VALUES ('张三', 92.5), ('李四', 58), "
                                   "('王五', 75)")});
    return path;
}

// The click on the window's button returns only after the dialog has closed, so everything done in
// the dialog is set up beforehand as a handler. Pass report only where an error is expected: with
// it, the function waits for a message box and fails if none comes.
void TestDatabaseDialog::openThroughTheDialog(MergeWindow &w, const Typed &typed,
                                              QStringList *tables, QString *report)
{
    ModalHelper modal;
    ModalHelper error;
    bool reported = false;
    modal.onNext<DatabaseDialog>([&](DatabaseDialog *dialog) {
        fill(dialog, typed);
        // Armed before connecting, because a failed connection shows its box while the connect
        // click is still running. If connecting succeeds, the same handler stays armed for an
        // error that comes later, from reading the records.
        if (report)
            error.onNext<QMessageBox>([&](QMessageBox *box) {
                // Tells the two moments apart: already true after the connect click means the
                // connection failed, still false means a later error has to be waited for.
                reported = true;
                *report = box->text();
                box->accept();
            });
        part<QPushButton>(dialog, QStringLiteral("connectButton"))->click();
        auto *box = part<QComboBox>(dialog, QStringLiteral("tableBox"));
        // Taken right after connecting and before a table is chosen, so it is the list as the
        // dialog filled it.
        if (tables)
            *tables = listed(box);
        if (reported) { // the connection failed: nothing to open
            dialog->reject();
            return;
        }
        // The list has to be filled by now, since a combo box that is not editable ignores a text
        // it does not list.
        if (!typed.table.isEmpty())
            box->setCurrentText(typed.table);
        open(dialog);
    });
    part<QPushButton>(&w, QStringLiteral("openDatabaseButton"))->click();
    QVERIFY(modal.fired());
    // The dialog is closed but the records may still be arriving. The wait keeps the event loop
    // running, which the loading needs in order to finish.
    QTRY_VERIFY_WITH_TIMEOUT(!w.loading(), 30000);
    // Reached with nothing reported when connecting worked but reading did not. For the refused
    // query, the connection succeeds, Open is clicked, and the server's message appears only now.
    if (report && !reported)
        QTRY_VERIFY_WITH_TIMEOUT(error.fired(), 30000);
}

void TestDatabaseDialog::aTableListedAfterConnectingOpensItsRecords_data()
{
    QTest::addColumn<QString>("driver");
    QTest::addColumn<QString>("score"); // as the database gives 李四's
    // The REAL column keeps no scale, so 58 comes back as "58", while the servers' two-decimal
    // columns give "58.00".
    QTest::newRow("an SQLite file's table, chosen from its tables") << "sqlite"
                                                                    << "58";
    QTest::newRow("a PostgreSQL table over the server's socket folder") << "postgres"
                                                                        << "58.00";
    QTest::newRow("a MariaDB table over the server's socket folder") << "mysql"
                                                                     << "58.00";
}

void TestDatabaseDialog::aTableListedAfterConnectingOpensItsRecords()
{
    QFETCH(QString, driver);
    QFETCH(QString, score);
    if (!serverUp(driver))
        return;
    MergeWindow w;
    // Neither root on MariaDB nor velmora on PostgreSQL is asked for a password here, so no
    // handler for a password question is set up.
    Typed typed = serverTyped(driver, driver == QLatin1String("mysql") ? QStringLiteral("root")
                                                                       : QStringLiteral("velmora"));
    typed.file = sqliteFile();
    typed.table = QStringLiteral("名单");
    QStringList tables;
    openThroughTheDialog(w, typed, &tables);
    // 名单 comes first both by order of creation and by code point (U+540D before U+5956), so the
    // check does not tell which of the two orders is used.
    QCOMPARE(tables, (QStringList{QStringLiteral("名单"), QStringLiteral("奖项")}));
    QCOMPARE(column(w, 0), (QStringList{"张三", "李四", "王五"}));
    // Row 1, column 1 is 李四's score, which shows that the database's own way of writing the number
    // is kept.
    QCOMPARE(w.model()->data(w.model()->index(1, 1)).toString(), score);
    // Only the start is compared, because what follows the bracket differs with the database.
    QVERIFY2(w.windowTitle().startsWith(QStringLiteral("名单 (")), qPrintable(w.windowTitle()));
}

void TestDatabaseDialog::aQueryOpensItsOwnColumns()
{
    if (!m_serverUp)
        QSKIP(qPrintable(m_server.error()));
    MergeWindow w;
    // The scores 92.50 and 75.00 pass the condition and 58.00 does not, and the descending order
    // puts 张三 before 王五. The rows and their order therefore show that the query itself ran, not a
    // plain read of the table.
    openThroughTheDialog(w, {QStringLiteral("postgres"),
                             {},
                             m_server.socketDir(),
                             QStringLiteral("postgres"),
                             QStringLiteral("velmora"),
                             {},
                             QStringLiteral("SELECT 姓名 || '同学' AS 称呼 FROM 名单 "
                                            "WHERE 分数 >= 60 ORDER BY 分数 DESC")});
    QCOMPARE(column(w, 0), (QStringList{"张三同学", "王五同学"}));
    // The alias is the only header, so none of the table's own columns came along.
    QCOMPARE(w.session().records()->header(), QStringList{QStringLiteral("称呼")});
}

void TestDatabaseDialog::errorsShowTheDatabasesOwnMessage_data()
{
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("server"); // empty: the cluster's socket folder
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("message"); // the server's or the client's own words
    // This row and the last fail while connecting; the refused query fails only when the records
    // are read. Together they cover both points where openThroughTheDialog() can catch the message
    // box.
    QTest::newRow("a database the server does not have")
        << "无此库" << QString() << QString() << "database \"无此库\" does not exist";
    QTest::newRow("a query the server refuses")
        << "postgres" << QString() << "SELECT 无此列 FROM 名单"
        << "column \"无此列\" does not exist";
    QTest::newRow("a socket folder where no server listens")
        << "postgres" << m_dir.filePath(QStringLiteral("no-server")) << QString()
        << "No such file or directory";
}

void TestDatabaseDialog::errorsShowTheDatabasesOwnMessage()
{
    QFETCH(QString, database);
    QFETCH(QString, server);
    QFETCH(QString, query);
    QFETCH(QString, message);
    if (!m_serverUp)
        QSKIP(qPrintable(m_server.error()));
    // The folder is created but left empty, so what the client fails to find is the socket inside
    // it.
    QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("no-server"))));
    MergeWindow w;
    QString report;
    // The table is named in every row, but where a query is given, fill() selects the query choice
    // and the query is what runs.
    openThroughTheDialog(w,
                         {QStringLiteral("postgres"),
                          {},
                          server.isEmpty() ? m_server.socketDir() : server,
                          database,
                          QStringLiteral("velmora"),
                          QStringLiteral("名单"),
                          query},
                         nullptr, &report);
    // Looks for the message within the text, since the driver or the window may put words around
    // it.
    QVERIFY2(report.contains(message), qPrintable(report));
    QCOMPARE(w.model()->rowCount(), 0);
}

void TestDatabaseDialog::aPasswordTheServerAsksForIsTypedInTheWindow_data()
{
    QTest::addColumn<QString>("driver");
    QTest::newRow("a PostgreSQL role with a password and no password file") << "postgres";
    QTest::newRow("a MariaDB user with a password and no ~/.my.cnf") << "mysql";
}

void TestDatabaseDialog::aPasswordTheServerAsksForIsTypedInTheWindow()
{
    QFETCH(QString, driver);
    if (!serverUp(driver))
        return;
    MergeWindow w;
    ModalHelper modal;
    ModalHelper asked;
    // Starts as Normal, so the check for Password below passes only if the handler really read the
    // mode from the question.
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    modal.onNext<DatabaseDialog>([&](DatabaseDialog *dialog) {
        fill(dialog, serverTyped(driver, QStringLiteral("reader")));
        // Set up inside the outer handler and before the connect click, because the question opens
        // on top of the dialog while that click is still running.
        asked.onNext<QInputDialog>([&](QInputDialog *input) {
            echo = input->textEchoMode();
            input->setTextValue(Password);
            input->accept();
        });
        // Returns after the password was accepted and the tables listed, so the next line has 名单
        // to choose.
        part<QPushButton>(dialog, QStringLiteral("connectButton"))->click();
        part<QComboBox>(dialog, QStringLiteral("tableBox"))->setCurrentText(QStringLiteral("名单"));
        open(dialog);
    });
    part<QPushButton>(&w, QStringLiteral("openDatabaseButton"))->click();
    QVERIFY(modal.fired());
    QVERIFY(asked.fired());
    QCOMPARE(echo, QLineEdit::Password);
    QTRY_VERIFY_WITH_TIMEOUT(!w.loading(), 30000);
    QCOMPARE(column(w, 0), (QStringList{"张三", "李四", "王五"}));
    // The password reached the reading of the records too, which connects anew.
    QVERIFY(!w.session().readFailed());
}

void TestDatabaseDialog::theConnectionIsRememberedWithoutItsPassword()
{
    if (!m_serverUp)
        QSKIP(qPrintable(m_server.error()));
    {
        MergeWindow w;
        ModalHelper modal;
        ModalHelper asked;
        modal.onNext<DatabaseDialog>([&](DatabaseDialog *dialog) {
            // The table named here is not applied, as fill() leaves it out. The dialog comes to 名单
            // by itself once it has connected, and that is the name checked in the settings below.
            fill(dialog, {QStringLiteral("postgres"),
                          {},
                          m_server.socketDir(),
                          QStringLiteral("postgres"),
                          QStringLiteral("reader"),
                          QStringLiteral("名单"),
                          {}});
            asked.onNext<QInputDialog>([&](QInputDialog *input) {
                input->setTextValue(Password);
                input->accept();
            });
            open(dialog); // connects first, asking for the password
        });
        w.show();
        part<QPushButton>(&w, QStringLiteral("openDatabaseButton"))->click();
        QVERIFY(modal.fired());
        QVERIFY(asked.fired());
        QTRY_VERIFY_WITH_TIMEOUT(!w.loading(), 30000);
        QCOMPARE(w.model()->rowCount(), 3);
        w.close();
    }
    // Read only after the window was closed and destroyed, so what it saves on the way out is
    // searched too.
    QFile file(MergeSettings::filePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Neither as it was typed nor in the forms a settings file escapes it to.
    for (const QByteArray &form :
         {Password.toUtf8(), QByteArray("pw-7f3a"), QUrl::toPercentEncoding(Password)})
        QVERIFY2(!bytes.contains(form), bytes.constData());
    // A new object, so the values come from what was saved and not from the closed window.
    MergeSettings settings;
    QCOMPARE(settings.databaseTable(), QStringLiteral("名单"));
    QCOMPARE(sqlConnectionOf(settings.databaseAddress()).host, m_server.socketDir());
    QCOMPARE(sqlConnectionOf(settings.databaseAddress()).userName, QStringLiteral("reader"));

    // The next run's dialog starts from it.
    MergeWindow again;
    ModalHelper modal;
    QString server, user, table;
    // Reads the fields before any connecting, so they can only come from the settings, and then
    // rejects the dialog so that nothing is opened.
    modal.onNext<DatabaseDialog>([&](DatabaseDialog *dialog) {
        server = part<QLineEdit>(dialog, QStringLiteral("serverEdit"))->text();
        user = part<QLineEdit>(dialog, QStringLiteral("userEdit"))->text();
        table = part<QComboBox>(dialog, QStringLiteral("tableBox"))->currentText();
        dialog->reject();
    });
    part<QPushButton>(&again, QStringLiteral("openDatabaseButton"))->click();
    QVERIFY(modal.fired());
    QCOMPARE(server, m_server.socketDir());
    QCOMPARE(user, QStringLiteral("reader"));
    QCOMPARE(table, QStringLiteral("名单"));
}

void TestDatabaseDialog::aDatabaseInTheRecentMenuOpensAgain_data()
{
    QTest::addColumn<QString>("driver");
    // The databases differ, postgres and velmora, so the text in brackets differs with the driver
    // as well.
    QTest::addColumn<QString>("title");  // the table and the database
    QTest::addColumn<QString>("server"); // as the dialog lists it
    QTest::newRow("a PostgreSQL table, its password asked again") << "postgres"
                                                                  << "名单 (postgres)"
                                                                  << "PostgreSQL server";
    QTest::newRow("a MariaDB table, its password asked again") << "mysql"
                                                               << "名单 (velmora)"
                                                               << "MySQL/MariaDB server";
}

void TestDatabaseDialog::aDatabaseInTheRecentMenuOpensAgain()
{
    QFETCH(QString, driver);
    QFETCH(QString, title);
    QFETCH(QString, server);
    if (!serverUp(driver))
        return;
    // Opened before the database, to give the recent menu a file entry that the database's entry
    // has to stand beside.
    const QString csv = m_dir.filePath(QStringLiteral("一班.csv"));
    TestSupport::writeFile(csv, "姓名\n赵六\n");
    {
        MergeWindow w;
        w.openData(csv);
        QTRY_VERIFY_WITH_TIMEOUT(!w.loading(), 30000);
        ModalHelper modal;
        ModalHelper asked;
        modal.onNext<DatabaseDialog>([&](DatabaseDialog *dialog) {
            Typed typed = serverTyped(driver, QStringLiteral("reader"));
            typed.table = QStringLiteral("名单");
            fill(dialog, typed);
            asked.onNext<QInputDialog>([&](QInputDialog *input) {
                input->setTextValue(Password);
                input->accept();
            });
            // The dialog has not connected yet, so this click connects first and brings up the
            // password question.
            open(dialog);
        });
        part<QPushButton>(&w, QStringLiteral("openDatabaseButton"))->click();
        QVERIFY(modal.fired());
        QVERIFY(asked.fired());
        QTRY_VERIFY_WITH_TIMEOUT(!w.loading(), 30000);
        QCOMPARE(w.model()->rowCount(), 3);
        w.close();
    }
    QFile file(MergeSettings::filePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    for (const QByteArray &form :
         {Password.toUtf8(), QByteArray("pw-7f3a"), QUrl::toPercentEncoding(Password)})
        QVERIFY2(!bytes.contains(form), bytes.constData());

    // Stands for the next run: it knows the file and the database only through the saved settings.
    MergeWindow w;
    // Needed for the check that the recent button is visible, since isVisible() is false for a
    // widget inside a window that is not shown.
    w.show();
    // The dialog starts from that server, its password not in it.
    ModalHelper dialogShown;
    QString driverShown, serverShown, userShown;
    dialogShown.onNext<DatabaseDialog>([&](DatabaseDialog *dialog) {
        driverShown = part<QComboBox>(dialog, QStringLiteral("driverBox"))->currentText();
        serverShown = part<QLineEdit>(dialog, QStringLiteral("serverEdit"))->text();
        userShown = part<QLineEdit>(dialog, QStringLiteral("userEdit"))->text();
        // Rejected without opening anything, so the window still has no records when the row count
        // is compared with 0 further down.
        dialog->reject();
    });
    part<QPushButton>(&w, QStringLiteral("openDatabaseButton"))->click();
    QVERIFY(dialogShown.fired());
    // The column named server holds the text of the driver box, such as "PostgreSQL server", and
    // not a host.
    QCOMPARE(driverShown, server);
    QCOMPARE(serverShown, serverTyped(driver, {}).server);
    QCOMPARE(userShown, QStringLiteral("reader"));
    auto *button = part<QPushButton>(&w, QStringLiteral("recentDataButton"));
    QVERIFY(button->isVisible());
    QStringList names;
    QAction *database = nullptr;
    // Finds the entry by its text. The pointer stays null if there is none, which is checked
    // before it is used.
    for (QAction *action : button->menu()->actions()) {
        names << action->text();
        if (action->text() == title)
            database = action;
    }
    // The file, then the database beside it.
    QCOMPARE(names, (QStringList{QStringLiteral("一班.csv"), QString(), title}));
    QVERIFY(database);
    // The tooltip carries the connection's address, which is parsed back here to check host and
    // user and to show that it holds no password.
    const SqlConnection shown = sqlConnectionOf(database->toolTip());
    QCOMPARE(shown.host,
             driver == QLatin1String("mysql") ? m_mariadb.socketDir() : m_server.socketDir());
    QCOMPARE(shown.userName, QStringLiteral("reader"));
    QVERIFY(shown.password.isEmpty());

    // Cancelled, the password question leaves the table as it was.
    ModalHelper cancelled;
    cancelled.onNext<QInputDialog>([](QInputDialog *input) { input->reject(); });
    database->trigger();
    QVERIFY(cancelled.fired());
    QCOMPARE(w.model()->rowCount(), 0);

    ModalHelper asked;
    asked.onNext<QInputDialog>([&](QInputDialog *input) {
        input->setTextValue(Password);
        input->accept();
    });
    // Triggers the same action a second time, so a cancelled question must leave the menu's
    // entries alive: rebuilding the menu would leave this pointer dangling.
    database->trigger();
    QVERIFY(asked.fired());
    QTRY_VERIFY_WITH_TIMEOUT(!w.loading(), 30000);
    QCOMPARE(column(w, 0), (QStringList{"张三", "李四", "王五"}));
    QCOMPARE(w.model()->data(w.model()->index(1, 1)).toString(), QStringLiteral("58.00"));
    QVERIFY(!w.session().readFailed());
    QVERIFY2(w.windowTitle().startsWith(title), qPrintable(w.windowTitle()));
}

// The test class is declared in this source file, so its meta-object code has to be included after
// it. Without that include the Q_OBJECT class does not link.
QTEST_MAIN(TestDatabaseDialog)
#include "test_databasedialog.moc"
