#pragma once

#include "Exception.h"
#include "RecordSource.h"
#include "TestSupport.h"
#include "ZipArchive.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>

// Reading a sheet whole, for tests that compare it with what it should be.
namespace SheetTestSupport {

using Table = QList<QStringList>;

struct Reading
{
    QStringList header;
    Table records;                 // the values' texts, as the sheet shows them
    Table raws;                    // the values in plain form ({field:raw})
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
            QStringList texts, raws;
            QList<QDateTime> dates;
            for (const MergeValue &v : record) {
                texts << v.text;
                raws << v.rawText();
                dates << v.date;
            }
            r.records << texts;
            r.raws << raws;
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

// The two ways a sheet reader opens a sheet: from a file, or from an archive
// already open.
using FileOpener = std::unique_ptr<RecordSource> (*)(const QString &, const RecordSourceOptions &);
using ArchiveOpener = std::unique_ptr<RecordSource> (*)(std::unique_ptr<ZipArchive>,
                                                        const RecordSourceOptions &);

inline QString fixture(const QString &name)
{
    return TestSupport::dataPath(QStringLiteral("merge/") + name);
}

inline Reading readFixture(FileOpener open, const QString &name, const QString &sheet = {})
{
    RecordSourceOptions options;
    options.sheet = sheet;
    return readAll([&] { return open(fixture(name), options); });
}

// A sheet read whole and without a fault, as it should be: what it shows,
// and (when raws is given) the values in plain form.
inline void compareRecords(const Reading &r, const QStringList &header, const Table &records,
                           const QList<qint64> &lines, const std::optional<Table> &raws = {})
{
    QCOMPARE(r.error, QString());
    QCOMPARE(r.header, header);
    QCOMPARE(r.records, records);
    QCOMPARE(r.lines, lines);
    if (raws)
        QCOMPARE(r.raws, *raws);
}

// The date attached to one value, found by the record's data line.
inline void compareDate(const Reading &r, qint64 line, int field, const QDateTime &date)
{
    QCOMPARE(r.error, QString());
    const qsizetype i = r.lines.indexOf(line);
    QVERIFY(i >= 0);
    QCOMPARE(r.dates[i][field], date);
}

// A fixture read from memory gives the records it gives from its file.
inline void compareFromMemory(FileOpener openFile, ArchiveOpener openArchive, const QString &name,
                              const QString &memoryName, const QString &kind)
{
    const Reading fromFile = readFixture(openFile, name);
    const Reading fromMemory = readAll([&] {
        return openArchive(
            ZipArchive::fromMemory(TestSupport::readFile(fixture(name)), memoryName, kind), {});
    });
    QCOMPARE(fromMemory.error, QString());
    QCOMPARE(fromMemory.records, fromFile.records);
    QCOMPARE(fromMemory.lines, fromFile.lines);
}

} // namespace SheetTestSupport
