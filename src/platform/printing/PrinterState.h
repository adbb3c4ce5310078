#pragma once

#include <QString>
#include <QStringList>

// What a printer-state-reasons keyword (offline-report, media-empty-error,
// toner-low-warning, ...) means to the person at the printer, and what to do
// about it; both empty-free for the reasons we know, the keyword itself and
// no advice for one we do not.
struct PrinterReason
{
    QString text;
    QString advice;
};
PrinterReason printerReason(const QString &keyword);

// What a job-state-reasons keyword (printer-stopped, job-canceled-by-user,
// ...) says of a job, in the user's words; empty for one that only repeats
// the job's state (job-printing, job-completed-successfully, none), the
// keyword itself for one we do not know.
QString jobReasonText(const QString &keyword);
// The job's reasons as one text, each in the user's words.
QString jobReasonsText(const QStringList &keywords);

// A queue as CUPS describes it before a print.
struct QueueState
{
    QString queue;
    bool stopped = false; // disabled, or halted by a failed job
    bool acceptingJobs = true;
    QString message;     // the administrator's or the printer's own words
    QStringList reasons; // printer-state-reasons, without "none"

    // Whether a job sent now would only wait, or be refused.
    bool blocked() const { return stopped || !acceptingJobs; }
    // What is wrong, each with what to do: "out of paper: load paper".
    // Empty when nothing is.
    QStringList problems() const;
};
