#include "CardsRequest.h"

#include "CommandLine.h"
#include "CommandSupport.h"
#include "DataFormats.h"
#include "Settings.h"

#include <QCommandLineParser>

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
        {QStringLiteral("queue-anyway"),
         tr("Send the cards even when the queue is stopped or is not accepting jobs.")},
        {QStringLiteral("strict"),
         tr("Treat warnings (an empty field, a face not installed) as errors: print "
            "nothing, and end with 1.")},
        CommandLine::delimiterOption(
            tr("The field separator of a text file (default: by its name's ending).")),
        CommandLine::encodingOption(tr("The encoding of a text file (default: by its byte-order "
                                       "mark, else UTF-8, else GB18030).")),
        CommandLine::sheetOption(
            tr("The sheet of an %1 file (default: the first).").arg(orList(dataFormatNames(true)))),
    });
    parser.addOption(CommandLine::headerRowOption());
    parser.addOptions(CommandLine::databaseOptions());
}

CardsRequest CardsRequest::read(const CommandLine &line)
{
    line.refuseArgumentsAfter(1);
    CardsRequest c;
    c.dataFile = line.dataFile();
    c.queue = line.printer();
    c.pdfFile = line.value(QStringLiteral("pdf"));
    c.jobPerCard = line.isSet(QStringLiteral("job-per-card"));
    c.queueAnyway = line.isSet(QStringLiteral("queue-anyway"));
    c.strict = line.isSet(QStringLiteral("strict"));
    c.sourceOptions = line.sourceOptions();
    line.requireDataFor({"delimiter", "encoding", "sheet", "table", "query", "header-row"});
    if (line.isSet(QStringLiteral("records")) && c.dataFile.isEmpty())
        throw EBadInput(tr("--records needs --data"));
    c.selection = line.records();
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
