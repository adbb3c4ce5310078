/*
 * Reads delimited text as records, a piece of the file at a time. refill() decodes bytes from the
 * device into m_text; the parser takes characters from m_textAt on and calls ensureText() before
 * looking at one, which fetches more when the piece is used up. Construction settles the encoding
 * from the first bytes and then reads the header, so next() goes on from the row after it, or from
 * a row kept while looking for a title. A decoding error waits in m_stop until the text before it
 * is parsed, so that the line it names is the right one.
 */
#include "CsvSource.h"

#include "Exception.h"
#include "FilePath.h"
#include "TextDecoder.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <algorithm>
#include <cstring>

namespace {

std::unique_ptr<QIODevice> openFile(const QString &fileName)
{
    QString error;
    std::unique_ptr<QFile> file = FilePath::openForReading(fileName, QIODevice::Unbuffered, error);
    if (!file)
        throw Exception(
            QCoreApplication::translate("Merge", "Cannot open %1: %2").arg(fileName, error));
    return file;
}

bool startsWith(QByteArrayView bytes, QByteArrayView start)
{
    return bytes.size() >= start.size() &&
           std::memcmp(bytes.data(), start.data(), size_t(start.size())) == 0;
}

// A sheet renamed to .csv is the likeliest wrong file; say so, since its
// bytes would otherwise read as a page of nonsense.
void checkIsNoSheet(const QString &name, QByteArrayView prefix)
{
    if (startsWith(prefix, QByteArrayView("PK\x03\x04", 4)))
        throw Exception(QCoreApplication::translate(
                            "Merge", "%1 is not a text file but a ZIP archive (an .xlsx or "
                                     ".ods sheet, perhaps, under another name)")
                            .arg(name));
    if (startsWith(prefix, QByteArrayView("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)))
        throw Exception(QCoreApplication::translate(
                            "Merge", "%1 is not a text file but an older Office document (an "
                                     ".xls sheet, perhaps, under another name)")
                            .arg(name));
}

// Text without a byte-order mark never holds a zero byte.
void checkHasNoZeroByte(const QString &name, QByteArrayView prefix)
{
    // This also turns away UTF-16 text without its mark, since each ASCII character in it has a
    // zero byte; naming the encoding avoids the test.
    if (std::memchr(prefix.data(), 0, size_t(prefix.size())) != nullptr)
        throw Exception(
            QCoreApplication::translate("Merge", "%1 is not a text file: it holds binary data")
                .arg(name));
}

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r';
}

} // namespace

CsvSource::CsvSource(const QString &fileName, QChar delimiter, const QString &encoding,
                     const HeaderRow &where)
    : CsvSource(openFile(fileName), fileName, delimiter, encoding, DefaultChunkSize, where)
{}

// A null delimiter means a comma. The chunk is at least one byte, because a read of none would
// look like the end of the file.
CsvSource::CsvSource(std::unique_ptr<QIODevice> device, const QString &name, QChar delimiter,
                     const QString &encoding, qsizetype chunkSize, const HeaderRow &where)
    : m_device(std::move(device)), m_name(name),
      m_delimiter(delimiter.isNull() ? QChar(u',') : delimiter),
      m_chunkSize(std::max<qsizetype>(chunkSize, 1))
{
    // The parser compares single UTF-16 units, so half of a surrogate pair cannot serve, and a
    // quote or a line break would have two meanings at once.
    if (m_delimiter == u'"' || isLineBreak(m_delimiter) || m_delimiter.isSurrogate())
        throw Exception(QCoreApplication::translate(
            "Merge", "A quote or a line break cannot be the delimiter"));
    start(encoding);
    readHeader(where);
}

CsvSource::~CsvSource() = default;

void CsvSource::start(const QString &encoding)
{
    m_bytes.resize(EncodingPrefix);
    qsizetype got = 0;
    // A device may give fewer bytes than asked for, so reading goes on until the prefix is full or
    // a read brings nothing. The bytes stay in m_bytes, where refill() decodes them before it
    // reads more.
    while (got < EncodingPrefix) {
        const qsizetype n = readBytes(m_bytes.data() + got, EncodingPrefix - got);
        if (n == 0) {
            m_deviceAtEnd = true;
            break;
        }
        got += n;
    }
    m_bytes.resize(got);

    // An encoding the caller gives is taken as it is: the tests for a sheet and for zero bytes are
    // left out, though refill() still stops at a NUL character.
    if (encoding.isEmpty()) {
        checkIsNoSheet(m_name, m_bytes);
        const DetectedEncoding found = detectEncoding(m_bytes, m_deviceAtEnd);
        if (!found.byMark)
            checkHasNoZeroByte(m_name, m_bytes);
        m_encoding = found.name;
        // Set for an encoding judged from the bytes alone; failDecoding() words its error
        // differently then.
        m_encodingFound = !found.byMark;
    } else {
        m_encoding = encoding;
    }
    m_decoder = TextDecoder::forName(m_encoding);
    if (!m_decoder)
        throw Exception(
            QCoreApplication::translate("Merge", "Unknown text encoding \"%1\"").arg(m_encoding));
}

// Callers take 0 for the end of the file, so on a pipe this waits, without a time limit, until
// bytes come or the wait fails.
qsizetype CsvSource::readBytes(char *data, qsizetype size)
{
    qint64 n = m_device->read(data, size);
    // A pipe may have nothing yet without being at its end.
    while (n == 0 && m_device->isSequential() && !m_device->atEnd() &&
           m_device->waitForReadyRead(-1))
        n = m_device->read(data, size);
    if (n < 0)
        throw Exception(QCoreApplication::translate("Merge", "Cannot read %1: %2")
                            .arg(m_name, m_device->errorString()));
    return qsizetype(n);
}

// The next piece of text, decoded from the bytes read ahead or from a new
// read. An error that the bytes hold is raised only when the parser has used
// up the text before it, so that it names the line the bad bytes are on.
bool CsvSource::refill()
{
    m_text.truncate(0);
    m_textAt = 0;
    if (m_stop == Stop::End)
        return false;
    if (m_stop != Stop::None)
        failDecoding();
    if (m_bytesAt == m_bytes.size()) {
        if (m_deviceAtEnd) {
            // The decoder may still hold the first bytes of a character; the file then stops
            // inside it and has not simply ended.
            m_stop = m_decoder->inCharacter() ? Stop::CutShort : Stop::End;
            if (m_stop == Stop::CutShort)
                failDecoding();
            return false;
        }
        // A new read fills m_bytes and leaves m_text empty; ensureText() calls again, and that
        // call decodes. An empty read is noted here and becomes the end, or an error, in the next
        // call.
        m_bytes.resize(m_chunkSize);
        m_bytes.resize(readBytes(m_bytes.data(), m_chunkSize));
        m_bytesAt = 0;
        m_deviceAtEnd = m_bytes.isEmpty();
        return true;
    }
    const qsizetype n = std::min(m_chunkSize, m_bytes.size() - m_bytesAt);
    // m_text may hold good characters from before the bad bytes, so the fault is noted and true
    // returned all the same.
    if (!m_decoder->decode(QByteArrayView(m_bytes).sliced(m_bytesAt, n), m_text))
        m_stop = Stop::NotText;
    m_bytesAt += n;
    // The byte-order mark, whichever encoding wrote it, is no part of the header.
    if (m_atStart && !m_text.isEmpty()) {
        if (m_text.front() == QChar(0xFEFF))
            m_text.remove(0, 1);
        // Cleared only once a character has come out, since a small chunk may end inside the mark.
        m_atStart = false;
    }
    const qsizetype nul = m_text.indexOf(QChar(0));
    if (nul >= 0) {
        // The text up to the NUL is still parsed. Nul replaces a NotText set just above, because
        // the NUL comes first in the file.
        m_text.truncate(nul);
        m_stop = Stop::Nul;
    }
    return true;
}

// Loops, since refill() can succeed without giving text. After true there is a character at
// m_textAt, but m_text may have been replaced and m_textAt set to 0, so pointers into the text
// taken before the call are void.
bool CsvSource::ensureText()
{
    while (m_textAt == m_text.size())
        if (!refill())
            return false;
    return true;
}

// Needs a character at m_textAt, so ensureText() must have returned true.
bool CsvSource::atLineBreak() const
{
    return isLineBreak(m_text.at(m_textAt));
}

// CRLF, LF or CR, at the text's current place.
void CsvSource::consumeLineBreak()
{
    const QChar c = m_text.at(m_textAt++);
    // Counted before ensureText(), which may throw: what follows the CR is on the next line. CR
    // and LF can fall into two pieces, and taken apart they would count as two lines.
    ++m_line;
    if (c == u'\r' && ensureText() && m_text.at(m_textAt) == u'\n')
        ++m_textAt;
}

QStringList CsvSource::readHeaderTexts()
{
    QStringList texts;
    qsizetype length = 0;
    FieldEnd end = FieldEnd::Delimiter;
    while (end == FieldEnd::Delimiter) {
        // Tested before the next field is read, so MaxFieldCount names are accepted and one more
        // is not.
        if (texts.size() == MaxFieldCount)
            fail(m_recordLine,
                 QCoreApplication::translate("Merge", "the header has more than %1 fields")
                     .arg(MaxFieldCount));
        QString text;
        end = readField(text, length, texts.size());
        texts.append(text);
    }
    return texts;
}

// A row above the header, read past.
void CsvSource::skipRow()
{
    // A line break inside quotes does not end the row, so row and line numbers can drift apart.
    // The values land in m_extra and are dropped, but the length limits hold for them too.
    m_recordLine = m_line;
    if (atLineBreak()) {
        consumeLineBreak();
        return;
    }
    qsizetype length = 0;
    qsizetype count = 0;
    while (readField(m_extra, length, count++) == FieldEnd::Delimiter) {
    }
}

void CsvSource::readHeader(const HeaderRow &where)
{
    if (!ensureText())
        throw Exception(
            QCoreApplication::translate("Merge", "%1 is empty; its first line must name the fields")
                .arg(m_name));
    qint64 row = 1;
    // With where.row 0 or 1 nothing is skipped. Asking for row 5 of a file with two rows leaves
    // the loop at row 3, hence row - 1 in the message below.
    for (; row < where.row && ensureText(); ++row)
        skipRow();
    if (!ensureText())
        throw Exception(QCoreApplication::translate(
                            "Merge", "%1 has only %2 rows: no row %3 to name the fields")
                            .arg(m_name)
                            .arg(row - 1)
                            .arg(where.row));
    m_recordLine = m_line;
    if (atLineBreak() && row == 1)
        fail(m_line, QCoreApplication::translate(
                         "Merge", "the first line is blank; it must name the fields"));
    if (atLineBreak())
        fail(m_line,
             QCoreApplication::translate("Merge", "row %1 is blank; it must name the fields")
                 .arg(row));
    m_headerRow = row;
    QStringList texts = readHeaderTexts();
    // Row 0 leaves the header's place open, so a lone name may be a title; a row the caller names
    // is taken as it is.
    if (where.row == 0 && filledCount(texts) == 1)
        lookBelowTitle(texts, where);

    const QStringList names = fieldNames(texts);
    // Maps a name to its place, so that the error can give both: Name,City,Name fails with fields
    // 1 and 3.
    QHash<QString, qsizetype> seen;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names.at(i).isEmpty())
            fail(m_recordLine,
                 QCoreApplication::translate("Merge", "field %1 of the header has no name")
                     .arg(i + 1));
        const auto at = seen.constFind(names.at(i));
        if (at != seen.constEnd())
            fail(m_recordLine,
                 QCoreApplication::translate("Merge",
                                             "the header names \"%1\" twice (fields %2 and %3)")
                     .arg(names.at(i), QString::number(*at + 1), QString::number(i + 1)));
        seen.insert(names.at(i), i);
    }
    // Set last: while m_header is empty, nameOfValue() speaks of fields of the header.
    m_header = names;
}

// The header's one name may be a title: the next row that is not blank
// says. If it has two values or more, it names the fields (or the title is
// an error); else it is the first record, kept for next().
void CsvSource::lookBelowTitle(QStringList &texts, const HeaderRow &where)
{
    qint64 blank = 0;
    while (ensureText() && atLineBreak()) {
        consumeLineBreak();
        ++blank;
    }
    if (!ensureText())
        return;
    const qint64 line = m_line;
    QStringList below;
    qsizetype length = 0;
    FieldEnd end = FieldEnd::Delimiter;
    while (end == FieldEnd::Delimiter && below.size() <= MaxFieldCount) {
        QString value;
        end = readField(value, length, below.size());
        below.append(value);
    }
    const bool title = filledCount(below) >= 2;
    if (end == FieldEnd::Delimiter && title)
        fail(line, QCoreApplication::translate("Merge", "the header has more than %1 fields")
                       .arg(MaxFieldCount));
    if (end == FieldEnd::Delimiter) {
        m_recordLine = line;
        failTooManyValues(QCoreApplication::translate("Merge", "more than %1").arg(MaxFieldCount));
    }
    // A header of Name above a row with just Anna comes here. The text cannot be read a second
    // time, so the row waits in m_held for next(), with its line number for error messages.
    if (!title) {
        m_held = std::move(below);
        m_heldLine = line;
        return;
    }
    const QString name = *std::find_if(texts.cbegin(), texts.cend(),
                                       [](const QString &t) { return !t.trimmed().isEmpty(); });
    // Blank rows count: a title in row 1, one blank row and then the names give 1 + 1 + 1 = 3.
    const qint64 namesRow = m_headerRow + blank + 1;
    // Without skipTitle the caller gets both row numbers in the exception. With it the lower row
    // replaces the title in texts, and m_recordLine moves along so that readHeader() reports bad
    // names on the right line.
    if (!where.skipTitle)
        throw ETitleRow(m_name, m_headerRow, name, namesRow);
    m_titleRow = m_headerRow;
    m_headerRow = namesRow;
    m_recordLine = line;
    texts = std::move(below);
}

void CsvSource::failTooManyValues(const QString &values) const
{
    const QString fields =
        m_header.size() == 1
            ? QCoreApplication::translate("Merge", "1 field")
            : QCoreApplication::translate("Merge", "%1 fields").arg(m_header.size());
    fail(m_recordLine,
         //: %1 a count ("more than 1000" too), %2 "1 field" or "%1 fields"
         QCoreApplication::translate("Merge", "%1 values, but the header names only %2")
             .arg(values, fields));
}

bool CsvSource::next(MergeRecord &record)
{
    record.resize(m_header.size());
    if (m_held) {
        // Taken out and reset first, so that the row is delivered at most once. If its values are
        // all empty, reading goes on below.
        const QStringList values = std::move(*m_held);
        m_held.reset();
        // The row read to tell a title is the first record, unless its values
        // are all empty.
        if (std::any_of(values.cbegin(), values.cend(),
                        [](const QString &value) { return !value.isEmpty(); })) {
            m_recordLine = m_heldLine;
            for (qsizetype i = 0; i < m_header.size(); ++i)
                record[i] = MergeValue(i < values.size() ? values.at(i) : QString());
            for (qsizetype i = m_header.size(); i < values.size(); ++i)
                if (!values.at(i).isEmpty())
                    failTooManyValues(QString::number(values.size()));
            return true;
        }
    }
    for (;;) {
        if (!ensureText())
            return false;
        // Blank lines and lines of only separators (the empty rows a
        // spreadsheet's export writes as ",,,") are no records.
        if (atLineBreak()) {
            consumeLineBreak();
            continue;
        }
        if (readRecord(record))
            return true;
    }
}

// False for a line whose every value is empty.
bool CsvSource::readRecord(MergeRecord &record)
{
    m_recordLine = m_line;
    qsizetype length = 0;
    qsizetype count = 0;
    bool anyValue = false;
    FieldEnd end = FieldEnd::Delimiter;
    // Stops at the header's number of fields even if the line goes on; end is then still
    // Delimiter, which is how further values are noticed.
    while (end == FieldEnd::Delimiter && count < m_header.size()) {
        MergeValue &value = record[count];
        // The record may have been filled before, and a date left in it would stay beside the new
        // text.
        if (value.date.isValid())
            value.date = QDateTime();
        end = readField(value.text, length, count);
        anyValue = anyValue || !value.text.isEmpty();
        ++count;
    }
    // A short line is filled up with empty values: under three fields, 1,2 leaves the third empty.
    for (qsizetype i = count; i < m_header.size(); ++i)
        record[i] = MergeValue();
    if (end == FieldEnd::Delimiter) {
        // Empty values past the header's fields are the empty columns a
        // spreadsheet leaves after the last one; read on to see that all
        // are, and to say how many values the line has, up to a point.
        bool beyond = false;
        while (end == FieldEnd::Delimiter && count <= MaxFieldCount) {
            end = readField(m_extra, length, count++);
            beyond = beyond || !m_extra.isEmpty();
        }
        if (end == FieldEnd::Delimiter)
            failTooManyValues(
                QCoreApplication::translate("Merge", "more than %1").arg(MaxFieldCount));
        // Under three fields, 1,2,3,, passes, while 1,2,3,,x fails with 5 values.
        if (beyond)
            failTooManyValues(QString::number(count));
    }
    return anyValue;
}

// On return the place is past the field and the delimiter or line break that ended it. File means
// that the text ran out; after a last delimiter this gives one more, empty value. recordLength
// adds up over the fields of a row, so callers start it at 0 for a new row; index is for error
// messages.
CsvSource::FieldEnd CsvSource::readField(QString &value, qsizetype &recordLength, qsizetype index)
{
    value.truncate(0);
    if (!ensureText())
        return FieldEnd::File;
    if (m_text.at(m_textAt) == u'"') {
        ++m_textAt;
        return readQuoted(value, recordLength, index);
    }
    // A quote further on in an unquoted value is just a character, as in 12" x 8".
    for (;;) {
        // The pointers are taken anew in each round because ensureText() replaces the text. A
        // value cut by the end of a piece is put together from its parts.
        const QChar *text = m_text.constData();
        const QChar *begin = text + m_textAt;
        const QChar *end = text + m_text.size();
        const QChar *p = begin;
        while (p != end && *p != m_delimiter && !isLineBreak(*p))
            ++p;
        append(value, begin, p - begin, recordLength, index);
        m_textAt = p - text;
        if (p != end) {
            if (*p == m_delimiter) {
                ++m_textAt;
                return FieldEnd::Delimiter;
            }
            consumeLineBreak();
            return FieldEnd::LineBreak;
        }
        if (!ensureText())
            return FieldEnd::File;
    }
}

CsvSource::FieldEnd CsvSource::readQuoted(QString &value, qsizetype &recordLength, qsizetype index)
{
    // Kept for the error: a missing closing quote shows only at the end of the file, perhaps
    // thousands of lines further on.
    const qint64 opened = m_line;
    static const QChar lineFeed(u'\n');
    static const QChar quote(u'"');
    for (;;) {
        if (!ensureText())
            fail(opened, QCoreApplication::translate(
                             "Merge", "unterminated quoted field (the quote that opens it here is "
                                      "never closed)"));
        const QChar *text = m_text.constData();
        const QChar *begin = text + m_textAt;
        const QChar *end = text + m_text.size();
        const QChar *p = begin;
        while (p != end && *p != u'"' && !isLineBreak(*p))
            ++p;
        append(value, begin, p - begin, recordLength, index);
        m_textAt = p - text;
        if (p == end)
            continue;
        if (isLineBreak(*p)) {
            // One form of line break in the values, whatever the file uses.
            append(value, &lineFeed, 1, recordLength, index);
            consumeLineBreak();
            continue;
        }
        // What this quote means depends on the next character, which may be in the next piece. A
        // second quote stands for one in the value; a delimiter, a line break or the end of the
        // file closes the field. Other text fails, even a space, unless that is the delimiter.
        ++m_textAt;
        if (!ensureText())
            return FieldEnd::File;
        const QChar after = m_text.at(m_textAt);
        if (after == u'"') {
            append(value, &quote, 1, recordLength, index);
            ++m_textAt;
        } else if (after == m_delimiter) {
            ++m_textAt;
            return FieldEnd::Delimiter;
        } else if (isLineBreak(after)) {
            consumeLineBreak();
            return FieldEnd::LineBreak;
        } else {
            fail(m_line, QCoreApplication::translate(
                             "Merge", "text after the closing quote of a field (a quote "
                                      "inside a quoted field is written twice)"));
        }
    }
}

void CsvSource::append(QString &value, const QChar *begin, qsizetype length,
                       qsizetype &recordLength, qsizetype index)
{
    if (length == 0)
        return;
    // Both limits are tested before the text is added. The record's length counts the characters
    // of its values, without delimiters and enclosing quotes.
    if (value.size() + length > MaxValueLength)
        fail(m_recordLine,
             //: %1 names the value: "the value of ...", "value %1" or "field %1 of the header"
             QCoreApplication::translate(
                 "Merge", "%1 is longer than %2 characters (the limit for one value)")
                 .arg(nameOfValue(index), QString::number(MaxValueLength)));
    recordLength += length;
    if (recordLength > MaxRecordLength)
        fail(m_recordLine,
             QCoreApplication::translate(
                 "Merge", "the record is longer than %1 characters (the limit for one record)")
                 .arg(MaxRecordLength));
    value.append(begin, length);
}

QString CsvSource::nameOfValue(qsizetype index) const
{
    if (m_header.isEmpty())
        return QCoreApplication::translate("Merge", "field %1 of the header").arg(index + 1);
    if (index < m_header.size())
        return QCoreApplication::translate("Merge", "the value of \"%1\"").arg(m_header.at(index));
    return QCoreApplication::translate("Merge", "value %1").arg(index + 1);
}

void CsvSource::fail(qint64 line, const QString &what) const
{
    //: %1 the file, %2 the line's number, %3 what is wrong there
    throw Exception(QCoreApplication::translate("Merge", "%1, line %2: %3")
                        .arg(m_name, QString::number(line), what));
}

void CsvSource::failDecoding() const
{
    switch (m_stop) {
    case Stop::NotText:
        // The first bytes passed as UTF-8 and later ones did not, so the guess itself may be
        // wrong; that is why the message asks for the encoding.
        if (m_encodingFound && m_encoding == u"UTF-8")
            fail(m_line, QCoreApplication::translate(
                             "Merge", "not valid UTF-8 text, though the file's first %1 KiB "
                                      "are; give the file's encoding to read it")
                             .arg(EncodingPrefix >> 10));
        if (m_encodingFound)
            fail(m_line,
                 QCoreApplication::translate("Merge", "neither UTF-8 nor %1 text").arg(m_encoding));
        // No break is needed before the next case, since fail() throws.
        fail(m_line, QCoreApplication::translate("Merge", "not valid %1 text").arg(m_encoding));
    case Stop::CutShort:
        fail(m_line, QCoreApplication::translate("Merge", "the file ends inside a %1 character")
                         .arg(m_encoding));
    case Stop::Nul:
        fail(m_line,
             QCoreApplication::translate("Merge", "binary data (a NUL character), not text"));
    // refill() does not call this in either state: End returns before it, and None goes on to
    // decode.
    case Stop::None:
    case Stop::End:
        break;
    }
    throw Exception(QStringLiteral("%1: no reading error to report").arg(m_name));
}
