#include "CommandSupport.h"

#include "FilePath.h"
#include "Printer.h"

#include <QCoreApplication>
#include <QThread>

namespace {

QString stateName(PrintJob::State state)
{
    switch (state) {
    case PrintJob::State::Pending:
        return QCoreApplication::translate("Batch", "pending");
    case PrintJob::State::Held:
        return QCoreApplication::translate("Batch", "held");
    case PrintJob::State::Processing:
        return QCoreApplication::translate("Batch", "processing");
    case PrintJob::State::Stopped:
        return QCoreApplication::translate("Batch", "stopped");
    case PrintJob::State::Cancelled:
        return QCoreApplication::translate("Batch", "cancelled");
    case PrintJob::State::Aborted:
        return QCoreApplication::translate("Batch", "aborted");
    case PrintJob::State::Completed:
        return QCoreApplication::translate("Batch", "completed");
    case PrintJob::State::Ended:
        return QCoreApplication::translate("Batch", "ended (the server keeps no record of how)");
    }
    return {};
}

} // namespace

void say(std::FILE *to, const QString &text)
{
    std::fprintf(to, "%s\n", qUtf8Printable(FilePath::shown(text)));
    std::fflush(to);
}

void fail(const QString &message)
{
    say(stderr, QStringLiteral("velmora-batch: ") + message);
}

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
            QThread::msleep(JobPollMs);
        }
    } catch (const Exception &e) {
        fail(QCoreApplication::translate("Batch", "Cannot follow the print jobs: %1")
                 .arg(e.message()));
        return false;
    }
    bool ok = true;
    for (const PrintJob &job : states) {
        QString line = QCoreApplication::translate("Batch", "Job %1-%2: %3")
                           .arg(job.queue)
                           .arg(job.id)
                           .arg(stateName(job.state));
        if (!job.reason.isEmpty())
            line += QStringLiteral(" (%1)").arg(job.reason);
        say(stdout, line);
        ok = ok && job.printed();
    }
    return ok;
}
