// GBK text loses nothing: any bytes decode to a text that encodes to the same
// bytes, and any text without lone surrogates encodes to bytes that decode to
// the same text.
#include "FuzzCheck.h"
#include "Gbk.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace {

// The input read as UTF-16 code units, with surrogates that do not form a
// pair taken out (they are how the decoder writes undecodable bytes, not text
// a user can type), and without the private use area, where a few code points
// have no GB18030 form at all since the 2005 edition moved their characters.
QString textWithoutLoneSurrogates(const uint8_t *data, size_t size)
{
    const QString raw = FuzzCheck::utf16Text(data, size);
    QString text;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c.isHighSurrogate() && i + 1 < raw.size() && raw.at(i + 1).isLowSurrogate()) {
            text += c;
            text += raw.at(++i);
        } else if (!c.isSurrogate() && !(c.unicode() >= 0xE000 && c.unicode() <= 0xF8FF)) {
            text += c;
        }
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString decoded = Gbk::decode(bytes);
    const QByteArray encoded = Gbk::encode(decoded);
    FUZZ_CHECK(
        encoded == bytes,
        QStringLiteral("%1 came back as %2").arg(FuzzCheck::show(bytes), FuzzCheck::show(encoded)));

    const QString text = textWithoutLoneSurrogates(data, size);
    const QByteArray written = Gbk::encode(text);
    const QString read = Gbk::decode(written);
    FUZZ_CHECK(read == text,
               QStringLiteral("\"%1\" came back as \"%2\" through %3")
                   .arg(FuzzCheck::show(text), FuzzCheck::show(read), FuzzCheck::show(written)));
    return 0;
}
