// The number-format renderer on any format code, number and text: the first
// 8 bytes are the number (its bits as they are, so NaNs, infinities and
// subnormals come up), then the code as UTF-8 up to a line break, then a
// text cell's value. Every code renders every number without a fault, the
// same way twice and from a copy; General stays within its eleven
// characters, and a whole number that fits them shows all its figures.
#include "FuzzCheck.h"
#include "NumberFormat.h"

#include <QString>
#include <cmath>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 8)
        return 0;
    double value = 0;
    std::memcpy(&value, data, sizeof value);
    const QByteArray rest(reinterpret_cast<const char *>(data + 8), qsizetype(size - 8));
    const qsizetype newline = rest.indexOf('\n');
    const QString code = QString::fromUtf8(newline < 0 ? rest : rest.left(newline));
    const QString text = newline < 0 ? QString() : QString::fromUtf8(rest.mid(newline + 1));

    const NumberFormat format(code);
    const QString shown = format.format(value);
    const QString shown1904 = format.format(value, NumberFormat::Epoch::Day1904);
    const NumberFormat copy = format;
    FUZZ_CHECK(copy.format(value) == shown, FuzzCheck::show(code));
    FUZZ_CHECK(NumberFormat(code).format(value) == shown, FuzzCheck::show(code));
    // Nothing a code asks for grows without bound: a figure, a name or a
    // numeral per character of the code, besides the number's own figures.
    FUZZ_CHECK(
        shown.size() <= 16 * code.size() + 1000,
        QStringLiteral("%1 characters for \"%2\"").arg(shown.size()).arg(FuzzCheck::show(code)));
    FUZZ_CHECK(shown1904.size() <= 16 * code.size() + 1000, FuzzCheck::show(code));
    const QString textShown = format.formatText(text);
    FUZZ_CHECK(textShown == format.formatText(text), FuzzCheck::show(code));

    if (std::isfinite(value)) {
        const QString general = NumberFormat::general(value);
        FUZZ_CHECK(general.size() <= 11 && !general.isEmpty(),
                   QStringLiteral("General of %1 is \"%2\"").arg(value, 0, 'g', 17).arg(general));
        if (value == std::trunc(value) && std::abs(value) < 1e10)
            FUZZ_CHECK(
                general == QString::number(qint64(value)),
                QStringLiteral("General of %1 is \"%2\"").arg(value, 0, 'g', 17).arg(general));
    }
    for (int id = 0; id < 60; id += 7)
        (void)NumberFormat::builtIn(id + int(size % 7)).format(value);
    return 0;
}
