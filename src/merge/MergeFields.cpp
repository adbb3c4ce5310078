/*
 * Splits a layout text once into literal pieces and fields, then joins the pieces again for each
 * record with its values put in. The constructor reports what is wrong with the text against the
 * header, so those errors come before a record is filled; fill() throws EFieldError for what
 * depends on a record's value. A piece's field number steers both passes: zero or more is a
 * column, -1 a literal, Serial the card's number. A date goes through dateOf() and dateText(),
 * which hands Qt the format whole or, for Chinese numerals, run by run. Filling changes nothing in
 * the object, so one parsed text serves many records.
 */
#include "MergeFields.h"

#include "ChineseNumerals.h"
#include "TextDate.h"

#include <QCoreApplication>
#include <QDate>
#include <algorithm>

namespace {

// A date or time cell as it is; a text when it writes a date in one of the
// forms people type them in.
QDateTime dateOf(const MergeValue &value)
{
    if (value.date.isValid())
        return value.date;
    return TextDate::parse(value.text);
}

// A number cell of more than 15 figures before its point: a spreadsheet
// keeps 15 significant digits, so the figures after them are already lost
// (an ID number 440106200801011234 is kept as 440106200801011300).
bool lostDigits(const MergeValue &value)
{
    // A text cell may hold a long number with its figures intact, so only number cells are judged.
    if (value.kind != MergeValue::Kind::Number)
        return false;
    const QString &plain = value.rawText();
    qsizetype figures = 0;
    for (const QChar c : plain) {
        if (c == u'.')
            break;
        // Signs and separators are not figures: 440106200801011300 counts 18 and is refused,
        // 123456789012345.5 counts 15 and passes.
        figures += c.isDigit();
    }
    return figures > 15;
}

// A date in a Qt date format, its figures as Chinese numerals after
// [DBNum1] (二〇二六年十二月十八日) or [DBNum2] (贰零贰陆年拾贰月拾捌日): a year
// figure by figure, the month, day, hours, minutes and seconds counted.
QString dateText(const QDateTime &date, QStringView format)
{
    int numerals = 0;
    for (const int n : {1, 2}) {
        const QString prefix = QStringLiteral("[DBNum%1]").arg(n);
        if (format.startsWith(prefix, Qt::CaseInsensitive)) {
            numerals = n;
            // The prefix has to go before formatting, or its letters would be read as parts of the
            // date format.
            format = format.sliced(prefix.size());
        }
    }
    if (!numerals)
        return date.toString(format);
    const auto style =
        numerals == 2 ? ChineseNumerals::Style::Upper : ChineseNumerals::Style::Lower;
    QString out;
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format[i];
        qsizetype end = i + 1;
        if (c == u'\'') {
            // Quoted text, with '' for a quote, as Qt reads it.
            while (end < format.size() &&
                   (format[end] != u'\'' || (end + 1 < format.size() && format[end + 1] == u'\'')))
                end += format[end] == u'\'' ? 2 : 1;
            // end stands on the closing quote, or at the format's end when there is none; the min
            // keeps the slice inside the format in that case.
            out += date.toString(format.sliced(i, std::min(end + 1, format.size()) - i));
            i = end + 1;
            continue;
        }
        // Only ASCII letters can be date parts in a format, so 年, 月 or a dash is copied as it is.
        if (!c.isLetter() || c.unicode() > 127) {
            out += c;
            ++i;
            continue;
        }
        // A run of one letter is one date part: yyyy has to reach Qt whole, as four single letters
        // would not give the year.
        while (end < format.size() && format[end] == c)
            ++end;
        const QString part = date.toString(format.sliced(i, end - i));
        // A part may come out as words, such as a month's name for MMM, and is then kept as Qt
        // wrote it. The test for empty is needed because all_of is true of an empty text.
        const bool figures = !part.isEmpty() && std::all_of(part.begin(), part.end(), [](QChar d) {
            return d.unicode() >= u'0' && d.unicode() <= u'9';
        });
        if (!figures)
            out += part;
        else if (c == u'y')
            out += ChineseNumerals::digitByDigit(part, style);
        else
            out += ChineseNumerals::counted(part, style, ChineseNumerals::Tens::Spoken);
        i = end;
    }
    return out;
}

} // namespace

namespace {

// The braces of a field and the colon before its date format, in their
// ASCII form and in the full-width one a Chinese input method types.
constexpr char16_t FullWidthOpen = u'\uFF5B';  // ｛
constexpr char16_t FullWidthClose = u'\uFF5D'; // ｝
constexpr char16_t FullWidthColon = u'\uFF1A'; // ：

bool isOpen(QChar c)
{
    return c == QLatin1Char('{') || c == QChar(FullWidthOpen);
}

bool isClose(QChar c)
{
    return c == QLatin1Char('}') || c == QChar(FullWidthClose);
}

// The brace that closes one opened by c.
QChar closing(QChar c)
{
    return c == QLatin1Char('{') ? QLatin1Char('}') : QChar(FullWidthClose);
}

Exception unmatched(QChar brace, const QString &where, const QString &text)
{
    const char16_t c = brace.unicode();
    const QString message =
        c == u'{'            ? QCoreApplication::translate("Merge", "Unmatched '{' in %1: \"%2\"")
        : c == u'}'          ? QCoreApplication::translate("Merge", "Unmatched '}' in %1: \"%2\"")
        : c == FullWidthOpen ? QCoreApplication::translate("Merge", "Unmatched '｛' in %1: \"%2\"")
                             : QCoreApplication::translate("Merge", "Unmatched '｝' in %1: \"%2\"");
    // Both texts go into one arg() call, so a "%2" typed in the layout is printed as typed and not
    // taken for a place to fill.
    return Exception(message.arg(where, text));
}

// Empty or only blanks, as QString::trimmed() sees blanks.
bool isBlank(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

qsizetype firstColon(const QString &inside)
{
    const qsizetype ascii = inside.indexOf(QLatin1Char(':'));
    const qsizetype wide = inside.indexOf(QChar(FullWidthColon));
    // The earlier colon of either kind divides name from format, so a later one stays in the
    // format: 时间:hh:mm gives 时间 and hh:mm. With neither, the result is -1.
    return ascii < 0 ? wide : wide < 0 ? ascii : std::min(ascii, wide);
}

} // namespace

MergeText::MergeText(const QString &text, const QStringList &header, const QString &where,
                     const UnknownFieldHint &unknownFieldHint)
    : m_where(where)
{
    QString literal;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        // Doubling needs the same character twice; an ASCII brace beside a full-width one does not
        // make a literal brace.
        const bool doubled = i + 1 < text.size() && text.at(i + 1) == c;
        // A field's own closing brace is skipped with the field, so one met here stands in plain
        // text and must be doubled. In "{{{a}}}" the first two give "{", then {a} is the field,
        // and the last two give "}".
        if (isClose(c)) {
            if (!doubled)
                throw unmatched(c, where, text);
            literal += c;
            i += 2;
            continue;
        }
        if (!isOpen(c)) {
            literal += c;
            ++i;
            continue;
        }
        if (doubled) {
            literal += c;
            i += 2;
            continue;
        }
        // A field closes with a brace of its own kind, before any other opens.
        qsizetype close = -1;
        // A closing brace of the other kind does not end the field and becomes part of what is
        // inside.
        for (qsizetype k = i + 1; k < text.size() && close < 0; ++k) {
            if (isOpen(text.at(k)))
                break;
            if (text.at(k) == closing(c))
                close = k;
        }
        if (close < 0)
            throw unmatched(c, where, text);
        const QString inside = text.mid(i + 1, close - i - 1);
        const qsizetype colon = firstColon(inside);
        Piece field;
        field.name = colon < 0 ? inside : inside.left(colon);
        field.dateFormat = colon < 0 ? QString() : inside.mid(colon + 1);
        if (field.name.isEmpty())
            throw Exception(
                QCoreApplication::translate("Merge", "A field without a name in %1: \"%2\"")
                    .arg(where, text));
        // The match is exact, blanks and case included, and of two columns with the same heading
        // the first is taken.
        field.field = int(header.indexOf(field.name));
        // The number is tried only after the header lookup fails, which is what lets a column of
        // that name win.
        if (field.field < 0 && field.name == serialName()) {
            field.field = Piece::Serial;
            for (const QChar d : std::as_const(field.dateFormat))
                if (d < u'0' || d > u'9')
                    throw Exception(QCoreApplication::translate(
                                        "Merge",
                                        "The card number's width in %1 is written in figures, as "
                                        "{%2:0001}, not \"%3\"")
                                        .arg(where, serialName(), field.dateFormat));
        }
        // Serial is -2, so the card's number does not count as unknown here.
        const QString hint = field.field == -1 && unknownFieldHint ? unknownFieldHint() : QString();
        if (field.field == -1 && hint.isEmpty())
            throw Exception(QCoreApplication::translate(
                                "Merge", "Unknown field {%1} in %2; the data's fields are: %3")
                                .arg(field.name, where, header.join(QStringLiteral(", "))));
        if (field.field == -1)
            throw Exception(
                //: %4 says where else the field may be
                QCoreApplication::translate(
                    "Merge", "Unknown field {%1} in %2; the data's fields are: %3; %4")
                    .arg(field.name, where, header.join(QStringLiteral(", ")), hint));
        // The text gathered before the field goes in first, as the order of the pieces is the
        // order of printing.
        addLiteral(literal);
        literal.clear();
        if (field.field >= 0 && !m_fieldNames.contains(field.name))
            m_fieldNames << field.name;
        m_pieces.append(field);
        m_hasFields = true;
        i = close + 1;
    }
    addLiteral(literal);
}

QString MergeText::serialName()
{
    return QStringLiteral("序号");
}

QStringList MergeText::emptyFields(const MergeRecord &record) const
{
    QStringList empty;
    for (const Piece &piece : m_pieces) {
        // A field beyond the record's last is empty; it is read in place, as
        // this runs for every line of every record checked.
        if (piece.field < 0)
            continue;
        // placeholder
        if (piece.field < record.size()) {
            const MergeValue &value = record.at(piece.field);
            // A date cell counts as filled even if its text is blank, since a date format prints
            // from the date.
            if (value.date.isValid() || !isBlank(value.text))
                continue;
        }
        if (!empty.contains(piece.name))
            empty << piece.name;
    }
    return empty;
}

void MergeText::addLiteral(const QString &text)
{
    // Skipping empty text keeps fields that touch, or stand at either end, from adding pieces that
    // print nothing.
    if (!text.isEmpty())
        m_pieces.append(Piece{text, -1, QString(), QString()});
}

QString MergeText::fill(const MergeRecord &record) const
{
    // Without a number the card counts as the first, so {序号:0001} gives 0001.
    return fill(record, 1);
}

QString MergeText::fill(const MergeRecord &record, qint64 serial) const
{
    QString result;
    for (const Piece &piece : m_pieces) {
        // This test must come before the one for literals, because Serial is negative too.
        if (piece.field == Piece::Serial) {
            // The format's length is the least width: with 0001, card 7 prints 0007 and card 12345
            // prints in full. No format gives width 0, so no zeros.
            result += QStringLiteral("%1").arg(serial, int(piece.dateFormat.size()), 10,
                                               QLatin1Char('0'));
            continue;
        }
        if (piece.field < 0) {
            result += piece.literal;
            continue;
        }
        // Stands in for a column past the end of a short record, which then reads as an empty
        // value.
        static const MergeValue none;
        const MergeValue &value = piece.field < record.size() ? record.at(piece.field) : none;
        // Checked before the format is looked at, so a plain field and a raw one are refused as
        // well as a date.
        if (lostDigits(value))
            throw EFieldError(
                QCoreApplication::translate(
                    "Merge",
                    "The field {%1} in %2 holds the number %3, which has more than 15 digits: "
                    "the spreadsheet keeps only 15, so its last digits are lost. Format the "
                    "column as text in the spreadsheet and type the numbers again")
                    .arg(piece.name, m_where, value.rawText()));
        if (piece.dateFormat.isEmpty()) {
            result += value.text;
            continue;
        }
        // Compared before any date is read, and in lower case only; other spellings are taken as a
        // date format.
        if (piece.dateFormat == QLatin1StringView("raw")) {
            result += value.rawText();
            continue;
        }
        const QDateTime date = dateOf(value);
        // Asked only once reading the date has failed, to choose the message that explains the
        // doubtful order of day and month.
        if (!date.isValid() && TextDate::isYearLast(value.text))
            throw EFieldError(QCoreApplication::translate(
                                  "Merge", "The field {%1} in %2 is not a date: \"%3\" (with the "
                                           "year last, the day and the month could be either way "
                                           "round: write the year first, as 2026/12/18)")
                                  .arg(piece.name, m_where, value.text));
        if (!date.isValid())
            throw EFieldError(
                QCoreApplication::translate("Merge", "The field {%1} in %2 is not a date: \"%3\"")
                    .arg(piece.name, m_where, value.text));
        result += dateText(date, piece.dateFormat);
    }
    return result;
}
