#include "MergeFields.h"

#include <QCoreApplication>
#include <QDate>

namespace {

// A date cell as it is; a text only in ISO form (2024-06-30, or with a time
// after a "T"), which is how a sheet's dates look once exported as text.
QDateTime dateOf(const MergeValue &value)
{
    if (value.date.isValid())
        return value.date;
    const QDateTime dateTime = QDateTime::fromString(value.text, Qt::ISODate);
    if (dateTime.isValid())
        return dateTime;
    const QDate date = QDate::fromString(value.text, Qt::ISODate);
    return date.isValid() ? date.startOfDay() : QDateTime();
}

} // namespace

MergeText::MergeText(const QString &text, const QStringList &header, const QString &where)
    : m_where(where)
{
    QString literal;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        const bool doubled = i + 1 < text.size() && text.at(i + 1) == c;
        if (c == QLatin1Char('}')) {
            if (!doubled)
                throw Exception(QCoreApplication::translate("Merge", "Unmatched '}' in %1: \"%2\"")
                                    .arg(where, text));
            literal += c;
            i += 2;
            continue;
        }
        if (c != QLatin1Char('{')) {
            literal += c;
            ++i;
            continue;
        }
        if (doubled) {
            literal += c;
            i += 2;
            continue;
        }
        const qsizetype close = text.indexOf(QLatin1Char('}'), i + 1);
        const qsizetype nextOpen = text.indexOf(QLatin1Char('{'), i + 1);
        if (close < 0 || (nextOpen >= 0 && nextOpen < close))
            throw Exception(QCoreApplication::translate("Merge", "Unmatched '{' in %1: \"%2\"")
                                .arg(where, text));
        const QString inside = text.mid(i + 1, close - i - 1);
        const qsizetype colon = inside.indexOf(QLatin1Char(':'));
        Piece field;
        field.name = colon < 0 ? inside : inside.left(colon);
        field.dateFormat = colon < 0 ? QString() : inside.mid(colon + 1);
        if (field.name.isEmpty())
            throw Exception(
                QCoreApplication::translate("Merge", "A field without a name in %1: \"%2\"")
                    .arg(where, text));
        field.field = int(header.indexOf(field.name));
        if (field.field < 0)
            throw Exception(QCoreApplication::translate(
                                "Merge", "Unknown field {%1} in %2; the data's fields are: %3")
                                .arg(field.name, where, header.join(QStringLiteral(", "))));
        addLiteral(literal);
        literal.clear();
        m_pieces.append(field);
        m_hasFields = true;
        i = close + 1;
    }
    addLiteral(literal);
}

void MergeText::addLiteral(const QString &text)
{
    if (!text.isEmpty())
        m_pieces.append(Piece{text, -1, QString(), QString()});
}

QString MergeText::fill(const MergeRecord &record) const
{
    QString result;
    for (const Piece &piece : m_pieces) {
        if (piece.field < 0) {
            result += piece.literal;
            continue;
        }
        const MergeValue value =
            piece.field < record.size() ? record.at(piece.field) : MergeValue();
        if (piece.dateFormat.isEmpty()) {
            result += value.text;
            continue;
        }
        const QDateTime date = dateOf(value);
        if (!date.isValid())
            throw EFieldError(
                QCoreApplication::translate("Merge", "The field {%1} in %2 is not a date: \"%3\"")
                    .arg(piece.name, m_where, value.text));
        result += date.toString(piece.dateFormat);
    }
    return result;
}
