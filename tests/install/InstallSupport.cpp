/*
 * Runs external tools for the install tests and extracts facts from their output and from desktop
 * entry files. run() blocks until the program ends or times out and records how far it got in a
 * Result, which describe() turns into failure text. neededLibraries() builds on run(), while
 * desktopEntryGroup() parses its file directly. Failures come back as flags or empty containers,
 * so callers have to check them.
 */
#include "InstallSupport.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTextStream>

namespace InstallSupport {

QString setting(const char *name)
{
    return qEnvironmentVariable(name);
}

QString Result::describe() const
{
    QString text = command;
    if (!started)
        return text + QStringLiteral(": could not be started");
    if (!finished)
        text += QStringLiteral(": did not finish in time");
    else if (crashed)
        text += QStringLiteral(": crashed");
    else
        text += QStringLiteral(": exit code %1").arg(exitCode);
    if (!out.isEmpty())
        text += QStringLiteral("\n--- stdout\n") + QString::fromUtf8(out);
    if (!err.isEmpty())
        text += QStringLiteral("\n--- stderr\n") + QString::fromUtf8(err);
    return text;
}

Result run(const QString &program, const QStringList &arguments, const QString &workingDirectory,
           const QProcessEnvironment &environment, int timeoutMs)
{
    Result result;
    // Joined for messages only; the process gets the list itself, so an argument with spaces stays
    // whole.
    result.command = (QStringList{program} + arguments).join(QLatin1Char(' '));
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start(program, arguments);
    result.started = process.waitForStarted(30000);
    if (!result.started)
        return result;
    result.finished = process.waitForFinished(timeoutMs);
    if (!result.finished) {
        process.kill();
        process.waitForFinished(5000);
    }
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    // A killed process also reports an abnormal exit, so a timeout is kept apart from a crash
    // here; in both cases exitCode stays -1.
    result.crashed = result.finished && process.exitStatus() != QProcess::NormalExit;
    if (result.finished && !result.crashed)
        result.exitCode = process.exitCode();
    return result;
}

// An unreadable file and an absent group both give an empty map; a repeated key keeps its last
// value.
QMap<QString, QString> desktopEntryGroup(const QString &path, const QString &group)
{
    QMap<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return keys;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    QString current;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            current = line.mid(1, line.size() - 2);
            continue;
        }
        // Splits at the first '=', so "Exec=a b=c" gives "Exec" and "a b=c"; lines with no '=' or
        // nothing before it are skipped.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (current == group && eq > 0)
            keys.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    return keys;
}

QStringList neededLibraries(const QString &file)
{
    const Result dynamic = run(QStringLiteral("objdump"), {QStringLiteral("-p"), file});
    if (!dynamic.ok()) {
        qWarning("%s", qPrintable(dynamic.describe()));
        return {};
    }
    QStringList needed;
    // Multiline mode lets ^ and $ match at each line: "  NEEDED  libjpeg.so.62" yields
    // "libjpeg.so.62".
    static const QRegularExpression neededLine(QStringLiteral(R"(^\s*NEEDED\s+(\S+)\s*$)"),
                                               QRegularExpression::MultilineOption);
    for (auto it = neededLine.globalMatch(QString::fromUtf8(dynamic.out)); it.hasNext();)
        needed << it.next().captured(1);
    return needed;
}

} // namespace InstallSupport
