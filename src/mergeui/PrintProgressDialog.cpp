#include "PrintProgressDialog.h"

#include "Application.h"
#include "Exception.h"
#include "Named.h"
#include "TimeLeft.h"

#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Redrawn ten times a second at most: enough to see it move.
constexpr int TickMs = 100;

QString count(qint64 n)
{
    return QLocale(QLocale::Chinese, QLocale::China).toString(n);
}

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
    m_button = named(new QPushButton(tr("Cancel"), this), QStringLiteral("cancelButton"));
    connect(m_button, &QPushButton::clicked, this, &PrintProgressDialog::reject);
    column->addWidget(m_button, 0, Qt::AlignRight);
    resize(420, sizeHint().height());
}

void PrintProgressDialog::start(const CardMerge &merge, const QList<MergeRecord> &records,
                                PrinterDevice &printer, const BatchOptions &options,
                                std::function<QList<PrintJob>()> jobsSoFar, JobFollower follow)
{
    m_total = qint64(records.size()) * options.copies;
    m_jobsSoFar = std::move(jobsSoFar);
    m_follow = std::move(follow);
    m_jobsBefore = m_jobsSoFar ? m_jobsSoFar().size() : 0;
    m_bar->setRange(0, int(std::min<qint64>(m_total, std::numeric_limits<int>::max())));
    m_clock.start();
    m_run->start(merge, records, printer, options);
    m_tick->start();
    showProgress();
}

void PrintProgressDialog::showProgress()
{
    const qint64 done = m_run->pagesDone();
    m_progress->setText(tr("Printed %1 / %2 cards").arg(count(done), count(m_total)));
    m_bar->setValue(int(std::min<qint64>(done, m_bar->maximum())));
    m_rate->setText(timeLeftText(done, m_total, elapsedSeconds()));
}

void PrintProgressDialog::finished(const PrintRun::Outcome &outcome)
{
    m_tick->stop();
    m_outcome = outcome;
    showProgress();
    const double elapsed = elapsedSeconds();
    // Nothing is left to wait for: the summary says how long it took.
    m_rate->clear();
    const qint64 rest = m_total - outcome.pages;
    QString text;
    if (!outcome.error.isEmpty())
        text = tr("Printing failed: %1\nThe %2 cards before the error were sent; the other %3 were "
                  "not printed.")
                   .arg(outcome.error, count(outcome.pages), count(rest));
    else if (outcome.cancelled)
        text = tr("Cancelled: the %1 cards before the cancel were sent; the other %2 were not "
                  "printed.")
                   .arg(count(outcome.pages), count(rest));
    else
        text = tr("Printed %1 cards in %2 s.").arg(count(outcome.pages), seconds(elapsed));
    if (m_jobsSoFar)
        m_jobs = m_jobsSoFar().mid(m_jobsBefore);
    m_summary->setText(text);
    m_summary->show();
    m_button->setText(tr("Close"));
    m_button->setEnabled(true);
    setWindowTitle(tr("Printing ended"));
    if (!m_jobs.isEmpty()) {
        m_jobList->show();
        followJobs();
        if (!jobsFinished())
            m_jobTimer->start();
    }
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

void PrintProgressDialog::followJobs()
{
    try {
        if (m_follow)
            m_jobs = m_follow(m_jobs);
    } catch (const Exception &e) {
        m_jobTimer->stop();
        m_summary->setText(m_summary->text() + u'\n' +
                           tr("Cannot ask about the print jobs: %1").arg(e.message()));
        return;
    }
    m_jobList->clear();
    for (const PrintJob &job : m_jobs) {
        m_jobList->addItem(tr("Job %1-%2: %3").arg(job.queue).arg(job.id).arg(jobStateText(job)));
    }
    if (jobsFinished())
        m_jobTimer->stop();
}

void PrintProgressDialog::reject()
{
    // While printing, closing means cancelling: the dialog stays until the
    // run has stopped and said what went out.
    if (m_run->running()) {
        m_run->cancel();
        m_button->setEnabled(false);
        m_rate->setText(tr("Cancelling…"));
        return;
    }
    QDialog::reject();
}
