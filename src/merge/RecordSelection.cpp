/*
 * Turns a typed list of record numbers and ranges into intervals and answers questions about them.
 * parse() keeps the ranges in the order typed, neither sorted nor merged; contains() and
 * firstMissing() walk that list, so overlaps and duplicates do no harm. A last of 0 can stand for
 * an open end because typed numbers start at 1.
 */
#include "RecordSelection.h"

#include "Exception.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>

namespace {

// A record number as typed: ASCII digits only, from 1; false otherwise.
bool readNumber(const QString &text, qint64 &number)
{
    // Eighteen digits stay below the qint64 limit of about 9.2e18, so toLongLong() cannot
    // overflow.
    if (text.isEmpty() || text.size() > 18)
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    number = text.toLongLong();
    return number >= 1;
}

} // namespace

RecordSelection RecordSelection::parse(const QString &text)
{
    const auto bad = [&text](const QString &part) {
        return Exception(QCoreApplication::translate(
                             "Merge", "Bad record selection \"%1\" at \"%2\": give record "
                                      "numbers from 1 and ranges such as 1-50,75,100-")
                             .arg(text, part));
    };
    RecordSelection selection;
    // Empty parts are kept, so "1,,2", a trailing comma or an empty text is refused.
    for (const QString &part : text.split(QLatin1Char(','))) {
        const qsizetype dash = part.indexOf(QLatin1Char('-'));
        Range range{0, 0};
        if (dash < 0) {
            if (!readNumber(part, range.first))
                throw bad(part);
            range.last = range.first;
        } else {
            const QString from = part.left(dash);
            const QString to = part.mid(dash + 1);
            if (from.isEmpty() && to.isEmpty())
                throw bad(part);
            if (from.isEmpty())
                range.first = 1;
            else if (!readNumber(from, range.first))
                throw bad(part);
            // For "100-" last stays 0. In "1-2-3" the part after the first dash is "2-3", which
            // readNumber() refuses.
            if (!to.isEmpty() && (!readNumber(to, range.last) || range.last < range.first))
                throw bad(part);
        }
        selection.m_ranges.append(range);
    }
    return selection;
}

bool RecordSelection::contains(qint64 record) const
{
    if (m_ranges.isEmpty())
        return true;
    for (const Range &range : m_ranges)
        if (record >= range.first && (range.last == 0 || record <= range.last))
            return true;
    return false;
}

qint64 RecordSelection::firstMissing(qint64 recordCount) const
{
    qint64 missing = 0;
    for (const Range &range : m_ranges) {
        const qint64 needed = range.last == 0 ? range.first : range.last;
        if (needed > recordCount) {
            // With 60 records, "75,100-" gives 75, and "50-80", present in part, gives 61.
            const qint64 first = std::max(range.first, recordCount + 1);
            missing = missing == 0 ? first : std::min(missing, first);
        }
    }
    return missing;
}
