#pragma once

#include "Exception.h"
#include "RecordSource.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QtTest>
#include <functional>
#include <memory>

// Reading a sheet whole, for tests that compare it with what it should be.
namespace SheetTestSupport {

using Table = QList<QStringList>;

struct Reading
{
    QStringList header;
    Table records;                 // the values' texts
    QList<QList<QDateTime>> dates; // the values' dates
    QList<qint64> lines;           // dataLine() after each record
    QString error;                 // the message of the Exception that ended it
};

inline Reading readAll(const std::function<std::unique_ptr<RecordSource>()> &open)
{
    Reading r;
    try {
        const std::unique_ptr<RecordSource> source = open();
        r.header = source->header();
        MergeRecord record;
        while (source->next(record)) {
            if (record.size() != r.header.size()) {
                r.error = QStringLiteral("a record of %1 values").arg(record.size());
                break;
            }
            QStringList texts;
            QList<QDateTime> dates;
            for (const MergeValue &v : record) {
                texts << v.text;
                dates << v.date;
            }
            r.records << texts;
            r.dates << dates;
            r.lines << source->dataLine();
        }
    } catch (const Exception &e) {
        r.error = e.message();
    }
    return r;
}

// An expected message ending in "..." matches any message that starts with
// the rest (for the parser's own wording of an XML fault).
inline void compareMessage(const QString &actual, const QString &expected)
{
    if (expected.endsWith(QLatin1StringView("...")))
        QCOMPARE(actual.left(expected.size() - 3), expected.chopped(3));
    else
        QCOMPARE(actual, expected);
}

} // namespace SheetTestSupport
