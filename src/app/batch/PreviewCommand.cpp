/*
 * Draws cards as pictures, into a PNG file or a PDF file of one or more pages. The command line is
 * first turned into a Request, and preview() then takes one of two ways: a card a page, or several
 * cards on a sheet. Both get their cards from forEachCard(), which reads the data record by record
 * and hands each selected card to a callback. Output goes through an OutputFile, so it appears
 * under its name only at the commit. Failures travel as exceptions: EPrintFailed for the output
 * file, EBadInput for errors in the request or a record.
 */
#include "PreviewCommand.h"

#include "CardMerge.h"
#include "CardPreview.h"
#include "CardScan.h"
#include "CommandLine.h"
#include "CommandSupport.h"
#include "DataFormats.h"
#include "DataSource.h"
#include "Exception.h"
#include "MergeFields.h"
#include "OutputFile.h"
#include "QueuePaper.h"
#include "RecordSelection.h"
#include "RecordSource.h"
#include "Settings.h"
#include "SheetPreview.h"
#include "SheetRequest.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

namespace {

constexpr int DefaultDpi = 150;

// What the user asked for, read from the command line.
struct Request
{
    QString layoutFile; // as ProfileFile takes it
    QString dataFile;
    RecordSourceOptions sourceOptions;
    // read() sets at most one of the two, as it refuses both options together; preview() may still
    // fill in record 1 for a PNG file.
    std::optional<qint64> record; // one record
    RecordSelection records;      // or these, for a PDF file
    QString queue;
    QString background;
    std::optional<double> backgroundDpi;
    int dpi = DefaultDpi;
    bool asSent = false;
    QString output;
    bool pdf = false;
    // True for either option, so that the default of record 1 is used only when neither was given.
    bool recordGiven = false;  // --record or --records
    bool recordsGiven = false; // --records
    SheetRequest sheet;
};

// The request, read from the command line. Throws EBadInput.
Request read(const CommandLine &line)
{
    line.refuseArgumentsAfter(1);
    Request r;
    r.layoutFile = line.value(QStringLiteral("layout"));
    r.dataFile = line.dataFile();
    r.queue = line.printer();
    r.background = line.value(QStringLiteral("background"));
    r.asSent = line.isSet(QStringLiteral("as-sent"));
    r.output = line.value(QStringLiteral("output"));
    if (r.output.isEmpty())
        throw EBadInput(QCoreApplication::translate(
            "Batch", "preview needs -o and the picture's file, .png or .pdf"));
    // The ending alone chooses the format, in upper or lower case: card.PDF makes a PDF file,
    // card.jpg is refused below.
    r.pdf = r.output.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
    if (!r.pdf && !r.output.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        throw EBadInput(QCoreApplication::translate(
                            "Batch", "The picture's file must end in .png or .pdf, not \"%1\"")
                            .arg(r.output));

    line.requireDataFor({"record", "records", "delimiter", "encoding", "sheet", "hidden-rows",
                         "table", "query", "header-row"});
    r.sourceOptions = line.sourceOptions();
    if (line.isSet(QStringLiteral("record"))) {
        if (line.isSet(QStringLiteral("records")))
            throw EBadInput(
                QCoreApplication::translate("Batch", "Give --record or --records, not both"));
        bool ok = false;
        r.record = line.value(QStringLiteral("record")).toLongLong(&ok);
        // For text such as "abc" toLongLong() clears ok; 0 and -1 are numbers but are refused too,
        // since records count from 1.
        if (!ok || *r.record < 1)
            throw EBadInput(QCoreApplication::translate(
                                "Batch", "--record takes a record's number from 1, not \"%1\"")
                                .arg(line.value(QStringLiteral("record"))));
    } else if (line.isSet(QStringLiteral("records"))) {
        r.records = line.records();
    }
    r.recordsGiven = line.isSet(QStringLiteral("records"));
    r.recordGiven = line.isSet(QStringLiteral("record")) || line.isSet(QStringLiteral("records"));
    r.sheet = SheetRequest::read(line);
    if (line.isSet(QStringLiteral("dpi"))) {
        bool ok = false;
        r.dpi = line.value(QStringLiteral("dpi")).toInt(&ok);
        if (!ok)
            throw EBadInput(
                QCoreApplication::translate("Batch", "--dpi takes a whole number, not \"%1\"")
                    .arg(line.value(QStringLiteral("dpi"))));
    }
    if (line.isSet(QStringLiteral("background-dpi"))) {
        if (r.background.isEmpty())
            throw EBadInput(
                QCoreApplication::translate("Batch", "--background-dpi needs --background"));
        bool ok = false;
        r.backgroundDpi = line.value(QStringLiteral("background-dpi")).toDouble(&ok);
        if (!ok)
            throw EBadInput(
                QCoreApplication::translate("Batch", "--background-dpi takes a number, not \"%1\"")
                    .arg(line.value(QStringLiteral("background-dpi"))));
    }
    return r;
}

// Every card the request names, each with what to call it in a message
// (empty for the layout itself), until give returns.
void forEachCard(const Request &r, const TCardLayout &layout,
                 const std::function<void(const TCardLayout &, const QString &)> &give)
{
    if (r.dataFile.isEmpty()) {
        give(layout, QString());
        return;
    }
    std::unique_ptr<RecordSource> source = openData(r.dataFile, r.sourceOptions);
    // The photos lie beside the data, as for print.
    TCardLayout beside = layout;
    // A name with :// is not a path and has no folder to take, so the layout keeps the DataFolder
    // it came with.
    if (!r.dataFile.contains(QLatin1String("://")))
        beside.DataFolder = QFileInfo(r.dataFile).absolutePath();
    const CardMerge merge(beside, source->header(), [&source] { return sheetHint(*source); });
    RecordSelection selection = r.records;
    if (r.record)
        selection = RecordSelection::parse(QString::number(*r.record));
    MergeRecord record;
    // number counts the records read, given only those handed over. With --records 3-4, record 3
    // is merged with given 0 and record 4 with given 1.
    qint64 number = 0;
    qint64 given = 0;
    while (source->next(record)) {
        ++number;
        if (!selection.contains(number))
            continue;
        const QString name = QCoreApplication::translate("Batch", "Record %1 (data line %2)")
                                 .arg(number)
                                 .arg(source->dataLine());
        try {
            give(merge.cardFor(record, given), name);
        } catch (const EPrintFailed &) {
            // EPrintFailed is an Exception too and must be caught first: the handler below would
            // turn a full disk into bad input and change the exit code from 2 to 1.
            throw;
        } catch (const Exception &e) {
            throw EBadInput(name + QStringLiteral(": ") + e.message());
        }
        ++given;
        if (r.record)
            break;
    }
    // Checked after the loop, when number is the count of records read. With --record 9 and 7
    // records nothing was given, and the message names 9 and 7. A selection that met at least one
    // record passes.
    if (const qint64 missing = selection.firstMissing(number); missing > 0 && given == 0)
        throw EBadInput(QCoreApplication::translate(
                            "Batch", "Record %1 is selected, but the data has %n record(s)",
                            nullptr, int(number))
                            .arg(missing));
    if (given == 0)
        throw EBadInput(QCoreApplication::translate("Batch", "The data has no records"));
}

// Writes the pictures into a PDF file, a page each, at their own size.
class PdfPictures
{
public:
    PdfPictures(const QString &fileName, const PaperSheet &sheet, int dpi)
        : m_file(opened(fileName)), m_writer(&m_file->device())
    {
        // No margins and the pictures' own resolution put pixel 0,0 on the paper's corner and make
        // one pixel one unit of the page: at 150 dpi a width of 210 mm is about 1240 units.
        m_writer.setPageSize(QPageSize(sheet.size, QPageSize::Millimeter));
        m_writer.setPageMargins(QMarginsF());
        m_writer.setResolution(dpi);
        m_writer.setCreator(QStringLiteral("velmora-batch"));
    }

    void add(const QImage &picture)
    {
        // begin() waits for the first picture and starts the first page itself, so newPage() is
        // called only from the second picture on: m_pages is 0 at the first test and 1 at the
        // next.
        if (!m_painter.isActive() && !m_painter.begin(&m_writer))
            throw EPrintFailed(m_file->writeFailure());
        if (m_pages++ > 0 && !m_writer.newPage())
            throw EPrintFailed(m_file->writeFailure());
        m_painter.drawImage(QPoint(0, 0), picture);
        // No use drawing a thousand more pages onto a full disk.
        if (m_file->writeFailed())
            throw EPrintFailed(m_file->writeFailure());
    }

    void commit()
    {
        // Ending the painter makes the writer finish the PDF file. That has to come before the
        // file is renamed into place, or the named file would lack its end. No painter is active
        // when add() was never called.
        if (m_painter.isActive() && !m_painter.end())
            throw EPrintFailed(m_file->writeFailure());
        try {
            m_file->commit();
        } catch (const Exception &e) {
            throw EPrintFailed(e.message());
        }
    }

private:
    // A file that cannot be made is a failed print.
    static std::unique_ptr<OutputFile> opened(const QString &fileName)
    {
        try {
            return std::make_unique<OutputFile>(fileName);
        } catch (const Exception &e) {
            throw EPrintFailed(e.message());
        }
    }

    // The order matters: the writer uses the file's device and the painter uses the writer, so
    // they are built in this order and destroyed in reverse.
    std::unique_ptr<OutputFile> m_file;
    QPdfWriter m_writer;
    QPainter m_painter;
    int m_pages = 0;
};

void savePng(const QImage &picture, const QString &fileName)
{
    try {
        // Leaving the block without commit() removes the temporary file, so a failed save leaves
        // an older picture of that name as it was.
        OutputFile file(fileName);
        if (!picture.save(&file.device(), "PNG"))
            throw Exception(file.writeFailure());
        file.commit();
    } catch (const Exception &e) {
        throw EPrintFailed(e.message());
    }
}

// The selected cards on sheets: a PNG file of the first sheet, a PDF file
// with a page for each.
void previewSheets(const Request &r, const TCardLayout &layout, const SheetTemplate &sheet,
                   const PaperSheet &paper)
{
    if (!r.background.isEmpty())
        throw EBadInput(QCoreApplication::translate(
            "Batch", "A sheet of several cards is drawn without a scan: --background is for a "
                     "card a page"));
    const SheetPreview preview(sheet, paper.printable, r.dpi);
    std::optional<PdfPictures> pdf;
    if (r.pdf)
        pdf.emplace(r.output, preview.paper(), r.dpi);
    QList<std::pair<int, TCardLayout>> onSheet;
    qint64 drawn = 0, sheetShown = 0;
    bool full = false;
    // Draws and empties the gathered sheet. For a PNG file it runs once, at the end, since cards
    // past the first sheet are dropped.
    const auto flush = [&] {
        if (pdf)
            pdf->add(preview.draw(onSheet));
        else
            savePng(preview.draw(onSheet), r.output);
        onSheet.clear();
    };
    forEachCard(r, layout, [&](const TCardLayout &card, const QString &) {
        // The callback cannot stop forEachCard(), so cards after the first sheet of a PNG file
        // still arrive and are passed over here.
        if (full)
            return;
        // drawn counts cards, not record numbers: with --records 5,9 the calls pass 0 and 1, so
        // gaps in the selection leave no empty places on the sheet.
        const SheetPlace where = sheet.placeOf(drawn++, r.sheet.startOr1());
        if (where.sheet != sheetShown) {
            // A PNG file holds the first sheet only.
            if (!pdf) {
                full = true;
                return;
            }
            // When placeOf() moves from sheet 0 to sheet 1, sheet 0 is complete: it is drawn
            // first, and the card that caused the move then opens sheet 1.
            flush();
            sheetShown = where.sheet;
        }
        onSheet.append({where.place, card});
    });
    // No later card follows to set off the drawing of the last sheet, so it is drawn here, full or
    // not. There is a card to draw, as forEachCard() throws when it gives none.
    flush();
    if (pdf)
        pdf->commit();
}

void preview(Request r)
{
    const QString layoutFile = r.layoutFile;
    refuseOutputOver(r.output, {{SettingsFilePath(layoutFile),
                                 QCoreApplication::translate("Batch", "the layout file")},
                                {r.dataFile, QCoreApplication::translate("Batch", "the data file")},
                                {r.background, QCoreApplication::translate("Batch", "the scan")}});
    const TCardLayout layout = LoadLayout(layoutFile);
    // A sheet of several cards fills a PNG file with the records of its first sheet.
    const std::optional<SheetTemplate> sheet = r.sheet.sheetFor(layout);
    // Without this check each record would be saved over the one before it, and the file would end
    // up holding only the last.
    if (!sheet && !r.pdf && r.recordsGiven)
        throw EBadInput(QCoreApplication::translate(
            "Batch", "A PNG file holds one card: give --record, or draw the records "
                     "into a .pdf file"));
    const QueuePaper paper = queuePaper(r.queue);
    if (!paper.note.isEmpty())
        fail(paper.note);
    if (sheet) {
        previewSheets(r, layout, *sheet, paper.sheet);
        return;
    }
    // A PNG file of a card a page holds one card, so record 1 is the default, while a PDF file
    // draws all. This must follow the sheet branch, where a PNG file takes several records and a
    // set record would leave one card on the sheet.
    if (!r.dataFile.isEmpty() && !r.pdf && !r.recordGiven)
        r.record = 1;
    CardPreview preview(paper.sheet, r.dpi);
    preview.setAsSent(r.asSent);
    if (!r.background.isEmpty()) {
        // Only the missing resolution is reworded, to name the option that supplies it; other
        // errors of the scan go on to the caller.
        try {
            preview.setBackground(CardScan::load(r.background, r.backgroundDpi));
        } catch (const EScanWithoutResolution &) {
            throw EBadInput(QCoreApplication::translate(
                                "Batch", "The scan %1 does not say at what resolution it was "
                                         "scanned: give it with --background-dpi")
                                .arg(r.background));
        }
    }

    // Made only after the scan has loaded, so bad input found up to here creates no temporary
    // file.
    std::optional<PdfPictures> pdf;
    if (r.pdf)
        pdf.emplace(r.output, paper.sheet, r.dpi);
    forEachCard(r, layout, [&](const TCardLayout &card, const QString &name) {
        const CardPreview::Page page = preview.draw(card);
        for (const QString &warning : page.warnings)
            fail(name.isEmpty() ? warning : name + QStringLiteral(": ") + warning);
        // savePng() runs at most once: without data there is one card, and with data r.record is
        // set by now, so forEachCard() stops after that record.
        if (pdf)
            pdf->add(page.image);
        else
            savePng(page.image, r.output);
    });
    // An exception on the way here skips the commit, and the temporary file is removed when pdf is
    // destroyed.
    if (pdf)
        pdf->commit();
}

} // namespace

void PreviewCommand::describe(QCommandLineParser &parser) const
{
    parser.setApplicationDescription(QCoreApplication::translate(
        "Batch",
        "Draws the card as it will come out of the printer: the same print job on the queue's "
        "paper and printable area, at --dpi, into a PNG file, or a PDF file with a page for "
        "every selected record. The output offset makes up for where the printer puts the page, "
        "so the card shows each line at its X and Y from the sheet's edges; --as-sent draws the "
        "page as it is sent instead. The edge of what the printer can print is a grey dashed "
        "line; lines it would cut off are named."));
    parser.addPositionalArgument(QStringLiteral("preview"),
                                 QCoreApplication::translate("Batch", "The command."));
    // read() looks these options up by the same names, so a renamed option has to change in both
    // places.
    parser.addOptions({
        CommandLine::layoutOption(QCoreApplication::translate(
            "Batch", "The layout (default: the layout velmora keeps).")),
        CommandLine::dataOption(),
        {QStringLiteral("record"),
         QCoreApplication::translate("Batch", "The record to draw, by number from 1 (default: 1)."),
         QCoreApplication::translate("Batch", "n")},
        CommandLine::recordsOption(QCoreApplication::translate(
            "Batch", "For a PDF file: the records to draw, such as 1-50,75 (default: all).")),
        CommandLine::printerOption(QCoreApplication::translate(
            "Batch", "The CUPS queue whose paper to draw on (default: the default printer; A4 "
                     "when there is none).")),
        {QStringLiteral("background"),
         QCoreApplication::translate("Batch", "A PNG or JPEG scan of the blank card."),
         QCoreApplication::translate("Batch", "file")},
        {QStringLiteral("background-dpi"),
         QCoreApplication::translate("Batch",
                                     "The scan's resolution, for a file that does not say it."),
         QCoreApplication::translate("Batch", "dpi")},
        {QStringLiteral("dpi"),
         QCoreApplication::translate("Batch", "The preview's resolution (default: %1).")
             .arg(DefaultDpi),
         QCoreApplication::translate("Batch", "dpi")},
        {QStringLiteral("as-sent"),
         QCoreApplication::translate("Batch", "Draw the page as it is sent to the printer.")},
        {{QStringLiteral("o"), QStringLiteral("output")},
         QCoreApplication::translate("Batch", "The picture: a .png or .pdf file."),
         QCoreApplication::translate("Batch", "file")},
        CommandLine::delimiterOption(
            QCoreApplication::translate("Batch", "The field separator of a text file.")),
        CommandLine::encodingOption(
            QCoreApplication::translate("Batch", "The encoding of a text file.")),
        CommandLine::sheetOption(QCoreApplication::translate("Batch", "The sheet of an %1 file.")
                                     .arg(orList(dataFormatNames(true)))),
        CommandLine::hiddenRowsOption(),
    });
    parser.addOption(CommandLine::headerRowOption());
    parser.addOptions(CommandLine::databaseOptions());
    parser.addOptions(SheetRequest::options());
}

int PreviewCommand::run(const CommandLine &line) const
{
    Request request = read(line);
    // Replaces the value read() took from the option; coming after read(), it lets errors in the
    // rest of the request be reported first.
    request.layoutFile = line.layoutFile();
    preview(request);
    return Success;
}
