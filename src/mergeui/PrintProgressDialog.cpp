/*
 * Follows a print run from its start to the end of its print jobs. start() launches the run, and a
 * timer redraws the count until finished() writes the summary. If the run made print jobs,
 * followJobs() then asks for their states on a second timer until they have ended; without jobs,
 * the count of pages sent is all there is to go by. Either way showRecords() closes the account
 * and may offer to continue from the first record that did not come out. Cancel and Close are one
 * button, told apart in reject() by whether the run is going.
 */
#include "PrintProgressDialog.h"

#include "Application.h"
#include "Exception.h"
#include "Named.h"
#include "TimeLeft.h"

#include "PrintedRecords.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Redrawn ten times a second at most: enough to see it move.
constexpr int TickMs = 100;

// Grouped in the Chinese manner whatever the system's locale: 12345 becomes "12,345".
QString count(qint64 n)
{
    return QLocale(QLocale::Chinese, QLocale::China).toString(n);
}

// One decimal place: 2.34 becomes "2.3".
QString seconds(double s)
{
    return QLocale(QLocale::Chinese, QLocale::China).toString(s, 'f', 1);
}

} // namespace

PrintProgressDialog::PrintProgressDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PrintProgressDialog"));
    setWindowTitle(tr("Printing"));
    setModal(true);
    m_run = new PrintRun(this);
    connect(m_run, &PrintRun::finished, this, &PrintProgressDialog::finished);
    m_tick = new QTimer(this);
    m_tick->setInterval(TickMs);
    connect(m_tick, &QTimer::timeout, this, &PrintProgressDialog::showProgress);
    // Not started here: there are no jobs to ask about before the run has finished.
    m_jobTimer = new QTimer(this);
    m_jobTimer->setInterval(JobPollMs);
    connect(m_jobTimer, &QTimer::timeout, this, &PrintProgressDialog::followJobs);

    auto *column = new QVBoxLayout(this);
    m_progress = named(new QLabel(this), QStringLiteral("progressLabel"));
    column->addWidget(m_progress);
    m_bar = named(new QProgressBar(this), QStringLiteral("progressBar"));
    column->addWidget(m_bar);
    m_rate = named(new QLabel(this), QStringLiteral("rateLabel"));
    column->addWidget(m_rate);
    m_summary = named(new QLabel(this), QStringLiteral("summaryLabel"));
    m_summary->setWordWrap(true);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_summary->hide();
    column->addWidget(m_summary);
    m_jobList = named(new QListWidget(this), QStringLiteral("jobList"));
    m_jobList->hide();
    column->addWidget(m_jobList);
    m_records = named(new QLabel(this), QStringLiteral("recordsLabel"));
    m_records->setWordWrap(true);
    m_records->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_records->hide();
    column->addWidget(m_records);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancelJobsButton = named(new QPushButton(tr("Cancel the &queued jobs"), this),
                               QStringLiteral("cancelJobsButton"));
    m_cancelJobsButton->setAutoDefault(false);
    // Shown by followJobs(), and only while jobs are open and there is a way to cancel them.
    m_cancelJobsButton->hide();
    connect(m_cancelJobsButton, &QPushButton::clicked, this,
            [this] { Application::dispatch([this] { cancelQueuedJobs(); }); });
    buttons->addWidget(m_cancelJobsButton);
    m_resumeButton = named(new QPushButton(this), QStringLiteral("resumeButton"));
    m_resumeButton->setAutoDefault(false);
    m_resumeButton->hide();
    connect(m_resumeButton, &QPushButton::clicked, this, [this] {
        // Set before accept(), so that it already holds when the dialog reports its result.
        m_resume = true;
        accept();
    });
    buttons->addWidget(m_resumeButton);
    m_button = named(new QPushButton(tr("Cancel"), this), QStringLiteral("cancelButton"));
    connect(m_button, &QPushButton::clicked, this, &PrintProgressDialog::reject);
    buttons->addWidget(m_button);
    column->addLayout(buttons);
    resize(420, sizeHint().height());
}

void PrintProgressDialog::start(const CardMerge &merge, const QList<MergeRecord> &records,
                                PrinterDevice &printer, const BatchOptions &options,
                                std::function<QList<PrintJob>()> jobsSoFar, JobFollower follow)
{
    // Counts cards, not records: 3 records in 2 copies make 6. Widened first, so that the product
    // is not cut to an int.
    m_total = qint64(records.size()) * options.copies;
    m_copies = options.copies;
    // Record numbers that do not match the records in count are replaced by 1, 2, 3 and so on,
    // since showRecords() looks numbers up by position.
    if (m_numbers.size() != records.size()) {
        m_numbers.resize(records.size());
        std::iota(m_numbers.begin(), m_numbers.end(), 1);
    }
    m_jobsSoFar = std::move(jobsSoFar);
    m_follow = std::move(follow);
    // Taken before the run starts, so that finished() can tell this run's jobs from earlier ones:
    // with 2 before and 5 after, the last 3 are its own.
    m_jobsBefore = m_jobsSoFar ? m_jobsSoFar().size() : 0;
    // The bar counts in int; a larger total is capped here, and showProgress() caps the value to
    // match.
    m_bar->setRange(0, int(std::min<qint64>(m_total, std::numeric_limits<int>::max())));
    // Started before the run, since showProgress() reads it for the time left.
    m_clock.start();
    m_run->start(merge, records, printer, options, m_hold);
    m_tick->start();
    showProgress();
}

void PrintProgressDialog::showProgress()
{
    const qint64 done = m_run->pagesDone();
    m_progress->setText(tr("Sending %1 / %2 cards").arg(count(done), count(m_total)));
    m_bar->setValue(int(std::min<qint64>(done, m_bar->maximum())));
    m_rate->setText(timeLeftText(done, m_total, elapsedSeconds()));
}

void PrintProgressDialog::finished(const PrintRun::Outcome &outcome)
{
    // Stopped first, or a later tick would write the running count over the final texts.
    m_tick->stop();
    m_outcome = outcome;
    // Once more by hand, as pages may have gone out since the last tick.
    showProgress();
    const double elapsed = elapsedSeconds();
    // Nothing is left to wait for: the summary says how long it took.
    m_rate->clear();
    // Cards, like the total: with 6 in all and 4 sent, 2 are left.
    const qint64 rest = m_total - outcome.pages;
    if (m_jobsSoFar)
        m_jobs = m_jobsSoFar().mid(m_jobsBefore);
    // The count no longer runs: it says what became of the cards.
    m_progress->setText(m_jobs.isEmpty()
                            ? tr("Printed %1 / %2 cards").arg(count(outcome.pages), count(m_total))
                            : tr("Sent %1 / %2 cards").arg(count(outcome.pages), count(m_total)));
    QString text;
    // The order matters: an error is told even if the run was cancelled as well, and a cancel with
    // jobs comes before the one without, as its cards may still be stopped in the queue.
    if (!outcome.error.isEmpty())
        text = tr("Printing failed: %1\nThe %2 cards before the error were sent; the other %3 were "
                  "not printed.")
                   .arg(outcome.error, count(outcome.pages), count(rest));
    else if (outcome.cancelled && !m_jobs.isEmpty())
        text = tr("Cancelled: the %1 cards before the cancel were sent and their jobs are being "
                  "cancelled; the other %2 were not sent.")
                   .arg(count(outcome.pages), count(rest));
    else if (outcome.cancelled)
        text = tr("Cancelled: the %1 cards before the cancel were sent; the other %2 were not "
                  "printed.")
                   .arg(count(outcome.pages), count(rest));
    else if (!m_jobs.isEmpty())
        // Handed to the print server is all that is known yet: the jobs
        // below say when they have printed.
        text = tr("Sent %1 cards to the print server in %2 s.")
                   .arg(count(outcome.pages), seconds(elapsed));
    else
        text = tr("Printed %1 cards in %2 s.").arg(count(outcome.pages), seconds(elapsed));
    m_summary->setText(text);
    m_summary->show();
    m_button->setText(tr("Close"));
    // reject() disables the button while a cancel is under way; from here on it closes the dialog.
    m_button->setEnabled(true);
    setWindowTitle(tr("Printing ended"));
    if (!m_jobs.isEmpty()) {
        m_jobList->show();
        if (outcome.cancelled)
            Application::dispatch([this] { cancelQueuedJobs(); });
        // Asked at once, so the list is filled without waiting for the timer, which is needed only
        // if some job is still open.
        followJobs();
        if (!jobsEnded())
            m_jobTimer->start();
    } else {
        // With no jobs to wait for, the records can be accounted for right away.
        showRecords();
    }
    // Comes last, when the dialog already shows what was sent and what was not.
    if (!outcome.error.isEmpty())
        Application::showException(Exception(outcome.error));
}

double PrintProgressDialog::elapsedSeconds() const
{
    // In nanoseconds: a few cards on a fast printer take under a millisecond.
    return m_clock.nsecsElapsed() / 1e9;
}

bool PrintProgressDialog::jobsFinished() const
{
    return allFinished(m_jobs);
}

bool PrintProgressDialog::jobsEnded() const
{
    return allEnded(m_jobs);
}

void PrintProgressDialog::cancelQueuedJobs()
{
    // Disabled at the first press, so the same jobs are not cancelled twice from here.
    m_cancelJobsButton->setEnabled(false);
    // As they are now: one that has printed meanwhile is left alone.
    followJobs();
    QList<PrintJob> queued;
    for (const PrintJob &job : std::as_const(m_jobs))
        if (!job.ended())
            queued << job;
    if (m_cancelJobs && !queued.isEmpty()) {
        m_cancelJobs(queued);
        // Asks again, so the list shows what the cancelling did.
        followJobs();
    }
}

PrintedRecords PrintProgressDialog::fates() const
{
    // Jobs tell more than the page count, so they are used when there are some; otherwise the
    // number of pages sent decides.
    return m_jobs.isEmpty() ? PrintedRecords(m_numbers, m_copies, m_outcome.pages)
                            : PrintedRecords(m_numbers, m_copies, m_jobs);
}

void PrintProgressDialog::showRecords()
{
    const PrintedRecords fates = this->fates();
    // A position in m_numbers, not a record number; negative when there is none.
    m_firstNotPrinted = fates.firstNotPrinted();
    // A print that went out whole says so above; the records are news only
    // when some did not come out, or might not have.
    const QString text = fates.text();
    // Without jobs all_of is true, so then the position alone decides. With jobs each must have
    // printed, and one whose fate is open keeps the text visible.
    const bool whole =
        m_firstNotPrinted < 0 && std::all_of(m_jobs.cbegin(), m_jobs.cend(),
                                             [](const PrintJob &job) { return job.printed(); });
    m_records->setText(text);
    m_records->setVisible(!whole && !text.isEmpty());
    if (m_firstNotPrinted >= 0) {
        // The position becomes the number the user knows: with plain numbering, position 3 is
        // record 4.
        m_resumeButton->setText(
            tr("C&ontinue from record %1").arg(m_numbers.at(m_firstNotPrinted)));
        m_resumeButton->show();
    }
}

void PrintProgressDialog::followJobs()
{
    try {
        // Without a follower the jobs keep the states they had, and the list is built from those.
        if (m_follow)
            m_jobs = m_follow(m_jobs);
    } catch (const Exception &e) {
        // The message joins the summary instead of replacing it, and the return leaves the job
        // list as it was.
        m_jobTimer->stop();
        m_summary->setText(m_summary->text() + u'\n' +
                           tr("Cannot ask about the print jobs: %1").arg(e.message()));
        return;
    }
    // Rebuilt from scratch each time, as any job's state may have changed.
    m_jobList->clear();
    for (const PrintJob &job : m_jobs) {
        m_jobList->addItem(tr("Job %1-%2: %3").arg(job.queue).arg(job.id).arg(jobStateText(job)));
    }
    // A stopped job is followed on: it prints once its printer is enabled.
    const bool ended = jobsEnded();
    m_cancelJobsButton->setVisible(!ended && bool(m_cancelJobs));
    // Only now are the jobs' fates settled, so the records are told here and not on each poll.
    if (ended) {
        m_jobTimer->stop();
        showRecords();
    }
}

void PrintProgressDialog::reject()
{
    // While printing, closing means cancelling: the dialog stays until the
    // run has stopped and said what went out.
    if (m_run->running()) {
        // Only asks the run to stop; finished() reports the outcome and enables the button again.
        // Escape and the window's close button come through here as well.
        m_run->cancel();
        m_button->setEnabled(false);
        m_rate->setText(tr("Cancelling…"));
        return;
    }
    QDialog::reject();
}
