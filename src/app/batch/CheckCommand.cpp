/*
 * Checks the selected records against the layout and the paper they are meant for, and reports on
 * stdout without printing. The request is read and its contradictions refused first, then the
 * layout is loaded and adjusted, the records are opened and merged with it, and the printer is set
 * up for measuring. CheckBatch does the checking and hands bad records and warnings back through
 * callbacks. Its result gives both the summary line and the exit code.
 */
#include "CheckCommand.h"

#include "CardLayout.h"
#include "CardMerge.h"
#include "CardsRequest.h"
#include "CommandLine.h"
#include "CommandSupport.h"
#include "DataSource.h"
#include "MergeBatch.h"
#include "MergeSession.h"
#include "Printer.h"
#include "QueuePaper.h"
#include "RecordSource.h"
#include "Settings.h"

#include <QCoreApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

// The queue the check measures for: the named one or the default; A4 when
// there is no CUPS printer to ask, as the preview has it.
void aimAtQueue(QtPrinter &printer, const QString &queue)
{
    // A queue that cannot be used is rethrown as EPrintFailed, so that runCommand() ends with
    // PrintingFailed; as a plain Exception it would count as bad input.
    if (!queue.isEmpty()) {
        try {
            printer.useQueue(queue);
        } catch (const Exception &e) {
            throw EPrintFailed(e.message());
        }
        return;
    }
    // An empty printer name means that Qt found no default printer. When there is one, it is left
    // as Qt set it up.
    if (printer.qprinter().printerName().isEmpty()) {
        const QueuePaper paper = queuePaper(QString());
        if (!paper.note.isEmpty())
            fail(paper.note);
        const PaperSheet &sheet = paper.sheet;
        // QMarginsF wants the width of each margin, while the printable area's right and bottom
        // are positions counted from the sheet's left and top, hence the subtractions. On a sheet
        // 210 mm wide whose printable area ends at 205 mm, the right margin is 5 mm.
        printer.qprinter().setPageLayout(
            QPageLayout(QPageSize(sheet.size, QPageSize::Millimeter), QPageLayout::Portrait,
                        QMarginsF(sheet.printable.left(), sheet.printable.top(),
                                  sheet.size.width() - sheet.printable.right(),
                                  sheet.size.height() - sheet.printable.bottom()),
                        QPageLayout::Millimeter));
    }
}

} // namespace

void CheckCommand::describe(QCommandLineParser &parser) const
{
    CardsRequest::describe(parser);
}

int CheckCommand::run(const CommandLine &line) const
{
    const CardsRequest request = CardsRequest::read(line);
    // --count is enough here as well: numbered cards can be checked without a data file.
    if (!request.hasRecords())
        throw EBadInput(QCoreApplication::translate("Batch", "check needs --data"));
    // --printer and --pdf say what the cards are checked for.
    for (const char *option : {"copies", "job-per-card", "queue-anyway", "media-source"})
        if (line.isSet(QLatin1String(option)))
            throw EBadInput(QCoreApplication::translate("Batch", "check prints nothing: --%1 is "
                                                                 "for print")
                                .arg(QLatin1String(option)));
    if (!request.queue.isEmpty() && !request.pdfFile.isEmpty())
        throw EBadInput(QCoreApplication::translate("Batch", "Give --printer or --pdf, not both"));

    TCardLayout layout = LoadLayout(line.layoutFile());
    request.applyTo(layout);
    // A sheet whose cards do not fit its paper is refused before the data is read.
    const std::optional<SheetTemplate> sheet = request.sheet.sheetFor(layout);
    std::unique_ptr<RecordSource> source = request.openRecords();
    saySheet(*source, request.dataFile);
    // The lambda holds source by reference and asks for the sheet names when the hint is wanted,
    // so source must be declared before merge and outlive it.
    const CardMerge merge(layout, source->header(), [&source] { return sheetHint(*source); });
    // The cards are measured on the printer they are checked for.
    QtPrinter printer;
    // The sheet's paper is set for a PDF alone; a real queue keeps the paper it came with, and the
    // sheet reaches the check through the batch options.
    if (!request.pdfFile.isEmpty()) {
        printer.qprinter().setOutputFileName(request.pdfFile);
        if (sheet)
            useSheetPaper(printer.qprinter(), *sheet);
    } else
        aimAtQueue(printer, request.queue);
    const BatchCheck check = CheckBatch(
        merge, *source, request.selection, printer, [](const QString &bad) { say(stdout, bad); },
        [](const QString &warning) { say(stdout, warning); }, nullptr,
        BatchOptions{1, false, sheet, request.sheet.startOr1()});
    if (check.warnings > 0)
        say(stdout,
            QCoreApplication::translate("Batch", "%n record(s) checked, %1 bad, warnings: %2",
                                        nullptr, int(check.selected))
                .arg(check.bad)
                .arg(check.warnings));
    else
        say(stdout, QCoreApplication::translate("Batch", "%n record(s) checked, %1 bad", nullptr,
                                                int(check.selected))
                        .arg(check.bad));
    // Bad records have each been said: the exit code is enough.
    const PrintRefusal refusal = MergeSession::refusalOf(check);
    // A refusal for another reason has not been said yet, so it is thrown with its text, after the
    // summary is already out.
    if (refusal && refusal.reason != PrintRefusal::Reason::BadRecords)
        throw EBadInput(refusal.batchText());
    // Warnings change the exit code under --strict alone: with no refusal and 3 warnings the
    // result is Success, and BadInput with --strict.
    return refusal || (request.strict && check.warnings > 0) ? BadInput : Success;
}
