#include "ZipArchive.h"

#include "Exception.h"
#include "FilePath.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <zip.h>

namespace {

QString mib(qint64 bytes)
{
    if (bytes % (1 << 20) == 0)
        return QCoreApplication::translate("Merge", "%1 MiB").arg(bytes >> 20);
    return QCoreApplication::translate("Merge", "%1 bytes").arg(bytes);
}

// libzip's own wording of an error, kept with ours: it names the zip-level
// fault ("CRC error", "Premature end of file") better than we could.
QString describe(zip_error_t *error)
{
    return QString::fromUtf8(zip_error_strerror(error));
}

QString describe(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = describe(&error);
    zip_error_fini(&error);
    return text;
}

// Every zip archive starts with a local file header (or, when empty, with the
// end record); a file that does but that libzip cannot open lost its end.
bool looksLikeZip(const QByteArray &head)
{
    return head.startsWith("PK\x03\x04") || head.startsWith("PK\x05\x06");
}

[[noreturn]] void failOpen(const QString &name, const QString &kind, int code,
                           const QByteArray &head)
{
    switch (code) {
    case ZIP_ER_NOZIP:
        if (looksLikeZip(head))
            throw Exception(QCoreApplication::translate(
                                "Merge",
                                "%1: the zip archive is cut short or damaged (its directory "
                                "at the end is missing)")
                                .arg(name));
        throw Exception(
            QCoreApplication::translate("Merge", "%1: not %2 (the file is not a zip archive)")
                .arg(name, kind));
    case ZIP_ER_INCONS:
    case ZIP_ER_EOF:
    case ZIP_ER_CRC:
        throw Exception(QCoreApplication::translate("Merge", "%1: the zip archive is damaged (%2)")
                            .arg(name, describe(code)));
    case ZIP_ER_MULTIDISK:
        throw Exception(QCoreApplication::translate(
                            "Merge", "%1: a zip archive split over several files cannot be read")
                            .arg(name));
    default:
        throw Exception(QCoreApplication::translate("Merge", "%1: cannot open the zip archive (%2)")
                            .arg(name, describe(code)));
    }
}

} // namespace

ZipArchive::ZipArchive(zip *archive, QString name, const ZipLimits &limits, QByteArray bytes)
    : m_zip(archive), m_name(std::move(name)), m_limits(limits), m_bytes(std::move(bytes))
{}

ZipArchive::~ZipArchive()
{
    zip_discard(m_zip);
}

std::unique_ptr<ZipArchive> ZipArchive::open(const QString &fileName, const QString &kind,
                                             const ZipLimits &limits)
{
    QString error;
    const std::unique_ptr<QFile> file = FilePath::openForReading(fileName, {}, error);
    if (!file)
        throw Exception(QCoreApplication::translate("Merge", "%1: cannot open the file (%2)")
                            .arg(fileName, error));
    if (file->size() == 0)
        throw Exception(
            QCoreApplication::translate("Merge", "%1: the file is empty").arg(fileName));
    const QByteArray head = file->read(4);
    file->close();

    int code = 0;
    zip *archive = zip_open(FilePath::toNative(fileName).constData(), ZIP_RDONLY, &code);
    if (!archive)
        failOpen(fileName, kind, code, head);
    return std::unique_ptr<ZipArchive>(new ZipArchive(archive, fileName, limits, {}));
}

std::unique_ptr<ZipArchive> ZipArchive::fromMemory(QByteArray bytes, const QString &name,
                                                   const QString &kind, const ZipLimits &limits)
{
    if (bytes.isEmpty())
        throw Exception(QCoreApplication::translate("Merge", "%1: the file is empty").arg(name));
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source =
        zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    zip *archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (!archive) {
        if (source)
            zip_source_free(source);
        const int code = zip_error_code_zip(&error);
        zip_error_fini(&error);
        failOpen(name, kind, code, bytes.left(4));
    }
    zip_error_fini(&error);
    // The buffer source reads bytes' own memory, which the archive keeps.
    return std::unique_ptr<ZipArchive>(new ZipArchive(archive, name, limits, std::move(bytes)));
}

qint64 ZipArchive::locate(const QString &entry) const
{
    const QByteArray name = entry.toUtf8();
    zip_int64_t index = zip_name_locate(m_zip, name.constData(), 0);
    if (index < 0)
        index = zip_name_locate(m_zip, name.constData(), ZIP_FL_NOCASE);
    return index;
}

bool ZipArchive::contains(const QString &entry) const
{
    return locate(entry) >= 0;
}

std::unique_ptr<ZipEntry> ZipArchive::openEntry(const QString &entry) const
{
    const qint64 index = locate(entry);
    if (index < 0)
        throw Exception(
            QCoreApplication::translate("Merge", "%1: the archive has no %2").arg(m_name, entry));
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(m_zip, zip_uint64_t(index), 0, &st) != 0)
        throw Exception(QCoreApplication::translate("Merge", "%1: cannot read the entry %2 (%3)")
                            .arg(m_name, entry, describe(zip_get_error(m_zip))));
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
        throw Exception(QCoreApplication::translate(
                            "Merge", "%1: %2 is encrypted; save the file without a password")
                            .arg(m_name, entry));
    if ((st.valid & ZIP_STAT_SIZE) && st.size > zip_uint64_t(m_limits.maxEntrySize))
        throw Exception(
            QCoreApplication::translate("Merge", "%1: %2 unpacks to more than %3 (a zip bomb?)")
                .arg(m_name, entry, mib(m_limits.maxEntrySize)));
    zip_file *file = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
    if (!file) {
        zip_error_t *error = zip_get_error(m_zip);
        if (zip_error_code_zip(error) == ZIP_ER_COMPNOTSUPP)
            throw Exception(QCoreApplication::translate(
                                "Merge", "%1: %2 is packed with a method this program cannot "
                                         "unpack")
                                .arg(m_name, entry));
        throw Exception(QCoreApplication::translate("Merge", "%1: cannot read the entry %2 (%3)")
                            .arg(m_name, entry, describe(error)));
    }
    const qint64 packed = (st.valid & ZIP_STAT_COMP_SIZE) ? qint64(st.comp_size) : 0;
    return std::make_unique<ZipEntry>(file, m_name, entry, packed, m_limits);
}

ZipEntry::ZipEntry(zip_file *file, QString archiveName, QString entryName, qint64 packedSize,
                   const ZipLimits &limits)
    : m_file(file), m_archiveName(std::move(archiveName)), m_entryName(std::move(entryName)),
      m_packedSize(packedSize), m_limits(limits)
{}

ZipEntry::~ZipEntry()
{
    zip_fclose(m_file);
}

void ZipEntry::fail(const QString &what) const
{
    //: %1 the file, %2 the entry in it, %3 what is wrong with the entry ("is damaged (...)")
    throw Exception(
        QCoreApplication::translate("Merge", "%1: %2 %3").arg(m_archiveName, m_entryName, what));
}

QByteArray ZipEntry::read(qint64 maxSize)
{
    if (m_atEnd)
        return {};
    QByteArray chunk(qsizetype(maxSize), Qt::Uninitialized);
    const zip_int64_t n = zip_fread(m_file, chunk.data(), zip_uint64_t(maxSize));
    if (n < 0)
        fail(QCoreApplication::translate("Merge", "is damaged (%1)")
                 .arg(describe(zip_file_get_error(m_file))));
    if (n == 0) {
        m_atEnd = true;
        return {};
    }
    chunk.truncate(qsizetype(n));
    m_inflated += n;
    if (m_inflated > m_limits.maxEntrySize)
        fail(QCoreApplication::translate("Merge", "unpacks to more than %1 (a zip bomb?)")
                 .arg(mib(m_limits.maxEntrySize)));
    if (m_inflated > m_limits.ratioFloor &&
        m_inflated > m_limits.maxRatio * std::max<qint64>(m_packedSize, 1))
        fail(QCoreApplication::translate(
                 "Merge", "unpacks to more than %1 times its packed size (a zip bomb?)")
                 .arg(m_limits.maxRatio));
    return chunk;
}
