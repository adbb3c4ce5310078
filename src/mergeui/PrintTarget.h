#pragma once

#include "PaperSheet.h"
#include "PrintJob.h"

#include <QList>
#include <QString>
#include <QStringList>

class PrinterDevice;
class QWidget;

// What stands in the way of a print on a queue now, as the print server
// says it: each problem in the user's words with what to do about it.
struct QueueReport
{
    bool stopped = false;      // jobs are taken, and wait until it is enabled
    bool acceptingJobs = true; // false: jobs are refused
    QStringList problems;
};

// A place the queue takes its paper from (a tray, the manual feed), as the
// print dialog offers it: key is what the choice is kept and sent by.
struct PaperSource
{
    QString key;
    QString name; // in the user's words
    bool isDefault = false;
};

// Where the merge window prints: a device, what it is in words, the printer
// setup that chooses it, and the CUPS jobs it hands over. The program gives
// the run's real printer; a test gives one that records or draws in memory.
class PrintTarget
{
public:
    virtual ~PrintTarget() = default;

    virtual PrinterDevice &device() = 0;
    // "打印机 office", "PDF 文件 /home/.../cards.pdf", asked anew each time.
    virtual QString description() const = 0;
    // The file the device writes, or an empty string when it prints on a
    // queue.
    virtual QString outputFile() const { return {}; }
    // The print queue's name, for the journal of print runs; empty without one.
    virtual QString queueName() const { return {}; }
    // The paper the device prints on, for the preview and the calibration
    // sheet; when it cannot be asked, A4 stands in and note says why.
    virtual PaperSheet sheet(QString *note) const
    {
        *note = QString();
        return PaperSheet::a4();
    }
    // The queue's paper sources, in its driver's order; none for a file.
    // Throws Exception when the print server cannot be asked.
    virtual QList<PaperSource> paperSources() const { return {}; }
    // The jobs from now on take their paper from the source of that key;
    // an empty key leaves it to the queue. Throws Exception when the queue
    // has no such source or cannot be asked.
    virtual void usePaperSource(const QString &) {}
    // Whether setUp() shows a printer setup; it returns when that closes.
    virtual bool canSetUp() const { return false; }
    virtual void setUp(QWidget *) {}

    // From now on the device keeps the number of each job it hands to CUPS;
    // jobs() are those kept so far, jobStates() what CUPS says of them now
    // (throws Exception when CUPS cannot be asked). None for a device with
    // no queue behind it.
    virtual void recordJobs() {}
    virtual QList<PrintJob> jobs() const { return {}; }
    virtual QList<PrintJob> jobStates(const QList<PrintJob> &jobs) const { return jobs; }

    // Cancels the jobs, on their way or printing (throws Exception when the
    // server refuses); the document open on the device goes out held, for
    // its cancel, when it is ended (called from the printing thread).
    virtual void cancelJobs(const QList<PrintJob> &) {}
    virtual void holdDocument() {}

    // The queue the device prints on, as it is now; nothing in the way for a
    // file. Throws Exception when the print server cannot be asked.
    virtual QueueReport queueReport() const { return {}; }
};
