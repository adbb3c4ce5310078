#pragma once

// A second reading of the integer syntax, written from its rules alone and on
// purpose unlike the program's parser: it matches the two grammars separately
// and checks ranges by comparing digit strings, never by accumulating a value
// that could overflow.

#include <cstdint>
#include <optional>
#include <string_view>

namespace ReferenceInteger {

inline bool isDecimalDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

inline bool isHexDigit(char16_t c)
{
    return isDecimalDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

inline unsigned hexDigitValue(char16_t c)
{
    if (isDecimalDigit(c))
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return 10u + (c - u'a');
    return 10u + (c - u'A');
}

inline std::u16string_view withoutLeadingZeros(std::u16string_view digits)
{
    while (digits.size() > 1 && digits.front() == u'0')
        digits.remove_prefix(1);
    return digits;
}

// Digits only, at least one; the magnitude must not exceed `limit`, itself a
// string of decimal digits without leading zeros.
inline bool decimalWithin(std::u16string_view digits, std::u16string_view limit)
{
    digits = withoutLeadingZeros(digits);
    if (digits.size() != limit.size())
        return digits.size() < limit.size();
    return digits <= limit; // same length: the digit order is the number order
}

// sign? digits, whole rest of the text.
inline std::optional<std::int32_t> decimal(std::u16string_view rest)
{
    bool negative = false;
    if (!rest.empty() && (rest.front() == u'+' || rest.front() == u'-')) {
        negative = rest.front() == u'-';
        rest.remove_prefix(1);
    }
    if (rest.empty())
        return std::nullopt;
    for (const char16_t c : rest)
        if (!isDecimalDigit(c))
            return std::nullopt;
    if (!decimalWithin(rest, negative ? u"2147483648" : u"2147483647"))
        return std::nullopt;
    // At most ten significant digits now, so 64 bits hold the magnitude.
    std::int64_t magnitude = 0;
    for (const char16_t c : withoutLeadingZeros(rest))
        magnitude = magnitude * 10 + (c - u'0');
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

// prefix hexdigits, whole rest of the text; no sign anywhere.
inline std::optional<std::int32_t> hexadecimal(std::u16string_view rest)
{
    std::u16string_view digits;
    if (rest.starts_with(u"0x") || rest.starts_with(u"0X"))
        digits = rest.substr(2);
    else if (rest.starts_with(u"$") || rest.starts_with(u"x") || rest.starts_with(u"X"))
        digits = rest.substr(1);
    else
        return std::nullopt;
    if (digits.empty())
        return std::nullopt;
    for (const char16_t c : digits)
        if (!isHexDigit(c))
            return std::nullopt;
    digits = withoutLeadingZeros(digits);
    if (digits.size() > 8)
        return std::nullopt;
    std::uint32_t bits = 0;
    for (const char16_t c : digits)
        bits = (bits << 4) | hexDigitValue(c);
    return static_cast<std::int32_t>(bits); // two's complement bit pattern
}

inline std::optional<std::int32_t> parse(std::u16string_view text)
{
    if (text.empty())
        return std::nullopt;
    const size_t start = text.find_first_not_of(u' ');
    if (start == std::u16string_view::npos)
        return std::nullopt;
    const std::u16string_view rest = text.substr(start);
    // No text is both: a hex prefix is neither a sign nor a digit, and after a
    // leading 0 the decimal grammar cannot take an x.
    if (const auto h = hexadecimal(rest))
        return h;
    return decimal(rest);
}

} // namespace ReferenceInteger
