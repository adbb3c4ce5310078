#pragma once

#include <QList>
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

// One place a queue can take its paper from: a tray, the manual feed, or the
// printer's own choice. key is what the user names it by (--media-source, the
// settings); option and value are the job option that picks it.
struct MediaSource
{
    QString key;
    QString name; // in the user's words
    QString option;
    QString value;
    bool isDefault = false;

    bool operator==(const MediaSource &) const = default;
};

// A source's name in the user's words: the printer's own choice, the manual
// feed and numbered trays in words of ours, any other as its driver describes
// it (given), else as the key it has.
QString mediaSourceName(const QString &key, const QString &given = {});

// The paper sources of a driver's description (its InputSlot choices, then its
// manual feed when it has one), in the driver's order.
QList<MediaSource> mediaSourcesOfDriver(const QByteArray &description);

// The sources of a queue without a driver, from the keywords the printer
// reports (media-source-supported), the first named def the default.
QList<MediaSource> mediaSourcesOfKeywords(const QStringList &keywords, const QString &def);

// The source whose key (or name) is text, ignoring case; nullptr when none is.
const MediaSource *findMediaSource(const QList<MediaSource> &sources, const QString &text);
