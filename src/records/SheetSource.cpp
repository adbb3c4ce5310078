/*
 * Turns the rows a derived reader delivers into a header and a stream of records. The reader's
 * constructor calls readHeader(), which pulls rows through the virtual readRow(); the reader fills
 * them with putValue(). One row may already have been read beyond the header by then, so it waits
 * in m_row with m_haveRow set, and next() hands it out before reading on. A row with a repeat
 * count is stored once and handed out once per sheet row, with m_emittedUpTo marking how far that
 * has come.
 */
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

// Letters are digits from 1 to 26 with no zero, hence the c - 1 in both steps. Column 28 gives B,
// then (28 - 1) / 26 = 1 gives A, so "AB"; column 26 stops after "Z".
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

// Hours are not wrapped at 24 and milliseconds appear only when there are some: 129600000 gives
// "36:00:00" and 90061001 gives "25:01:01.001".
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
    // A date with a four-digit year takes ten characters and the terminator; snprintf cuts off
    // anything longer than the buffer.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", day.year(), day.month(), day.day());
    QString text = QString::fromLatin1(buffer);
    // Midnight counts as having no time, so its text is the day alone.
    const int ms = date.time().msecsSinceStartOfDay();
    if (ms != 0)
        text += u' ' + durationText(ms);
    return {text, date, {}, MergeValue::Kind::Date};
}

std::optional<MergeValue> SheetSource::isoDateValue(QStringView text)
{
    text = text.trimmed();
    // Must come before first(10), which requires at least ten characters.
    if (text.size() < 10)
        return std::nullopt;
    const QDate date = QDate::fromString(text.first(10).toString(), Qt::ISODate);
    if (!date.isValid())
        return std::nullopt;
    QTime time(0, 0);
    if (text.size() > 10) {
        if (text[10] != u'T' && text[10] != u' ')
            return std::nullopt;
        // A "T" with nothing after it leaves an empty rest, which is no valid time, so the whole
        // text is refused.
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

// Cells must come from left to right, since values.size() is the last column filled so far. With
// two values present, a value for column 4 repeated twice first pads to three, then appends two,
// leaving five. The limits are checked before the list grows, so an enormous repeat count throws
// without taking memory.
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
    // Counts a repeated value once per column and adds up over the row, so readRow() has to start
    // each row with chars and values cleared.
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

// Hidden rows count as filled here, so a hidden row can become the header.
bool SheetSource::readFilledRow(SheetRow &row)
{
    do {
        if (!readRow(row))
            return false;
    } while (row.values.isEmpty());
    return true;
}

Exception SheetSource::emptySheet() const
{
    return Exception(QCoreApplication::translate(
                         "Merge", "%1: the sheet is empty (its first row should name the fields)")
                         .arg(place()));
}

void SheetSource::findFirstRow()
{
    if (!readFilledRow(m_row))
        throw emptySheet();
}

void SheetSource::findRow(qint64 number)
{
    // Stays 0 while only empty rows have gone by, which tells an empty sheet from one that ends
    // too early.
    qint64 lastFilled = 0;
    // m_row starts as number 0, repeat 1, so the first pass always reads. The loop stops at the
    // first row whose span reaches the wanted number.
    while (m_row.number + m_row.repeat - 1 < number) {
        if (!readRow(m_row)) {
            if (lastFilled == 0)
                throw emptySheet();
            throw Exception(QCoreApplication::translate("Merge",
                                                        "%1: no row %2 to name the fields: the "
                                                        "sheet's last row with a value is row %3")
                                .arg(place())
                                .arg(number)
                                .arg(lastFilled));
        }
        if (!m_row.values.isEmpty())
            lastFilled = m_row.number + m_row.repeat - 1;
    }
    // A larger number means the reader passed over the wanted row without delivering it, which
    // counts as empty too.
    if (m_row.number > number || m_row.values.isEmpty())
        throw Exception(
            QCoreApplication::translate("Merge", "%1: row %2 is empty; it should name the fields")
                .arg(place())
                .arg(number));
    // A repeated row (ODS) stands for the header and the records after it.
    m_row.repeat -= number - m_row.number;
    // Set after repeat, which needs the old number. Rows 3 to 7 arrive as number 3, repeat 5;
    // asked for row 5, they become number 5, repeat 3.
    m_row.number = number;
}

void SheetSource::readHeader(const HeaderRow &where)
{
    if (where.row > 0)
        findRow(where.row);
    else
        findFirstRow();

    QStringList texts;
    for (const MergeValue &value : std::as_const(m_row.values))
        texts << value.text;
    // A title above the names is told by the row after it; that row is the
    // first record when it is none.
    std::optional<SheetRow> below;
    // Looks for a title only when no row was asked for. A repeated row is followed by its equal,
    // which has one filled cell as well, so it cannot be a title.
    if (where.row == 0 && m_row.repeat == 1 && filledCount(texts) == 1) {
        below.emplace();
        // With no further row, the single cell is the header and there are no records. next() will
        // then call readRow() again after the end, so it must go on returning false.
        if (!readFilledRow(*below)) {
            below.reset();
        } else {
            QStringList belowTexts;
            for (const MergeValue &value : std::as_const(below->values))
                belowTexts << value.text;
            // "Grades" above "Name", "Score" is a title; "Name" above "Ann" is a header with its
            // first record.
            if (filledCount(belowTexts) >= 2) {
                const QString title =
                    *std::find_if(texts.cbegin(), texts.cend(),
                                  [](const QString &t) { return !t.trimmed().isEmpty(); });
                if (!where.skipTitle)
                    throw ETitleRow(place(), m_row.number, title, below->number);
                m_titleRow = m_row.number;
                m_row = std::move(*below);
                // Emptied so that the row, now the header, is not also taken for the first record
                // below.
                below.reset();
                texts = belowTexts;
            }
        }
    }

    const QStringList names = fieldNames(texts);
    // Column index of each name, so that the error can point to the earlier cell. Names are
    // compared after trimming and with case: "Name " repeats "Name", but "name" does not.
    QHash<QString, qsizetype> columnOf;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString &name = names[i];
        // fieldNames() has dropped the blanks at the end, so this is a gap before a later name or
        // a header with no name at all.
        if (name.isEmpty())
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
    m_headerRow = m_row.number;
    // Counting starts from the header, and until the first next() dataLine() gives the header's
    // row.
    m_emittedUpTo = m_row.number;
    m_line = m_row.number;
    if (below) {
        // The row read to tell a title is the first record, unless it is hidden.
        if (m_hiddenRows || !below->hidden) {
            m_row = std::move(*below);
            // Checked before the resize, which would silently cut off values beyond the header.
            // The resize also fills a short row with empty values.
            checkRecordRow(m_row);
            m_row.values.resize(m_header.size());
            m_haveRow = true;
        }
    } else if (m_row.repeat > 1 && (m_hiddenRows || !m_row.hidden)) {
        // A repeated header row is followed by records equal to it.
        ++m_row.number;
        // A header at row 1 with repeat 3 leaves number 2, repeat 2: records at rows 2 and 3.
        // m_headerRow was saved before this and stays 1.
        --m_row.repeat;
        checkRecordRow(m_row);
        m_haveRow = true;
    }
}

// Extra cells are accepted while their text is empty. The row limit is tested on the last row of
// the span, and only rows about to be handed out come here, so empty or skipped ones do not trip
// it.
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

// Hands out one sheet row per call, reading on only when the span in m_row is used up. At the end
// record is left as it was.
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
        // Rows that are no records leave m_haveRow false, so the loop simply reads the next one.
        if (!m_row.values.isEmpty() && (m_hiddenRows || !m_row.hidden)) {
            checkRecordRow(m_row);
            m_row.values.resize(m_header.size());
            m_haveRow = true;
        }
    }
}
