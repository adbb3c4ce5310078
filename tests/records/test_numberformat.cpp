// Number formats turn a cell's number into the text the sheet shows. The
// first table is a spreadsheet program's own display: the rows of
// tests/data/formats/make-formats.py as LibreOffice Calc showed them under a
// Chinese locale, exported "as shown" to formats-shown.csv. The tables after
// it hold what that export cannot show, each row saying where its text is
// from.
#include "CalcShown.h"
#include "ChineseNumerals.h"
#include "Exception.h"
#include "NumberFormat.h"
#include "RecordSource.h"
#include "TestSupport.h"

#include <QtTest>
#include <optional>

namespace {

// A code of the form "id 14" stands for built-in format 14: mid(3) drops the three characters of
// "id " and toInt reads the rest. Any other string is taken as a format code. toInt gives 0 for
// text that is no number, so a mistyped id would ask for format 0 and not fail here.
NumberFormat formatNamed(const QString &code)
{
    if (code.startsWith(QLatin1StringView("id ")))
        return NumberFormat::builtIn(code.mid(3).toInt());
    return NumberFormat(code);
}

} // namespace

// Qt Test runs each slot named with _data first, then the slot of the same name once per row that
// it added, so the two names must keep matching. Values streamed into a row go by position: their
// order and types have to be those of the addColumn calls, which is why whole numbers are written
// 60.0 for a double column.
class TestNumberFormat : public QObject
{
    Q_OBJECT

private slots:
    void shownByCalc_data();
    void shownByCalc();
    void formats_data();
    void formats();
    void general_data();
    void general();
    void epochs_data();
    void epochs();
    void kinds_data();
    void kinds();
    void texts_data();
    void texts();
    void chineseNumerals_data();
    void chineseNumerals();
};

void TestNumberFormat::shownByCalc_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    // Rows that are cells of their own are left out here. The expected text is the row's expected
    // field, where the ODS test compares with its calc field.
    for (const CalcShown::Row &row : CalcShown::rows())
        if (!row.isCellOfItsOwn())
            QTest::newRow(qPrintable(row.name)) << row.code << row.typed << row.expected;
}

void TestNumberFormat::shownByCalc()
{
    QFETCH(QString, code);
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    const NumberFormat format = formatNamed(code);
    bool isNumber = false;
    const double value = typed.toDouble(&isNumber);
    QCOMPARE(isNumber ? format.format(value) : format.formatText(typed), shown);
}

void TestNumberFormat::formats_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");

    // Calc reads no 上午/下午 in a code of its own; it shows built-in format
    // 34, whose code this is, as 下午1时45分 (in the table above).
    QTest::newRow("上午/下午 before hours in twelve, as Chinese spreadsheet programs write it")
        << "上午/下午h\"时\"mm\"分\"" << 0.5729166666666666 << "下午1时45分";
    QTest::newRow("上午 in the morning") << "上午/下午h:mm" << 0.375 << "上午9:00";
    // The rest: what spreadsheet programs show by their documented rules,
    // where Calc's display differs or cannot tell. Calc counts days from
    // 1899-12-30 throughout; the programs that write XLSX files count 1900
    // as a leap year, so that their days before March 1900 are one later.
    QTest::newRow("twelve midnight is 12 in twelve hours") << "h AM/PM" << 0.0 << "12 上午";
    // January's 31 days and February's 28 make 59, so day 60 can only be a 29 February, and 1
    // March becomes day 61. The three rows from here hold both sides of that extra day.
    QTest::newRow("the 1900 count's 29 February that never was")
        << "yyyy/m/d" << 60.0 << "1900/2/29";
    QTest::newRow("the day before it") << "yyyy/m/d" << 59.0 << "1900/2/28";
    QTest::newRow("the day after it") << "yyyy/m/d" << 61.0 << "1900/3/1";
    QTest::newRow("day 1 is the first of January 1900") << "yyyy/m/d" << 1.0 << "1900/1/1";
    // Day 0 lies before the first day of the count but is not negative, so it still shows as a
    // date, with 0 as its day of the month.
    QTest::newRow("day 0 is the 0th of January 1900") << "yyyy/m/d" << 0.0 << "1900/1/0";
    QTest::newRow("a negative number is no date and shows as General")
        << "yyyy/m/d" << -1.0 << "-1";
    // 2958466 is one past the upper limit, and the next row's 2958465 is the limit itself;
    // together they catch a bound that is off by one.
    QTest::newRow("a number past the year 9999 is no date and shows as General")
        << "yyyy/m/d" << 2958466.0 << "2958466";
    QTest::newRow("the last day there is") << "yyyy/m/d" << 2958465.0 << "9999/12/31";
    // Only the fraction counts for the hour: 0.75 of 24 hours is 18:00, whatever the 46374 days
    // before it.
    QTest::newRow("a time of day ignores the day count") << "hh:mm" << 46374.75 << "18:00";
    QTest::newRow("mm before seconds is minutes") << "mm:ss" << 60.0 / 86400 << "01:00";
    // A double holds 1e20 without error, but a 64-bit integer ends near 1.8e19 even without a
    // sign, so the figures cannot be made by way of one.
    QTest::newRow("a large number in fixed places shows every figure")
        << "0.00" << 1e20 << "100000000000000000000.00";
    // The section is chosen by the value before rounding: -0.2 is negative and takes the second.
    // Its figure rounds to 0, and the minus shown is the one written in the section.
    QTest::newRow("a negative number rounded to zero keeps the second section's own sign")
        << "0;[Red]-0" << -0.2 << "-0";
    QTest::newRow("an empty format code is General") << "" << 0.1 << "0.1";
    QTest::newRow("a condition for an equal number") << "[=1]\"one\";0" << 1.0 << "one";
    QTest::newRow("an unterminated quote is text to the end") << "0\"kg" << 3.0 << "3kg";
    // An underscore takes the character after it as the width to leave blank. Here none follows,
    // and the code must end without reading past its last character; the backslash in the next row
    // is the same case.
    QTest::newRow("a padding mark that ends the code pads nothing") << "0.0_" << 1.5 << "1.5";
    QTest::newRow("a backslash that ends the code escapes nothing") << "0\\" << 2.0 << "2";
    // 46374 days of 86400 seconds are 4006713600, while a 32-bit int ends at 2147483647. In groups
    // of four figures that is 40, 0671 and 3600, and the zero that opens the middle group is
    // written as one 〇.
    QTest::newRow("elapsed seconds past what an int holds, in Chinese numerals")
        << "[DBNum1][ss]" << 46374.0 << "四十亿〇六百七十一万三千六百";
    // The month needs a date and a negative number has none, so the whole code gives way to
    // General, its elapsed hours included.
    QTest::newRow("a negative duration with a month is no date and shows as General")
        << "[h] mmmm" << -1.5 << "-1.5";
    // The year goes figure by figure, while the month and day are counted. Counting here drops the
    // 一 before 十, giving 十二 for 12, where ChineseNumerals::counted keeps it and gives 一十二.
    QTest::newRow("Chinese numerals named by the locale's numeral byte, as Calc writes them")
        << "[$-1E000804]yyyy\\年m\\月d\\日" << 46374.0 << "二〇二六年十二月十八日";
    QTest::newRow("financial numerals named by the locale's numeral byte")
        << "[$-1F000804]0" << 123.0 << "壹佰贰拾叁";
    // 123456789.123 is 123456789123/1000, a numerator far past 32 bits. The denominator has four
    // figures for nine places, so five spaces follow it and must stay in the expected text.
    QTest::newRow("a fraction of nine-figure places of a large number")
        << "?/?????????" << 123456789.123 << "123456789123/1000     ";
    QTest::newRow("a fifth section is none") << "0;0;0;@;\"x\"" << 7.0 << "7";
    // The h after the mark would show 13 by itself. The expected 13:45:00 has minutes and seconds
    // too, so the section's own code is set aside.
    QTest::newRow("the system time stands for its section")
        << "[$-F400]h" << 0.5729166666666666 << "13:45:00";
}

// No epoch is passed, so these rows also pin down the default count: they expect days counted from
// 1900.
void TestNumberFormat::formats()
{
    QFETCH(QString, code);
    QFETCH(double, value);
    QFETCH(QString, shown);

    QCOMPARE(NumberFormat(code).format(value), shown);
}

void TestNumberFormat::general_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");

    // In a column of normal width (Calc's export has no width, so these are
    // what spreadsheets show on screen): up to 11 characters, the sign
    // counted, an exponent when the whole number does not fit.
    QTest::newRow("a sum's binary noise is not shown") << 0.1 + 0.2 << "0.3";
    // Two figures, the point and eight decimals make eleven characters. In the negative row after
    // it the minus takes one of them, which leaves seven decimals.
    QTest::newRow("a long quotient is cut to eleven characters")
        << 86.33333333333333 << "86.33333333";
    QTest::newRow("a negative long quotient: the sign takes a character")
        << -86.33333333333333 << "-86.3333333";
    QTest::newRow("a number too long for the column gets an exponent")
        << 12345678901234567890.0 << "1.23457E+19";
    QTest::newRow("eleven figures still fit") << 12345678901.0 << "12345678901";
    QTest::newRow("twelve figures do not") << 123456789012.0 << "1.23457E+11";
    // The whole part has eleven figures and would fit, but rounding to it gives 100000000000,
    // which has twelve. The width therefore has to be checked after rounding, not before.
    QTest::newRow("rounding that makes a twelfth figure takes an exponent")
        << 99999999999.7 << "1E+11";
    // In eleven characters the plain form would be 0.000012346, with five figures, while the
    // exponent form shows six. The next row's 0.00001234 takes ten characters and loses nothing,
    // so it stays plain.
    QTest::newRow("a small number shows its figures with an exponent when that shows more of them")
        << 0.0000123456789 << "1.23457E-05";
    QTest::newRow("a small number that fits shows in full") << 0.00001234 << "0.00001234";
    QTest::newRow("a tiny number") << 1e-10 << "1E-10";
    QTest::newRow("a large exponent has three figures") << 1.5e200 << "1.5E+200";
    // Negative zero compares equal to 0.0 but carries a sign bit, which must not reach the text as
    // a minus.
    QTest::newRow("negative zero is zero") << -0.0 << "0";
    // The nearest double lies slightly below 2.675, so writing out too many digits would show
    // 2.67499 and so on.
    QTest::newRow("2.675 as General is as typed") << 2.675 << "2.675";
}

// The static general(), a default-constructed format and the code "General" must all agree, so
// each row goes through the three of them.
void TestNumberFormat::general()
{
    QFETCH(double, value);
    QFETCH(QString, shown);

    QCOMPARE(NumberFormat::general(value), shown);
    QCOMPARE(NumberFormat().format(value), shown);
    QCOMPARE(NumberFormat(QStringLiteral("General")).format(value), shown);
}

void TestNumberFormat::epochs_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("in1900");
    QTest::addColumn<QString>("in1904");

    // The first day of 1904 is day 1462 of the 1900 count: four years of 365 days, the 29 February
    // that never was, and one because 1900 starts at day 1. So 44912 counted from 1904 is 46374
    // counted from 1900.
    QTest::newRow("the same date is 1462 days fewer counted from 1904")
        << "yyyy\"年\"m\"月\"d\"日\"" << 44912.0 << "2022年12月17日"
        << "2026年12月18日";
    QTest::newRow("day 0 of 1904 is its first of January") << "yyyy-mm-dd" << 0.0 << "1900-01-00"
                                                           << "1904-01-01";
    QTest::newRow("the weekday of a 1904 day") << "dddd" << 44912.0 << "星期六"
                                               << "星期五";
    QTest::newRow("a time of day is the same in both") << "h:mm" << 0.25 << "6:00"
                                                       << "6:00";
}

void TestNumberFormat::epochs()
{
    QFETCH(QString, code);
    QFETCH(double, value);
    QFETCH(QString, in1900);
    QFETCH(QString, in1904);

    // One format object serves both counts, since the epoch is given with each call; the first
    // call must leave nothing behind that changes the second.
    const NumberFormat format(code);
    QCOMPARE(format.format(value, NumberFormat::Epoch::Day1900), in1900);
    QCOMPARE(format.format(value, NumberFormat::Epoch::Day1904), in1904);
}

void TestNumberFormat::kinds_data()
{
    QTest::addColumn<QString>("code");
    // The kind travels as an int, so the column needs no metatype for the enum; kinds() casts its
    // result the same way.
    QTest::addColumn<int>("kind");

    using K = NumberFormat::Kind;
    QTest::newRow("General is a number") << "General" << int(K::Number);
    QTest::newRow("fixed places are a number") << "#,##0.00" << int(K::Number);
    QTest::newRow("a day, month and year are a date") << "yyyy/m/d" << int(K::Date);
    QTest::newRow("a month name alone is a date") << "mmmm" << int(K::Date);
    QTest::newRow("a date with a time is a date") << "yyyy/m/d h:mm" << int(K::Date);
    QTest::newRow("hours and minutes are a time") << "h:mm" << int(K::Time);
    QTest::newRow("上午/下午 with hours is a time") << "上午/下午h\"时\"" << int(K::Time);
    QTest::newRow("elapsed hours are a duration") << "[h]:mm:ss" << int(K::Duration);
    // Letters count towards the kind only outside literal text. Were the quoted d of "days" read
    // as a day, a plain number would be taken for a date; the escaped d in the next row is the
    // same trap.
    QTest::newRow("quoted text with a d is no date") << "0.0\" days\"" << int(K::Number);
    QTest::newRow("an escaped d is no date") << "0\\d" << int(K::Number);
    QTest::newRow("a colour is no date") << "[Red]0" << int(K::Number);
    QTest::newRow("a text format is text") << "@" << int(K::Text);
    QTest::newRow("the kind is the first section's") << "0;yyyy" << int(K::Number);
    QTest::newRow("built-in 14 is a date") << "id 14" << int(K::Date);
    QTest::newRow("built-in 46 is a duration") << "id 46" << int(K::Duration);
    QTest::newRow("built-in 32 is a time") << "id 32" << int(K::Time);
    // An unknown id must still give a usable format, which is General and so of kind Number.
    QTest::newRow("an id that is no built-in format is General") << "id 200" << int(K::Number);
}

void TestNumberFormat::kinds()
{
    QFETCH(QString, code);
    QFETCH(int, kind);

    QCOMPARE(int(formatNamed(code).kind()), kind);
}

void TestNumberFormat::texts_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    QTest::newRow("General leaves text as it is") << "General"
                                                  << " a b "
                                                  << " a b ";
    // A lone section applies to text because it holds an @, and its quoted brackets are literals
    // around the text, not a condition.
    QTest::newRow("a single text section") << "\"[\"@\"]\""
                                           << "x"
                                           << "[x]";
    QTest::newRow("the fourth section is the text's") << "0;0;0;\"T:\"@"
                                                      << "x"
                                                      << "T:x";
    // With no @ the text itself is dropped and only the literal remains, unlike the next row,
    // which has no text section and so keeps the text.
    QTest::newRow("a fourth section without @ shows its literal") << "0;0;0;\"none\""
                                                                  << "x"
                                                                  << "none";
    QTest::newRow("three number sections leave text alone") << "0;0;0"
                                                            << "x"
                                                            << "x";
    QTest::newRow("@ twice shows the text twice") << "@\"/\"@"
                                                  << "ab"
                                                  << "ab/ab";
}

void TestNumberFormat::texts()
{
    QFETCH(QString, code);
    QFETCH(QString, text);
    QFETCH(QString, shown);

    QCOMPARE(NumberFormat(code).formatText(text), shown);
}

void TestNumberFormat::chineseNumerals_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");

    QTest::newRow("zero") << "0"
                          << "〇"
                          << "零";
    QTest::newRow("ten") << "10"
                         << "一十"
                         << "壹拾";
    QTest::newRow("a hundred and ten") << "110"
                                       << "一百一十"
                                       << "壹佰壹拾";
    // The inner zero of 1010 is written because a figure follows it; the last zero is not, since
    // nothing comes after it.
    QTest::newRow("a zero inside a group") << "1010"
                                           << "一千〇一十"
                                           << "壹仟零壹拾";
    // Figures are grouped by four from the right, here 1 and 0005. The three zeros before the 5
    // become a single one.
    QTest::newRow("ten thousand and five") << "10005"
                                           << "一万〇五"
                                           << "壹万零伍";
    // The groups are 1, 0001 and 0000. The middle one opens with zeros and gets one zero sign
    // before 一万, and the last, all zeros, adds neither figure nor unit.
    QTest::newRow("a whole group of zeros") << "100010000"
                                            << "一亿〇一万"
                                            << "壹亿零壹万";
    QTest::newRow("a group without its thousands") << "12000345"
                                                   << "一千二百万〇三百四十五"
                                                   << "壹仟贰佰万零叁佰肆拾伍";
    QTest::newRow("leading zeros are no figures") << "0012"
                                                  << "一十二"
                                                  << "壹拾贰";
    QTest::newRow("a sign is no figure: the text is kept, its figures as numerals") << "-12"
                                                                                    << "-一二"
                                                                                    << "-壹贰";
    // Sixteen figures are four groups of four. This row has seventeen, the first length that is no
    // longer counted with units.
    QTest::newRow("past sixteen figures, figure by figure") << "12345678901234567"
                                                            << "一二三四五六七八九〇一二三四五六七"
                                                            << "壹贰叁肆伍陆柒捌玖零壹贰叁肆伍陆柒";
}

void TestNumberFormat::chineseNumerals()
{
    QFETCH(QString, digits);
    QFETCH(QString, lower);
    QFETCH(QString, upper);

    QCOMPARE(ChineseNumerals::counted(digits, ChineseNumerals::Style::Lower), lower);
    QCOMPARE(ChineseNumerals::counted(digits, ChineseNumerals::Style::Upper), upper);
}

// The guiless main makes a QCoreApplication, so the tests run without a display. The moc output is
// included below it because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TestNumberFormat)
#include "test_numberformat.moc"
