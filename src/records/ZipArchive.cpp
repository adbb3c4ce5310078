/*
 * Opens zip archives with libzip but reads and inflates the entries through a device and zlib of
 * its own. Both factories end in readSpans(), which parses the central directory a second time,
 * compares it with libzip's view entry by entry and records where each entry's packed bytes lie.
 * openEntry() finds an entry by name through libzip and hands the recorded span to a ZipEntry,
 * whose read() takes packed bytes, inflates them, counts them against the limits and checks size
 * and CRC at the end. Entries share the archive's device by bare pointer, so the archive must
 * outlive the entries it has opened.
 */
#include "ZipArchive.h"

#include "CompoundFile.h"
#include "Exception.h"
#include "FilePath.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <optional>
#include <zip.h>
#include <zlib.h>

namespace {

// Whole multiples of 1 MiB are given in MiB and other sizes in bytes, so a limit is not rounded in
// a message: 268435456 gives "256 MiB", 1500000 gives "1500000 bytes".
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
    // The text belongs to the error object, so it had to be copied into a QString before this call
    // frees it.
    zip_error_fini(&error);
    return text;
}

// Every zip archive starts with a local file header (or, when empty, with the
// end record); a file that does but that libzip cannot open lost its end.
bool looksLikeZip(const QByteArray &head)
{
    return head.startsWith("PK\x03\x04") || head.startsWith("PK\x05\x06");
}

// Turns libzip's code for a failed open into a message. head is the start of the file and matters
// for ZIP_ER_NOZIP alone: libzip gives that code both for a file of another kind and for a zip
// whose end record is gone, and the signature tells the two apart.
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

// Large enough that inflating, not reading, sets the pace.
constexpr qint64 PackedChunk = 64 * 1024;

// Zip fields are little-endian and may lie at any alignment, so they are put together byte by
// byte. The uchar casts keep a byte above 0x7F from being sign-extended: the bytes 34 12 give
// 0x1234. The caller must have checked that the bytes exist.
quint16 le16(const QByteArray &b, qsizetype at)
{
    return quint16(uchar(b[at]) | uchar(b[at + 1]) << 8);
}

quint32 le32(const QByteArray &b, qsizetype at)
{
    // The upper half is widened before the shift. As a quint16 it would be promoted to int, and a
    // value from 0x8000 up would run into the sign bit.
    return quint32(le16(b, at)) | quint32(le16(b, at + 2)) << 16;
}

quint64 le64(const QByteArray &b, qsizetype at)
{
    return quint64(le32(b, at)) | quint64(le32(b, at + 4)) << 32;
}

// Bytes of the archive from offset on; fewer, or none, past its end.
QByteArray readAt(QIODevice &device, quint64 offset, quint64 size)
{
    // The offset comes from the file, so it is compared as an unsigned number first; cast straight
    // to qint64, a huge one would become a negative position. The test also keeps the subtraction
    // below from wrapping.
    if (offset > quint64(device.size()) || !device.seek(qint64(offset)))
        return {};
    return device.read(qint64(std::min<quint64>(size, quint64(device.size()) - offset)));
}

// One record of the central directory. span.data stays 0 until readSpans() has read the entry's
// local header, and rawName keeps the name's bytes undecoded for the comparison with libzip's raw
// name.
struct DirectoryEntry
{
    ZipArchive::Span span;
    QByteArray rawName;
};

struct Directory
{
    quint64 start = 0; // the central directory's offset: every entry lies before it
    QList<DirectoryEntry> entries;
};

// A 64-bit size or offset stands in the zip64 extra field when the field of
// the directory entry holds all ones, in the order of those fields.
bool readZip64Extra(const QByteArray &extra, quint64 &size, quint64 &packed, quint64 &offset)
{
    // Each block of the extra field is a two-byte id, a two-byte length and that many bytes of
    // data. Up to three bytes left over at the end are ignored, while a block that claims to run
    // past the field makes the whole directory unusable.
    for (qsizetype at = 0; at + 4 <= extra.size();) {
        const quint16 id = le16(extra, at);
        const qsizetype length = le16(extra, at + 2);
        at += 4;
        if (at + length > extra.size())
            return false;
        if (id == 0x0001) {
            qsizetype field = at;
            // A value takes up eight bytes of the block just when its 32-bit field was all ones.
            // With a size of 100 but packed and offset both 0xFFFFFFFF, the block begins with
            // packed and has offset eight bytes further on.
            for (quint64 *value : {&size, &packed, &offset}) {
                if (*value != 0xFFFFFFFFu)
                    continue;
                if (field + 8 > at + length)
                    return false;
                *value = le64(extra, field);
                field += 8;
            }
            return true;
        }
        at += length;
    }
    // Without a zip64 block the 32-bit values stand as they are.
    return true;
}

// The central directory of count entries the end record at eocd points to;
// nothing when the bytes there are no such directory.
std::optional<Directory> readDirectory(QIODevice &device, quint64 eocd, quint64 wanted)
{
    // The fixed part of the end record is 22 bytes long, with the number of entries at 10, the
    // directory's size at 12 and its offset at 16.
    const QByteArray end = readAt(device, eocd, 22);
    if (end.size() < 22)
        return std::nullopt;
    quint64 count = le16(end, 10);
    quint64 size = le32(end, 12);
    quint64 start = le32(end, 16);
    quint64 before = eocd; // where the directory must end
    // In a zip64 archive a 20-byte locator stands right before the end record and holds, at 8, the
    // offset of the zip64 end record. The 64-bit fields there replace the three read above, and
    // the directory must then end before that record, so the bound moves back to it.
    if (eocd >= 20) {
        const QByteArray locator = readAt(device, eocd - 20, 20);
        if (locator.startsWith("PK\x06\x07")) {
            const quint64 at = le64(locator, 8);
            const QByteArray end64 = at <= eocd - 20 ? readAt(device, at, 56) : QByteArray();
            if (end64.size() < 56 || !end64.startsWith("PK\x06\x06"))
                return std::nullopt;
            count = le64(end64, 32);
            size = le64(end64, 40);
            start = le64(end64, 48);
            before = at;
        }
    }
    // Each entry takes at least 46 bytes of the directory.
    if (count != wanted || start > before || size > before - start || count > size / 46)
        return std::nullopt;
    const QByteArray bytes = readAt(device, start, size);
    if (quint64(bytes.size()) != size)
        return std::nullopt;
    Directory directory;
    directory.start = start;
    directory.entries.reserve(qsizetype(count));
    qsizetype at = 0;
    for (quint64 i = 0; i < count; ++i) {
        // The length is tested first, since sliced() requires its four bytes to exist. The fixed
        // fields read below all lie within these 46 bytes.
        if (at + 46 > bytes.size() || QByteArrayView(bytes).sliced(at, 4) != "PK\x01\x02")
            return std::nullopt;
        const qsizetype nameLength = le16(bytes, at + 28);
        const qsizetype extraLength = le16(bytes, at + 30);
        const qsizetype commentLength = le16(bytes, at + 32);
        // Name, extra field and comment follow the fixed bytes in this order. Checking their sum
        // once covers both slices taken below and the step to the next entry; each length is at
        // most 65535, so the sum cannot overflow.
        if (at + 46 + nameLength + extraLength + commentLength > bytes.size())
            return std::nullopt;
        quint64 unpacked = le32(bytes, at + 24);
        quint64 packed = le32(bytes, at + 20);
        quint64 offset = le32(bytes, at + 42);
        // The three values are replaced in place where the zip64 block holds them. Those above
        // 2^62 are refused, so that the casts to qint64 stay positive and readSpans() can add
        // header and name lengths to an offset without overflow.
        if (!readZip64Extra(bytes.mid(at + 46 + nameLength, extraLength), unpacked, packed,
                            offset) ||
            offset > quint64(1) << 62 || packed > quint64(1) << 62 || unpacked > quint64(1) << 62)
            return std::nullopt;
        DirectoryEntry entry;
        entry.span.header = qint64(offset);
        entry.span.packed = qint64(packed);
        entry.span.size = qint64(unpacked);
        entry.span.crc = le32(bytes, at + 16);
        entry.span.method = le16(bytes, at + 10);
        entry.rawName = bytes.mid(at + 46, nameLength);
        directory.entries.append(std::move(entry));
        at += 46 + nameLength + extraLength + commentLength;
    }
    return directory;
}

// The directory libzip read too: the same entries, names and sizes in the
// same order. The end record is looked for from the end of the file back, as
// a comment may hold its signature; a few tries are enough for a comment,
// and each may read a directory as large as the file.
std::optional<Directory> findDirectory(QIODevice &device, zip *archive)
{
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    const qint64 fileSize = device.size();
    // An end record is 22 bytes and a comment of at most 65535, so its signature must begin within
    // the last 65557 bytes of the file.
    const qint64 tailStart = std::max<qint64>(0, fileSize - (22 + 0xFFFF));
    const QByteArray tail = readAt(device, quint64(tailStart), quint64(fileSize - tailStart));
    qsizetype at = tail.lastIndexOf("PK\x05\x06");
    // A candidate that does not parse counts as a try too. At position 0 the search has to be
    // ended by hand: at - 1 would be -1, which lastIndexOf() takes for the end of the data, and
    // the search would start over.
    for (int tries = 0;
         at >= 0 && tries<16; ++tries, at = at> 0 ? tail.lastIndexOf("PK\x05\x06", at - 1) : -1) {
        std::optional<Directory> directory =
            readDirectory(device, quint64(tailStart + at), quint64(count));
        if (!directory)
            continue;
        // m_spans is indexed with the numbers libzip gives, so both readings must agree in order
        // as well as in content. Were they to differ, a name found by libzip would be inflated
        // from another entry's bytes.
        bool same = true;
        for (zip_int64_t i = 0; same && i < count; ++i) {
            const DirectoryEntry &e = directory->entries[qsizetype(i)];
            // Names are compared as stored, since by default libzip converts them to UTF-8. The
            // view made from the pointer ends at the first zero byte, so a stored name that
            // contains one does not match and the directory is refused.
            const char *name = zip_get_name(archive, zip_uint64_t(i), ZIP_FL_ENC_RAW);
            zip_stat_t st;
            zip_stat_init(&st);
            same = name && e.rawName == QByteArrayView(name) &&
                   zip_stat_index(archive, zip_uint64_t(i), 0, &st) == 0 &&
                   zip_int64_t(st.comp_size) == e.span.packed &&
                   zip_int64_t(st.size) == e.span.size;
        }
        if (same)
            return directory;
    }
    return std::nullopt;
}

// An archive that is no zip but an Office document kept in a compound file
// with its package encrypted inside is one saved with a password.
[[noreturn]] void failProtected(const QString &name)
{
    throw Exception(QCoreApplication::translate(
                        "Merge", "%1: the file is protected by a password; open it in the "
                                 "program that made it and save it without one")
                        .arg(name));
}

// Returns normally when the file is no encrypted package; both callers then go on to failOpen()
// with libzip's own code.
void checkIsNotProtected(QIODevice &device, const QString &name)
{
    if (CompoundFile::isEncryptedPackage(device))
        failProtected(name);
}

} // namespace

// Takes over the libzip handle. Without a device, packed data is read through a QBuffer over
// m_bytes: the member, not the parameter, which has been moved from by the time the body runs.
ZipArchive::ZipArchive(zip *archive, QString name, const ZipLimits &limits, QByteArray bytes,
                       std::unique_ptr<QIODevice> device)
    : m_zip(archive), m_name(std::move(name)), m_limits(limits), m_bytes(std::move(bytes)),
      m_device(std::move(device))
{
    if (!m_device) {
        auto buffer = std::make_unique<QBuffer>(&m_bytes);
        buffer->open(QIODevice::ReadOnly);
        m_device = std::move(buffer);
    }
}

ZipArchive::~ZipArchive()
{
    // The destructor's body runs before the members go, so libzip's source over m_bytes still has
    // its memory here. m_device is declared after m_bytes and is therefore destroyed before it,
    // which a QBuffer on it needs.
    zip_discard(m_zip);
}

// The file is opened twice, by Qt for the packed data and by libzip for the directory and the
// names. findDirectory() later makes sure that both see the same entries.
std::unique_ptr<ZipArchive> ZipArchive::open(const QString &fileName, const QString &kind,
                                             const ZipLimits &limits)
{
    QString error;
    std::unique_ptr<QFile> file = FilePath::openForReading(fileName, QIODevice::Unbuffered, error);
    if (!file)
        throw Exception(QCoreApplication::translate("Merge", "%1: cannot open the file (%2)")
                            .arg(fileName, error));
    if (file->size() == 0)
        throw Exception(
            QCoreApplication::translate("Merge", "%1: the file is empty").arg(fileName));
    const QByteArray head = file->read(4);

    int code = 0;
    zip *archive = zip_open(FilePath::toNative(fileName).constData(), ZIP_RDONLY, &code);
    if (!archive) {
        // A document encrypted with a password is a compound file, hence no zip to libzip. This
        // test has to come before failOpen(), which would report it as a file of the wrong kind.
        if (code == ZIP_ER_NOZIP)
            checkIsNotProtected(*file, fileName);
        failOpen(fileName, kind, code, head);
    }
    std::unique_ptr<ZipArchive> opened(
        new ZipArchive(archive, fileName, limits, {}, std::move(file)));
    // The handle already has an owner here, so an exception still closes it. No archive is handed
    // out before this call has filled m_spans, which openEntry() indexes without a further check.
    opened->readSpans();
    return opened;
}

// bytes is taken by value and moved into the archive at the end. The move hands on the same heap
// block, so the pointer given to libzip before it stays valid.
std::unique_ptr<ZipArchive> ZipArchive::fromMemory(QByteArray bytes, const QString &name,
                                                   const QString &kind, const ZipLimits &limits)
{
    if (bytes.isEmpty())
        throw Exception(QCoreApplication::translate("Merge", "%1: the file is empty").arg(name));
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the memory, which belongs to bytes.
    zip_source_t *source =
        zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    zip *archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (!archive) {
        // zip_open_from_source() takes the source over when it succeeds; after a failure it is
        // still the caller's to free.
        if (source)
            zip_source_free(source);
        const int code = zip_error_code_zip(&error);
        zip_error_fini(&error);
        if (code == ZIP_ER_NOZIP) {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            checkIsNotProtected(buffer, name);
        }
        failOpen(name, kind, code, bytes.left(4));
    }
    zip_error_fini(&error);
    // The buffer source reads bytes' own memory, which the archive keeps.
    std::unique_ptr<ZipArchive> opened(
        new ZipArchive(archive, name, limits, std::move(bytes), nullptr));
    opened->readSpans();
    return opened;
}

void ZipArchive::failDamaged(const QString &why) const
{
    throw Exception(QCoreApplication::translate("Merge", "%1: the zip archive is damaged (%2)")
                        .arg(m_name, why));
}

// With flags 0 libzip decodes the name to UTF-8, unlike the raw bytes compared in findDirectory().
QString ZipArchive::entryName(qsizetype index) const
{
    return QString::fromUtf8(zip_get_name(m_zip, zip_uint64_t(index), 0));
}

// Where each entry's data lies: after its local header, up to its packed
// size, before the directory and clear of every other entry.
void ZipArchive::readSpans()
{
    std::optional<Directory> directory = findDirectory(*m_device, m_zip);
    if (!directory)
        failDamaged(
            QCoreApplication::translate("Merge", "its directory cannot be read consistently"));
    // The stretch of the archive an entry occupies, from its local header up to, but not
    // including, the byte after its packed data.
    struct Extent
    {
        qint64 start;
        qint64 end;
        qsizetype index;
    };
    QList<Extent> extents;
    extents.reserve(directory->entries.size());
    m_spans.reserve(directory->entries.size());
    const qint64 limit = qint64(directory->start);
    for (DirectoryEntry &entry : directory->entries) {
        ZipArchive::Span &span = entry.span;
        // The position in the list is the entry's index in libzip too, which findDirectory() has
        // checked.
        const qsizetype index = m_spans.size();
        const QByteArray local =
            span.header + 30 <= limit ? readAt(*m_device, quint64(span.header), 30) : QByteArray();
        if (local.size() < 30 || !local.startsWith("PK\x03\x04"))
            failDamaged(QCoreApplication::translate(
                            "Merge", "%1 has no local header where the directory says")
                            .arg(entryName(index)));
        // The lengths come from the local header, as its extra field may differ from the
        // directory's copy. A header at 100 with a name of 19 bytes and no extra field puts the
        // data at 149.
        span.data = span.header + 30 + le16(local, 26) + le16(local, 28);
        // Once span.data is known to be within the limit, the room left cannot be negative, and
        // comparing packed with it avoids a sum of two large numbers.
        if (span.data > limit || span.packed > limit - span.data)
            failDamaged(QCoreApplication::translate(
                            "Merge", "the packed data of %1 runs into the archive's directory")
                            .arg(entryName(index)));
        extents.append({span.header, span.data + span.packed, index});
        m_spans.append(span);
        // Some tools write the parts' names with the separators of the
        // system they run on (xl\worksheets\sheet1.xml).
        const QString name = entryName(index);
        // Two names that become the same once folded share one key, and the later entry replaces
        // the earlier.
        if (name.contains(u'\\'))
            m_slashedNames.insert(slashed(name), index);
    }
    // Ties are broken by index, so entries that share a header are named in the same order each
    // time.
    std::sort(extents.begin(), extents.end(), [](const Extent &a, const Extent &b) {
        return a.start < b.start || (a.start == b.start && a.index < b.index);
    });
    // With the extents sorted by start, an entry overlaps an earlier one when it begins before the
    // furthest end so far. Extents 0 to 100 and 100 to 180 may touch; 0 to 100 and 99 to 180 are
    // refused.
    const Extent *furthest = nullptr;
    for (const Extent &e : extents) {
        if (furthest && e.start < furthest->end)
            throw Exception(QCoreApplication::translate(
                                "Merge", "%1: %2 and %3 share their packed data (a zip bomb?)")
                                .arg(m_name, entryName(furthest->index), entryName(e.index)));
        if (!furthest || e.end > furthest->end)
            furthest = &e;
    }
}

QString ZipArchive::slashed(const QString &entry)
{
    QString name = entry.toLower();
    name.replace(u'\\', u'/');
    return name;
}

// Gives libzip's index, which is also the index into m_spans, or a negative number when no form of
// the name matches. The exact spelling goes first, so two entries whose names differ in case alone
// can each be reached.
qint64 ZipArchive::locate(const QString &entry) const
{
    const QByteArray name = entry.toUtf8();
    zip_int64_t index = zip_name_locate(m_zip, name.constData(), 0);
    if (index < 0)
        index = zip_name_locate(m_zip, name.constData(), ZIP_FL_NOCASE);
    if (index < 0 && !m_slashedNames.isEmpty())
        index = m_slashedNames.value(slashed(entry), -1);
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
    // encryption_method has a meaning only when its bit in valid is set.
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
        throw Exception(QCoreApplication::translate(
                            "Merge", "%1: %2 is encrypted; save the file without a password")
                            .arg(m_name, entry));
    const Span &span = m_spans[qsizetype(index)];
    // Refuses early what the directory itself declares too large. The declared size is just a
    // claim, so ZipEntry counts again while it inflates.
    if (span.size > m_limits.maxEntrySize)
        throw Exception(
            QCoreApplication::translate("Merge", "%1: %2 unpacks to more than %3 (a zip bomb?)")
                .arg(m_name, entry, mib(m_limits.maxEntrySize)));
    if (span.method != ZIP_CM_STORE && span.method != ZIP_CM_DEFLATE)
        throw Exception(QCoreApplication::translate(
                            "Merge", "%1: %2 is packed with a method this program cannot "
                                     "unpack")
                            .arg(m_name, entry));
    return std::make_unique<ZipEntry>(m_device.get(), span, m_name, entry, m_limits);
}

// zlib's state and the packed bytes it is working on. stream.next_in points into input, so input
// may be refilled only when stream.avail_in is 0. The braces zero the stream, which selects zlib's
// default allocator, and zlib keeps a pointer back to the stream, so it must stay at one address.
struct ZipEntry::Inflater
{
    z_stream stream{};
    QByteArray input;
    bool ended = false;
};

ZipEntry::ZipEntry(QIODevice *device, const ZipArchive::Span &span, QString archiveName,
                   QString entryName, const ZipLimits &limits)
    : m_device(device), m_span(span), m_archiveName(std::move(archiveName)),
      m_entryName(std::move(entryName)), m_limits(limits), m_crc(quint32(crc32(0, nullptr, 0)))
{
    // A stored entry gets no inflater, and read() takes its absence as the sign to pass the bytes
    // on unchanged. openEntry() lets no third method through.
    if (m_span.method != ZIP_CM_DEFLATE)
        return;
    m_inflater = std::make_unique<Inflater>();
    // Raw deflate: the zip entry has no zlib header.
    if (inflateInit2(&m_inflater->stream, -MAX_WBITS) != Z_OK) {
        m_inflater.reset();
        throw std::bad_alloc();
    }
}

ZipEntry::~ZipEntry()
{
    if (m_inflater)
        inflateEnd(&m_inflater->stream);
}

void ZipEntry::fail(const QString &what) const
{
    //: %1 the file, %2 the entry in it, %3 what is wrong with the entry ("is damaged (...)")
    throw Exception(
        QCoreApplication::translate("Merge", "%1: %2 %3").arg(m_archiveName, m_entryName, what));
}

// maxSize must be above 0 and fit zlib's 32-bit uInt. The end is found by a read that yields
// nothing, not by reaching the last byte: an entry of 10 bytes read with maxSize 64 gives 10
// bytes, and the next call runs finish() and gives none. A caller that stops before that empty
// result skips the size and CRC checks.
QByteArray ZipEntry::read(qint64 maxSize)
{
    if (m_atEnd)
        return {};
    QByteArray chunk(qsizetype(maxSize), Qt::Uninitialized);
    qint64 n = 0;
    if (m_inflater) {
        n = inflateInto(chunk.data(), maxSize);
    } else {
        n = readPacked(chunk.data(), maxSize);
        // Stored bytes count as used as soon as they are taken, so the ratio of such an entry
        // stays 1 to 1.
        m_packedRead = m_packedAt;
    }
    chunk.truncate(qsizetype(n));
    m_inflated += n;
    m_crc = quint32(crc32(m_crc, reinterpret_cast<const Bytef *>(chunk.constData()), uInt(n)));
    // Checked before the chunk is returned, so the bytes that pass a limit do not reach the
    // caller, though up to maxSize of them have been unpacked by then.
    checkLimits();
    if (n == 0) {
        finish();
        return {};
    }
    return chunk;
}

// Packed bytes of the entry from the device, where the last read ended.
qint64 ZipEntry::readPacked(char *data, qint64 maxSize)
{
    // Cut to the entry's own packed size, so that the header of the next entry is not read as
    // data. A result of 0 means that the packed bytes are used up.
    const qint64 wanted = std::min(maxSize, m_span.packed - m_packedAt);
    if (wanted == 0)
        return 0;
    // The position is set before each read because another entry may have moved the shared device
    // since the last one.
    const qint64 n = m_device->seek(m_span.data + m_packedAt) ? m_device->read(data, wanted) : -1;
    if (n < 0)
        fail(QCoreApplication::translate("Merge", "is damaged (%1)").arg(m_device->errorString()));
    // Bytes were still due at this point, so a read of none means that the device ends before the
    // entry does.
    if (n == 0)
        fail(QCoreApplication::translate("Merge", "is damaged (%1)").arg(describe(ZIP_ER_EOF)));
    m_packedAt += n;
    return n;
}

// Up to maxSize inflated bytes; none only at the end of the deflate stream.
qint64 ZipEntry::inflateInto(char *data, qint64 maxSize)
{
    z_stream &z = m_inflater->stream;
    z.next_out = reinterpret_cast<Bytef *>(data);
    z.avail_out = uInt(maxSize);
    while (!m_inflater->ended && z.avail_out > 0) {
        // Refills once zlib has used the whole last chunk. The buffer is sized to what is due and
        // then cut to what arrived: 100000 packed bytes come as 65536 and 34464 when the device
        // delivers in full. With nothing left the input is empty, and inflate() can merely finish
        // what it holds.
        if (z.avail_in == 0) {
            QByteArray &input = m_inflater->input;
            input.resize(qsizetype(std::min(PackedChunk, m_span.packed - m_packedAt)));
            input.resize(qsizetype(readPacked(input.data(), input.size())));
            z.next_in = reinterpret_cast<Bytef *>(input.data());
            z.avail_in = uInt(input.size());
        }
        const int result = inflate(&z, Z_NO_FLUSH);
        // What the deflate stream used, not what the header says it holds:
        // a packed size made larger makes no room for a larger entry.
        m_packedRead = qint64(z.total_in);
        // After the stream's end the loop is no longer entered, so a later call returns 0, which
        // read() takes for the end. Z_BUF_ERROR without input means that the refill gave nothing
        // while the stream still wanted more: the packed data stops too early.
        if (result == Z_STREAM_END)
            m_inflater->ended = true;
        else if (result == Z_BUF_ERROR && z.avail_in == 0)
            fail(QCoreApplication::translate("Merge", "is damaged (%1)").arg(describe(ZIP_ER_EOF)));
        else if (result == Z_MEM_ERROR)
            throw std::bad_alloc();
        else if (result != Z_OK)
            fail(QCoreApplication::translate("Merge", "is damaged (%1)")
                     .arg(describe(ZIP_ER_COMPRESSED_DATA)));
    }
    return maxSize - qint64(z.avail_out);
}

void ZipEntry::checkLimits() const
{
    if (m_inflated > m_limits.maxEntrySize)
        fail(QCoreApplication::translate("Merge", "unpacks to more than %1 (a zip bomb?)")
                 .arg(mib(m_limits.maxEntrySize)));
    // Up to ratioFloor the ratio is not looked at, as short, repetitive data may well pack better
    // than it allows. With the default limits an entry that has reached 5 MiB must have used at
    // least 52429 packed bytes. The 1 keeps the bound above zero while no packed byte has been
    // counted.
    if (m_inflated > m_limits.ratioFloor &&
        m_inflated > m_limits.maxRatio * std::max<qint64>(m_packedRead, 1))
        fail(QCoreApplication::translate(
                 "Merge", "unpacks to more than %1 times its packed size (a zip bomb?)")
                 .arg(m_limits.maxRatio));
}

// The whole entry is read: it must be what the directory says it is.
void ZipEntry::finish()
{
    // Set before the checks, so a read() after a failed one returns empty and does not repeat
    // them. The exception is the one sign that the data already handed out was damaged.
    m_atEnd = true;
    if (m_inflated != m_span.size)
        fail(QCoreApplication::translate("Merge", "is damaged (%1)").arg(describe(ZIP_ER_INCONS)));
    if (m_crc != m_span.crc)
        fail(QCoreApplication::translate("Merge", "is damaged (%1)").arg(describe(ZIP_ER_CRC)));
}
