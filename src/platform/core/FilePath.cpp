/*
 * Carries file names between the system's bytes and QString so that bytes which are not valid
 * UTF-8 survive, and does the path work that depends on it. fromNative steps through the bytes
 * with sequenceAt, decoding valid stretches together and turning each other byte into a lone low
 * surrogate; toNative and shown pick those out again with isKeptByte. Calls to the system take
 * their names through toNative, and the working folder comes back through fromNative. No state is
 * kept between calls.
 */
#include "FilePath.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Bytes below 0x80 are valid UTF-8 by themselves, so the units really used run from U+DC80 to
// U+DCFF.
constexpr char16_t KeptByteBase = 0xDC00;

// The length of the valid UTF-8 sequence at data[at], or 0 when the byte
// there starts none: no overlong forms, no surrogates, nothing past U+10FFFF,
// as Qt's own decoder judges.
qsizetype sequenceAt(const QByteArray &bytes, qsizetype at)
{
    const auto byte = [&](qsizetype i) { return uchar(bytes.at(i)); };
    const uchar lead = byte(at);
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    char32_t lowest = 0;
    char32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        lowest = 0x80;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        lowest = 0x800;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        lowest = 0x10000;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > bytes.size())
        return 0;
    for (qsizetype i = 1; i < length; ++i) {
        const uchar next = byte(at + i);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    // The lead byte does not rule out E0 80 80 (0, below 0x800) or F4 90 80 80 (0x110000). ED B2
    // 80 would give U+DC80, the same unit that stands for a kept byte 0x80.
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

bool isKeptByte(QChar c)
{
    return c.unicode() >= KeptByteBase + 0x80 && c.unicode() <= KeptByteBase + 0xFF;
}

} // namespace

namespace FilePath {

QString fromNative(const QByteArray &bytes)
{
    QString name;
    name.reserve(bytes.size());
    qsizetype runStart = 0;
    qsizetype at = 0;
    const auto flush = [&] {
        if (at > runStart)
            name += QString::fromUtf8(bytes.constData() + runStart, at - runStart);
    };
    while (at < bytes.size()) {
        const qsizetype length = sequenceAt(bytes, at);
        if (length > 0) {
            at += length;
            continue;
        }
        // The valid run before this byte goes out first, to keep the order: 61 FF 62 becomes "a",
        // U+DCFF, "b".
        flush();
        name += QChar(char16_t(KeptByteBase + uchar(bytes.at(at))));
        runStart = ++at;
    }
    flush();
    return name;
}

QByteArray toNative(const QString &name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        // A low surrogate after a high one is half of a character, not a byte.
        const bool paired = i > 0 && name.at(i - 1).isHighSurrogate();
        // U+1F480, for one, is D83D DC80: its second half lies in the kept range and only the pair
        // check tells it apart.
        if (!isKeptByte(c) || paired)
            continue;
        bytes += QStringView(name).sliced(runStart, i - runStart).toUtf8();
        bytes += char(c.unicode() - KeptByteBase);
        runStart = i + 1;
    }
    bytes += QStringView(name).sliced(runStart).toUtf8();
    return bytes;
}

QString shown(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool paired = i > 0 && text.at(i - 1).isHighSurrogate();
        if (isKeptByte(c) && !paired)
            out +=
                QStringLiteral("\\x") + QString::number(c.unicode() - KeptByteBase, 16).toUpper();
        else
            out += c;
    }
    return out;
}

QStringList arguments(int argc, const char *const *argv)
{
    QStringList list;
    for (int i = 0; i < argc; ++i)
        list << fromNative(QByteArray(argv[i]));
    return list;
}

QString absolute(const QString &name)
{
    if (name.isEmpty())
        return name;
    QString path = name;
    if (!name.startsWith(QLatin1Char('/'))) {
        char here[4096];
        // When the working folder cannot be had, the name stays relative and is only cleaned.
        if (::getcwd(here, sizeof here))
            path = fromNative(QByteArray(here)) + QLatin1Char('/') + name;
    }
    return QDir::cleanPath(path);
}

bool sameFile(const QString &a, const QString &b)
{
    // stat follows symbolic links, so a link equals its target. If either call fails, the names
    // decide.
    struct stat x, y;
    if (::stat(toNative(a).constData(), &x) == 0 && ::stat(toNative(b).constData(), &y) == 0)
        return x.st_dev == y.st_dev && x.st_ino == y.st_ino;
    return absolute(a) == absolute(b);
}

std::unique_ptr<QFile> openForReading(const QString &name, QIODevice::OpenMode mode, QString &error)
{
    const int fd = ::open(toNative(name).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errorText(errno);
        return nullptr;
    }
    auto file = std::make_unique<QFile>();
    // AutoCloseHandle hands the descriptor to the QFile, which closes it with itself.
    if (!file->open(fd, mode | QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        error = file->errorString();
        ::close(fd);
        return nullptr;
    }
    return file;
}

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace FilePath
