#pragma once

#include "PrintJob.h"
#include "PrintRun.h"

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

    bool running() const { return m_run->running(); }
    const PrintRun::Outcome &outcome() const { return m_outcome; }
    // The jobs of this print, with what was last heard of them.
    const QList<PrintJob> &jobs() const { return m_jobs; }
    // Whether every job of this print is done with (or there are none).
    bool jobsFinished() const;

protected:
    void reject() override;

private:
    void showProgress();
    void finished(const PrintRun::Outcome &outcome);
    void followJobs();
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

    QLabel *m_progress = nullptr;
    QProgressBar *m_bar = nullptr;
    QLabel *m_rate = nullptr;
    QLabel *m_summary = nullptr;
    QListWidget *m_jobList = nullptr;
    QPushButton *m_button = nullptr;
};
