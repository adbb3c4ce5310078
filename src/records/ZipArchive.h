#pragma once

#include <QByteArray>
#include <QHash>
#include <QIODevice>
#include <QList>
#include <QString>
#include <memory>

struct zip;

// How far one entry may inflate. A few kilobytes of deflate can stand for
// gigabytes (a zip bomb), so an entry is stopped as soon as it passes either
// bound, counted on the bytes it inflates to and the packed bytes it took to
// get there, whatever its header claims.
struct ZipLimits
{
    qint64 maxEntrySize = qint64(256) << 20; // bytes one entry may inflate to
    qint64 maxRatio = 100;                   // inflated : packed, checked ...
    qint64 ratioFloor = qint64(4) << 20;     // ... once an entry is past this size
};

class ZipEntry;

// A zip archive opened for reading, from a file or from memory. Every error
// throws Exception with the archive's name first ("grades.xlsx: ...").
//
// libzip reads the directory and finds entries by name; the packed data is
// read and inflated here, from where the directory and the local headers put
// it, so that what is counted against the limits is what was read. No two
// entries may share packed bytes: an archive whose entries overlap would make
// one small block inflate again for each of them.
class ZipArchive
{
public:
    // kind is what the file should be, for messages: "an XLSX workbook".
    static std::unique_ptr<ZipArchive> open(const QString &fileName, const QString &kind,
                                            const ZipLimits &limits = {});
    // The same for bytes in memory, with name standing for the file; the
    // fuzzers and tests read archives without touching the disk this way.
    static std::unique_ptr<ZipArchive> fromMemory(QByteArray bytes, const QString &name,
                                                  const QString &kind,
                                                  const ZipLimits &limits = {});
    ~ZipArchive();
    ZipArchive(const ZipArchive &) = delete;
    ZipArchive &operator=(const ZipArchive &) = delete;

    const QString &name() const { return m_name; }
    // Entry names are matched exactly, then regardless of case (package part
    // names are case-insensitive), then with backslashes read as slashes.
    bool contains(const QString &entry) const;
    // Throws when the entry is missing, encrypted or declares more than the limit.
    std::unique_ptr<ZipEntry> openEntry(const QString &entry) const;

    // Where an entry's packed data lies in the archive, and what it unpacks to.
    struct Span
    {
        qint64 header = 0;  // the local header's offset
        qint64 data = 0;    // the packed data's offset
        qint64 packed = 0;  // bytes of packed data
        qint64 size = 0;    // bytes it unpacks to
        quint32 crc = 0;    // CRC-32 of those
        quint16 method = 0; // 0 stored, 8 deflated
    };

private:
    ZipArchive(zip *archive, QString name, const ZipLimits &limits, QByteArray bytes,
               std::unique_ptr<QIODevice> device);
    qint64 locate(const QString &entry) const;
    static QString slashed(const QString &entry);
    void readSpans();
    QString entryName(qsizetype index) const;
    [[noreturn]] void failDamaged(const QString &why) const;

    zip *m_zip;
    QString m_name;
    ZipLimits m_limits;
    QByteArray m_bytes;                    // the memory an archive from memory reads
    std::unique_ptr<QIODevice> m_device;   // the packed data is read through it
    QList<Span> m_spans;                   // by libzip's index of the entry
    QHash<QString, qint64> m_slashedNames; // names with backslashes, as slashed()
};

// One entry being inflated. Reads throw when the data is damaged or passes a
// limit, so a caller never sees more than the limits allow.
class ZipEntry
{
public:
    ZipEntry(QIODevice *device, const ZipArchive::Span &span, QString archiveName,
             QString entryName, const ZipLimits &limits);
    ~ZipEntry();
    ZipEntry(const ZipEntry &) = delete;
    ZipEntry &operator=(const ZipEntry &) = delete;

    const QString &name() const { return m_entryName; }
    // Up to maxSize further bytes; empty at the end.
    QByteArray read(qint64 maxSize);
    bool atEnd() const { return m_atEnd; }
    // Packed bytes taken from the archive so far, and what they inflated to.
    qint64 packedRead() const { return m_packedRead; }
    qint64 inflated() const { return m_inflated; }

private:
    struct Inflater;
    [[noreturn]] void fail(const QString &what) const;
    qint64 readPacked(char *data, qint64 maxSize);
    qint64 inflateInto(char *data, qint64 maxSize);
    void checkLimits() const;
    void finish();

    QIODevice *m_device;
    ZipArchive::Span m_span;
    QString m_archiveName;
    QString m_entryName;
    ZipLimits m_limits;
    std::unique_ptr<Inflater> m_inflater; // none for a stored entry
    qint64 m_packedAt = 0;                // packed bytes taken from the device
    qint64 m_packedRead = 0;              // of those, the bytes the data used
    qint64 m_inflated = 0;
    quint32 m_crc = 0;
    bool m_atEnd = false;
};
