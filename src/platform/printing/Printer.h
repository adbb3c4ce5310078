#pragma once

#include "Exception.h"
#include "PainterPrinter.h"
#include "PrintJob.h"

#include <QList>
#include <QPrinter>

// The file the printer was pointed at cannot be written; its message names
// the file as the printer was given it.
class EOutputFileError : public Exception
{
public:
    using Exception::Exception;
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
    QList<PrintJob> m_jobs;
};

// What CUPS says of the jobs now, in their order; a job still waiting on a
// stopped queue counts as stopped. Throws Exception when CUPS cannot be asked.
QList<PrintJob> jobStates(const QList<PrintJob> &jobs);

// The one printer object of the run, made on first use.
QtPrinter &Printer();
