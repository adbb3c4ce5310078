#pragma once

// A throwaway MariaDB server for one test: mariadb-install-db into a temporary
// directory, a server listening only on a socket in a private folder (no
// TCP), ending with the object. The server refuses to run as root unless
// told to, so under root it is told to (--user=root); it reads no option
// file of the machine's (--no-defaults).
//
//   MariadbServer server;
//   if (!server.start()) QSKIP(qPrintable(server.error()));
//   server.execute({"CREATE TABLE …"});
//   server.url("root")  // mysql://root@/velmora?host=<socket folder>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

class MariadbServer
{
public:
    static QString serverBinary() { return QStringLiteral("/usr/sbin/mariadbd"); }
    static QString installBinary() { return QStringLiteral("/usr/bin/mariadb-install-db"); }

    ~MariadbServer() { stop(); }

    // Makes the data folder with a database "velmora" in utf8mb4 and starts
    // the server; root logs in over the socket without a password.
    bool start()
    {
        if (!QFile::exists(serverBinary()) || !QFile::exists(installBinary())) {
            m_error = QStringLiteral("the MariaDB server (Debian's mariadb-server package) is not "
                                     "installed: no ") +
                      serverBinary();
            return false;
        }
        if (!m_dir.isValid() || !QDir(m_dir.path()).mkdir(QStringLiteral("socket"))) {
            m_error = QStringLiteral("no temporary directory");
            return false;
        }
        QStringList install{QStringLiteral("--no-defaults"),
                            QStringLiteral("--datadir=") + dataDir(),
                            QStringLiteral("--auth-root-authentication-method=normal"),
                            QStringLiteral("--skip-test-db")};
        if (geteuid() == 0)
            install << QStringLiteral("--user=root");
        QProcess installing;
        installing.setProcessChannelMode(QProcess::MergedChannels);
        installing.setWorkingDirectory(m_dir.path());
        installing.start(installBinary(), install);
        if (!installing.waitForFinished(120000) ||
            installing.exitStatus() != QProcess::NormalExit || installing.exitCode() != 0) {
            m_error = QStringLiteral("mariadb-install-db failed: ") +
                      QString::fromLocal8Bit(installing.readAll()).trimmed();
            return false;
        }
        QStringList arguments{QStringLiteral("--no-defaults"),
                              QStringLiteral("--datadir=") + dataDir(),
                              QStringLiteral("--socket=") + socketFile(),
                              QStringLiteral("--skip-networking"),
                              QStringLiteral("--pid-file=") + m_dir.filePath(QStringLiteral("pid")),
                              QStringLiteral("--character-set-server=utf8mb4"),
                              QStringLiteral("--collation-server=utf8mb4_unicode_ci"),
                              QStringLiteral("--innodb-buffer-pool-size=32M")};
        if (geteuid() == 0)
            arguments << QStringLiteral("--user=root");
        // The log goes to a file: a pipe nobody reads would fill and stop the
        // server.
        arguments << QStringLiteral("--log-error=") + logFile();
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.setStandardOutputFile(logFile() + QStringLiteral(".out"));
        m_process.setWorkingDirectory(m_dir.path());
        // A test that crashes takes its server with it.
        m_process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        m_process.start(serverBinary(), arguments);
        if (!m_process.waitForStarted(30000)) {
            m_error = QStringLiteral("mariadbd did not start: ") + m_process.errorString();
            return false;
        }
        // Ready once the log says so; waiting on the process ends the wait
        // early if it dies instead.
        const QDeadlineTimer deadline(120000);
        while (!log().contains("ready for connections")) {
            if (m_process.waitForFinished(50) || deadline.hasExpired()) {
                m_error = QStringLiteral("mariadbd did not get ready: ") +
                          QString::fromLocal8Bit(log()).trimmed();
                stop();
                return false;
            }
        }
        return execute(QString(),
                       {QStringLiteral("CREATE DATABASE velmora CHARACTER SET utf8mb4")});
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate(); // the server shuts down cleanly on SIGTERM
        if (!m_process.waitForFinished(60000)) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }

    // Runs each statement as root in database (none when empty); false with
    // error() set when one fails.
    bool execute(const QString &database, const QStringList &statements)
    {
        const QString name = QStringLiteral("mariadb-setup");
        bool ok = true;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
            db.setDatabaseName(database);
            db.setUserName(QStringLiteral("root"));
            db.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + socketFile());
            if (!db.open()) {
                m_error = QStringLiteral("cannot connect to mariadbd: ") + db.lastError().text();
                ok = false;
            }
            for (const QString &statement : statements) {
                if (!ok)
                    break;
                QSqlQuery query(db);
                if (!query.exec(statement)) {
                    m_error = statement + u' ' + query.lastError().text();
                    ok = false;
                }
            }
        }
        QSqlDatabase::removeDatabase(name);
        return ok;
    }

    QString error() const { return m_error; }
    QString socketDir() const { return m_dir.filePath(QStringLiteral("socket")); }
    QString socketFile() const { return socketDir() + QStringLiteral("/mysqld.sock"); }
    QString url(const QString &user, const QString &database = QStringLiteral("velmora")) const
    {
        return QStringLiteral("mysql://%1@/%2?host=%3")
            .arg(user, database, QString::fromUtf8(QUrl::toPercentEncoding(socketDir())));
    }

private:
    QString logFile() const { return m_dir.filePath(QStringLiteral("server.log")); }
    QByteArray log() const
    {
        QFile file(logFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString dataDir() const { return m_dir.filePath(QStringLiteral("data")); }

    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_error;
};
