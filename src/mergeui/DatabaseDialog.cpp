/*
 * Turns the user's pick, an SQLite path or a server's host, port, database and user, into one
 * address string, and reads such a string back into the form. Connecting derives a connection from
 * that address, lists its tables and records the address as the connected one. Accepting the
 * dialog connects first if the address has changed since, so the table or query is read after the
 * list is up to date. A typed password is no part of the address: it travels in the connection and
 * stays in the dialog for the next attempt.
 */
#include "DatabaseDialog.h"

#include "Application.h"
#include "Exception.h"
#include "Named.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {

// Percent-encoding leaves plain ASCII, so the Latin-1 conversion loses nothing. A user "a@b/c"
// becomes "a%40b%2Fc", whose signs can't be taken for the address's own separators.
QString encoded(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// The drivers in the order the dialog lists them.
enum Driver
{
    // The values double as indexes into the driver box, so their order must match the addItem()
    // calls in the constructor.
    SqliteFile,
    PostgresServer,
    MysqlServer
};

// The match is on the exact lower-case scheme; whatever matches none, an empty address included,
// counts as a file path.
Driver driverOf(const QString &address)
{
    for (const char *scheme : {"postgresql://", "postgres://"})
        if (address.startsWith(QLatin1String(scheme)))
            return PostgresServer;
    for (const char *scheme : {"mysql://", "mariadb://"})
        if (address.startsWith(QLatin1String(scheme)))
            return MysqlServer;
    return SqliteFile;
}

QString serverAddress(const QString &scheme, const QString &server, int port,
                      const QString &database, const QString &user)
{
    const QString who = user.isEmpty() ? QString() : encoded(user) + u'@';
    // A socket folder goes in the query: a path is no host name.
    if (server.startsWith(u'/')) {
        QString address = QStringLiteral("%1://%2/%3?host=%4")
                              .arg(scheme, who, encoded(database), encoded(server));
        if (port > 0)
            address += QStringLiteral("&port=") + QString::number(port);
        return address;
    }
    const QString at = port > 0 ? server + u':' + QString::number(port) : server;
    return QStringLiteral("%1://%2%3/%4").arg(scheme, who, at, encoded(database));
}

} // namespace

QString postgresAddress(const QString &server, int port, const QString &database,
                        const QString &user)
{
    return serverAddress(QStringLiteral("postgresql"), server, port, database, user);
}

SqlConnection databaseConnectionOf(const QString &address)
{
    return driverOf(address) == SqliteFile ? sqliteConnectionOf(address) : sqlConnectionOf(address);
}

std::optional<QStringList> tablesAskingPassword(QWidget *parent, SqlConnection connection,
                                                QString &password)
{
    // The caller's password is tried first, so one typed earlier is used again without a question.
    connection.password = password;
    // Ends with the list, with a cancel, or with another exception, which passes through to the
    // caller. A refused password that raises the same exception brings the question up again.
    for (;;) {
        try {
            return sqlTables(connection);
        } catch (const ESqlPasswordNeeded &) {
            // The password file has none for this server: ask, keep it in
            // memory for this connection only.
            bool ok = false;
            const QString typed = QInputDialog::getText(
                parent, QCoreApplication::translate("DatabaseDialog", "Open a database"),
                QCoreApplication::translate("DatabaseDialog",
                                            "The server asks for the password of %1:")
                    .arg(connection.userName),
                QLineEdit::Password, QString(), &ok);
            if (!ok)
                return std::nullopt;
            password = typed;
            connection.password = typed;
        }
    }
}

// A query wins over a table and is shown as the word "query", not its text; with neither, the
// title is the bare database or file name.
QString databaseTitle(const DatabaseChoice &choice)
{
    QString where;
    if (driverOf(choice.address) != SqliteFile) {
        const SqlConnection connection = sqlConnectionOf(choice.address);
        where = connection.databaseName;
    } else {
        where = QFileInfo(choice.address).fileName();
    }
    const QString what = choice.query.isEmpty()
                             ? choice.table
                             : QCoreApplication::translate("DatabaseDialog", "query");
    return what.isEmpty() ? where : QStringLiteral("%1 (%2)").arg(what, where);
}

DatabaseDialog::DatabaseDialog(const DatabaseChoice &last, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("databaseDialog"));
    setWindowTitle(tr("Open a database"));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QFormLayout;
    m_driver = named(new QComboBox(this), QStringLiteral("driverBox"));
    m_driver->addItem(tr("SQLite file"));
    m_driver->addItem(tr("PostgreSQL server"));
    m_driver->addItem(tr("MySQL/MariaDB server"));
    top->addRow(tr("&Driver:"), m_driver);
    layout->addLayout(top);

    m_where = new QStackedWidget(this);
    auto *sqlite = new QWidget(m_where);
    auto *sqliteRow = new QHBoxLayout(sqlite);
    sqliteRow->setContentsMargins(0, 0, 0, 0);
    m_file = named(new QLineEdit(sqlite), QStringLiteral("fileEdit"));
    m_file->setPlaceholderText(tr("The database file"));
    auto *browse = named(new QPushButton(tr("&Browse…"), sqlite), QStringLiteral("browseButton"));
    // Push buttons in a dialog are auto-default, so Enter could press this one; switched off,
    // Enter is left to the button box.
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(
            this, tr("Open a database file"), QFileInfo(m_file->text()).absolutePath(),
            tr("SQLite databases (*.db *.sqlite *.sqlite3);;All files (*)"));
        if (!file.isEmpty())
            m_file->setText(file);
    });
    sqliteRow->addWidget(m_file, 1);
    sqliteRow->addWidget(browse);
    m_where->addWidget(sqlite);

    auto *server = new QWidget(m_where);
    auto *serverForm = new QFormLayout(server);
    serverForm->setContentsMargins(0, 0, 0, 0);
    m_server = named(new QLineEdit(server), QStringLiteral("serverEdit"));
    m_server->setPlaceholderText(tr("A host name, or the folder of the server's socket"));
    m_port = named(new QSpinBox(server), QStringLiteral("portBox"));
    m_port->setRange(0, 65535);
    // Shown in place of the minimum, 0, the value serverAddress() leaves out.
    m_port->setSpecialValueText(tr("Default"));
    m_database = named(new QLineEdit(server), QStringLiteral("databaseEdit"));
    m_user = named(new QLineEdit(server), QStringLiteral("userEdit"));
    serverForm->addRow(tr("&Server:"), m_server);
    serverForm->addRow(tr("P&ort:"), m_port);
    serverForm->addRow(tr("D&atabase:"), m_database);
    serverForm->addRow(tr("&User:"), m_user);
    m_where->addWidget(server);
    layout->addWidget(m_where);
    // Both servers take the same fields.
    connect(m_driver, &QComboBox::currentIndexChanged, m_where,
            [this](int driver) { m_where->setCurrentIndex(driver == SqliteFile ? 0 : 1); });

    auto *connectButton = named(new QPushButton(tr("&Connect and list the tables"), this),
                                QStringLiteral("connectButton"));
    connectButton->setAutoDefault(false);
    connect(connectButton, &QPushButton::clicked, this,
            [this] { Application::dispatch([this] { connectToDatabase(); }); });
    layout->addWidget(connectButton);

    auto *what = new QFormLayout;
    m_useTable = named(new QRadioButton(tr("&Table:"), this), QStringLiteral("tableChoice"));
    m_table = named(new QComboBox(this), QStringLiteral("tableBox"));
    // Editable, so that a table can be named before a connection has filled the list.
    m_table->setEditable(true);
    what->addRow(m_useTable, m_table);
    m_useQuery = named(new QRadioButton(tr("&Query:"), this), QStringLiteral("queryChoice"));
    m_query = named(new QPlainTextEdit(this), QStringLiteral("queryEdit"));
    m_query->setTabChangesFocus(true);
    what->addRow(m_useQuery, m_query);
    layout->addLayout(what);
    // The two radio buttons share a parent and so exclude each other; the signal of one covers
    // both directions.
    connect(m_useTable, &QRadioButton::toggled, this, [this] { showQueryOrTable(); });

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &DatabaseDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DatabaseDialog::reject);
    layout->addWidget(buttons);

    // The last connection, to open again or change.
    if (const Driver driver = driverOf(last.address); driver != SqliteFile) {
        const SqlConnection connection = sqlConnectionOf(last.address);
        // Also turns the stack to the server page, through the signal connected above.
        m_driver->setCurrentIndex(driver);
        m_server->setText(connection.host);
        // A port below zero, meaning none was given, becomes 0 and shows as the default.
        m_port->setValue(qMax(0, connection.port));
        m_database->setText(connection.databaseName);
        m_user->setText(connection.userName);
    } else {
        m_file->setText(last.address);
    }
    m_table->setEditText(last.table);
    m_query->setPlainText(last.query);
    (last.query.isEmpty() ? m_useTable : m_useQuery)->setChecked(true);
    // Needed when the query is chosen: the table button was unchecked already, so it emits no
    // toggled() and the table box would stay enabled.
    showQueryOrTable();
}

bool DatabaseDialog::isServer() const
{
    return m_driver->currentIndex() != SqliteFile;
}

QString DatabaseDialog::address() const
{
    if (isServer())
        return serverAddress(m_driver->currentIndex() == MysqlServer ? QStringLiteral("mysql")
                                                                     : QStringLiteral("postgresql"),
                             m_server->text().trimmed(), m_port->value(),
                             m_database->text().trimmed(), m_user->text().trimmed());
    return m_file->text().trimmed();
}

// The address carries no password, so the one typed is added here.
SqlConnection DatabaseDialog::connection() const
{
    SqlConnection connection =
        isServer() ? sqlConnectionOf(address()) : sqliteConnectionOf(address());
    connection.password = m_password;
    return connection;
}

void DatabaseDialog::showQueryOrTable()
{
    m_table->setEnabled(m_useTable->isChecked());
    m_query->setEnabled(m_useQuery->isChecked());
}

// Fills either the query or the table and leaves the other empty, even if text remains in its
// disabled field.
DatabaseChoice DatabaseDialog::choice() const
{
    DatabaseChoice choice;
    choice.address = address();
    if (m_useQuery->isChecked())
        choice.query = m_query->toPlainText().trimmed();
    else
        choice.table = m_table->currentText().trimmed();
    return choice;
}

void DatabaseDialog::connectToDatabase()
{
    // Kept before clear() empties the box, to be put back below.
    const QString table = m_table->currentText();
    // A password typed for one server is not offered to another.
    if (address() != m_connectedTo)
        m_password.clear();
    // m_password is passed by reference and keeps what the user types. On a cancel or an exception
    // m_connectedTo stays as it was, which accept() relies on.
    const std::optional<QStringList> listed = tablesAskingPassword(this, connection(), m_password);
    if (!listed)
        return;
    const QStringList &tables = *listed;
    m_connectedTo = address();
    m_table->clear();
    m_table->addItems(tables);
    // With "guests" in the box, it stays if the server lists it or lists nothing; otherwise the
    // first table listed replaces it.
    m_table->setEditText(tables.contains(table) || tables.isEmpty() ? table : tables.constFirst());
}

void DatabaseDialog::accept()
{
    Application::dispatch([this] {
        // The password is asked for, and the connection tried, before the
        // dialog closes.
        if (m_connectedTo != address()) {
            // A cancelled password question returns without an exception; the second comparison
            // notices it and keeps the dialog open.
            connectToDatabase();
            if (m_connectedTo != address())
                return;
        }
        // Read after connecting, which may have changed the table name.
        const DatabaseChoice chosen = choice();
        if (chosen.table.isEmpty() && chosen.query.isEmpty())
            throw Exception(tr("Choose a table or write a query."));
        QDialog::accept();
    });
}
