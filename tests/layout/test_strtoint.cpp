// The integer syntax every number of the program goes through.
#include "StrToInt.h"

#include <QtTest>

// Both functions under test share one syntax: StrToInt throws on a text that StrToIntDef answers
// with its default.
class TestStrToInt : public QObject
{
    Q_OBJECT
private slots:
    void conversions_data();
    void conversions();
    void errorNamesTheWholeText();
};

void TestStrToInt::conversions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");
    auto ok = [](const char *name, const QString &t, int v) {
        QTest::newRow(name) << t << true << v;
    };
    // The 0 only fills the value column; conversions() does not compare it for an invalid text.
    auto bad = [](const char *name, const QString &t) { QTest::newRow(name) << t << false << 0; };
    ok("12", "12", 12);
    ok("two leading blanks", "  12", 12);
    bad("trailing blank", "12 ");
    ok("plus", "+7", 7);
    ok("minus", "-3", -3);
    ok("leading zeros", "007", 7);
    ok("zero", "0", 0);
    ok("minus zero", "-0", 0);
    bad("decimal point", "1.5");
    bad("comma", "1,5");
    bad("empty", "");
    bad("blanks only", "   ");
    // All the hexadecimal prefixes give 1 x 16 + 10 = 26, in either case.
    ok("$1A", "$1A", 26);
    ok("x1A", "x1A", 26);
    ok("X1a", "X1a", 26);
    ok("0x1A", "0x1A", 26);
    ok("0X1a", "0X1a", 26);
    ok("blank before hex", " $1a", 26);
    // The value sets the limit, not the number of digits.
    ok("hex leading zeros", "$000000001A", 26);
    bad("sign before $", "-$10");
    bad("sign before 0x", "-0x10");
    bad("plus before 0x", "+0x10");
    // Hexadecimal covers the full 32 bits and is taken as a signed pattern, so values from
    // $80000000 up come out negative. Decimal stops at 2147483647.
    ok("$FFFFFFFF", "$FFFFFFFF", -1);
    // Written as a difference because 2147483648 does not fit an int before the minus applies.
    ok("$80000000", "$80000000", -2147483647 - 1);
    bad("$100000000", "$100000000");
    ok("max", "2147483647", 2147483647);
    bad("max + 1", "2147483648");
    ok("min", "-2147483648", -2147483647 - 1);
    bad("min - 1", "-2147483649");
    ok("max with zeros", "0002147483647", 2147483647);
    // Overflow has to be noticed however long the text is, not wrapped round.
    bad("many digits", QString(1000, u'9'));
    bad("lone minus", "-");
    bad("lone plus", "+");
    bad("lone $", "$");
    bad("lone 0x", "0x");
    // Unicode counts these as digits, but only ASCII ones are accepted.
    bad("full-width 12", QStringLiteral("１２"));
    bad("tab before", "\t12");
    bad("blank after sign", "- 3");
    bad("two signs", "--3");
    bad("hex digit in decimal", "12a");
    bad("bad hex digit", "$1G");
    bad("hex with trailing blank", "$1A ");
    bad("prefix 0x with sign inside", "0x-1");
}

void TestStrToInt::conversions()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    if (valid) {
        QCOMPARE(StrToInt(text), value);
        // 4711 is no row's value, so a default returned by mistake shows.
        QCOMPARE(StrToIntDef(text, 4711), value);
    } else {
        QVERIFY_THROWS_EXCEPTION(EConvertError, StrToInt(text));
        QCOMPARE(StrToIntDef(text, 4711), 4711);
    }
}

void TestStrToInt::errorNamesTheWholeText()
{
    // The blanks have to survive in the message, and "%1 and %2" would be mangled if the text went
    // through arg() placeholders.
    const QStringList texts = {"12.5", " 1 ", "", "%1 and %2"};
    for (const QString &text : texts) {
        try {
            StrToInt(text);
            QFAIL("no error");
        } catch (const EConvertError &e) {
            QCOMPARE(e.message(),
                     QStringLiteral("'") + text + QStringLiteral("' is not a valid integer value"));
            QCOMPARE(QString::fromUtf8(e.what()), e.message());
        }
    }
}

// Runs without any application object; the conversions need none.
QTEST_APPLESS_MAIN(TestStrToInt)
#include "test_strtoint.moc"
