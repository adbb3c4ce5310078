// The centimetre ruler: its picture pixel by pixel, its property writes and
// its place in a parent.
#include "Canvas.h"
#include "HKRuler.h"

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QtTest>
#include <climits>

namespace {

// Edges of a rectangle: left and top included, right and bottom excluded. An
// inverted one covers nothing.
struct Edges
{
    // Width is right minus left: a band from 42 to 495 covers the 453 columns 42 to 494.
    int left, top, right, bottom;
};

const QRgb silver = qRgb(192, 192, 192);
const QRgb grey = qRgb(128, 128, 128);
const QRgb white = qRgb(255, 255, 255);
const QRgb black = qRgb(0, 0, 0);
// Red occurs nowhere in the ruler's picture. Images are filled with it before the ruler draws, so
// a pixel the ruler leaves out stays red and shows up as a difference.
const QRgb unpainted = qRgb(255, 0, 0);

// The canvas font, 8 points at 96 pixels per inch along y.
constexpr int fontPixels = 11;

// Clips to the image, so edges may lie outside it: a band from -13 to 213 on an image 200 wide
// fills columns 0 to 199. With inverted edges the loops do not run at all.
void fillEdges(QImage &img, const Edges &e, QRgb colour)
{
    for (int y = std::max(0, e.top); y < std::min(img.height(), e.bottom); ++y)
        for (int x = std::max(0, e.left); x < std::min(img.width(), e.right); ++x)
            img.setPixel(x, y, colour);
}

// QWidget::render paints synchronously and works on a hidden widget, so tests need not show a
// window to get the picture. The paint also brings StartWhere and EndWhere up to date as a side
// effect, which several tests rely on.
QImage render(THKRuler &ruler)
{
    QImage img(ruler.size(), QImage::Format_RGB32);
    img.fill(unpainted);
    ruler.render(&img);
    return img;
}

// Every paint event the ruler receives, with the area it covers.
class PaintLog : public QObject
{
public:
    explicit PaintLog(QWidget *w) { w->installEventFilter(this); }
    QList<QRect> rects;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            rects.append(static_cast<QPaintEvent *>(event)->rect());
        // The event is noted but not consumed, so the ruler still paints.
        return false;
    }
};

// Where the two pictures differ, or an empty string; keeps both as PNG files
// for a look when they do.
QString firstDifference(const QImage &actual, const QImage &expected, const QString &name)
{
    // Pixels can be compared only between pictures of one size; this case returns early and saves
    // no files.
    if (actual.size() != expected.size())
        return QStringLiteral("size differs");
    int count = 0;
    QString first;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (actual.pixel(x, y) == expected.pixel(x, y))
                continue;
            // The first difference in reading order is described, the rest are just counted. The
            // mask drops the alpha byte, leaving six hexadecimal digits of red, green and blue.
            if (count++ == 0)
                first = QStringLiteral("(%1, %2) is #%3, expected #%4")
                            .arg(x)
                            .arg(y)
                            .arg(actual.pixel(x, y) & 0xffffff, 6, 16, QLatin1Char('0'))
                            .arg(expected.pixel(x, y) & 0xffffff, 6, 16, QLatin1Char('0'));
        }
    }
    if (count == 0)
        return QString();
    // Data tags hold blanks and commas, which are replaced to make a plain file name: "19 high,
    // halves to even" becomes 19_high__halves_to_even.
    QString tag = name;
    for (QChar &ch : tag) {
        if (!ch.isLetterOrNumber())
            ch = QLatin1Char('_');
    }
    const QString stem = QDir::temp().filePath(QStringLiteral("hkruler-") + tag);
    actual.save(stem + QStringLiteral("-actual.png"));
    expected.save(stem + QStringLiteral("-expected.png"));
    // The last two texts go in by one arg call, so a percent sign inside either of them is not
    // taken for a place marker.
    return QStringLiteral("%1 pixels differ, first %2; pictures in %3-*.png")
        .arg(count)
        .arg(first, stem);
}

QString numberText(int start, int i)
{
    // Widened before adding: INT_MAX - 3 plus 11 is 2147483655, which does not fit an int.
    return QString::number(static_cast<qint64>(start) + i);
}

} // namespace

// Lets QTest store Edges in a data column and QFETCH read it back.
Q_DECLARE_METATYPE(Edges)

class TestHKRuler : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void constructionDefaults();
    void picture_data();
    void picture();
    void partOfTheControlPaintsAsTheWhole_data();
    void partOfTheControlPaintsAsTheWhole();
    void resolutionReadAtEveryPaint();
    void equalWriteDrawsNothing_data();
    void equalWriteDrawsNothing();
    void newValueRepaintsBeforeReturning_data();
    void newValueRepaintsBeforeReturning();
    void newLengthNumberCentresAgain();
    void newStartNumberChangesOnlyNumbers_data();
    void newStartNumberChangesOnlyNumbers();
    void alignTopStretchesToPanel();
    void writeWithoutParent_data();
    void writeWithoutParent();
    void windowlessAndWithoutFocus();
};

void TestHKRuler::initTestCase()
{
    // The picture rows below are worked out for this screen and this face.
    QVERIFY(QGuiApplication::primaryScreen());
    // A failure in initTestCase stops the whole run, so another resolution is reported here once
    // instead of as many pixel differences later.
    QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInchX(), 96.0);
    QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInchY(), 96.0);
    // QFontInfo tells which face is really used for the Arial request; glyph shapes and widths
    // depend on it.
    QCOMPARE(QFontInfo(makeFont(QStringLiteral("Arial"), fontPixels)).family(),
             QStringLiteral("Liberation Sans"));
}

void TestHKRuler::constructionDefaults()
{
    THKRuler ruler;
    QCOMPARE(ruler.Orientation(), trHorizontal);
    QCOMPARE(ruler.StartNumber(), 0);
    QCOMPARE(ruler.LengthNumber(), 5);
    // Both ends stay 0 until a paint works them out, which lets other tests tell whether the ruler
    // has drawn.
    QCOMPARE(ruler.StartWhere(), 0);
    QCOMPARE(ruler.EndWhere(), 0);
    QCOMPARE(ruler.MyAlign(), alNone);
    QCOMPARE(ruler.size(), QSize(200, 20));
}

void TestHKRuler::picture_data()
{
    // Without a parent a write of a new value throws, so a row with false here has to use the
    // values of construction.
    QTest::addColumn<bool>("parented");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QSize>("dpi"); // empty: the real screen
    QTest::addColumn<int>("startWhere");
    QTest::addColumn<int>("endWhere");
    QTest::addColumn<Edges>("band");
    QTest::addColumn<Edges>("nearStrip");
    QTest::addColumn<Edges>("farStrip");
    QTest::addColumn<QList<QPoint>>("numbers"); // top-left corners of the cells
    QTest::addColumn<QList<int>>("ticks");      // along the axis: 8, 6 and 4 mm of each group
    QTest::addColumn<QPoint>("shortTick");      // across the axis, from and to (not painted)
    QTest::addColumn<QPoint>("longTick");

    // A default QSize is -1 x -1 and so not valid, which picture takes as the sign to leave the
    // real screen in use.
    const QSize screen;
    // A centimetre is 96 / 2.54 = 37.795 pixels, counted from the band's rounded start. From 42
    // the ticks at 8, 6 and 4 mm fall at 72.2, 64.7 and 57.1, so 72, 65 and 57. Each further group
    // lies a centimetre on and is rounded from the exact sum, so the distances vary between 37 and
    // 38.
    const QList<int> mainHorizontalTicks{
        72,  65,  57,  110, 102, 95,  148, 140, 133, 186, 178, 171, 223, 216, 208, 261, 254, 246,
        299, 291, 284, 337, 329, 322, 375, 367, 359, 412, 405, 397, 450, 443, 435, 488, 480, 473};
    QList<QPoint> mainHorizontalNumbers;
    // Number i stands at 42 + i * 37.795, rounded: 79.8 gives 80, 117.6 gives 118, 155.4 gives
    // 155. Adding a rounded 38 each time would drift away from these.
    for (int x : {42, 80, 118, 155, 193, 231, 269, 307, 344, 382, 420, 458})
        mainHorizontalNumbers << QPoint(x, 3);
    const QList<int> mainVerticalTicks{68,  61,  53,  106, 98,  91,  144, 136, 129, 182, 174,
                                       167, 219, 212, 204, 257, 250, 242, 295, 287, 280};
    QList<QPoint> mainVerticalNumbers;
    // The same steps down the axis, from a band that starts at 38.
    for (int y : {38, 76, 114, 151, 189, 227, 265})
        mainVerticalNumbers << QPoint(6, y);

    // LengthNumber 11 means 12 numbers and a band of 12 cm, 453.5 pixels. Centred in 537 it runs
    // from 41.7 to 495.3, so 42 to 495. The grey strips keep 2 pixels from the band and 5 from the
    // control's ends: 5 to 40 and 497 to 532.
    QTest::newRow("main window horizontal")
        << true << int(trHorizontal) << QSize(537, 20) << 0 << 11 << screen << 42 << 495
        << Edges{42, 2, 495, 18} << Edges{5, 2, 40, 18} << Edges{497, 2, 532, 18}
        << mainHorizontalNumbers << mainHorizontalTicks << QPoint(9, 11) << QPoint(6, 13);

    // The roles of x and y are exchanged: 7 cm are 264.6 pixels, centred in a height of 340 from
    // 37.7 to 302.3. Across the axis the ticks stand one pixel nearer the edge than in the control
    // 20 high.
    QTest::newRow("main window vertical")
        << true << int(trVertical) << QSize(18, 340) << 0 << 6 << screen << 38 << 302
        << Edges{1, 38, 17, 302} << Edges{1, 5, 17, 36} << Edges{1, 304, 17, 335}
        << mainVerticalNumbers << mainVerticalTicks << QPoint(8, 10) << QPoint(5, 12);

    QList<QPoint> fiveNumbers;
    for (int x : {155, 193, 231, 268, 306, 344})
        fiveNumbers << QPoint(x, 3);
    // Half as many centimetres in the same control: 6 cm are 226.8 pixels, so the band starts at
    // 155.1 and ends at 381.9.
    QTest::newRow("LengthNumber 5 centred in the main window's width")
        << true << int(trHorizontal) << QSize(537, 20) << 0 << 5 << screen << 155 << 382
        << Edges{155, 2, 382, 18} << Edges{5, 2, 153, 18} << Edges{384, 2, 532, 18} << fiveNumbers
        << QList<int>{185, 178, 170, 223, 215, 208, 261, 253, 246,
                      299, 291, 284, 336, 329, 321, 374, 367, 359}
        << QPoint(9, 11) << QPoint(6, 13);

    // c = 15: both ends of a short tick are exact halves, 6.5 and 8.5.
    QTest::newRow("19 high, halves to even")
        << true << int(trHorizontal) << QSize(537, 19) << 0 << 11 << screen << 42 << 495
        << Edges{42, 2, 495, 17} << Edges{5, 2, 40, 17} << Edges{497, 2, 532, 17}
        << mainHorizontalNumbers << mainHorizontalTicks << QPoint(8, 10) << QPoint(6, 13);

    // The 6 cm band is longer than the control: both ends cut off, no strips.
    QList<QPoint> constructionNumbers;
    // The band starts at (200 - 226.8) / 2 = -13.4, rounded to -13, so the first number lies
    // partly outside the control.
    for (int x : {-13, 25, 63, 100, 138, 176})
        constructionNumbers << QPoint(x, 3);
    // The orientation, start and length equal those of a new ruler. The writes in picture then
    // change nothing, which they must not do here, as this ruler has no parent.
    QTest::newRow("straight from construction")
        << false << int(trHorizontal) << QSize(200, 20) << 0 << 5 << screen << -13 << 213
        << Edges{-13, 2, 213, 18} << Edges{5, 2, -15, 18} << Edges{215, 2, 195, 18}
        << constructionNumbers << QList<int>{17,  10,  2,   55,  47,  40,  93,  85,  78,
                                             131, 123, 116, 168, 161, 153, 206, 199, 191}
        << QPoint(9, 11) << QPoint(6, 13);

    // Length 0 still shows one centimetre with the number 0: 37.8 pixels, centred in 100 from 31.1
    // to 68.9.
    QTest::newRow("LengthNumber 0")
        << true << int(trHorizontal) << QSize(100, 20) << 0 << 0 << screen << 31 << 69
        << Edges{31, 2, 69, 18} << Edges{5, 2, 29, 18} << Edges{71, 2, 95, 18}
        << QList<QPoint>{QPoint(31, 3)} << QList<int>{61, 54, 46} << QPoint(9, 11) << QPoint(6, 13);

    // No number; the group of centimetre -1 stands before the empty band.
    QTest::newRow("LengthNumber -1")
        << true << int(trHorizontal) << QSize(100, 20) << 0 << -1 << screen << 50 << 50
        << Edges{50, 2, 50, 18} << Edges{5, 2, 48, 18} << Edges{52, 2, 95, 18} << QList<QPoint>{}
        << QList<int>{42, 35, 27} << QPoint(9, 11) << QPoint(6, 13);

    // The band's right edge lies before its left one: no white, strips overlap.
    QTest::newRow("LengthNumber -3")
        << true << int(trHorizontal) << QSize(100, 20) << 0 << -3 << screen << 88 << 12
        << Edges{88, 2, 12, 18} << Edges{5, 2, 86, 18} << Edges{14, 2, 95, 18} << QList<QPoint>{}
        << QList<int>{5, -3, -10} << QPoint(9, 11) << QPoint(6, 13);

    QList<QPoint> minusOneNumbers = mainVerticalNumbers;
    // The numbers run from -1 to 5. The minus sign makes the first one two characters long, so it
    // starts at 3 instead of 6; the others keep their places.
    minusOneNumbers[0] = QPoint(3, 38);
    QTest::newRow("vertical StartNumber -1")
        << true << int(trVertical) << QSize(18, 340) << -1 << 6 << screen << 38 << 302
        << Edges{1, 38, 17, 302} << Edges{1, 5, 17, 36} << Edges{1, 304, 17, 335} << minusOneNumbers
        << mainVerticalTicks << QPoint(8, 10) << QPoint(5, 12);

    QList<QPoint> twoDigitNumbers;
    for (int y : {38, 76, 114, 151, 189, 227, 265})
        twoDigitNumbers << QPoint(3, y);
    // Runs from 98 to 104, so the row also covers three digits, which start at the same 3 as two.
    QTest::newRow("vertical two-digit numbers")
        << true << int(trVertical) << QSize(18, 340) << 98 << 6 << screen << 38 << 302
        << Edges{1, 38, 17, 302} << Edges{1, 5, 17, 36} << Edges{1, 304, 17, 335} << twoDigitNumbers
        << mainVerticalTicks << QPoint(8, 10) << QPoint(5, 12);

    // Numbers past the int limit are written as the true sums, not wrapped.
    QTest::newRow("numbers past the int limit")
        << true << int(trHorizontal) << QSize(537, 20) << INT_MAX - 3 << 11 << screen << 42 << 495
        << Edges{42, 2, 495, 18} << Edges{5, 2, 40, 18} << Edges{497, 2, 532, 18}
        << mainHorizontalNumbers << mainHorizontalTicks << QPoint(9, 11) << QPoint(6, 13);

    // x measured at 120 pixels per inch, y at 96.
    QList<QPoint> wideNumbers;
    // At 120 per inch a centimetre is 47.244 pixels. The 12 cm band takes 566.9 of the 600 and
    // starts at 16.5, here 17, so the second number stands at 64.2.
    for (int x : {17, 64, 111, 159, 206, 253, 300, 348, 395, 442, 489, 537})
        wideNumbers << QPoint(x, 3);
    QTest::newRow("horizontal at 120 x 96")
        << true << int(trHorizontal) << QSize(600, 20) << 0 << 11 << QSize(120, 96) << 17 << 583
        << Edges{17, 2, 583, 18} << Edges{5, 2, 15, 18} << Edges{585, 2, 595, 18} << wideNumbers
        << QList<int>{55,  45,  36,  102, 93,  83,  149, 140, 130, 197, 187, 178,
                      244, 234, 225, 291, 282, 272, 338, 329, 319, 386, 376, 367,
                      433, 423, 414, 480, 471, 461, 527, 518, 508, 574, 565, 556}
        << QPoint(9, 11) << QPoint(6, 13);

    // 18.9 pixels wide: the band fills the control; numbers stay level with the ticks.
    QList<QPoint> tallNumbers;
    for (int y : {38, 76, 114, 151, 189, 227, 265})
        tallNumbers << QPoint(5, y);
    // The length still follows y, hence the same ticks down the axis as in the main window; the
    // width across follows x, so the long tick grows to 9 pixels, 5 to 13.
    QTest::newRow("vertical at 120 x 96")
        << true << int(trVertical) << QSize(18, 340) << 0 << 6 << QSize(120, 96) << 38 << 302
        << Edges{0, 38, 18, 302} << Edges{0, 5, 18, 36} << Edges{0, 304, 18, 335} << tallNumbers
        << mainVerticalTicks << QPoint(8, 10) << QPoint(5, 14);
}

void TestHKRuler::picture()
{
    QFETCH(bool, parented);
    QFETCH(int, orientation);
    QFETCH(QSize, size);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QSize, dpi);
    QFETCH(int, startWhere);
    QFETCH(int, endWhere);
    QFETCH(Edges, band);
    QFETCH(Edges, nearStrip);
    QFETCH(Edges, farStrip);
    QFETCH(QList<QPoint>, numbers);
    QFETCH(QList<int>, ticks);
    QFETCH(QPoint, shortTick);
    QFETCH(QPoint, longTick);
    const bool horizontal = orientation == trHorizontal;

    // Never shown: being there as a parent is enough for the property writes, and render does the
    // painting.
    QWidget host;
    host.resize(700, 400);
    // On the stack below its parent, so it is destroyed first and leaves the host's children; in
    // the opposite order the host would try to delete a stack object.
    THKRuler ruler(parented ? &host : nullptr);
    if (dpi.isValid())
        ruler.setScreenDpiSource([dpi](const QWidget &) {
            return THKRuler::ScreenDpi{dpi.width(), dpi.height()};
        });
    ruler.resize(size);
    ruler.setOrientation(TMyOrientation(orientation));
    ruler.setStartNumber(start);
    ruler.setLengthNumber(length);
    // Must come before the two checks below, because the band's ends are worked out in the paint.
    const QImage actual = render(ruler);
    QCOMPARE(ruler.StartWhere(), startWhere);
    QCOMPARE(ruler.EndWhere(), endWhere);

    // The same picture, put together from the row alone.
    QImage expected(size, QImage::Format_RGB32);
    // From here on the layers go on from the ground up: silver, band, strips, numbers, ticks. The
    // order decides which colour stays where they overlap, as the strips do in the row of length
    // -3.
    expected.fill(silver);
    fillEdges(expected, band, white);
    fillEdges(expected, nearStrip, grey);
    fillEdges(expected, farStrip, grey);
    {
        // The inner block ends the painter before the ticks are written straight into the same
        // image with setPixel.
        QPainter painter(&expected);
        Canvas canvas(painter, expected.rect());
        canvas.setFont(makeFont(QStringLiteral("Arial"), fontPixels));
        canvas.setBrushColor(Qt::white);
        canvas.setFontColor(Qt::black);
        for (int i = 0; i < numbers.size(); ++i)
            canvas.textOut(numbers[i].x(), numbers[i].y(), numberText(start, i));
    }
    for (int t = 0; t < ticks.size(); ++t) {
        // Ticks come in threes, 8, 6 and 4 mm, so the middle one of each three is the long tick:
        // of 72, 65 and 57 it is 65.
        const QPoint span = t % 3 == 1 ? longTick : shortTick;
        // The span's end is left out: (9, 11) paints rows 9 and 10.
        for (int across = span.x(); across < span.y(); ++across) {
            const QPoint p = horizontal ? QPoint(ticks[t], across) : QPoint(across, ticks[t]);
            // Ticks may fall outside the control, such as 206 in a width of 200 or -3 in the row
            // of length -3; setPixel must not be called for those.
            if (expected.rect().contains(p))
                expected.setPixel(p, black);
        }
    }

    const QString difference = firstDifference(actual, expected, QTest::currentDataTag());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));

    // Guard against both pictures lacking their text: every number that lies
    // inside the control has ink.
    const QFontMetrics metrics(makeFont(QStringLiteral("Arial"), fontPixels));
    for (int i = 0; i < numbers.size(); ++i) {
        const QRect cell(numbers[i],
                         QSize(metrics.horizontalAdvance(numberText(start, i)), metrics.height()));
        // A number cut off by the edge may have no visible ink, as the one at -13 might, so it is
        // left out of this check.
        if (!actual.rect().contains(cell))
            continue;
        int ink = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                ink += qGray(actual.pixel(x, y)) < 128;
        // Without this a font that draws nothing would pass, since the expected picture takes its
        // text from the same font.
        QVERIFY2(ink > 0, qPrintable(QStringLiteral("number %1 has no ink").arg(i)));
    }
}

void TestHKRuler::partOfTheControlPaintsAsTheWhole_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("length");
    QTest::addColumn<QRect>("part");
    // The far strip ends 5 pixels before the control's far edge, not the
    // repainted part's: here it stays grey up to x = 509.
    QTest::newRow("horizontal, x 0 to 510")
        << int(trHorizontal) << QSize(537, 20) << 11 << QRect(0, 0, 510, 20);
    // Leaves out all four edges, so positions taken from the repainted area instead of the control
    // would show.
    QTest::newRow("horizontal, middle")
        << int(trHorizontal) << QSize(537, 20) << 11 << QRect(100, 4, 300, 10);
    QTest::newRow("vertical, y 0 to 320")
        << int(trVertical) << QSize(18, 340) << 6 << QRect(0, 0, 18, 320);
}

void TestHKRuler::partOfTheControlPaintsAsTheWhole()
{
    QFETCH(int, orientation);
    QFETCH(QSize, size);
    QFETCH(int, length);
    QFETCH(QRect, part);
    QWidget host;
    THKRuler ruler(&host);
    ruler.resize(size);
    ruler.setOrientation(TMyOrientation(orientation));
    ruler.setLengthNumber(length);
    const QImage whole = render(ruler);

    QImage partial(part.size(), QImage::Format_RGB32);
    partial.fill(unpainted);
    // The part's top left corner lands at the image's origin, which is why the result can be
    // compared with a copy of the same part of the whole picture.
    ruler.render(&partial, QPoint(), QRegion(part));
    const QString difference = firstDifference(partial, whole.copy(part), QTest::currentDataTag());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestHKRuler::resolutionReadAtEveryPaint()
{
    QWidget host;
    THKRuler ruler(&host);
    ruler.resize(537, 20);
    ruler.setLengthNumber(11);
    int reads = 0;
    const QWidget *readFor = nullptr;
    // Caught by reference in the source below, so assigning to it acts like moving to another
    // screen without setting a new source.
    THKRuler::ScreenDpi now{96, 96};
    ruler.setScreenDpiSource([&](const QWidget &w) {
        readFor = &w;
        ++reads;
        return now;
    });
    render(ruler);
    // One read per paint: x and y come from a single call, for the widget being painted.
    QCOMPARE(reads, 1);
    QCOMPARE(readFor, &ruler);
    QCOMPARE(ruler.StartWhere(), 42);
    QCOMPARE(ruler.EndWhere(), 495);

    // A screen of another resolution is seen at the next paint, x and y apart:
    // 12 cm at 120 per inch are 566.9 pixels, longer than the control.
    now = THKRuler::ScreenDpi{120, 96};
    render(ruler);
    QCOMPARE(reads, 2);
    // (537 - 566.9) / 2 is -14.96, and the other end lies at 551.96.
    QCOMPARE(ruler.StartWhere(), -15);
    QCOMPARE(ruler.EndWhere(), 552);

    // Back on the real screen.
    ruler.setScreenDpiSource({});
    render(ruler);
    // Unchanged from before: the test's source is no longer asked once it has been removed.
    QCOMPARE(reads, 2);
    QCOMPARE(ruler.StartWhere(), 42);
    QCOMPARE(THKRuler::screenDpi(ruler).x, 96);
    QCOMPARE(THKRuler::screenDpi(ruler).y, 96);
}

namespace {

// A write through one of the ruler's properties, by name.
void write(THKRuler &ruler, const QString &property, int value)
{
    // An unknown name records a failure and returns from this helper alone; the calling test
    // carries on. Exceptions from the setters pass through, which writeWithoutParent needs.
    if (property == QLatin1String("Orientation"))
        ruler.setOrientation(TMyOrientation(value));
    else if (property == QLatin1String("StartNumber"))
        ruler.setStartNumber(value);
    else if (property == QLatin1String("LengthNumber"))
        ruler.setLengthNumber(value);
    else if (property == QLatin1String("MyAlign"))
        ruler.setMyAlign(TAlign(value));
    else
        QFAIL("no such property");
}

// A name that is none of the first three gives MyAlign, so a misspelt one is not reported here but
// in write.
int read(const THKRuler &ruler, const QString &property)
{
    if (property == QLatin1String("Orientation"))
        return ruler.Orientation();
    if (property == QLatin1String("StartNumber"))
        return ruler.StartNumber();
    if (property == QLatin1String("LengthNumber"))
        return ruler.LengthNumber();
    return ruler.MyAlign();
}

// The main window's horizontal ruler, shown and fully painted once.
struct ShownRuler
{
    // Must stand before the ruler, which takes its address when constructed and is destroyed
    // before it.
    QWidget host;
    THKRuler ruler{&host};

    ShownRuler()
    {
        host.resize(700, 400);
        ruler.setGeometry(10, 10, 537, 20);
        ruler.setLengthNumber(11); // hidden: stored, drawn at show
        host.show();
    }
    // Kept apart from the constructor so that a test can stop on the result with QVERIFY. Handling
    // the pending events uses up the paints of showing, so a PaintLog made afterwards starts
    // clean.
    bool ready()
    {
        if (!QTest::qWaitForWindowExposed(&host))
            return false;
        QCoreApplication::processEvents();
        // 42 is the band's start for 12 cm in 537 pixels; before the first paint the value is 0,
        // so this also proves that the ruler has drawn.
        return ruler.StartWhere() == 42;
    }
};

} // namespace

void TestHKRuler::equalWriteDrawsNothing_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("value");
    QTest::newRow("Orientation") << "Orientation" << int(trHorizontal);
    QTest::newRow("StartNumber") << "StartNumber" << 0;
    // 11 is what ShownRuler has set, not the 5 of construction; with 5 the row would be a change.
    QTest::newRow("LengthNumber") << "LengthNumber" << 11;
    QTest::newRow("MyAlign") << "MyAlign" << int(alNone);
}

void TestHKRuler::equalWriteDrawsNothing()
{
    QFETCH(QString, property);
    QFETCH(int, value);
    ShownRuler shown;
    QVERIFY(shown.ready());
    // Matters for the MyAlign row, where an alignment done again could move the ruler without a
    // paint of its own.
    const QRect before = shown.ruler.geometry();
    PaintLog log(&shown.ruler);
    write(shown.ruler, property, value);
    QCOMPARE(read(shown.ruler, property), value);
    // Nothing drawn at once, and nothing left for later either.
    QVERIFY(log.rects.isEmpty());
    // Runs the event loop for a while, so that an update merely queued by the write would turn up
    // in the log.
    QTest::qWait(50);
    QVERIFY(log.rects.isEmpty());
    QCOMPARE(shown.ruler.geometry(), before);
}

// MyAlign has no row here: a new alignment does not paint before it returns, as
// alignTopStretchesToPanel checks.
void TestHKRuler::newValueRepaintsBeforeReturning_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("value");
    QTest::newRow("Orientation") << "Orientation" << int(trVertical);
    QTest::newRow("StartNumber") << "StartNumber" << 1;
    QTest::newRow("LengthNumber") << "LengthNumber" << 5;
}

void TestHKRuler::newValueRepaintsBeforeReturning()
{
    QFETCH(QString, property);
    QFETCH(int, value);
    ShownRuler shown;
    QVERIFY(shown.ready());
    PaintLog log(&shown.ruler);
    write(shown.ruler, property, value);
    QCOMPARE(read(shown.ruler, property), value);
    // Exactly one paint, of the whole control, before the write returned.
    QCOMPARE(log.rects, QList<QRect>{shown.ruler.rect()});
}

void TestHKRuler::newLengthNumberCentresAgain()
{
    ShownRuler shown;
    QVERIFY(shown.ready());
    // The ruler is on screen, so this write paints at once and the ends read next are the new
    // ones.
    shown.ruler.setLengthNumber(5);
    QCOMPARE(shown.ruler.StartWhere(), 155);
    QCOMPARE(shown.ruler.EndWhere(), 382);

    // Turned upright in a control of the vertical ruler's size: the band runs
    // down the axis, centred in the height.
    shown.ruler.resize(18, 340);
    shown.ruler.setLengthNumber(6);
    // Comes last, so its paint works with the final size and length; the write before it still
    // drew a horizontal ruler in a width of 18.
    shown.ruler.setOrientation(trVertical);
    QCOMPARE(shown.ruler.StartWhere(), 38);
    QCOMPARE(shown.ruler.EndWhere(), 302);
}

void TestHKRuler::newStartNumberChangesOnlyNumbers_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("newStart");
    QTest::addColumn<QList<QPoint>>("cells"); // where numbers stand, before or after

    QList<QPoint> horizontal;
    for (int x : {42, 80, 118, 155, 193, 231, 269, 307, 344, 382, 420, 458})
        horizontal << QPoint(x, 3);
    QTest::newRow("horizontal") << int(trHorizontal) << QSize(537, 20) << 11 << 7 << horizontal;

    // Two-digit numbers start further left than single digits.
    QList<QPoint> vertical;
    // Both starting places are listed for each height, since the numbers before the change have
    // one digit and stand at 6, those after it at 3.
    for (int y : {38, 76, 114, 151, 189, 227, 265})
        vertical << QPoint(6, y) << QPoint(3, y);
    QTest::newRow("vertical") << int(trVertical) << QSize(18, 340) << 6 << 98 << vertical;
}

void TestHKRuler::newStartNumberChangesOnlyNumbers()
{
    QFETCH(int, orientation);
    QFETCH(QSize, size);
    QFETCH(int, length);
    QFETCH(int, newStart);
    QFETCH(QList<QPoint>, cells);
    QWidget host;
    THKRuler ruler(&host);
    ruler.resize(size);
    ruler.setOrientation(TMyOrientation(orientation));
    ruler.setLengthNumber(length);
    const QImage before = render(ruler);
    ruler.setStartNumber(newStart);
    const QImage after = render(ruler);

    const QFontMetrics metrics(makeFont(QStringLiteral("Arial"), fontPixels));
    // Measured on the last number after the change, the longest one: 7 + 11 = 18 in the horizontal
    // row, 98 + 6 = 104 in the vertical. The cell is thus wide enough for every number drawn
    // before or after.
    const QSize cell(metrics.horizontalAdvance(numberText(newStart, length)), metrics.height());
    int changed = 0;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            if (before.pixel(x, y) == after.pixel(x, y))
                continue;
            ++changed;
            const bool inCell = std::any_of(cells.begin(), cells.end(), [&](const QPoint &p) {
                return QRect(p, cell).contains(x, y);
            });
            QVERIFY2(inCell, qPrintable(QStringLiteral("(%1, %2) changed").arg(x).arg(y)));
        }
    }
    // If the write changed nothing, the loop above would pass without having checked a single
    // pixel.
    QVERIFY(changed > 0);
}

void TestHKRuler::alignTopStretchesToPanel()
{
    QWidget panel;
    panel.resize(537, 340);
    THKRuler ruler(&panel);
    // Placed off the corner with another width, so that the alignment has x, y and width to
    // change; the height of 20 is to be kept.
    ruler.setGeometry(30, 50, 200, 20);
    ruler.setLengthNumber(11);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QCoreApplication::processEvents();

    PaintLog log(&ruler);
    ruler.setMyAlign(alTop);
    QCOMPARE(ruler.MyAlign(), alTop);
    // The parent's layout holds the same alignment as the ruler's own property; the resize below
    // depends on it.
    QCOMPARE(AlignLayout::align(&ruler), alTop);
    QCOMPARE(ruler.geometry(), QRect(0, 0, 537, 20));
    // No paint of its own: Qt repaints the moved control afterwards, and that
    // paint centres the band in the new width.
    QVERIFY(log.rects.isEmpty());
    QTRY_VERIFY(!log.rects.isEmpty());
    QCOMPARE(ruler.StartWhere(), 42);
    QCOMPARE(ruler.EndWhere(), 495);

    // The panel's layout keeps it stretched.
    panel.resize(600, 340);
    QTRY_COMPARE(ruler.geometry(), QRect(0, 0, 600, 20));
    // The 453.5 pixels of the band centred in 600 run from 73.2 to 526.8.
    QTRY_COMPARE(ruler.StartWhere(), 73);
    QCOMPARE(ruler.EndWhere(), 527);

    // Writing the alignment it already has aligns nothing.
    ruler.setGeometry(30, 50, 200, 20);
    // The geometry was just changed by hand, so an alignment carried out again would show as a
    // move back to the top.
    ruler.setMyAlign(alTop);
    QCOMPARE(ruler.geometry(), QRect(30, 50, 200, 20));

    // Back to none: it stays where it is.
    ruler.setMyAlign(alNone);
    QCOMPARE(ruler.MyAlign(), alNone);
    QCOMPARE(ruler.geometry(), QRect(30, 50, 200, 20));
}

void TestHKRuler::writeWithoutParent_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("message");
    // With an empty object name the message falls back on the class name.
    const QString unnamed = QStringLiteral("Control 'THKRuler' has no parent window");
    // The values in all four rows differ from those of construction; an equal one would need no
    // drawing and so would not throw.
    QTest::newRow("Orientation") << QString() << "Orientation" << int(trVertical) << unnamed;
    QTest::newRow("StartNumber") << QString() << "StartNumber" << -4 << unnamed;
    QTest::newRow("LengthNumber") << QString() << "LengthNumber" << 11 << unnamed;
    QTest::newRow("named") << "HKRuler2"
                           << "LengthNumber" << 11
                           << QStringLiteral("Control 'HKRuler2' has no parent window");
}

void TestHKRuler::writeWithoutParent()
{
    QFETCH(QString, name);
    QFETCH(QString, property);
    QFETCH(int, value);
    QFETCH(QString, message);
    THKRuler ruler;
    ruler.setObjectName(name);
    QString thrown;
    try {
        // The setter stores the value first and throws when it comes to drawing, which is why the
        // value can be read back after the exception.
        write(ruler, property, value);
    } catch (const EInvalidOperation &e) {
        thrown = e.message();
    }
    // If nothing was thrown the text is still empty, and the comparison fails.
    QCOMPARE(thrown, message);
    // The new value is kept, and writing it again needs no drawing.
    QCOMPARE(read(ruler, property), value);
    // Stands outside the try block, so an exception from this second write would fail the test.
    write(ruler, property, value);
    // Nothing was drawn.
    QCOMPARE(ruler.StartWhere(), 0);
    QCOMPARE(ruler.EndWhere(), 0);
}

void TestHKRuler::windowlessAndWithoutFocus()
{
    ShownRuler shown;
    QVERIFY(shown.ready());
    // The host has a window of its own, which makes the ruler's missing one a property of the
    // ruler and not of an unshown parent.
    QVERIFY(shown.host.internalWinId() != 0);
    QVERIFY(!shown.ruler.testAttribute(Qt::WA_NativeWindow));
    QCOMPARE(shown.ruler.internalWinId(), WId(0));
    QCOMPARE(shown.ruler.focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(&shown.ruler, Qt::LeftButton);
    QVERIFY(!shown.ruler.hasFocus());

    // Aligning needs no drawing, so it works without a parent too.
    THKRuler orphan;
    orphan.setMyAlign(alTop);
    QCOMPARE(orphan.MyAlign(), alTop);
}

// The class is declared in this source file, so its moc output has to be included after it.
QTEST_MAIN(TestHKRuler)
#include "test_hkruler.moc"
