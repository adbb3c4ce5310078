/*
 * Prints merged cards through PrintCards on a background task, pulling each card only when it is
 * wanted. nextCard supplies cards and pageDone counts pages; both look for a stop request and
 * throw to leave. Finished, cancelled and failed runs then meet at one outcome.
 */
#include "PrintRun.h"

#include "Application.h"
#include "Exception.h"

namespace {

// Ends a cancelled batch at the page it was thrown from.
class Cancelled : public Exception
{
public:
    Cancelled() : Exception(QStringLiteral("cancelled")) {}
};

} // namespace

PrintRun::PrintRun(QObject *parent) : QObject(parent)
{}

void PrintRun::start(const CardMerge &merge, const QList<MergeRecord> &records,
                     PrinterDevice &printer, const BatchOptions &options,
                     std::function<void()> hold)
{
    m_pages = 0;
    // The merge, records and options are copied into the task, but the printer is held by
    // reference and must outlive the run.
    m_task.start([this, merge, records, &printer, options,
                  hold = std::move(hold)](BackgroundTask::Work &work) {
        Outcome outcome;
        qsizetype next = 0;
        int copiesLeft = 0;
        const auto cancelled = [&] {
            if (hold)
                hold();
            return Cancelled();
        };
        // A cancel is seen before a card and between its copies, never after
        // the last page, which goes out whole.
        const auto nextCard = [&](TCardLayout &card) {
            if (next >= records.size())
                return false;
            if (work.stopRequested())
                throw cancelled();
            card = merge.cardFor(records.at(next), next);
            ++next;
            copiesLeft = options.copies;
            return true;
        };
        const auto pageDone = [&] {
            ++m_pages;
            // With 3 copies the count falls to 2, then 1, where a stop is honoured; at 0 the
            // decision passes to nextCard.
            if (--copiesLeft > 0 && work.stopRequested())
                throw cancelled();
        };
        try {
            PrintCards(nextCard, printer, options, pageDone);
        } catch (const Cancelled &) {
            // Caught ahead of the general handler, so a cancel leaves the error text empty.
            outcome.cancelled = true;
        } catch (const std::exception &error) {
            outcome.error = Application::messageOf(error);
        }
        outcome.pages = m_pages;
        work.finish([this, outcome] { emit finished(outcome); });
    });
}
