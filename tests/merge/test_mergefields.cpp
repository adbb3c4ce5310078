// Fields in the layout's texts: what a record puts in their place, literal
// braces, dates in a format of their own, and the messages for texts that
// cannot be read or name a field the data lacks.
#include "../records/SheetMaker.h"
#include "CardLayout.h"
#include "CardMerge.h"
#include "Exception.h"
#include "MergeFields.h"
#include "OdsSource.h"
#include "XlsxSource.h"
#include "ZipArchive.h"

#include <QtTest>

// Tests texts with fields at three levels. Most tests build a MergeText from a text and the field
// names, then fill it from a record made by the small helpers below, comparing the result or the
// error's message. A few pass a whole layout through CardMerge, to see which of its texts are read
// and which stay as they are. The last kind makes a small spreadsheet in memory and fills a text
// from the record its reader returns, so that reader and formatter are tested together.
class TestMergeFields : public QObject
{
    Q_OBJECT
private slots:
    void fill_data();
    void fill();
    void badText_data();
    void badText();
    void notADate_data();
    void notADate();
    void yearLast_data();
    void yearLast();
    void lostDigits_data();
    void lostDigits();
    void cardForFillsEnabledLinesAndOffsets();
    void disabledLinesAreLeftAsTheyAre();
    void unknownFieldInAnEnabledLine();
    void emptyFields_data();
    void emptyFields();
    void aTimeFormatTakesASheetsTimeCell_data();
    void aTimeFormatTakesASheetsTimeCell();
};

namespace {

// Values are matched to these names by position, so record() and the records written out below
// must keep this order. The unknown-field messages list the names in it too.
const QStringList Header{QStringLiteral("姓名"), QStringLiteral("日期"), QStringLiteral("奖项"),
                         QStringLiteral("x")};

// Only the date is passed as a whole MergeValue, since tests need it both as a real date and as
// text; the other three are plain text without a date. Prize and x are empty unless given.
MergeRecord record(const QString &name, const MergeValue &date, const QString &prize = {},
                   const QString &x = {})
{
    return {MergeValue{name, {}}, date, MergeValue{prize, {}}, MergeValue{x, {}}};
}

MergeValue text(const QString &t)
{
    // The date stays an invalid QDateTime, so a date format has to read the date out of the text.
    return MergeValue{t, {}};
}

MergeValue dateCell(int y, int m, int d, const QString &shown)
{
    // startOfDay() is the day's first moment in local time, which exists even where a clock change
    // skips midnight.
    return MergeValue{shown, QDate(y, m, d).startOfDay()};
}

// A cell that shows shown and holds raw, as a sheet reader gives it.
MergeValue cell(const QString &shown, const QString &raw, MergeValue::Kind kind,
                const QDateTime &date = {})
{
    // The order differs from the parameters': the date is the second member of MergeValue but the
    // last parameter, so that cells without one can leave it out.
    return MergeValue{shown, date, raw, kind};
}

QString messageOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const Exception &e) {
        return e.message();
    }
    return QStringLiteral("(no error)");
}

} // namespace

void TestMergeFields::fill_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<MergeRecord>("values");
    QTest::addColumn<QString>("filled");
    QTest::addColumn<bool>("hasFields");

    // The shown text 2024/6/30 differs from what the formats below print, so a result tells
    // whether the date or the text was used.
    const MergeRecord zhang = record("张三", dateCell(2024, 6, 30, "2024/6/30"), "一等奖", "50");
    QTest::newRow("a text without fields stays") << "荣誉证书" << zhang << "荣誉证书" << false;
    QTest::newRow("the empty text") << "" << zhang << "" << false;
    QTest::newRow("one field is the record's value") << "{姓名}" << zhang << "张三" << true;
    QTest::newRow("fields among words")
        << "授予{姓名}同学{奖项}。" << zhang << "授予张三同学一等奖。" << true;
    QTest::newRow("the same field twice") << "{姓名}/{姓名}" << zhang << "张三/张三" << true;
    // A doubled brace is one literal brace, so 姓名 here is plain text and hasFields is false.
    QTest::newRow("doubled braces are braces") << "{{姓名}}" << zhang << "{姓名}" << false;
    // Read from the left: two braces give a literal one, the third opens the field, the first
    // closing brace ends it and the last two give a literal one.
    QTest::newRow("a field inside literal braces") << "{{{姓名}}}" << zhang << "{张三}" << true;
    QTest::newRow("a date field without a format is its text as shown")
        << "{日期}" << zhang << "2024/6/30" << true;
    QTest::newRow("a date cell in a Chinese format")
        << "{日期:yyyy年M月d日}" << zhang << "2024年6月30日" << true;
    QTest::newRow("a date cell in a format with leading zeros")
        << "{日期:dd.MM.yyyy}" << zhang << "30.06.2024" << true;
    QTest::newRow("a date written as ISO text")
        << "{日期:yyyy年M月d日}" << record("李四", text("2025-01-05")) << "2025年1月5日" << true;
    // Only the first colon divides name from format; the one in h:mm belongs to the format.
    QTest::newRow("an ISO date and time as text")
        << "{日期:M月d日 h:mm}" << record("李四", text("2025-01-05T08:30:00")) << "1月5日 8:30"
        << true;
    QTest::newRow("a date written with slashes, month and day without a leading zero")
        << "{日期:yyyy年M月d日}" << record("李四", text("2026/1/5")) << "2026年1月5日" << true;
    QTest::newRow("a date written with hyphens, month and day without a leading zero")
        << "{日期:yyyy-MM-dd}" << record("李四", text("2026-1-5")) << "2026-01-05" << true;
    QTest::newRow("a date written with points, month and day without a leading zero")
        << "{日期:yyyy年M月d日}" << record("李四", text("2026.1.5")) << "2026年1月5日" << true;
    QTest::newRow("a date written with 年, 月 and 日")
        << "{日期:yyyy-MM-dd}" << record("李四", text("2026年1月5日")) << "2026-01-05" << true;
    // The text's zeros are not carried over: the date is read first and then written with M/d, so
    // 01月05日 gives 1/5.
    QTest::newRow("a date written with 年, 月 and 日 and leading zeros")
        << "{日期:M/d}" << record("李四", text("2026年01月05日")) << "1/5" << true;
    QTest::newRow("a date written with 年, 月 and 日 and blanks between the parts")
        << "{日期:yyyy/M/d}" << record("李四", text("2026 年 12 月 18 日")) << "2026/12/18" << true;
    QTest::newRow("a month of two figures and a day of one")
        << "{日期:d日}" << record("李四", text("2026/12/5")) << "5日" << true;
    QTest::newRow("slashes and leading zeros, as before")
        << "{日期:yyyy年M月d日}" << record("李四", text("2026/12/18")) << "2026年12月18日" << true;
    // The hour may have one figure in the text; hh then pads it, so 8:05 prints as 08:05.
    QTest::newRow("a date written with slashes and a time of day")
        << "{日期:M月d日 hh:mm}" << record("李四", text("2026/1/5 8:05")) << "1月5日 08:05" << true;
    QTest::newRow("a date written with 年, 月 and 日 and a time with seconds")
        << "{日期:h:mm:ss}" << record("李四", text("2026年1月5日 13:45:30")) << "13:45:30" << true;
    QTest::newRow("a date text with blanks around it")
        << "{日期:yyyy年M月d日}" << record("李四", text(" 2026/1/5 ")) << "2026年1月5日" << true;
    // The year is written figure by figure, 二〇二六, while month and day are written as numbers.
    QTest::newRow("a date written as text in Chinese numerals")
        << "{日期:[DBNum1]yyyy年M月d日}" << record("李四", text("2026/1/5")) << "二〇二六年一月五日"
        << true;
    // The brackets are ordinary characters that show where the empty value went. Without a format
    // an empty value is no error.
    QTest::newRow("an empty value prints nothing")
        << "[{奖项}]" << record("王五", text("")) << "[]" << true;
    // Only the layout's text is searched for fields, never a value put into it, so data cannot
    // bring in fields of its own.
    QTest::newRow("a value with braces is not read again")
        << "{姓名}" << record("{奖项}", text("")) << "{奖项}" << true;
    QTest::newRow("a field in a position") << "{x}" << zhang << "50" << true;
    QTest::newRow("full-width braces as a Chinese input method types them")
        << "授予｛姓名｝同学" << zhang << "授予张三同学" << true;
    QTest::newRow("full-width braces and a full-width colon before the format")
        << "｛日期：yyyy年M月d日｝" << zhang << "2024年6月30日" << true;
    QTest::newRow("full-width braces with an ASCII colon")
        << "｛日期:M月d日｝" << zhang << "6月30日" << true;
    QTest::newRow("ASCII braces with a full-width colon")
        << "{日期：yyyy年}" << zhang << "2024年" << true;
    // After the full-width colon has ended the name, the ASCII colon in h:mm is part of the
    // format.
    QTest::newRow("the first colon of either kind ends the name; later ones are the format's")
        << "｛日期：h:mm｝" << record("李四", text("2025-01-05T08:30:00")) << "8:30" << true;
    QTest::newRow("doubled full-width braces are full-width braces")
        << "｛｛姓名｝｝" << zhang << "｛姓名｝" << false;
    QTest::newRow("ASCII and full-width fields side by side")
        << "{姓名}｛奖项｝" << zhang << "张三一等奖" << true;
    // Each full-width pair becomes one full-width brace, and the ASCII field between them is still
    // filled.
    QTest::newRow("doubled full-width braces around an ASCII field")
        << "｛｛{姓名}｝｝" << zhang << "｛张三｝" << true;

    const QDateTime december18(QDate(2026, 12, 18), QTime(0, 0), Qt::UTC);
    // Here the shown text and the raw value differ in three of the four cells, so a result proves
    // which was used. The time cell's date is 1899-12-30, day zero of spreadsheet dates, with
    // 13:45 on it.
    const MergeRecord formatted{
        text("张三"), cell("2026年12月18日", "2026-12-18", MergeValue::Kind::Date, december18),
        cell("¥1,234.50", "1234.5", MergeValue::Kind::Number),
        cell("1:45 下午", "13:45:00", MergeValue::Kind::Time,
             QDateTime(QDate(1899, 12, 30), QTime(13, 45), Qt::UTC))};
    QTest::newRow("a number cell prints as the sheet shows it")
        << "{奖项}" << formatted << "¥1,234.50" << true;
    QTest::newRow("raw gives a number cell's value in its plain form")
        << "{奖项:raw}" << formatted << "1234.5" << true;
    QTest::newRow("raw gives a date cell's value in ISO form")
        << "{日期:raw}" << formatted << "2026-12-18" << true;
    QTest::newRow("raw gives a time cell's value as hours, minutes and seconds")
        << "{x:raw}" << formatted << "13:45:00" << true;
    QTest::newRow("raw of a text is the text") << "{姓名:raw}" << formatted << "张三" << true;
    // The format works on the cell's time, not on the shown "1:45 下午"; otherwise the afternoon
    // hour would not come out as 13.
    QTest::newRow("a time cell in a time format") << "{x:hh:mm}" << formatted << "13:45" << true;
    // Month and day are read as numbers, 12 as 十二 and 18 as 十八, but the year goes figure by
    // figure.
    QTest::newRow("a date cell in Chinese numerals, as certificates write dates")
        << "{日期:[DBNum1]yyyy年M月d日}" << formatted << "二〇二六年十二月十八日" << true;
    QTest::newRow("a date cell in financial numerals")
        << "{日期:[DBNum2]yyyy年M月d日}" << formatted << "贰零贰陆年拾贰月拾捌日" << true;
    // The prefix counts in lower case too. Only figures change: the quoted 年度 is copied, and the
    // month's short name Dec has no figures to turn.
    QTest::newRow("Chinese numerals keep quoted text and names as they are")
        << "{日期:[dbnum1]yyyy'年度' MMM}" << formatted << "二〇二六年度 Dec" << true;
    QTest::newRow("a time in Chinese numerals")
        << "{x:[DBNum1]h时m分}" << formatted << "十三时四十五分" << true;
    // 123456789012345 has exactly 15 digits, the most that is accepted, so the cell prints as
    // shown.
    QTest::newRow("fifteen digits of a number cell are all kept")
        << "{奖项}"
        << MergeRecord{text(""), text(""),
                       cell("1.23457E+14", "123456789012345", MergeValue::Kind::Number)}
        << "1.23457E+14" << true;
    // The digits are checked when a field is filled in, so a damaged number in column 奖项 does not
    // stop a text that uses only 姓名.
    QTest::newRow("a number cell that lost digits in a field no text uses is no fault")
        << "{姓名}"
        << MergeRecord{text("张三"), text(""),
                       cell("4.40106E+17", "440106200801011300", MergeValue::Kind::Number)}
        << "张三" << true;
    // The kind of the cell decides, not the look of its value: text keeps its 18 figures, so there
    // is nothing to refuse.
    QTest::newRow("eighteen figures typed as text are text")
        << "{奖项}" << MergeRecord{text(""), text(""), text("440106200801011234")}
        << "440106200801011234" << true;
}

void TestMergeFields::fill()
{
    QFETCH(QString, text);
    QFETCH(MergeRecord, values);
    QFETCH(QString, filled);
    QFETCH(bool, hasFields);
    // The text is read once, against the field names; fill() then takes the record. The last
    // argument is where the text stands, for use in messages.
    const MergeText merged(text, Header, "line 2's text");
    QCOMPARE(merged.fill(values), filled);
    // Depends on the text alone: an empty value still leaves hasFields true.
    QCOMPARE(merged.hasFields(), hasFields);
}

void TestMergeFields::badText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown field")
        << "授予{班级}"
        << "Unknown field {班级} in line 2's text; the data's fields are: 姓名, 日期, 奖项, x";
    // The message gives the name without its format, since it is the name that has to match a
    // column.
    QTest::newRow("unknown field with a format")
        << "{生日:yyyy}"
        << "Unknown field {生日} in line 2's text; the data's fields are: 姓名, 日期, 奖项, x";
    // Names are not trimmed, and the message keeps the blank so that the difference from 姓名 can be
    // seen.
    QTest::newRow("field names are exact")
        << "{ 姓名}"
        << "Unknown field { 姓名} in line 2's text; the data's fields are: 姓名, 日期, 奖项, x";
    QTest::newRow("an opening brace without a close")
        << "{姓名"
        << "Unmatched '{' in line 2's text: \"{姓名\"";
    // A second opening brace before the first is closed makes the first one the unmatched one,
    // though a complete field follows.
    QTest::newRow("an opening brace before another field")
        << "{a {姓名}"
        << "Unmatched '{' in line 2's text: \"{a {姓名}\"";
    QTest::newRow("a lone closing brace") << "姓名}"
                                          << "Unmatched '}' in line 2's text: \"姓名}\"";
    QTest::newRow("an empty field") << "{}"
                                    << "A field without a name in line 2's text: \"{}\"";
    QTest::newRow("a format without a name")
        << "{:yyyy}"
        << "A field without a name in line 2's text: \"{:yyyy}\"";
    // The name is reported in ASCII braces whichever kind the text used; messages about unmatched
    // braces keep the kind typed.
    QTest::newRow("an unknown field in full-width braces")
        << "｛班级｝"
        << "Unknown field {班级} in line 2's text; the data's fields are: 姓名, 日期, 奖项, x";
    // The full-width brace does not count as the close, so the error is the opening brace.
    QTest::newRow("a full-width brace closes only a full-width one")
        << "{姓名｝"
        << "Unmatched '{' in line 2's text: \"{姓名｝\"";
    QTest::newRow("a full-width opening brace without a close")
        << "荣获｛奖项"
        << "Unmatched '｛' in line 2's text: \"荣获｛奖项\"";
    QTest::newRow("a lone full-width closing brace")
        << "奖项｝"
        << "Unmatched '｝' in line 2's text: \"奖项｝\"";
    QTest::newRow("a full-width colon without a name")
        << "｛：yyyy｝"
        << "A field without a name in line 2's text: \"｛：yyyy｝\"";
}

void TestMergeFields::badText()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    // The constructor itself throws, so a faulty text is reported before there is a record to fill
    // in.
    QCOMPARE(messageOf([&] { MergeText(text, Header, "line 2's text"); }), message);
}

void TestMergeFields::notADate_data()
{
    QTest::addColumn<MergeValue>("value");
    QTest::newRow("words") << text("六月");
    // An empty value prints nothing in a plain field, but once a date format is asked for it is an
    // error.
    QTest::newRow("an empty cell") << text("");
    // The form is right, but February has no 30th: the calendar is checked as well as the pattern.
    QTest::newRow("a month that has no thirtieth day") << text("2026/2/30");
    QTest::newRow("a thirteenth month") << text("2026-13-1");
    QTest::newRow("two kinds of separator") << text("2026/1-5");
    QTest::newRow("a year of two figures") << text("26/1/5");
    QTest::newRow("年 and 月 without 日") << text("2026年1月5");
    QTest::newRow("a date with words after it") << text("2026/1/5 前");
    // A wrong time spoils the whole value; the date in front of it is not used alone.
    QTest::newRow("a time of day that does not exist") << text("2026/1/5 25:00");
    QTest::newRow("figures without separators") << text("20260105");
}

void TestMergeFields::notADate()
{
    QFETCH(MergeValue, value);
    // Built outside the try, since the text is correct; only fill() may throw here.
    const MergeText merged("{日期:yyyy年M月d日}", Header, "line 4's text");
    try {
        merged.fill(record("张三", value));
        QFAIL("filled in a date that is not one");
    } catch (const EFieldError &e) {
        // The message quotes the cell's own text, so the user can find it in the data.
        QCOMPARE(e.message(),
                 QStringLiteral("The field {日期} in line 4's text is not a date: \"%1\"")
                     .arg(value.text));
    }
}

void TestMergeFields::yearLast_data()
{
    QTest::addColumn<QString>("value");
    // Refused although 18 cannot be a month: another record in the same column may hold 5/1/2026,
    // which reads either way.
    QTest::newRow("a day past the twelfth, so that only one reading is a date")
        << QStringLiteral("18/12/2026");
    QTest::newRow("a day and a month that are dates either way round")
        << QStringLiteral("5/1/2026");
    QTest::newRow("points, as some of Europe writes dates") << QStringLiteral("18.12.2026");
    QTest::newRow("hyphens and leading zeros") << QStringLiteral("05-01-2026");
}

// With the year last, day and month cannot be told apart for all the
// records of a column: none is taken, and the message says how to write it.
void TestMergeFields::yearLast()
{
    QFETCH(QString, value);
    const MergeText merged("{日期:yyyy年M月d日}", Header, "line 4's text");
    try {
        merged.fill(record("张三", text(value)));
        QFAIL("filled in a date whose day and month could be either way round");
    } catch (const EFieldError &e) {
        // Unlike the plain "is not a date" message, this one adds the reason and an example to
        // copy.
        QCOMPARE(e.message(), QStringLiteral("The field {日期} in line 4's text is not a date: "
                                             "\"%1\" (with the year last, the day and the month "
                                             "could be either way round: write the year first, "
                                             "as 2026/12/18)")
                                  .arg(value));
    }
}

void TestMergeFields::lostDigits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<MergeValue>("value");

    // Eighteen digits, three more than the 15 a spreadsheet keeps for a number.
    const MergeValue id = cell("4.40106E+17", "440106200801011300", MergeValue::Kind::Number);
    QTest::newRow("an ID number stored as a number, as the sheet shows it") << "{奖项}" << id;
    QTest::newRow("the same in its plain form") << "{奖项:raw}" << id;
    // The digits are checked before the date is: the error is about the lost digits, not about a
    // value that is no date.
    QTest::newRow("the same in a date format") << "{奖项:yyyy}" << id;
    // The part before the decimal point has 16 figures, over the limit of 15 even without the 5
    // after the point; the sign is not a figure.
    QTest::newRow("sixteen figures of a negative number with a decimal part")
        << "号码{奖项}" << cell("-1.23457E+15", "-1234567890123456.5", MergeValue::Kind::Number);
}

void TestMergeFields::lostDigits()
{
    QFETCH(QString, text);
    QFETCH(MergeValue, value);
    const MergeText merged(text, Header, "line 3's text");
    try {
        // 奖项 is the third name in Header, so the value goes third. The text uses no other field,
        // which is why the first two can be blank and x can be left off.
        merged.fill(MergeRecord{MergeValue(), MergeValue(), value});
        QFAIL("printed a number that lost its last digits");
    } catch (const EFieldError &e) {
        // The message quotes the raw value, 440106200801011300, and not the shown 4.40106E+17, in
        // which the figures cannot be recognised.
        QCOMPARE(e.message(),
                 QStringLiteral("The field {奖项} in line 3's text holds the number %1, which has "
                                "more than 15 digits: the spreadsheet keeps only 15, so its last "
                                "digits are lost. Format the column as text in the spreadsheet "
                                "and type the numbers again")
                     .arg(value.raw));
    }
}

void TestMergeFields::cardForFillsEnabledLinesAndOffsets()
{
    TCardLayout layout;
    layout.line(1).Text = "荣誉证书 {{No.}}";
    layout.line(2) = TPrintLine{true, "{x}", "80", "{姓名}", {"黑体", 14}};
    layout.XOffset = "{x}";
    layout.YOffset = "-2";
    // One CardMerge holds the layout's texts already read; cardFor() then gives a filled card for
    // each record.
    const CardMerge merge(layout, Header);
    const TCardLayout card = merge.cardFor(record("张三", text(""), "", "12"));

    TCardLayout expected = layout;
    // A text without fields is still filled, because its doubled braces must become single ones.
    expected.line(1).Text = "荣誉证书 {No.}";
    expected.line(2).X = "12";
    expected.line(2).Text = "张三";
    expected.XOffset = "12";
    QCOMPARE(card, expected);
}

void TestMergeFields::disabledLinesAreLeftAsTheyAre()
{
    TCardLayout layout;
    // Has to be switched off, as it is enabled in a new layout; with it on, the faulty offset
    // below would be read and refused.
    layout.line(1).Enabled = false;
    // Each text here would throw if it were read: the X has no closing brace and 班级 is not a field
    // of the data.
    layout.line(3) = TPrintLine{false, "{nowhere", "0", "{班级}", {}};
    // Nothing enabled reads the offsets either.
    layout.XOffset = "{x";
    const CardMerge merge(layout, Header);
    QCOMPARE(merge.cardFor(record("张三", text(""))), layout);
}

void TestMergeFields::unknownFieldInAnEnabledLine()
{
    TCardLayout layout;
    layout.line(7) = TPrintLine{true, "10", "{y}", "", {}};
    // The message names the line and which of its texts is at fault, here Y.
    QCOMPARE(messageOf([&] { CardMerge(layout, Header); }),
             QStringLiteral("Unknown field {y} in line 7's Y; the data's fields are: 姓名, 日期, "
                            "奖项, x"));
    layout.line(7).Y = "10";
    layout.YOffset = "{dy}";
    QCOMPARE(messageOf([&] { CardMerge(layout, Header); }),
             QStringLiteral("Unknown field {dy} in the Y offset; the data's fields are: 姓名, "
                            "日期, 奖项, x"));
    // Where else the field may be, when the caller knows.
    QCOMPARE(messageOf([&] {
                 // The text this function returns is put after the list of fields, behind a
                 // semicolon.
                 CardMerge(layout, Header,
                           [] { return QStringLiteral("it may be on another sheet"); });
             }),
             QStringLiteral("Unknown field {dy} in the Y offset; the data's fields are: 姓名, "
                            "日期, 奖项, x; it may be on another sheet"));
}

void TestMergeFields::aTimeFormatTakesASheetsTimeCell_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("cell");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("filled");

    // The hours count from 1899-12-30: 1108329 is 46180 days of 24 hours and 9 hours more, which
    // is 2026-06-07 at 09:00. The time format shows only the 9 hours left over.
    QTest::newRow("an ODS date and time shown under a time format")
        << "ods"
        << QByteArray("<table:table-cell office:value-type=\"time\" "
                      "office:time-value=\"PT1108329H00M00S\"><text:p>09:00</text:p>"
                      "</table:table-cell>")
        << "{时间:hh:mm}"
        << "09:00";
    // The same cell, asked for its date: the 46180 whole days must not be dropped because the
    // sheet showed just a time.
    QTest::newRow("an ODS date and time shown under a time format keeps its date")
        << "ods"
        << QByteArray("<table:table-cell office:value-type=\"time\" "
                      "office:time-value=\"PT1108329H00M00S\"><text:p>09:00</text:p>"
                      "</table:table-cell>")
        << "{时间:yyyy年M月d日 H时}"
        << "2026年6月7日 9时";
    // The type is date, but the value is an ISO time with no day, and a time format must still
    // take it.
    QTest::newRow("an XLSX date cell holding a time alone")
        << "xlsx" << QByteArray("<c r=\"A2\" t=\"d\"><v>13:45:00</v></c>") << "{时间:hh:mm}"
        << "13:45";
}

void TestMergeFields::aTimeFormatTakesASheetsTimeCell()
{
    QFETCH(QString, kind);
    // The fetched names hide the helpers text() and cell() inside this test; here cell is the XML
    // of one cell.
    QFETCH(QByteArray, cell);
    QFETCH(QString, text);
    QFETCH(QString, filled);

    std::unique_ptr<RecordSource> source;
    if (kind == QLatin1String("ods")) {
        // The smallest sheet with one record: a row naming the field 时间, then a row holding the
        // cell under test.
        const QByteArray rows = "<table:table-row><table:table-cell office:value-type=\"string\">"
                                "<text:p>时间</text:p></table:table-cell></table:table-row>"
                                "<table:table-row>" +
                                cell + "</table:table-row>";
        source = openOdsSource(ZipArchive::fromMemory(SheetMaker::ods(rows), "t.ods", "ODS"), {});
    } else {
        // The references matter: the name stands in A1, and the tested cell says A2 itself, so its
        // row must be number 2.
        const QByteArray rows =
            "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>时间</t></is></c></row><row r=\"2\">" +
            cell + "</row>";
        source =
            openXlsxSource(ZipArchive::fromMemory(SheetMaker::xlsx(rows), "t.xlsx", "XLSX"), {});
    }
    MergeRecord record;
    // Takes the first record and fails if the reader finds none, before the empty record is filled
    // in.
    QVERIFY(source->next(record));
    // The names come from the sheet's own header, not from Header above, so the field is found
    // only if the reader took row 1 as names.
    QCOMPARE(MergeText(text, source->header(), "line 1's text").fill(record), filled);
}

QTEST_GUILESS_MAIN(TestMergeFields)
#include "test_mergefields.moc"

void TestMergeFields::emptyFields_data()
{
    // Qt Test finds the slots through the class's meta-object, so a test defined after the main
    // macro runs like the rest.
    QTest::addColumn<QString>("text");
    QTest::addColumn<MergeRecord>("values");
    QTest::addColumn<QStringList>("empty");
    const MergeRecord zhang = record("张三", dateCell(2024, 6, 30, "2024/6/30"), "一等奖", "50");
    QTest::newRow("every field has a value") << "{姓名}{奖项}" << zhang << QStringList();
    QTest::newRow("an empty name")
        << "授予{姓名}同学" << record("", text("")) << QStringList{"姓名"};
    QTest::newRow("a name of blanks only is as good as none")
        << "｛姓名｝" << record(" \u3000 ", text("")) << QStringList{"姓名"};
    // The order is the text's, 奖项 first, although 姓名 comes first in Header; the second 奖项 is not
    // listed again.
    QTest::newRow("each empty field once, in the text's order")
        << "{奖项}{姓名}{奖项}" << record("", text("")) << QStringList{"奖项", "姓名"};
    // The shown text is empty, but the cell holds a real date that a format can print, so the
    // field is not empty.
    QTest::newRow("a date cell is a value even without text")
        << "{日期:yyyy}" << record("张三", dateCell(2024, 6, 30, "")) << QStringList();
    QTest::newRow("literal text alone has no fields") << "荣誉证书" << zhang << QStringList();
}

void TestMergeFields::emptyFields()
{
    QFETCH(QString, text);
    QFETCH(MergeRecord, values);
    QFETCH(QStringList, empty);
    // Empty fields are returned by name rather than thrown, so the caller decides whether they
    // matter.
    QCOMPARE(MergeText(text, Header, "line 2's text").emptyFields(values), empty);
}
