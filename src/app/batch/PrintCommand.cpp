#include "PrintCommand.h"

#include "CardCheck.h"
#include "CardLayout.h"
#include "CardMerge.h"
#include "CardsRequest.h"
#include "CommandLine.h"
#include "CommandSupport.h"
#include "DataSource.h"
#include "Exception.h"
#include "MergeBatch.h"
#include "MergeSession.h"
#include "OutputFile.h"
#include "PrintJournal.h"
#include "PrintedRecords.h"
#include "Printer.h"
#include "Progress.h"
#include "QueuePaper.h"
#include "RecordSource.h"
#include "RecordSpool.h"
#include "Settings.h"
#include "SheetPrint.h"
#include "SignalCleanup.h"
#include "TemporaryFolder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSet>
#include <cmath>
#include <memory>
#include <optional>
#include <unistd.h>
#include <utility>

namespace {

class PrintRun
{
    Q_DECLARE_TR_FUNCTIONS(Batch)

public:
    PrintRun(const CardsRequest &request, const QString &layoutFile)
        : m_request(request), m_layoutFile(layoutFile), m_layout(LoadLayout(layoutFile)),
          m_sheet(request.sheet.sheetFor(m_layout))
    {
        if (m_sheet && m_request.jobPerCard)
            throw EBadInput(tr("--job-per-card sends a job for each card, and a sheet holds "
                               "several: give --sheet-template none"));
        m_request.applyTo(m_layout);
    }

    int print()
    {
        refuseOutputOver(m_request.pdfFile,
                         {{SettingsFilePath(m_layoutFile), tr("the layout file")},
                          {m_request.dataFile, tr("the data file")}});

        // 1. The data, opened once, and the spool its checked records are
        // kept in (in the user's temporary folder, not the run's own).
        std::optional<CardMerge> merge;
        std::unique_ptr<RecordSource> source;
        std::optional<RecordSpool> spool;
        if (m_request.hasRecords()) {
            source = m_request.openRecords();
            saySheet(*source, m_request.dataFile);
            merge.emplace(m_layout, source->header(), [&source] { return sheetHint(*source); });
            try {
                spool.emplace(source->header());
            } catch (const ESpoolError &e) {
                throw EPrintFailed(e.message());
            }
        }

        // 2. The output, whose paper and resolution the check measures on.
        // What is sent to a queue passes through temporary files of Qt's,
        // which must not outlive the run. Bad input is still said before a
        // printer that cannot be reached.
        std::optional<TemporaryFolder> jobFiles;
        if (m_request.pdfFile.isEmpty())
            jobFiles.emplace();
        QtPrinter printer;
        std::optional<OutputFile> pdf;
        try {
            aimPrinter(printer, pdf, m_request.queue, m_request.pdfFile);
        } catch (const EPrintFailed &) {
            checkWithoutPrinter(merge ? &*merge : nullptr, source.get());
            throw;
        }
        if (m_sheet)
            aimAtSheet(printer, pdf.has_value());
        else if (!pdf)
            // A card a page is laid out on A4, as the merge window says too.
            warnOfPaper(printer, PaperSheet::a4().size);

        // 3. Everything is checked before the first page is sent, each card
        // where it will print, and the records are kept as they were
        // checked: the data is read only once.
        const BatchOptions options{m_request.copies, m_request.jobPerCard, m_sheet,
                                   m_request.sheet.startOr1()};
        qint64 cards = 1;
        if (merge) {
            BatchCheck check;
            try {
                check = CheckBatch(
                    *merge, *source, m_request.selection, printer,
                    [](const QString &line) { fail(line); },
                    [](const QString &line) { fail(line); }, &*spool, options);
            } catch (const ESpoolError &e) {
                throw EPrintFailed(e.message());
            }
            if (const PrintRefusal refusal = MergeSession::refusalOf(check))
                throw EBadInput(refusal.batchText());
            if (m_request.strict && check.warnings > 0)
                throw EBadInput(tr("Nothing printed: %n warning(s), and --strict", nullptr,
                                   int(check.warnings)));
            cards = check.selected;
            for (qint64 number = 1; number <= check.records; ++number)
                if (m_request.selection.contains(number))
                    m_run.records << number;
        } else if (const QString problem = CardProblem(m_layout); !problem.isEmpty()) {
            throw EBadInput(tr("Nothing printed: %1").arg(problem));
        } else {
            CardCheck cardCheck(printer);
            QSet<QString> facesSaid;
            const CardFindings found = CheckCardFindings(
                m_layout, cardCheck, facesSaid,
                m_sheet ? SheetOrigin(*m_sheet, options.start - 1, printer) : QPoint(),
                m_sheet ? std::optional<QSizeF>(m_sheet->card) : std::nullopt);
            for (const QString &warning : found.warnings)
                fail(BatchWarningLine(warning));
            if (!found.errors.isEmpty()) {
                // The first is said with the verdict; the others before it.
                for (const QString &error : found.errors.mid(1))
                    fail(error);
                throw EBadInput(tr("Nothing printed: %1").arg(found.errors.first()));
            }
            if (m_request.strict && !found.warnings.isEmpty())
                throw EBadInput(tr("Nothing printed: %n warning(s), and --strict", nullptr,
                                   int(found.warnings.size())));
        }

        // From here on Ctrl+C cancels what was sent to the queue.
        std::optional<SignalCleanup::CancelOnInterrupt> cancel;
        if (!pdf) {
            checkQueue(printer.qprinter().printerName());
            useMediaSource(printer);
            printer.recordJobs();
            cancel.emplace();
        }

        beginJournal(pdf ? QString() : printer.qprinter().printerName());

        // 4. The pages, as one job or one per card.
        const qint64 pages =
            m_sheet ? m_sheet->sheetsFor(cards * m_request.copies, m_request.sheet.startOr1())
                    : cards * m_request.copies;
        Progress progress(cards * m_request.copies, stderr, ::isatty(STDERR_FILENO) == 1);
        const auto pageDone = [&] {
            progress.pageDone();
            ++m_drawn;
            if (SignalCleanup::interrupted()) {
                printer.holdDocument();
                throw EPrintFailed(tr("Stopped by Ctrl+C"));
            }
        };
        try {
            if (merge) {
                const std::unique_ptr<RecordSource> records = spool->records();
                PrintBatch(*merge, *records, RecordSelection(), printer, options, pageDone);
            } else {
                bool given = false;
                const auto once = [&](TCardLayout &card) {
                    card = m_layout;
                    return !std::exchange(given, true);
                };
                PrintCards(once, printer, options, pageDone);
            }
        } catch (const EOutputFileError &e) {
            // The printer knows the file only by its temporary name.
            progress.finish();
            const QString failure = pdf ? pdf->writeFailure() : e.message();
            endJournal(printer, pdf.has_value(), failure);
            throw EPrintFailed(failure);
        } catch (const Exception &e) {
            progress.finish();
            if (SignalCleanup::interrupted())
                cancelled(printer, pages);
            followJobs(printer.jobs());
            endJournal(printer, pdf.has_value(), e.message());
            throw EPrintFailed(e.message());
        }
        progress.finish();

        // 5. The file in place, or the jobs followed to their end.
        if (pdf) {
            try {
                pdf->commit();
            } catch (const Exception &e) {
                endJournal(printer, true, e.message());
                throw EPrintFailed(e.message());
            }
            endJournal(printer, true, QString());
            return Success;
        }
        const bool printed = followJobs(printer.jobs());
        if (SignalCleanup::interrupted())
            cancelled(printer, pages);
        endJournal(printer, false, QString());
        return printed ? Success : PrintingFailed;
    }

private:
    // A PDF file takes the sheet's paper; a queue has its own loaded, and
    // one of another size is said, as the cards would not meet the sheet's
    // places.
    void aimAtSheet(QtPrinter &printer, bool toPdf) const
    {
        if (toPdf) {
            useSheetPaper(printer.qprinter(), *m_sheet);
            return;
        }
        warnOfPaper(printer, m_sheet->paper);
    }

    static void warnOfPaper(const QtPrinter &printer, const QSizeF &layoutPaper)
    {
        if (const QString mismatch = paperMismatch(sheetOf(printer).size, layoutPaper);
            !mismatch.isEmpty())
            fail(tr("Warning: %1").arg(mismatch));
    }

    // The check before a print whose printer cannot be reached: what was bad
    // input before there was a printer to measure on is still said first.
    void checkWithoutPrinter(const CardMerge *merge, RecordSource *source) const
    {
        if (!merge) {
            if (const QString problem = CardProblem(m_layout); !problem.isEmpty())
                throw EBadInput(tr("Nothing printed: %1").arg(problem));
            return;
        }
        const BatchCheck check = CheckBatch(*merge, *source, m_request.selection,
                                            [](const QString &line) { fail(line); });
        if (const PrintRefusal refusal = MergeSession::refusalOf(check))
            throw EBadInput(refusal.batchText());
    }

    // Nothing is sent to a queue that would only keep it, or refuse it,
    // unless the user said so; what else is wrong with the printer is said.
    void checkQueue(const QString &queue) const
    {
        // Without a default queue, the print itself says why it cannot start.
        if (queue.isEmpty())
            return;
        QueueState state;
        try {
            state = queueState(queue);
        } catch (const Exception &e) {
            throw EPrintFailed(e.message());
        }
        const QString problems = state.problems().join(QStringLiteral("; "));
        if (state.blocked() && !m_request.queueAnyway)
            throw EPrintFailed(tr("Nothing sent to \"%1\": %2. Give --queue-anyway to queue the "
                                  "cards all the same.")
                                   .arg(queue, problems));
        if (!problems.isEmpty())
            fail(tr("The printer \"%1\": %2").arg(queue, problems));
    }

    // The tray asked for, by the name the queue gives it; an unknown one is
    // refused with the queue's own. Which trays there are is the printer's
    // affair, as its being stopped is, and ends the run the same way.
    void useMediaSource(QtPrinter &printer) const
    {
        if (m_request.mediaSource.isEmpty())
            return;
        try {
            printer.useMediaSourceNamed(m_request.mediaSource);
        } catch (const EUnknownMediaSource &e) {
            if (e.sources().isEmpty())
                throw EPrintFailed(tr("Nothing printed: the printer \"%1\" names no paper sources "
                                      "to choose from with --media-source")
                                       .arg(e.queue()));
            QStringList names;
            for (const MediaSource &s : e.sources())
                names << (s.name == s.key ? s.key : tr("%1 (%2)").arg(s.key, s.name));
            throw EPrintFailed(tr("Nothing printed: the printer \"%1\" has no paper source \"%2\"; "
                                  "it has %3")
                                   .arg(e.queue(), e.asked(), names.join(QStringLiteral(", "))));
        } catch (const Exception &e) {
            throw EPrintFailed(e.message());
        }
    }

    // Ends a run stopped by Ctrl+C, its jobs cancelled, with what printed.
    [[noreturn]] void cancelled(QtPrinter &printer, qint64 pages)
    {
        QString summary;
        try {
            summary = cancelJobs(printer.jobs(), pages);
        } catch (const Exception &e) {
            endJournal(printer, false, e.message());
            throw EPrintFailed(e.message());
        }
        endJournal(printer, false, summary);
        throw EPrintFailed(summary);
    }

    // The run in the journal of print runs, begun before its first page; a
    // journal that cannot be written is said, and the cards still print.
    void beginJournal(const QString &queue)
    {
        m_run.dataFile = fullName(m_request.dataFile);
        m_run.layoutFile = fullName(SettingsFilePath(m_layoutFile));
        m_run.queue = queue;
        // Not there yet: it is written when the run is through.
        m_run.pdfFile = m_request.pdfFile.isEmpty()
                            ? QString()
                            : QFileInfo(m_request.pdfFile).absoluteFilePath();
        try {
            m_journal.begin(m_run);
            m_journalled = true;
        } catch (const Exception &e) {
            fail(journalWarning(e.message()));
        }
    }

    // What came of the run, from the jobs' states as CUPS now gives them
    // (a PDF file's records from its cards drawn).
    void endJournal(QtPrinter &printer, bool toPdf, const QString &error)
    {
        if (!std::exchange(m_journalled, false))
            return;
        QList<PrintJob> jobs = printer.jobs();
        try {
            if (!jobs.isEmpty())
                jobs = jobStates(jobs);
        } catch (const Exception &e) {
            // The states last heard of stand.
            fail(journalWarning(e.message()));
        }
        // A PDF file is whole or not there: one that failed holds no card.
        const qint64 drawn = error.isEmpty() ? m_drawn : 0;
        m_run.setOutcome(toPdf ? PrintedRecords(m_run.records, m_request.copies, drawn)
                               : PrintedRecords(m_run.records, m_request.copies, jobs),
                         jobs);
        m_run.error = error;
        try {
            m_journal.end(m_run);
        } catch (const Exception &e) {
            fail(journalWarning(e.message()));
        }
    }

    static QString journalWarning(const QString &why)
    {
        return tr("Warning: the print journal: %1").arg(why);
    }

    // A file as the journal names it, found again from any folder; what is
    // not a file (standard input, a database) as given.
    static QString fullName(const QString &name)
    {
        const QFileInfo file(name);
        return file.exists() ? file.absoluteFilePath() : name;
    }

    const CardsRequest &m_request;
    QString m_layoutFile;
    TCardLayout m_layout;
    std::optional<SheetTemplate> m_sheet;
    PrintJournal m_journal;
    JournalRun m_run;
    bool m_journalled = false;
    qint64 m_drawn = 0; // cards drawn, each copy once
};

} // namespace

void PrintCommand::describe(QCommandLineParser &parser) const
{
    CardsRequest::describe(parser);
}

int PrintCommand::run(const CommandLine &line) const
{
    const CardsRequest request = CardsRequest::read(line);
    if (!request.queue.isEmpty() && !request.pdfFile.isEmpty())
        throw EBadInput(QCoreApplication::translate("Batch", "Give --printer or --pdf, not both"));
    if (request.jobPerCard && !request.pdfFile.isEmpty())
        throw EBadInput(QCoreApplication::translate(
            "Batch", "--job-per-card is for printers; a PDF file holds every card"));
    if (!request.mediaSource.isEmpty() && !request.pdfFile.isEmpty())
        throw EBadInput(
            QCoreApplication::translate("Batch", "--media-source is for printers, not --pdf"));
    if (request.queueAnyway && !request.pdfFile.isEmpty())
        throw EBadInput(
            QCoreApplication::translate("Batch", "--queue-anyway is for printers, not --pdf"));
    return PrintRun(request, line.layoutFile()).print();
}
