#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace TestSupport {

// A CUPS server of the test's own (tests/support/private-cups), in a fresh
// directory that the filters, running as lp, can read: its own config, socket
// and spool, and a default PDF queue whose jobs land in jobFile(). cupsd runs
// as root only; without root, started() is false and error() says why.
//
//   TestSupport::PrivateCups cups;
//   if (!cups.started()) QSKIP(qPrintable(cups.error()));
//   cups.useInThisProcess();   // libcups (and Qt) of this process talk to it
//   ... print ...
//   QVERIFY(cups.waitIdle());  // every job written to jobFile()
//
// A child process finds the server through CUPS_SERVER=server(). The server
// keeps the document of every job as it was sent (jobDocument()).
class PrivateCups
{
public:
    explicit PrivateCups(const QString &queue = QStringLiteral("velmora"));
    ~PrivateCups();
    PrivateCups(const PrivateCups &) = delete;
    PrivateCups &operator=(const PrivateCups &) = delete;

    bool started() const { return !m_server.isEmpty(); }
    QString error() const { return m_error; }
    QString queue() const { return m_queue; }
    // The value for CUPS_SERVER: the server's unix socket.
    QString server() const { return m_server; }
    QString directory() const { return m_dir.path(); }
    QString jobFile() const { return m_dir.filePath(QStringLiteral("out/job.pdf")); }

    // Points CUPS_SERVER and libcups of this process at this server.
    void useInThisProcess() const;
    // Waits until no job is pending; false on a time-out.
    bool waitIdle();
    // Runs a CUPS command-line tool (lpadmin, cupsreject, ...) against this
    // server; false, with error() set, when it fails.
    bool run(const QString &program, const QStringList &arguments);
    // Makes a class of the queues, adding each that is not there yet as a PDF
    // queue whose jobs land in out/QUEUE.pdf; false, with error() set, when
    // that fails.
    bool addClass(const QString &name, const QStringList &queues);
    // The file of the document job id was sent, as the server keeps it.
    QString jobDocument(int id) const;
    // What the server says of job id, after useInThisProcess(): its
    // attributes by name, each value as text ("completed", a URI, "1");
    // empty, with error() set, when it cannot be asked.
    QMap<QString, QString> jobAttributes(int id);
    // Stops the server; it is stopped at destruction anyway.
    void stop();

private:
    bool script(const QStringList &arguments, QString *output = nullptr);

    QTemporaryDir m_dir;
    QString m_queue;
    QString m_server;
    QString m_error;
};

} // namespace TestSupport
