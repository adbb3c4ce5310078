/*
 * Reads a workbook stream record by record: a little-endian type and length of two bytes each,
 * then the body. next() loads a body into m_data, and the value readers move m_at through it,
 * pulling in CONTINUE records through more() when the bytes run out. After seek() a call to next()
 * must come before values are read. Damage ends in an Exception that names the place.
 */
#include "BiffReader.h"

#include "Exception.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstring>

namespace {

constexpr quint16 Continue = 0x003C;

QString cutShort()
{
    return QCoreApplication::translate("Merge", "the workbook is damaged (a record is cut short)");
}

} // namespace

BiffReader::BiffReader(QIODevice &stream, Place place) : m_stream(stream), m_place(std::move(place))
{}

// Does not return, and the callers rely on that. The place is asked for only now, so it tells
// where reading stands at the failure.
void BiffReader::fail(const QString &what) const
{
    //: %1 the place (the file, its sheet, its cell), %2 what is wrong there
    throw Exception(QCoreApplication::translate("Merge", "%1: %2").arg(m_place(), what));
}

bool BiffReader::next()
{
    m_offset = m_stream.pos();
    char header[4];
    const qint64 got = m_stream.read(header, 4);
    // No bytes at all is the regular end; one to three bytes, or a read error, is damage.
    if (got == 0)
        return false;
    if (got != 4)
        fail(cutShort());
    // The uchar casts keep bytes from 0x80 up from being sign-extended over the other half.
    m_type = quint16(uchar(header[0]) | uchar(header[1]) << 8);
    const qsizetype length = qsizetype(uchar(header[2]) | uchar(header[3]) << 8);
    m_data.resize(length);
    if (m_stream.read(m_data.data(), length) != length)
        fail(cutShort());
    m_at = 0;
    return true;
}

void BiffReader::seek(qint64 offset)
{
    if (offset < 0 || offset >= m_stream.size() || !m_stream.seek(offset))
        fail(QCoreApplication::translate("Merge",
                                         "the workbook is damaged (a sheet starts past its end)"));
    // The old body must not be read as if it stood at the new offset.
    m_data.clear();
    m_at = 0;
}

bool BiffReader::more()
{
    const qint64 at = m_stream.pos();
    char header[4];
    if (m_stream.read(header, 4) != 4 ||
        quint16(uchar(header[0]) | uchar(header[1]) << 8) != Continue) {
        // Puts the header back, so that next() finds this record whole.
        m_stream.seek(at);
        return false;
    }
    const qsizetype length = qsizetype(uchar(header[2]) | uchar(header[3]) << 8);
    // Only the unread bytes are kept, with the new ones behind them, so a value split between
    // records becomes contiguous: 1 byte left and a CONTINUE of 8 make 9.
    QByteArray data = m_data.mid(m_at);
    const qsizetype kept = data.size();
    data.resize(kept + length);
    if (m_stream.read(data.data() + kept, length) != length)
        fail(cutShort());
    m_data = std::move(data);
    m_at = 0;
    return true;
}

// Not a mere query: with nothing left it may load the CONTINUE record that follows.
bool BiffReader::atEnd()
{
    return left() == 0 && !more();
}

void BiffReader::need(qsizetype count)
{
    // A loop, as one CONTINUE record may bring too few bytes.
    while (left() < count)
        if (!more())
            fail(cutShort());
}

quint8 BiffReader::u8()
{
    need(1);
    return quint8(m_data[m_at++]);
}

quint16 BiffReader::u16()
{
    need(2);
    const quint16 v = quint16(uchar(m_data[m_at]) | uchar(m_data[m_at + 1]) << 8);
    m_at += 2;
    return v;
}

quint32 BiffReader::u32()
{
    // A statement of its own, because the order of two u16() calls within one expression is not
    // fixed.
    const quint32 low = u16();
    return low | quint32(u16()) << 16;
}

double BiffReader::f64()
{
    need(8);
    quint64 bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = bits << 8 | uchar(m_data[m_at + i]);
    m_at += 8;
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Crosses records piece by piece, so a long stretch is not gathered in memory.
void BiffReader::skip(qint64 count)
{
    while (count > 0) {
        if (left() == 0 && !more())
            fail(cutShort());
        const qsizetype step = qsizetype(std::min<qint64>(count, left()));
        m_at += step;
        count -= step;
    }
}

QString BiffReader::string(qint64 count)
{
    // The flags decide which counts follow, and these must be read in this order before the
    // characters.
    const quint8 flags = u8();
    const quint16 runs = flags & 0x08 ? u16() : 0;
    const quint32 phonetic = flags & 0x04 ? u32() : 0;
    bool wide = flags & 0x01;
    QString text;
    // Capped so that a damaged count cannot ask for huge memory; a longer text still grows.
    text.reserve(qsizetype(std::min<qint64>(count, 1 << 16)));
    while (text.size() < count) {
        // Characters go on in the next CONTINUE record after a flags byte
        // of their own: a string may change its width there.
        if (left() < (wide ? 2 : 1)) {
            if (!more())
                fail(cutShort());
            wide = u8() & 0x01;
            continue;
        }
        const qsizetype available = wide ? left() / 2 : left();
        const qsizetype take = qsizetype(std::min<qint64>(count - text.size(), available));
        // Taken anew on each pass, since more() replaces m_data.
        const char *at = m_data.constData() + m_at;
        if (wide)
            for (qsizetype i = 0; i < take; ++i)
                text += QChar(char16_t(uchar(at[2 * i]) | uchar(at[2 * i + 1]) << 8));
        else
            text += QLatin1StringView(at, take);
        m_at += wide ? 2 * take : take;
    }
    // Formatting runs of 4 bytes each and the phonetic data follow the characters. Passing them,
    // 32 bytes for 3 runs and 20 phonetic bytes, leaves the reader at whatever comes after the
    // string.
    skip(qint64(runs) * 4 + phonetic);
    return text;
}
