/*
 * Finds a named stream in a compound file and hands it out as a QIODevice. Reader takes the sector
 * size and the list of allocation table sectors from the header, so readHeader() must succeed
 * before its other methods are used. The directory is walked by reading table entries straight
 * from the file; opening a stream loads the whole table and checks the stream's chain in full.
 * Streams of 4096 bytes or more are read on demand through ChainDevice, smaller ones are gathered
 * into a buffer. Reader and ChainDevice share the caller's device and move its position.
 */
#include "CompoundFile.h"

#include "Exception.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace {

constexpr char Signature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr qsizetype HeaderSize = 512;
constexpr qsizetype HeaderFatSectors = 109; // the rest are listed in sectors of their own
constexpr qsizetype DirectoryEntrySize = 128;
constexpr quint32 NoEntry = 0xFFFFFFFF;
constexpr qint64 MiniSectorSize = 64;
constexpr qint64 MiniStreamCutoff = 4096; // smaller streams live in the mini stream

[[noreturn]] void failDamaged(const QString &fileName, const QString &why)
{
    //: %1 the file, %2 what is wrong in its container
    throw Exception(
        QCoreApplication::translate("Merge", "%1: the file is damaged (%2)").arg(fileName, why));
}

// A stream of big sectors read through its chain, a run of neighbouring
// sectors at a time; the chain is checked once, when the stream is opened.
class ChainDevice final : public QIODevice
{
public:
    // The chain must hold enough sectors for size bytes, as readData() indexes it without a check;
    // Reader::chain() sees to that. The list is the device's own, so the Reader that built it may
    // be gone while the stream is read.
    ChainDevice(QIODevice &device, QList<quint32> chain, int shift, qint64 size)
        : m_device(device), m_chain(std::move(chain)), m_shift(shift), m_size(size)
    {
        open(QIODevice::ReadOnly);
    }

    qint64 size() const override { return m_size; }
    bool isSequential() const override { return false; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 sectorSize = qint64(1) << m_shift;
        qint64 at = pos();
        qint64 done = 0;
        while (done < maxSize && at < m_size) {
            qsizetype index = qsizetype(at >> m_shift);
            const qint64 first = m_chain[index];
            qint64 length = sectorSize - (at & (sectorSize - 1));
            // Sectors that are neighbours in the file are fetched in one read: with 512-byte
            // sectors and the chain 5, 6, 7, 12, a read of 2048 bytes from the start takes 1536
            // bytes at once and then 512.
            while (index + 1 < m_chain.size() && m_chain[index + 1] == m_chain[index] + 1 &&
                   length < maxSize - done) {
                ++index;
                length += sectorSize;
            }
            length = std::min({length, maxSize - done, m_size - at});
            // The header takes up the space of one sector before sector 0, hence the + 1. What was
            // read before a failure is still handed over; -1 is for a read that got nothing.
            if (!m_device.seek((first + 1) * sectorSize + (at & (sectorSize - 1))))
                return done > 0 ? done : -1;
            const qint64 got = m_device.read(data + done, length);
            if (got <= 0)
                return done > 0 ? done : -1;
            done += got;
            at += got;
            if (got < length)
                break;
        }
        return done;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QIODevice &m_device;
    QList<quint32> m_chain;
    int m_shift;
    qint64 m_size;
};

quint16 le16(const QByteArray &b, qsizetype at)
{
    // Through uchar, since a plain char may be signed and a byte from 0x80 up would then set all
    // the higher bits.
    return quint16(uchar(b[at]) | uchar(b[at + 1]) << 8);
}

quint32 le32(const QByteArray &b, qsizetype at)
{
    return quint32(le16(b, at)) | quint32(le16(b, at + 2)) << 16;
}

// Sectors are found through the file's allocation table, which is itself
// in sectors the header (and, past 109 of them, a chain of sectors) lists.
// Every chain is followed at most as many steps as the file has sectors, so
// a chain that loops ends too.
class Reader
{
public:
    explicit Reader(QIODevice &device) : m_device(device) {}

    bool readHeader()
    {
        if (!m_device.seek(0))
            return false;
        m_header = m_device.read(HeaderSize);
        if (m_header.size() < HeaderSize || !CompoundFile::hasSignature(m_header) ||
            le16(m_header, 0x1C) != 0xFFFE)
            return false;
        const int shift = le16(m_header, 0x1E);
        if (shift != 9 && shift != 12)
            return false;
        m_shift = shift;
        // The header's space is counted too, so this can be one above the real number of sectors;
        // sector() catches that by refusing a short read. The cap keeps the count within 32 bits.
        m_sectorCount = quint32(std::min<qint64>(m_device.size() >> m_shift, 0xFFFFFFF0));
        return readFatSectors();
    }

    // Reads the directory as a flat list, so entries of nested storages are among the names. A
    // sector that cannot be read ends the list, and the names found before it are kept.
    QStringList directoryNames()
    {
        QStringList names;
        quint32 id = le32(m_header, 0x30);
        for (quint32 steps = 0; id != EndOfChain && steps < m_sectorCount; ++steps) {
            const QByteArray bytes = sector(id);
            if (bytes.isEmpty())
                break;
            for (qsizetype at = 0; at + DirectoryEntrySize <= bytes.size();
                 at += DirectoryEntrySize) {
                const qsizetype length = le16(bytes, at + 0x40); // bytes, with the final 0
                const uchar type = uchar(bytes[at + 0x42]);      // 1 storage, 2 stream, 5 root
                if ((type != 1 && type != 2 && type != 5) || length < 2 || length > 64)
                    continue;
                QString name;
                // length counts the final 0 as well, so Book with its 10 bytes gives four
                // characters.
                for (qsizetype i = 0; i + 2 < length; i += 2)
                    name += QChar(le16(bytes, at + i));
                names << name;
            }
            const std::optional<quint32> following = next(id);
            if (!following)
                break;
            id = *following;
        }
        return names;
    }

    struct Entry
    {
        QString name;
        quint32 start = EndOfChain;
        qint64 size = 0;
    };

    // The stream of that name among the root storage's children, which
    // the directory keeps as a tree of siblings under the root's child.
    std::optional<Entry> rootStream(const QString &name)
    {
        const QByteArray directory = directoryBytes();
        const qsizetype count = directory.size() / DirectoryEntrySize;
        if (count == 0 || uchar(directory[0x42]) != 5)
            return std::nullopt;
        std::vector<bool> seen(size_t(count), false);
        QList<quint32> pending{le32(directory, 0x4C)};
        while (!pending.isEmpty()) {
            // The order of the tree is not relied on: the nodes are visited one by one until the
            // name is found. A link that leads back to a node or out of the directory is dropped
            // here.
            const quint32 id = pending.takeLast();
            if (id == NoEntry || id >= quint32(count) || seen[id])
                continue;
            seen[id] = true;
            const qsizetype at = qsizetype(id) * DirectoryEntrySize;
            // Siblings are queued before the type is tested, since a storage is a node of the tree
            // too and streams can hang below it. The storage's own children are not queued, so a
            // stream of that name inside it is not found.
            pending << le32(directory, at + 0x44) << le32(directory, at + 0x48);
            const qsizetype length = le16(directory, at + 0x40);
            if (uchar(directory[at + 0x42]) != 2 || length < 2 || length > 64)
                continue;
            QString entryName;
            for (qsizetype i = 0; i + 2 < length; i += 2)
                entryName += QChar(le16(directory, at + i));
            if (entryName.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            // Version 3 files keep only the low half of the size.
            qint64 size = le32(directory, at + 0x78);
            if (m_shift == 12)
                size |= qint64(le32(directory, at + 0x7C)) << 32;
            return Entry{entryName, le32(directory, at + 0x74), size};
        }
        return std::nullopt;
    }

    std::unique_ptr<QIODevice> openStream(const Entry &entry, const QString &fileName)
    {
        // Tested first, because the size decides how many sectors chain() goes on to collect.
        if (entry.size > m_device.size())
            failDamaged(fileName, QCoreApplication::translate(
                                      "Merge", "the stream %1 is larger than the file")
                                      .arg(entry.name));
        loadFat(fileName);
        if (entry.size < MiniStreamCutoff)
            return miniStream(entry, fileName);
        return std::make_unique<ChainDevice>(
            m_device, bigChain(entry.start, entry.size, entry.name, fileName), m_shift, entry.size);
    }

private:
    // The directory's sectors, end to end.
    QByteArray directoryBytes()
    {
        QByteArray bytes;
        std::vector<bool> seen(m_sectorCount, false);
        for (quint32 id = le32(m_header, 0x30); id != EndOfChain;) {
            // Marking the sectors seen is what stops a directory chain that loops; the sectors
            // read up to there are still used.
            if (id >= m_sectorCount || seen[id])
                break;
            seen[id] = true;
            const QByteArray s = sector(id);
            if (s.isEmpty())
                break;
            bytes += s;
            const std::optional<quint32> following = next(id);
            if (!following)
                break;
            id = *following;
        }
        return bytes;
    }

    // The whole allocation table, four bytes for each sector of the file.
    void loadFat(const QString &fileName)
    {
        if (!m_fat.isEmpty())
            return;
        for (const quint32 id : std::as_const(m_fatSectors)) {
            const QByteArray bytes = sector(id);
            if (bytes.isEmpty())
                failDamaged(fileName, QCoreApplication::translate(
                                          "Merge", "its allocation table is cut short"));
            // The last table sector may describe more sectors than the file has. The surplus is
            // dropped, so an id that passes chain()'s test against the table's size is also below
            // m_sectorCount.
            for (qsizetype at = 0; at < bytes.size() && quint32(m_fat.size()) < m_sectorCount;
                 at += 4)
                m_fat << le32(bytes, at);
        }
    }

    QList<quint32> bigChain(quint32 start, qint64 size, const QString &name,
                            const QString &fileName) const
    {
        return chain(start, size, m_fat, m_shift, name, fileName);
    }

    // The sectors of a stream of size bytes from start, each one once: a
    // chain that loops or ends before the size is a damaged file.
    QList<quint32> chain(quint32 start, qint64 size, const QList<quint32> &table, int shift,
                         const QString &name, const QString &fileName) const
    {
        // Rounded up to whole sectors: 5000 bytes in sectors of 512 need (5000 + 511) >> 9 = 10.
        // An empty stream needs none, and its start is not looked at.
        const qint64 needed = (size + (qint64(1) << shift) - 1) >> shift;
        QList<quint32> sectors;
        std::vector<bool> seen(size_t(table.size()), false);
        // The end mark has no test of its own: it is larger than the table's indexes, so meeting
        // it too early fails like a bad id. A chain that goes on past the needed sectors is
        // accepted and its rest ignored.
        for (quint32 id = start; qint64(sectors.size()) < needed; id = table[id]) {
            if (id >= quint32(table.size()) || seen[id])
                failDamaged(fileName,
                            QCoreApplication::translate(
                                "Merge", "the sectors of the stream %1 cannot be followed")
                                .arg(name));
            seen[id] = true;
            sectors << id;
        }
        return sectors;
    }

    // A small stream lives in 64-byte sectors of its own inside the root's
    // stream, listed in a table of its own; it is read whole.
    std::unique_ptr<QIODevice> miniStream(const Entry &entry, const QString &fileName)
    {
        QList<quint32> miniFat;
        const qint64 miniFatSectors = le32(m_header, 0x40);
        // The header gives this table's length in sectors; shifted into bytes, it comes back out
        // of chain() as the same number of sectors.
        for (const quint32 id : bigChain(le32(m_header, 0x3C), miniFatSectors << m_shift,
                                         QStringLiteral("MiniFAT"), fileName)) {
            const QByteArray bytes = sector(id);
            for (qsizetype at = 0; at + 4 <= bytes.size(); at += 4)
                miniFat << le32(bytes, at);
        }
        const QByteArray directory = directoryBytes();
        // The root entry's start and size describe the stream that holds the small ones. The
        // directory is not empty here, since the entry was found in it.
        const quint32 rootStart = le32(directory, 0x74);
        const qint64 rootSize = std::min<qint64>(le32(directory, 0x78), m_device.size());
        ChainDevice root(m_device,
                         bigChain(rootStart, rootSize, QStringLiteral("Root Entry"), fileName),
                         m_shift, rootSize);
        QByteArray bytes;
        // Shift 6 makes chain() count in 64-byte sectors, whose ids are positions in the root's
        // stream: sector 10 starts at byte 640, which with 512-byte sectors lies in the second
        // sector of the root's chain.
        for (const quint32 id : chain(entry.start, entry.size, miniFat, 6, entry.name, fileName)) {
            if (!root.seek(qint64(id) * MiniSectorSize))
                failDamaged(fileName,
                            QCoreApplication::translate(
                                "Merge", "the sectors of the stream %1 cannot be followed")
                                .arg(entry.name));
            bytes += root.read(MiniSectorSize);
        }
        // A read past the end of the root's stream comes back short and shows up here. The
        // truncation then drops the unused end of the last sector: a stream of 100 bytes was read
        // as 128.
        if (bytes.size() < entry.size)
            failDamaged(fileName, QCoreApplication::translate(
                                      "Merge", "the sectors of the stream %1 cannot be followed")
                                      .arg(entry.name));
        bytes.truncate(entry.size);
        auto buffer = std::make_unique<QBuffer>();
        buffer->setData(bytes);
        buffer->open(QIODevice::ReadOnly);
        return buffer;
    }

    // Empty stands for an id out of range, a failed seek or a short read alike. A sector that is
    // returned is therefore a full one, and callers read fields at fixed places in it without
    // testing its length again.
    QByteArray sector(quint32 id) const
    {
        if (id >= m_sectorCount)
            return {};
        const qint64 size = qint64(1) << m_shift;
        if (!m_device.seek((qint64(id) + 1) * size))
            return {};
        const QByteArray bytes = m_device.read(size);
        return bytes.size() == size ? bytes : QByteArray();
    }

    // Reads one table entry from the file itself, so that walking the directory does not need
    // loadFat(). With 512-byte sectors a table sector has 128 entries, so id 300 is entry 44 of
    // the third one, at byte 176 in it. The end mark is returned like another id; nullopt means
    // the entry could not be read.
    std::optional<quint32> next(quint32 id) const
    {
        const quint32 perSector = quint32(1) << (m_shift - 2);
        const quint32 index = id / perSector;
        if (index >= quint32(m_fatSectors.size()) || m_fatSectors[index] >= m_sectorCount)
            return std::nullopt;
        const qint64 at =
            (qint64(m_fatSectors[index]) + 1) * (qint64(1) << m_shift) + (id % perSector) * 4;
        if (!m_device.seek(at))
            return std::nullopt;
        const QByteArray entry = m_device.read(4);
        if (entry.size() < 4)
            return std::nullopt;
        return le32(entry, 0);
    }

    bool readFatSectors()
    {
        const quint32 count = std::min(le32(m_header, 0x2C), m_sectorCount);
        for (qsizetype i = 0; i < HeaderFatSectors && quint32(m_fatSectors.size()) < count; ++i)
            m_fatSectors << le32(m_header, 0x4C + 4 * i);
        quint32 id = le32(m_header, 0x44);
        // The body runs only when the header's 109 places are too few. A 512-byte sector lists 127
        // more, so of 200 table sectors 109 come from the header and 91 from the first sector
        // here.
        for (quint32 steps = 0; quint32(m_fatSectors.size()) < count && steps < m_sectorCount;
             ++steps) {
            const QByteArray bytes = sector(id);
            if (bytes.isEmpty())
                return false;
            const qsizetype entries = bytes.size() / 4 - 1; // the last one names the next sector
            for (qsizetype i = 0; i < entries && quint32(m_fatSectors.size()) < count; ++i)
                m_fatSectors << le32(bytes, 4 * i);
            id = le32(bytes, bytes.size() - 4);
        }
        return quint32(m_fatSectors.size()) == count;
    }

    QIODevice &m_device;
    QByteArray m_header;
    int m_shift = 9;
    quint32 m_sectorCount = 0;
    QList<quint32> m_fatSectors;
    QList<quint32> m_fat; // loaded when a stream is opened
};

} // namespace

namespace CompoundFile {

bool hasSignature(QByteArrayView head)
{
    return head.size() >= 8 && std::memcmp(head.data(), Signature, 8) == 0;
}

QStringList entryNames(QIODevice &device)
{
    Reader reader(device);
    if (!reader.readHeader())
        return {};
    return reader.directoryNames();
}

bool isEncryptedPackage(QIODevice &device)
{
    const QStringList names = entryNames(device);
    return names.contains(QStringLiteral("EncryptedPackage"), Qt::CaseInsensitive) &&
           names.contains(QStringLiteral("EncryptionInfo"), Qt::CaseInsensitive);
}

bool hasStream(QIODevice &device, const QString &name)
{
    Reader reader(device);
    return reader.readHeader() && reader.rootStream(name).has_value();
}

std::unique_ptr<QIODevice> openStream(QIODevice &device, const QString &name,
                                      const QString &fileName)
{
    Reader reader(device);
    // False also when the list of table sectors cannot be read to its end, so such a file counts
    // as no compound file and gives nullptr, not an exception.
    if (!reader.readHeader())
        return nullptr;
    const auto entry = reader.rootStream(name);
    if (!entry)
        return nullptr;
    return reader.openStream(*entry, fileName);
}

} // namespace CompoundFile
