// The calibration sheet and its arithmetic: where the crosses stand, what the
// print job is asked to draw, how a measurement is written, the new offsets;
// and a printer simulated on a raster page, its crosses found by their pixels.
#include "Calibration.h"
#include "CardLayout.h"
#include "ChineseTexts.h"
#include "Exception.h"
#include "FaceNames.h"
#include "PaperSheet.h"
#include "Pixels.h"
#include "RasterPrinter.h"
#include "RecordingPrinter.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QtTest>

// Follows a printer's calibration from end to end: a sheet with three crosses is laid out for the
// paper, printed with the current offsets, measured, and the measurements give new
// whole-millimetre offsets or a refusal. The earlier tests take the stages alone, against a
// printer that records its calls as text or with measurements written as text. The last joins
// them: it prints on a raster page, moves or scales the picture as a printer might, finds the
// crosses in it and feeds them back. The figures for printing and offsets hang on A4 with 12-point
// margins.
class TestCalibration : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls the slot of this name once, before the first test and its data.
    void initTestCase() { FaceNames::install(); }

    // QtTest runs the slot whose name ends in _data first, then its partner once for each row; a
    // failed check leaves that row and the next ones still run.
    void crossesOfASheet_data();
    void crossesOfASheet();
    void sheetTooSmall();
    void sheetAsThePrinterIsAskedToDrawIt();
    void theSheetSaysWhereTheMeasurementsGo_data();
    void theSheetSaysWhereTheMeasurementsGo();
    void sheetThatCannotServeIsNotPrinted_data();
    void sheetThatCannotServeIsNotPrinted();
    void failureWhileDrawingEndsTheDocument();

    void measurement_data();
    void measurement();
    void badMeasurement_data();
    void badMeasurement();

    void newOffsets_data();
    void newOffsets();
    void refused_data();
    void refused();

    void simulatedPrinter_data();
    void simulatedPrinter();
};

namespace {

const double Pt = 25.4 / 72;

// The margin is in points while the sheet counts in millimetres: 12 points are 4.23 mm, so the
// printable area runs from 4.23 to 205.77 mm across and to 292.77 mm down. Taken inwards to whole
// millimetres and less 15 on each side, that puts the crosses at 20, 190 and 277.
PaperSheet a4WithMargin(double points)
{
    return PaperSheet::fromPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                  QMarginsF(points, points, points, points),
                                                  QPageLayout::Point));
}

// The offsets stay text, as the layout keeps them, so that a test can also hand over one that is
// not whole; turning them into numbers is left to the code under test.
TCardLayout withOffsets(const QString &x, const QString &y)
{
    TCardLayout layout;
    layout.XOffset = x;
    layout.YOffset = y;
    return layout;
}

// Goes through the real parser, so an ill-written text throws here, before any offset is worked
// out. The order of the texts is kept.
QList<CrossMeasurement> measurements(const QStringList &texts)
{
    QList<CrossMeasurement> list;
    for (const QString &text : texts)
        list << ParseCrossMeasurement(text);
    return list;
}

// Matches the start of the recorded call, so "DrawLine" counts the lines whatever their
// coordinates, width and colour.
int countOf(const QStringList &calls, const QString &prefix)
{
    return int(std::count_if(calls.cbegin(), calls.cend(),
                             [&](const QString &call) { return call.startsWith(prefix); }));
}

} // namespace

void TestCalibration::crossesOfASheet_data()
{
    QTest::addColumn<PaperSheet>("sheet");
    QTest::addColumn<QPoint>("a");
    QTest::addColumn<QPoint>("b");
    QTest::addColumn<QPoint>("c");
    // 20 mm from the sheet's edges, or 15 mm inside the printable area (its
    // edges taken to the whole millimetre inside) where that is further in.
    QTest::newRow("A4 with 12-point margins (4.2 mm)")
        << a4WithMargin(12) << QPoint(20, 20) << QPoint(190, 20) << QPoint(20, 277);
    // The 15 mm rule alone would put A at 15, 15 here, so the 20 mm from the sheet's edges decide.
    QTest::newRow("A4 printable to its edges: the same crosses")
        << a4WithMargin(0) << QPoint(20, 20) << QPoint(190, 20) << QPoint(20, 277);
    // 18 points are 6.35 mm, 7 when taken inwards, and 7 + 15 is 22. The right edge, 215.9 - 6.35
    // = 209.55, becomes 209 and gives 194; the lower one, 273.05, gives 273 - 15 = 258.
    QTest::newRow("Letter with quarter-inch margins (6.35 mm)")
        << PaperSheet::fromPageLayout(QPageLayout(QPageSize(QPageSize::Letter),
                                                  QPageLayout::Portrait, QMarginsF(18, 18, 18, 18),
                                                  QPageLayout::Point))
        << QPoint(22, 22) << QPoint(194, 22) << QPoint(22, 258);
    // Each edge picks its own rule: on the left 3 + 15 is only 18, so 20 holds, while on top 10 +
    // 15 = 25 wins. Right and bottom would be 187 - 15 = 172 and 127 - 15 = 112, but 20 mm from
    // the sheet's edges, 170 and 110, is further in.
    QTest::newRow("a card printable from 3 mm left and 10 mm top")
        << PaperSheet{QSizeF(190, 130), QRectF(3, 10, 184, 117)} << QPoint(20, 25)
        << QPoint(170, 25) << QPoint(20, 110);
}

// Order and names are fixed together: index 0 is A at the top left, 1 is B to its right, 2 is C
// below A. Lookup by letter takes a small one as well and throws for a letter the sheet has not,
// instead of returning some other cross.
void TestCalibration::crossesOfASheet()
{
    QFETCH(PaperSheet, sheet);
    QFETCH(QPoint, a);
    QFETCH(QPoint, b);
    QFETCH(QPoint, c);
    const CalibrationSheet calibration(sheet);
    QCOMPARE(calibration.crosses()[0].name, QChar('A'));
    QCOMPARE(calibration.crosses()[0].nominal, a);
    QCOMPARE(calibration.crosses()[1].name, QChar('B'));
    QCOMPARE(calibration.crosses()[1].nominal, b);
    QCOMPARE(calibration.crosses()[2].name, QChar('C'));
    QCOMPARE(calibration.crosses()[2].nominal, c);
    QCOMPARE(calibration.cross('b').nominal, b);
    QVERIFY_THROWS_EXCEPTION(Exception, calibration.cross('D'));
}

// The first sheet is made outside the try block, so an exception from it fails the test. In the
// second case QFAIL leaves the function and does not end up in the handler.
void TestCalibration::sheetTooSmall()
{
    // 80 mm of printable width from 10 mm leaves 50 between A and B (at 25
    // and 75 mm); 79 leaves 49.
    CalibrationSheet(PaperSheet{QSizeF(100, 100), QRectF(10, 10, 80, 80)});
    try {
        CalibrationSheet(PaperSheet{QSizeF(100, 100), QRectF(10, 10, 79, 80)});
        QFAIL("made");
    } catch (const Exception &e) {
        QCOMPARE(e.message(), QStringLiteral("The printable area (79 x 80 mm) is too small for the "
                                             "calibration sheet"));
    }
}

// Checks the exchange with the printer in the order it was recorded: the font reset before all
// else, one document, the texts, the six lines of the crosses, EndDoc.
void TestCalibration::sheetAsThePrinterIsAskedToDrawIt()
{
    // At 600 dpi with a top margin of 100 pixels and the offsets 0, -2:
    // A's centre is 20 mm, 472 pixels, from the left and 18 mm, 425 - 100
    // pixels, from the top; arms of 6 mm are 142 pixels, lines 0.2 mm 4.
    // Its texts as a Chinese user gets them.
    QString problem;
    // Held in a local that lives through the whole of print(). The problem is checked first, so
    // that missing texts are reported as such and not as a sheet with the wrong words.
    const auto chinese = chineseTexts({QStringLiteral("sheet")}, &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    RecordingPrinter printer;
    const CalibrationSheet sheet(a4WithMargin(12));
    sheet.print(withOffsets("0", "-2"), printer);
    const QStringList &calls = printer.calls;

    QCOMPARE(calls.first(), QStringLiteral("resetFont"));
    QCOMPARE(countOf(calls, "BeginDoc"), 1);
    QCOMPARE(calls.last(), QStringLiteral("EndDoc"));
    // Each cross is a horizontal and then a vertical line through one centre: for A from 472 - 142
    // = 330 to 472 + 142 = 614 across, and from 325 - 142 = 183 to 467 down.
    const QStringList crosses{
        "DrawLine 330,325 614,325 width 4 color 0,0,0",
        "DrawLine 472,183 472,467 width 4 color 0,0,0",
        // B at 190 mm: 4488 pixels.
        "DrawLine 4346,325 4630,325 width 4 color 0,0,0",
        "DrawLine 4488,183 4488,467 width 4 color 0,0,0",
        // C at 275 mm: 6496 pixels.
        "DrawLine 330,6396 614,6396 width 4 color 0,0,0",
        "DrawLine 472,6254 472,6538 width 4 color 0,0,0",
    };
    // EndDoc is the last call, so the six before it are the crosses, drawn after the texts in the
    // order A, B, C.
    QCOMPARE(calls.mid(calls.size() - 7, 6), crosses);
    QCOMPARE(countOf(calls, "DrawLine"), 6);

    // The labels by the print job's steps, offset as every line is: A's at
    // 23 mm (543 pixels) plus two widths of the initial font (2 x 93), and
    // 21 mm (496 pixels) less the margin.
    QVERIFY(calls.contains(QStringLiteral("TextOut 729,396 A  X 20 mm  Y 20 mm")));
    // The labels give the nominal places, untouched by the offset -2 that moved the drawing, since
    // these are what a measurement is compared with. The offsets in force have a line of their
    // own.
    const QStringList texts = printer.texts();
    QVERIFY(texts.contains(QStringLiteral("B  X 190 mm  Y 20 mm")));
    QVERIFY(texts.contains(QStringLiteral("C  X 20 mm  Y 277 mm")));
    QVERIFY(texts.contains(QStringLiteral("打印本页时的输出偏移：X 0 mm  Y -2 mm")));
    QVERIFY(texts.contains(QStringLiteral("X 从纸张左边缘量起，Y 从纸张上边缘量起。")));
}

void TestCalibration::theSheetSaysWhereTheMeasurementsGo_data()
{
    QTest::addColumn<bool>("inWindow");
    QTest::addColumn<QString>("says");
    QTest::newRow("given on the command line, in its syntax")
        << false
        << QStringLiteral("Then give the calibration what you measured, such as A=21.5,19");
    QTest::newRow("typed into the window, whose boxes it names")
        << true
        << QStringLiteral("Then type what you measured into the X and Y boxes of the window "
                          "Calibrate the printer");
}

void TestCalibration::theSheetSaysWhereTheMeasurementsGo()
{
    QFETCH(bool, inWindow);
    QFETCH(QString, says);
    // Left alone, the sheet speaks to the command line; only the window has to be set, and that
    // before print(), which writes the texts.
    CalibrationSheet sheet(a4WithMargin(12));
    if (inWindow)
        sheet.setMeasuredIn(CalibrationSheet::MeasuredIn::Window);
    RecordingPrinter printer;
    sheet.print(withOffsets("0", "0"), printer);
    const QStringList texts = printer.texts();
    QVERIFY2(texts.contains(says), qPrintable(texts.join(u'\n')));
    // The command line's syntax only where the command line is meant.
    const bool syntax = !texts.filter(QStringLiteral("A=")).isEmpty();
    QCOMPARE(syntax, !inWindow);
}

void TestCalibration::sheetThatCannotServeIsNotPrinted_data()
{
    QTest::addColumn<QString>("xOffset");
    QTest::addColumn<QString>("yOffset");
    QTest::addColumn<QString>("message");
    QTest::newRow("an offset that is not a number") << "abc"
                                                    << "0"
                                                    << "'abc' is not a valid integer value";
    QTest::newRow("an offset that is not whole") << "0"
                                                 << "1.5"
                                                 << "'1.5' is not a valid integer value";
    // B goes to 190 + 16 = 206 mm, past the printable 205.77, while A and C still have room.
    QTest::newRow("an offset that moves B off the area")
        << "16"
        << "0"
        << "With the output offset X 16 mm  Y 0 mm cross B lies outside the printable area; set "
           "the offsets nearer 0 and print the sheet again";
    // A and B both go to 20 - 16 = 4 mm, above the printable 4.23; the message names just the
    // first of them.
    QTest::newRow("an offset that moves A and B above it")
        << "0"
        << "-16"
        << "With the output offset X 0 mm  Y -16 mm cross A lies outside the printable area; set "
           "the offsets nearer 0 and print the sheet again";
}

void TestCalibration::sheetThatCannotServeIsNotPrinted()
{
    QFETCH(QString, xOffset);
    QFETCH(QString, yOffset);
    QFETCH(QString, message);
    RecordingPrinter printer;
    try {
        CalibrationSheet(a4WithMargin(12)).print(withOffsets(xOffset, yOffset), printer);
        QFAIL("printed");
    } catch (const Exception &e) {
        QCOMPARE(e.message(), message);
    }
    // The offsets are checked before the printer is touched, so not even a font reset is recorded.
    // That also lets the same printer serve again below, where six lines are then those of one
    // sheet.
    QCOMPARE(printer.calls, QStringList());
    // 15 mm is as far as it goes.
    CalibrationSheet(a4WithMargin(12)).print(withOffsets("15", "-15"), printer);
    QCOMPARE(countOf(printer.calls, "DrawLine"), 6);
}

// An exception in the middle of the drawing must still close the document and then reach the
// caller unchanged, or the printer would be left with an open job.
void TestCalibration::failureWhileDrawingEndsTheDocument()
{
    RecordingPrinter printer;
    printer.failOn("DrawLine", "The printer is out of toner");
    try {
        CalibrationSheet(a4WithMargin(12)).print(withOffsets("0", "0"), printer);
        QFAIL("printed");
    } catch (const Exception &e) {
        QCOMPARE(e.message(), QStringLiteral("The printer is out of toner"));
    }
    // The failing call is itself in the record, so a count of 1 means that no further line was
    // tried.
    QCOMPARE(countOf(printer.calls, "DrawLine"), 1);
    QCOMPARE(printer.calls.last(), QStringLiteral("EndDoc"));
}

void TestCalibration::measurement_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("cross");
    QTest::addColumn<QPointF>("measured");
    QTest::newRow("decimals") << "A=21.5,19" << QChar('A') << QPointF(21.5, 19);
    // The letter comes back as a capital, so later steps can compare it with the sheet's names
    // directly.
    QTest::newRow("small letter and blanks")
        << " b = 190 , 20.25 " << QChar('B') << QPointF(190, 20.25);
    // The full-width comma parts X from Y just as the plain one does.
    QTest::newRow("a Chinese comma") << "C=20，277" << QChar('C') << QPointF(20, 277);
    QTest::newRow("a point without digits on one side")
        << "A=.5,3." << QChar('A') << QPointF(0.5, 3);
}

void TestCalibration::measurement()
{
    QFETCH(QString, text);
    QFETCH(QChar, cross);
    QFETCH(QPointF, measured);
    QCOMPARE(ParseCrossMeasurement(text), (CrossMeasurement{cross, measured}));
}

// What the texts get wrong, in turn: no Y, a decimal comma that makes three numbers, no equals
// sign, a minus, an exponent, two crosses in one text, nothing at all, a semicolon, letters for
// numbers. They share one message, with the text quoted back.
void TestCalibration::badMeasurement_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const QString form = QStringLiteral("'%1' is not a cross's measurement: write the cross's "
                                        "letter, then X and Y in millimetres, as in A=21.5,19");
    for (const char *text : {"A=21.5", "A=21,5,19", "A21.5,19", "A=-1,2", "A=1e2,3", "A=21,5 B=3,4",
                             "", "A=21.5;19", "A=x,y"})
        QTest::newRow(qPrintable(QStringLiteral("'%1'").arg(text)))
            << QString::fromUtf8(text) << form.arg(QString::fromUtf8(text));
    // The form is right and only the letter is not, hence another message; it shows a capital D
    // for the small one typed.
    QTest::newRow("a cross the sheet has not")
        << "d=1,2"
        << "There is no cross D on the calibration sheet: its crosses are A, B and C";
}

void TestCalibration::badMeasurement()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    try {
        ParseCrossMeasurement(text);
        QFAIL("read");
    } catch (const Exception &e) {
        QCOMPARE(e.message(), message);
    }
}

// The exact new offset is the old one plus the mean of nominal less measured over the crosses
// given, X and Y apart. The spread in these rows is the largest distance of a cross from that
// mean.
void TestCalibration::newOffsets_data()
{
    QTest::addColumn<QString>("xOffset");
    QTest::addColumn<QString>("yOffset");
    QTest::addColumn<QStringList>("measured");
    QTest::addColumn<QPointF>("exact");
    QTest::addColumn<QPoint>("rounded");
    QTest::addColumn<QPointF>("spread");
    // A4 with 12-point margins: A at 20, 20, B at 190, 20, C at 20, 277.
    QTest::newRow("one cross, whole millimetres: 3 right and 2 up")
        << "0"
        << "0" << QStringList{"A=23,18"} << QPointF(-3, 2) << QPoint(-3, 2) << QPointF(0, 0);
    // X misses by -2.5, -2.4 and -2.3, mean -2.4, which with the old 1 makes -1.4. Y misses by 1,
    // 0.8 and 0.9, mean 0.9, which with the old -2 makes -1.1.
    QTest::newRow("three crosses, averaged, from offsets 1, -2")
        << "1"
        << "-2" << QStringList{"A=22.5,19", "B=192.4,19.2", "C=22.3,276.1"} << QPointF(-1.4, -1.1)
        << QPoint(-1, -1) << QPointF(0.1, 0.1);
    // 20 - 21.5 = -1.5 goes to -2 and 20 - 17.5 = 2.5 to 2; rounding halves away from zero would
    // make the second 3.
    QTest::newRow("a half goes to the even neighbour")
        << "0"
        << "0" << QStringList{"A=21.5,17.5"} << QPointF(-1.5, 2.5) << QPoint(-2, 2)
        << QPointF(0, 0);
    // No cross is obligatory: B says 190 - 188 = 2 and 20 - 21 = -1, and C says the same with 20 -
    // 18 and 277 - 278.
    QTest::newRow("B and C without A") << "0"
                                       << "0" << QStringList{"B=188,21", "C=18,278"}
                                       << QPointF(2, -1) << QPoint(2, -1) << QPointF(0, 0);
    // Crosses found on their places have a mean miss of 0, so the old offsets come back, not 0, 0.
    QTest::newRow("offsets that were right already")
        << "3"
        << "-2" << QStringList{"A=20,20", "C=20,277"} << QPointF(3, -2) << QPoint(3, -2)
        << QPointF(0, 0);
    // 170.68 mm against 170 is 0.4 % more, which passes where 0.6 % in the refusals does not. The
    // 0.68 mm fall on B alone, so mean and spread are both 0.34.
    QTest::newRow("A to B 0.4 % long: within a ruler's reading")
        << "0"
        << "0" << QStringList{"A=20,20", "B=190.68,20"} << QPointF(-0.34, 0) << QPoint(0, 0)
        << QPointF(0.34, 0);
}

void TestCalibration::newOffsets()
{
    QFETCH(QString, xOffset);
    QFETCH(QString, yOffset);
    QFETCH(QStringList, measured);
    QFETCH(QPointF, exact);
    QFETCH(QPoint, rounded);
    QFETCH(QPointF, spread);
    const OffsetCalibration result = CalibrateOffsets(
        CalibrationSheet(a4WithMargin(12)), withOffsets(xOffset, yOffset), measurements(measured));
    QCOMPARE(result.oldX, xOffset.toInt());
    QCOMPARE(result.oldY, yOffset.toInt());
    // Means such as -1.4 have no exact binary form, so they are compared within 1e-9; the rounded
    // offsets are whole and compared as they are.
    const auto near = [](double a, double b) { return qAbs(a - b) < 1e-9; };
    QVERIFY2(near(result.exactX, exact.x()) && near(result.exactY, exact.y()),
             qPrintable(QStringLiteral("%1, %2").arg(result.exactX).arg(result.exactY)));
    QCOMPARE(QPoint(result.newX, result.newY), rounded);
    // The error is the rounded offset less the exact one, which is how far from its place a cross
    // will land: -1 for -1.4 leaves it 0.4 mm too far right.
    QVERIFY(near(result.errorX(), rounded.x() - exact.x()));
    QVERIFY(near(result.errorY(), rounded.y() - exact.y()));
    QVERIFY2(near(result.spreadX, spread.x()) && near(result.spreadY, spread.y()),
             qPrintable(QStringLiteral("%1, %2").arg(result.spreadX).arg(result.spreadY)));
}

void TestCalibration::refused_data()
{
    QTest::addColumn<QString>("xOffset");
    QTest::addColumn<QStringList>("measured");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("scaled");
    QTest::newRow("nothing measured")
        << "0" << QStringList() << "No cross was measured: give at least one, as in A=21.5,19"
        << false;
    // A small a is the same cross as A, so a repeat in the other case is caught too.
    QTest::newRow("a cross measured twice") << "0" << QStringList{"A=20,20", "B=190,20", "a=21,20"}
                                            << "Cross A is measured twice" << false;
    QTest::newRow("a position off the sheet")
        << "0" << QStringList{"A=250,20"}
        << "Cross A cannot be at X 250 mm  Y 20 mm: the sheet is 210 x 297 mm" << false;
    // Both numbers lie on the sheet, so the check against its size lets them through; being 170 mm
    // off each way is what gives them away.
    QTest::newRow("X and Y swapped")
        << "0" << QStringList{"A=20,20", "B=20,190"}
        << "Cross B was printed at X 190 mm  Y 20 mm and measured at X 20 mm  Y 190 mm, further "
           "off than a printer shifts a page: was another cross measured, or X and Y swapped?"
        << false;
    QTest::newRow("an offset in the layout that is not whole")
        << "1.5" << QStringList{"A=20,20"} << "'1.5' is not a valid integer value" << false;
    const QString scale = QStringLiteral(
        "Crosses %1 are %2 mm apart on the paper, not %3 mm (%4 %): the printer or its driver is "
        "scaling the page (fit to page, or a wrong paper size), which no offset can make up for. "
        "Nothing was changed; print the sheet at actual size on the right paper.");
    // 186 - 20 = 166 mm against 170 is 2.35 % short, shown with its sign as -2.4. No cross is more
    // than 4 mm off its place, so only the distance between two shows the scaling.
    QTest::newRow("fit to page: A to B 2.4 % short")
        << "0" << QStringList{"A=20,20", "B=186,20"} << scale.arg("A and B", "166", "170", "-2.4")
        << true;
    QTest::newRow("A to B 0.6 % long") << "0" << QStringList{"A=20,20", "B=191.02,20"}
                                       << scale.arg("A and B", "171.02", "170", "+0.6") << true;
    // The pair is named in the order it was measured, C before A: 272 - 20 = 252 mm against 257.
    // Two crosses are enough to find a scaled page.
    QTest::newRow("a wrong paper: A to C, measured without B")
        << "0" << QStringList{"C=20,272", "A=20,20"} << scale.arg("C and A", "252", "257", "-1.9")
        << true;
}

// The scaled page has an exception type of its own, so that a caller can tell it from other
// refusals. Both handlers check the row's flag as well as the message, so the right words under
// the wrong type still fail.
void TestCalibration::refused()
{
    QFETCH(QString, xOffset);
    QFETCH(QStringList, measured);
    QFETCH(QString, message);
    QFETCH(bool, scaled);
    try {
        CalibrateOffsets(CalibrationSheet(a4WithMargin(12)), withOffsets(xOffset, "0"),
                         measurements(measured));
        QFAIL("calibrated");
    } catch (const EScaledPage &e) {
        QVERIFY2(scaled, qPrintable(e.message()));
        QCOMPARE(e.message(), message);
    } catch (const Exception &e) {
        QVERIFY2(!scaled, qPrintable(e.message()));
        QCOMPARE(e.message(), message);
    }
}

void TestCalibration::simulatedPrinter_data()
{
    QTest::addColumn<QString>("xOffset");
    QTest::addColumn<QString>("yOffset");
    QTest::addColumn<QPoint>("shift"); // the printer's own, in tenths of a millimetre
    QTest::addColumn<double>("scale"); // of the page, about the printable area's corner
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QPoint>("expected");
    // The offsets undo where the printer puts its page, whatever they were:
    // its own shift, and the left margin of 4.2 mm (42 pixels) that the job's
    // X counts from.
    QTest::newRow("a printer that moves the page 3 mm right and 2 mm up")
        << "0"
        << "0" << QPoint(30, -20) << 1.0 << false << QPoint(-7, 2);
    // The old offsets are in the printed page and in the sum alike and cancel out: 4.2 + 0.4 = 4.6
    // gives -5 across, and 1.6 gives -2 down.
    QTest::newRow("from offsets already set, a shift of 0.4 and 1.6 mm")
        << "2"
        << "-1" << QPoint(4, 16) << 1.0 << false << QPoint(-5, -2);
    // 4.2 - 1.7 = 2.5 mm to make up for, and -2.5 goes to -2.
    QTest::newRow("2.5 mm in all, to the even neighbour")
        << "0"
        << "0" << QPoint(-17, 0) << 1.0 << false << QPoint(-2, 0);
    QTest::newRow("offsets that make up for it already")
        << "-4"
        << "-3" << QPoint(-2, 30) << 1.0 << false << QPoint(-4, -3);
    // The scale alone puts A, B and C 0.06, 0.57 and 0.06 mm too far right, 0.23 on average; with
    // the margin that is 4.43, so -4.
    QTest::newRow("a page 0.3 % large is within a ruler's reading")
        << "0"
        << "0" << QPoint(0, 0) << 1.003 << false << QPoint(-4, 0);
    // A to B comes out at 170 x 0.97 = 164.9 mm.
    QTest::newRow("fit to page at 97 % is refused")
        << "0"
        << "0" << QPoint(10, 10) << 0.97 << true << QPoint();
    QTest::newRow("a page 1 % large is refused")
        << "1"
        << "0" << QPoint(-10, 0) << 1.01 << true << QPoint();
}

void TestCalibration::simulatedPrinter()
{
    QFETCH(QString, xOffset);
    QFETCH(QString, yOffset);
    QFETCH(QPoint, shift);
    QFETCH(double, scale);
    QFETCH(bool, refused);
    QFETCH(QPoint, expected);
    // 254 dpi: ten pixels a millimetre.
    constexpr int Dpi = 254;
    const PaperSheet paper = a4WithMargin(12);
    const CalibrationSheet sheet(paper);
    const TCardLayout layout = withOffsets(xOffset, yOffset);
    // The raster page is the printable area alone, and the job takes the top margin off Y but
    // nothing off X. Laying the page at the area's corner therefore gives Y its margin back and
    // adds the left margin to X, hence 4.2 mm in X only.
    const QRect area = paper.printablePixels(Dpi);
    RasterPrinter printer(Dpi, area.size(), area.top());
    sheet.print(layout, printer);
    QCOMPARE(printer.pages().size(), 1);

    // What comes out: the page moved by the printer, and maybe scaled.
    QImage page = printer.pages().first();
    // The fast transformation takes the nearest pixel and does not blend, so the thin lines keep
    // their plain colour for the search.
    if (scale != 1.0)
        page = page.scaled(page.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QImage out(paper.pixelSize(Dpi), QImage::Format_RGB32);
    out.fill(Qt::white);
    // The painter is a temporary that ends with its statement, so the picture is finished before
    // it is searched.
    QPainter(&out).drawImage(area.topLeft() + shift, page);

    // Ten pixels a millimetre turn pixel centres into millimetres. QMap gives its keys sorted, so
    // the next check also shows that no cross is missing or extra.
    const QMap<QChar, QPointF> found = TestSupport::crossCentres(out, 10);
    QCOMPARE(found.keys(), (QList<QChar>{'A', 'B', 'C'}));
    // Scaling moves the crosses by different amounts, so they share one common shift only at scale
    // 1.
    if (scale == 1.0) {
        // The crosses are where the sheet put them: from the printable area's
        // left edge across, offsets and shift added.
        const QPointF moved = QPointF(area.left() / 10.0, 0) +
                              QPointF(xOffset.toInt(), yOffset.toInt()) + QPointF(shift) / 10;
        for (const CalibrationCross &cross : sheet.crosses())
            QCOMPARE(found.value(cross.name), QPointF(cross.nominal) + moved);
    }
    // The centres are written out as a user would type them, so the parser takes part in the round
    // trip.
    QStringList measured;
    for (auto it = found.cbegin(); it != found.cend(); ++it)
        measured << QStringLiteral("%1=%2,%3").arg(it.key()).arg(it->x()).arg(it->y());

    if (refused) {
        QVERIFY_THROWS_EXCEPTION(EScaledPage,
                                 CalibrateOffsets(sheet, layout, measurements(measured)));
        return;
    }
    const OffsetCalibration result = CalibrateOffsets(sheet, layout, measurements(measured));
    QCOMPARE(QPoint(result.newX, result.newY), expected);
    // Printed again with the new offsets, the crosses land on their places
    // to within what rounding left.
    if (scale == 1.0) {
        // In the first row the exact -7.2 became -7, an error of 0.2, and A lands at 20 - 7 + 4.2
        // + 3 = 20.2 mm. Rounding to whole millimetres can leave no more than 0.5.
        RasterPrinter again(Dpi, area.size(), area.top());
        sheet.print(withOffsets(QString::number(result.newX), QString::number(result.newY)), again);
        QImage second(paper.pixelSize(Dpi), QImage::Format_RGB32);
        second.fill(Qt::white);
        QPainter(&second).drawImage(area.topLeft() + shift, again.pages().first());
        const QMap<QChar, QPointF> landed = TestSupport::crossCentres(second, 10);
        for (const CalibrationCross &cross : sheet.crosses()) {
            const QPointF off = landed.value(cross.name) - QPointF(cross.nominal);
            QVERIFY(qAbs(off.x() - result.errorX()) < 1e-9);
            QVERIFY(qAbs(off.y() - result.errorY()) < 1e-9);
            QVERIFY(qAbs(off.x()) <= 0.5 && qAbs(off.y()) <= 0.5);
        }
    }
}

// QTEST_MAIN writes main() with the application object. The .moc file is included because the
// class with Q_OBJECT is declared here and not in a header.
QTEST_MAIN(TestCalibration)
#include "test_calibration.moc"
