// The print job's steps against a printer that records them: conversion order,
// where a job stops, the font that each shift is measured on.
#include "CardLayout.h"
#include "CardLayouts.h"
#include "Exception.h"
#include "PrintCard.h"
#include "RecordingPrinter.h"

#include <QRegularExpression>
#include <QtTest>
#include <limits>

// Almost every test builds a layout, prints it through a RecordingPrinter and compares the calls
// it kept. Since the whole list is often compared, an added, dropped or reordered call on the
// surface shows up here even if the printed card would look the same.
class TestPrintCard : public QObject
{
    Q_OBJECT
private slots:
    void mmToDevice_data();
    void mmToDevice();
    void oneLine_data();
    void oneLine();
    void linesInOrderEachShiftedByTheFontBefore();
    void previousLineFontMovesTheNext_data();
    void previousLineFontMovesTheNext();
    void everyJobStartsFromTheInitialFont();
    void sizeBelowOnePointPrintsAtTheDefault_data();
    void sizeBelowOnePointPrintsAtTheDefault();
    void disabledLinesAreNotTouched();
    void emptyTextStillSetsTheFont();
    void noLineEnabledStillMakesOnePage();
    void failingPosition_data();
    void failingPosition();
    void beginDocFailureDrawsNothing();
    void endDocFailure();
    void endDocFailureAfterFailingLine();
    void lineInABox_data();
    void lineInABox();
    void boxValuesThePrintJobRefuses_data();
    void boxValuesThePrintJobRefuses();
    void eachLineIsPlacedJustBeforeItIsDrawn();
};

// Needed for the box columns in the tables further down, whose values are stored as QVariant.
Q_DECLARE_METATYPE(TLineBox)

using CardLayouts::emptyLayout;
using CardLayouts::enable;

namespace {

// The ink call expected before each line; no layout in these tests asks for another colour.
const QString Green = QStringLiteral("color 0,128,0");
// Two average widths of the initial 8-point "MS Sans Serif" in RecordingPrinter.
constexpr int InitialWidth = 8 * 10 + 13;

// The calls for one line without a box, in the order they must come. The width belongs to the font
// still on the surface, the one of the line before, and is asked for before the new name and size
// are set. So width is never the width of face and size given here.
QStringList lineCalls(int width, const QString &face, int size, int x, int y, const QString &text)
{
    return {QStringLiteral("width %1").arg(width), Green, QStringLiteral("name ") + face,
            QStringLiteral("size %1").arg(size),
            QStringLiteral("TextOut %1,%2 ").arg(x).arg(y) + text};
}

// Wraps the lines in what surrounds a job. The font is reset before the document begins, and an
// empty list leaves just the three outer calls.
QStringList job(const QStringList &lines)
{
    return QStringList{QStringLiteral("resetFont"), QStringLiteral("BeginDoc")} + lines +
           QStringList{QStringLiteral("EndDoc")};
}

// Counts the texts drawn, whatever their position; a true comparison adds 1.
int textOuts(const QStringList &calls)
{
    int n = 0;
    for (const QString &call : calls)
        n += call.startsWith(QLatin1String("TextOut"));
    return n;
}

} // namespace

// The result is mm * dpi / 25.4, rounded to the nearest pixel and held within int. 50 mm at 300
// dpi is 590.55 and becomes 591. The millimetres are 64 bits wide because a position and its
// offset are added first, and two ints can add up to more than an int.
void TestPrintCard::mmToDevice_data()
{
    QTest::addColumn<qint64>("mm");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("pixels");
    QTest::newRow("50 at 600") << qint64(50) << 600 << 1181;
    QTest::newRow("50 at 300") << qint64(50) << 300 << 591;
    QTest::newRow("48 at 600") << qint64(48) << 600 << 1134;
    QTest::newRow("-2 at 600") << qint64(-2) << 600 << -47;
    QTest::newRow("zero") << qint64(0) << 600 << 0;
    QTest::newRow("1 at 600 rounds up") << qint64(1) << 600 << 24;
    // -23.6 goes to -24, the mirror image of the row above. Adding a half and cutting off the
    // fraction would give -23.
    QTest::newRow("-1 at 600 rounds down") << qint64(-1) << 600 << -24;
    QTest::newRow("127 at 600 is exact") << qint64(127) << 600 << 3000;
    QTest::newRow("A4 width at 600") << qint64(210) << 600 << 4961;
    QTest::newRow("A4 height at 1200") << qint64(297) << 1200 << 14031;
    QTest::newRow("13 at 72") << qint64(13) << 72 << 37;
    QTest::newRow("-13 at 72") << qint64(-13) << 72 << -37;
    QTest::newRow("1000 at 96") << qint64(1000) << 96 << 3780;
    // The product, 53,687,091,600, is far beyond 32 bits although the result fits, so the
    // multiplication must not be done in int.
    QTest::newRow("largest that fits") << qint64(89478486) << 600 << 2113665024;
    QTest::newRow("most negative that fits") << qint64(-89478487) << 600 << -2113665047;
    // Twice the largest int, the greatest sum a position and an offset can reach. At 1 dpi it
    // still has an exact answer, so only the result is limited, not the input.
    QTest::newRow("two whole int ranges") << qint64(4294967294) << 1 << 169093201;
    QTest::newRow("too far right stays at the end")
        << qint64(4294967294) << 600 << std::numeric_limits<int>::max();
    // Twice the smallest int, the other end of the possible sums. It stops at the smallest int
    // instead of wrapping round to the right-hand side.
    QTest::newRow("too far left stays at the end")
        << qint64(-4294967296) << 600 << std::numeric_limits<int>::min();
    QTest::newRow("just past int") << qint64(91000000) << 600 << std::numeric_limits<int>::max();
}

void TestPrintCard::mmToDevice()
{
    QFETCH(qint64, mm);
    QFETCH(int, dpi);
    QFETCH(int, pixels);
    QCOMPARE(MmToDevice(mm, dpi), pixels);
}

void TestPrintCard::oneLine_data()
{
    QTest::addColumn<int>("dpiX");
    QTest::addColumn<int>("dpiY");
    QTest::addColumn<int>("margin");
    QTest::addColumn<QStringList>("positions"); // X, Y, XOffset, YOffset
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");

    // The first line is shifted right by two average widths of the initial font, 2 * 93 = 186
    // pixels.
    const int shift = 2 * InitialWidth;
    // Across, 50 mm is 1181 pixels plus the shift. Down, 50 - 2 = 48 mm is 1134, less the margin
    // of 100. The margin is taken from Y only.
    QTest::newRow("50, 50 with offset 0, -2")
        << 600 << 600 << 100 << QStringList{"50", "50", "0", "-2"} << 1181 + shift << 1134 - 100;
    QTest::newRow("each axis at its own resolution")
        << 300 << 600 << 0 << QStringList{"50", "50", "0", "-2"} << 591 + shift << 1134;
    // Position and offset are added in millimetres and then converted once. Down, 17 mm is 401.57
    // and gives 402; converting 20 and -3 separately would give 472 - 71 = 401.
    QTest::newRow("offsets add") << 600 << 600 << 0 << QStringList{"10", "20", "5", "-3"}
                                 << 354 + shift << 402;
    // Both spellings of hexadecimal are accepted, and 32 in hexadecimal is the same 50 mm as in
    // the first row.
    QTest::newRow("hexadecimal positions")
        << 600 << 600 << 0 << QStringList{"$32", "0x32", "0", "-2"} << 1181 + shift << 1134;
    // 118 - 300 is negative and is passed on as it is; a line above the printable area is not
    // moved down into it.
    QTest::newRow("above the printable area")
        << 600 << 600 << 300 << QStringList{"10", "5", "0", "0"} << 236 + shift << 118 - 300;
    // The sums lie outside int in both directions. X is already at the largest int when the shift
    // of 186 is added, so that addition must not wrap either.
    QTest::newRow("sums beyond int do not wrap")
        << 600 << 600 << 0 << QStringList{"2147483647", "-2147483648", "2147483647", "-1"}
        << std::numeric_limits<int>::max() << std::numeric_limits<int>::min();
}

void TestPrintCard::oneLine()
{
    QFETCH(int, dpiX);
    QFETCH(int, dpiY);
    QFETCH(int, margin);
    QFETCH(QStringList, positions);
    QFETCH(int, x);
    QFETCH(int, y);

    TCardLayout layout = emptyLayout();
    // No font is given, so the line gets the helper's own, Arial at 14 points, as the expected
    // calls show.
    enable(layout, 1, positions[0], positions[1], QStringLiteral("Velmora"));
    layout.XOffset = positions[2];
    layout.YOffset = positions[3];
    RecordingPrinter printer;
    printer.dpiX = dpiX;
    printer.dpiY = dpiY;
    printer.margin = margin;
    PrintCard(layout, printer);
    QCOMPARE(printer.calls,
             job(lineCalls(InitialWidth, "Arial", 14, x, y, QStringLiteral("Velmora"))));
}

void TestPrintCard::linesInOrderEachShiftedByTheFontBefore()
{
    TCardLayout layout = emptyLayout();
    // Enabled out of order on purpose: the lines must print by their number, not in the order in
    // which they were filled in.
    enable(layout, 7, "30", "40", "seventh", "黑体", 12);
    enable(layout, 2, "10", "20", "second", "Arial", 20);
    enable(layout, 3, "20", "30", "third", "宋体", 9);
    RecordingPrinter printer;
    printer.margin = 0;
    PrintCard(layout, printer);
    // Each shift uses the line printed before, not the line with the number before: the seventh
    // follows the third, whose 9 points of 宋体 measure 92, and starts at 709 + 184 = 893. The third
    // is moved by the 205 of Arial 20.
    QCOMPARE(printer.calls,
             job(lineCalls(InitialWidth, "Arial", 20, 236 + 2 * InitialWidth, 472, "second") +
                 lineCalls(205, "宋体", 9, 472 + 2 * 205, 709, "third") +
                 lineCalls(92, "黑体", 12, 709 + 2 * 92, 945, "seventh")));
}

// The recorder gives Arial 10 pixels per point and 5 more, 宋体 the same and 2 more. The last two
// rows differ only in the face, so a shift worked out from the size alone fails one of them.
void TestPrintCard::previousLineFontMovesTheNext_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("x");
    QTest::newRow("Arial 10") << "Arial" << 10 << 1181 + 2 * 105;
    QTest::newRow("Arial 20") << "Arial" << 20 << 1181 + 2 * 205;
    QTest::newRow("宋体 20") << "宋体" << 20 << 1181 + 2 * 202;
}

void TestPrintCard::previousLineFontMovesTheNext()
{
    QFETCH(QString, face);
    QFETCH(int, size);
    QFETCH(int, x);
    TCardLayout layout = emptyLayout();
    enable(layout, 2, "10", "10", "second", face, size);
    enable(layout, 3, "50", "60", "third");
    RecordingPrinter printer;
    PrintCard(layout, printer);
    // Only the third line's place matters here: 60 mm is 1417 pixels, less the recorder's default
    // margin of 100.
    QVERIFY(printer.calls.contains(QStringLiteral("TextOut %1,%2 third").arg(x).arg(1417 - 100)));
}

void TestPrintCard::everyJobStartsFromTheInitialFont()
{
    // Line 3 alone: if the surface kept line 3's own font from the first job,
    // the second card would be shifted by its width instead.
    TCardLayout layout = emptyLayout();
    enable(layout, 3, "50", "50", "third", "Arial", 20);
    RecordingPrinter printer;
    PrintCard(layout, printer);
    const QStringList first = printer.calls;
    // Empties the list but keeps the same printer, so a font left over from the first job would
    // still be there for the second.
    printer.calls.clear();
    PrintCard(layout, printer);
    QCOMPARE(printer.calls, first);
    QCOMPARE(first, job(lineCalls(InitialWidth, "Arial", 20, 1181 + 2 * InitialWidth, 1181 - 100,
                                  "third")));
}

void TestPrintCard::sizeBelowOnePointPrintsAtTheDefault_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("printed");
    QTest::newRow("0 prints at 9") << 0 << 9;
    QTest::newRow("-12 prints at 9") << -12 << 9;
    // This value has no positive counterpart in int, so code that took its absolute value would
    // overflow.
    QTest::newRow("the lowest integer prints at 9") << std::numeric_limits<int>::min() << 9;
    // The smallest size that is printed as stored; it marks where the default stops applying.
    QTest::newRow("1 is a size") << 1 << 1;
}

void TestPrintCard::sizeBelowOnePointPrintsAtTheDefault()
{
    // The next line is shifted by the font that was printed, and the layout
    // still holds what it held.
    QFETCH(int, stored);
    QFETCH(int, printed);
    TCardLayout layout = emptyLayout();
    enable(layout, 2, "10", "10", "second", "Arial", stored);
    enable(layout, 3, "50", "60", "third");
    // A copy to compare with afterwards: the default size is a matter of printing and must not be
    // written back to the layout.
    const TCardLayout before = layout;
    RecordingPrinter printer;
    printer.margin = 0;
    PrintCard(layout, printer);
    // For a stored 0 this is 9 * 10 + 5 = 95, so the third line starts at 1181 + 190. Measuring
    // with the stored size would put it elsewhere.
    const int width = printed * 10 + 5;
    QCOMPARE(printer.calls,
             job(lineCalls(InitialWidth, "Arial", printed, 236 + 2 * InitialWidth, 236, "second") +
                 lineCalls(width, "Arial", 14, 1181 + 2 * width, 1417, "third")));
    QCOMPARE(layout, before);
}

void TestPrintCard::disabledLinesAreNotTouched()
{
    TCardLayout layout = emptyLayout();
    for (int n = 1; n <= TCardLayout::LineCount; ++n) {
        // A position that raises an error as soon as it is converted, so the job only succeeds if
        // disabled lines are not even read.
        layout.line(n).X = QStringLiteral("abc");
        layout.line(n).Text = QStringLiteral("never");
    }
    enable(layout, 5, "10", "20", "fifth");
    RecordingPrinter printer;
    printer.margin = 0;
    PrintCard(layout, printer);
    QCOMPARE(printer.calls,
             job(lineCalls(InitialWidth, "Arial", 14, 236 + 2 * InitialWidth, 472, "fifth")));
}

// An empty line draws nothing visible, but it still counts as the line before: the second one is
// moved by 2 * 305, from Arial at 30 points, and not by the initial width.
void TestPrintCard::emptyTextStillSetsTheFont()
{
    TCardLayout layout = emptyLayout();
    enable(layout, 1, "10", "20", QString(), "Arial", 30);
    enable(layout, 2, "10", "30", "second", "宋体", 9);
    RecordingPrinter printer;
    printer.margin = 0;
    PrintCard(layout, printer);
    QCOMPARE(printer.calls,
             job(lineCalls(InitialWidth, "Arial", 30, 236 + 2 * InitialWidth, 472, QString()) +
                 lineCalls(305, "宋体", 9, 236 + 2 * 305, 709, "second")));
}

void TestPrintCard::noLineEnabledStillMakesOnePage()
{
    RecordingPrinter printer;
    PrintCard(emptyLayout(), printer);
    // A layout with nothing to draw is no error; the document is still begun and ended.
    QCOMPARE(printer.calls, job({}));
}

void TestPrintCard::failingPosition_data()
{
    QTest::addColumn<QList<int>>("enabled");
    QTest::addColumn<int>("line");
    QTest::addColumn<QStringList>("positions"); // line's X and Y, XOffset, YOffset
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("drawn");

    const QList<int> first{1};
    // This row and the next three leave one bad value fewer each time, so the message tells which
    // of the four is converted first: X, Y, XOffset, then YOffset.
    QTest::newRow("X is converted first")
        << first << 1 << QStringList{"a", "b", "c", "d"} << "'a' is not a valid integer value" << 0;
    QTest::newRow("then Y") << first << 1 << QStringList{"1", "b", "c", "d"}
                            << "'b' is not a valid integer value" << 0;
    QTest::newRow("then XOffset") << first << 1 << QStringList{"1", "2", "c", "d"}
                                  << "'c' is not a valid integer value" << 0;
    QTest::newRow("then YOffset") << first << 1 << QStringList{"1", "2", "3", "d"}
                                  << "'d' is not a valid integer value" << 0;
    QTest::newRow("bad offset stops the job at its first line")
        << QList<int>{1, 4} << 4 << QStringList{"1", "2", "abc", "0"}
        << "'abc' is not a valid integer value" << 0;
    QTest::newRow("lines before the failing one are drawn")
        << QList<int>{1, 2, 3} << 2 << QStringList{"12.5", "2", "0", "0"}
        << "'12.5' is not a valid integer value" << 1;
    QTest::newRow("a blank position fails")
        << QList<int>{1, 6, 9} << 9 << QStringList{"", "2", "0", "0"}
        << "'' is not a valid integer value" << 2;
}

void TestPrintCard::failingPosition()
{
    QFETCH(QList<int>, enabled);
    QFETCH(int, line);
    QFETCH(QStringList, positions);
    QFETCH(QString, message);
    QFETCH(int, drawn);

    TCardLayout layout = emptyLayout();
    // Gives the enabled lines good positions; those of the line under test are replaced just
    // below, so that line must be in the list too.
    for (int n : enabled)
        enable(layout, n, "10", "20", QStringLiteral("line %1").arg(n));
    layout.line(line).X = positions[0];
    layout.line(line).Y = positions[1];
    layout.XOffset = positions[2];
    layout.YOffset = positions[3];

    RecordingPrinter printer;
    try {
        PrintCard(layout, printer);
        QFAIL("the job did not fail");
    } catch (const Exception &e) {
        QCOMPARE(e.message(), message);
    }
    QCOMPARE(textOuts(printer.calls), drawn);
    QCOMPARE(printer.calls.first(), QStringLiteral("resetFont"));
    QCOMPARE(printer.calls.last(), QStringLiteral("EndDoc"));
    // A document that was begun must be ended even when a line fails, and only once.
    QCOMPARE(printer.calls.count(QStringLiteral("EndDoc")), 1);
    // Nothing of the failing line reaches the surface.
    const qsizetype sizes = std::count_if(printer.calls.cbegin(), printer.calls.cend(),
                                          [](const QString &c) { return c.startsWith("size"); });
    // A line sets its size once, so the count equals the lines drawn only if positions are
    // converted before the font is touched.
    QCOMPARE(sizes, qsizetype(drawn));
}

void TestPrintCard::beginDocFailureDrawsNothing()
{
    TCardLayout layout = emptyLayout();
    enable(layout, 1, "10", "20", "first");
    RecordingPrinter printer;
    // The recorder notes the call and then throws, which is why BeginDoc is still in the list
    // below.
    printer.failOn(QStringLiteral("BeginDoc"),
                   QStringLiteral("There is no default printer currently selected"));
    QVERIFY_THROWS_EXCEPTION(Exception, PrintCard(layout, printer));
    // There is no EndDoc here, unlike after a failing line: a document that never began has
    // nothing to end.
    QCOMPARE(printer.calls, (QStringList{"resetFont", "BeginDoc"}));
}

void TestPrintCard::endDocFailure()
{
    TCardLayout layout = emptyLayout();
    enable(layout, 1, "10", "20", "first");
    RecordingPrinter printer;
    printer.failOn(QStringLiteral("EndDoc"), QStringLiteral("Printing on \"card\" failed"));
    try {
        PrintCard(layout, printer);
        QFAIL("the failed hand-over was not reported");
    } catch (const Exception &e) {
        QCOMPARE(e.message(), QStringLiteral("Printing on \"card\" failed"));
    }
    // The text was already drawn when the end failed, so the error is the only sign that the card
    // did not come out. PrintCard must pass it on.
    QCOMPARE(textOuts(printer.calls), 1);
    QCOMPARE(printer.calls.last(), QStringLiteral("EndDoc"));
}

// Two failures in one job: the line's position raises an error, and ending the document on the way
// out raises another. The second must neither replace the first nor be lost.
void TestPrintCard::endDocFailureAfterFailingLine()
{
    TCardLayout layout = emptyLayout();
    enable(layout, 1, "1x", "20", "first");
    RecordingPrinter printer;
    printer.failOn(QStringLiteral("EndDoc"), QStringLiteral("Printing on \"card\" failed"));
    try {
        PrintCard(layout, printer);
        QFAIL("no error");
    } catch (const Exception &e) {
        // Both reach the user: why the line is missing, and that nothing went out.
        QCOMPARE(e.message(),
                 QStringLiteral("'1x' is not a valid integer value\nPrinting on \"card\" failed"));
    }
    // EndDoc was still called, and the failing line left no trace, not even a width measured for
    // its shift.
    QCOMPARE(printer.calls, job({}));
}

// The recorder stands in for the printer, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestPrintCard)
#include "test_printcard.moc"

// RecordingPrinter at 600 dpi: X 10 mm is pixel 236, Y 20 mm is 472 less the
// margin of 100; a box of 40 mm is 945 pixels wide. A text is 10 pixels per
// point for each character, so "张三" at 9 points is 180 wide.
void TestPrintCard::lineInABox_data()
{
    // The four strings of a box are its width in millimetres, the alignment, the fit and the least
    // size, as text from the layout. An empty one counts as not given.
    QTest::addColumn<TLineBox>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("size");

    QTest::newRow("left in a box starts at its left edge, without the shift")
        << TLineBox{"40", "left", "", ""} << "张三" << 236 << 9;
    QTest::newRow("no alignment is left") << TLineBox{"40", "", "", ""} << "张三" << 236 << 9;
    QTest::newRow("centred: 765 pixels to spare, 382 of them before the text")
        << TLineBox{"40", "centre", "", ""} << "张三" << 236 + 382 << 9;
    QTest::newRow("center, as Americans spell it, is centre")
        << TLineBox{"40", "Center", "", ""} << "张三" << 236 + 382 << 9;
    QTest::newRow("right: the text ends at the box's right edge")
        << TLineBox{"40", "right", "", ""} << "张三" << 236 + 945 - 180 << 9;
    // A box width may have a fraction, unlike a position: 40.5 mm is 956.69, rounded to 957. Half
    // of the 777 pixels to spare is 388.
    QTest::newRow("a box of 40.5 mm is 957 pixels, centred")
        << TLineBox{"40.5", "centre", "", ""} << "张三" << 236 + (957 - 180) / 2 << 9;
    // At 7 points the fourteen characters need 980 pixels, more than 945; at 6 they need 840.
    QTest::newRow("fourteen characters shrink from 9 to 6 points, the largest that fits")
        << TLineBox{"40", "left", "shrink", ""} << "全国青少年科技创新大赛一等奖" << 236 << 6;
    // The spare room is 945 - 1120 = -175, and half of it is rounded down to -88. Plain integer
    // division would cut it to -87 and put the text one pixel further right.
    QTest::newRow("no smaller than the least size: at 8 points, 1120 pixels, centred over the box")
        << TLineBox{"40", "centre", "shrink", "8"} << "全国青少年科技创新大赛一等奖" << 236 - 88
        << 8;
    // 14 * 90 = 1260 pixels end at the box's right edge, so the text starts at -79. A negative
    // position is kept, not raised to 0.
    QTest::newRow("without shrink a long text runs over a right-aligned box's left edge")
        << TLineBox{"40", "right", "none", ""} << "全国青少年科技创新大赛一等奖" << 236 + 945 - 1260
        << 9;
    // The least size is a limit for shrinking, not a size to aim for: 180 pixels fit at 9 points,
    // so 9 stays.
    QTest::newRow("a text that fits does not shrink")
        << TLineBox{"40", "left", "shrink", "6"} << "张三" << 236 << 9;
}

void TestPrintCard::lineInABox()
{
    QFETCH(TLineBox, box);
    QFETCH(QString, text);
    QFETCH(int, x);
    QFETCH(int, size);

    TCardLayout layout = emptyLayout();
    enable(layout, 1, "10", "20", text, "宋体", 9);
    layout.box(1) = box;
    RecordingPrinter printer;
    PrintCard(layout, printer);

    const QStringList &calls = printer.calls;
    const qsizetype drawn = calls.indexOf(QStringLiteral("TextOut %1,372 ").arg(x) + text);
    // indexOf gives -1 for a call that is not there. It cannot be 0 either, since the job starts
    // with resetFont. The 372 is 20 mm less the margin.
    QVERIFY2(drawn > 0, qPrintable(calls.join(u'\n')));
    // The size it is drawn at is the last one set before it, and a box
    // measures no average width for a shift.
    qsizetype lastSize = drawn;
    // Walks back from the text to the nearest size call, because shrinking may try several sizes
    // first. If there is none, the index ends at -1 and value() below gives an empty string, which
    // fails the comparison without reading outside the list.
    while (--lastSize >= 0 && !calls.at(lastSize).startsWith(QLatin1String("size ")))
        ;
    QCOMPARE(calls.value(lastSize), QStringLiteral("size %1").arg(size));
    QVERIFY2(calls.filter(QRegularExpression("^width ")).isEmpty(), qPrintable(calls.join(u'\n')));
}

// The messages quote the value as it was written and name the key with its two-digit number, so
// that it can be found in the layout file.
void TestPrintCard::boxValuesThePrintJobRefuses_data()
{
    QTest::addColumn<TLineBox>("box");
    QTest::addColumn<QString>("message");
    QTest::newRow("a width that is not a number")
        << TLineBox{"wide", "", "", ""}
        << "Line 2's box width (box02) must be a number of millimetres above 0, not \"wide\"";
    // Zero is a valid number but leaves no room for text, so it gets the same message as a word.
    QTest::newRow("a width of nothing")
        << TLineBox{"0", "", "", ""}
        << "Line 2's box width (box02) must be a number of millimetres above 0, not \"0\"";
    QTest::newRow("an alignment of another word")
        << TLineBox{"40", "middle", "", ""}
        << "Line 2's alignment (align02) must be left, centre or right, not \"middle\"";
    QTest::newRow("a fit of another word")
        << TLineBox{"40", "", "squeeze", ""}
        << "Line 2's fit (fit02) must be none or shrink, not \"squeeze\"";
    QTest::newRow("a least size of half a point")
        << TLineBox{"40", "", "shrink", "0.5"}
        << "Line 2's least size (minsize02) must be a whole number of points from 1, not \"0.5\"";
    // Without a width there is nothing to align or fit in. This is reported instead of printing
    // the line as if the alignment were not there.
    QTest::newRow("an alignment without a box")
        << TLineBox{"", "centre", "", ""}
        << "Line 2 has align02, fit02 or minsize02 but no box width (box02)";
}

void TestPrintCard::boxValuesThePrintJobRefuses()
{
    QFETCH(TLineBox, box);
    QFETCH(QString, message);
    TCardLayout layout = emptyLayout();
    enable(layout, 1, "10", "20", "first");
    enable(layout, 2, "10", "30", "second");
    enable(layout, 3, "10", "40", "third");
    // The bad box sits between two good lines, which shows both sides: the first is printed, the
    // third must not be.
    layout.box(2) = box;
    RecordingPrinter printer;
    try {
        PrintCard(layout, printer);
        QFAIL("no exception");
    } catch (const Exception &e) {
        QCOMPARE(e.message(), message);
    }
    // As with a bad position: the line before is printed, the document ended.
    QCOMPARE(printer.texts(), QStringList{"first"});
    QCOMPARE(printer.calls.last(), QStringLiteral("EndDoc"));
}

void TestPrintCard::eachLineIsPlacedJustBeforeItIsDrawn()
{
    TCardLayout layout = emptyLayout();
    enable(layout, 2, "10", "20", "without a box", "宋体", 9);
    enable(layout, 4, "10", "30", "张三", "黑体", 12);
    layout.box(4) = TLineBox{"40", "centre", "", ""};
    RecordingPrinter printer;
    // The document is begun here because PrintCardPage prints one page into a document that is
    // already open. Nor is the font reset; the new recorder still has its initial one.
    printer.BeginDoc();
    QList<PlacedLine> placed;
    // The callback runs inside PrintCardPage, once for each line drawn. A failing QCOMPARE in it
    // only leaves the callback, but the failure is still recorded against the test.
    PrintCardPage(layout, printer, [&](const PlacedLine &line) {
        placed << line;
        // The line's font is still on the surface, its text not yet drawn.
        QCOMPARE(printer.fontName, line.faceName);
        QCOMPARE(printer.fontSize, line.size);
        // The line was added to placed just above, so the texts drawn so far must be one fewer:
        // none at the first call, one at the second.
        QCOMPARE(printer.texts().size(), placed.size() - 1);
    });
    // Stops the test before at() reads entries that do not exist.
    QCOMPARE(placed.size(), 2);
    QCOMPARE(placed.at(0).line, 2);
    QVERIFY(!placed.at(0).boxed);
    // 236 and two average widths of the initial font.
    QCOMPARE(placed.at(0).cell, QPoint(236 + InitialWidth * 2, 372));
    QCOMPARE(placed.at(1).line, 4);
    QVERIFY(placed.at(1).boxed);
    // The box starts at the plain 10 mm, 236 pixels: the shift by the font before applies to lines
    // without a box only.
    QCOMPARE(placed.at(1).boxLeft, 236);
    QCOMPARE(placed.at(1).boxWidth, 945);
    // Two characters at 12 points, 10 pixels per point each.
    QCOMPARE(placed.at(1).textWidth, 240);
    QVERIFY(placed.at(1).fits);
    // 705 pixels are to spare, 352 of them before the text, so it starts at 588. The 30 mm down
    // are 709, less the margin.
    QCOMPARE(placed.at(1).cell, QPoint(236 + (945 - 240) / 2, 709 - 100));
    QCOMPARE(printer.texts(), (QStringList{"without a box", "张三"}));
}
