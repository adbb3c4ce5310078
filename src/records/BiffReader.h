#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>

// The records of a workbook stream as older spreadsheet programs write it:
// each one a type, a length and up to 65535 bytes. A record's values are
// read in order from its start; a record too long for one continues in the
// CONTINUE records after it, and reading on past its end goes into them, a
// string's characters with the flag each one starts with. Every fault
// throws Exception, prefixed with the place the caller's place() gives.
class BiffReader
{
public:
    using Place = std::function<QString()>;

    BiffReader(QIODevice &stream, Place place);

    // Reads the next record; false at the end of the stream.
    bool next();
    quint16 type() const { return m_type; }
    // Where the current record starts in the stream.
    qint64 offset() const { return m_offset; }
    // Goes to a record's start; the next next() reads it.
    void seek(qint64 offset);

    // Bytes of the current record not yet read.
    qsizetype left() const { return m_data.size() - m_at; }
    // Whether the record is read to its end and no CONTINUE record follows.
    bool atEnd();
    quint8 u8();
    quint16 u16();
    quint32 u32();
    double f64();
    void skip(qint64 count);
    // A string of count characters after its flags byte (bit 0: two bytes a
    // character), and, as shared strings have them, the formatting runs
    // (bit 3) and phonetic text (bit 2) it leaves out.
    QString string(qint64 count);

    [[noreturn]] void fail(const QString &what) const;

private:
    // Makes bytes of the record available, going into a CONTINUE record
    // when it has none left; false when it is at its end and none follows.
    bool more();
    void need(qsizetype count);

    QIODevice &m_stream;
    Place m_place;
    QByteArray m_data;
    qsizetype m_at = 0;
    quint16 m_type = 0;
    qint64 m_offset = 0;
};
