/*
 * Brings up a private database server with PostgreSQL's own tools and hands out the URL to reach
 * it. The steps of start build on each other: folders, their owner, the cluster, its access rules,
 * then the server. Each tool goes through run, which changes the user when needed. A step that
 * fails puts its reason in m_error and makes start return false.
 */
#pragma once

// A throwaway PostgreSQL cluster for one test: initdb into a temporary
// directory, a server listening only on a private socket directory (no TCP),
// stopped and removed with the object. PostgreSQL refuses to run as root, so
// under root the cluster belongs to "nobody".
//
//   PostgresServer server;
//   if (!server.start()) QSKIP(qPrintable(server.error()));
//   server.url("velmora")  // postgresql://velmora@/postgres?host=<socket dir>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

class PostgresServer
{
public:
    static QString binDir() { return QStringLiteral("/usr/lib/postgresql/15/bin"); }

    // The body runs before the members are destroyed, so the server has stopped by the time m_dir
    // removes the files under it.
    ~PostgresServer() { stop(); }

    // Makes the cluster with "velmora" as its superuser (trusted on the
    // socket) and starts it; hbaLines come before that trust line.
    bool start(const QStringList &hbaLines = {})
    {
        if (!QFile::exists(binDir() + QStringLiteral("/initdb")) ||
            !QFile::exists(binDir() + QStringLiteral("/pg_ctl"))) {
            m_error =
                QStringLiteral("the PostgreSQL 15 server (Debian's postgresql package) is not "
                               "installed in ") +
                binDir();
            return false;
        }
        if (!m_dir.isValid()) {
            m_error = QStringLiteral("no temporary directory");
            return false;
        }
        // The socket folder has to exist before giveToNobody, which changes its owner too. The
        // data folder is left to initdb, which makes it as the user it runs as.
        QDir(m_dir.path()).mkdir(QStringLiteral("socket"));
        if (geteuid() == 0 && !giveToNobody())
            return false;
        // The C locale keeps sorting independent of the machine's settings.
        if (!run(QStringLiteral("initdb"),
                 {QStringLiteral("-D"), dataDir(), QStringLiteral("-U"), QStringLiteral("velmora"),
                  QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("-E"),
                  QStringLiteral("UTF8"), QStringLiteral("--locale=C")}))
            return false;
        // Truncating drops the rules initdb wrote, so the lines written here are the whole file;
        // under root the file also keeps nobody as its owner. PostgreSQL takes the first line that
        // matches a connection, so a line of hbaLines can ask even velmora for a password. A user
        // whom no line matches is refused.
        QFile hba(dataDir() + QStringLiteral("/pg_hba.conf"));
        if (!hba.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            m_error = QStringLiteral("cannot write pg_hba.conf");
            return false;
        }
        for (const QString &line : hbaLines)
            hba.write(line.toUtf8() + '\n');
        hba.write("local all velmora trust\n");
        hba.close();
        // With -w the tool returns only when the server accepts connections, or fails after the 60
        // seconds of -t. The text after -o goes to the server and is split at blanks, so the
        // socket path must hold none.
        if (!run(QStringLiteral("pg_ctl"),
                 {QStringLiteral("-D"), dataDir(), QStringLiteral("-l"),
                  m_dir.filePath(QStringLiteral("server.log")), QStringLiteral("-w"),
                  QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("-o"),
                  QStringLiteral("-k %1 -c listen_addresses=''").arg(socketDir()),
                  QStringLiteral("start")}))
            return false;
        m_running = true;
        return true;
    }

    // Can be called more than once: m_running is cleared, so the destructor does nothing after an
    // explicit stop. The fast mode ends open sessions instead of waiting for the clients to leave.
    void stop()
    {
        if (m_running)
            run(QStringLiteral("pg_ctl"),
                {QStringLiteral("-D"), dataDir(), QStringLiteral("-m"), QStringLiteral("fast"),
                 QStringLiteral("-w"), QStringLiteral("stop")});
        m_running = false;
    }

    QString error() const { return m_error; }
    QString socketDir() const { return m_dir.filePath(QStringLiteral("socket")); }
    QString path() const { return m_dir.path(); }
    // The folder's slashes are encoded, /tmp/x becoming %2Ftmp%2Fx. All three values go into one
    // arg() call, because a chained call would take the %2 of such a path for a place marker.
    QString url(const QString &user, const QString &database = QStringLiteral("postgres")) const
    {
        return QStringLiteral("postgresql://%1@/%2?host=%3")
            .arg(user, database, QString::fromUtf8(QUrl::toPercentEncoding(socketDir())));
    }

private:
    QString dataDir() const { return m_dir.filePath(QStringLiteral("data")); }

    // A QTemporaryDir is open to its owner only, so without the change of owner nobody could not
    // even enter it.
    bool giveToNobody()
    {
        const passwd *nobody = getpwnam("nobody");
        if (!nobody) {
            m_error = QStringLiteral("running as root and there is no user nobody to run "
                                     "PostgreSQL as");
            return false;
        }
        for (const QString &path : {m_dir.path(), socketDir()})
            if (chown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid) != 0) {
                m_error = QStringLiteral("cannot give ") + path + QStringLiteral(" to nobody");
                return false;
            }
        return true;
    }

    // Runs a tool to its end; only a normal exit with code 0 counts as success. Its output, errors
    // included, becomes the message otherwise.
    bool run(const QString &tool, const QStringList &arguments)
    {
        QProcess process;
        QString program = binDir() + u'/' + tool;
        QStringList args = arguments;
        // The "--" ends runuser's own options, so that the -D after the program reaches the tool.
        if (geteuid() == 0) {
            args.prepend(program);
            args =
                QStringList{QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--")} +
                args;
            program = QStringLiteral("/usr/sbin/runuser");
        }
        // The caller's working directory may be one that nobody cannot enter; this one belongs to
        // it.
        process.setWorkingDirectory(m_dir.path());
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, args);
        // The wait is longer than the 60 seconds given to pg_ctl, which can therefore report its
        // own timeout first.
        if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0) {
            m_error = tool + QStringLiteral(" failed: ") +
                      QString::fromLocal8Bit(process.readAll()).trimmed();
            return false;
        }
        return true;
    }

    QTemporaryDir m_dir;
    QString m_error;
    // True only between a start that succeeded and the next stop.
    bool m_running = false;
};
