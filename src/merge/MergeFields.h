#pragma once

#include "Exception.h"
#include "RecordSource.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// A record's value that a field cannot print: a date field whose cell is not
// a date, or a number cell that has lost its last digits.
class EFieldError : public Exception
{
public:
    using Exception::Exception;
};

// Where else a field the data lacks may be ("they are the fields of the
// sheet 名单; ..."), asked for only when one is missing.
using UnknownFieldHint = std::function<QString()>;

// A text of the layout with fields in it, read once for a batch: "{姓名}" is
// the record's field 姓名 as the sheet shows it, "{日期:yyyy年M月d日}" the
// field 日期 as a date (or a time: "{时间:hh:mm}") in a Qt date format, after
// [DBNum1] or [DBNum2] in Chinese numerals, "{编号:raw}" the field's value in
// its plain form (12.5 for a cell that shows ¥12.50), and "{{" and "}}" are
// braces of the text itself. The full-width braces and colon of a Chinese
// input method do the same: "｛姓名｝", "｛日期：yyyy年M月d日｝", and "｛｛" for a
// brace; a field closes with a brace of the kind that opened it.
class MergeText
{
public:
    // where names the text in messages ("line 3's text"). Throws Exception
    // for a brace that opens or closes nothing, an empty field name, and a
    // field the header does not have (naming it and the header's fields,
    // then the hint's text when there is one).
    MergeText(const QString &text, const QStringList &header, const QString &where,
              const UnknownFieldHint &unknownFieldHint = {});

    bool hasFields() const { return m_hasFields; }

    // The name of the card's number in a run: {序号} is that number, and
    // {序号:0001} the number with zeros before it up to the format's width
    // (its figures only give the width),
    // unless the data has a field of that name, which is then the field.
    static QString serialName();

    // The text with the record's values in it, and serial as the card's
    // number.
    QString fill(const MergeRecord &record, qint64 serial) const;

    // The text with the record's values in it. Throws EFieldError when a date
    // field's value is neither a date or time cell nor a date written as
    // TextDate reads it, and for a number cell of more than 15 digits.
    QString fill(const MergeRecord &record) const;

    // The names of the fields whose value in the record is empty or blank,
    // each once: a card that would print a blank where a value belongs.
    QStringList emptyFields(const MergeRecord &record) const;
    // The names of the record's fields in the text, each once: not the card's
    // number, which is never empty.
    const QStringList &fieldNames() const { return m_fieldNames; }

private:
    struct Piece
    {
        QString literal; // when field < 0
        int field = -1;  // the header's field; Serial: the card's number
        static constexpr int Serial = -2;
        QString name;
        QString dateFormat; // empty: the value's text as it is
    };

    void addLiteral(const QString &text);

    QList<Piece> m_pieces;
    QStringList m_fieldNames; // fieldNames(), found once
    QString m_where;
    bool m_hasFields = false;
};
