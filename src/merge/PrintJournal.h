#pragma once

#include "PrintJob.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// One print run as the journal keeps it: what was printed, where, and what
// came of it. A run without an end time is one the program never finished
// writing: it was killed, or the machine went down, while it printed.
struct JournalRun
{
    struct Job
    {
        int id = 0;
        QString state;  // the state's word, as the clerk was told it
        QString reason; // the print server's own word, where it gave one
    };

    QString id; // ties a run's end to its beginning
    QDateTime started;
    QDateTime ended; // not valid while the run is unfinished
    QString dataFile;
    QString layoutFile;
    QList<qint64> records; // the records' numbers in the data, in the order printed
    QString queue;         // empty for a PDF file
    QString pdfFile;
    QList<Job> jobs;
    QList<qint64> printed;    // the server says they printed
    QList<qint64> sent;       // handed over; the server does not say
    QList<qint64> notPrinted; // never out, cancelled or aborted
    QString error;            // why the run stopped, when it failed

    bool finished() const { return ended.isValid(); }
    // Whether some of its records are known not to have come out, or the
    // run never finished: a run worth going on with.
    bool incomplete() const { return !finished() || !notPrinted.isEmpty(); }
    // The records to print again to finish the run: those that did not come
    // out, or every one of an unfinished run's.
    QList<qint64> missing() const { return finished() ? notPrinted : records; }
    // What came of the run's records and its jobs, as far as it is known.
    void setOutcome(const class PrintedRecords &fates, const QList<PrintJob> &finalJobs);
    // The outcome in a few words: "unfinished", "3 not printed", ...
    QString result() const;
    // Where it went: the queue, or the PDF file's name.
    QString destination() const;
};

// The journal of print runs, a file of JSON lines in the user's data folder:
// a line when a run begins and one when it ends, each written whole with a
// single append, so that two programs printing at once never mix their lines
// and a run cut short leaves its beginning behind.
class PrintJournal
{
public:
    explicit PrintJournal(QString fileName = defaultFileName());

    // print-journal.jsonl in the data folder the merge programs share.
    static QString defaultFileName();
    QString fileName() const { return m_fileName; }

    // Writes the run's beginning, giving it an id and its start time.
    // Throws Exception when the journal cannot be written.
    void begin(JournalRun &run) const;
    // Writes the run's end, giving it its end time.
    void end(JournalRun &run) const;

    // The runs, oldest first. A line that cannot be read is skipped, and
    // said in warnings; the others are read all the same. A missing journal
    // has no runs.
    QList<JournalRun> runs(QStringList *warnings = nullptr) const;

private:
    void append(const QByteArray &line) const;

    QString m_fileName;
};
