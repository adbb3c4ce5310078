/*
 * Turns progress so far into a phrase for the time left, assuming the remaining cards keep the
 * average pace.
 */
#include "TimeLeft.h"

#include <QCoreApplication>
#include <cmath>

QString timeLeftText(qint64 done, qint64 total, double elapsedSeconds)
{
    if (done <= 0 || elapsedSeconds <= 0)
        return QCoreApplication::translate("TimeLeft", "Starting…");
    if (done >= total)
        return QCoreApplication::translate("TimeLeft", "Sending the print job…");
    // 30 of 120 done in 60 seconds leaves 90 * 60 / 30 = 180 seconds, shown as 3 minutes.
    const double left = (total - done) * elapsedSeconds / done;
    if (left < 60)
        return QCoreApplication::translate("TimeLeft", "Less than a minute left");
    // Up, not to the nearest: a clerk who waits a little less is not let down.
    const qint64 minutes = qint64(std::ceil(left / 60));
    // Tested after rounding, so 59.5 minutes becomes 60 and reads 1 h 0 min.
    if (minutes < 60)
        return QCoreApplication::translate("TimeLeft", "About %n minute(s) left", nullptr,
                                           int(minutes));
    return QCoreApplication::translate("TimeLeft", "About %1 h %2 min left")
        .arg(minutes / 60)
        .arg(minutes % 60);
}
