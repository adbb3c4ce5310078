#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>
#include <zlib.h>

// Zip archives written byte by byte, so that a test can make what no zip
// program writes: headers that lie about sizes, entries that share data.
namespace ZipMaker {

struct Entry
{
    QByteArray name{};
    QByteArray data{};          // what the entry unpacks to
    bool deflated = true;       // else stored
    quint16 method = 0;         // the method the headers give; 0: stored or deflated, as above
    qint64 declaredPacked = -1; // the packed size the headers give; -1: the real one
    qint64 declaredSize = -1;   // the size they give; -1: the real one
    quint32 crcFlip = 0;        // bits turned around in the CRC the headers give
    QByteArray padding{};       // bytes after the packed data, before the next entry
    int sharesHeaderOf = -1;    // the directory points at this earlier entry's local header
};

inline void put16(QByteArray &out, quint32 v)
{
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}

inline void put32(QByteArray &out, quint32 v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// Raw deflate, as a zip entry holds it.
inline QByteArray deflate(const QByteArray &data)
{
    z_stream z{};
    if (deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        qFatal("deflateInit2 failed");
    QByteArray out(qsizetype(deflateBound(&z, uLong(data.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    if (::deflate(&z, Z_FINISH) != Z_STREAM_END)
        qFatal("deflate failed");
    out.truncate(qsizetype(z.total_out));
    deflateEnd(&z);
    return out;
}

// The sizes, CRC and method of an entry, as both of its headers give them.
inline QByteArray commonFields(const Entry &e, const QByteArray &packed)
{
    const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(e.data.constData()),
                                      uInt(e.data.size()))) ^
                        e.crcFlip;
    QByteArray common;
    put16(common, 20);    // version needed
    put16(common, 0x800); // flags: the name is UTF-8
    put16(common, e.method ? e.method : e.deflated ? 8 : 0);
    put16(common, 0);    // time
    put16(common, 0x21); // date: 1980-01-01
    put32(common, crc);
    put32(common, quint32(e.declaredPacked >= 0 ? e.declaredPacked : packed.size()));
    put32(common, quint32(e.declaredSize >= 0 ? e.declaredSize : e.data.size()));
    return common;
}

// An entry that shares another's local header takes its sizes and CRC too:
// only its name is its own.
inline QByteArray archive(const QList<Entry> &entries)
{
    QByteArray out;
    QByteArray directory;
    QList<quint32> offsets;
    QList<QByteArray> commons;
    for (const Entry &e : entries) {
        QByteArray common;
        quint32 offset = quint32(out.size());
        if (e.sharesHeaderOf >= 0) {
            offset = offsets[e.sharesHeaderOf];
            common = commons[e.sharesHeaderOf];
        } else {
            const QByteArray packed = e.deflated ? deflate(e.data) : e.data;
            common = commonFields(e, packed);
            put32(out, 0x04034b50);
            out += common;
            put16(out, quint32(e.name.size()));
            put16(out, 0); // extra field
            out += e.name + packed + e.padding;
        }
        offsets << offset;
        commons << common;
        put32(directory, 0x02014b50);
        put16(directory, 20); // version made by
        directory += common;
        put16(directory, quint32(e.name.size()));
        put16(directory, 0); // extra field
        put16(directory, 0); // comment
        put16(directory, 0); // disk
        put16(directory, 0); // internal attributes
        put32(directory, 0); // external attributes
        put32(directory, offset);
        directory += e.name;
    }
    const quint32 start = quint32(out.size());
    out += directory;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, quint32(entries.size()));
    put16(out, quint32(entries.size()));
    put32(out, quint32(directory.size()));
    put32(out, start);
    put16(out, 0);
    return out;
}

} // namespace ZipMaker
