#pragma once

#include "PrintTarget.h"

// The merge window's printer: the run's real printer, the main window's
// printer setup, and the jobs it hands to CUPS.
class QtPrintTarget : public PrintTarget
{
public:
    PrinterDevice &device() override;
    QString description() const override;
    QString outputFile() const override;
    QString queueName() const override;
    PaperSheet sheet(QString *note) const override;
    QList<PaperSource> paperSources() const override;
    void usePaperSource(const QString &key) override;
    bool canSetUp() const override { return true; }
    void setUp(QWidget *parent) override;
    void recordJobs() override;
    QList<PrintJob> jobs() const override;
    QList<PrintJob> jobStates(const QList<PrintJob> &jobs) const override;
    QueueReport queueReport() const override;
    void cancelJobs(const QList<PrintJob> &jobs) override;
    void holdDocument() override;
};
