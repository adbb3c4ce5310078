/*
 * Turns ASCII digits into Chinese numerals, either one for one or as a number is counted. Counting
 * cuts the digits into groups of four from the right and writes the groups that are not all zero,
 * with 十, 百 and 千 inside them and the group's name after them. convert() scans a text for runs of
 * digits and picks the form by whether a point stands before the run.
 */
#include "ChineseNumerals.h"

#include <algorithm>

namespace ChineseNumerals {

namespace {

const char16_t LowerDigits[] = u"〇一二三四五六七八九";
const char16_t UpperDigits[] = u"零壹贰叁肆伍陆柒捌玖";
const char16_t LowerUnits[] = u"十百千";
const char16_t UpperUnits[] = u"拾佰仟";
// Groups of four digits: 万 is 10^4, 亿 10^8, 万亿 10^12.
const char16_t *const Groups[] = {u"", u"万", u"亿", u"万亿"};

// d must be '0' to '9', as it becomes an index without a check.
QChar digitOf(char16_t d, Style style)
{
    return QChar((style == Style::Lower ? LowerDigits : UpperDigits)[d - u'0']);
}

// One group of up to four digits, thousands first, without its group's name.
void appendGroup(QString &out, QStringView group, Style style)
{
    bool zero = false;
    bool any = false; // a digit of this group written
    const char16_t *units = style == Style::Lower ? LowerUnits : UpperUnits;
    for (qsizetype i = 0; i < group.size(); ++i) {
        const char16_t d = group[i].unicode();
        const qsizetype place = group.size() - 1 - i; // 0 units, 3 thousands
        if (d == u'0') {
            zero = true;
            continue;
        }
        // A zero is written only when a later digit follows it, so 1005 gives 一千〇五 and 1500 ends
        // after 五百. Zeros that open the group are left to counted(), which knows whether anything
        // stands before them.
        if (zero && any)
            out += digitOf(u'0', style);
        zero = false;
        any = true;
        out += digitOf(d, style);
        if (place > 0)
            out += QChar(units[place - 1]);
    }
}

} // namespace

QString digitByDigit(QStringView digits, Style style)
{
    QString out;
    out.reserve(digits.size());
    for (const QChar c : digits)
        out += c.unicode() >= u'0' && c.unicode() <= u'9' ? digitOf(c.unicode(), style) : c;
    return out;
}

QString counted(QStringView digits, Style style, Tens tens)
{
    while (digits.size() > 1 && digits[0] == u'0')
        digits = digits.sliced(1);
    const auto notDigit = [](QChar c) { return c.unicode() < u'0' || c.unicode() > u'9'; };
    // Groups has names for four groups, so 16 digits are the most that can be counted.
    if (digits.size() > 16 || std::any_of(digits.begin(), digits.end(), notDigit))
        return digitByDigit(digits, style);
    if (digits.isEmpty() || digits == u"0")
        return QString(digitOf(u'0', style));
    QString out;
    const qsizetype groups = (digits.size() + 3) / 4;
    qsizetype start = 0;
    bool zeroBefore = false;
    for (qsizetype g = groups - 1; g >= 0; --g) {
        // The first group takes what is left over, one to four digits, and later ones take four:
        // 12345 splits into 1 and 2345.
        const qsizetype length = digits.size() - start - g * 4;
        const QStringView group = digits.sliced(start, length);
        start += length;
        // A group of zeros writes nothing but is remembered: 100001000 gives 一亿〇一千, though its
        // last group starts with 1.
        if (group.count(u'0') == group.size()) {
            zeroBefore = true;
            continue;
        }
        // A group that does not fill its thousands is read with a 零 before it.
        if (!out.isEmpty() && (zeroBefore || group[0] == u'0'))
            out += digitOf(u'0', style);
        zeroBefore = false;
        appendGroup(out, group, style);
        out += QString::fromUtf16(Groups[g]);
    }
    // Only the start is shortened: 12 becomes 十二 and 100000 十万, while 110 keeps 一百一十.
    if (tens == Tens::Spoken && out.size() >= 2 && (out[0] == u'一' || out[0] == u'壹') &&
        (out[1] == u'十' || out[1] == u'拾'))
        out.remove(0, 1);
    return out;
}

QString convert(QStringView text, Style style)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') {
            out += text[i++];
            continue;
        }
        QString run;
        while (i < text.size()) {
            const char16_t d = text[i].unicode();
            if (d >= u'0' && d <= u'9') {
                run += text[i++];
            } else if (d == u',' && i + 1 < text.size() && text[i + 1] >= u'0' &&
                       text[i + 1] <= u'9') {
                ++i; // a group separator: the counted form has its own
            } else {
                break;
            }
        }
        // The point between figures is a full-width one among Chinese numerals.
        const bool afterPoint = !out.isEmpty() && out.back() == u'.' && out.size() > 1;
        // A point that opens the text does not count, so .5 keeps its point and its 5 is counted.
        if (afterPoint)
            out.back() = QChar(u'．');
        out += afterPoint ? digitByDigit(run, style) : counted(run, style);
    }
    return out;
}

} // namespace ChineseNumerals
