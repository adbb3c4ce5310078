#include "TextDecoder.h"

#include <QByteArray>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <vector>

namespace {

enum class Utf8End
{
    Complete,
    Partial,
    Invalid
};

struct Utf8Check
{
    qsizetype valid; // bytes of whole, valid characters from the start
    Utf8End end;     // what follows them
};

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF), as
// the Unicode standard's table of well-formed sequences has it. Partial: the
// bytes after the valid ones start a character that the next bytes may end.
Utf8Check checkUtf8(const uchar *p, qsizetype n)
{
    qsizetype i = 0;
    while (i < n) {
        // Eight ASCII bytes at once: most of a data file is ASCII.
        if (n - i >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p + i, sizeof word);
            if ((word & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        const uchar c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        uchar low = 0x80, high = 0xBF; // the second byte's range
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c == 0xE0) {
            length = 3;
            low = 0xA0;
        } else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) {
            length = 3;
        } else if (c == 0xED) {
            length = 3;
            high = 0x9F;
        } else if (c == 0xF0) {
            length = 4;
            low = 0x90;
        } else if (c >= 0xF1 && c <= 0xF3) {
            length = 4;
        } else if (c == 0xF4) {
            length = 4;
            high = 0x8F;
        } else {
            return {i, Utf8End::Invalid};
        }
        for (int k = 1; k < length; ++k) {
            if (i + k == n)
                return {i, Utf8End::Partial};
            const uchar b = p[i + k];
            if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF))
                return {i, Utf8End::Invalid};
        }
        i += length;
    }
    return {n, Utf8End::Complete};
}

// The bytes a character cut short left over, in front of the next piece.
QByteArrayView joined(QByteArray &partial, QByteArrayView bytes, QByteArray &storage)
{
    if (partial.isEmpty())
        return bytes;
    storage = partial;
    storage.append(bytes);
    partial.clear();
    return storage;
}

class Utf8Decoder : public TextDecoder
{
public:
    bool decode(QByteArrayView bytes, QString &text) override
    {
        QByteArray storage;
        bytes = joined(m_partial, bytes, storage);
        const Utf8Check check =
            checkUtf8(reinterpret_cast<const uchar *>(bytes.data()), bytes.size());
        // Only whole characters reach Qt's decoder, so its state stays empty
        // and it never sees the bad bytes it would turn into U+FFFD.
        const QByteArrayView valid = bytes.first(check.valid);
        const qsizetype old = text.size();
        text.resize(old + m_qt.requiredSpace(valid.size()));
        QChar *end = m_qt.appendToBuffer(text.data() + old, valid);
        text.resize(end - text.constData());
        if (check.end == Utf8End::Partial)
            m_partial = bytes.sliced(check.valid).toByteArray();
        return check.end != Utf8End::Invalid;
    }
    bool inCharacter() const override { return !m_partial.isEmpty(); }

private:
    // QString::fromUtf8 drops a U+FEFF at the start of every piece.
    QStringDecoder m_qt{QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom};
    QByteArray m_partial;
};

// UTF-16 in either byte order; a surrogate without its partner is not text.
class Utf16Decoder : public TextDecoder
{
public:
    explicit Utf16Decoder(bool bigEndian) : m_bigEndian(bigEndian) {}

    bool decode(QByteArrayView bytes, QString &text) override
    {
        QByteArray storage;
        bytes = joined(m_partial, bytes, storage);
        const qsizetype units = bytes.size() / 2;
        const auto *p = reinterpret_cast<const uchar *>(bytes.data());
        const qsizetype old = text.size();
        text.resize(old + units + 1);
        QChar *out = text.data() + old;
        bool valid = true;
        for (qsizetype i = 0; i < units; ++i, p += 2) {
            const char16_t u =
                m_bigEndian ? char16_t(p[0] << 8 | p[1]) : char16_t(p[1] << 8 | p[0]);
            if (m_high != 0) {
                if (!QChar::isLowSurrogate(u)) {
                    valid = false;
                    break;
                }
                *out++ = QChar(m_high);
                *out++ = QChar(u);
                m_high = 0;
            } else if (QChar::isHighSurrogate(u)) {
                m_high = u;
            } else if (QChar::isLowSurrogate(u)) {
                valid = false;
                break;
            } else {
                *out++ = QChar(u);
            }
        }
        text.resize(out - text.constData());
        if (valid && bytes.size() % 2 != 0)
            m_partial = QByteArray(1, bytes.back());
        return valid;
    }
    bool inCharacter() const override { return !m_partial.isEmpty() || m_high != 0; }

private:
    bool m_bigEndian;
    char16_t m_high = 0; // a high surrogate waiting for its low one
    QByteArray m_partial;
};

// Any encoding glibc knows, through its own form of text, UCS-4 in the
// machine's order, which it reaches in one step.
class IconvDecoder : public TextDecoder
{
public:
    IconvDecoder(iconv_t cd, bool euroAt80) : m_cd(cd), m_euroAt80(euroAt80) {}
    ~IconvDecoder() override { iconv_close(m_cd); }
    IconvDecoder(const IconvDecoder &) = delete;
    IconvDecoder &operator=(const IconvDecoder &) = delete;

    bool decode(QByteArrayView bytes, QString &text) override
    {
        QByteArray storage;
        bytes = joined(m_partial, bytes, storage);
        char *in = const_cast<char *>(bytes.data());
        size_t inLeft = static_cast<size_t>(bytes.size());
        m_out.resize(std::max<size_t>(inLeft, 16));
        text.reserve(text.size() + bytes.size());
        while (inLeft > 0) {
            char *out = reinterpret_cast<char *>(m_out.data());
            size_t outLeft = m_out.size() * sizeof(char32_t);
            // A count of irreversible conversions is no concern when reading:
            // the text is what the bytes say.
            const size_t r = iconv(m_cd, &in, &inLeft, &out, &outLeft);
            const int error = r == static_cast<size_t>(-1) ? errno : 0;
            if (!append(text, (m_out.size() * sizeof(char32_t) - outLeft) / sizeof(char32_t)))
                return false;
            if (error == 0 || error == E2BIG)
                continue;
            if (error == EINVAL) {
                m_partial = QByteArray(in, static_cast<qsizetype>(inLeft));
                return true;
            }
            if (error == EILSEQ && m_euroAt80 && *in == '\x80') {
                text += QChar(0x20AC);
                ++in;
                --inLeft;
                continue;
            }
            return false;
        }
        return true;
    }
    bool inCharacter() const override { return !m_partial.isEmpty(); }

private:
    bool append(QString &text, size_t count)
    {
        for (size_t i = 0; i < count; ++i) {
            const char32_t cp = m_out[i];
            if (cp > 0x10FFFF || QChar::isSurrogate(cp))
                return false;
            // Not QString::fromUcs4, which would drop a U+FEFF at the start.
            if (QChar::requiresSurrogates(cp)) {
                text += QChar(QChar::highSurrogate(cp));
                text += QChar(QChar::lowSurrogate(cp));
            } else {
                text += QChar(static_cast<char16_t>(cp));
            }
        }
        return true;
    }

    iconv_t m_cd;
    bool m_euroAt80;
    std::vector<char32_t> m_out;
    QByteArray m_partial;
};

std::unique_ptr<TextDecoder> iconvDecoder(const QByteArray &from, bool euroAt80)
{
    static_assert(sizeof(wchar_t) == sizeof(char32_t));
    const iconv_t cd = iconv_open("WCHAR_T", from.constData());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return nullptr;
    return std::make_unique<IconvDecoder>(cd, euroAt80);
}

bool startsWith(QByteArrayView bytes, const char *mark, qsizetype length)
{
    return bytes.size() >= length && std::memcmp(bytes.data(), mark, size_t(length)) == 0;
}

} // namespace

std::unique_ptr<TextDecoder> TextDecoder::forName(const QString &name)
{
    const QString key = name.toUpper().remove(QLatin1Char('-')).remove(QLatin1Char('_'));
    if (key == u"UTF8")
        return std::make_unique<Utf8Decoder>();
    if (key == u"UTF16LE")
        return std::make_unique<Utf16Decoder>(false);
    if (key == u"UTF16BE")
        return std::make_unique<Utf16Decoder>(true);
    // What a Chinese spreadsheet program writes is code page 936; GB18030
    // holds all of it but the euro sign at 0x80.
    if (key == u"GB18030" || key == u"GBK" || key == u"GB2312" || key == u"CP936")
        return iconvDecoder("GB18030", true);
    // Encoding names are ASCII; anything else is no name iconv could know.
    if (name.isEmpty() ||
        std::any_of(name.begin(), name.end(), [](QChar c) { return c.unicode() >= 0x80; }))
        return nullptr;
    return iconvDecoder(name.toLatin1(), false);
}

DetectedEncoding detectEncoding(QByteArrayView prefix, bool atEnd)
{
    if (startsWith(prefix, "\xEF\xBB\xBF", 3))
        return {QStringLiteral("UTF-8"), true};
    // Before UTF-16LE, whose mark is the start of this one.
    if (startsWith(prefix, "\xFF\xFE\0\0", 4))
        return {QStringLiteral("UTF-32LE"), true};
    if (startsWith(prefix, "\0\0\xFE\xFF", 4))
        return {QStringLiteral("UTF-32BE"), true};
    if (startsWith(prefix, "\xFF\xFE", 2))
        return {QStringLiteral("UTF-16LE"), true};
    if (startsWith(prefix, "\xFE\xFF", 2))
        return {QStringLiteral("UTF-16BE"), true};
    const Utf8Check check =
        checkUtf8(reinterpret_cast<const uchar *>(prefix.data()), prefix.size());
    // A prefix may end inside a character that the rest of the file ends.
    if (check.end == Utf8End::Complete || (check.end == Utf8End::Partial && !atEnd))
        return {QStringLiteral("UTF-8"), false};
    // A whole file cut inside its last character is UTF-8 still when the
    // characters before it show it: read as GB18030, 张伟 would print as
    // 寮犱紵. ASCII alone shows nothing, and the last bytes may be GBK's.
    const QByteArrayView whole = prefix.first(check.valid);
    if (check.end == Utf8End::Partial &&
        std::any_of(whole.begin(), whole.end(), [](char c) { return uchar(c) >= 0x80; }))
        return {QStringLiteral("UTF-8"), false};
    return {QStringLiteral("GB18030"), false};
}
