/*
 * Prints the journal of print runs as text lines on standard output. The options are checked
 * first, then the journal is read and cut down to the newest runs when a number was given, and
 * each remaining entry is formatted from its own fields. Warnings from the reading go to standard
 * error before the list starts.
 */
#include "HistoryCommand.h"

#include "CommandLine.h"
#include "CommandSupport.h"
#include "PrintJournal.h"
#include "PrintedRecords.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(Batch)
};

// "2026-12-19 09:30:12  class.csv -> office  records 1–20  3 not printed:
// records 18–20".
QString runLine(const JournalRun &run)
{
    const QString data =
        run.dataFile.isEmpty() ? Text::tr("(no data)") : QFileInfo(run.dataFile).fileName();
    // One arg() call with all five strings fills the places in a single pass, so a file name
    // holding %1 is not taken for a place.
    QString line = Text::tr("%1  %2 -> %3  records %4  %5")
                       .arg(run.started.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), data,
                            run.destination(), recordRanges(run.records), run.result());
    if (run.finished() && !run.notPrinted.isEmpty())
        line += Text::tr(": records %1").arg(recordRanges(run.notPrinted));
    // Only the first line of the error is shown, so that a longer message does not break the
    // list's one-line form.
    if (!run.error.isEmpty())
        line += Text::tr(" (%1)").arg(run.error.section(u'\n', 0, 0));
    return line;
}

} // namespace

void HistoryCommand::describe(QCommandLineParser &parser) const
{
    parser.setApplicationDescription(
        Text::tr("Lists the print runs, of the merge window and of print, newest last: when, the "
                 "data, the printer or PDF file, the records and what came of them."));
    parser.addPositionalArgument(QStringLiteral("history"), QString(), QStringLiteral("history"));
    parser.addOption(
        {QStringLiteral("last"), Text::tr("Only the last N runs."), QStringLiteral("N")});
}

int HistoryCommand::run(const CommandLine &line) const
{
    line.refuseArgumentsAfter(1);
    // -1 stands for no limit.
    qsizetype last = -1;
    if (line.isSet(QStringLiteral("last"))) {
        bool ok = false;
        last = line.value(QStringLiteral("last")).toLongLong(&ok);
        if (!ok || last < 1)
            throw EBadInput(Text::tr("--last takes a number of runs, 1 or more"));
    }
    const PrintJournal journal;
    QStringList warnings;
    QList<JournalRun> runs = journal.runs(&warnings);
    for (const QString &warning : std::as_const(warnings))
        fail(warning);
    // The newest runs are at the end: with 10 runs and --last 3, mid(7) keeps the final three.
    if (last >= 0 && runs.size() > last)
        runs = runs.mid(runs.size() - last);
    for (const JournalRun &run : std::as_const(runs))
        std::fputs(qPrintable(runLine(run) + u'\n'), stdout);
    std::fflush(stdout);
    return Success;
}
