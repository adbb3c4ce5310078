/*
 * Reads an integer from text through one parser that gives no value on failure; the two public
 * functions differ only in turning that into an exception or the caller's default.
 */
#include "StrToInt.h"

#include <cstdint>
#include <optional>

namespace {

// Gives -1 for anything but an ASCII hex digit.
int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

std::optional<int> parse(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i) == u' ')
        ++i;
    if (i == n)
        return std::nullopt;

    // Hexadecimal: a prefix, no sign before it.
    qsizetype hexStart = -1;
    // A lone "0" falls through to the decimal branch.
    if (text.at(i) == u'$' || text.at(i) == u'x' || text.at(i) == u'X')
        hexStart = i + 1;
    else if (text.at(i) == u'0' && i + 1 < n && (text.at(i + 1) == u'x' || text.at(i + 1) == u'X'))
        hexStart = i + 2;
    if (hexStart >= 0) {
        if (hexStart == n)
            return std::nullopt;
        // The limit is tested after each digit, so 64 bits cannot overflow however long the text
        // is.
        std::uint64_t value = 0;
        for (qsizetype k = hexStart; k < n; ++k) {
            const int d = hexValue(text.at(k));
            if (d < 0)
                return std::nullopt;
            value = value * 16 + static_cast<unsigned>(d);
            if (value > 0xFFFFFFFFu)
                return std::nullopt;
        }
        // The top bit becomes the sign: "$FFFFFFFF" gives -1.
        return static_cast<int>(static_cast<std::uint32_t>(value));
    }

    // Decimal: an optional sign, then digits to the end.
    bool negative = false;
    if (text.at(i) == u'+' || text.at(i) == u'-') {
        negative = text.at(i) == u'-';
        ++i;
    }
    // A sign alone is not a number.
    if (i == n)
        return std::nullopt;
    std::int64_t value = 0;
    for (; i < n; ++i) {
        const char16_t u = text.at(i).unicode();
        if (u < '0' || u > '9')
            return std::nullopt;
        value = value * 10 + (u - '0');
        // One above the largest int is let through here because "-2147483648" needs it; without
        // the minus, the test after the sign refuses it.
        if (value > 2147483648LL)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > 2147483647LL)
        return std::nullopt;
    return static_cast<int>(value);
}

} // namespace

int StrToInt(const QString &text)
{
    if (const std::optional<int> value = parse(text))
        return *value;
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

int StrToIntDef(const QString &text, int defaultValue)
{
    return parse(text).value_or(defaultValue);
}
