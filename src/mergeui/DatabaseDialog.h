#pragma once

#include "MergeSettings.h"
#include "SqlSource.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

#include <optional>

// The PostgreSQL address for a server by host name or by socket folder (one
// that starts with a slash), as sqlConnectionOf() reads it back.
QString postgresAddress(const QString &server, int port, const QString &database,
                        const QString &user);
// How the window names a database's records: 名单 (roster.db).
QString databaseTitle(const DatabaseChoice &choice);
// The connection to the database at address (an SQLite file or a server's
// URL); throws Exception as sqlConnectionOf() does.
SqlConnection databaseConnectionOf(const QString &address);
// Connects and lists the tables; when the server asks for a password that its
// password file does not give, asks the user for one (into password, kept in
// memory only) and tries again. Nothing when the user cancels; throws
// Exception with the driver's message.
std::optional<QStringList> tablesAskingPassword(QWidget *parent, SqlConnection connection,
                                                QString &password);

// 打开数据库: the driver (an SQLite file, a PostgreSQL or a MySQL/MariaDB
// server), where the database is, and a table listed once connected, or a
// query. When the
// server asks for a password that its password file does not give, the
// dialog asks for it; that password stays in memory.
class DatabaseDialog : public QDialog
{
    Q_OBJECT
public:
    // Starts from the connection used last.
    explicit DatabaseDialog(const DatabaseChoice &last, QWidget *parent = nullptr);

    DatabaseChoice choice() const;
    // The password typed, if the server asked for one; never stored.
    const QString &password() const { return m_password; }
    // Connects and lists the tables; throws Exception with the driver's message.
    void connectToDatabase();

    void accept() override;

private:
    bool isServer() const;
    SqlConnection connection() const;
    QString address() const;
    void showQueryOrTable();

    QComboBox *m_driver = nullptr;
    QStackedWidget *m_where = nullptr;
    QLineEdit *m_file = nullptr;
    QLineEdit *m_server = nullptr;
    QSpinBox *m_port = nullptr;
    QLineEdit *m_database = nullptr;
    QLineEdit *m_user = nullptr;
    QRadioButton *m_useTable = nullptr;
    QRadioButton *m_useQuery = nullptr;
    QComboBox *m_table = nullptr;
    QPlainTextEdit *m_query = nullptr;
    QString m_password;
    QString m_connectedTo; // the address whose tables are listed
};
