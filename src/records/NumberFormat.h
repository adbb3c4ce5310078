#pragma once

#include <QString>
#include <QStringView>
#include <memory>
#include <vector>

// A spreadsheet's number format code ("#,##0.00", "yyyy\"年\"m\"月\"d\"日\"",
// "0.00%;[Red]-0.00%"), read once, that turns a cell's number into the text
// the sheet shows: the section for the number's sign or condition, rounded
// half away from zero on the number's 15 significant digits, as spreadsheets
// round; dates and times from the number as a day count. Colours are not
// text, and the padding that lines up a column's figures is dropped.
class NumberFormat
{
public:
    // What the format's first section shows a number as.
    enum class Kind
    {
        Number,
        Date,     // a day, with or without a time of day
        Time,     // a time of day
        Duration, // elapsed hours, minutes or seconds ([h]:mm)
        Text      // "@": the cell's text
    };
    // Where a workbook's day count starts: day 1 is 1900-01-01, or day 0 is 1904-01-01.
    enum class Epoch
    {
        Day1900,
        Day1904
    };

    NumberFormat(); // General
    explicit NumberFormat(QStringView code);
    // A built-in format by its id, as a Chinese spreadsheet program shows it;
    // General for an id that is none.
    static NumberFormat builtIn(int id);
    // The code of a built-in format; null for an id that is none.
    static QString builtInCode(int id);

    Kind kind() const { return m_kind; }
    bool isGeneral() const { return m_general; }

    // The number as the sheet shows it.
    QString format(double value, Epoch epoch = Epoch::Day1900) const;
    // A text cell as the sheet shows it: through the format's text section
    // ("\"No.\"@"), or as it is when the format has none.
    QString formatText(const QString &text) const;
    // The length formatText gives a text of this length, found without making it.
    qsizetype formattedTextSize(qsizetype length) const;

    // A number in the General format, as a column of normal width shows it:
    // at most 11 characters, an exponent when the digits do not fit.
    static QString general(double value);

    struct Section;

private:
    std::shared_ptr<const std::vector<Section>> m_sections; // shared: copies are cheap
    Kind m_kind = Kind::Number;
    bool m_general = true;
};
