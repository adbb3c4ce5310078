#pragma once

#include "NumberFormat.h"
#include "RecordSource.h"
#include "TestSupport.h"

#include <QList>
#include <QString>
#include <QtTest>

// The table of number formats as LibreOffice Calc showed it under a Chinese
// locale (tests/data/formats/make-formats.py, exported "as shown" to
// formats-shown.csv), and what this program shows for each of its rows.
namespace CalcShown {

struct Row
{
    QString name;     // what the row shows
    QString code;     // the format code, or "id N" for a built-in format
    QString typed;    // the number as typed, or a text cell's text
    QString calc;     // Calc's display
    QString expected; // this program's

    // A formula's result (=1/0) or a date written as a date: the readers'
    // matter, not a format's.
    bool isCellOfItsOwn() const
    {
        return typed.startsWith(u'=') || (typed.size() >= 10 && typed[4] == u'-');
    }
};

inline QString codeOf(const QString &code)
{
    return code.startsWith(QLatin1StringView("id "))
               ? NumberFormat::builtInCode(code.mid(3).toInt())
               : code;
}

// Where this program shows a row otherwise than Calc, on purpose:
// - Chinese spreadsheet programs show the short date (built-in 14, and 22
//   with a time) as 2026/12/18, which is how Chinese users type their
//   dates; Calc's zh-CN locale has 2026-12-18.
// - The padding of accounting formats (_x) lines figures up in a column; on
//   a card it is dropped, where Calc shows a space.
inline QString expectedOf(const QString &name, const QString &code, const QString &calc)
{
    if (name == QLatin1StringView("Built-in format 14")) {
        [&] { QCOMPARE(calc, QStringLiteral("2026-12-18")); }();
        return QStringLiteral("2026/12/18");
    }
    if (name == QLatin1StringView("Built-in format 22")) {
        [&] { QCOMPARE(calc, QStringLiteral("2026-12-18 13:45")); }();
        return QStringLiteral("2026/12/18 13:45");
    }
    return codeOf(code).contains(u'_') ? calc.trimmed() : calc;
}

inline QList<Row> rows()
{
    const std::unique_ptr<RecordSource> source =
        openRecordSource(TestSupport::dataPath(QStringLiteral("formats/formats-shown.csv")));
    QList<Row> rows;
    if (source->header() != QStringList{"Row", "Format", "Typed", "Shown"})
        qFatal("formats-shown.csv: not the table of formats");
    MergeRecord r;
    while (source->next(r))
        rows.append({r[0].text, r[1].text, r[2].text, r[3].text,
                     expectedOf(r[0].text, r[1].text, r[3].text)});
    if (rows.size() < 100)
        qFatal("formats-shown.csv: %lld rows", static_cast<long long>(rows.size()));
    return rows;
}

} // namespace CalcShown
