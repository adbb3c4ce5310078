#include "CompoundFile.h"

#include <QByteArray>
#include <QList>
#include <algorithm>
#include <cstring>
#include <optional>

namespace {

constexpr char Signature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr qsizetype HeaderSize = 512;
constexpr qsizetype HeaderFatSectors = 109; // the rest are listed in sectors of their own
constexpr qsizetype DirectoryEntrySize = 128;

quint16 le16(const QByteArray &b, qsizetype at)
{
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
        m_sectorCount = quint32(std::min<qint64>(m_device.size() >> m_shift, 0xFFFFFFF0));
        return readFatSectors();
    }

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

private:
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

} // namespace CompoundFile
