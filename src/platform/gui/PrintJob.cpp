/*
 * Turns a print job's state into translated wording for display: jobStateWord picks one word for
 * the state, and jobStateText adds the reason in brackets when there is one.
 */
#include "PrintJob.h"

#include <QCoreApplication>

QString jobStateWord(PrintJob::State state)
{
    switch (state) {
    case PrintJob::State::Pending:
    case PrintJob::State::Held:
        // Handed over is all a clerk can be told: printed is said only of
        // a job the server says it completed.
        return QCoreApplication::translate("PrintJob", "sent");
    case PrintJob::State::Processing:
        return QCoreApplication::translate("PrintJob", "printing");
    case PrintJob::State::Completed:
        return QCoreApplication::translate("PrintJob", "printed");
    case PrintJob::State::Stopped:
        return QCoreApplication::translate("PrintJob", "stopped");
    case PrintJob::State::Cancelled:
        return QCoreApplication::translate("PrintJob", "cancelled");
    case PrintJob::State::Aborted:
        return QCoreApplication::translate("PrintJob", "aborted");
    case PrintJob::State::Ended:
        return QCoreApplication::translate("PrintJob", "ended");
    }
    // A state without a case above yields a null string.
    return {};
}

QString jobStateText(const PrintJob &job)
{
    QString why = job.reason;
    // Held shares the word "sent" with Pending, so the bracket has to tell them apart: reason "no
    // paper" gives "sent (held: no paper)", an empty one "sent (held)".
    if (job.state == PrintJob::State::Held)
        why = why.isEmpty() ? QCoreApplication::translate("PrintJob", "held")
                            : QCoreApplication::translate("PrintJob", "held: %1").arg(why);
    else if (job.state == PrintJob::State::Ended && why.isEmpty())
        why = QCoreApplication::translate("PrintJob", "the server keeps no record of how");
    if (why.isEmpty())
        return jobStateWord(job.state);
    // The two-argument arg fills both places in one pass, so a "%1" inside the reason stays as
    // text.
    return QCoreApplication::translate("PrintJob", "%1 (%2)").arg(jobStateWord(job.state), why);
}
