#pragma once

#include "CardLayout.h"
#include "CardMerge.h"
#include "RecordSelection.h"
#include "RecordSource.h"
#include "RecordSpool.h"
#include "SheetTemplate.h"

#include <QPoint>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class CardCheck;
struct ItemFault;
struct LineFinding;
class PrinterDevice;

// Why a card cannot be printed, in the print job's own words ("'12.5' is not
// a valid integer value"), or empty when it prints: the job's steps run on a
// device that draws nothing, so the check and the print cannot disagree.
QString CardProblem(const TCardLayout &card);

// What a table of records says of each of them: why it cannot be printed
// (an error, which stops the print), and what may not come out as meant on a
// card that still prints (warnings, in one text); both empty for a card that
// prints as meant. A bare text is an error.
struct RecordFindings
{
    QString problem;
    QString warning;

    RecordFindings() = default;
    RecordFindings(QString problemText) : problem(std::move(problemText)) {}
    RecordFindings(QString problemText, QString warningText)
        : problem(std::move(problemText)), warning(std::move(warningText))
    {}
    friend bool operator==(const RecordFindings &, const RecordFindings &) = default;
};

// What a table of records asks of each of them.
using RecordCheck = std::function<RecordFindings(const MergeRecord &)>;

// Why the record's card cannot be printed: a field that does not fill in, or
// what CardProblem says of the card it fills in; empty when it prints.
QString RecordProblem(const CardMerge &merge, const MergeRecord &record);

// "Record 3 (data line 4): <problem>", as the check reports a bad record.
QString RecordProblemLine(qint64 record, qint64 dataLine, const QString &problem);

struct BatchOptions
{
    int copies = 1;          // pages of each card, one after the other
    bool jobPerCard = false; // a document for each card (with its copies)
    // Several cards a page at the sheet's places, from the 1-based place
    // start of the first sheet (copies are places then, not pages); none:
    // a card a page.
    std::optional<SheetTemplate> sheet;
    int start = 1;
};

// What the check of a batch found.
struct BatchCheck
{
    qint64 records = 0;  // records in the data
    qint64 selected = 0; // of them selected
    qint64 bad = 0;      // of those, records that cannot be printed
    qint64 warnings = 0; // things said of cards that still print
    // A record number the selection names that the data does not have, else 0.
    qint64 missing = 0;
    QString firstBad; // the first bad record's line, as badRecord got it

    // Whether it can be printed, as MergeSession::refusalOf says.
    bool ok() const;
};

// Reads the whole data and checks every selected record: its fields fill in
// and each enabled line's positions and offsets convert. badRecord receives a
// line for each bad record, "Record 3 (data line 4): ...", as it is found.
// With a spool, the selected records are kept in it as they are checked, up
// to the first bad one (after which nothing is printed). Throws Exception
// when the data cannot be read, ESpoolError when the spool cannot be written.
BatchCheck CheckBatch(const CardMerge &merge, RecordSource &source,
                      const RecordSelection &selection,
                      const std::function<void(const QString &)> &badRecord,
                      RecordSpool *spool = nullptr);

// A finding of the check as a sentence: "Line 2 runs 3.5 mm past the
// printable area's right edge and is cut off there: "...""
QString FindingText(const LineFinding &finding);

// An item's fault as a sentence: "Item 1's EAN-13 barcode cannot code ...".
QString ItemFaultText(const ItemFault &fault);

// "Record 3 (data line 4): warning: <warning>", as the check reports a card
// that prints, but perhaps not as meant.
QString RecordWarningLine(qint64 record, qint64 dataLine, const QString &warning);

// The same, as it is said once for the whole batch: "Warning: <warning>".
QString BatchWarningLine(const QString &warning);

// The card as it will come out of the printer, which only measures: the
// print job's errors and the check's findings, as sentences. errors are what
// stop the print; a replaced face is a warning, said once per face for all
// the cards a CardCheck sees.
struct CardFindings
{
    QStringList errors;
    QStringList warnings;
};
// With the card's corner at origin, device pixels: its place on a sheet,
// whose cards are cardMm in size.
CardFindings CheckCardFindings(const TCardLayout &card, CardCheck &check, QSet<QString> &facesSaid,
                               QPoint origin = QPoint(),
                               std::optional<QSizeF> cardMm = std::nullopt);

// As CheckBatch above, and every selected card seen on the printer as it
// will come out (CardCheck): a record with an error is bad, with a line for
// each error; a warning gets a line of its own through warning (an empty
// field for each record, a face not installed once for the batch). A spool
// keeps the records as the one above does. With a sheet in placing, each card
// is seen at every place its copies take, as they will print.
BatchCheck CheckBatch(const CardMerge &merge, RecordSource &source,
                      const RecordSelection &selection, PrinterDevice &printer,
                      const std::function<void(const QString &)> &badRecord,
                      const std::function<void(const QString &)> &warning,
                      RecordSpool *spool = nullptr, const BatchOptions &placing = {});

// Prints cards one after another, each page as PrintCard prints it: the
// cards nextCard gives until it returns false, as one document, or one per
// card. pageDone is called after each page. A card that fails to print ends
// the document that holds it, with the pages before, and the error is
// rethrown. Nothing is begun when there is no card. With a sheet, as
// PrintCardsOnSheets prints them, pageDone called after each card; a job per
// card is refused then (Exception), as a sheet holds several.
void PrintCards(const std::function<bool(TCardLayout &)> &nextCard, PrinterDevice &printer,
                const BatchOptions &options, const std::function<void()> &pageDone);

// The selected records of a checked batch, each as its card.
void PrintBatch(const CardMerge &merge, RecordSource &source, const RecordSelection &selection,
                PrinterDevice &printer, const BatchOptions &options,
                const std::function<void()> &pageDone);
