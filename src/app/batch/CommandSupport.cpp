/*
 * Holds what the commands need around their real work: messages on stdout and stderr, the turning
 * of exceptions into exit codes, the guard against writing over an input, and the handling of the
 * printer and its CUPS jobs. A command runs inside runCommand(), which reports what it throws. For
 * print jobs, followJobs() polls until they are finished or the wait is interrupted, and
 * cancelJobs() stops what is left and sums up the pages. Both take the jobs as sent and ask the
 * server for fresh states.
 */
#include "CommandSupport.h"

#include "FilePath.h"
#include "Printer.h"
#include "SignalCleanup.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <algorithm>

namespace {

// How long the cancelled jobs are given to end.
constexpr int CancelSettleMs = 10000;

} // namespace

void say(std::FILE *to, const QString &text)
{
    // The text is passed as an argument and not as the format, so a percent sign in a file name
    // stays harmless to fprintf.
    std::fprintf(to, "%s\n", qUtf8Printable(FilePath::shown(text)));
    // Stdout is buffered in blocks when it goes to a pipe or a file; without the flush its lines
    // would come late and out of step with those on stderr.
    std::fflush(to);
}

void fail(const QString &message)
{
    say(stderr, QStringLiteral("velmora-batch: ") + message);
}

void saySheet(const RecordSource &source, const QString &dataFile)
{
    // A source without sheets gives an empty name and nothing is said. The line goes to stderr so
    // that stdout keeps to the command's own results.
    const QString sheet = source.sheetName();
    if (sheet.isEmpty())
        return;
    //: %1 the sheet's name, %2 the file
    say(stderr, QStringLiteral("velmora-batch: ") +
                    QCoreApplication::translate("Batch", "Records from the sheet \"%1\" of %2")
                        .arg(sheet, dataFile));
}

QString sheetHint(const RecordSource &source)
{
    const QStringList sheets = source.sheetNames();
    // With fewer than two sheets there is no other one to point to, so the hint is empty.
    if (sheets.size() < 2)
        return {};
    return QCoreApplication::translate(
               "Batch", "they are the fields of the sheet \"%1\"; --sheet reads another (the "
                        "sheets are: %2)")
        .arg(source.sheetName(), sheets.join(QStringLiteral(", ")));
}

// The order of the handlers matters: EPrintFailed is an Exception too, and after the general
// handler it would end as BadInput.
int runCommand(const std::function<int()> &command)
{
    try {
        return command();
    } catch (const EPrintFailed &e) {
        fail(e.message());
        return PrintingFailed;
    } catch (const Exception &e) {
        // The layout, the data, the selection: input, and nothing printed.
        fail(e.message());
        return BadInput;
    }
}

// Has to be called before the output is opened. Files are compared by sameFile() and not by their
// names, and inputs that are empty, such as a data file not given, are passed over.
void refuseOutputOver(const QString &output, const QList<InputFile> &inputs)
{
    if (output.isEmpty())
        return;
    for (const auto &[input, what] : inputs)
        if (!input.isEmpty() && FilePath::sameFile(output, input))
            throw EBadInput(
                QCoreApplication::translate(
                    "Batch", "Nothing written: %1 is %2, which the output would replace")
                    .arg(output, what));
}

// The caller owns pdf and must keep it alive while the printer writes, since the printer is
// pointed at the temporary file that it holds. A PDF wins over a queue; with neither, the printer
// is left as it is.
void aimPrinter(QtPrinter &printer, std::optional<OutputFile> &pdf, const QString &queue,
                const QString &pdfFile)
{
    try {
        if (!pdfFile.isEmpty()) {
            pdf.emplace(pdfFile);
            printer.qprinter().setOutputFileName(pdf->temporaryName());
        } else if (!queue.isEmpty()) {
            printer.useQueue(queue);
        }
    } catch (const Exception &e) {
        throw EPrintFailed(e.message());
    }
}

void sayJobs(const QList<PrintJob> &states)
{
    for (const PrintJob &job : states) {
        say(stdout, QCoreApplication::translate("Batch", "Job %1-%2: %3")
                        .arg(job.queue)
                        .arg(job.id)
                        .arg(jobStateText(job)));
    }
}

// True means that the jobs all printed, which also holds for an empty list. An interrupt or a
// server that cannot be asked gives false without listing the jobs, and neither cancels anything.
bool followJobs(const QList<PrintJob> &jobs)
{
    if (jobs.isEmpty())
        return true;
    QList<PrintJob> states;
    try {
        for (;;) {
            states = jobStates(jobs);
            if (allFinished(states))
                break;
            // Sleeps between two polls but wakes for a signal, so Ctrl+C takes effect without
            // waiting for the jobs.
            if (SignalCleanup::waitUnlessInterrupted(JobPollMs))
                return false;
        }
    } catch (const Exception &e) {
        fail(QCoreApplication::translate("Batch", "Cannot follow the print jobs: %1")
                 .arg(e.message()));
        return false;
    }
    sayJobs(states);
    return std::all_of(states.cbegin(), states.cend(),
                       [](const PrintJob &job) { return job.printed(); });
}

QString cancelJobs(const QList<PrintJob> &jobs, qint64 plannedPages)
{
    // Cancelled, aborted or printed: nothing more will come of it. A job on
    // a stopped queue would still print once the queue is enabled.
    const auto over = [](const PrintJob &job) { return job.state >= PrintJob::State::Cancelled; };
    // Takes the states afresh, so that jobs which ended in the meantime are not sent a cancel.
    QList<PrintJob> states = jobStates(jobs);
    for (const PrintJob &job : states)
        if (!over(job))
            cancelJob(job);
    // CUPS settles a cancel within moments; a printer that takes longer to
    // stop is said as it stands.
    for (QDeadlineTimer settle(CancelSettleMs);
         !std::all_of(states.cbegin(), states.cend(), over) && !settle.hasExpired();) {
        // Polls five times as often as followJobs(), as a cancel is expected to settle quickly. If
        // the time runs out, the last states are the ones reported.
        QThread::msleep(JobPollMs / 5);
        states = jobStates(jobs);
    }
    sayJobs(states);
    qint64 printed = 0;
    qint64 unknown = 0;
    for (const PrintJob &job : states) {
        // A negative pagesCompleted means that the server gives no count. A job that printed is
        // then counted with the pages it was sent with, and one that did not adds nothing. With
        // one job at 3 pages completed and another printed with no count but 5 pages sent, printed
        // is 8 and unknown is 5.
        if (job.pagesCompleted >= 0) {
            printed += job.pagesCompleted;
        } else if (job.printed()) {
            printed += job.pages;
            unknown += job.pages;
        }
    }
    // %n is filled with the planned pages by translate() itself, and %1 with the printed ones by
    // arg().
    QString summary =
        QCoreApplication::translate("Batch",
                                    "Stopped by Ctrl+C: %1 of %n page(s) printed, the jobs "
                                    "still queued cancelled",
                                    nullptr, int(plannedPages))
            .arg(printed);
    if (unknown > 0)
        summary += QCoreApplication::translate("Batch", " (%1 of them as sent: the server does "
                                                        "not say whether they printed)")
                       .arg(unknown);
    return summary;
}
