/*
 * Prints a sheet of crosses at known places, then turns the places where they were measured into a
 * new output offset for the layout. The two halves are separate runs, joined only by the layout
 * file and the user's measurements. The sheet is printed with the offset stored in the layout and
 * the second run calculates from the stored offset, so it must stay unchanged in between. Both
 * runs build a CalibrationSheet, one from the printer and the other from the queue's paper.
 */
#include "CalibrateCommand.h"

#include "Calibration.h"
#include "CommandLine.h"
#include "CommandSupport.h"
#include "Exception.h"
#include "LayoutLock.h"
#include "OutputFile.h"
#include "Printer.h"
#include "QueuePaper.h"
#include "Settings.h"
#include "TemporaryFolder.h"

#include <QCoreApplication>
#include <cstdio>
#include <optional>

namespace {

// Up to two decimals with a sign: +0.4, -1.25, 0.
QString signedMm(double value)
{
    // Rounding comes before the test for zero, so -0.004 becomes "0" and not a signed zero, while
    // -1.254 becomes -125 hundredths and then "-1.25".
    const double rounded = std::round(value * 100) / 100;
    if (rounded == 0)
        return QStringLiteral("0");
    // A negative number brings its own minus, so only the plus is added. The 'g' format drops
    // trailing zeros: 0.40 is shown as "+0.4".
    return (rounded > 0 ? QStringLiteral("+") : QString()) + QString::number(rounded, 'g', 12);
}

// Lists the nominal places, without the output offset. Both runs print this text, so the user can
// compare the two.
QString crossesOf(const CalibrationSheet &sheet)
{
    QStringList crosses;
    for (const CalibrationCross &cross : sheet.crosses())
        crosses << QStringLiteral("%1  X %2 mm  Y %3 mm")
                       .arg(cross.name)
                       .arg(cross.nominal.x())
                       .arg(cross.nominal.y());
    return crosses.join(QStringLiteral(", "));
}

// The exit code: PrintingFailed when the sheet's job did not complete.
int printSheet(const CommandLine &line)
{
    const QString queue = line.printer();
    const QString pdfFile = line.value(QStringLiteral("pdf"));
    if (!queue.isEmpty() && !pdfFile.isEmpty())
        throw EBadInput(QCoreApplication::translate("Batch", "Give --printer or --pdf, not both"));
    const QString layoutFile = line.layoutFile();
    // Done before the layout is loaded or any output is opened, so that a PDF named over the
    // layout file is refused while the layout is still intact.
    refuseOutputOver(pdfFile, {{SettingsFilePath(layoutFile),
                                QCoreApplication::translate("Batch", "the layout file")}});
    const TCardLayout layout = LoadLayout(layoutFile);

    // A queue's job passes through a temporary file of Qt's.
    std::optional<TemporaryFolder> jobFiles;
    // Declared ahead of the printer and therefore destroyed after it: the folder outlasts the job
    // that passes through it.
    if (pdfFile.isEmpty())
        jobFiles.emplace();
    QtPrinter printer;
    std::optional<OutputFile> pdf;
    aimPrinter(printer, pdf, queue, pdfFile);
    // From here on, whether pdf holds a value tells the two kinds of output apart. For a queue,
    // recording has to start before the sheet is printed, because followJobs asks the printer for
    // its jobs afterwards.
    if (!pdf)
        printer.recordJobs();
    // Built only after the printer has been aimed, since the sheet is taken from it. The check
    // stands outside the try block, so a layout it refuses keeps its own error and is not reported
    // as failed printing.
    const CalibrationSheet sheet(sheetOf(printer));
    sheet.check(layout);
    try {
        sheet.print(layout, printer);
        // Reached only when the whole sheet was drawn; an exception from print leaves the file
        // uncommitted.
        if (pdf)
            pdf->commit();
    } catch (const EOutputFileError &e) {
        // The printer knows the file only by its temporary name.
        throw EPrintFailed(pdf ? pdf->writeFailure() : e.message());
    } catch (const Exception &e) {
        // Jobs handed over before the failure are still followed, but their result is not used:
        // the run ends as failed printing either way.
        followJobs(printer.jobs());
        throw EPrintFailed(e.message());
    }
    // Handed to CUPS is not printed: a job can still be aborted, or wait on
    // a stopped printer, and the crosses measured would be of no sheet.
    if (!followJobs(printer.jobs()))
        return PrintingFailed;
    say(stdout, QCoreApplication::translate("Batch", "The calibration sheet, printed with the "
                                                     "output offset X %1 mm  Y %2 mm: %3")
                    .arg(layout.XOffset, layout.YOffset, crossesOf(sheet)));
    say(stdout, QCoreApplication::translate(
                    "Batch", "Measure from the sheet's left edge (X) and top edge (Y) to the "
                             "centre of each cross, in millimetres, then: velmora-batch "
                             "calibrate set A=X,Y B=X,Y C=X,Y"));
    return Success;
}

// Everything that can be refused is refused before the layout is written. A dry run goes through
// the same calculation and report and stops just short of the write; it skips the lock test
// because it changes nothing.
void setOffsets(const CommandLine &line)
{
    const QStringList positional = line.positional();
    QList<CrossMeasurement> measurements;
    // Positions 0 and 1 hold "calibrate" and "set", so the measurements start at 2.
    for (qsizetype i = 2; i < positional.size(); ++i)
        measurements << ParseCrossMeasurement(positional.at(i));
    const QString layoutFile = line.layoutFile();
    // A main window open on the file writes its whole layout when it closes,
    // and the offsets written here would be gone without a word.
    if (!line.isSet(QStringLiteral("dry-run")) && !line.isSet(QStringLiteral("force")) &&
        LayoutLock::isTaken(layoutFile))
        throw EBadInput(QCoreApplication::translate(
                            "Batch", "velmora is open on %1 and would write its own offsets over "
                                     "the new ones when it closes: close it first (or give "
                                     "--force to write them all the same)")
                            .arg(SettingsFilePath(layoutFile)));
    const TCardLayout layout = LoadLayout(layoutFile);
    // The sheet is rebuilt from the queue's paper, so --printer should name the queue that printed
    // it; other paper could put the crosses' nominal places elsewhere.
    const QueuePaper paper = queuePaper(line.printer());
    const CalibrationSheet sheet(paper.sheet);
    const OffsetCalibration result = CalibrateOffsets(sheet, layout, measurements);
    // Which paper only once it is clear that it served.
    if (!paper.note.isEmpty())
        fail(paper.note);

    say(stdout,
        QCoreApplication::translate("Batch", "Crosses on the sheet: %1").arg(crossesOf(sheet)));
    say(stdout, QCoreApplication::translate("Batch", "Output offset before: X %1 mm  Y %2 mm")
                    .arg(result.oldX)
                    .arg(result.oldY));
    say(stdout, QCoreApplication::translate("Batch", "Output offset after:  X %1 mm  Y %2 mm")
                    .arg(result.newX)
                    .arg(result.newY));
    // The sign matters here, plus meaning right or down, so it is kept.
    say(stdout,
        QCoreApplication::translate("Batch", "Left after rounding to whole millimetres: X %1 mm  "
                                             "Y %2 mm (lines land that far right and down)")
            .arg(signedMm(result.errorX()), signedMm(result.errorY())));
    // A single cross has nothing to agree with. The spread is a width without direction, so "+0.4"
    // is shown as "0.4".
    if (measurements.size() > 1)
        say(stdout,
            QCoreApplication::translate("Batch", "The crosses agree to within X %1 mm  Y %2 mm")
                .arg(signedMm(result.spreadX).remove(QLatin1Char('+')),
                     signedMm(result.spreadY).remove(QLatin1Char('+'))));
    if (line.isSet(QStringLiteral("dry-run"))) {
        say(stdout, QCoreApplication::translate("Batch", "Nothing written (--dry-run)."));
        return;
    }
    try {
        // Only the two offsets are handed over, not the layout loaded above, so the rest of the
        // file is not rewritten from that copy.
        SaveOffsets(QString::number(result.newX), QString::number(result.newY), layoutFile);
    } catch (const Exception &e) {
        throw EPrintFailed(e.message());
    }
    // The warning is repeated after a successful write because --force skips the lock test, and a
    // window may also have been opened since.
    say(stdout, QCoreApplication::translate(
                    "Batch", "Written to %1. A velmora window that is open writes its own "
                             "offsets back when it closes: close it before calibrating, or type "
                             "the new offsets into it.")
                    .arg(SettingsFilePath(layoutFile)));
}

} // namespace

// The options of both halves go into one parser, which therefore accepts "calibrate sheet
// --dry-run"; run() turns such mixtures down.
void CalibrateCommand::describe(QCommandLineParser &parser) const
{
    parser.setApplicationDescription(QCoreApplication::translate(
        "Batch",
        "Measures where the printer puts the page, with one sheet.\n\n"
        "  calibrate sheet   print the calibration sheet: three crosses, A top left, B top "
        "right and C bottom left, each with its place written beside it, printed with the "
        "layout's output offset\n"
        "  calibrate set A=X,Y [B=X,Y] [C=X,Y]   where the crosses' centres were measured, "
        "in millimetres from the sheet's left and top edges: sets the output offset that "
        "puts them in their places and writes it into the layout, nothing else of it"));
    parser.addPositionalArgument(QStringLiteral("calibrate"), QString(),
                                 QStringLiteral("calibrate sheet|set"));
    parser.addOptions({
        CommandLine::layoutOption(QCoreApplication::translate(
            "Batch", "The layout (default: the layout velmora keeps).")),
        CommandLine::printerOption(
            QCoreApplication::translate("Batch", "The CUPS queue (default: the default printer).")),
        {QStringLiteral("pdf"),
         QCoreApplication::translate("Batch", "sheet: print into this PDF file instead."),
         QCoreApplication::translate("Batch", "file")},
        {QStringLiteral("dry-run"),
         QCoreApplication::translate("Batch", "set: say what would be set, write nothing.")},
        {QStringLiteral("force"),
         QCoreApplication::translate("Batch",
                                     "set: write even while velmora is open on the layout, "
                                     "which puts its own offsets back when it closes.")},
    });
}

int CalibrateCommand::run(const CommandLine &line) const
{
    // For a bare "calibrate" this is an empty string, which matches neither word and ends in the
    // error at the bottom.
    const QString what = line.positional().value(1);
    if (what == QLatin1String("sheet")) {
        // The sheet takes no further words, while set reads its measurements from them and so has
        // no such limit.
        line.refuseArgumentsAfter(2);
        if (line.isSet(QStringLiteral("dry-run")))
            throw EBadInput(QCoreApplication::translate("Batch", "--dry-run is for set"));
        if (line.isSet(QStringLiteral("force")))
            throw EBadInput(QCoreApplication::translate("Batch", "--force is for set"));
        return printSheet(line);
    }
    if (what == QLatin1String("set")) {
        if (line.isSet(QStringLiteral("pdf")))
            throw EBadInput(QCoreApplication::translate("Batch", "--pdf is for sheet"));
        setOffsets(line);
        // setOffsets reports trouble by throwing, so returning from it means success, for a dry
        // run too.
        return Success;
    }
    throw EBadInput(QCoreApplication::translate("Batch", "calibrate takes sheet or set (see "
                                                         "calibrate --help)"));
}
