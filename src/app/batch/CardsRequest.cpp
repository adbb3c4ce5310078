/*
 * Turns a parsed command line into the request that print and check have in common. read() takes
 * the values out of the line and throws EBadInput at the first one it cannot accept, so a caller
 * never gets a half-filled request. With a request in hand, applyTo() puts its data folder and
 * first number over those of a loaded layout, and openRecords() picks where the records come from.
 * The option names declared in describe() are the keys read() asks for, so a name has to change in
 * both places.
 */
#include "CardsRequest.h"

#include "CardLayout.h"
#include "CommandLine.h"
#include "CommandSupport.h"
#include "CountedSource.h"
#include "DataFormats.h"
#include "DataSource.h"
#include "MergeFields.h"
#include "Settings.h"

#include <QCommandLineParser>
#include <QFileInfo>

// Both commands offer this same set, including options that make sense for print alone;
// CheckCommand::run refuses those itself.
void CardsRequest::describe(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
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
    parser.addPositionalArgument(QStringLiteral("command"), tr("print or check"),
                                 QStringLiteral("print|check"));
    // An option with a value name, such as "n" for copies, takes a value and is read with value().
    // One without, such as strict, is a flag and is read with isSet().
    parser.addOptions({
        CommandLine::layoutOption(tr("The layout to print (default: the layout velmora keeps, %1).")
                                      .arg(SettingsFilePath(CommandLine::defaultLayoutName()))),
        CommandLine::dataOption(),
        CommandLine::recordsOption(
            tr("The records to print, by number from 1, such as 1-50,75,100- (default: all).")),
        {QStringLiteral("copies"), tr("Pages of each card, one after the other (default: 1)."),
         tr("n")},
        CommandLine::printerOption(tr("The CUPS queue (default: the default printer).")),
        {QStringLiteral("pdf"), tr("Print into this PDF file instead of on a printer."),
         tr("file")},
        {QStringLiteral("job-per-card"),
         tr("One print job for each card, for printers fed by hand.")},
        {QStringLiteral("media-source"),
         tr("The tray or feed of the queue to take the paper from, by its name, such as "
            "Tray2 or ManualFeed (default: the queue's own)."),
         tr("name")},
        {QStringLiteral("queue-anyway"),
         tr("Send the cards even when the queue is stopped or is not accepting jobs.")},
        {QStringLiteral("strict"),
         tr("Treat warnings (an empty field, a face not installed) as errors: print "
            "nothing, and end with 1.")},
        {QStringLiteral("serial-start"),
         tr("The first card's number, {%1} on the card (default: the layout's serialstart, "
            "else 1).")
             .arg(MergeText::serialName()),
         tr("n")},
        {QStringLiteral("count"),
         tr("Without --data: print this many cards, numbered from the first number."), tr("n")},
        CommandLine::delimiterOption(
            tr("The field separator of a text file (default: by its name's ending).")),
        CommandLine::encodingOption(tr("The encoding of a text file (default: by its byte-order "
                                       "mark, else UTF-8, else GB18030).")),
        CommandLine::sheetOption(tr("The sheet of an %1 file (default: the sheet it was saved "
                                    "on).")
                                     .arg(orList(dataFormatNames(true)))),
        CommandLine::hiddenRowsOption(),
    });
    parser.addOption(CommandLine::headerRowOption());
    parser.addOptions(CommandLine::databaseOptions());
    parser.addOptions(SheetRequest::options());
}

CardsRequest CardsRequest::read(const CommandLine &line)
{
    // The command word is the one positional argument allowed: "check extra" is refused, naming
    // "extra".
    line.refuseArgumentsAfter(1);
    CardsRequest c;
    c.dataFile = line.dataFile();
    c.queue = line.printer();
    c.pdfFile = line.value(QStringLiteral("pdf"));
    c.jobPerCard = line.isSet(QStringLiteral("job-per-card"));
    c.queueAnyway = line.isSet(QStringLiteral("queue-anyway"));
    c.mediaSource = line.value(QStringLiteral("media-source"));
    c.strict = line.isSet(QStringLiteral("strict"));
    c.sourceOptions = line.sourceOptions();
    c.sheet = SheetRequest::read(line);
    // sourceOptions() has already run, so a malformed --delimiter is reported as such even when
    // --data is missing too.
    line.requireDataFor(
        {"delimiter", "encoding", "sheet", "hidden-rows", "table", "query", "header-row"});
    if (line.isSet(QStringLiteral("records")) && c.dataFile.isEmpty())
        throw EBadInput(tr("--records needs --data"));
    c.selection = line.records();
    // A count of 0 stands for "not given" in hasRecords(), which is why --count 0 is refused here
    // instead of being taken as no request. Together with --data it is refused because
    // openRecords() would take the file and ignore the count.
    if (line.isSet(QStringLiteral("count"))) {
        if (!c.dataFile.isEmpty())
            throw EBadInput(tr("--count is for a run without --data"));
        bool ok = false;
        c.count = line.value(QStringLiteral("count")).toLongLong(&ok);
        if (!ok || c.count < 1)
            throw EBadInput(tr("--count takes a number from 1, not \"%1\"")
                                .arg(line.value(QStringLiteral("count"))));
    }
    // The number is checked but kept as the text that was typed, so "007" passes as 7 and reaches
    // the layout as "007". An empty value fails the conversion, which leaves an empty serialStart
    // to mean that the option was not given.
    if (line.isSet(QStringLiteral("serial-start"))) {
        bool ok = false;
        c.serialStart = line.value(QStringLiteral("serial-start"));
        // The conversion has to stand left of the ||, since it sets ok. Text that is no number
        // converts to 0, which passes the first test and is caught by the second.
        if (c.serialStart.toLongLong(&ok) < 0 || !ok)
            throw EBadInput(
                tr("--serial-start takes a whole number from 0, not \"%1\"").arg(c.serialStart));
    }
    // Without the option copies stays 1. A number too large for an int, such as 3000000000, fails
    // through ok and not through the MaxCopies test.
    if (line.isSet(QStringLiteral("copies"))) {
        bool ok = false;
        c.copies = line.value(QStringLiteral("copies")).toInt(&ok);
        if (!ok || c.copies < 1 || c.copies > MaxCopies)
            throw EBadInput(tr("--copies takes a number from 1 to %1, not \"%2\"")
                                .arg(MaxCopies)
                                .arg(line.value(QStringLiteral("copies"))));
    }
    return c;
}

std::unique_ptr<RecordSource> CardsRequest::openRecords() const
{
    // A data file wins over the count. With neither, the source would be made for 0 records, so
    // check asks hasRecords() before it comes here.
    if (dataFile.isEmpty())
        return std::make_unique<CountedSource>(count);
    return openData(dataFile, sourceOptions);
}

// Changes a value of the layout only where the request has one; otherwise what was loaded stands.
// It has to run after the layout is loaded and before anything is built from it. For
// "lists/people.csv" started in /home/u, DataFolder becomes /home/u/lists.
void CardsRequest::applyTo(TCardLayout &layout) const
{
    // A database has no folder of its own: its pictures are found from the
    // working directory.
    if (!dataFile.isEmpty() && !dataFile.contains(QLatin1String("://")))
        layout.DataFolder = QFileInfo(dataFile).absolutePath();
    if (!serialStart.isEmpty())
        layout.SerialStart = serialStart;
}
