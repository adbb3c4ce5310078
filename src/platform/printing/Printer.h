#pragma once

#include "Exception.h"
#include "PainterPrinter.h"
#include "PrintJob.h"
#include "PrinterState.h"

#include <QList>
#include <QPrinter>

// The file the printer was pointed at cannot be written; its message names
// the file as the printer was given it.
class EOutputFileError : public Exception
{
public:
    using Exception::Exception;
};

// The queue has no paper source of the name asked for; sources() are those it
// has, for a message that lists them.
class EUnknownMediaSource : public Exception
{
public:
    EUnknownMediaSource(const QString &queue, const QString &asked, QList<MediaSource> sources);
    const QString &queue() const { return m_queue; }
    const QString &asked() const { return m_asked; }
    const QList<MediaSource> &sources() const { return m_sources; }

private:
    QString m_queue;
    QString m_asked;
    QList<MediaSource> m_sources;
};

// The run's printer: a QPrinter at the printer's own resolution, which starts
// as the CUPS default queue and which Printer setup may point at any queue or
// at a PDF file. Documents on a queue go to CUPS as one PDF page that CUPS is
// asked not to scale.
class QtPrinter : public PainterPrinter
{
public:
    QtPrinter();
    ~QtPrinter() override;

    // For the Printer setup dialog, and for choosing a PDF file and its
    // resolution. Read anew at every BeginDoc.
    QPrinter &qprinter() { return m_printer; }
    const QPrinter &qprinter() const { return m_printer; }

    // Distance from the sheet's top edge to the printable area, device pixels.
    int topMargin() const override;

    // Points the printer at a CUPS queue, on the paper loaded in it, as
    // Printer setup would. Throws Exception, with the message BeginDoc would
    // give, when the server or the queue cannot be reached.
    void useQueue(const QString &name);

    // Keeps the number of every job the printer hands to a queue from now
    // on, for whoever follows them to their end; asking CUPS for it costs
    // two requests per document.
    void recordJobs() { m_recordJobs = true; }
    const QList<PrintJob> &jobs() const { return m_jobs; }

    // The document open on a queue now goes to it held, when it is ended,
    // so that a run stopped halfway can cancel it before anything of it is
    // printed; a document after it is printed as usual.
    void holdDocument();

    // The job's paper comes from this source of the queue's (mediaSources()),
    // from the next document on.
    void useMediaSource(const MediaSource &source);
    // The same for the source of the printer's queue that name names (its key
    // or its name, any case), which the batch's --media-source and the merge
    // window's choice both go through; an empty name leaves the choice to
    // the queue. Throws EUnknownMediaSource for a name the queue does not
    // have, Exception when CUPS cannot be asked.
    void useMediaSourceNamed(const QString &name);

protected:
    void openDocument(QPainter &painter) override;
    void closeDocument(QPainter &painter) override;
    void startNextPage(QPainter &painter) override;
    const QPaintDevice &metricsDevice() const override { return m_printer; }

private:
    void openOnQueue(QPainter &painter);
    static int newestJob(const QString &queue);
    void recordJob();

    QPrinter m_printer;
    bool m_onQueue = false;
    bool m_recordJobs = false;
    int m_jobFloor = 0;
    int m_pages = 0; // of the document open on the queue
    bool m_holding = false;
    QList<PrintJob> m_jobs;
};

// What CUPS says of the queue now: stopped, accepting jobs, and the
// printer's reasons. Throws Exception when CUPS cannot be asked.
QueueState queueState(const QString &queue);

// Cancels the job, on its way or printing; one that has ended already is
// left as it is. Throws Exception when CUPS refuses.
void cancelJob(const PrintJob &job);

// What CUPS says of the jobs now, in their order (with the pages completed
// where CUPS counts them); a job still waiting on a
// stopped queue counts as stopped. Throws Exception when CUPS cannot be asked.
QList<PrintJob> jobStates(const QList<PrintJob> &jobs);

// Where the queue can take its paper from, as its driver or the printer
// says; empty when it says nothing. Throws Exception when CUPS cannot be asked.
QList<MediaSource> mediaSources(const QString &queue);

// The one printer object of the run, made on first use.
QtPrinter &Printer();
