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

PrintRun::~PrintRun()
{
    m_cancel = true;
    if (m_thread.joinable())
        m_thread.join();
}

void PrintRun::start(const CardMerge &merge, const QList<MergeRecord> &records,
                     PrinterDevice &printer, const BatchOptions &options)
{
    if (m_thread.joinable())
        m_thread.join();
    m_cancel = false;
    m_pages = 0;
    m_running = true;
    m_thread = std::thread([this, merge, records, &printer, options] {
        Outcome outcome;
        qsizetype next = 0;
        int copiesLeft = 0;
        // A cancel is seen before a card and between its copies, never after
        // the last page, which goes out whole.
        const auto nextCard = [&](TCardLayout &card) {
            if (next >= records.size())
                return false;
            if (m_cancel)
                throw Cancelled();
            card = merge.cardFor(records.at(next++));
            copiesLeft = options.copies;
            return true;
        };
        const auto pageDone = [&] {
            ++m_pages;
            if (--copiesLeft > 0 && m_cancel)
                throw Cancelled();
        };
        try {
            PrintCards(nextCard, printer, options, pageDone);
        } catch (const Cancelled &) {
            outcome.cancelled = true;
        } catch (const std::exception &error) {
            outcome.error = Application::messageOf(error);
        }
        outcome.pages = m_pages;
        QMetaObject::invokeMethod(
            this,
            [this, outcome] {
                m_running = false;
                emit finished(outcome);
            },
            Qt::QueuedConnection);
    });
}
