#include "TextDate.h"

#include <QRegularExpression>

namespace {

// Year, month and day with one separator throughout, then maybe a time.
const QRegularExpression &separated()
{
    static const QRegularExpression form(
        QStringLiteral("^([0-9]{4})([-/.])([0-9]{1,2})\\2([0-9]{1,2})"
                       "(?:(?:\\s+|T)([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?)?$"));
    return form;
}

// 2026年1月5日, with the blanks some people leave between the parts; the
// three characters by their code points (年 5E74, 月 6708, 日 65E5), as the
// code keeps its texts in English.
const QRegularExpression &chinese()
{
    static const QRegularExpression form(
        QStringLiteral("^([0-9]{4})\\s*\\x{5E74}\\s*([0-9]{1,2})\\s*\\x{6708}\\s*([0-9]{1,2})"
                       "\\s*\\x{65E5}(?:\\s*([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?)?$"));
    return form;
}

// The date of the match's year, month and day groups and the time of the
// three after them (the time absent: midnight).
QDateTime dateOf(const QRegularExpressionMatch &match, int year, int month, int day)
{
    const QDate date(match.captured(year).toInt(), match.captured(month).toInt(),
                     match.captured(day).toInt());
    QTime time(0, 0);
    if (match.hasCaptured(day + 1))
        time = QTime(match.captured(day + 1).toInt(), match.captured(day + 2).toInt(),
                     match.captured(day + 3).toInt());
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, Qt::UTC);
}

} // namespace

QDateTime TextDate::parse(QStringView text)
{
    text = text.trimmed();
    const QString whole = text.toString();
    if (const QRegularExpressionMatch m = separated().match(whole); m.hasMatch())
        return dateOf(m, 1, 3, 4);
    if (const QRegularExpressionMatch m = chinese().match(whole); m.hasMatch())
        return dateOf(m, 1, 2, 3);
    // The rest of ISO 8601: a time with fractions or a zone, as exports write it.
    const QDateTime dateTime = QDateTime::fromString(whole, Qt::ISODate);
    return dateTime.isValid() ? dateTime : QDateTime();
}

// With the year last, 5/1/2026 is the 5th of January to one writer and the
// 1st of May to another, and nothing in the text tells which. Reading the
// unambiguous ones (18/12/2026) only would print most records of a column
// and refuse the rest, or print some of them on the wrong day; so none is
// a date, and the message says to write the year first.
bool TextDate::isYearLast(QStringView text)
{
    static const QRegularExpression form(
        QStringLiteral("^[0-9]{1,2}([-/.])[0-9]{1,2}\\1[0-9]{4}$"));
    return form.match(text.trimmed()).hasMatch();
}
