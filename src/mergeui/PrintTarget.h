#pragma once

#include "PrintJob.h"

#include <QList>
#include <QString>

class PrinterDevice;
class QWidget;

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
};
