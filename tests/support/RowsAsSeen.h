#pragma once

#include "RecordSource.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QtTest>
#include <memory>

// Rows as the user sees them, tested alike for every sheet reader: below a
// header "Name, Score", Ann, Bob and Cy in rows 2 to 4, Bob's row hidden,
// filtered out, in a group or empty as each format writes it. The table's
// columns and the records its cases come to; each reader's test writes the
// sheets.
namespace RowsAsSeen {

using Table = QList<QStringList>;

inline const QStringList Header{QStringLiteral("Name"), QStringLiteral("Score")};
inline const Table AnnAndCy{{QStringLiteral("Ann"), QStringLiteral("1")},
                            {QStringLiteral("Cy"), QStringLiteral("3")}};
inline const Table Everyone{{QStringLiteral("Ann"), QStringLiteral("1")},
                            {QStringLiteral("Bob"), QStringLiteral("2")},
                            {QStringLiteral("Cy"), QStringLiteral("3")}};

inline void addColumns()
{
    QTest::addColumn<QByteArray>("sheet");
    QTest::addColumn<bool>("hiddenRows");
    QTest::addColumn<Table>("records");
    QTest::addColumn<QList<qint64>>("lines");
}

// A case: the sheet in the reader's format, whether hidden rows are asked
// for, the records it reads as and the rows they come from.
inline void addRow(const char *name, const QByteArray &sheet, bool hiddenRows, const Table &records,
                   const QList<qint64> &lines)
{
    QTest::newRow(name) << sheet << hiddenRows << records << lines;
}

// The current case, for the reader's test to read and compare.
struct Case
{
    QByteArray sheet;
    RecordSourceOptions options;
    Table records;
    QList<qint64> lines;
};

inline Case current()
{
    QFETCH(QByteArray, sheet);
    QFETCH(bool, hiddenRows);
    QFETCH(Table, records);
    QFETCH(QList<qint64>, lines);
    Case c{sheet, {}, records, lines};
    c.options.hiddenRows = hiddenRows;
    return c;
}

} // namespace RowsAsSeen
