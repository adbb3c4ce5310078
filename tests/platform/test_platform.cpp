// The drawing rules, face names and alignment that the controls are built on.
#include "AlignLayout.h"
#include "Canvas.h"
#include "Exception.h"
#include "FaceNames.h"
#include "Pixels.h"
#include "RasterPrinter.h"

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <QtTest>
#include <limits>

// Draws on small images and counts pixels of an exact colour, so that one pixel too many or too
// few fails. Each drawing test lets its painter go out of scope before it reads the image, and
// checks the pixels on both sides of an edge besides the count. The font tests ask Qt which family
// it really uses, and the layout tests compare child geometry before and after the parent is
// resized. FaceNames is installed before any of them, since they ask for fonts by their Windows
// names.
class TestPlatform : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { FaceNames::install(); }

    void fillExcludesRightAndBottom();
    void lineToLeavesEndPoint_data();
    void lineToLeavesEndPoint();
    void widePen_data();
    void widePen();
    void rasterPrinterDrawsLines();
    void textCellIsOpaqueAtTopLeft();
    void fontHeight_data();
    void fontHeight();
    void faceNames_data();
    void faceNames();
    void songIsDrawnFromItsBitmapsAtSmallSizes_data();
    void songIsDrawnFromItsBitmapsAtSmallSizes();
    void alignStacksLikeTheForm();
    void anchorsFollowTheParent();
};

using TestSupport::countColour;

namespace {

// A new QImage has undefined contents, so it is filled before use. Format_RGB32 reads every pixel
// back as opaque, which lets the tests compare it directly with qRgb().
QImage blank(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

} // namespace

void TestPlatform::fillExcludesRightAndBottom()
{
    QImage img = blank(20, 20);
    {
        QPainter p(&img);
        Canvas c(p, img.rect());
        c.setBrushColor(Qt::black);
        // The arguments are left, top, right and bottom, with the last two left out: columns 2 to
        // 6 and rows 3 to 8, so 5 x 6 = 30 pixels. The count below also shows that the two calls
        // after this one painted nothing; a rectangle put in order from 15 and 12 would add black
        // pixels.
        c.fillRect(2, 3, 7, 9);
        c.fillRect(10, 10, 10, 15); // empty span: nothing
        c.fillRect(15, 15, 12, 18); // right before left: nothing
    }
    QCOMPARE(countColour(img, qRgb(0, 0, 0)), 5 * 6);
    QCOMPARE(img.pixel(2, 3), qRgb(0, 0, 0));
    QCOMPARE(img.pixel(6, 8), qRgb(0, 0, 0));
    QCOMPARE(img.pixel(7, 8), qRgb(255, 255, 255));
    QCOMPARE(img.pixel(6, 9), qRgb(255, 255, 255));
}

// The number painted is the longer of the two distances, as the end point is left out: from row 6
// to row 13 gives 7, a diagonal over 6 columns gives 6, and a line to its own start gives 0. Both
// directions are listed because the end left white changes with them.
void TestPlatform::lineToLeavesEndPoint_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("painted");
    QTest::newRow("down") << QPoint(5, 6) << QPoint(5, 13) << 7;
    QTest::newRow("up") << QPoint(5, 13) << QPoint(5, 6) << 7;
    QTest::newRow("right") << QPoint(2, 4) << QPoint(9, 4) << 7;
    QTest::newRow("left") << QPoint(9, 4) << QPoint(2, 4) << 7;
    QTest::newRow("diagonal") << QPoint(0, 0) << QPoint(6, 6) << 6;
    QTest::newRow("point") << QPoint(3, 3) << QPoint(3, 3) << 0;
}

void TestPlatform::lineToLeavesEndPoint()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(int, painted);
    QImage img = blank(20, 20);
    {
        QPainter p(&img);
        Canvas c(p, img.rect());
        c.setPenColor(Qt::black);
        c.moveTo(from.x(), from.y());
        c.lineTo(to.x(), to.y());
    }
    QCOMPARE(countColour(img, qRgb(0, 0, 0)), painted);
    QCOMPARE(img.pixel(to), qRgb(255, 255, 255));
    // For the "point" row the start is also the end, which has to stay white, so the start is
    // checked only when something was painted.
    if (painted > 0)
        QCOMPARE(img.pixel(from), qRgb(0, 0, 0));
}

// Across the line, a pen of width w starts w / 2 pixels, rounded down, before the line's own row
// or column: width 3 on row 10 covers rows 9 to 11, width 4 on column 8 covers columns 6 to 9.
// Along the line the end point is still left out.
void TestPlatform::widePen_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("width");
    QTest::addColumn<QRect>("covered"); // for a diagonal: the box of the squares
    QTest::addColumn<int>("painted");
    QTest::newRow("width 2 across a horizontal line: the row above and its own")
        << QPoint(3, 10) << QPoint(11, 10) << 2 << QRect(3, 9, 8, 2) << 16;
    // Drawn leftwards, so the missing end is column 3 and the box starts at column 4: 8 columns by
    // 3 rows make 24.
    QTest::newRow("width 3 across a horizontal line: centred on its row")
        << QPoint(11, 10) << QPoint(3, 10) << 3 << QRect(4, 9, 8, 3) << 24;
    QTest::newRow("width 4 across a vertical line: two columns before, two on")
        << QPoint(8, 2) << QPoint(8, 12) << 4 << QRect(6, 2, 4, 10) << 40;
    QTest::newRow("width 0 is one pixel")
        << QPoint(2, 5) << QPoint(7, 5) << 0 << QRect(2, 5, 5, 1) << 5;
    // Four points, (4,4) to (7,7), each paint a 2 x 2 square reaching one pixel up and left.
    // Neighbouring squares share one pixel, so 4 x 4 - 3 = 13 are painted inside a 5 x 5 box.
    QTest::newRow("width 2 along a diagonal: a square at each point")
        << QPoint(4, 4) << QPoint(8, 8) << 2 << QRect(3, 3, 5, 5) << 13;
}

void TestPlatform::widePen()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(int, width);
    QFETCH(QRect, covered);
    QFETCH(int, painted);
    QImage img = blank(20, 20);
    {
        QPainter p(&img);
        Canvas c(p, img.rect());
        c.setPenColor(Qt::black);
        c.setPenWidth(width);
        c.moveTo(from.x(), from.y());
        c.lineTo(to.x(), to.y());
    }
    QCOMPARE(countColour(img, qRgb(0, 0, 0)), painted);
    // Nothing outside the covered box, and its corners on the line's run painted.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (!covered.contains(x, y) && img.pixel(x, y) != qRgb(255, 255, 255))
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 painted").arg(x).arg(y)));
    QCOMPARE(img.pixel(covered.topLeft()), qRgb(0, 0, 0));
    QCOMPARE(img.pixel(covered.bottomRight()), qRgb(0, 0, 0));
}

// Lines on a printed page follow the same rules as the canvas: the end point is left out, and
// width 2 takes the row above and its own. The page is 100 x 80 pixels, and the lines of different
// colours do not cross, so each colour can be counted by itself.
void TestPlatform::rasterPrinterDrawsLines()
{
    RasterPrinter printer(254, QSize(100, 80), 0);
    // Drawing is allowed only inside a document; before BeginDoc it throws.
    QVERIFY_THROWS_EXCEPTION(Exception, printer.DrawLine(0, 0, 10, 0, 1, Qt::black));
    // Set before the document starts, in a colour none of the lines uses, so that the check at the
    // end would notice a line changing it.
    printer.setFontColor(QColor(0, 128, 0));
    printer.BeginDoc();
    printer.DrawLine(10, 20, 30, 20, 2, Qt::black);
    // Starts above the page: of rows -5 to 39 only 0 to 39 are on it, which gives the 40 red
    // pixels counted below.
    printer.DrawLine(50, -5, 50, 40, 1, Qt::red);
    // Wholly off the page, or past the range of a pixel: nothing, no hang.
    printer.DrawLine(-50, 10, -10, 10, 2, Qt::black);
    // The distance between these two ends does not fit in an int, and walking it pixel by pixel
    // would take billions of steps. Column 90 gets 80 pixels and row 70 gets 100, with the
    // crossing at (90,70) counted once, hence the 179 blue pixels expected.
    printer.DrawLine(90, std::numeric_limits<int>::max(), 90, std::numeric_limits<int>::min(), 1,
                     Qt::blue);
    printer.DrawLine(std::numeric_limits<int>::min(), 70, std::numeric_limits<int>::max(), 70, 1,
                     Qt::blue);
    printer.EndDoc();
    QCOMPARE(printer.pages().size(), 1);
    const QImage &page = printer.pages().first();
    QCOMPARE(countColour(page, qRgb(0, 0, 0)), 2 * 20);
    QCOMPARE(page.pixel(10, 19), qRgb(0, 0, 0));
    QCOMPARE(page.pixel(29, 20), qRgb(0, 0, 0));
    QCOMPARE(page.pixel(30, 20), qRgb(255, 255, 255));
    QCOMPARE(countColour(page, qRgb(255, 0, 0)), 40);
    // The long blue ones are cut to the page, every pixel of them on it painted.
    QCOMPARE(countColour(page, qRgb(0, 0, 255)), 80 + 100 - 1);
    // A line leaves the font as it was.
    QCOMPARE(printer.fontColor(), QColor(0, 128, 0));
}

void TestPlatform::textCellIsOpaqueAtTopLeft()
{
    QImage img = blank(200, 60);
    // Grey rather than white, so that the white cell behind the text can be told from what
    // surrounds it.
    img.fill(QColor(192, 192, 192));
    QSize extent;
    {
        QPainter p(&img);
        Canvas c(p, img.rect());
        c.setFont(makeFont(QStringLiteral("Arial"), 11));
        c.setBrushColor(Qt::white);
        c.setFontColor(Qt::black);
        c.textOut(10, 20, QStringLiteral("10"));
        // Measured with the same font as the text drawn, because the checks below use this size to
        // find the far edges of the cell.
        extent = c.textExtent(QStringLiteral("10"));
    }
    // Rules out an empty or tiny extent first, since the corner positions below are worked out
    // from it and would mean nothing.
    QVERIFY(extent.width() > 4 && extent.height() >= 11);
    // The cell's corners are white, just outside them is the background.
    QCOMPARE(img.pixel(10, 20), qRgb(255, 255, 255));
    // The extent is a size, so the last pixel of the cell is at start + size - 1 and the first one
    // outside it at start + size.
    QCOMPARE(img.pixel(10 + extent.width() - 1, 20 + extent.height() - 1), qRgb(255, 255, 255));
    QCOMPARE(img.pixel(9, 20), qRgb(192, 192, 192));
    QCOMPARE(img.pixel(10, 19), qRgb(192, 192, 192));
    QCOMPARE(img.pixel(10 + extent.width(), 20), qRgb(192, 192, 192));
    QCOMPARE(img.pixel(10, 20 + extent.height()), qRgb(192, 192, 192));
    // And there is ink inside it.
    QVERIFY(countColour(img.copy(10, 20, extent.width(), extent.height()), qRgb(255, 255, 255)) <
            extent.width() * extent.height());
}

// The height is points x dpi / 72, rounded to the nearest pixel: 14 x 600 / 72 = 116.67 gives 117,
// and 8 x 96 / 72 = 10.67 gives 11, where cutting off the fraction would give 116 and 10. Exact
// halves go away from zero, so that a negative size mirrors the positive one.
void TestPlatform::fontHeight_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("pixels");
    QTest::newRow("14pt at 600") << 14 << 600 << 117;
    QTest::newRow("9pt at 96") << 9 << 96 << 12;
    QTest::newRow("8pt at 96") << 8 << 96 << 11;
    QTest::newRow("half up: 3pt at 12") << 3 << 12 << 1; // 0.5 -> 1
    QTest::newRow("half away: -3pt at 12") << -3 << 12 << -1;
    QTest::newRow("9pt at 120") << 9 << 120 << 15;
    QTest::newRow("0pt") << 0 << 600 << 0;
}

void TestPlatform::fontHeight()
{
    QFETCH(int, points);
    QFETCH(int, dpi);
    QFETCH(int, pixels);
    QCOMPARE(fontHeightForPoints(points, dpi), pixels);
}

// The families on the right have to be installed where the test runs, because QFontInfo reports
// the font actually used and not the one asked for.
void TestPlatform::faceNames_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("family");
    const QString song = QStringLiteral("AR PL UMing CN");
    const QString hei = QStringLiteral("WenQuanYi Zen Hei");
    const QString kai = QStringLiteral("AR PL UKai CN");
    // 宋体 is a Song face: a Hei face in its place reads as 黑体 to a Chinese reader.
    QTest::newRow("宋体") << QStringLiteral("宋体") << song;
    QTest::newRow("SimSun") << QStringLiteral("SimSun") << song;
    QTest::newRow("新宋体") << QStringLiteral("新宋体") << song;
    QTest::newRow("NSimSun") << QStringLiteral("NSimSun") << song;
    QTest::newRow("黑体") << QStringLiteral("黑体") << hei;
    QTest::newRow("SimHei") << QStringLiteral("SimHei") << hei;
    QTest::newRow("楷体") << QStringLiteral("楷体") << kai;
    QTest::newRow("KaiTi") << QStringLiteral("KaiTi") << kai;
    QTest::newRow("楷体_GB2312") << QStringLiteral("楷体_GB2312") << kai;
    QTest::newRow("MS Sans Serif")
        << QStringLiteral("MS Sans Serif") << QStringLiteral("DejaVu Sans");
    QTest::newRow("Arial") << QStringLiteral("Arial") << QStringLiteral("Liberation Sans");
    QTest::newRow("Times New Roman")
        << QStringLiteral("Times New Roman") << QStringLiteral("Liberation Serif");
    QTest::newRow("Courier New") << QStringLiteral("Courier New")
                                 << QStringLiteral("Liberation Mono");
    // A family that is installed under the name asked for is kept.
    QTest::newRow("installed") << QStringLiteral("DejaVu Sans") << QStringLiteral("DejaVu Sans");
}

void TestPlatform::faceNames()
{
    QFETCH(QString, face);
    QFETCH(QString, family);
    QCOMPARE(FaceNames::resolve(face).isEmpty(), false);
    // Both the explicit mapping and Qt's own matching of the Windows name land on the family.
    QCOMPARE(QFontInfo(QFont(FaceNames::resolve(face))).family(), family);
    // A font made straight from the Windows name, without resolve(), has to reach the same family,
    // so code that skips resolve() gets the same face.
    QCOMPARE(QFontInfo(QFont(face)).family(), family);
}

// Both ends of the bitmap range are tested from inside and outside: 11 and 16 pixels give two
// colours, 10 and 17 are smoothed. The Hei face at 12 pixels shows that the rule belongs to the
// Song face and not to the size alone.
void TestPlatform::songIsDrawnFromItsBitmapsAtSmallSizes_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("twoColours");
    // The Song face carries bitmaps from 11 to 16 pixels, drawn for legibility
    // at those sizes, as 宋体 is shown on the desktop the program comes from.
    QTest::newRow("宋体 at 12 pixels (9 points on the screen)")
        << QStringLiteral("宋体") << 12 << true;
    QTest::newRow("宋体 at 11 pixels") << QStringLiteral("宋体") << 11 << true;
    QTest::newRow("宋体 at 16 pixels") << QStringLiteral("宋体") << 16 << true;
    QTest::newRow("新宋体 at 14 pixels") << QStringLiteral("新宋体") << 14 << true;
    QTest::newRow("the Song face by its own name")
        << QStringLiteral("AR PL UMing CN") << 12 << true;
    QTest::newRow("宋体 at 17 pixels, smoothed") << QStringLiteral("宋体") << 17 << false;
    QTest::newRow("宋体 at 10 pixels, smoothed") << QStringLiteral("宋体") << 10 << false;
    QTest::newRow("黑体 at 12 pixels, smoothed") << QStringLiteral("黑体") << 12 << false;
}

void TestPlatform::songIsDrawnFromItsBitmapsAtSmallSizes()
{
    QFETCH(QString, face);
    QFETCH(int, pixels);
    QFETCH(bool, twoColours);
    QImage img = blank(120, 40);
    {
        QPainter p(&img);
        p.setFont(makeFont(face, pixels));
        p.setPen(Qt::black);
        // The y of 30 is the baseline, which leaves room for the glyphs above it. Five full-width
        // characters at 17 pixels take about 85 of the 120 columns, so the text is not cut off.
        p.drawText(4, 30, QStringLiteral("宋体中文书"));
    }
    const int all = img.width() * img.height();
    const int white = countColour(img, qRgb(255, 255, 255));
    // Without this an image left blank would pass as two-coloured, since its white pixels alone
    // add up to the total.
    QVERIFY(white < all); // the text is there
    // A bitmap is black or white; smoothing blends the edges into greys.
    QCOMPARE(countColour(img, qRgb(0, 0, 0)) + white == all, twoColours);
}

// The top and bottom strips take the full width and keep their height, the left strip keeps its
// width and fills the height between them, and the client gets the rest: 397 - 38 - 19 = 340 high
// and 555 - 18 = 537 wide. The geometry is right as soon as the alignments are set, before the
// window is shown.
void TestPlatform::alignStacksLikeTheForm()
{
    QWidget window;
    window.resize(555, 397);
    auto *toolbar = new QWidget(&window);
    toolbar->resize(100, 38);
    auto *status = new QWidget(&window);
    status->resize(100, 19);
    auto *ruler = new QWidget(&window);
    ruler->resize(18, 340);
    auto *work = new QWidget(&window);
    AlignLayout::setAlign(toolbar, alTop);
    AlignLayout::setAlign(status, alBottom);
    AlignLayout::setAlign(ruler, alLeft);
    AlignLayout::setAlign(work, alClient);
    QCOMPARE(toolbar->geometry(), QRect(0, 0, 555, 38));
    QCOMPARE(status->geometry(), QRect(0, 378, 555, 19));
    QCOMPARE(ruler->geometry(), QRect(0, 38, 18, 340));
    QCOMPARE(work->geometry(), QRect(18, 38, 537, 340));
    QCOMPARE(AlignLayout::align(ruler), alLeft);

    // Qt holds back the resize event of a hidden widget until it is shown. With the window
    // visible, the next resize reaches the layout at once, and the heights between the strips
    // become 500 - 38 - 19 = 443.
    window.show();
    window.resize(700, 500);
    QCOMPARE(toolbar->geometry(), QRect(0, 0, 700, 38));
    QCOMPARE(status->geometry(), QRect(0, 481, 700, 19));
    QCOMPARE(ruler->geometry(), QRect(0, 38, 18, 443));
    QCOMPARE(work->geometry(), QRect(18, 38, 682, 443));
}

void TestPlatform::anchorsFollowTheParent()
{
    QWidget panel;
    panel.resize(537, 320);
    auto *text = new QWidget(&panel);
    text->setGeometry(264, 40, 265, 20);
    auto *fixed = new QWidget(&panel);
    fixed->setGeometry(96, 40, 57, 20);
    // The gap to the right edge is measured against the parent size passed in: 537 - (264 + 265) =
    // 8. Anchored left and right, the child keeps its left edge and that gap, so its width follows
    // the panel.
    AlignLayout::setAnchors(text, akLeft | akTop | akRight, QSize(537, 320));
    panel.show();
    // The width becomes 637 - 8 - 264 = 365. The lower panel changes nothing, as the bottom is not
    // anchored, and the child without anchors stays where it was.
    panel.resize(637, 200);
    QCOMPARE(text->geometry(), QRect(264, 40, 365, 20));
    QCOMPARE(fixed->geometry(), QRect(96, 40, 57, 20));
    // Narrower than the starting size, the same sum still holds: 300 - 8 - 264 = 28.
    panel.resize(300, 320);
    QCOMPARE(text->geometry(), QRect(264, 40, 28, 20));
}

// Widgets and fonts need a full QApplication, so this test needs a Qt platform plugin to run on.
QTEST_MAIN(TestPlatform)
#include "test_platform.moc"
