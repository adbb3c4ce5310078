#pragma once

#include "PrintJob.h"
#include "PrintRun.h"
#include "PrintedRecords.h"

#include <QDialog>
#include <QElapsedTimer>
#include <functional>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;

// How the jobs of a print go on after it: what CUPS says of them now.
using JobFollower = std::function<QList<PrintJob>(const QList<PrintJob> &jobs)>;

// A batch as it prints: cards done of all, about how many minutes are left,
// and 取消, which stops before the next page. At the end a summary says
// exactly what went out and follows the CUPS jobs it was handed in until
// they are done with.
class PrintProgressDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PrintProgressDialog(QWidget *parent = nullptr);

    // Starts printing; exec() then shows it. jobsSoFar gives the jobs handed
    // to CUPS so far in the run, and follow what became of them; both may be
    // empty for a printer with no queue behind it.
    void start(const CardMerge &merge, const QList<MergeRecord> &records, PrinterDevice &printer,
               const BatchOptions &options, std::function<QList<PrintJob>()> jobsSoFar,
               JobFollower follow);

    // Before start(): the records' numbers in the data, for saying which
    // came out (1, 2, ... without them); what cancels jobs still queued; and
    // what holds the open document on a cancel (PrintRun::start).
    void setRecordNumbers(const QList<qint64> &numbers) { m_numbers = numbers; }
    void setJobCanceller(std::function<void(const QList<PrintJob> &)> cancel)
    {
        m_cancelJobs = std::move(cancel);
    }
    void setDocumentHolder(std::function<void()> hold) { m_hold = std::move(hold); }

    bool running() const { return m_run->running(); }
    // Whether every job of this print is past any change (or there are none).
    bool jobsEnded() const;
    // The first of the print's records that did not come out, once that is
    // known, as an index into them; -1 when all did or it is not known yet.
    qsizetype firstNotPrinted() const { return m_firstNotPrinted; }
    // Set when the dialog closed by 从第 N 条继续: print again from
    // firstNotPrinted().
    bool resumeChosen() const { return m_resume; }
    const PrintRun::Outcome &outcome() const { return m_outcome; }
    // The jobs of this print, with what was last heard of them.
    const QList<PrintJob> &jobs() const { return m_jobs; }
    // Which records came out, as far as is known now.
    PrintedRecords fates() const;
    // Whether every job of this print is done with (or there are none).
    bool jobsFinished() const;

protected:
    void reject() override;

private:
    void showProgress();
    void finished(const PrintRun::Outcome &outcome);
    void followJobs();
    void cancelQueuedJobs();
    // Says which records came out, once that is known, and offers to go on.
    void showRecords();
    double elapsedSeconds() const;

    PrintRun *m_run = nullptr;
    qint64 m_total = 0;
    QElapsedTimer m_clock;
    QTimer *m_tick = nullptr;
    QTimer *m_jobTimer = nullptr;
    std::function<QList<PrintJob>()> m_jobsSoFar;
    JobFollower m_follow;
    qsizetype m_jobsBefore = 0;
    QList<PrintJob> m_jobs;
    PrintRun::Outcome m_outcome;
    QList<qint64> m_numbers;
    int m_copies = 1;
    std::function<void(const QList<PrintJob> &)> m_cancelJobs;
    std::function<void()> m_hold;
    qsizetype m_firstNotPrinted = -1;
    bool m_resume = false;

    QLabel *m_progress = nullptr;
    QProgressBar *m_bar = nullptr;
    QLabel *m_rate = nullptr;
    QLabel *m_summary = nullptr;
    QListWidget *m_jobList = nullptr;
    QLabel *m_records = nullptr;
    QPushButton *m_cancelJobsButton = nullptr;
    QPushButton *m_resumeButton = nullptr;
    QPushButton *m_button = nullptr;
};
