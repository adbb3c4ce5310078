#pragma once

#include <QDateTime>
#include <QStringView>

// Dates typed into a text cell or a CSV file, in the forms people here write
// them: 2026-12-18, 2026/1/5, 2026.1.5 and 2026年1月5日, month and day with
// or without a leading zero, a time of day (13:45, 8:05:30) after them or not.
namespace TextDate {

// The date and time the text writes, in UTC as the sheets' dates are; an
// invalid one when the text is no date in those forms.
QDateTime parse(QStringView text);

// Whether the text is a date with its year last (18/12/2026, 5.1.2026),
// which is never read as one: see the reason in the source.
bool isYearLast(QStringView text);

} // namespace TextDate
