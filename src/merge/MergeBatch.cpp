/*
 * Checks a batch of merged cards before it is printed, words what is found, and prints the batch.
 * Both forms of CheckBatch read the source to its end, count its records and keep the good ones in
 * a spool until the first bad one. One form only runs the print steps on a printer that draws
 * nothing, while the other measures each card with CardCheck on the printer given. PrintBatch
 * turns the selected records into cards one at a time, and PrintCards puts these on pages of their
 * own or hands them on to be placed on shared sheets.
 */
#include "MergeBatch.h"

#include "CardCheck.h"
#include "Exception.h"
#include "MergeSession.h"
#include "PrintCard.h"
#include "PrinterDevice.h"
#include "SheetPrint.h"

#include <QCoreApplication>

namespace {

// Takes every step of a print and draws nothing. Its resolution is the
// common one of printers; a whole number of millimetres converts at any.
class CheckingPrinter : public PrinterDevice
{
public:
    void BeginDoc() override {}
    void EndDoc() override {}
    void NewPage() override {}
    int pixelsPerInchX() const override { return 600; }
    int pixelsPerInchY() const override { return 600; }
    int topMargin() const override { return 0; }
    int averageCharWidth() const override { return 0; }
    int textWidth(const QString &) const override { return 0; }
    int textHeight() const override { return 0; }
    QRect inkBounds(const QString &) const override { return {}; }
    QString drawnFamily() const override { return {}; }
    QList<char32_t> undrawable(const QString &) const override { return {}; }
    QSize printableSize() const override { return {}; }
    void setFontColor(const QColor &) override {}
    void setFontName(const QString &) override {}
    void setFontSize(int) override {}
    void resetFont() override {}
    void TextOut(int, int, const QString &) override {}
    void DrawLine(int, int, int, int, int, const QColor &) override {}
    void FillRects(const QList<QRect> &, const QColor &) override {}
    void DrawPicture(const QRect &, const QString &, const QRectF &) override {}
};

} // namespace

// Runs the page's print steps just to see whether they throw, and gives the message, or an empty
// string if they do not. The printer answers every measure with zero or nothing, so whether a text
// fits or lies on the paper is not judged here.
QString CardProblem(const TCardLayout &card)
{
    CheckingPrinter printer;
    try {
        PrintCardPage(card, printer);
    } catch (const Exception &e) {
        return e.message();
    }
    return {};
}

QString RecordProblem(const CardMerge &merge, const MergeRecord &record)
{
    try {
        // Filling in the record can throw EFieldError, which is caught here, while an Exception
        // from the print steps has already become text in CardProblem. Without an index, the card
        // carries the run's first number whichever record it is.
        return CardProblem(merge.cardFor(record));
    } catch (const EFieldError &e) {
        return e.message();
    }
}

QString RecordProblemLine(qint64 record, qint64 dataLine, const QString &problem)
{
    return QCoreApplication::translate("Merge", "Record %1 (data line %2): %3")
        .arg(record)
        .arg(dataLine)
        .arg(problem);
}

bool BatchCheck::ok() const
{
    // The rule for what is refused stays in MergeSession alone; a batch is in order when that has
    // nothing to say.
    return !MergeSession::refusalOf(*this);
}

BatchCheck CheckBatch(const CardMerge &merge, RecordSource &source,
                      const RecordSelection &selection,
                      const std::function<void(const QString &)> &badRecord, RecordSpool *spool)
{
    BatchCheck check;
    MergeRecord record;
    while (source.next(record)) {
        // Counts every record read, selected or not, so it is also the current record's number
        // from 1, which the selection and the messages go by.
        ++check.records;
        if (!selection.contains(check.records))
            continue;
        ++check.selected;
        const QString problem = RecordProblem(merge, record);
        if (problem.isEmpty()) {
            // Nothing is kept after the first bad record, so the spool holds the whole selection
            // only when bad is still 0 at the end.
            if (spool && check.bad == 0)
                spool->append(record, source.dataLine());
            continue;
        }
        const QString line = RecordProblemLine(check.records, source.dataLine(), problem);
        // The old count is compared, so just the first bad record sets firstBad.
        if (check.bad++ == 0)
            check.firstBad = line;
        badRecord(line);
    }
    // Has to wait for the end of the source, since only then is the number of records known.
    check.missing = selection.firstMissing(check.records);
    return check;
}

namespace {

// Indexed by a finding's edge, so the order must be that of the enum. The names are only marked
// here and are translated where they are used.
const char *const EdgeNames[] = {
    QT_TRANSLATE_NOOP("Merge", "left"), QT_TRANSLATE_NOOP("Merge", "top"),
    QT_TRANSLATE_NOOP("Merge", "right"), QT_TRANSLATE_NOOP("Merge", "bottom")};

QString itemKindText(ItemKind kind)
{
    // Indexed by ItemKind: a new kind needs its name at the same place in this list.
    static const char *const kinds[] = {
        QT_TRANSLATE_NOOP("Merge", "QR code"), QT_TRANSLATE_NOOP("Merge", "Code 128 barcode"),
        QT_TRANSLATE_NOOP("Merge", "EAN-13 barcode"), QT_TRANSLATE_NOOP("Merge", "photo")};
    return QCoreApplication::translate("Merge", kinds[int(kind)]);
}

} // namespace

QString FindingText(const LineFinding &finding)
{
    const auto mm = [](double value) { return QString::number(value, 'f', 1); };
    switch (finding.kind) {
    case LineFinding::Kind::Outside:
        return QCoreApplication::translate("Merge",
                                           "Line %1 lies wholly outside the printable area "
                                           "and will not print: \"%2\"")
            .arg(finding.line)
            .arg(finding.text);
    case LineFinding::Kind::PastEdge:
        // The card's own text goes in with the last call of arg, together with the values before
        // it. Qt fills those places in one pass, so a "%1" typed in the text stays as it is.
        return QCoreApplication::translate("Merge",
                                           "Line %1 runs %2 mm past the printable area's %3 edge "
                                           "and is cut off there: \"%4\"")
            .arg(finding.line)
            .arg(mm(finding.mm), QCoreApplication::translate("Merge", EdgeNames[int(finding.edge)]),
                 finding.text);
    case LineFinding::Kind::OffCard:
        return QCoreApplication::translate("Merge",
                                           "Line %1 runs %2 mm past its card's %3 edge and would "
                                           "print on the sheet beside the card: \"%4\"")
            .arg(finding.line)
            .arg(mm(finding.mm), QCoreApplication::translate("Merge", EdgeNames[int(finding.edge)]),
                 finding.text);
    case LineFinding::Kind::ItemOutside:
        return QCoreApplication::translate("Merge",
                                           "Item %1's %2 lies wholly outside the printable area "
                                           "and will not print: \"%3\"")
            .arg(finding.line)
            .arg(itemKindText(finding.itemKind), finding.text);
    case LineFinding::Kind::ItemPastEdge:
        return QCoreApplication::translate("Merge",
                                           "Item %1's %2 runs %3 mm past the printable area's %4 "
                                           "edge and is cut off there: \"%5\"")
            .arg(finding.line)
            .arg(itemKindText(finding.itemKind), mm(finding.mm),
                 QCoreApplication::translate("Merge", EdgeNames[int(finding.edge)]), finding.text);
    case LineFinding::Kind::ItemOffCard:
        return QCoreApplication::translate("Merge",
                                           "Item %1's %2 runs %3 mm past its card's %4 edge and "
                                           "would print on the sheet beside the card: \"%5\"")
            .arg(finding.line)
            .arg(itemKindText(finding.itemKind), mm(finding.mm),
                 QCoreApplication::translate("Merge", EdgeNames[int(finding.edge)]), finding.text);
    case LineFinding::Kind::Undrawable:
        // The code is padded to at least four hexadecimal digits, as is usual for Unicode: 0xe9
        // reads U+00E9, while 0x1f600 keeps its five. Only the digits pass through toUpper, so the
        // character shown beside them is not changed.
        return QCoreApplication::translate(
                   "Merge", "Line %1 has %2 (U+%3), which no installed face can draw (tried %4): "
                            "\"%5\"")
            .arg(finding.line)
            .arg(QString::fromUcs4(&finding.character, 1),
                 QStringLiteral("%1")
                     .arg(uint(finding.character), 4, 16, QLatin1Char('0'))
                     .toUpper(),
                 finding.faces.join(QStringLiteral(", ")), finding.text);
    case LineFinding::Kind::TooLong:
        // A line that may shrink was still too wide at its least size, so the message names that
        // size; for one that may not, only the width and the box matter.
        if (finding.shrinks)
            return QCoreApplication::translate("Merge",
                                               "Line %1 is %2 mm wide even at its least size of %3 "
                                               "points, and its box is %4 mm: \"%5\"")
                .arg(finding.line)
                .arg(mm(finding.mm))
                .arg(finding.leastSize)
                .arg(mm(finding.boxMm), finding.text);
        return QCoreApplication::translate(
                   "Merge", "Line %1 is %2 mm wide, longer than its box of %3 mm, and may not "
                            "shrink: \"%4\"")
            .arg(finding.line)
            .arg(mm(finding.mm), mm(finding.boxMm), finding.text);
    case LineFinding::Kind::ReplacedFace:
        return QCoreApplication::translate(
                   "Merge", "Line %1's face %2 is not installed: %3 is drawn in its place")
            .arg(finding.line)
            .arg(finding.face, finding.family);
    // Faults of an item's contents are worded by ItemFaultText, which can be called for them
    // without a finding.
    case LineFinding::Kind::Item:
        return ItemFaultText(finding.item);
    }
    // Reached only by a value outside the enum. As the switch has no default, a compiler that
    // checks enum switches can point out a new kind without a text.
    return {};
}

namespace {

QString refusalText(const CodeRefusal &refusal)
{
    // What detail holds depends on the reason: what Code 128 cannot code, the expected check
    // digit, or a whole message from the library. The other reasons do not use it.
    switch (refusal.reason) {
    case CodeRefusal::Reason::Empty:
        return QCoreApplication::translate("Merge", "the value is empty");
    case CodeRefusal::Reason::TooLong:
        return QCoreApplication::translate(
            "Merge", "it is longer than the largest QR code holds at its level");
    case CodeRefusal::Reason::NotLatin:
        return QCoreApplication::translate("Merge", "Code 128 has no %1").arg(refusal.detail);
    case CodeRefusal::Reason::NotEanDigits:
        return QCoreApplication::translate("Merge", "an EAN-13 is 12 or 13 digits");
    case CodeRefusal::Reason::WrongCheckDigit:
        return QCoreApplication::translate("Merge", "its check digit should be %1")
            .arg(refusal.detail);
    case CodeRefusal::Reason::Library:
        return refusal.detail;
    }
    return {};
}

} // namespace

QString ItemFaultText(const ItemFault &fault)
{
    const QString what = itemKindText(fault.itemKind);
    switch (fault.kind) {
    case ItemFault::Kind::NotCodable:
        return QCoreApplication::translate("Merge", "Item %1's %2 cannot code \"%3\": %4")
            .arg(fault.item)
            .arg(what, fault.text, refusalText(fault.refusal));
    case ItemFault::Kind::TooDense:
        return QCoreApplication::translate("Merge",
                                           "Item %1's %2 of \"%3\" is %4 modules across: its box "
                                           "of %5 mm gives each %6 mm, less than %7 mm")
            .arg(fault.item)
            .arg(what, fault.text)
            .arg(fault.modules)
            .arg(QString::number(fault.boxMm, 'f', 1), QString::number(fault.moduleMm, 'f', 2),
                 QString::number(fault.leastMm, 'f', 2));
    case ItemFault::Kind::OutsideFolder:
        return QCoreApplication::translate(
                   "Merge", "Item %1's picture \"%2\" is not inside the data's folder")
            .arg(fault.item)
            .arg(fault.text);
    case ItemFault::Kind::MissingPicture:
        return QCoreApplication::translate("Merge", "Item %1's picture %2 does not exist")
            .arg(fault.item)
            .arg(fault.text);
    case ItemFault::Kind::UnreadablePicture:
        return QCoreApplication::translate("Merge", "Item %1's picture %2 cannot be read: %3")
            .arg(fault.item)
            .arg(fault.text, fault.reason);
    }
    return {};
}

QString RecordWarningLine(qint64 record, qint64 dataLine, const QString &warning)
{
    return QCoreApplication::translate("Merge", "Record %1 (data line %2): warning: %3")
        .arg(record)
        .arg(dataLine)
        .arg(warning);
}

QString BatchWarningLine(const QString &warning)
{
    return QCoreApplication::translate("Merge", "Warning: %1").arg(warning);
}

// Sorts one card's findings into errors and warnings. facesSaid belongs to the caller and outlives
// the call: a face that is named in it already is not warned of again, so a replaced face used on
// 500 cards is reported once.
CardFindings CheckCardFindings(const TCardLayout &card, CardCheck &check, QSet<QString> &facesSaid,
                               QPoint origin, std::optional<QSizeF> cardMm)
{
    CardFindings found;
    QList<LineFinding> findings;
    try {
        findings = check.check(card, origin, cardMm);
    } catch (const Exception &e) {
        // A card that cannot be checked to the end counts as bad with this one message, and the
        // batch goes on to the next record.
        found.errors << e.message();
        return found;
    }
    for (const LineFinding &finding : std::as_const(findings)) {
        if (finding.isError())
            found.errors << FindingText(finding);
        else if (!facesSaid.contains(finding.face)) {
            facesSaid.insert(finding.face);
            found.warnings << FindingText(finding);
        }
    }
    return found;
}

BatchCheck CheckBatch(const CardMerge &merge, RecordSource &source,
                      const RecordSelection &selection, PrinterDevice &printer,
                      const std::function<void(const QString &)> &badRecord,
                      const std::function<void(const QString &)> &warning, RecordSpool *spool,
                      const BatchOptions &placing)
{
    BatchCheck check;
    // One checker serves the whole batch, as does the set of faces below it.
    CardCheck cards(printer);
    QSet<QString> facesSaid;
    // The places the selected cards' copies take, in order, until one place
    // finds an error: the rest would only say it again.
    qint64 placed = 0;
    // Checks a card once when it has a page to itself, and at each place its copies take when it
    // shares a sheet, because the same line may lie inside the printable area at one place and
    // outside it at another.
    const auto findingsOf = [&](const TCardLayout &card) {
        if (!placing.sheet)
            return CheckCardFindings(card, cards, facesSaid);
        CardFindings found;
        const qint64 first = placed;
        // Moved on by all copies before the loop, which may end early, so the next card still
        // starts at its own place. With 3 copies, the first card takes 0 to 2 and the second
        // starts at 3.
        placed += placing.copies;
        // No more copies are checked than a sheet has places: of 25 copies on a sheet of 10, the
        // first 10 are.
        for (qint64 copy = first; copy < placed && copy - first < placing.sheet->places(); ++copy) {
            const int place = placing.sheet->placeOf(copy, placing.start).place;
            const CardFindings there =
                CheckCardFindings(card, cards, facesSaid,
                                  SheetOrigin(*placing.sheet, place, printer), placing.sheet->card);
            // These do not pile up from place to place, since facesSaid lets each face through
            // once.
            found.warnings << there.warnings;
            if (!there.errors.isEmpty()) {
                found.errors = there.errors;
                break;
            }
        }
        return found;
    };
    MergeRecord record;
    // Each record's card is filled in over the last one's: a copy of the
    // whole layout for each took 8 % of the instructions of the check.
    TCardLayout card = merge.layout();
    while (source.next(record)) {
        ++check.records;
        if (!selection.contains(check.records))
            continue;
        ++check.selected;
        const qint64 dataLine = source.dataLine();
        CardFindings found;
        // A field error can leave the card half filled in. That does no harm to the next record,
        // as fillCard sets each merged line, item and offset again.
        try {
            // The index counts selected records from 0, as PrintBatch does, so the number checked
            // is the number printed. If the selection starts at record 5, that record has index 0.
            merge.fillCard(card, record, check.selected - 1);
            found = findingsOf(card);
        } catch (const EFieldError &e) {
            found.errors << e.message();
        }
        if (found.errors.isEmpty()) {
            if (spool && check.bad == 0)
                spool->append(record, dataLine);
        } else if (check.bad++ == 0) {
            check.firstBad = RecordProblemLine(check.records, dataLine, found.errors.first());
        }
        for (const QString &error : std::as_const(found.errors))
            badRecord(RecordProblemLine(check.records, dataLine, error));
        // These carry no record number, because a replaced face concerns the batch and not the
        // record it was first met in.
        for (const QString &said : std::as_const(found.warnings)) {
            ++check.warnings;
            warning(BatchWarningLine(said));
        }
        // Looked up in the record and not in the filled card, so a record with errors gets these
        // warnings as well.
        for (int n = 1; n <= TCardLayout::LineCount; ++n) {
            if (!merge.layout().line(n).Enabled)
                continue;
            for (const QString &field : merge.emptyFields(n, record)) {
                ++check.warnings;
                warning(RecordWarningLine(
                    check.records, dataLine,
                    QCoreApplication::translate("Merge", "Line %1's field {%2} is empty")
                        .arg(n)
                        .arg(field)));
            }
        }
    }
    check.missing = selection.firstMissing(check.records);
    return check;
}

void PrintCards(const std::function<bool(TCardLayout &)> &nextCard, PrinterDevice &printer,
                const BatchOptions &options, const std::function<void()> &pageDone)
{
    if (options.sheet) {
        // Refused before the first card is asked for, so nothing has been sent to the printer by
        // then.
        if (options.jobPerCard)
            throw Exception(QCoreApplication::translate(
                "Merge", "A job per card cannot be sent with a sheet of several cards"));
        PrintCardsOnSheets(nextCard, printer, *options.sheet, options.start, options.copies,
                           pageDone);
        return;
    }
    bool anyPage = false;
    // The pages drawn so far still go out, as with the main window's Print.
    PrintDocuments(printer, [&](bool &open) {
        TCardLayout card;
        // nextCard fills in the card and returns false when there are no more. The copies of a
        // card follow each other, and pageDone is called after each finished page, not after each
        // card.
        while (nextCard(card)) {
            for (int copy = 0; copy < options.copies; ++copy) {
                if (!open) {
                    printer.BeginDoc();
                    // Set only after BeginDoc has returned, so a document that could not be begun
                    // is not taken for an open one. BeginDoc also provides the first page, which
                    // is why NewPage is left to the pages after it.
                    open = true;
                } else if (anyPage) {
                    // A page that cannot be started ends the document.
                    open = false;
                    printer.NewPage();
                    open = true;
                }
                anyPage = true;
                PrintCardPage(card, printer);
                pageDone();
            }
            // Three cards of two copies give three documents of two pages; without jobPerCard they
            // are one document of six. With no copies, nothing was opened and there is nothing to
            // end.
            if (options.jobPerCard && open) {
                // Cleared before EndDoc, so that if EndDoc throws, the document is no longer
                // marked as open.
                open = false;
                anyPage = false;
                printer.EndDoc();
            }
        }
    });
}

void PrintBatch(const CardMerge &merge, RecordSource &source, const RecordSelection &selection,
                PrinterDevice &printer, const BatchOptions &options,
                const std::function<void()> &pageDone)
{
    qint64 number = 0;
    qint64 printed = 0;
    MergeRecord record;
    // Skips records outside the selection and returns with the next one inside it, so a single
    // card is held at a time however long the source is.
    const auto nextCard = [&](TCardLayout &card) {
        while (source.next(record)) {
            if (selection.contains(++number)) {
                // number counts all records from 1 and printed only the selected ones from 0. With
                // records 5 to 7 selected and a first number of 100, record 5 prints 100 and
                // record 6 prints 101. Copies are made from the finished card, so they share its
                // number.
                card = merge.cardFor(record, printed++);
                return true;
            }
        }
        return false;
    };
    PrintCards(nextCard, printer, options, pageDone);
}
