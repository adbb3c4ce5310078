#include "SheetSource.h"

#include "Exception.h"
#include "XmlEntryReader.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cstdio>

SheetSource::SheetSource(QString fileName, QString sheetName, bool hiddenRows)
    : m_fileName(std::move(fileName)), m_sheetName(std::move(sheetName)), m_hiddenRows(hiddenRows)
{}

QString SheetSource::place() const
{
    //: %1 the file, %2 the sheet's name; a message follows
    return QCoreApplication::translate("Merge", "%1, sheet %2").arg(m_fileName, m_sheetName);
}

QString SheetSource::place(qint64 row, qint64 column) const
{
    //: %1 the file and sheet, %2 a cell such as B7; a message follows
    return QCoreApplication::translate("Merge", "%1, cell %2").arg(place(), cellName(row, column));
}

QString SheetSource::cellName(qint64 row, qint64 column)
{
    QString letters;
    for (qint64 c = column; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + char16_t((c - 1) % 26)));
    return letters + QString::number(row);
}

QString SheetSource::numberText(double value)
{
    if (value == 0)
        return QStringLiteral("0"); // and not "-0"
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

QString SheetSource::durationText(qint64 milliseconds)
{
    const QString sign = milliseconds < 0 ? QStringLiteral("-") : QString();
    const qint64 ms = milliseconds < 0 ? -milliseconds : milliseconds;
    QString text = QStringLiteral("%1%2:%3:%4")
                       .arg(sign)
                       .arg(ms / 3600000, 2, 10, QLatin1Char('0'))
                       .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
                       .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'));
    if (ms % 1000 != 0)
        text += QStringLiteral(".%1").arg(ms % 1000, 3, 10, QLatin1Char('0'));
    return text;
}

MergeValue SheetSource::dateValue(const QDateTime &date)
{
    // By hand: a format string is parsed anew at every call, and this is every date cell.
    const QDate day = date.date();
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", day.year(), day.month(), day.day());
    QString text = QString::fromLatin1(buffer);
    const int ms = date.time().msecsSinceStartOfDay();
    if (ms != 0)
        text += u' ' + durationText(ms);
    return {text, date, {}, MergeValue::Kind::Date};
}

std::optional<MergeValue> SheetSource::isoDateValue(QStringView text)
{
    text = text.trimmed();
    if (text.size() < 10)
        return std::nullopt;
    const QDate date = QDate::fromString(text.first(10).toString(), Qt::ISODate);
    if (!date.isValid())
        return std::nullopt;
    QTime time(0, 0);
    if (text.size() > 10) {
        if (text[10] != u'T' && text[10] != u' ')
            return std::nullopt;
        QStringView rest = text.sliced(11);
        if (rest.endsWith(u'Z'))
            rest.chop(1);
        time = QTime::fromString(rest.toString(), Qt::ISODateWithMs);
        if (!time.isValid())
            return std::nullopt;
    }
    // Sheets hold dates without a zone; UTC keeps every one of them valid
    // (a local time can fall in a daylight-saving gap).
    return dateValue(QDateTime(date, time, Qt::UTC));
}

void SheetSource::putValue(SheetRow &row, qint64 column, const MergeValue &value,
                           qint64 repeat) const
{
    if (column <= row.values.size())
        throw Exception(
            QCoreApplication::translate("Merge", "%1: the cell comes after a cell to its right")
                .arg(place(row.number, column)));
    if (column + repeat - 1 > SheetLimits::MaxColumns)
        throw Exception(
            QCoreApplication::translate("Merge", "%1: more than %2 columns")
                .arg(place(row.number, std::min(column + repeat - 1, SheetLimits::MaxColumns + 1)))
                .arg(SheetLimits::MaxColumns));
    row.chars += value.text.size() * repeat;
    if (row.chars > SheetLimits::MaxRowText)
        throw Exception(
            QCoreApplication::translate("Merge", "%1: the row holds more than %2 characters")
                .arg(place(row.number, column))
                .arg(SheetLimits::MaxRowText));
    row.values.resize(column - 1);
    for (qint64 i = 0; i < repeat; ++i)
        row.values.append(value);
}

void SheetSource::readHeader()
{
    do {
        if (!readRow(m_row))
            throw Exception(
                QCoreApplication::translate(
                    "Merge", "%1: the sheet is empty (its first row should name the fields)")
                    .arg(place()));
    } while (m_row.values.isEmpty());

    QHash<QString, qsizetype> columnOf;
    for (qsizetype i = 0; i < m_row.values.size(); ++i) {
        const QString &name = m_row.values[i].text;
        if (name.trimmed().isEmpty())
            throw Exception(
                QCoreApplication::translate("Merge", "%1: the header has an empty field name")
                    .arg(place(m_row.number, i + 1)));
        const auto seen = columnOf.constFind(name);
        if (seen != columnOf.cend())
            throw Exception(
                QCoreApplication::translate("Merge",
                                            "%1: the header names the field \"%2\" twice (also in "
                                            "cell %3)")
                    .arg(place(m_row.number, i + 1), name, cellName(m_row.number, *seen + 1)));
        columnOf.insert(name, i);
        m_header << name;
    }
    m_emittedUpTo = m_row.number;
    m_line = m_row.number;
    // A repeated header row is followed by records equal to it.
    if (m_row.repeat > 1 && (m_hiddenRows || !m_row.hidden)) {
        ++m_row.number;
        --m_row.repeat;
        checkRecordRow(m_row);
        m_haveRow = true;
    }
}

void SheetSource::checkRecordRow(const SheetRow &row) const
{
    const qsizetype width = m_header.size();
    for (qsizetype i = width; i < row.values.size(); ++i)
        if (!row.values[i].text.isEmpty())
            throw Exception(
                QCoreApplication::translate("Merge", "%1: a value beyond the header's %2 fields")
                    .arg(place(row.number, i + 1))
                    .arg(width));
    if (row.number + row.repeat - 1 > SheetLimits::MaxRows)
        throw Exception(QCoreApplication::translate("Merge", "%1: more than %2 rows")
                            .arg(place())
                            .arg(SheetLimits::MaxRows));
}

bool SheetSource::next(MergeRecord &record)
{
    for (;;) {
        if (m_haveRow) {
            if (m_emittedUpTo < m_row.number)
                m_emittedUpTo = m_row.number - 1;
            if (m_emittedUpTo < m_row.number + m_row.repeat - 1) {
                record = m_row.values;
                m_line = ++m_emittedUpTo;
                return true;
            }
            m_haveRow = false;
        }
        if (!readRow(m_row))
            return false;
        if (!m_row.values.isEmpty() && (m_hiddenRows || !m_row.hidden)) {
            checkRecordRow(m_row);
            m_row.values.resize(m_header.size());
            m_haveRow = true;
        }
    }
}
