#pragma once

#include <QElapsedTimer>
#include <QString>
#include <cstdio>
#include <functional>

// How far a batch has got, on standard error: on a terminal a line redrawn
// in place (cards done of total, cards per second, time left), at most ten
// times a second so that drawing it never slows the batch; elsewhere, as in a
// log, only the summary at the end.
class Progress
{
public:
    static constexpr qint64 RedrawIntervalMs = 100;

    // now: milliseconds since some fixed moment; a steady clock unless a test
    // gives its own.
    Progress(qint64 total, std::FILE *out, bool terminal, std::function<qint64()> now = {});

    void pageDone();
    // The last line: the count, how long it took and the rate.
    void finish();

    int redraws() const { return m_redraws; }

    // The texts themselves, for a given count and time.
    static QString line(qint64 done, qint64 total, qint64 elapsedMs);
    static QString summary(qint64 done, qint64 elapsedMs);

private:
    void redraw();

    qint64 m_total;
    qint64 m_done = 0;
    std::FILE *m_out;
    bool m_terminal;
    std::function<qint64()> m_now;
    QElapsedTimer m_clock;
    qint64 m_start = 0;
    qint64 m_lastRedraw = -RedrawIntervalMs;
    int m_redraws = 0;
};
