#include "NumberFormat.h"

#include "ChineseNumerals.h"

#include <QDate>
#include <QList>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

enum class T : quint8
{
    Literal,
    Digit,    // ch: '0', '#' or '?'
    Point,    // the decimal point
    Comma,    // a group separator or a scale by 1000, settled after reading
    Percent,  // shows the number times 100
    Exponent, // ch: '+' (the sign always) or '-' (a minus only)
    Slash,    // a fraction's bar
    At,       // the cell's text
    General,
    Year,      // width 2 or 4
    Month,     // width 1 or 2; 3 abbreviated name, 4 name, 5 initial
    Minute,    // an m or mm that the hours or seconds around it make minutes
    Day,       // width 1 or 2; 3 abbreviated weekday, 4 weekday
    Weekday,   // aaa, aaaa: the weekday in Chinese, width 3 or 4
    Hour,      // width 1 or 2
    Second,    // width 1 or 2
    SubSecond, // width digits of the second's fraction
    AmPm,      // text before noon, alt after
    ElapsedHours,
    ElapsedMinutes,
    ElapsedSeconds
};

struct Token
{
    T type = T::Literal;
    // How many letters a date part had; for a Digit, once the section is
    // settled, its place: 'I' before the point, 'F' after it, 'X' in the
    // exponent, 'W' 'N' 'D' a fraction's whole number, numerator and
    // denominator; for a Slash, a denominator written out.
    int width = 0;
    char16_t ch = 0;
    QString text; // a literal's text; before noon for AM/PM
    QString alt;  // after noon
};

bool isDateToken(T t)
{
    return t >= T::Year;
}

enum class Shape : quint8
{
    Literal, // only literal text
    General,
    Number,
    Scientific,
    Fraction,
    DateTime,
    Text
};

} // namespace

struct NumberFormat::Section
{
    QList<Token> tokens;
    Shape shape = Shape::Literal;
    // [>100], [<=0]: op is one of < > = ! (not equal) { (<=) } (>=)
    char16_t conditionOp = 0;
    double conditionValue = 0;
    int dbNum = 0;        // [DBNum1] or [DBNum2]
    uint system = 0;      // [$-F800] the system's long date, [$-F400] its time
    bool english = false; // [$-409]: English month names and AM/PM
    bool grouping = false;
    int percent = 0;
    int scale = 0;      // thousands the number is divided by
    int intDigits = 0;  // placeholders before the point (or the exponent, the fraction)
    int fracDigits = 0; // after the point
    bool hashInInt = false;
    int subSecondDigits = 0;
    bool twelveHour = false;
    bool hasDate = false; // a year, month or day, not only a time
    bool elapsed = false;
    // Fractions: the whole number's placeholders, the numerator's and the
    // denominator's, or a denominator written out (# ?/8).
    int wholeDigits = 0;
    int numeratorDigits = 0;
    int denominatorDigits = 0;
    qint64 fixedDenominator = 0;
};

using Section = NumberFormat::Section;

namespace {

// The built-in formats. Where a spreadsheet program shows a built-in
// format by its locale, this is what it shows in a Chinese (zh-CN) one, so
// that the sheet prints as it looked to the person who filled it in (each
// checked against a zh-CN spreadsheet program's display):
//   5-8    currency in yuan, with the full-width sign: ￥1,235, ￥-1,234.50;
//   14     the short date as Chinese spreadsheet programs show it and as
//          Chinese users type dates: 2026/12/18 (yyyy/m/d), not m/d/yy;
//   15-17  month names as a Chinese locale has them: 18-12月-26;
//   18, 19 AM/PM in a Chinese locale is 上午/下午: 1:45 下午;
//   22     the short date and a time: 2026/12/18 13:45;
//   27, 36, 50, 52, 57   a month of a year: 2026年12月;
//   28, 29, 51, 53, 54, 58   a day of a month: 12月18日;
//   30     m-d-yy: 12-18-26;
//   31     the long date: 2026年12月18日;
//   32, 33 hours and minutes (and seconds) with 时/分/秒: 13时45分;
//   34, 35, 55, 56   the same in twelve hours after 上午/下午: 下午1时45分;
//   37-40  negative numbers with a minus, not in brackets: -1,234;
//   41-44  accounting: the figures (and ￥), the padding dropped.
QString builtInCodeOf(int id)
{
    switch (id) {
    case 0:
        return QStringLiteral("General");
    case 1:
        return QStringLiteral("0");
    case 2:
        return QStringLiteral("0.00");
    case 3:
        return QStringLiteral("#,##0");
    case 4:
        return QStringLiteral("#,##0.00");
    case 5:
        return QStringLiteral("￥#,##0;￥-#,##0");
    case 6:
        return QStringLiteral("￥#,##0;[Red]￥-#,##0");
    case 7:
        return QStringLiteral("￥#,##0.00;￥-#,##0.00");
    case 8:
        return QStringLiteral("￥#,##0.00;[Red]￥-#,##0.00");
    case 9:
        return QStringLiteral("0%");
    case 10:
        return QStringLiteral("0.00%");
    case 11:
        return QStringLiteral("0.00E+00");
    case 12:
        return QStringLiteral("# ?/?");
    case 13:
        return QStringLiteral("# ?\?/??");
    case 14:
        return QStringLiteral("yyyy/m/d");
    case 15:
        return QStringLiteral("d-mmm-yy");
    case 16:
        return QStringLiteral("d-mmm");
    case 17:
        return QStringLiteral("mmm-yy");
    case 18:
        return QStringLiteral("h:mm AM/PM");
    case 19:
        return QStringLiteral("h:mm:ss AM/PM");
    case 20:
        return QStringLiteral("h:mm");
    case 21:
        return QStringLiteral("h:mm:ss");
    case 22:
        return QStringLiteral("yyyy/m/d h:mm");
    case 27:
    case 36:
    case 50:
    case 52:
    case 57:
        return QStringLiteral("yyyy\"年\"m\"月\"");
    case 28:
    case 29:
    case 51:
    case 53:
    case 54:
    case 58:
        return QStringLiteral("m\"月\"d\"日\"");
    case 30:
        return QStringLiteral("m-d-yy");
    case 31:
        return QStringLiteral("yyyy\"年\"m\"月\"d\"日\"");
    case 32:
        return QStringLiteral("h\"时\"mm\"分\"");
    case 33:
        return QStringLiteral("h\"时\"mm\"分\"ss\"秒\"");
    case 34:
    case 55:
        return QStringLiteral("上午/下午h\"时\"mm\"分\"");
    case 35:
    case 56:
        return QStringLiteral("上午/下午h\"时\"mm\"分\"ss\"秒\"");
    case 37:
        return QStringLiteral("#,##0;-#,##0");
    case 38:
        return QStringLiteral("#,##0;[Red]-#,##0");
    case 39:
        return QStringLiteral("#,##0.00;-#,##0.00");
    case 40:
        return QStringLiteral("#,##0.00;[Red]-#,##0.00");
    case 41:
        return QStringLiteral("_ * #,##0_ ;_ * \\-#,##0_ ;_ * \"-\"_ ;_ @_ ");
    case 42:
        return QStringLiteral("_ ￥* #,##0_ ;_ ￥* \\-#,##0_ ;_ ¥* \"-\"_ ;_ @_ ");
    case 43:
        return QStringLiteral("_ * #,##0.00_ ;_ * \\-#,##0.00_ ;_ * \"-\"??_ ;_ @_ ");
    case 44:
        return QStringLiteral("_ ￥* #,##0.00_ ;_ ￥* \\-#,##0.00_ ;_ ¥* \"-\"??_ ;_ @_ ");
    case 45:
        return QStringLiteral("mm:ss");
    case 46:
        return QStringLiteral("[h]:mm:ss");
    case 47:
        return QStringLiteral("mm:ss.0");
    case 48:
        return QStringLiteral("##0.0E+0");
    case 49:
        return QStringLiteral("@");
    default:
        return QString();
    }
}

// ------------------------------------------------------------------ reading

// The number of times c repeats from i (case-insensitively), at most cap.
int runOf(QStringView code, qsizetype i, char16_t c, int cap)
{
    int n = 0;
    while (i + n < code.size() && QChar::toLower(code[i + n].unicode()) == c)
        ++n;
    return std::min(n, cap);
}

bool startsWithAt(QStringView code, qsizetype i, QStringView word)
{
    return code.sliced(i).startsWith(word, Qt::CaseInsensitive);
}

void addLiteral(QList<Token> &tokens, QStringView text)
{
    if (text.isEmpty())
        return;
    if (!tokens.isEmpty() && tokens.back().type == T::Literal)
        tokens.back().text += text;
    else
        tokens.append({T::Literal, 0, 0, text.toString(), {}});
}

// What a bracket holds: a condition, a currency or locale, a numeral
// system, an elapsed time; colours and what else there is show nothing.
void readTokens(Section &s, QStringView code);

void readBracket(Section &s, QStringView inside)
{
    if (inside.isEmpty())
        return;
    const char16_t first = QChar::toLower(inside[0].unicode());
    if (first == u'$') {
        const qsizetype dash = inside.indexOf(u'-');
        addLiteral(s.tokens, inside.sliced(1, (dash < 0 ? inside.size() : dash) - 1));
        if (dash >= 0) {
            bool ok = false;
            const uint locale = inside.sliced(dash + 1).toUInt(&ok, 16);
            // The locale's language is its low ten bits; 9 is English.
            s.english = ok && (locale & 0x3ff) == 0x09;
            // The system's long date or its time stands for the whole section.
            if (ok && ((locale & 0xffff) == 0xf800 || (locale & 0xffff) == 0xf400))
                s.system = locale & 0xffff;
            // Its top byte may name the numerals: 1E Chinese, 1F financial
            // Chinese, as an office suite writes [DBNum1] and [DBNum2].
            if (ok && locale >> 24 == 0x1e)
                s.dbNum = 1;
            else if (ok && locale >> 24 == 0x1f)
                s.dbNum = 2;
        }
    } else if (first == u'<' || first == u'>' || first == u'=') {
        char16_t op = first;
        qsizetype at = 1;
        if (inside.size() > 1 && inside[1] == u'=' && first != u'=') {
            op = first == u'<' ? u'{' : u'}';
            at = 2;
        } else if (inside.size() > 1 && first == u'<' && inside[1] == u'>') {
            op = u'!';
            at = 2;
        }
        bool ok = false;
        const double value = inside.sliced(at).trimmed().toDouble(&ok);
        if (ok) {
            s.conditionOp = op;
            s.conditionValue = value;
        }
    } else if (inside.startsWith(QLatin1StringView("dbnum"), Qt::CaseInsensitive)) {
        const int system = inside.sliced(5).toInt();
        if (system == 1 || system == 2)
            s.dbNum = system;
    } else if (first == u'h' || first == u'm' || first == u's') {
        if (inside.count(inside[0]) + inside.count(QChar(inside[0]).toUpper()) != inside.size())
            return;
        const T type = first == u'h'   ? T::ElapsedHours
                       : first == u'm' ? T::ElapsedMinutes
                                       : T::ElapsedSeconds;
        s.tokens.append({type, int(std::min<qsizetype>(inside.size(), 20)), 0, {}, {}});
    }
}

// Reads one section's code into tokens; what they make of it is settled after.
void readTokens(Section &s, QStringView code)
{
    qsizetype i = 0;
    while (i < code.size()) {
        const char16_t c = code[i].unicode();
        const char16_t lower = QChar::toLower(c);
        if (c == u'"') {
            const qsizetype end = code.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? code.size() : end;
            addLiteral(s.tokens, code.sliced(i + 1, stop - i - 1));
            i = stop + 1;
        } else if (c == u'\\') {
            if (i + 1 < code.size())
                addLiteral(s.tokens, code.sliced(i + 1, 1));
            i += 2;
        } else if (c == u'_' || c == u'*') {
            i += 2; // a space as wide as the next character, or a fill: no text
        } else if (c == u'[') {
            const qsizetype end = code.indexOf(u']', i + 1);
            const qsizetype stop = end < 0 ? code.size() : end;
            readBracket(s, code.sliced(i + 1, stop - i - 1));
            i = stop + 1;
        } else if (startsWithAt(code, i, u"general")) {
            s.tokens.append({T::General, 0, 0, {}, {}});
            i += 7;
        } else if (c == u'0' || c == u'#' || c == u'?') {
            s.tokens.append({T::Digit, 1, c, {}, {}});
            ++i;
        } else if (c == u'.') {
            s.tokens.append({T::Point, 0, 0, {}, {}});
            ++i;
        } else if (c == u',') {
            s.tokens.append({T::Comma, 0, 0, {}, {}});
            ++i;
        } else if (c == u'%') {
            s.tokens.append({T::Percent, 0, 0, {}, {}});
            ++i;
        } else if (lower == u'e' && i + 1 < code.size() &&
                   (code[i + 1] == u'+' || code[i + 1] == u'-')) {
            s.tokens.append({T::Exponent, 0, code[i + 1].unicode(), {}, {}});
            i += 2;
        } else if (c == u'/') {
            // A denominator written out (# ?/8, # ??/100) is read with its bar.
            qsizetype end = i + 1;
            while (end < code.size() && end - i <= 9 && code[end] >= u'0' && code[end] <= u'9')
                ++end;
            const int denominator =
                end > i + 1 && code[i + 1] != u'0' ? code.sliced(i + 1, end - i - 1).toInt() : 0;
            s.tokens.append({T::Slash, denominator, 0, {}, {}});
            i = denominator > 0 ? end : i + 1;
        } else if (c == u'@') {
            s.tokens.append({T::At, 0, 0, {}, {}});
            ++i;
        } else if (startsWithAt(code, i, u"am/pm")) {
            const bool upper = c == u'A';
            s.tokens.append({T::AmPm, 0, upper ? u'A' : u'a',
                             upper ? QStringLiteral("AM") : QStringLiteral("am"),
                             upper ? QStringLiteral("PM") : QStringLiteral("pm")});
            i += 5;
        } else if (startsWithAt(code, i, u"a/p")) {
            const bool upper = c == u'A';
            s.tokens.append({T::AmPm, 0, u'p', upper ? QStringLiteral("A") : QStringLiteral("a"),
                             upper ? QStringLiteral("P") : QStringLiteral("p")});
            i += 3;
        } else if (code.sliced(i).startsWith(u"上午/下午")) {
            s.tokens.append({T::AmPm, 0, u'上', QStringLiteral("上午"), QStringLiteral("下午")});
            i += 5;
        } else if (lower == u'a' && runOf(code, i, u'a', 4) >= 3) {
            const int n = runOf(code, i, u'a', 4);
            s.tokens.append({T::Weekday, n, 0, {}, {}});
            i += n;
        } else if (lower == u'y' || lower == u'm' || lower == u'd' || lower == u'h' ||
                   lower == u's') {
            const int n = runOf(code, i, lower, 1000);
            i += n;
            switch (lower) {
            case u'y':
                s.tokens.append({T::Year, n <= 2 ? 2 : 4, 0, {}, {}});
                break;
            case u'm':
                s.tokens.append({T::Month, std::min(n, 5), 0, {}, {}});
                break;
            case u'd':
                s.tokens.append({T::Day, std::min(n, 4), 0, {}, {}});
                break;
            case u'h':
                s.tokens.append({T::Hour, std::min(n, 2), 0, {}, {}});
                break;
            default:
                s.tokens.append({T::Second, std::min(n, 2), 0, {}, {}});
                break;
            }
        } else {
            addLiteral(s.tokens, code.sliced(i, 1));
            ++i;
        }
    }
}

// In a date or time, an m or mm next to hours or seconds is minutes, a point
// and zeros after the seconds their fraction, and other figures are text.
void settleDateTime(Section &s)
{
    QList<Token> &t = s.tokens;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i].type == T::Point && i + 1 < t.size() && t[i + 1].type == T::Digit &&
            t[i + 1].ch == u'0') {
            int n = 0;
            while (i + 1 < t.size() && t[i + 1].type == T::Digit && t[i + 1].ch == u'0') {
                t.removeAt(i + 1);
                ++n;
            }
            t[i] = {T::SubSecond, std::min(n, 3), 0, {}, {}};
            s.subSecondDigits = std::max(s.subSecondDigits, std::min(n, 3));
        }
    }
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i].type == T::Month && t[i].width <= 2) {
            bool minute = false;
            for (qsizetype j = i - 1; j >= 0; --j) {
                if (isDateToken(t[j].type) && t[j].type != T::AmPm) {
                    minute = t[j].type == T::Hour || t[j].type == T::ElapsedHours;
                    break;
                }
            }
            for (qsizetype j = i + 1; !minute && j < t.size(); ++j) {
                if (isDateToken(t[j].type) && t[j].type != T::AmPm) {
                    minute = t[j].type == T::Second || t[j].type == T::ElapsedSeconds;
                    break;
                }
            }
            if (minute)
                t[i].type = T::Minute;
        }
    }
    for (Token &token : t) {
        switch (token.type) {
        case T::Year:
        case T::Month:
        case T::Day:
        case T::Weekday:
            s.hasDate = true;
            break;
        case T::AmPm:
            s.twelveHour = true;
            break;
        case T::ElapsedHours:
        case T::ElapsedMinutes:
        case T::ElapsedSeconds:
            s.elapsed = true;
            break;
        case T::Digit:
            token = {T::Literal, 0, 0, QString(QChar(token.ch)), {}};
            break;
        case T::Point:
            token = {T::Literal, 0, 0, QStringLiteral("."), {}};
            break;
        case T::Comma:
            token = {T::Literal, 0, 0, QStringLiteral(","), {}};
            break;
        case T::Percent:
            token = {T::Literal, 0, 0, QStringLiteral("%"), {}};
            break;
        case T::Slash:
            token = {T::Literal, 0, 0, QStringLiteral("/"), {}};
            break;
        case T::Exponent:
            token = {T::Literal, 0, 0, u'e' + QString(QChar(token.ch)), {}};
            break;
        default:
            break;
        }
    }
}

// A comma between digits groups them by thousands; commas after the last
// digit before the point (or the end) divide the number by 1000 each.
void settleCommas(Section &s)
{
    QList<Token> &t = s.tokens;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i].type != T::Comma)
            continue;
        qsizetype before = i - 1;
        while (before >= 0 && t[before].type == T::Comma)
            --before;
        const bool digitBefore = before >= 0 && t[before].type == T::Digit;
        const bool digitAfter = i + 1 < t.size() && t[i + 1].type == T::Digit;
        if (digitBefore && digitAfter) {
            s.grouping = true;
            t.removeAt(i--);
        } else if (digitBefore) {
            ++s.scale;
            t.removeAt(i--);
        } else {
            t[i] = {T::Literal, 0, 0, QStringLiteral(","), {}};
        }
    }
}

// A fraction: the placeholders just before the bar are the numerator, any
// before those (apart from them) the whole number; after it a denominator's
// placeholders or its figures.
bool settleFraction(Section &s)
{
    QList<Token> &t = s.tokens;
    qsizetype slash = -1;
    for (qsizetype i = 0; i < t.size(); ++i)
        if (t[i].type == T::Slash) {
            slash = i;
            break;
        }
    if (slash < 1 || t[slash - 1].type != T::Digit)
        return false;
    qsizetype numeratorStart = slash - 1;
    while (numeratorStart > 0 && t[numeratorStart - 1].type == T::Digit)
        --numeratorStart;
    for (qsizetype i = 0; i < numeratorStart; ++i)
        if (t[i].type == T::Digit) {
            t[i].width = 'W'; // a place of the whole number
            ++s.wholeDigits;
        }
    for (qsizetype i = numeratorStart; i < slash; ++i) {
        t[i].width = 'N';
        ++s.numeratorDigits;
    }
    qsizetype after = slash + 1;
    while (after < t.size() && t[after].type == T::Digit) {
        t[after].width = 'D';
        ++s.denominatorDigits;
        ++after;
    }
    if (s.denominatorDigits == 0)
        s.fixedDenominator = t[slash].width;
    if (s.denominatorDigits == 0 && s.fixedDenominator <= 0)
        return false;
    for (qsizetype i = slash + 1; i < t.size(); ++i)
        if (t[i].type == T::Digit && t[i].width == 1)
            t[i] = {T::Literal, 0, 0, QString(QChar(t[i].ch)), {}};
    // A point or percent in a fraction is text.
    for (Token &token : t) {
        if (token.type == T::Point)
            token = {T::Literal, 0, 0, QStringLiteral("."), {}};
    }
    return true;
}

void settleNumber(Section &s)
{
    settleCommas(s);
    bool afterPoint = false, afterExponent = false, anyDigit = false;
    bool pointSeen = false;
    for (qsizetype i = 0; i < s.tokens.size(); ++i) {
        Token &token = s.tokens[i];
        if (token.type == T::Percent) {
            ++s.percent;
        } else if (token.type == T::Point) {
            if (pointSeen || afterExponent)
                token = {T::Literal, 0, 0, QStringLiteral("."), {}};
            pointSeen = afterPoint = true;
        } else if (token.type == T::Exponent) {
            if (afterExponent || !anyDigit) {
                token = {T::Literal, 0, 0, u'E' + QString(QChar(token.ch)), {}};
            } else {
                afterExponent = true;
                s.shape = Shape::Scientific;
            }
        } else if (token.type == T::Digit) {
            anyDigit = true;
            if (afterExponent) {
                token.width = 'X';
            } else if (afterPoint) {
                token.width = 'F';
                ++s.fracDigits;
            } else {
                token.width = 'I';
                ++s.intDigits;
                s.hashInInt = s.hashInInt || token.ch == u'#';
            }
        } else if (token.type == T::Slash) {
            token = {T::Literal, 0, 0, QStringLiteral("/"), {}};
        }
    }
    if (s.shape != Shape::Scientific)
        s.shape = anyDigit ? Shape::Number : Shape::Literal;
}

void settle(Section &s)
{
    bool date = false, text = false, general = false;
    for (const Token &token : std::as_const(s.tokens)) {
        date = date || isDateToken(token.type);
        text = text || token.type == T::At;
        general = general || token.type == T::General;
    }
    if (date) {
        settleDateTime(s);
        s.shape = Shape::DateTime;
    } else if (text) {
        s.shape = Shape::Text;
    } else if (settleFraction(s)) {
        s.shape = Shape::Fraction;
        for (const Token &token : std::as_const(s.tokens))
            s.percent += token.type == T::Percent;
    } else {
        settleNumber(s);
        if (s.shape == Shape::Literal && general)
            s.shape = Shape::General;
    }
}

// The sections of a code, split at semicolons outside quotes, escapes and
// brackets; a fifth and later are none.
std::vector<Section> readSections(QStringView code)
{
    std::vector<Section> sections;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= code.size(); ++i) {
        if (i < code.size()) {
            const char16_t c = code[i].unicode();
            if (c == u'"') {
                const qsizetype end = code.indexOf(u'"', i + 1);
                i = end < 0 ? code.size() - 1 : end;
                continue;
            }
            if (c == u'\\' || c == u'_' || c == u'*') {
                if (i + 1 < code.size())
                    ++i;
                continue;
            }
            if (c == u'[') {
                const qsizetype end = code.indexOf(u']', i + 1);
                i = end < 0 ? code.size() - 1 : end;
                continue;
            }
            if (c != u';')
                continue;
        }
        Section s;
        readTokens(s, code.sliced(start, std::min(i, code.size()) - start));
        // As a Chinese system has them.
        if (s.system) {
            s.tokens.clear();
            readTokens(s, s.system == 0xf800 ? QStringView(u"yyyy\"年\"m\"月\"d\"日　\"dddd")
                                             : QStringView(u"h:mm:ss"));
        }
        settle(s);
        sections.push_back(std::move(s));
        start = i + 1;
        if (sections.size() == 4)
            break;
    }
    return sections;
}

// ---------------------------------------------------------------- numbers

// A non-negative number as the decimal a spreadsheet keeps: at most 15
// significant digits, value = 0.d1 d2 ... dn x 10^exp10. Rounding works on
// these digits, so that 2.675 (2.67499999... in binary) shows as 2.68.
struct Decimal
{
    std::array<char, 16> digits{};
    int count = 0; // no trailing zeros; 0 for zero
    int exp10 = 0;

    static Decimal of(double magnitude)
    {
        Decimal d;
        if (!(magnitude > 0))
            return d;
        // "d.dddddddddddddde+XX"; to_chars is several times faster than printf.
        char buffer[40];
        *std::to_chars(buffer, buffer + sizeof buffer - 1, magnitude, std::chars_format::scientific,
                       14)
             .ptr = '\0';
        d.digits[0] = buffer[0];
        for (int k = 1; k < 15; ++k)
            d.digits[size_t(k)] = buffer[k + 1];
        d.count = 15;
        d.exp10 = std::atoi(buffer + 17) + 1;
        d.trim();
        return d;
    }

    void trim()
    {
        while (count > 0 && digits[size_t(count - 1)] == '0')
            --count;
        if (count == 0)
            exp10 = 0;
    }

    bool isZero() const { return count == 0; }

    // Half away from zero, to decimals places after the point (which may be
    // negative: to tens, hundreds).
    void roundTo(int decimals)
    {
        const long keep = long(exp10) + decimals;
        if (keep >= count)
            return;
        if (keep < 0) {
            count = exp10 = 0;
            return;
        }
        const bool up = digits[size_t(keep)] >= '5';
        count = int(keep);
        if (up) {
            int i = count - 1;
            while (i >= 0 && digits[size_t(i)] == '9')
                --i;
            if (i < 0) {
                digits[0] = '1';
                count = 1;
                ++exp10;
            } else {
                ++digits[size_t(i)];
                count = i + 1;
            }
        }
        trim();
    }

    // The figures after the point alone (leading zeros kept as figures).
    Decimal fraction() const
    {
        if (exp10 <= 0)
            return *this;
        Decimal f;
        for (int i = exp10; i < count; ++i)
            f.digits[size_t(f.count++)] = digits[size_t(i)];
        f.trim();
        return f;
    }

    // The figure at 10^place (0 units, 1 tens, -1 tenths).
    char at(int place) const
    {
        const long index = long(exp10) - 1 - place;
        return index >= 0 && index < count ? digits[size_t(index)] : '0';
    }
    int integerDigits() const { return isZero() ? 0 : std::max(exp10, 0); }
};

// n in figures, zero-padded to width; by hand, as it runs for every part of
// every date.
void appendNumber(QString &out, qint64 n, int width = 1)
{
    char buffer[24];
    char *end = buffer + sizeof buffer;
    char *p = end;
    const bool negative = n < 0;
    quint64 magnitude = negative ? 0 - quint64(n) : quint64(n);
    do {
        *--p = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0 && p > buffer + 1);
    while (end - p < width && p > buffer + 1)
        *--p = '0';
    if (negative)
        *--p = '-';
    out += QLatin1StringView(p, end - p);
}

QString digitsOf(qint64 n)
{
    QString s;
    appendNumber(s, n);
    return s;
}

// The integer placeholders of a section filled from the right with the
// figures of d's whole part; the first one takes all that are left over.
class IntegerFill
{
public:
    IntegerFill(const Decimal &d, int places, bool grouping)
        : m_d(d), m_places(places), m_grouping(grouping), m_digits(d.integerDigits())
    {}

    // The text of the placeholder that is the index-th (0 = leftmost).
    void append(QString &out, char16_t ch, int index) const
    {
        const int place = m_places - 1 - index;
        if (index == 0)
            for (int p = m_digits - 1; p > place; --p)
                appendFigure(out, m_d.at(p), p);
        if (place < 0)
            return;
        if (place < m_digits)
            appendFigure(out, m_d.at(place), place);
        else if (ch == u'0')
            appendFigure(out, '0', place);
        else if (ch == u'?')
            out += u' ';
    }

private:
    void appendFigure(QString &out, char figure, int place) const
    {
        out += QLatin1Char(figure);
        if (m_grouping && place > 0 && place % 3 == 0)
            out += u',';
    }

    const Decimal &m_d;
    int m_places;
    bool m_grouping;
    int m_digits;
};

// The figures after the point: trailing zeros that a # or ? stands for
// show as nothing or a space.
void appendFraction(QString &out, const Decimal &d, const QList<Token> &tokens, qsizetype from)
{
    // The last figure that shows as itself.
    int lastShown = -1, index = 0;
    for (qsizetype i = from; i < tokens.size(); ++i) {
        if (tokens[i].type != T::Digit || tokens[i].width != 'F')
            continue;
        if (d.at(-1 - index) != '0' || tokens[i].ch == u'0')
            lastShown = index;
        ++index;
    }
    index = 0;
    for (qsizetype i = from; i < tokens.size(); ++i) {
        const Token &token = tokens[i];
        if (token.type == T::Digit && token.width == 'F') {
            if (index <= lastShown)
                out += QLatin1Char(d.at(-1 - index));
            else if (token.ch == u'?')
                out += u' ';
            ++index;
        } else if (token.type == T::Literal) {
            out += token.text;
        } else if (token.type == T::Percent) {
            out += u'%';
        }
    }
}

ChineseNumerals::Style numeralsOf(const Section &s)
{
    return s.dbNum == 2 ? ChineseNumerals::Style::Upper : ChineseNumerals::Style::Lower;
}

QString renderFixed(const Section &s, double magnitude, bool negative)
{
    Decimal d = Decimal::of(magnitude);
    d.exp10 += d.isZero() ? 0 : 2 * s.percent - 3 * s.scale;
    d.roundTo(s.fracDigits);
    QString out;
    if (negative && !d.isZero())
        out += u'-';
    const IntegerFill whole(d, s.intDigits, s.grouping);
    int intIndex = 0;
    for (qsizetype i = 0; i < s.tokens.size(); ++i) {
        const Token &token = s.tokens[i];
        if (token.type == T::Digit) {
            whole.append(out, token.ch, intIndex++); // only places before the point come here
        } else if (token.type == T::Point) {
            // A format without places before the point still shows the
            // whole number there (".00" of 12.5 is 12.50).
            if (s.intDigits == 0)
                IntegerFill(d, 0, s.grouping).append(out, u'#', 0);
            out += u'.';
            appendFraction(out, d, s.tokens, i + 1);
            break;
        } else if (token.type == T::Literal) {
            out += token.text;
        } else if (token.type == T::Percent) {
            out += u'%';
        }
    }
    return s.dbNum ? ChineseNumerals::convert(out, numeralsOf(s)) : out;
}

QString renderScientific(const Section &s, double magnitude, bool negative)
{
    const Decimal d = Decimal::of(magnitude);
    const int places = std::max(s.intDigits, 1);
    // ##0.0E+0 keeps the exponent a multiple of the places before the point.
    const bool engineering = s.hashInInt && s.intDigits > 1;
    int exponent = 0;
    Decimal mantissa = d;
    if (!d.isZero()) {
        const int e = d.exp10 - 1;
        const auto chooseExponent = [&](int e10) {
            return engineering ? int(std::floor(double(e10) / places)) * places
                               : e10 - (places - 1);
        };
        exponent = chooseExponent(e);
        mantissa.exp10 = d.exp10 - exponent;
        mantissa.roundTo(s.fracDigits);
        if (mantissa.integerDigits() > places) {
            exponent = chooseExponent(e + 1);
            mantissa = d;
            mantissa.exp10 = d.exp10 - exponent;
            mantissa.roundTo(s.fracDigits);
        }
    }
    QString out;
    if (negative && !mantissa.isZero())
        out += u'-';
    const IntegerFill whole(mantissa, s.intDigits, s.grouping);
    int intIndex = 0, fracIndex = 0;
    int lastShown = -1;
    {
        int index = 0;
        for (const Token &token : s.tokens)
            if (token.type == T::Digit && token.width == 'F') {
                if (mantissa.at(-1 - index) != '0' || token.ch == u'0')
                    lastShown = index;
                ++index;
            }
    }
    QString exponentDigits = digitsOf(std::abs(exponent));
    int exponentPlaces = 0;
    for (const Token &token : s.tokens)
        exponentPlaces += token.type == T::Digit && token.width == 'X';
    int exponentIndex = 0;
    for (const Token &token : s.tokens) {
        switch (token.type) {
        case T::Digit:
            if (token.width == 'I') {
                whole.append(out, token.ch, intIndex++);
            } else if (token.width == 'F') {
                if (fracIndex <= lastShown)
                    out += QLatin1Char(mantissa.at(-1 - fracIndex));
                else if (token.ch == u'?')
                    out += u' ';
                ++fracIndex;
            } else {
                // The exponent's figures, right-aligned in its places.
                const int place = exponentPlaces - 1 - exponentIndex;
                if (exponentIndex == 0)
                    for (qsizetype k = 0; k + exponentPlaces < exponentDigits.size(); ++k)
                        out += exponentDigits[k];
                if (place < exponentDigits.size())
                    out += exponentDigits[exponentDigits.size() - 1 - place];
                else if (token.ch == u'0')
                    out += u'0';
                else if (token.ch == u'?')
                    out += u' ';
                ++exponentIndex;
            }
            break;
        case T::Point:
            out += u'.';
            break;
        case T::Exponent:
            out += u'E';
            if (exponent < 0)
                out += u'-';
            else if (token.ch == u'+')
                out += u'+';
            break;
        case T::Literal:
            out += token.text;
            break;
        case T::Percent:
            out += u'%';
            break;
        default:
            break;
        }
    }
    return out;
}

// The fraction nearest x with a denominator of at most maxDenominator, by
// the continued fraction of x and the last step's best intermediate.
std::pair<qint64, qint64> nearestFraction(double x, qint64 maxDenominator)
{
    qint64 h0 = 0, h1 = 1, k0 = 1, k1 = 0;
    double rest = x;
    for (int step = 0; step < 64; ++step) {
        const double a = std::floor(rest);
        if (a > 1e15)
            break;
        const qint64 ai = qint64(a);
        // The next denominator, a * k1 + k0, would pass the largest (and
        // may pass what a qint64 holds).
        if (k1 > 0 && ai > (maxDenominator - k0) / k1) {
            const qint64 t = k1 > 0 ? (maxDenominator - k0) / k1 : 0;
            const qint64 hs = t * h1 + h0, ks = t * k1 + k0;
            if (ks > 0 && k1 > 0 &&
                std::abs(x - double(hs) / double(ks)) < std::abs(x - double(h1) / double(k1)))
                return {hs, ks};
            break;
        }
        const qint64 k2 = ai * k1 + k0;
        const qint64 h2 = ai * h1 + h0;
        h0 = h1;
        h1 = h2;
        k0 = k1;
        k1 = k2;
        // Within the 15 digits a spreadsheet keeps, the fraction is the number
        // (and the rest of the expansion is the binary's noise).
        const double frac = rest - a;
        if (frac < 1e-12 || std::abs(x - double(h1) / double(k1)) <= x * 1e-15)
            break;
        rest = 1 / frac;
    }
    if (k1 == 0)
        return {qint64(std::llround(x)), 1};
    return {h1, k1};
}

QString renderFraction(const Section &s, double magnitude, bool negative)
{
    double whole = 0, part = magnitude;
    if (s.wholeDigits > 0) {
        whole = std::floor(magnitude);
        part = magnitude - whole;
    }
    if (!(magnitude < 1e15))
        return NumberFormat::general(negative ? -magnitude : magnitude);
    qint64 numerator = 0, denominator = 1;
    if (s.fixedDenominator > 0) {
        denominator = s.fixedDenominator;
        numerator = std::llround(part * double(denominator));
    } else {
        qint64 maxDenominator = 1;
        for (int k = 0; k < std::min(s.denominatorDigits, 9); ++k)
            maxDenominator *= 10;
        // The numerator, about part times the denominator, must fit a qint64.
        maxDenominator = std::min(maxDenominator - 1, qint64(1e17 / (part + 1)));
        std::tie(numerator, denominator) =
            nearestFraction(part, std::max<qint64>(maxDenominator, 1));
    }
    if (s.wholeDigits > 0 && numerator >= denominator && s.fixedDenominator <= 0) {
        whole += double(numerator / denominator);
        numerator %= denominator;
    }
    const bool zeroFraction = numerator == 0;
    QString out;
    if (negative && (whole != 0 || numerator != 0))
        out += u'-';
    Decimal wholeDecimal = Decimal::of(whole);
    const IntegerFill wholeFill(wholeDecimal, s.wholeDigits, s.grouping);
    const Decimal numeratorDecimal = Decimal::of(double(numerator));
    const IntegerFill numeratorFill(numeratorDecimal, s.numeratorDigits, false);
    const QString denominatorText = digitsOf(denominator);
    int wholeIndex = 0, numeratorIndex = 0, denominatorIndex = 0;
    // With no fraction to show, the whole number stands alone and the
    // fraction's places are blank (a whole number of 0 shows as 0).
    const bool blankFraction = zeroFraction && s.wholeDigits > 0;
    for (const Token &token : s.tokens) {
        if (token.type == T::Digit && token.width == 'W') {
            if (blankFraction && whole == 0 && wholeIndex == s.wholeDigits - 1)
                out += u'0';
            else
                wholeFill.append(out, token.ch, wholeIndex);
            ++wholeIndex;
        } else if (token.type == T::Digit && token.width == 'N') {
            // A numerator of 0 still shows its figure (0/1).
            const bool last = numeratorIndex == s.numeratorDigits - 1;
            if (blankFraction)
                out += u' ';
            else
                numeratorFill.append(out,
                                     numerator == 0 && last ? u'0'
                                     : token.ch == u'#'     ? u'?'
                                                            : token.ch,
                                     numeratorIndex);
            ++numeratorIndex;
        } else if (token.type == T::Slash) {
            if (blankFraction) {
                out +=
                    QString(1 + (s.fixedDenominator > 0 ? digitsOf(denominator).size() : 0), u' ');
            } else {
                out += u'/';
                if (s.fixedDenominator > 0)
                    out += denominatorText;
            }
        } else if (token.type == T::Digit && token.width == 'D') {
            if (blankFraction)
                out += u' ';
            else if (denominatorIndex == s.denominatorDigits - 1 &&
                     denominatorIndex < denominatorText.size())
                out += denominatorText.mid(denominatorIndex);
            else if (denominatorIndex < denominatorText.size())
                out += denominatorText[denominatorIndex];
            else if (token.ch == u'0')
                out += u'0';
            else if (token.ch == u'?')
                out += u' ';
            ++denominatorIndex;
        } else if (token.type == T::Literal) {
            out += token.text;
        } else if (token.type == T::Percent) {
            out += u'%';
        }
    }
    return out;
}

// -------------------------------------------------------------- dates

struct Moment
{
    int year = 0, month = 0, day = 0;
    int weekday = 0; // 0 Sunday
    int hour = 0, minute = 0, second = 0, ms = 0;
    qint64 total = 0; // milliseconds, for elapsed times
};

// The fraction of a second that shown figures show, in milliseconds: rounded,
// but never into the next second.
qint64 subSecondMs(const Decimal &seconds, int shown)
{
    Decimal fraction = seconds.fraction();
    fraction.roundTo(shown);
    int part = 0, scale = 1000;
    for (int k = 1; k <= shown; ++k)
        part = part * 10 + (fraction.exp10 > 0 ? 9 : fraction.at(-k) - '0');
    for (int k = 0; k < shown; ++k)
        scale /= 10;
    return qint64(part) * scale;
}

// The day count as a calendar day and time; nothing for a number no date
// can show. As a spreadsheet shows them, once the count of seconds is taken
// to 15 significant digits: a clock's seconds are cut, not rounded
// (10:30:59.6 is 10:30:59), and the fraction of a second it shows is
// rounded but never into the next second; an elapsed time is rounded to
// what it shows (24:00:59.6 is 24:01:00).
std::optional<Moment> momentOf(double serial, NumberFormat::Epoch epoch, int subSecondDigits,
                               bool elapsed)
{
    if (!(std::abs(serial) < 1e11))
        return std::nullopt;
    if (!elapsed && serial < 0)
        return std::nullopt;
    const int shown = std::min(subSecondDigits, 3);
    qint64 ms = 0;
    if (serial == std::floor(serial)) {
        // Whole days, the common case, need no decimal digits.
        ms = qint64(std::abs(serial)) * 86400000;
    } else {
        Decimal seconds = Decimal::of(std::abs(serial) * 86400.0);
        if (elapsed)
            seconds.roundTo(shown);
        for (int p = seconds.integerDigits() - 1; p >= 0; --p)
            ms = ms * 10 + (seconds.at(p) - '0');
        ms *= 1000;
        if (shown > 0)
            ms += subSecondMs(seconds, shown);
    }
    Moment m;
    m.total = ms;
    const qint64 days = ms / 86400000;
    const qint64 ofDay = ms % 86400000;
    m.hour = int(ofDay / 3600000);
    m.minute = int(ofDay / 60000 % 60);
    m.second = int(ofDay / 1000 % 60);
    m.ms = int(ofDay % 1000);
    if (elapsed && serial < 0)
        return m;
    QDate date;
    if (epoch == NumberFormat::Epoch::Day1904) {
        date = QDate(1904, 1, 1).addDays(days);
        m.weekday = int((days + 5) % 7);
    } else {
        // The 1900 count takes 1900 for a leap year: day 60 is a 29 February
        // that never was, and day 0 the 0th of January.
        m.weekday = int((days + 6) % 7);
        if (days == 0 || days == 60) {
            m.year = 1900;
            m.month = days == 0 ? 1 : 2;
            m.day = days == 0 ? 0 : 29;
            return m;
        }
        date = QDate(1899, 12, days < 60 ? 31 : 30).addDays(days);
    }
    if (!date.isValid() || date.year() > 9999)
        return std::nullopt;
    m.year = date.year();
    m.month = date.month();
    m.day = date.day();
    return m;
}

const char *const EnglishMonths[] = {"January",   "February", "March",    "April",
                                     "May",       "June",     "July",     "August",
                                     "September", "October",  "November", "December"};
const char *const EnglishDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                   "Thursday", "Friday", "Saturday"};
const char16_t ChineseWeekdays[] = u"日一二三四五六";

void appendPart(QString &out, const Section &s, qint64 value, int width, bool year = false)
{
    if (!s.dbNum) {
        appendNumber(out, value, width);
        return;
    }
    const ChineseNumerals::Style style = numeralsOf(s);
    QString figures;
    appendNumber(figures, value, year ? width : 1);
    // A date's parts are read as spoken: 十二月, not 一十二月.
    out += year ? ChineseNumerals::digitByDigit(figures, style)
                : ChineseNumerals::counted(figures, style, ChineseNumerals::Tens::Spoken);
}

QString renderDateTime(const Section &s, double value, NumberFormat::Epoch epoch)
{
    // A negative number is a duration at most: no day, month or year.
    const std::optional<Moment> found = s.hasDate && value < 0
                                            ? std::nullopt
                                            : momentOf(value, epoch, s.subSecondDigits, s.elapsed);
    if (!found)
        return NumberFormat::general(value);
    const Moment &m = *found;
    QString out;
    if (s.elapsed && value < 0 && m.total != 0)
        out += u'-';
    const bool chinese = !s.english;
    for (const Token &token : s.tokens) {
        switch (token.type) {
        case T::Literal:
            out += token.text;
            break;
        case T::Year:
            if (token.width == 2)
                appendPart(out, s, m.year % 100, 2, true);
            else
                appendPart(out, s, m.year, 4, true);
            break;
        case T::Month:
            if (token.width <= 2) {
                appendPart(out, s, m.month, token.width);
            } else if (chinese && token.width == 3) {
                appendNumber(out, m.month);
                out += u'月';
            } else if (chinese && token.width == 4) {
                out += ChineseNumerals::counted(digitsOf(m.month), ChineseNumerals::Style::Lower,
                                                ChineseNumerals::Tens::Spoken);
                out += u'月';
            } else {
                const QLatin1StringView name(EnglishMonths[m.month - 1]);
                out += token.width == 3 ? name.first(3) : token.width == 4 ? name : name.first(1);
            }
            break;
        case T::Day:
            if (token.width <= 2) {
                appendPart(out, s, m.day, token.width);
            } else if (chinese) {
                if (token.width == 4)
                    out += u"星期";
                out += QChar(ChineseWeekdays[m.weekday]);
            } else {
                const QLatin1StringView name(EnglishDays[m.weekday]);
                out += token.width == 3 ? name.first(3) : name;
            }
            break;
        case T::Weekday:
            if (token.width == 4)
                out += u"星期";
            out += QChar(ChineseWeekdays[m.weekday]);
            break;
        case T::Hour: {
            int hour = m.hour;
            if (s.twelveHour)
                hour = hour % 12 == 0 ? 12 : hour % 12;
            appendPart(out, s, hour, token.width);
            break;
        }
        case T::Minute:
            appendPart(out, s, m.minute, token.width);
            break;
        case T::Second:
            appendPart(out, s, m.second, token.width);
            break;
        case T::SubSecond: {
            QString figures;
            appendNumber(figures, m.ms, 3);
            out += u'.';
            out += figures.first(token.width);
            break;
        }
        case T::AmPm: {
            const bool pm = m.hour >= 12;
            if (chinese && token.ch == u'A')
                out += pm ? u"下午" : u"上午";
            else
                out += pm ? token.alt : token.text;
            break;
        }
        case T::ElapsedHours:
            appendPart(out, s, m.total / 3600000, token.width);
            break;
        case T::ElapsedMinutes:
            appendPart(out, s, m.total / 60000, token.width);
            break;
        case T::ElapsedSeconds:
            appendPart(out, s, m.total / 1000, token.width);
            break;
        default:
            break;
        }
    }
    return out;
}

QString renderText(const Section &s, const QString &text)
{
    QString out;
    for (const Token &token : s.tokens) {
        if (token.type == T::At)
            out += text;
        else if (token.type == T::Literal)
            out += token.text;
    }
    return out;
}

// Text alone, or General among text; the sign goes first, as with figures.
QString renderLiteral(const Section &s, double value, bool negative)
{
    QString out;
    if (negative)
        out += u'-';
    for (const Token &token : s.tokens) {
        if (token.type == T::Literal)
            out += token.text;
        else if (token.type == T::General)
            out += NumberFormat::general(std::abs(value));
        else if (token.type == T::Percent)
            out += u'%';
    }
    return s.dbNum ? ChineseNumerals::convert(out, numeralsOf(s)) : out;
}

bool meets(const Section &s, double v)
{
    switch (s.conditionOp) {
    case u'<':
        return v < s.conditionValue;
    case u'>':
        return v > s.conditionValue;
    case u'=':
        return v == s.conditionValue;
    case u'!':
        return v != s.conditionValue;
    case u'{':
        return v <= s.conditionValue;
    case u'}':
        return v >= s.conditionValue;
    default:
        return true;
    }
}

// A condition of "below zero" stands for the negative section and shows its
// numbers without a sign; any other keeps the sign ([<=-1] shows -3).
bool negativeOnly(const Section &s)
{
    return (s.conditionOp == u'<' || s.conditionOp == u'{') && s.conditionValue == 0;
}

} // namespace

// ---------------------------------------------------------------- the class

NumberFormat::NumberFormat() = default;

NumberFormat::NumberFormat(QStringView code)
{
    if (code.isEmpty() || code.compare(QLatin1StringView("General"), Qt::CaseInsensitive) == 0)
        return;
    auto sections = std::make_shared<std::vector<Section>>(readSections(code));
    const Section &first = sections->front();
    m_general = false;
    if (first.shape == Shape::DateTime)
        m_kind = first.elapsed ? Kind::Duration : first.hasDate ? Kind::Date : Kind::Time;
    else if (first.shape == Shape::Text)
        m_kind = Kind::Text;
    m_sections = std::move(sections);
}

QString NumberFormat::builtInCode(int id)
{
    return builtInCodeOf(id);
}

NumberFormat NumberFormat::builtIn(int id)
{
    const QString code = builtInCodeOf(id);
    return code.isNull() ? NumberFormat() : NumberFormat(code);
}

QString NumberFormat::format(double value, Epoch epoch) const
{
    if (m_general || !std::isfinite(value))
        return general(value);
    const std::vector<Section> &sections = *m_sections;
    const int count = int(std::min<size_t>(sections.size(), 3));
    const Section *chosen = nullptr;
    bool signShown = value < 0;
    if (sections[0].conditionOp || (count > 1 && sections[1].conditionOp)) {
        if (meets(sections[0], value)) {
            chosen = &sections[0];
        } else if (count > 1 && (meets(sections[1], value) || !sections[1].conditionOp)) {
            chosen = &sections[1];
        } else if (count > 2) {
            chosen = &sections[2];
        }
        if (chosen && chosen->conditionOp && negativeOnly(*chosen))
            signShown = false;
    } else if (count == 1 || value > 0 || (count == 2 && value == 0)) {
        chosen = &sections[0];
    } else if (value < 0) {
        chosen = &sections[1];
        signShown = false;
    } else {
        chosen = &sections[2];
    }
    if (!chosen)
        return general(value);
    const double magnitude = std::abs(value);
    switch (chosen->shape) {
    case Shape::Number:
        return renderFixed(*chosen, magnitude, signShown);
    case Shape::Scientific:
        return renderScientific(*chosen, magnitude, signShown);
    case Shape::Fraction:
        return renderFraction(*chosen, magnitude, signShown);
    case Shape::DateTime:
        return renderDateTime(*chosen, value, epoch);
    case Shape::Text:
        return general(value);
    case Shape::General:
    case Shape::Literal:
        return renderLiteral(*chosen, value, signShown);
    }
    return general(value);
}

namespace {

// The section that shows a text cell: the fourth, or a text section alone.
const Section *textSection(const std::vector<Section> &sections)
{
    if (sections.size() == 4)
        return &sections[3];
    for (const Section &s : sections)
        if (s.shape == Shape::Text)
            return &s;
    return nullptr;
}

} // namespace

QString NumberFormat::formatText(const QString &text) const
{
    const Section *section = m_general ? nullptr : textSection(*m_sections);
    return section ? renderText(*section, text) : text;
}

qsizetype NumberFormat::formattedTextSize(qsizetype length) const
{
    const Section *section = m_general ? nullptr : textSection(*m_sections);
    if (!section)
        return length;
    qsizetype size = 0;
    for (const Token &token : section->tokens)
        size += token.type == T::At ? length : token.type == T::Literal ? token.text.size() : 0;
    return size;
}

QString NumberFormat::general(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    if (!std::isfinite(value))
        return QString::number(value);
    const bool negative = value < 0;
    const int width = negative ? 10 : 11; // the sign takes a place
    const Decimal d = Decimal::of(std::abs(value));
    const int e = d.exp10 - 1;

    Decimal plain = d;
    const int wholeDigits = std::max(d.exp10, 1);
    plain.roundTo(std::max(width - wholeDigits - 1, 0));
    const bool plainFits = d.exp10 <= width && plain.exp10 <= width && !plain.isZero();

    Decimal mantissa = d;
    int exponent = e;
    const int exponentDigits = std::abs(e) >= 100 ? 3 : 2;
    mantissa.exp10 = 1;
    mantissa.roundTo(width - 4 - exponentDigits);
    if (mantissa.exp10 > 1) {
        ++exponent;
        mantissa.exp10 = 1;
    }
    // Small numbers take an exponent when it shows more of their digits.
    const bool usePlain = plainFits && (e >= 0 || plain.count >= mantissa.count);

    QString out;
    if (negative)
        out += u'-';
    if (usePlain) {
        const int whole = plain.integerDigits();
        if (whole == 0)
            out += u'0';
        for (int p = whole - 1; p >= 0; --p)
            out += QLatin1Char(plain.at(p));
        const int decimals = plain.count - whole;
        if (decimals > 0) {
            out += u'.';
            for (int k = 1; k <= plain.count - plain.exp10; ++k)
                out += QLatin1Char(plain.at(-k));
        }
        return out;
    }
    out += QLatin1Char(mantissa.digits[0]);
    if (mantissa.count > 1) {
        out += u'.';
        for (int k = 1; k < mantissa.count; ++k)
            out += QLatin1Char(mantissa.digits[size_t(k)]);
    }
    out += exponent < 0 ? QLatin1StringView("E-") : QLatin1StringView("E+");
    appendNumber(out, std::abs(exponent), 2);
    return out;
}
