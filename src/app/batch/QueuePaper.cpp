/*
 * Works out the paper and margins of a print queue from the page layout Qt holds for it, with A4
 * as the fallback when Qt names no printer.
 */
#include "QueuePaper.h"

#include "Printer.h"

#include <QCoreApplication>

QueuePaper queuePaper(const QString &queue)
{
    QtPrinter printer;
    if (!queue.isEmpty()) {
        printer.useQueue(queue);
        // The note stays empty, as the sheet is the queue's own.
        return {sheetOf(printer), {}};
    }
    // Qt names no printer when CUPS has no server or no default queue.
    if (printer.qprinter().printerName().isEmpty())
        return {PaperSheet::a4(),
                QCoreApplication::translate("Batch", "No CUPS printer to ask for its paper: A4 "
                                                     "with margins of 12 points (4.2 mm) stands "
                                                     "in for it")};
    return {sheetOf(printer), {}};
}

PaperSheet sheetOf(const QtPrinter &printer)
{
    return PaperSheet::fromPageLayout(printer.qprinter().pageLayout());
}
