#pragma once

#include <QString>
#include <QStringView>

// Chinese numerals as spreadsheets and certificates write numbers: a year
// digit by digit (二〇二六), other numbers counted (十二, 一百零五), in
// everyday figures or in the financial ones that cannot be altered (壹贰叁).
namespace ChineseNumerals {

enum class Style
{
    Lower, // 一二三, 〇
    Upper  // 壹贰叁, 零
};

// How 10 to 19 begin: 一十五 as a number is written out, 十五 as it is read
// (and as a date's month or day is written: 十二月十八日).
enum class Tens
{
    Written,
    Spoken
};

// Each digit of digits (ASCII '0'-'9') as its numeral: "2026" -> 二〇二六.
QString digitByDigit(QStringView digits, Style style);
// A whole number written in ASCII digits as it is counted: "12" -> 一十二,
// "1005" -> 一千〇五 (壹仟零伍), "0" -> 〇. Past 16 digits, digit by digit.
QString counted(QStringView digits, Style style, Tens tens = Tens::Written);
// Every run of digits in text, counted (dropping the group separators
// between its digits); a run after a decimal point digit by digit:
// "12.50" -> 一十二．五〇, the point a full-width one.
QString convert(QStringView text, Style style);

} // namespace ChineseNumerals
