/*
 * Turns a sheet's day count into a MergeValue. shown() is the entry for a cell: it sends date-like
 * numbers in range through date(), keeps the plain text that comes back as the raw value and puts
 * the formatted text in front.
 */
#include "SerialNumber.h"

#include "SheetSource.h"

#include <cmath>

namespace SerialNumber {

// The 1900 system counts 1900-02-29, a day that never was, as day 60; days
// before it are one off from a plain count.
MergeValue date(double serial, NumberFormat::Kind kind, NumberFormat::Epoch epoch)
{
    const bool from1904 = epoch == NumberFormat::Epoch::Day1904;
    // Rounded to whole milliseconds before the split, so a fraction a hair below midnight carries
    // into the next day.
    const qint64 ms = std::llround(serial * 86400000.0);
    const qint64 days = ms / 86400000;
    const qint64 msOfDay = ms % 86400000;
    if (kind == NumberFormat::Kind::Duration)
        return {SheetSource::durationText(ms), {}, {}, MergeValue::Kind::Time};
    // A time of day is on the count's day 0, so that a field can take its time.
    if (kind == NumberFormat::Kind::Time)
        return {SheetSource::durationText(msOfDay),
                QDateTime(from1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30),
                          QTime::fromMSecsSinceStartOfDay(int(msOfDay)), Qt::UTC),
                {},
                MergeValue::Kind::Time};
    QDate day;
    if (from1904) {
        day = QDate(1904, 1, 1).addDays(days);
    } else if (days == 60) {
        QString text = QStringLiteral("1900-02-29");
        if (msOfDay != 0)
            text += u' ' + SheetSource::durationText(msOfDay);
        return {text, {}, {}, MergeValue::Kind::Date};
    } else {
        // Serial 59 gives 1900-02-28 and 61 gives 1900-03-01, on either side of day 60.
        day = QDate(1899, 12, days < 60 ? 31 : 30).addDays(days);
    }
    // Reached from the 1904 epoch, whose count starts later, or when rounding carries past
    // 9999-12-31.
    if (day.year() > 9999)
        return {SheetSource::numberText(serial), {}, {}, MergeValue::Kind::Number};
    return SheetSource::dateValue(
        QDateTime(day, QTime::fromMSecsSinceStartOfDay(int(msOfDay)), Qt::UTC));
}

MergeValue shown(double number, const NumberFormat &format, NumberFormat::Epoch epoch)
{
    const NumberFormat::Kind kind = format.kind();
    MergeValue value;
    // Negative numbers stay plain, as date() could not make a time of day from them.
    if ((kind == NumberFormat::Kind::Date || kind == NumberFormat::Kind::Time ||
         kind == NumberFormat::Kind::Duration) &&
        number >= 0 && number < 2958466)
        value = date(number, kind, epoch);
    else
        value = {SheetSource::numberText(number), {}, {}, MergeValue::Kind::Number};
    value.raw = std::move(value.text);
    value.text = format.format(number, epoch);
    // A null raw makes rawText() fall back to text.
    if (value.raw == value.text)
        value.raw = QString();
    return value;
}

} // namespace SerialNumber
