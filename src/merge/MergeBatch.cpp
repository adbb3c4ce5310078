#include "MergeBatch.h"

#include "Exception.h"
#include "MergeSession.h"
#include "PrintCard.h"
#include "PrinterDevice.h"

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
    void setFontColor(const QColor &) override {}
    void setFontName(const QString &) override {}
    void setFontSize(int) override {}
    void resetFont() override {}
    void TextOut(int, int, const QString &) override {}
    void DrawLine(int, int, int, int, int, const QColor &) override {}
};

} // namespace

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
    return !MergeSession::refusalOf(*this);
}

BatchCheck CheckBatch(const CardMerge &merge, RecordSource &source,
                      const RecordSelection &selection,
                      const std::function<void(const QString &)> &badRecord, RecordSpool *spool)
{
    BatchCheck check;
    MergeRecord record;
    while (source.next(record)) {
        ++check.records;
        if (!selection.contains(check.records))
            continue;
        ++check.selected;
        const QString problem = RecordProblem(merge, record);
        if (problem.isEmpty()) {
            if (spool && check.bad == 0)
                spool->append(record, source.dataLine());
            continue;
        }
        const QString line = RecordProblemLine(check.records, source.dataLine(), problem);
        if (check.bad++ == 0)
            check.firstBad = line;
        badRecord(line);
    }
    check.missing = selection.firstMissing(check.records);
    return check;
}

void PrintCards(const std::function<bool(TCardLayout &)> &nextCard, PrinterDevice &printer,
                const BatchOptions &options, const std::function<void()> &pageDone)
{
    bool open = false;
    bool anyPage = false;
    try {
        TCardLayout card;
        while (nextCard(card)) {
            for (int copy = 0; copy < options.copies; ++copy) {
                if (!open) {
                    printer.BeginDoc();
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
            if (options.jobPerCard && open) {
                open = false;
                anyPage = false;
                printer.EndDoc();
            }
        }
    } catch (const Exception &printError) {
        if (!open)
            throw;
        // The pages drawn so far still go out, as with the main window's Print.
        try {
            printer.EndDoc();
        } catch (const Exception &endError) {
            throw Exception(printError.message() + QLatin1Char('\n') + endError.message());
        }
        throw;
    } catch (...) {
        if (open)
            printer.EndDoc();
        throw;
    }
    if (open)
        printer.EndDoc();
}

void PrintBatch(const CardMerge &merge, RecordSource &source, const RecordSelection &selection,
                PrinterDevice &printer, const BatchOptions &options,
                const std::function<void()> &pageDone)
{
    qint64 number = 0;
    MergeRecord record;
    const auto nextCard = [&](TCardLayout &card) {
        while (source.next(record)) {
            if (selection.contains(++number)) {
                card = merge.cardFor(record);
                return true;
            }
        }
        return false;
    };
    PrintCards(nextCard, printer, options, pageDone);
}
