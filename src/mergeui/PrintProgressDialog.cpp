#include "PrintProgressDialog.h"

#include "Application.h"
#include "Exception.h"
#include "Named.h"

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
    setWindowTitle(QStringLiteral("正在打印"));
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
    m_button = named(new QPushButton(QStringLiteral("取消"), this), QStringLiteral("cancelButton"));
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
    m_progress->setText(QStringLiteral("已打印 %1 / %2 张").arg(count(done), count(m_total)));
    m_bar->setValue(int(std::min<qint64>(done, m_bar->maximum())));
    const double elapsed = elapsedSeconds();
    if (done == 0 || elapsed <= 0) {
        m_rate->setText(QStringLiteral("正在开始…"));
        return;
    }
    const double rate = done / elapsed;
    if (done >= m_total) {
        m_rate->setText(QStringLiteral("每秒 %1 张，正在送出打印作业…").arg(seconds(rate)));
        return;
    }
    const double left = (m_total - done) / rate;
    m_rate->setText(
        QStringLiteral("每秒 %1 张，还需约 %2 秒").arg(seconds(rate)).arg(qint64(std::ceil(left))));
}

void PrintProgressDialog::finished(const PrintRun::Outcome &outcome)
{
    m_tick->stop();
    m_outcome = outcome;
    showProgress();
    const double elapsed = elapsedSeconds();
    // The rate of the whole print, not the "sending" of its last tick; a
    // print too short to measure says none.
    if (outcome.pages > 0 && elapsed > 0)
        m_rate->setText(QStringLiteral("平均每秒 %1 张").arg(seconds(outcome.pages / elapsed)));
    else
        m_rate->clear();
    const qint64 rest = m_total - outcome.pages;
    QString text;
    if (!outcome.error.isEmpty())
        text = QStringLiteral("打印失败：%1\n出错前的 %2 张已送出，其余 %3 张没有打印。")
                   .arg(outcome.error, count(outcome.pages), count(rest));
    else if (outcome.cancelled)
        text = QStringLiteral("已取消：取消前的 %1 张已送出，其余 %2 张没有打印。")
                   .arg(count(outcome.pages), count(rest));
    else
        text = QStringLiteral("已打印 %1 张，用时 %2 秒。")
                   .arg(count(outcome.pages), seconds(elapsed));
    if (m_jobsSoFar)
        m_jobs = m_jobsSoFar().mid(m_jobsBefore);
    m_summary->setText(text);
    m_summary->show();
    m_button->setText(QStringLiteral("关闭"));
    m_button->setEnabled(true);
    setWindowTitle(QStringLiteral("打印结束"));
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
        m_summary->setText(m_summary->text() +
                           QStringLiteral("\n无法查询打印作业：%1").arg(e.message()));
        return;
    }
    m_jobList->clear();
    for (const PrintJob &job : m_jobs) {
        m_jobList->addItem(
            QStringLiteral("作业 %1-%2：%3").arg(job.queue).arg(job.id).arg(stateText(job)));
    }
    if (jobsFinished())
        m_jobTimer->stop();
}

QString PrintProgressDialog::stateText(const PrintJob &job)
{
    const QString name = stateName(job.state);
    return job.reason.isEmpty() ? name : QStringLiteral("%1（%2）").arg(name, job.reason);
}

QString PrintProgressDialog::stateName(PrintJob::State state)
{
    switch (state) {
    case PrintJob::State::Pending:
        return QStringLiteral("等待打印");
    case PrintJob::State::Held:
        return QStringLiteral("已暂停");
    case PrintJob::State::Processing:
        return QStringLiteral("正在打印");
    case PrintJob::State::Stopped:
        return QStringLiteral("已停止");
    case PrintJob::State::Cancelled:
        return QStringLiteral("已取消");
    case PrintJob::State::Aborted:
        return QStringLiteral("已中止");
    case PrintJob::State::Completed:
        return QStringLiteral("已完成");
    case PrintJob::State::Ended:
        return QStringLiteral("已结束（服务器没有记下结果）");
    }
    return {};
}

void PrintProgressDialog::reject()
{
    // While printing, closing means cancelling: the dialog stays until the
    // run has stopped and said what went out.
    if (m_run->running()) {
        m_run->cancel();
        m_button->setEnabled(false);
        m_rate->setText(QStringLiteral("正在取消…"));
        return;
    }
    QDialog::reject();
}
