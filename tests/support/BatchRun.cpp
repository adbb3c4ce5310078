/*
 * Runs the batch program for tests in two ways and collects its exit code and output. runBatch
 * goes through QProcess with arguments as text; runBatchBytes goes through BatchProcess, which
 * spawns the program itself so that the argument bytes arrive untouched. BatchProcess sends output
 * to files in its temporary folder and keeps the process id until reap() has collected the end.
 * Both ways take an environment, which batchEnvironment or pdfOnlyEnvironment can build.
 */
#include "BatchRun.h"

#include "TestSupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

namespace TestSupport {

QProcessEnvironment batchEnvironment(const QString &configHome, const QString &cupsServer)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    if (!cupsServer.isEmpty())
        env.insert(QStringLiteral("CUPS_SERVER"), cupsServer);
    else
        env.remove(QStringLiteral("CUPS_SERVER"));
    return env;
}

QProcessEnvironment pdfOnlyEnvironment(const QTemporaryDir &folder)
{
    return batchEnvironment(folder.filePath(QStringLiteral("config")),
                            folder.filePath(QStringLiteral("no-server")));
}

void prepareBatchFolder(const QTemporaryDir &folder, const QString &layoutText)
{
    // A failed QVERIFY returns from this function only, so a caller that must not go on has to
    // check QTest::currentTestFailed().
    QVERIFY2(QFileInfo(qEnvironmentVariable("VELMORA_BATCH_BINARY")).isExecutable(),
             "VELMORA_BATCH_BINARY");
    QVERIFY(folder.isValid());
    writeFile(folder.filePath(QStringLiteral("layout.ini")), layoutText.toUtf8());
    QProcess iconv;
    iconv.start(QStringLiteral("iconv"),
                {QStringLiteral("-f"), QStringLiteral("UTF-8"), QStringLiteral("-t"),
                 QStringLiteral("GBK"), folder.filePath(QStringLiteral("layout.ini")),
                 QStringLiteral("-o"), folder.filePath(QStringLiteral("card.ini"))});
    // iconv exits with an error when the layout holds a character GBK cannot express.
    QVERIFY(iconv.waitForFinished() && iconv.exitCode() == 0);
    // mkdir returns false for a folder that exists, so preparing the same folder twice fails the
    // test.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("config")));
}

Ran runBatch(const QStringList &arguments, const QProcessEnvironment &env,
             const QString &workingDirectory)
{
    QProcess process;
    process.setProcessEnvironment(env);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start(qEnvironmentVariable("VELMORA_BATCH_BINARY"), arguments);
    Ran ran;
    // Also false when the program could not be started; Ran then keeps its exit code of -1.
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        ran.err = QStringLiteral("did not finish: ") + process.errorString();
        return ran;
    }
    ran.exitCode = process.exitCode();
    ran.out = QString::fromUtf8(process.readAllStandardOutput());
    ran.err = QString::fromUtf8(process.readAllStandardError());
    return ran;
}

BatchProcess::BatchProcess(const QList<QByteArray> &arguments, const QProcessEnvironment &env)
{
    const QByteArray binary = QFile::encodeName(qEnvironmentVariable("VELMORA_BATCH_BINARY"));
    QList<QByteArray> argv{binary};
    argv += arguments;
    std::vector<char *> args;
    // args only points into the arrays held by argv, so argv must stay alive and unchanged until
    // the spawn.
    for (QByteArray &a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    QList<QByteArray> environment;
    for (const QString &entry : env.toStringList())
        environment << entry.toUtf8();
    std::vector<char *> envp;
    for (QByteArray &e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    const QByteArray out = QFile::encodeName(m_outputs.filePath("out"));
    const QByteArray err = QFile::encodeName(m_outputs.filePath("err"));
    // The child opens these in place of its standard streams. Files, unlike pipes, cannot fill up
    // and block it while nobody reads.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.constData(), O_WRONLY | O_CREAT, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.constData(), O_WRONLY | O_CREAT, 0600);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Ignored signals and the signal mask are inherited across exec, so both are reset here; the
    // flags below make the spawn apply the two sets.
    sigset_t defaults, none;
    sigemptyset(&defaults);
    for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        sigaddset(&defaults, s);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = -1;
    // posix_spawn returns an error number, 0 for success. On failure m_pid stays -1 and started()
    // is false.
    if (m_outputs.isValid() &&
        posix_spawn(&pid, binary.constData(), &actions, &attributes, args.data(), envp.data()) == 0)
        m_pid = pid;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
}

BatchProcess::~BatchProcess()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        reap(true);
    }
}

// Collects the end once and returns true when no process is left to wait for, which includes one
// never started. Clearing m_pid keeps later signals from a reused process id, and also turns
// started() false, so ask that before waiting.
bool BatchProcess::reap(bool block)
{
    if (m_pid <= 0)
        return true;
    int status = 0;
    const pid_t done = ::waitpid(m_pid, &status, block ? 0 : WNOHANG);
    // With WNOHANG, waitpid gives 0 while the process still runs.
    if (done != m_pid)
        return false;
    m_pid = -1;
    if (WIFEXITED(status))
        m_exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        m_signal = WTERMSIG(status);
    return true;
}

bool BatchProcess::running()
{
    return !reap(false);
}

void BatchProcess::sendSignal(int signal) const
{
    // Until it is reaped the process stays ours, even once it has ended.
    if (m_pid > 0)
        ::kill(m_pid, signal);
}

bool BatchProcess::waitForEnd(int timeoutMs)
{
    for (QDeadlineTimer deadline(timeoutMs); !deadline.hasExpired();) {
        if (reap(false))
            return true;
        QThread::msleep(5);
    }
    // One last look, for an end during the final sleep or a timeout of 0, where the loop never
    // runs.
    return reap(false);
}

QString BatchProcess::out() const
{
    QFile file(m_outputs.filePath("out"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString BatchProcess::err() const
{
    QFile file(m_outputs.filePath("err"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString BatchProcess::describe() const
{
    const QString end = m_signal != 0 ? QStringLiteral("signal %1").arg(m_signal)
                                      : QStringLiteral("exit %1").arg(m_exitCode);
    // The two-argument arg() fills both places in one pass, so a %2 within the output is left as
    // it is.
    return end + QStringLiteral("\nstdout: %1\nstderr: %2").arg(out(), err());
}

Ran runBatchBytes(const QList<QByteArray> &arguments, const QProcessEnvironment &env)
{
    BatchProcess process(arguments, env);
    Ran ran;
    // started() comes first because waitForEnd would return true for a process that never ran.
    // After a timeout the destructor kills it.
    if (!process.started() || !process.waitForEnd(300000)) {
        ran.err = QStringLiteral("did not start or did not finish");
        return ran;
    }
    ran.exitCode = process.signal() != 0 ? -1 : process.exitCode();
    ran.out = process.out();
    ran.err = process.err();
    return ran;
}

} // namespace TestSupport
