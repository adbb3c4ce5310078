#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

struct zip;
struct zip_file;

// How far one entry may inflate. A few kilobytes of deflate can stand for
// gigabytes (a zip bomb), so an entry is stopped as soon as it passes either
// bound, whatever its header claims.
struct ZipLimits
{
    qint64 maxEntrySize = qint64(256) << 20; // bytes one entry may inflate to
    qint64 maxRatio = 100;                   // inflated : packed, checked ...
    qint64 ratioFloor = qint64(4) << 20;     // ... once an entry is past this size
};

class ZipEntry;

// A zip archive opened for reading, from a file or from memory. Every error
// throws Exception with the archive's name first ("grades.xlsx: ...").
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
    // names are case-insensitive).
    bool contains(const QString &entry) const;
    // Throws when the entry is missing, encrypted or declares more than the limit.
    std::unique_ptr<ZipEntry> openEntry(const QString &entry) const;

private:
    ZipArchive(zip *archive, QString name, const ZipLimits &limits, QByteArray bytes);
    qint64 locate(const QString &entry) const;

    zip *m_zip;
    QString m_name;
    ZipLimits m_limits;
    QByteArray m_bytes; // the memory an archive from memory reads
};

// One entry being inflated. Reads throw when the data is damaged or passes a
// limit, so a caller never sees more than the limits allow.
class ZipEntry
{
public:
    ZipEntry(zip_file *file, QString archiveName, QString entryName, qint64 packedSize,
             const ZipLimits &limits);
    ~ZipEntry();
    ZipEntry(const ZipEntry &) = delete;
    ZipEntry &operator=(const ZipEntry &) = delete;

    const QString &name() const { return m_entryName; }
    // Up to maxSize further bytes; empty at the end.
    QByteArray read(qint64 maxSize);
    bool atEnd() const { return m_atEnd; }

private:
    [[noreturn]] void fail(const QString &what) const;

    zip_file *m_file;
    QString m_archiveName;
    QString m_entryName;
    qint64 m_packedSize;
    ZipLimits m_limits;
    qint64 m_inflated = 0;
    bool m_atEnd = false;
};
