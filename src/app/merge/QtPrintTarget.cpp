#include "QtPrintTarget.h"

#include "Printer.h"
#include "PrinterSetupDialog.h"

PrinterDevice &QtPrintTarget::device()
{
    return Printer();
}

QString QtPrintTarget::description() const
{
    const QPrinter &printer = Printer().qprinter();
    if (!printer.outputFileName().isEmpty())
        return QStringLiteral("PDF 文件 %1").arg(printer.outputFileName());
    if (printer.printerName().isEmpty())
        return QStringLiteral("没有打印机：请用“打印设置”选择打印机或 PDF 文件");
    return QStringLiteral("打印机 %1").arg(printer.printerName());
}

QString QtPrintTarget::outputFile() const
{
    return Printer().qprinter().outputFileName();
}

PaperSheet QtPrintTarget::sheet(QString *note) const
{
    const QPrinter &printer = Printer().qprinter();
    *note = QString();
    // Qt names no printer when CUPS has no server or no default queue.
    if (printer.outputFileName().isEmpty() && printer.printerName().isEmpty()) {
        *note = QStringLiteral("没有可以询问纸张的打印机，按 A4 纸预览");
        return PaperSheet::a4();
    }
    return PaperSheet::fromPageLayout(printer.pageLayout());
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

QList<PrintJob> QtPrintTarget::jobStates(const QList<PrintJob> &jobs) const
{
    return ::jobStates(jobs);
}
