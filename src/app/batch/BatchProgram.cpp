#include "BatchProgram.h"

#include "CalibrateCommand.h"
#include "CardCheck.h"
#include "CardLayout.h"
#include "CardMerge.h"
#include "CommandSupport.h"
#include "DataFormats.h"
#include "Exception.h"
#include "MergeBatch.h"
#include "PdfTarget.h"
#include "PreviewCommand.h"
#include "Printer.h"
#include "Progress.h"
#include "QueuePaper.h"
#include "RecordSelection.h"
#include "RecordSource.h"
#include "Settings.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QSet>
#include <cstdio>
#include <memory>
#include <optional>
#include <unistd.h>
#include <utility>

namespace {

// Bad input: nothing has been printed.
class EBadInput : public Exception
{
public:
    using Exception::Exception;
};

constexpr int MaxCopies = 9999;

struct Command
{
    QString name; // "print" or "check"
    QString layoutFile;
    QString dataFile;
    RecordSourceOptions sourceOptions;
    RecordSelection selection;
    int copies = 1;
    QString queue;
    QString pdfFile;
    bool jobPerCard = false;
    bool strict = false;
};

class Parser
{
    Q_DECLARE_TR_FUNCTIONS(Batch)

public:
    Parser() : m_help(m_parser.addHelpOption()), m_version(m_parser.addVersionOption())
    {
        m_parser.setApplicationDescription(
            tr("Prints the card of velmora's main window once for every record of a data "
               "file: the fields in its texts, such as {Name}, are replaced by the record's "
               "values.\n\n"
               "Commands:\n"
               "  print   print the cards (without --data: the layout once, as velmora's "
               "Print does)\n"
               "  check   check every selected record of --data and print nothing\n"
               "  preview    draw the card as it will come out, into a PNG or PDF file\n"
               "  calibrate  print a sheet that measures the printer's offset, then set the "
               "offsets from what was measured\n"
               "(velmora-batch preview --help and calibrate --help show their options.)"));
        m_parser.addPositionalArgument(QStringLiteral("command"), tr("print or check"),
                                       QStringLiteral("print|check"));
        m_parser.addOptions({
            {QStringLiteral("layout"),
             tr("The layout to print (default: the layout velmora keeps, %1).")
                 .arg(SettingsFilePath(defaultLayoutName())),
             tr("file")},
            {QStringLiteral("data"), tr("The records: a %1 file.").arg(dataFileKinds()),
             tr("file")},
            {QStringLiteral("records"),
             tr("The records to print, by number from 1, such as 1-50,75,100- (default: all)."),
             tr("list")},
            {QStringLiteral("copies"), tr("Pages of each card, one after the other (default: 1)."),
             tr("n")},
            {QStringLiteral("printer"), tr("The CUPS queue (default: the default printer)."),
             tr("queue")},
            {QStringLiteral("pdf"), tr("Print into this PDF file instead of on a printer."),
             tr("file")},
            {QStringLiteral("job-per-card"),
             tr("One print job for each card, for printers fed by hand.")},
            {QStringLiteral("strict"),
             tr("Treat warnings (an empty field, a face not installed) as errors: print "
                "nothing, and end with 1.")},
            {QStringLiteral("delimiter"),
             tr("The field separator of a text file (default: by its name's ending)."), tr("char")},
            {QStringLiteral("encoding"),
             tr("The encoding of a text file (default: by its byte-order mark, else UTF-8, "
                "else GB18030)."),
             tr("name")},
            {QStringLiteral("sheet"),
             tr("The sheet of an %1 file (default: the first).").arg(orList(dataFormatNames(true))),
             tr("name")},
        });
    }

    // Runs --help and --version; nullopt when the run is over with that,
    // else the command. Throws EBadInput.
    std::optional<Command> parse(const QStringList &arguments)
    {
        if (!parseCommandLine(m_parser, m_help, arguments))
            return std::nullopt;
        if (m_parser.isSet(m_version)) {
            say(stdout, QCoreApplication::applicationName() + QLatin1Char(' ') +
                            QCoreApplication::applicationVersion());
            return std::nullopt;
        }
        return command();
    }

    static QString defaultLayoutName() { return BatchProgram::defaultLayoutName(); }

private:
    Command command() const
    {
        const QStringList positional = m_parser.positionalArguments();
        if (positional.isEmpty())
            throw EBadInput(tr("No command given: print or check (see --help)"));
        if (positional.size() > 1)
            throw EBadInput(tr("Unexpected argument \"%1\"").arg(positional.at(1)));
        Command c;
        c.name = positional.first();
        if (c.name != QLatin1String("print") && c.name != QLatin1String("check"))
            throw EBadInput(tr("Unknown command \"%1\": print or check").arg(c.name));
        c.layoutFile = m_parser.value(QStringLiteral("layout"));
        c.dataFile = m_parser.value(QStringLiteral("data"));
        c.queue = m_parser.value(QStringLiteral("printer"));
        c.pdfFile = m_parser.value(QStringLiteral("pdf"));
        c.jobPerCard = m_parser.isSet(QStringLiteral("job-per-card"));
        c.strict = m_parser.isSet(QStringLiteral("strict"));
        readSourceOptions(c);
        if (m_parser.isSet(QStringLiteral("records"))) {
            if (c.dataFile.isEmpty())
                throw EBadInput(tr("--records needs --data"));
            c.selection = RecordSelection::parse(m_parser.value(QStringLiteral("records")));
        }
        if (m_parser.isSet(QStringLiteral("copies"))) {
            bool ok = false;
            c.copies = m_parser.value(QStringLiteral("copies")).toInt(&ok);
            if (!ok || c.copies < 1 || c.copies > MaxCopies)
                throw EBadInput(tr("--copies takes a number from 1 to %1, not \"%2\"")
                                    .arg(MaxCopies)
                                    .arg(m_parser.value(QStringLiteral("copies"))));
        }
        if (c.name == QLatin1String("check")) {
            if (c.dataFile.isEmpty())
                throw EBadInput(tr("check needs --data"));
            // --printer and --pdf say what the cards are checked for.
            for (const char *option : {"copies", "job-per-card"})
                if (m_parser.isSet(QLatin1String(option)))
                    throw EBadInput(
                        tr("check prints nothing: --%1 is for print").arg(QLatin1String(option)));
        }
        if (!c.queue.isEmpty() && !c.pdfFile.isEmpty())
            throw EBadInput(tr("Give --printer or --pdf, not both"));
        if (c.jobPerCard && !c.pdfFile.isEmpty())
            throw EBadInput(tr("--job-per-card is for printers; a PDF file holds every card"));
        return c;
    }

    void readSourceOptions(Command &c) const
    {
        c.sourceOptions = sourceOptionsOf(m_parser);
        const bool data = !c.dataFile.isEmpty();
        for (const char *option : {"delimiter", "encoding", "sheet"})
            if (!data && m_parser.isSet(QLatin1String(option)))
                throw EBadInput(tr("--%1 needs --data").arg(QLatin1String(option)));
    }

    QCommandLineParser m_parser;
    QCommandLineOption m_help;
    QCommandLineOption m_version;
};

// Runs a command; every run of print or check goes through one of these.
class Run
{
    Q_DECLARE_TR_FUNCTIONS(Batch)

public:
    explicit Run(const Command &command) : m_command(command), m_layout(loadLayout()) {}

    int check()
    {
        std::unique_ptr<RecordSource> source = openData();
        const CardMerge merge(m_layout, source->header());
        // The cards are measured on the printer they are checked for.
        QtPrinter printer;
        if (!m_command.pdfFile.isEmpty())
            printer.qprinter().setOutputFileName(m_command.pdfFile);
        else
            aimAtQueue(printer);
        const BatchCheck check = CheckBatch(
            merge, *source, m_command.selection, printer,
            [](const QString &line) { say(stdout, line); },
            [](const QString &line) { say(stdout, line); });
        say(stdout, checkSummary(check));
        if (const QString problem = selectionProblem(check); !problem.isEmpty())
            throw EBadInput(problem);
        return passes(check) ? BatchProgram::Success : BatchProgram::BadInput;
    }

    int print()
    {
        // 1. The output, whose paper and resolution the check measures on.
        //    Bad input is still said before a printer that cannot be reached.
        QtPrinter printer;
        std::optional<PdfTarget> pdf;
        try {
            aimPrinter(printer, pdf, m_command.queue, m_command.pdfFile);
        } catch (const EPrintFailed &) {
            checkWithoutPrinter();
            throw;
        }
        if (!pdf)
            printer.recordJobs();

        // 2. Everything is checked before the first page is sent.
        std::optional<CardMerge> merge;
        qint64 cards = 1;
        if (!m_command.dataFile.isEmpty()) {
            std::unique_ptr<RecordSource> source = openData();
            merge.emplace(m_layout, source->header());
            const BatchCheck check = CheckBatch(
                *merge, *source, m_command.selection, printer,
                [](const QString &line) { fail(line); }, [](const QString &line) { fail(line); });
            if (const QString problem = selectionProblem(check); !problem.isEmpty())
                throw EBadInput(problem);
            if (!check.ok())
                throw EBadInput(
                    tr("Nothing printed: %n record(s) cannot be printed", nullptr, int(check.bad)));
            if (!passes(check))
                throw EBadInput(tr("Nothing printed: %n warning(s), and --strict", nullptr,
                                   int(check.warnings)));
            cards = check.selected;
        } else if (const QString problem = CardProblem(m_layout); !problem.isEmpty()) {
            throw EBadInput(tr("Nothing printed: %1").arg(problem));
        } else {
            CardCheck cardCheck(printer);
            QSet<QString> facesSaid;
            const CardFindings found = CheckCardFindings(m_layout, cardCheck, facesSaid);
            for (const QString &warning : found.warnings)
                fail(BatchWarningLine(warning));
            if (!found.errors.isEmpty()) {
                // The first is said with the verdict; the others before it.
                for (const QString &error : found.errors.mid(1))
                    fail(error);
                throw EBadInput(tr("Nothing printed: %1").arg(found.errors.first()));
            }
            if (m_command.strict && !found.warnings.isEmpty())
                throw EBadInput(tr("Nothing printed: %n warning(s), and --strict", nullptr,
                                   int(found.warnings.size())));
        }

        // 3. The pages, as one job or one per card.
        Progress progress(cards * m_command.copies, stderr, ::isatty(STDERR_FILENO) == 1);
        const BatchOptions options{m_command.copies, m_command.jobPerCard};
        try {
            if (merge) {
                std::unique_ptr<RecordSource> source = openData();
                PrintBatch(*merge, *source, m_command.selection, printer, options,
                           [&] { progress.pageDone(); });
            } else {
                bool given = false;
                const auto once = [&](TCardLayout &card) {
                    card = m_layout;
                    return !std::exchange(given, true);
                };
                PrintCards(once, printer, options, [&] { progress.pageDone(); });
            }
        } catch (const Exception &e) {
            progress.finish();
            followJobs(printer.jobs());
            throw EPrintFailed(e.message());
        }
        progress.finish();

        // 4. The file in place, or the jobs followed to their end.
        if (pdf) {
            try {
                pdf->commit();
            } catch (const Exception &e) {
                throw EPrintFailed(e.message());
            }
            return BatchProgram::Success;
        }
        return followJobs(printer.jobs()) ? BatchProgram::Success : BatchProgram::PrintingFailed;
    }

private:
    TCardLayout loadLayout() const
    {
        return LoadLayout(BatchProgram::layoutFile(m_command.layoutFile));
    }

    std::unique_ptr<RecordSource> openData() const
    {
        return openRecordSource(m_command.dataFile, m_command.sourceOptions);
    }

    // The check before a print whose printer cannot be reached: what was bad
    // input before there was a printer to measure on is still said first.
    void checkWithoutPrinter() const
    {
        if (m_command.dataFile.isEmpty()) {
            if (const QString problem = CardProblem(m_layout); !problem.isEmpty())
                throw EBadInput(tr("Nothing printed: %1").arg(problem));
            return;
        }
        std::unique_ptr<RecordSource> source = openData();
        const CardMerge merge(m_layout, source->header());
        const BatchCheck check = CheckBatch(merge, *source, m_command.selection,
                                            [](const QString &line) { fail(line); });
        if (const QString problem = selectionProblem(check); !problem.isEmpty())
            throw EBadInput(problem);
        if (!check.ok())
            throw EBadInput(
                tr("Nothing printed: %n record(s) cannot be printed", nullptr, int(check.bad)));
    }

    // The queue the check measures for: the named one or the default; A4 when
    // there is no CUPS printer to ask, as the preview has it.
    void aimAtQueue(QtPrinter &printer) const
    {
        if (!m_command.queue.isEmpty()) {
            try {
                printer.useQueue(m_command.queue);
            } catch (const Exception &e) {
                throw EPrintFailed(e.message());
            }
            return;
        }
        if (printer.qprinter().printerName().isEmpty()) {
            const QueuePaper paper = queuePaper(QString());
            if (!paper.note.isEmpty())
                fail(paper.note);
            const PaperSheet &sheet = paper.sheet;
            printer.qprinter().setPageLayout(
                QPageLayout(QPageSize(sheet.size, QPageSize::Millimeter), QPageLayout::Portrait,
                            QMarginsF(sheet.printable.left(), sheet.printable.top(),
                                      sheet.size.width() - sheet.printable.right(),
                                      sheet.size.height() - sheet.printable.bottom()),
                            QPageLayout::Millimeter));
        }
    }

    bool passes(const BatchCheck &check) const
    {
        return check.ok() && !(m_command.strict && check.warnings > 0);
    }

    QString selectionProblem(const BatchCheck &check) const
    {
        if (check.missing > 0)
            return tr("Record %1 is selected, but the data has %n record(s)", nullptr,
                      int(check.records))
                .arg(check.missing);
        if (check.selected == 0)
            return tr("The data has no records");
        return {};
    }

    static QString checkSummary(const BatchCheck &check)
    {
        if (check.warnings > 0)
            return tr("%n record(s) checked, %1 bad, warnings: %2", nullptr, int(check.selected))
                .arg(check.bad)
                .arg(check.warnings);
        return tr("%n record(s) checked, %1 bad", nullptr, int(check.selected)).arg(check.bad);
    }

    Command m_command;
    TCardLayout m_layout;
};

} // namespace

QString BatchProgram::defaultLayoutName()
{
    // velmora's own file, whatever this program is called.
    return SettingsFileNameFor(QStringLiteral("velmora"));
}

QString BatchProgram::layoutFile(const QString &named)
{
    if (named.isEmpty())
        return defaultLayoutName();
    // A name given here means a file from where the user stands, never one
    // in the configuration folder.
    const QFileInfo file(named);
    if (!file.isFile() || !file.isReadable())
        throw EBadInput(tr("Cannot read the layout file %1").arg(named));
    return file.absoluteFilePath();
}

int BatchProgram::run(const QStringList &arguments)
{
    // The sheet commands have options of their own.
    if (arguments.size() > 1 && arguments.at(1) == QLatin1String("preview"))
        return PreviewCommand::run(arguments);
    if (arguments.size() > 1 && arguments.at(1) == QLatin1String("calibrate"))
        return CalibrateCommand::run(arguments);
    return runCommand([&] {
        Parser parser;
        const std::optional<Command> command = parser.parse(arguments);
        if (!command)
            return int(Success);
        Run run(*command);
        return command->name == QLatin1String("check") ? run.check() : run.print();
    });
}
