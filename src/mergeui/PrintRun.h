#pragma once

#include "BackgroundTask.h"
#include "CardMerge.h"
#include "MergeBatch.h"

#include <QList>
#include <QObject>
#include <QString>
#include <atomic>
#include <functional>

class PrinterDevice;

// One batch printed on a thread of its own, so that the window keeps
// drawing its progress and takes a cancel: the cards of the given records,
// through the batch printer's own steps. A cancel stops before the next page;
// the pages drawn before it still go out, as a failed page's document does.
class PrintRun : public QObject
{
    Q_OBJECT
public:
    struct Outcome
    {
        qint64 pages = 0; // drawn and handed over with their documents
        bool cancelled = false;
        QString error; // why printing stopped, when it failed
    };

    explicit PrintRun(QObject *parent = nullptr);

    // Starts printing on the device, which nothing else may touch until
    // finished() arrives. On a cancel, hold (when given) is called on the
    // run's thread while the last document is still open, so that it can
    // reach the print server held and be cancelled there whole.
    void start(const CardMerge &merge, const QList<MergeRecord> &records, PrinterDevice &printer,
               const BatchOptions &options, std::function<void()> hold = {});
    // Asks the run to stop before its next page.
    void cancel() { m_task.cancel(); }
    bool running() const { return m_task.running(); }
    // Pages drawn so far; read from any thread.
    qint64 pagesDone() const { return m_pages; }

signals:
    void finished(const PrintRun::Outcome &outcome);

private:
    std::atomic<qint64> m_pages = 0;
    // Last: its work must end before what it uses goes. Going with the
    // window, a run still printing stops before its next page.
    BackgroundTask m_task{this};
};
