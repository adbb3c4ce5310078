// The print job on a 600 dpi raster page: where the ink lands, its colour and
// size, the white cell, and that every print of a layout is the same.
#include "CardLayout.h"
#include "CardLayouts.h"
#include "Exception.h"
#include "FaceNames.h"
#include "Ink.h"
#include "PrintCard.h"
#include "RasterPrinter.h"
#include "Settings.h"
#include "TestSupport.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>
#include <limits>
#include <memory>

class TestPrintRaster : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { FaceNames::install(); }

    void inkLandsAtThePosition_data();
    void inkLandsAtThePosition();
    void characterHeight_data();
    void characterHeight();
    void darkGreenOnWhite();
    void opaqueWhiteCellEvenWithFallbackFont();
    void shiftIsTheFontOfTheLineBefore();
    void twoPrintsOfALayoutAreIdentical();
    void emptyTextDrawsNothingButSetsTheFont();
    void sizeBelowOnePointPrintsAtTheDefault_data();
    void sizeBelowOnePointPrintsAtTheDefault();
    void faceName_data();
    void faceName();
    void emptyFaceNameIsNotApplied();
    void offThePage();
    void partlyOffThePageKeepsWhatIsOn_data();
    void partlyOffThePageKeepsWhatIsOn();
    void failingLineLeavesTheLinesBefore();
    void noLineGivesABlankPage();
    void destroyedWithADocumentOpen();
    void anEmptySectionOfOursPrintsAsNoneAtAll();
    void aCentredBoxPutsTheInkInItsMiddle();
};

using Ink::referenceFont;
using Ink::whiteOf;

using CardLayouts::layoutWith;

namespace {

constexpr int Dpi = 600;
const QSize Printable(2835, 2126); // 120 x 90 mm at 600 dpi
constexpr int TopMargin = 300;     // half an inch
const QColor Paper(200, 200, 200); // a pre-printed card

// Half a millimetre at 600 dpi.
constexpr int HalfMm = 11;

QImage pageOf(const TCardLayout &layout, const QColor &paper = Paper)
{
    RasterPrinter printer(Dpi, Printable, TopMargin, paper);
    PrintCard(layout, printer);
    if (printer.pages().size() != 1)
        return {};
    return printer.pages().first();
}

QRect inkOf(const QImage &page)
{
    return Ink::inkOf(page, Paper);
}

QRect referenceInk(const QFont &font, const QPoint &cell, const QString &text)
{
    return Ink::referenceInk(font, cell, text, Printable, Dpi);
}

int averageWidth(const QFont &font)
{
    return Ink::averageWidth(font, Dpi);
}

// The shift of a job's first line: two average widths of 8-point
// "MS Sans Serif" (its substitute) at 600 dpi, whose em is 67 pixels.
int initialShift()
{
    return 2 * averageWidth(referenceFont(QStringLiteral("DejaVu Sans"), 67));
}

} // namespace

void TestPrintRaster::inkLandsAtThePosition_data()
{
    QTest::addColumn<QStringList>("positions"); // X, Y, XOffset, YOffset
    QTest::addColumn<QPoint>("cell");           // device pixels before the shift
    QTest::newRow("50, 50 with offset 0, -2")
        << QStringList{"50", "50", "0", "-2"} << QPoint(1181, 1134 - TopMargin);
    QTest::newRow("offset moves both ways")
        << QStringList{"30", "20", "-5", "12"} << QPoint(591, 756 - TopMargin);
    QTest::newRow("left edge") << QStringList{"0", "13", "0", "0"} << QPoint(0, 307 - TopMargin);
}

void TestPrintRaster::inkLandsAtThePosition()
{
    QFETCH(QStringList, positions);
    QFETCH(QPoint, cell);
    TCardLayout layout = layoutWith(1, positions[0], positions[1], QStringLiteral("Velmora"),
                                    QStringLiteral("Arial"), 14);
    layout.XOffset = positions[2];
    layout.YOffset = positions[3];
    const QImage page = pageOf(layout);
    QVERIFY(!page.isNull());

    const QPoint at = cell + QPoint(initialShift(), 0);
    const QFont arial = referenceFont(QStringLiteral("Liberation Sans"), 117);
    // The cell is exactly where the job puts it...
    QCOMPARE(whiteOf(page).topLeft(), at);
    // ...and the ink where plain Qt would draw that text there.
    const QRect ink = inkOf(page);
    const QRect expected = referenceInk(arial, at, QStringLiteral("Velmora"));
    QVERIFY2(qAbs(ink.left() - expected.left()) <= HalfMm &&
                 qAbs(ink.top() - expected.top()) <= HalfMm,
             qPrintable(QStringLiteral("ink at %1,%2, expected %3,%4")
                            .arg(ink.left())
                            .arg(ink.top())
                            .arg(expected.left())
                            .arg(expected.top())));
}

void TestPrintRaster::characterHeight_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("em");
    QTest::newRow("14 points") << 14 << 117;
    QTest::newRow("9 points") << 9 << 75;
    QTest::newRow("30 points") << 30 << 250;
}

void TestPrintRaster::characterHeight()
{
    QFETCH(int, points);
    QFETCH(int, em);
    const QString text = QStringLiteral("HHHHHHHHHH");
    const QImage page = pageOf(layoutWith(1, "10", "30", text, "Arial", points));
    const QRect ink = inkOf(page);

    const auto inkSize = [&](int pixels) {
        return referenceInk(referenceFont(QStringLiteral("Liberation Sans"), pixels), QPoint(0, 0),
                            text)
            .size();
    };
    const QSize expected = inkSize(em);
    // The same renderer draws both, so the ink is the same to the pixel; a
    // pixel more or less of em would show.
    QVERIFY(inkSize(em - 1) != expected);
    QVERIFY(inkSize(em + 1) != expected);
    QCOMPARE(ink.size(), expected);
}

void TestPrintRaster::darkGreenOnWhite()
{
    const QImage page = pageOf(
        layoutWith(1, "50", "50", QStringLiteral("Velmora 维尔莫拉"), "宋体", 14), Qt::white);
    int solid = 0;
    int ink = 0;
    const QString wrong = Ink::notDarkGreenOnWhite(page, &solid, &ink);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QVERIFY(ink > 0);
    QVERIFY2(solid > ink / 3, qPrintable(QStringLiteral("%1 of %2").arg(solid).arg(ink)));
}

void TestPrintRaster::opaqueWhiteCellEvenWithFallbackFont()
{
    // Liberation Sans has no Chinese; those letters come from a fallback font
    // whose own cell is taller.
    const QString text = QStringLiteral("Velmora 维尔莫拉");
    const QImage page = pageOf(layoutWith(1, "20", "40", text, "Arial", 14));
    const QFont arial = referenceFont(QStringLiteral("Liberation Sans"), 117);
    const QImage device = Ink::blankPage(QSize(1, 1), Dpi);
    const QFontMetrics fm(arial, &device);
    const QRect cell(QPoint(472 + initialShift(), 945 - TopMargin),
                     QSize(fm.horizontalAdvance(text), fm.ascent() + fm.descent()));
    QCOMPARE(whiteOf(page), cell);
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const bool paper = (page.pixel(x, y) | 0xff000000) == Paper.rgb();
            if (paper == cell.contains(x, y))
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        }
    }
}

void TestPrintRaster::shiftIsTheFontOfTheLineBefore()
{
    TCardLayout layout = layoutWith(2, "10", "20", "second", "宋体", 30);
    TPrintLine &third = layout.line(3);
    third.Enabled = true;
    third.X = "50";
    third.Y = "60";
    third.Text = "third";
    third.Font.Name = "Arial";
    third.Font.Size = 14;
    const QImage page = pageOf(layout);
    const int shift =
        2 * averageWidth(referenceFont(QStringLiteral("AR PL UMing CN"), 250)); // 宋体, 30 points
    const QRect lowerHalf(0, 1417 - TopMargin, page.width(), page.height() - 1417 + TopMargin);
    QCOMPARE(whiteOf(page.copy(lowerHalf)).topLeft(), QPoint(1181 + shift, 0));
}

void TestPrintRaster::twoPrintsOfALayoutAreIdentical()
{
    // Line 3 alone, in a font far from the surface's initial one.
    const TCardLayout layout = layoutWith(3, "50", "50", QStringLiteral("Velmora"), "Arial", 20);
    RasterPrinter printer(Dpi, Printable, TopMargin, Paper);
    PrintCard(layout, printer);
    PrintCard(layout, printer);
    PrintCard(layout, printer);
    QCOMPARE(printer.pages().size(), 3);
    QCOMPARE(whiteOf(printer.pages().at(0)).left(), 1181 + initialShift());
    QVERIFY(printer.pages().at(1) == printer.pages().at(0));
    QVERIFY(printer.pages().at(2) == printer.pages().at(0));
}

void TestPrintRaster::emptyTextDrawsNothingButSetsTheFont()
{
    RasterPrinter printer(Dpi, Printable, TopMargin, Paper);
    PrintCard(layoutWith(4, "10", "20", QString(), "Arial", 30), printer);
    QCOMPARE(printer.pages().size(), 1);
    QVERIFY(inkOf(printer.pages().first()).isNull());
    QVERIFY(whiteOf(printer.pages().first()).isNull());
    QCOMPARE(printer.fontName(), QStringLiteral("Arial"));
    QCOMPARE(printer.fontSize(), 30);
    QCOMPARE(printer.fontColor(), QColor(0, 128, 0));
}

void TestPrintRaster::sizeBelowOnePointPrintsAtTheDefault_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("0") << 0;
    QTest::newRow("-12") << -12;
}

void TestPrintRaster::sizeBelowOnePointPrintsAtTheDefault()
{
    // Pixel for pixel the card of a 9-point line, down to the shift of the
    // line after it.
    QFETCH(int, size);
    const auto card = [](int points) {
        TCardLayout layout =
            layoutWith(2, "20", "30", QStringLiteral("Velmora 维尔莫拉"), "宋体", points);
        CardLayouts::enable(layout, 3, "20", "50", QStringLiteral("third"));
        return pageOf(layout);
    };
    const QImage page = card(size);
    const QImage nine = card(9);
    QVERIFY(!page.isNull() && !nine.isNull());
    QVERIFY(page == nine);
    // 9 points at 600 dpi: a 75-pixel em, whose ink is far above a pixel.
    QVERIFY(inkOf(nine.copy(0, 0, nine.width(), 945 - TopMargin)).height() > 40);
}

void TestPrintRaster::faceName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("effective");
    const QString ascii31 = QString(31, QLatin1Char('a'));
    const QString hei15 = QString(15, QChar(0x9ED1)); // 黑, two bytes each
    QTest::newRow("short") << "Arial"
                           << "Arial";
    QTest::newRow("31 bytes") << ascii31 << ascii31;
    QTest::newRow("32 bytes") << ascii31 + "b" << ascii31;
    QTest::newRow("16 Chinese letters are 32 bytes") << hei15 + "体" << hei15;
    QTest::newRow("a letter that would straddle byte 31 goes")
        << "ab" + hei15 << "ab" + hei15.left(14);
    QTest::newRow("1 + 15 Chinese letters fit") << "a" + hei15 << "a" + hei15;
    // U+20000 is four bytes (GB18030); a surrogate pair is never split.
    QTest::newRow("four-byte letter")
        << QString(28, QLatin1Char('x')) + QString::fromUcs4(U"\U00020000") << QString(28, 'x');
    QTest::newRow("four-byte letter that fits")
        << QString(27, QLatin1Char('x')) + QString::fromUcs4(U"\U00020000")
        << QString(27, QLatin1Char('x')) + QString::fromUcs4(U"\U00020000");
}

void TestPrintRaster::faceName()
{
    QFETCH(QString, name);
    QFETCH(QString, effective);
    QCOMPARE(PainterPrinter::effectiveFaceName(name), effective);
    RasterPrinter printer(Dpi, QSize(10, 10), 0);
    printer.setFontName(name);
    QCOMPARE(printer.fontName(), effective);
}

void TestPrintRaster::emptyFaceNameIsNotApplied()
{
    TCardLayout layout = layoutWith(1, "10", "20", "first", "Arial", 20);
    TPrintLine &second = layout.line(2);
    second.Enabled = true;
    second.X = "10";
    second.Y = "40";
    second.Text = "second";
    second.Font.Name = QString();
    second.Font.Size = 14;
    RasterPrinter printer(Dpi, Printable, TopMargin, Paper);
    PrintCard(layout, printer);
    QCOMPARE(printer.fontName(), QStringLiteral("Arial"));
    QCOMPARE(printer.fontSize(), 14);
}

void TestPrintRaster::offThePage()
{
    // Far beyond the sheet, either way: nothing drawn, nothing broken.
    for (const QStringList &p : {QStringList{"2147483647", "10", "2147483647", "0"},
                                 QStringList{"-2147483648", "10", "-2147483648", "0"},
                                 QStringList{"10", "2147483647", "0", "2147483647"},
                                 QStringList{"10", "-2147483648", "0", "-2147483648"},
                                 QStringList{"10", "0", "0", "-20"}}) {
        TCardLayout layout = layoutWith(1, p[0], p[1], "far away", "Arial", 14);
        layout.XOffset = p[2];
        layout.YOffset = p[3];
        const QImage page = pageOf(layout);
        QVERIFY2(inkOf(page).isNull() && whiteOf(page).isNull(), qPrintable(p.join(',')));
    }
    // Above the printable area: what is below its top edge still shows.
    const QImage page = pageOf(layoutWith(1, "10", "0", "HHHH", "Arial", 72));
    QCOMPARE(whiteOf(page).top(), 0);
    QVERIFY(!inkOf(page).isNull());
}

void TestPrintRaster::partlyOffThePageKeepsWhatIsOn_data()
{
    QTest::addColumn<QString>("x");
    QTest::addColumn<int>("cellLeft"); // device pixels before the shift
    QTest::newRow("a line at X = -10 mm keeps what lies right of the left edge")
        << QStringLiteral("-10") << -236;
    QTest::newRow("a line running off the right edge keeps what lies before it")
        << QStringLiteral("115") << 2717;
}

void TestPrintRaster::partlyOffThePageKeepsWhatIsOn()
{
    // Cutting the line at the edge of the printable area must take nothing
    // from the part inside it: the cell and the ink there are what plain Qt
    // draws.
    QFETCH(QString, x);
    QFETCH(int, cellLeft);
    const QString text = QStringLiteral("HHHHHHHHHH");
    const QImage page = pageOf(layoutWith(1, x, "50", text, "Arial", 14));
    QVERIFY(!page.isNull());
    const QFont arial = referenceFont(QStringLiteral("Liberation Sans"), 117);
    const QImage device = Ink::blankPage(QSize(1, 1), Dpi);
    const QFontMetrics fm(arial, &device);
    const QPoint at(cellLeft + initialShift(), 1181 - TopMargin);
    const QRect cell(at, QSize(fm.horizontalAdvance(text), fm.ascent() + fm.descent()));
    QVERIFY(cell.left() < 0 || cell.right() >= Printable.width());
    QCOMPARE(whiteOf(page), cell.intersected(QRect(QPoint(0, 0), Printable)));
    const QRect ink = inkOf(page);
    const QRect expected = referenceInk(arial, at, text);
    QVERIFY2(!ink.isNull() && qAbs(ink.left() - expected.left()) <= 2 &&
                 qAbs(ink.right() - expected.right()) <= 2,
             qPrintable(QStringLiteral("ink from %1 to %2, expected %3 to %4")
                            .arg(ink.left())
                            .arg(ink.right())
                            .arg(expected.left())
                            .arg(expected.right())));
}

void TestPrintRaster::failingLineLeavesTheLinesBefore()
{
    TCardLayout layout = layoutWith(1, "10", "20", "first", "Arial", 14);
    layout.line(2) = layout.line(1);
    layout.line(2).X = "12.5";
    RasterPrinter printer(Dpi, Printable, TopMargin, Paper);
    QVERIFY_THROWS_EXCEPTION(Exception, PrintCard(layout, printer));
    QCOMPARE(printer.pages().size(), 1);
    const QImage alone = pageOf(layoutWith(1, "10", "20", "first", "Arial", 14));
    QVERIFY(printer.pages().first() == alone);
    QVERIFY(!printer.printing());
}

void TestPrintRaster::noLineGivesABlankPage()
{
    TCardLayout layout;
    layout.line(1).Enabled = false;
    RasterPrinter printer(Dpi, Printable, TopMargin, Paper);
    PrintCard(layout, printer);
    QCOMPARE(printer.pages().size(), 1);
    QImage blank(Printable, QImage::Format_RGB32);
    blank.fill(Paper);
    QVERIFY(printer.pages().first().convertToFormat(QImage::Format_RGB32) == blank);
}

void TestPrintRaster::destroyedWithADocumentOpen()
{
    // Ending the painter after the page image is gone would crash.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("paint device")));
    auto printer = std::make_unique<RasterPrinter>(Dpi, Printable, TopMargin, Paper);
    printer->BeginDoc();
    printer->TextOut(100, 100, QStringLiteral("left open"));
    QVERIFY(printer->printing());
    printer.reset();
    // A fresh printer still works afterwards.
    QVERIFY(!pageOf(layoutWith(1, "10", "20", "first", "Arial", 14)).isNull());
}

QTEST_MAIN(TestPrintRaster)
#include "test_printraster.moc"

void TestPrintRaster::anEmptySectionOfOursPrintsAsNoneAtAll()
{
    // The same ten lines from a file without the section of our own, with an
    // empty one and with one that only names keys of no line: pixel for pixel
    // the same page.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QByteArray config = "[config]\nxoffset=1\nyoffset=-2\n";
    for (int n = 1; n <= TCardLayout::LineCount; ++n)
        config += QStringLiteral("line%1=1\nx%1=%2\ny%1=%3\nw%1=Line %4 of the card\n"
                                 "fontname%4=%5\nfontsize%4=%6\n")
                      .arg(n, 2, 10, QLatin1Char('0'))
                      .arg(5 + n * 3)
                      .arg(4 + n * 8)
                      .arg(n)
                      .arg(n % 2 ? "Arial" : "DejaVu Sans")
                      .arg(8 + n)
                      .toUtf8();
    const QList<QByteArray> files = {config, config + "[velmora]\n",
                                     "[velmora]\n" + config + "[velmora]\nbox11=40\n"};
    QList<QImage> pages;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString path = dir.filePath(QStringLiteral("layout%1.ini").arg(i));
        TestSupport::writeFile(path, files.at(i));
        pages << pageOf(LoadLayout(path));
    }
    QVERIFY(!pages.first().isNull());
    QVERIFY(inkOf(pages.first()).isValid());
    QCOMPARE(pages.at(1), pages.at(0));
    QCOMPARE(pages.at(2), pages.at(0));
}

void TestPrintRaster::aCentredBoxPutsTheInkInItsMiddle()
{
    // A name of two characters and one of four, centred in a box of 60 mm at
    // X 20: each one's white cell is centred on 50 mm to the pixel, and its ink
    // lies in the box.
    for (const QString &name : {QStringLiteral("张三"), QStringLiteral("欧阳明月")}) {
        TCardLayout layout = layoutWith(1, "20", "40", name, "黑体", 20);
        layout.box(1) = TLineBox{"60", "centre", "", ""};
        const QImage page = pageOf(layout);
        const QRect cell = whiteOf(page);
        const QRect ink = inkOf(page);
        QVERIFY2(cell.isValid() && ink.isValid(), qPrintable(name));
        const double middle = (cell.left() + cell.right() + 1) / 2.0;
        const double boxMiddle = (MmToDevice(20, Dpi) + MmToDevice(80, Dpi)) / 2.0;
        QVERIFY(ink.left() > MmToDevice(20, Dpi) && ink.right() < MmToDevice(80, Dpi));
        QVERIFY2(qAbs(middle - boxMiddle) <= 1,
                 qPrintable(QStringLiteral("%1: ink's middle %2, box's %3")
                                .arg(name)
                                .arg(middle)
                                .arg(boxMiddle)));
    }
}
