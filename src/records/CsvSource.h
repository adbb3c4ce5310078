#pragma once

#include "RecordSource.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class TextDecoder;

// Comma- or tab-separated text: fields may be quoted, with a quote inside
// written twice and line breaks kept (as "\n", whether the file has CRLF, LF
// or CR); records end at CRLF, LF or CR. Missing trailing values are empty;
// a line whose values are all empty (a blank line, or ",,," where a
// spreadsheet exported an empty row) is no record.
//
// The encoding is the one given, or else what the first 64 KiB say: a
// byte-order mark, else UTF-8 when they are valid UTF-8, else GB18030. Bytes
// further on that are not text in that encoding are an error naming their
// line, rather than text the user would find garbled on a printed card.
//
// The file is read a chunk at a time; only the current record is held, and
// each value and record has a bound, so a hostile file costs bounded memory.
class CsvSource : public RecordSource
{
public:
    static constexpr qsizetype MaxValueLength = qsizetype(1) << 20;  // UTF-16 code units
    static constexpr qsizetype MaxRecordLength = qsizetype(4) << 20; // all values together
    static constexpr qsizetype MaxFieldCount = 16384;                // a spreadsheet's columns
    static constexpr qsizetype EncodingPrefix = qsizetype(64) << 10; // bytes that decide it
    static constexpr qsizetype DefaultChunkSize = qsizetype(64) << 10;

    // Opens the file; name is the file's name as messages give it.
    CsvSource(const QString &fileName, QChar delimiter, const QString &encoding = {},
              const HeaderRow &where = {});
    // Reads an open device. A smaller chunkSize makes every character, line
    // break and doubled quote meet the end of a read somewhere (tests do it).
    CsvSource(std::unique_ptr<QIODevice> device, const QString &name, QChar delimiter,
              const QString &encoding = {}, qsizetype chunkSize = DefaultChunkSize,
              const HeaderRow &where = {});
    ~CsvSource() override;

    const QStringList &header() const override { return m_header; }
    bool next(MergeRecord &record) override;
    qint64 dataLine() const override { return m_recordLine; }
    // Rows as a spreadsheet shows the file: a record is a row, however many
    // lines its quoted values take, and a blank line is a row too.
    qint64 headerRow() const override { return m_headerRow; }
    qint64 titleRow() const override { return m_titleRow; }

    // The encoding the file is read in: the name given, or the one found.
    const QString &encoding() const { return m_encoding; }

private:
    enum class FieldEnd
    {
        Delimiter,
        LineBreak,
        File
    };

    void start(const QString &encoding);
    void readHeader(const HeaderRow &where);
    QStringList readHeaderTexts();
    void skipRow();
    void lookBelowTitle(QStringList &texts, const HeaderRow &where);
    [[noreturn]] void failTooManyValues(const QString &values) const;
    qsizetype readBytes(char *data, qsizetype size);
    bool refill();
    bool ensureText();
    void consumeLineBreak();
    bool atLineBreak() const;
    bool readRecord(MergeRecord &record);
    FieldEnd readField(QString &value, qsizetype &recordLength, qsizetype index);
    FieldEnd readQuoted(QString &value, qsizetype &recordLength, qsizetype index);
    void append(QString &value, const QChar *begin, qsizetype length, qsizetype &recordLength,
                qsizetype index);
    [[noreturn]] void fail(qint64 line, const QString &what) const;
    [[noreturn]] void failDecoding() const;
    QString nameOfValue(qsizetype index) const;

    std::unique_ptr<QIODevice> m_device;
    QString m_name;
    QChar m_delimiter;
    qsizetype m_chunkSize;
    QString m_encoding;
    bool m_encodingFound = false; // found from the file's start, not given
    std::unique_ptr<TextDecoder> m_decoder;

    QByteArray m_bytes; // read, not yet decoded: the start of the file at first
    qsizetype m_bytesAt = 0;
    bool m_deviceAtEnd = false;
    QString m_text; // decoded, not yet parsed
    qsizetype m_textAt = 0;
    enum class Stop
    {
        None,
        End,
        NotText,
        CutShort,
        Nul
    };
    Stop m_stop = Stop::None; // what comes after m_text
    bool m_atStart = true;    // no text decoded yet: a byte-order mark may come

    QStringList m_header;
    QString m_extra; // a value past the header's fields, read only to count it
    qint64 m_line = 1;
    qint64 m_recordLine = 1;
    qint64 m_headerRow = 1;
    qint64 m_titleRow = 0;
    // The row read after a header of one name to see whether that was a
    // title: the first record when it is none.
    std::optional<QStringList> m_held;
    qint64 m_heldLine = 0;
};
