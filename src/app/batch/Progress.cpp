/*
 * Counts finished cards and reports on them to a stream. Each pageDone() raises the count and, on
 * a terminal, may redraw the line in place, while finish() wipes that line and writes the summary.
 * Times come from one clock function, read against the start taken in the constructor.
 */
#include "Progress.h"

#include <QCoreApplication>
#include <cmath>

namespace {

QString duration(qint64 ms)
{
    // Rounded before it is split, so 59,500 ms becomes 60 seconds and reads "1 min 0 s", not "60
    // s".
    const qint64 seconds = (ms + 500) / 1000;
    if (seconds < 60)
        return QCoreApplication::translate("Batch", "%1 s").arg(seconds);
    return QCoreApplication::translate("Batch", "%1 min %2 s").arg(seconds / 60).arg(seconds % 60);
}

double rate(qint64 done, qint64 elapsedMs)
{
    return elapsedMs > 0 ? done * 1000.0 / elapsedMs : 0;
}

} // namespace

Progress::Progress(qint64 total, std::FILE *out, bool terminal, std::function<qint64()> now)
    : m_total(total), m_out(out), m_terminal(terminal), m_now(std::move(now))
{
    if (!m_now) {
        m_clock.start();
        m_now = [this] { return m_clock.elapsed(); };
    }
    m_start = m_now();
}

QString Progress::line(qint64 done, qint64 total, qint64 elapsedMs)
{
    const double perSecond = rate(done, elapsedMs);
    QString text = QCoreApplication::translate("Batch", "%1 of %2 cards").arg(done).arg(total);
    // Without a card or elapsed time there is no rate to divide by.
    if (done == 0 || perSecond <= 0)
        return text;
    // With 20 of 100 cards done in 4000 ms the rate is 5, so 80 * 1000 / 5 gives 16,000 ms left.
    const auto left = qint64(std::llround((total - done) * 1000.0 / perSecond));
    return text + QCoreApplication::translate("Batch", ", %1 cards/s, %2 left")
                      .arg(perSecond, 0, 'f', 1)
                      .arg(duration(left));
}

QString Progress::summary(qint64 done, qint64 elapsedMs)
{
    return QCoreApplication::translate("Batch", "%n card(s) in %1 (%2 cards/s)", nullptr, int(done))
        .arg(QString::number(elapsedMs / 1000.0, 'f', 1) + QStringLiteral(" s"))
        .arg(rate(done, elapsedMs), 0, 'f', 1);
}

void Progress::pageDone()
{
    ++m_done;
    if (!m_terminal)
        return;
    const qint64 now = m_now();
    // A skipped redraw loses nothing, as the count is already raised.
    if (now - m_lastRedraw < RedrawIntervalMs)
        return;
    m_lastRedraw = now;
    redraw();
}

void Progress::redraw()
{
    ++m_redraws;
    // Back to the line's start, the line, and the rest of a longer one wiped.
    std::fprintf(m_out, "\r%s\033[K", qUtf8Printable(line(m_done, m_total, m_now() - m_start)));
    std::fflush(m_out);
}

void Progress::finish()
{
    const qint64 elapsed = m_now() - m_start;
    if (m_terminal)
        std::fputs("\r\033[K", m_out);
    std::fprintf(m_out, "%s\n", qUtf8Printable(summary(m_done, elapsed)));
    std::fflush(m_out);
}
