#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstring>
#include <utility>

// Workbooks of the older format made byte by byte, for the faults a
// spreadsheet program never writes: records of a workbook stream, and the
// compound file that holds it. The reader's tests and its fuzzer share it.
namespace XlsMaker {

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

inline void putDouble(QByteArray &out, double v)
{
    quint64 bits = 0;
    std::memcpy(&bits, &v, sizeof v);
    put32(out, quint32(bits));
    put32(out, quint32(bits >> 32));
}

inline QByteArray record(quint16 type, const QByteArray &data)
{
    QByteArray out;
    put16(out, type);
    put16(out, quint32(data.size()));
    return out + data;
}

// A string's characters after their flags byte: one byte each when they all
// fit, else two.
inline QByteArray chars(const QString &text)
{
    bool narrow = true;
    for (const QChar c : text)
        narrow = narrow && c.unicode() < 0x100;
    QByteArray out(1, narrow ? '\0' : '\1');
    for (const QChar c : text)
        narrow ? void(out += char(c.unicode())) : put16(out, c.unicode());
    return out;
}

inline QByteArray bof(quint16 kind, quint16 version = 0x0600)
{
    QByteArray d;
    put16(d, version);
    put16(d, kind);
    put16(d, 0);
    put16(d, 0);
    put32(d, 0);
    put32(d, 0x06);
    return record(0x0809, d);
}

inline QByteArray eof()
{
    return record(0x000A, {});
}

inline QByteArray format(quint16 id, const QString &code)
{
    QByteArray d;
    put16(d, id);
    put16(d, quint32(code.size()));
    return record(0x041E, d + chars(code));
}

inline QByteArray xf(quint16 formatId)
{
    QByteArray d;
    put16(d, 0);
    put16(d, formatId);
    return record(0x00E0, d + QByteArray(16, '\0'));
}

// The strings table in one record (a test splits it where it likes).
inline QByteArray sstData(const QStringList &strings)
{
    QByteArray d;
    put32(d, quint32(strings.size()));
    put32(d, quint32(strings.size()));
    for (const QString &s : strings) {
        put16(d, quint32(s.size()));
        d += chars(s);
    }
    return d;
}

inline QByteArray boundSheet(quint32 offset, const QString &name, quint8 type = 0)
{
    QByteArray d;
    put32(d, offset);
    d += '\0';
    d += char(type);
    d += char(name.size());
    return record(0x0085, d + chars(name));
}

inline QByteArray cellHead(quint16 row, quint16 column, quint16 style)
{
    QByteArray d;
    put16(d, row);
    put16(d, column);
    put16(d, style);
    return d;
}

inline QByteArray labelSst(quint16 row, quint16 column, quint32 index, quint16 style = 0)
{
    QByteArray d = cellHead(row, column, style);
    put32(d, index);
    return record(0x00FD, d);
}

inline QByteArray number(quint16 row, quint16 column, double value, quint16 style = 0)
{
    QByteArray d = cellHead(row, column, style);
    putDouble(d, value);
    return record(0x0203, d);
}

inline QByteArray label(quint16 row, quint16 column, const QString &text, quint16 style = 0)
{
    QByteArray d = cellHead(row, column, style);
    put16(d, quint32(text.size()));
    return record(0x0204, d + chars(text));
}

// A window of the workbook, showing the sheet of index tab.
inline QByteArray window1(quint16 tab)
{
    QByteArray d;
    for (int i = 0; i < 4; ++i)
        put16(d, 0);  // where and how large
    put16(d, 0x0038); // tabs and scroll bars shown
    put16(d, tab);
    put16(d, 0); // the first tab in view
    put16(d, 1); // tabs selected
    put16(d, 600);
    return record(0x003D, d);
}
// A row's own record; flags 0x0020 hides it, 0x0007 is its outline level
// (the always-set bit 0x0100 is added).
inline QByteArray rowRecord(quint16 row, quint16 flags)
{
    QByteArray d;
    put16(d, row);
    put16(d, 0);    // first column
    put16(d, 2);    // past the last
    put16(d, 0xFF); // height
    put16(d, 0);
    put16(d, 0);
    put16(d, flags | 0x0100);
    put16(d, 0x0F); // style
    return record(0x0208, d);
}
// A workbook stream: the globals (the given records, then one sheet entry
// for each sheet) and the sheets' substreams of cell records.
inline QByteArray workbook(const QByteArray &globals,
                           const QList<std::pair<QString, QByteArray>> &sheets)
{
    QByteArray entries;
    for (const auto &sheet : sheets)
        entries += boundSheet(0, sheet.first);
    QByteArray head = bof(0x0005) + globals + entries + eof();
    QByteArray out = head;
    qsizetype entryAt = head.size() - eof().size() - entries.size();
    for (const auto &sheet : sheets) {
        const quint32 offset = quint32(out.size());
        for (int i = 0; i < 4; ++i)
            out[entryAt + 4 + i] = char((offset >> (8 * i)) & 0xFF);
        entryAt += boundSheet(0, sheet.first).size();
        out += bof(0x0010) + sheet.second + eof();
    }
    return out;
}

constexpr quint32 FreeSector = 0xFFFFFFFF, EndOfChain = 0xFFFFFFFE, FatSector = 0xFFFFFFFD;

inline QByteArray directoryEntry(const QString &name, quint8 type, quint32 child, quint32 right,
                                 quint32 start, quint32 size)
{
    QByteArray e;
    for (const QChar c : name)
        put16(e, c.unicode());
    put16(e, 0);
    e.resize(64, '\0');
    put16(e, quint32(name.size() + 1) * 2);
    e += char(type);
    e += char(1);
    put32(e, FreeSector); // left
    put32(e, right);
    put32(e, child);
    e += QByteArray(16 + 4 + 16, '\0');
    put32(e, start);
    put32(e, size);
    put32(e, 0);
    return e;
}

// The header of a file of 512-byte sectors whose one table sector is sector 0.
inline QByteArray compoundHeader(quint32 directory, quint32 miniTable = EndOfChain,
                                 quint32 miniTableSectors = 0)
{
    QByteArray header("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    header += QByteArray(16, '\0');
    put16(header, 0x3E);
    put16(header, 3);
    put16(header, 0xFFFE);
    put16(header, 9);
    put16(header, 6);
    header += QByteArray(6, '\0');
    put32(header, 0);         // directory sectors (none in version 3)
    put32(header, 1);         // table sectors
    put32(header, directory); // the directory's first sector
    put32(header, 0);
    put32(header, 4096); // the mini stream's cutoff
    put32(header, miniTable);
    put32(header, miniTableSectors);
    put32(header, EndOfChain); // no more table sectors
    put32(header, 0);
    put32(header, 0); // the table is sector 0
    for (int i = 1; i < 109; ++i)
        put32(header, FreeSector);
    return header;
}

inline QByteArray tableSector(QList<quint32> table)
{
    if (table.size() > 128)
        qFatal("XlsMaker: streams too large for one table sector");
    while (table.size() < 128)
        table.append(FreeSector);
    QByteArray bytes;
    for (const quint32 v : table)
        put32(bytes, v);
    return bytes;
}

// A compound file of 512-byte sectors holding the streams in its root, each
// padded with zeros to at least 4096 bytes, so that none lives in the mini
// stream (a workbook stream ends at its EOF records, whatever follows). fat
// may rewrite the allocation table before it is written, to break a chain.
inline QByteArray compoundFile(const QList<std::pair<QString, QByteArray>> &streams,
                               void (*fat)(QList<quint32> &) = nullptr)
{
    QList<quint32> table{FatSector}; // sector 0 is the table itself
    QByteArray sectors;
    QList<std::pair<quint32, quint32>> placed; // start, size
    for (const auto &stream : streams) {
        QByteArray data = stream.second;
        if (data.size() < 4096)
            data.resize(4096, '\0');
        const quint32 size = quint32(data.size());
        data.resize((data.size() + 511) / 512 * 512, '\0');
        const quint32 start = quint32(table.size());
        placed.append({start, size});
        const qsizetype count = data.size() / 512;
        for (qsizetype i = 0; i < count; ++i)
            table.append(i + 1 < count ? start + quint32(i) + 1 : EndOfChain);
        sectors += data;
    }
    const quint32 directory = quint32(table.size());
    table.append(EndOfChain); // the directory, one sector of four entries
    if (fat)
        fat(table);
    if (streams.size() > 3)
        qFatal("XlsMaker: at most three streams");
    QByteArray dir = directoryEntry(QStringLiteral("Root Entry"), 5,
                                    streams.isEmpty() ? FreeSector : 1, FreeSector, EndOfChain, 0);
    for (qsizetype i = 0; i < streams.size(); ++i)
        dir += directoryEntry(streams[i].first, 2, FreeSector,
                              i + 1 < streams.size() ? quint32(i) + 2 : FreeSector, placed[i].first,
                              placed[i].second);
    dir.resize(512, '\0');
    return compoundHeader(directory) + tableSector(table) + sectors + dir;
}

// One stream of less than 4096 bytes, kept as writers keep a small stream:
// in 64-byte sectors of the root's own stream, chained in the mini table.
inline QByteArray miniCompoundFile(const QString &name, const QByteArray &data)
{
    if (data.size() >= 4096)
        qFatal("XlsMaker: a mini stream holds less than 4096 bytes");
    QByteArray mini = data;
    mini.resize((mini.size() + 63) / 64 * 64, '\0');
    const qsizetype miniSectors = mini.size() / 64;
    QList<quint32> miniTable;
    for (qsizetype i = 0; i < miniSectors; ++i)
        miniTable.append(i + 1 < miniSectors ? quint32(i) + 1 : EndOfChain);
    const quint32 rootSize = quint32(mini.size());
    mini.resize((mini.size() + 511) / 512 * 512, '\0');
    // Sector 0 the table, 1 the mini table, then the root's stream, then the directory.
    QList<quint32> table{FatSector, EndOfChain};
    const qsizetype count = mini.size() / 512;
    for (qsizetype i = 0; i < count; ++i)
        table.append(i + 1 < count ? quint32(i) + 3 : EndOfChain);
    const quint32 directory = quint32(table.size());
    table.append(EndOfChain);
    QByteArray dir = directoryEntry(QStringLiteral("Root Entry"), 5, 1, FreeSector, 2, rootSize) +
                     directoryEntry(name, 2, FreeSector, FreeSector, 0, quint32(data.size()));
    dir.resize(512, '\0');
    return compoundHeader(directory, 1, 1) + tableSector(table) + tableSector(miniTable) + mini +
           dir;
}

} // namespace XlsMaker
