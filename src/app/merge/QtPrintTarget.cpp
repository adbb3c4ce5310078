#include "QtPrintTarget.h"

#include "Printer.h"
#include "PrinterSetupDialog.h"

#include <QCoreApplication>

PrinterDevice &QtPrintTarget::device()
{
    return Printer();
}

QString QtPrintTarget::description() const
{
    const QPrinter &printer = Printer().qprinter();
    if (!printer.outputFileName().isEmpty())
        return QCoreApplication::translate("QtPrintTarget", "PDF file %1")
            .arg(printer.outputFileName());
    if (printer.printerName().isEmpty())
        return QCoreApplication::translate(
            "QtPrintTarget", "No printer: choose a printer or a PDF file with Printer setup");
    return QCoreApplication::translate("QtPrintTarget", "Printer %1").arg(printer.printerName());
}

QString QtPrintTarget::outputFile() const
{
    return Printer().qprinter().outputFileName();
}

QString QtPrintTarget::queueName() const
{
    const QPrinter &printer = Printer().qprinter();
    return printer.outputFileName().isEmpty() ? printer.printerName() : QString();
}

PaperSheet QtPrintTarget::sheet(QString *note) const
{
    const QPrinter &printer = Printer().qprinter();
    *note = QString();
    // Qt names no printer when CUPS has no server or no default queue.
    if (printer.outputFileName().isEmpty() && printer.printerName().isEmpty()) {
        *note = QCoreApplication::translate(
            "QtPrintTarget", "No printer to ask for its paper: the preview is on A4");
        return PaperSheet::a4();
    }
    return PaperSheet::fromPageLayout(printer.pageLayout());
}

QList<PaperSource> QtPrintTarget::paperSources() const
{
    const QString queue = queueName();
    if (queue.isEmpty())
        return {};
    QList<PaperSource> sources;
    for (const MediaSource &source : mediaSources(queue))
        sources << PaperSource{source.key, source.name, source.isDefault};
    return sources;
}

void QtPrintTarget::usePaperSource(const QString &key)
{
    // A file has no trays; whatever a queue was given before is dropped.
    Printer().useMediaSourceNamed(queueName().isEmpty() ? QString() : key);
}

void QtPrintTarget::setUp(QWidget *parent)
{
    execPrinterSetupDialog(parent);
}

void QtPrintTarget::recordJobs()
{
    Printer().recordJobs();
}

QList<PrintJob> QtPrintTarget::jobs() const
{
    return Printer().jobs();
}

void QtPrintTarget::cancelJobs(const QList<PrintJob> &jobs)
{
    for (const PrintJob &job : jobs)
        cancelJob(job);
}

void QtPrintTarget::holdDocument()
{
    Printer().holdDocument();
}

QueueReport QtPrintTarget::queueReport() const
{
    const QPrinter &printer = Printer().qprinter();
    if (!printer.outputFileName().isEmpty() || printer.printerName().isEmpty())
        return {};
    const QueueState state = queueState(printer.printerName());
    return {state.stopped, state.acceptingJobs, state.problems()};
}

QList<PrintJob> QtPrintTarget::jobStates(const QList<PrintJob> &jobs) const
{
    return ::jobStates(jobs);
}
