#include "Gbk.h"

#include "Exception.h"

#include <algorithm>
#include <iconv.h>
#include <optional>
#include <vector>

namespace {

// glibc's own form of text, UCS-4 in the machine's order (wchar_t): it
// converts to and from it in one step, where any other form of Unicode takes
// two, with a 32 KiB buffer in between for every converter.
constexpr char Ucs4[] = "WCHAR_T";
static_assert(sizeof(wchar_t) == sizeof(char32_t));

// GB18030 for U+FFFD, written for a lone surrogate that no encoding can hold.
constexpr char ReplacementGb18030[] = "\x84\x31\xA4\x37";

// One iconv descriptor, opened on first use in each thread.
class Converter
{
public:
    Converter(const char *to, const char *from) : m_cd(iconv_open(to, from))
    {
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            throw Exception(QStringLiteral("Text conversion from %1 to %2 is not available")
                                .arg(QLatin1StringView(from), QLatin1StringView(to)));
    }
    ~Converter() { iconv_close(m_cd); }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    struct Result
    {
        size_t consumed;
        size_t produced;
        bool complete; // every input byte was converted, and none of them skipped
    };

    Result run(const char *in, size_t inLength, char *out, size_t outLength)
    {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char *inPtr = const_cast<char *>(in);
        size_t inLeft = inLength;
        char *outPtr = out;
        size_t outLeft = outLength;
        // A positive result counts irreversible conversions; only an exact one will do.
        const size_t r = iconv(m_cd, &inPtr, &inLeft, &outPtr, &outLeft);
        return {inLength - inLeft, outLength - outLeft, r == 0 && inLeft == 0};
    }

private:
    iconv_t m_cd;
};

Converter &gbkToUcs4()
{
    thread_local Converter c(Ucs4, "CP936");
    return c;
}
Converter &gb18030ToUcs4()
{
    thread_local Converter c(Ucs4, "GB18030");
    return c;
}
Converter &ucs4ToGbk()
{
    thread_local Converter c("CP936", Ucs4);
    return c;
}
Converter &ucs4ToGb18030()
{
    thread_local Converter c("GB18030", Ucs4);
    return c;
}

bool isEscape(char32_t cp)
{
    return cp >= 0xDC80 && cp <= 0xDCFF;
}

bool isSurrogate(char32_t cp)
{
    return cp >= 0xD800 && cp <= 0xDFFF;
}

std::optional<QByteArray> encodeWith(Converter &c, char32_t cp)
{
    char out[8];
    const Converter::Result r =
        c.run(reinterpret_cast<const char *>(&cp), sizeof cp, out, sizeof out);
    if (!r.complete || r.produced == 0)
        return std::nullopt;
    return QByteArray(out, static_cast<qsizetype>(r.produced));
}

// The bytes one code point is written as: GBK where it can, else GB18030.
QByteArray encodeCodePoint(char32_t cp)
{
    if (isEscape(cp))
        return QByteArray(1, static_cast<char>(cp - 0xDC00));
    if (isSurrogate(cp))
        return QByteArray(ReplacementGb18030, 4);
    if (std::optional<QByteArray> gbk = encodeWith(ucs4ToGbk(), cp))
        return *gbk;
    if (std::optional<QByteArray> gb18030 = encodeWith(ucs4ToGb18030(), cp))
        return *gb18030;
    return QByteArray(ReplacementGb18030, 4);
}

struct Decoded
{
    char32_t cp;
    size_t length;
};

// The character at the start of [p, p + left) in c's encoding, kept only when
// it encodes back to exactly the bytes it came from.
std::optional<Decoded> decodeOne(Converter &c, const char *p, size_t left)
{
    char32_t cp = 0;
    const Converter::Result r = c.run(p, left, reinterpret_cast<char *>(&cp), sizeof cp);
    if (r.produced != sizeof cp || r.consumed == 0 || isSurrogate(cp))
        return std::nullopt;
    if (encodeCodePoint(cp) != QByteArray::fromRawData(p, static_cast<qsizetype>(r.consumed)))
        return std::nullopt;
    return Decoded{cp, r.consumed};
}

// Not QString::fromUcs4, which takes a leading U+FEFF for a byte order mark
// and drops it.
void appendCodePoint(QString &text, char32_t cp)
{
    if (QChar::requiresSurrogates(cp)) {
        text += QChar(QChar::highSurrogate(cp));
        text += QChar(QChar::lowSurrogate(cp));
    } else {
        text += QChar(static_cast<char16_t>(cp));
    }
}

// Whole text in one conversion; nothing when any byte needs care.
std::optional<QString> decodeFast(const QByteArray &bytes)
{
    std::vector<char32_t> out(static_cast<size_t>(bytes.size()));
    const Converter::Result r =
        gbkToUcs4().run(bytes.constData(), static_cast<size_t>(bytes.size()),
                        reinterpret_cast<char *>(out.data()), out.size() * sizeof(char32_t));
    if (!r.complete)
        return std::nullopt;
    QString text;
    text.reserve(bytes.size());
    for (size_t i = 0; i < r.produced / sizeof(char32_t); ++i)
        appendCodePoint(text, out[i]);
    if (Gbk::encode(text) != bytes)
        return std::nullopt;
    return text;
}

QString decodeSlow(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    const char *p = bytes.constData();
    size_t left = static_cast<size_t>(bytes.size());
    while (left > 0) {
        std::optional<Decoded> d = decodeOne(gbkToUcs4(), p, left);
        if (!d)
            d = decodeOne(gb18030ToUcs4(), p, left);
        if (!d)
            d = Decoded{0xDC00u + static_cast<unsigned char>(*p), 1};
        appendCodePoint(text, d->cp);
        p += d->length;
        left -= d->length;
    }
    return text;
}

} // namespace

namespace Gbk {

QString decode(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QString();
    if (std::optional<QString> text = decodeFast(bytes))
        return *text;
    return decodeSlow(bytes);
}

QByteArray encode(const QString &text)
{
    if (text.isEmpty())
        return QByteArray();

    // Common case: GBK text in one conversion. GBK holds nothing outside the
    // basic plane, and glibc silently drops some characters there (the Unicode
    // tags) instead of failing, so any surrogate takes the careful path.
    QByteArray out;
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return c.isSurrogate(); })) {
        // Without surrogates every code unit is a code point; widened a piece
        // at a time, so that a long text needs no copy of its own size.
        out.resize(text.size() * 2);
        constexpr qsizetype Piece = 1024;
        char32_t wide[Piece];
        size_t produced = 0;
        bool complete = true;
        for (qsizetype at = 0; complete && at < text.size(); at += Piece) {
            const qsizetype n = std::min(Piece, text.size() - at);
            std::copy_n(text.utf16() + at, n, wide);
            const Converter::Result r = ucs4ToGbk().run(
                reinterpret_cast<const char *>(wide), static_cast<size_t>(n) * sizeof(char32_t),
                out.data() + produced, static_cast<size_t>(out.size()) - produced);
            complete = r.complete;
            produced += r.produced;
        }
        if (complete) {
            out.truncate(static_cast<qsizetype>(produced));
            return out;
        }
        out.clear();
    }

    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        char32_t cp = text.at(i).unicode();
        if (QChar::isHighSurrogate(cp) && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            i += 2;
        } else {
            ++i;
        }
        out += encodeCodePoint(cp);
    }
    return out;
}

} // namespace Gbk
