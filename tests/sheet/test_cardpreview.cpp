// The preview of a card: the print job's own page on its sheet, pixel for
// pixel, the scan under it and the ink over the scan, the printable area's
// edge, the lines the printer would cut off; and the scans it reads.
#include "CardItems.h"
#include "CardLayout.h"
#include "CardPreview.h"
#include "CardScan.h"
#include "Exception.h"
#include "FaceNames.h"
#include "Ink.h"
#include "PaperSheet.h"
#include "Pixels.h"
#include "PrintCard.h"
#include "RasterPrinter.h"

#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// Holds the preview to the print job: the page the job draws on a raster printer must appear in it
// pixel for pixel, placed on a picture of the whole sheet. The page lies either as sent, at the
// printable area's corner, or by default moved back by the card's offsets, and many tests try
// both. Others check what the preview adds: line cells and item boxes in sheet pixels, the dashed
// edge, a scan underneath, warnings. The last ones load scans from one file in m_dir, replaced or
// removed for each row.
class TestCardPreview : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { FaceNames::install(); }

    void sheetFromPageLayout_data();
    void sheetFromPageLayout();
    void sheetInPixels();
    void pixelForPixelThePrintersPage_data();
    void pixelForPixelThePrintersPage();
    void textAtXYFromTheSheetsEdges_data();
    void textAtXYFromTheSheetsEdges();
    void eachLinesCellHoldsItsInk_data();
    void eachLinesCellHoldsItsInk();
    void eachItemsBoxIsWhereTheJobDrawsIt_data();
    void eachItemsBoxIsWhereTheJobDrawsIt();
    void anItemThatCannotBeDrawnKeepsItsBox();
    void edgeIsADashedLineJustOutside();
    void noEdgeWhereThereIsNoMargin();
    void scanLiesAtTheSheetsCornerAtItsResolution_data();
    void scanLiesAtTheSheetsCornerAtItsResolution();
    void inkMultipliesTheScan();
    void warnings_data();
    void warnings();
    void cardThatCannotPrint_data();
    void cardThatCannotPrint();
    void badSheetOrResolution();

    void scanResolution_data();
    void scanResolution();
    void scanThatCannotBeUsed_data();
    void scanThatCannotBeUsed();

private:
    // Removed with the test object. The photo and the scans are written there under fixed names,
    // so a test has to overwrite or remove what an earlier row left.
    QTemporaryDir m_dir;
};

namespace {

// About 5.9 pixels a millimetre. Many figures in the tests are worked out for this value, such as
// dashes of 12 pixels and gaps of 6, and would have to change with it.
constexpr int Dpi = 150;
// qRgb sets the alpha to 255, which is also what pixel() gives for an opaque picture, so whole
// values can be compared.
const QRgb White = qRgb(255, 255, 255);

// Puts every line back to its default, so that none is drawn whatever a new layout starts with;
// tests with this card count on a page without ink.
TCardLayout emptyCard()
{
    TCardLayout card;
    for (TPrintLine &line : card.Lines)
        line = TPrintLine();
    return card;
}

// n counts from 1, and X and Y are whole millimetres written as text, as the layout keeps them.
// Calling it for a line already in use replaces these fields.
void enable(TCardLayout &card, int n, const QString &x, const QString &y, const QString &text,
            const QString &face = QStringLiteral("宋体"), int size = 14)
{
    TPrintLine &line = card.line(n);
    line.Enabled = true;
    line.X = x;
    line.Y = y;
    line.Text = text;
    line.Font = TPrintFont{face, size};
}

// A certificate's three lines, with an offset that moves them.
TCardLayout certificate()
{
    TCardLayout card = emptyCard();
    enable(card, 1, "50", "50", QStringLiteral("荣誉证书"), "黑体", 28);
    enable(card, 2, "60", "80", QStringLiteral("优秀学员 Velmora"), "宋体", 14);
    enable(card, 4, "30", "120", QStringLiteral("2026年12月"), "Arial", 11);
    card.XOffset = QStringLiteral("3");
    card.YOffset = QStringLiteral("-2");
    return card;
}

// The certificate with the offsets a printer with a left margin of 4 mm
// and no shift of its own calibrates to.
TCardLayout calibrated()
{
    // An X offset of -4 puts the page's left edge 4 mm, 24 pixels at 150 dpi, onto the sheet,
    // where the certificate's 3 puts it 18 pixels off. Tests that look at the whole printable area
    // or its edge need all of it on the picture.
    TCardLayout card = certificate();
    card.XOffset = QStringLiteral("-4");
    card.YOffset = QStringLiteral("-2");
    return card;
}

// The bounds of the pixels that differ between two pictures of one size.
QRect changedPixels(const QImage &a, const QImage &b)
{
    // Starts as a null rectangle and grows by each differing pixel, so equal pictures give one
    // that is not valid, which callers check for. Both pictures must have one size, since b is
    // read at a's coordinates.
    QRect changed;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    return changed;
}

// The print job's own page of the card on a raster printer of the sheet's
// printable area, which is what the preview must show there.
QImage printersPage(const TCardLayout &card, const PaperSheet &sheet, int dpi)
{
    // The printer is told the area's size and top margin but not the left one: the job takes the
    // top margin off Y and leaves X as it is. The page has its own pixels, with 0, 0 at the
    // printable area's corner.
    const QRect area = sheet.printablePixels(dpi);
    RasterPrinter printer(dpi, area.size(), area.top());
    PrintCard(card, printer);
    return printer.pages().constFirst();
}

PaperSheet sheetOf(const QSizeF &size, const QRectF &printable)
{
    return PaperSheet{size, printable};
}

// White is left out, while black would pass. The pale yellow of the scans does not, as its
// channels differ, so the edge line can be told from a scan as well as from paper.
bool isGrey(QRgb c)
{
    return qRed(c) == qGreen(c) && qGreen(c) == qBlue(c) && qRed(c) < 255;
}

// A scan of size pixels at dpi: pale yellow with a black square whose
// top-left corner is at squareMm from the scan's, squareSizeMm wide.
QImage scanImage(const QSize &size, double dpi, const QPointF &squareMm, double squareSizeMm)
{
    // The square is given in millimetres and drawn at the scan's own resolution: 20 mm are about
    // 236 pixels at 300 dpi and 57 at 72, yet the same place on the paper.
    QImage image(size, QImage::Format_RGB32);
    image.fill(qRgb(255, 250, 220));
    const double px = dpi / 25.4;
    QPainter painter(&image);
    painter.fillRect(QRectF(squareMm * px, QSizeF(squareSizeMm, squareSizeMm) * px), Qt::black);
    return image;
}

// Works bit by bit, lowest first, from a register of ones that is inverted at the end, as a PNG
// chunk's checksum requires. Without a table it is slow, but it runs over 13 bytes here.
quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFF;
    for (const char byte : bytes) {
        // char may be signed; without the cast a byte of 0x80 or more would be widened with ones
        // and spoil the upper 24 bits.
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
    }
    return ~crc;
}

// A PNG whose pHYs chunk holds the unit given (0: a bare aspect ratio), its
// checksum made anew.
QByteArray withPhysUnit(QByteArray png, char unit)
{
    // After the four letters come four bytes for the density across, four for down and the unit,
    // so the unit is at + 12 and the checksum at + 13. The length stands before the letters, hence
    // the check against 4, which also catches the -1 of a search that found nothing.
    const qsizetype at = png.indexOf("pHYs");
    if (at < 4)
        return {};
    png[at + 12] = unit;
    // The checksum covers the letters and the data, 4 + 9 bytes, but not the length, and is stored
    // highest byte first. Left stale, it could make a reader reject the chunk, and the unit would
    // not be what is tested.
    const quint32 crc = crc32(png.mid(at, 4 + 9));
    for (int i = 0; i < 4; ++i)
        png[at + 13 + i] = char(crc >> (24 - 8 * i));
    return png;
}

// A JPEG whose JFIF segment holds the given density units and values.
QByteArray withDensity(QByteArray jpeg, quint8 units, quint16 x, quint16 y)
{
    // The identifier stands at byte 6, after the picture's start marker and the segment's own
    // marker and length. Its closing zero is part of it, so the length 5 is given; without it the
    // literal would end at the F.
    if (jpeg.mid(6, 5) != QByteArray("JFIF\0", 5))
        return {};
    // Unit 1 means dots per inch, 2 dots per centimetre, and 0 leaves just a ratio of the two
    // densities. Each density has two bytes, the high one first.
    jpeg[13] = char(units);
    jpeg[14] = char(x >> 8);
    jpeg[15] = char(x & 0xFF);
    jpeg[16] = char(y >> 8);
    jpeg[17] = char(y & 0xFF);
    return jpeg;
}

} // namespace

void TestCardPreview::sheetFromPageLayout_data()
{
    QTest::addColumn<QPageLayout>("layout");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QRectF>("printable");
    const double pt = 25.4 / 72;
    QTest::newRow("A4 with 12-point margins")
        << QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(12, 12, 12, 12),
                       QPageLayout::Point)
        << QSizeF(210, 297) << QRectF(12 * pt, 12 * pt, 210 - 24 * pt, 297 - 24 * pt);
    // The margins belong to the sheet as turned: left 10 and right 30 come off the 297 mm, top 20
    // and bottom 40 off the 210.
    QTest::newRow("A4 turned: the sheet is wider than high")
        << QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 20, 30, 40),
                       QPageLayout::Millimeter)
        << QSizeF(297, 210) << QRectF(10, 20, 297 - 40, 210 - 60);
    // Four different margins make a swap of two sides show: 18 + 9 points come off the width, 36 +
    // 12 off the height.
    QTest::newRow("Letter with uneven margins")
        << QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                       QMarginsF(18, 36, 9, 12), QPageLayout::Point)
        << QSizeF(215.9, 279.4) << QRectF(18 * pt, 36 * pt, 215.9 - 27 * pt, 279.4 - 48 * pt);
}

void TestCardPreview::sheetFromPageLayout()
{
    QFETCH(QPageLayout, layout);
    QFETCH(QSizeF, size);
    QFETCH(QRectF, printable);
    const PaperSheet sheet = PaperSheet::fromPageLayout(layout);
    // Enough for the rounding between points and millimetres, but not for a size taken from whole
    // points: 595 points, A4's width, would be 209.90 mm.
    const auto near = [](double a, double b) { return qAbs(a - b) < 0.01; };
    QVERIFY2(
        near(sheet.size.width(), size.width()) && near(sheet.size.height(), size.height()),
        qPrintable(QStringLiteral("%1 x %2").arg(sheet.size.width()).arg(sheet.size.height())));
    QVERIFY(near(sheet.printable.left(), printable.left()));
    QVERIFY(near(sheet.printable.top(), printable.top()));
    QVERIFY(near(sheet.printable.width(), printable.width()));
    QVERIFY(near(sheet.printable.height(), printable.height()));
}

void TestCardPreview::sheetInPixels()
{
    // 12 points are 25 pixels at 150 dpi; 210 mm are 1240.16, 297 mm 1753.9.
    const PaperSheet a4 = PaperSheet::a4();
    QCOMPARE(a4.pixelSize(150), QSize(1240, 1754));
    // The printable right edge, 205.77 mm, is at 1215.16 pixels and the lower one, 292.77 mm, at
    // 1728.94, hence 1215 and 1729. QRect takes a width and a height, so left and top are
    // subtracted.
    QCOMPARE(a4.printablePixels(150), QRect(25, 25, 1215 - 25, 1729 - 25));
    QCOMPARE(a4.printablePixels(600), QRect(100, 100, 4861 - 100, 6916 - 100));
    // Every edge is rounded for itself, so the right one stays where it is.
    const PaperSheet odd = sheetOf(QSizeF(100, 50), QRectF(0.3, 0.5, 99.4, 48.8));
    QCOMPARE(odd.printablePixels(254), QRect(3, 5, 997 - 3, 493 - 5));
}

void TestCardPreview::pixelForPixelThePrintersPage_data()
{
    QTest::addColumn<PaperSheet>("sheet");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<bool>("asSent");
    QTest::addColumn<QPoint>("moved"); // the page from the printable area's corner
    // The certificate's offsets are 3 and -2 mm, 18 and -12 pixels at 150
    // dpi: by default the page's left edge is at -18 (the job's X counts from
    // it) and its top 12 below the printable area's.
    QTest::newRow("A4 at 150 dpi, where the offsets say the printer puts it")
        << PaperSheet::a4() << 150 << false << QPoint(-25 - 18, 12);
    QTest::newRow("A4 at 150 dpi, as sent") << PaperSheet::a4() << 150 << true << QPoint(0, 0);
    // With no left margin the page moves by the offsets alone: 3 mm are 35.4 pixels at 300 dpi, to
    // the left, and 2 mm are 23.6, down. 35 columns of the page fall off the sheet.
    QTest::newRow("a sheet printable to its left edge, at 300 dpi: the page runs off it")
        << sheetOf(QSizeF(200, 150), QRectF(0, 6.5, 195, 140)) << 300 << false << QPoint(-35, 24);
    QTest::newRow("a sheet printable all over, at 96 dpi, as sent")
        << sheetOf(QSizeF(180, 130), QRectF(0, 0, 180, 130)) << 96 << true << QPoint(0, 0);
}

void TestCardPreview::pixelForPixelThePrintersPage()
{
    QFETCH(PaperSheet, sheet);
    QFETCH(int, dpi);
    QFETCH(bool, asSent);
    QFETCH(QPoint, moved);
    const TCardLayout card = certificate();
    CardPreview preview(sheet, dpi);
    preview.setAsSent(asSent);
    const CardPreview::Page page = preview.draw(card);

    QCOMPARE(page.image.size(), sheet.pixelSize(dpi));
    // A picture keeps whole dots per metre, and 150 dpi would be 5905.5, so the value does not
    // come back exactly and is rounded.
    QCOMPARE(qRound(page.image.dotsPerMeterX() * 0.0254), dpi);
    // The reported area may begin off the sheet. In the first row 25 - 43 puts its left edge at
    // -18, and the test must follow it there instead of clipping it first.
    const QRect placed = sheet.printablePixels(dpi).translated(moved);
    QCOMPARE(page.printableArea, placed);
    // The page as sent, offsets and all, wherever it is placed; what runs
    // off the sheet is not on the picture.
    const QImage expected = printersPage(card, sheet, dpi);
    QVERIFY(Ink::inkOf(expected).isValid());
    // Taking the page's corner off turns sheet pixels into page pixels: with the corner at -18 the
    // sheet's column 0 is the page's column 18.
    const QRect visible = placed & page.image.rect();
    QVERIFY(page.image.copy(visible) == expected.copy(visible.translated(-placed.topLeft())));
    // A page without the offsets is another page.
    TCardLayout other = card;
    // Shows that the comparison above is able to fail: with offsets 0, 0 the same part of the page
    // must look different.
    other.XOffset = other.YOffset = QStringLiteral("0");
    QVERIFY(page.image.copy(visible) !=
            printersPage(other, sheet, dpi).copy(visible.translated(-placed.topLeft())));
}

void TestCardPreview::eachLinesCellHoldsItsInk_data()
{
    QTest::addColumn<bool>("asSent");
    QTest::newRow("Where the offsets say the printer puts the page") << false;
    QTest::newRow("As sent, offsets and all") << true;
}

void TestCardPreview::eachLinesCellHoldsItsInk()
{
    QFETCH(bool, asSent);
    const TCardLayout card = certificate();
    CardPreview preview(PaperSheet::a4(), Dpi);
    preview.setAsSent(asSent);
    const CardPreview::Page page = preview.draw(card);
    for (int n = 1; n <= TCardLayout::LineCount; ++n) {
        // Lines count from 1 and cells from 0. A line that is off keeps its entry, a null
        // rectangle, so the positions do not shift.
        const QRect cell = page.lines[size_t(n - 1)];
        if (!card.line(n).Enabled) {
            QVERIFY2(cell.isNull(), qPrintable(QStringLiteral("line %1").arg(n)));
            continue;
        }
        // What the line's text adds to the card lies in its cell. (Its font
        // stays: the next line's place depends on it.)
        TCardLayout without = card;
        without.line(n).Text.clear();
        // Drawing the card with and without the text gives the ink of one line whatever its font
        // looks like. It must be valid, or a line that was not drawn at all would pass.
        const QRect ink = changedPixels(preview.draw(without).image, page.image);
        QVERIFY(ink.isValid());
        QVERIFY2(cell.contains(ink),
                 qPrintable(QStringLiteral("line %1: ink %2,%3 %4x%5 outside %6,%7 %8x%9")
                                .arg(n)
                                .arg(ink.x())
                                .arg(ink.y())
                                .arg(ink.width())
                                .arg(ink.height())
                                .arg(cell.x())
                                .arg(cell.y())
                                .arg(cell.width())
                                .arg(cell.height())));
    }
    // A line 10 mm further right and down has its cell 10 mm further too.
    TCardLayout moved = card;
    // With the offset 3 the line goes from 63 to 73 mm, from pixel 372 to 431, which is 59 apart,
    // as 10 mm are by themselves. Positions are rounded whole, so other millimetres could come out
    // 60 apart.
    moved.line(2).X = QStringLiteral("70");
    moved.line(2).Y = QStringLiteral("90");
    const QRect after = preview.draw(moved).lines[1];
    QCOMPARE(after.topLeft() - page.lines[1].topLeft(),
             QPoint(MmToDevice(10, Dpi), MmToDevice(10, Dpi)));
}

void TestCardPreview::eachItemsBoxIsWhereTheJobDrawsIt_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRectF>("mm");
    QTest::addColumn<QString>("xOffset");
    QTest::addColumn<QString>("yOffset");
    QTest::addColumn<bool>("asSent");
    QTest::newRow("A QR code, no offsets") << "qr"
                                           << "{学号}" << QRectF(20, 30, 25, 25) << "0"
                                           << "0" << false;
    // X is 120.5 + 3 = 123.5 mm, 729 dots from the page's corner; Y is 200.25 - 2 = 198.25 mm,
    // 1171 dots, less the top margin of 25. As sent, the corner lies at 25, 25, so the box begins
    // at 754, 1171.
    QTest::newRow("A QR code at decimals, offsets right and up, as sent")
        << "qr"
        << "2026001" << QRectF(120.5, 200.25, 20, 20) << "3"
        << "-2" << true;
    QTest::newRow("A Code 128 barcode, an offset left and down")
        << "code128"
        << "ABC-123" << QRectF(40, 100, 60, 12) << "-4"
        << "5" << false;
    // The item must report the twelve digits as they were written; the added one belongs to the
    // drawing alone.
    QTest::newRow("An EAN-13 barcode whose check digit the job adds")
        << "ean13"
        << "690123456789" << QRectF(30, 150, 40, 20) << "0"
        << "0" << true;
    QTest::newRow("A photo filling its box, offsets as for a printer with a left margin")
        << "photo"
        << "face.png" << QRectF(150, 40, 30, 40) << "-4"
        << "-2" << false;
}

void TestCardPreview::eachItemsBoxIsWhereTheJobDrawsIt()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QRectF, mm);
    QFETCH(QString, xOffset);
    QFETCH(QString, yOffset);
    QFETCH(bool, asSent);
    // The picture is 2 to 3 and its box 3 to 4, so it covers the box only because it is told to
    // fill it. One plain colour other than white makes each pixel of the box count as changed.
    QImage face(60, 90, QImage::Format_RGB32);
    face.fill(qRgb(20, 90, 160));
    QVERIFY(face.save(m_dir.filePath("face.png")));

    TCardLayout card = certificate();
    card.XOffset = xOffset;
    card.YOffset = yOffset;
    card.DataFolder = m_dir.path();
    const auto number = [](double v) { return QString::number(v, 'g', 12); };
    card.item(3) = TCardItem{
        kind, number(mm.x()), number(mm.y()), number(mm.width()), number(mm.height()), text,
        "",   "fill"};
    const PaperSheet sheet = PaperSheet::a4();
    CardPreview preview(sheet, Dpi);
    preview.setAsSent(asSent);
    const CardPreview::Page page = preview.draw(card);

    // Items are listed only when they are in use and carry their number in the layout, so the
    // third one is entry 0 with n = 3. The line cells, in contrast, have an entry for every line.
    QCOMPARE(page.items.size(), 1);
    const CardPreview::Page::Item &item = page.items.first();
    QCOMPARE(item.n, 3);
    QCOMPARE(item.kind, kind);
    QCOMPARE(item.text, text);
    QCOMPARE(item.mm, mm);
    QCOMPARE(item.fault, QString());
    // The box at X, Y plus the offsets from the page's corner, the top
    // margin taken off as for the lines, in whole dots.
    const auto dots = [](double v) { return int(std::lround(v * Dpi / 25.4)); };
    // Position and offset are added in millimetres and rounded once; the top margin comes off
    // afterwards, in pixels. Width and height are rounded by themselves, so the box keeps its size
    // wherever it stands.
    const QRect expected(page.printableArea.left() + dots(mm.x() + xOffset.toInt()),
                         page.printableArea.top() + dots(mm.y() + yOffset.toInt()) -
                             sheet.printablePixels(Dpi).top(),
                         dots(mm.width()), dots(mm.height()));
    QCOMPARE(item.box, expected);
    // What the item adds to the card lies in its box: all of it for a photo
    // that fills it.
    TCardLayout without = card;
    // A default item is an empty place, so the two cards differ by this one item.
    without.item(3) = TCardItem();
    const QRect ink = changedPixels(preview.draw(without).image, page.image);
    QVERIFY(ink.isValid());
    QVERIFY2(item.box.contains(ink), qPrintable(QStringLiteral("ink %1,%2 %3x%4")
                                                    .arg(ink.x())
                                                    .arg(ink.y())
                                                    .arg(ink.width())
                                                    .arg(ink.height())));
    if (kind == QLatin1String("photo"))
        QCOMPARE(ink, item.box);
    // The line cells are the same with or without the item.
    QCOMPARE(page.lines, preview.draw(without).lines);
}

void TestCardPreview::anItemThatCannotBeDrawnKeepsItsBox()
{
    TCardLayout card = certificate();
    card.DataFolder = m_dir.path();
    // The path is taken from DataFolder, and no test here makes that file. The name in braces has
    // no record to fill it and stays as it is in the path that the fault quotes.
    card.item(1) = TCardItem{"photo", "150", "40", "30", "40", "照片/{学号}.jpg", "", ""};
    card.item(2) = TCardItem{"qr", "20", "200", "25", "25", "2026001", "", ""};
    CardPreview preview(PaperSheet::a4(), Dpi);
    // A card that is to print fails at its missing picture, as the job does.
    QVERIFY_THROWS_EXCEPTION(EItemFault, preview.draw(card));

    // One being laid out still shows both boxes, and the code, and says why
    // the photo's is empty.
    preview.setKeepsItemFaults(true);
    // The same preview is used again after the failed drawing: the setting takes effect at the
    // next draw(), which now goes on past the item at fault.
    const CardPreview::Page page = preview.draw(card);
    QCOMPARE(page.items.size(), 2);
    // An item that failed keeps its entry, its place in the order and its box; an empty fault
    // marks one that was drawn.
    QCOMPARE(page.items[0].n, 1);
    QCOMPARE(page.items[1].n, 2);
    const QString missing = QDir(m_dir.path()).filePath(QStringLiteral("照片/{学号}.jpg"));
    QVERIFY2(page.items[0].fault.contains(missing), qPrintable(page.items[0].fault));
    QCOMPARE(page.items[1].fault, QString());
    QVERIFY(page.warnings.contains(page.items[0].fault));
    // The sizes are whole millimetres, so cutting them to int loses nothing: 30 x 40 mm are 177 x
    // 236 pixels, and 25 mm are 148.
    for (const CardPreview::Page::Item &item : page.items)
        QCOMPARE(item.box.size(), QSize(MmToDevice(int(item.mm.width()), Dpi),
                                        MmToDevice(int(item.mm.height()), Dpi)));
    // The photo's box is left as the card is; the code is drawn in its own.
    TCardLayout codeOnly = card;
    // The card without the photo must give the same picture, so a fault leaves no frame or mark in
    // the image and shows only in the item's entry and the warnings.
    codeOnly.item(1) = TCardItem();
    QCOMPARE(page.image, preview.draw(codeOnly).image);
}

void TestCardPreview::textAtXYFromTheSheetsEdges_data()
{
    QTest::addColumn<QString>("xOffset");
    QTest::addColumn<QString>("yOffset");
    QTest::addColumn<QPoint>("sent"); // the offsets in pixels at 150 dpi
    QTest::newRow("no offset") << "0"
                               << "0" << QPoint(0, 0);
    // In pixels 4 mm are 23.6 and 2 mm 11.8, each rounded by itself to 24 and 12.
    QTest::newRow("an offset left and up, as for a printer with a left margin")
        << "-4"
        << "-2" << QPoint(-24, -12);
    QTest::newRow("an offset right and down") << "3"
                                              << "5" << QPoint(18, 30);
}

void TestCardPreview::textAtXYFromTheSheetsEdges()
{
    QFETCH(QString, xOffset);
    QFETCH(QString, yOffset);
    QFETCH(QPoint, sent);
    TCardLayout card = emptyCard();
    enable(card, 1, "50", "60", "HHHH", "Arial", 20);
    card.XOffset = xOffset;
    card.YOffset = yOffset;
    // The line's ink on a page of the card without offsets, on a sheet
    // printable from its left edge: the text at 50, 60 mm from the edges.
    const PaperSheet sheet = PaperSheet::a4();
    const QRect area = sheet.printablePixels(Dpi);
    TCardLayout plain = card;
    plain.XOffset = plain.YOffset = QStringLiteral("0");
    // The job took the top margin off Y, so adding it gives pixels from the sheet's edge. X needs
    // nothing: it counts from the page's edge, which stands for the sheet's here.
    const QRect atXY = Ink::inkOf(printersPage(plain, sheet, Dpi)).translated(0, area.top());
    QVERIFY(atXY.isValid());
    // One pixel is allowed because the offset is rounded twice: with -4 the text is sent to 46 mm,
    // pixel 272, and the page moved back by 24, together 296, while 50 mm are pixel 295. The ink's
    // size must not change at all.
    const auto near = [](const QRect &a, const QRect &b) {
        return qAbs(a.left() - b.left()) <= 1 && qAbs(a.top() - b.top()) <= 1 &&
               a.size() == b.size();
    };

    // Ink well inside the sheet, clear of the page's edge.
    const QRect middle(100, 100, 900, 800);
    // The dashed edge is ink too and would stretch the bounds to the whole page, so only the
    // middle is searched. A copy begins at 0, 0, hence the move back.
    const auto inkOn = [&middle](const QImage &image) {
        return Ink::inkOf(image.copy(middle)).translated(middle.topLeft());
    };
    CardPreview preview(sheet, Dpi);
    const QRect shown = inkOn(preview.draw(card).image);
    QVERIFY2(near(shown, atXY), qPrintable(QStringLiteral("%1,%2 not %3,%4")
                                               .arg(shown.left())
                                               .arg(shown.top())
                                               .arg(atXY.left())
                                               .arg(atXY.top())));
    // As sent: moved by the offsets from the printable area's corner.
    preview.setAsSent(true);
    const QRect asSent = inkOn(preview.draw(card).image);
    // The top margin is in atXY already, so Y moves by the offset alone, while X also gets the
    // left margin that the job does not take off: with -4 that makes 25 - 24 = 1 pixel.
    const QRect expected = atXY.translated(area.left() + sent.x(), sent.y());
    QVERIFY2(near(asSent, expected), qPrintable(QStringLiteral("%1,%2 not %3,%4")
                                                    .arg(asSent.left())
                                                    .arg(asSent.top())
                                                    .arg(expected.left())
                                                    .arg(expected.top())));
}

void TestCardPreview::edgeIsADashedLineJustOutside()
{
    const PaperSheet sheet = PaperSheet::a4();
    CardPreview preview(sheet, Dpi);
    // The calibrated card keeps the whole ring on the sheet, columns 23 to 1214 and rows 36 to
    // 1741 of 1240 x 1754, so that its pixels can be counted.
    const CardPreview::Page page = preview.draw(calibrated());
    const QImage &image = page.image;
    const QRect area = page.printableArea;
    // 24 is the X offset of -4 mm taken back, counted from the sheet's own left edge; 25 + 12 is
    // the top margin and the 2 mm taken back.
    QCOMPARE(area, QRect(QPoint(24, 25 + 12), sheet.printablePixels(Dpi).size()));
    const QRect ring = area.adjusted(-1, -1, 1, 1);
    int grey = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Inside lies the job's page, where any colour may stand. Outside, white is allowed
            // everywhere and grey only on the ring, so a thicker line or text running over the
            // edge fails.
            if (area.contains(x, y))
                continue;
            const QRgb c = image.pixel(x, y);
            const bool onRing = ring.contains(x, y);
            if (c != White && !(onRing && isGrey(c)))
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is #%3 outside the printable area")
                                     .arg(x)
                                     .arg(y)
                                     .arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0'))));
            grey += c != White;
        }
    }
    // Dashed: about two thirds of the ring, and the corner is drawn.
    const int ringPixels = 2 * (ring.width() + ring.height()) - 4;
    QVERIFY2(grey > ringPixels / 2 && grey < ringPixels * 5 / 6,
             qPrintable(QStringLiteral("%1 of %2").arg(grey).arg(ringPixels)));
    QVERIFY(isGrey(image.pixel(ring.topLeft())));
    // 2 mm drawn (12 pixels at 150 dpi), 1 mm left out (6).
    for (int i = 0; i < 12; ++i)
        QVERIFY(isGrey(image.pixel(ring.left() + i, ring.top())));
    for (int i = 12; i < 18; ++i)
        QCOMPARE(image.pixel(ring.left() + i, ring.top()), White);
    QVERIFY(isGrey(image.pixel(ring.left() + 18, ring.top())));
}

void TestCardPreview::noEdgeWhereThereIsNoMargin()
{
    // Printable to the left and top edges: the line only on the right and bottom.
    const PaperSheet sheet = sheetOf(QSizeF(100, 80), QRectF(0, 0, 90, 70));
    CardPreview preview(sheet, Dpi);
    const CardPreview::Page page = preview.draw(emptyCard());
    const QImage &image = page.image;
    const QRect area = page.printableArea;
    QCOMPARE(area.topLeft(), QPoint(0, 0));
    QVERIFY(isGrey(image.pixel(area.right() + 1, 0)));
    QVERIFY(isGrey(image.pixel(0, area.bottom() + 1)));
    // The line must not eat into the area: inside, the picture is still the job's page, to the
    // last row and column.
    QCOMPARE(image.copy(area), printersPage(emptyCard(), sheet, Dpi));
    // A sheet printable all over has no line at all.
    CardPreview whole(sheetOf(QSizeF(100, 80), QRectF(0, 0, 100, 80)), Dpi);
    const QImage all = whole.draw(emptyCard()).image;
    QImage white(all.size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    QVERIFY(all == white);
}

// The rows describe the same 100 x 60 mm of paper, so the pixel sizes differ but the place on the
// sheet must not.
void TestCardPreview::scanLiesAtTheSheetsCornerAtItsResolution_data()
{
    QTest::addColumn<double>("scanDpi");
    QTest::addColumn<QSize>("scanSize");
    // A 10 mm square 20 mm from the scan's left edge and 30 mm from its top:
    // at 150 dpi, columns 118 to 177 and rows 177 to 236 of the sheet.
    QTest::newRow("scanned at 300 dpi") << 300.0 << QSize(1181, 709);
    QTest::newRow("scanned at 200 dpi") << 200.0 << QSize(787, 472);
    QTest::newRow("scanned at the preview's 150 dpi") << 150.0 << QSize(590, 354);
    QTest::newRow("scanned at 72 dpi") << 72.0 << QSize(283, 170);
}

void TestCardPreview::scanLiesAtTheSheetsCornerAtItsResolution()
{
    QFETCH(double, scanDpi);
    QFETCH(QSize, scanSize);
    CardPreview preview(PaperSheet::a4(), Dpi);
    // The resolution is handed over beside the picture, across and down; the picture's own dots
    // per metre are not set, so the preview has to go by these figures.
    preview.setBackground(
        CardScan{scanImage(scanSize, scanDpi, QPointF(20, 30), 10), scanDpi, scanDpi});
    const CardPreview::Page page = preview.draw(emptyCard());
    const QImage &image = page.image;
    // The square's dark pixels, to within two pixels of blur at its edges.
    QRect square;
    // Searches only the part that the scan covers. The dashed edge crosses it too and must stay
    // lighter than 128, or the square would seem to begin at the line.
    for (int y = 0; y < 354; ++y)
        for (int x = 0; x < 590; ++x)
            if (qGray(image.pixel(x, y)) < 128)
                square |= QRect(x, y, 1, 1);
    const QRect expected(QPoint(118, 177), QPoint(177, 236));
    QVERIFY2(qAbs(square.left() - expected.left()) <= 2 &&
                 qAbs(square.top() - expected.top()) <= 2 &&
                 qAbs(square.right() - expected.right()) <= 2 &&
                 qAbs(square.bottom() - expected.bottom()) <= 2,
             qPrintable(QStringLiteral("%1,%2 to %3,%4")
                            .arg(square.left())
                            .arg(square.top())
                            .arg(square.right())
                            .arg(square.bottom())));
    // The scan ends at 100 x 60 mm (590 x 354 pixels); the sheet beyond is white.
    QCOMPARE(image.pixel(300, 300), qRgb(255, 250, 220));
    // Column 600 and, in the next check, row 362 lie a few pixels past the scan's end, which
    // leaves room for the blur of scaling.
    QCOMPARE(image.pixel(600, 300), White);
    QCOMPARE(image.pixel(300, 362), White);
    // The edge line is drawn over the scan.
    QVERIFY(isGrey(image.pixel(page.printableArea.left() + 3, page.printableArea.top() - 1)));
}

void TestCardPreview::inkMultipliesTheScan()
{
    // A scan at the preview's own resolution, so that the test knows every
    // pixel under the page: pale yellow with a grey band across line 2.
    const PaperSheet sheet = PaperSheet::a4();
    QImage scan(sheet.pixelSize(Dpi), QImage::Format_RGB32);
    scan.fill(qRgb(255, 250, 220));
    QPainter(&scan).fillRect(QRect(0, 440, scan.width(), 60), QColor(120, 160, 200));
    CardPreview preview(sheet, Dpi);
    preview.setBackground(CardScan{scan, Dpi, Dpi});
    const TCardLayout card = calibrated();
    const CardPreview::Page page = preview.draw(card);
    const QImage &image = page.image;

    const QImage printed = printersPage(card, sheet, Dpi);
    const QRect area = page.printableArea;
    // The loops read the picture and the scan at the area's coordinates, so all of it must lie on
    // the sheet.
    QVERIFY(image.rect().contains(area));
    int ink = 0;
    for (int y = 0; y < printed.height(); ++y) {
        for (int x = 0; x < printed.width(); ++x) {
            const QRgb p = printed.pixel(x, y);
            const QRgb s = scan.pixel(area.left() + x, area.top() + y);
            const QRgb got = image.pixel(area.left() + x, area.top() + y);
            if (p == White) {
                // Paper and the text cells alike: the scan, untouched.
                if (got != s)
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2 hides the scan").arg(x).arg(y)));
                continue;
            }
            ++ink;
            // Multiplying leaves the scan as it is under white and gives black under black: an ink
            // of 128 over the band's red of 120 makes 60.2. One step either way is allowed for
            // rounding.
            const auto channel = [](int a, int b) { return a * b / 255.0; };
            if (qAbs(qRed(got) - channel(qRed(p), qRed(s))) > 1 ||
                qAbs(qGreen(got) - channel(qGreen(p), qGreen(s))) > 1 ||
                qAbs(qBlue(got) - channel(qBlue(p), qBlue(s))) > 1)
                QFAIL(qPrintable(
                    QStringLiteral("pixel %1,%2 is not the ink times the scan").arg(x).arg(y)));
        }
    }
    // With no ink the loops would have compared nothing but paper.
    QVERIFY(ink > 500);
}

void TestCardPreview::warnings_data()
{
    QTest::addColumn<TCardLayout>("card");
    QTest::addColumn<QStringList>("expected"); // patterns, in order
    // The line's number is filled in first, then the edge and the text in one call, so that a
    // %-sign in the text could not be taken for a place. The text becomes part of the pattern
    // unescaped, so the rows use words without special characters.
    const QString runs = QStringLiteral("^Line %1 runs \\d+\\.\\d mm past the printable area's %2 "
                                        "edge and is cut off there: \"%3\"$");
    const QString outside = QStringLiteral(
        "^Line %1 lies wholly outside the printable area and will not print: \"%2\"$");

    QTest::newRow("a certificate well inside") << certificate() << QStringList();

    // From 190 + 3 = 193 mm there are less than 13 mm to the printable edge at 205.8, too few for
    // this text.
    TCardLayout right = certificate();
    enable(right, 3, "190", "150", "Velmora certificate", "Arial", 14);
    QTest::newRow("a line that runs past the right edge")
        << right << QStringList{runs.arg(3).arg("right", "Velmora certificate")};

    // Crosses two edges at once: X is 0 - 6, left of the page, and Y 2 mm is above the top margin
    // of 4.2. One line then gives two warnings, the left edge before the top.
    TCardLayout corner = emptyCard();
    enable(corner, 5, "0", "2", QStringLiteral("证书编号"), "宋体", 20);
    corner.XOffset = QStringLiteral("-6");
    QTest::newRow("above the top margin and left of the area, as sent")
        << corner
        << QStringList{runs.arg(5).arg("left", QStringLiteral("证书编号")),
                       runs.arg(5).arg("top", QStringLiteral("证书编号"))};

    // 287 + 5 = 292 mm is still inside the printable end at 292.8, but the letters reach below it,
    // so the line is cut and not lost.
    TCardLayout offset = emptyCard();
    enable(offset, 2, "100", "287", "bottom line", "Arial", 11);
    offset.YOffset = QStringLiteral("5");
    QTest::newRow("the offset pushes a line past the bottom edge")
        << offset << QStringList{runs.arg(2).arg("bottom", "bottom line")};

    // X 260 mm is past a sheet 210 mm wide and Y -30 is above it. A line that is lost altogether
    // gets one message of its own, not one for each edge it crosses.
    TCardLayout lost = certificate();
    enable(lost, 7, "260", "40", "lost", "Arial", 14);
    enable(lost, 8, "20", "-30", "above", "Arial", 14);
    enable(lost, 9, "20", "100", "   ", "Arial", 14); // blanks: no ink to lose
    QTest::newRow("lines that will not print at all")
        << lost << QStringList{outside.arg(7).arg("lost"), outside.arg(8).arg("above")};
}

void TestCardPreview::warnings()
{
    QFETCH(TCardLayout, card);
    QFETCH(QStringList, expected);
    // The warnings speak of what the printer will cut off, so the way the preview places the page
    // must not change them.
    for (const bool asSent : {false, true}) {
        CardPreview preview(PaperSheet::a4(), Dpi);
        preview.setAsSent(asSent);
        const QStringList warnings = preview.draw(card).warnings;
        // The count is checked first, because the loop reads the warnings by the index of the
        // expected ones.
        QVERIFY2(warnings.size() == expected.size(), qPrintable(warnings.join('\n')));
        for (qsizetype i = 0; i < expected.size(); ++i)
            QVERIFY2(QRegularExpression(expected[i]).match(warnings[i]).hasMatch(),
                     qPrintable(warnings[i]));
    }
}

void TestCardPreview::cardThatCannotPrint_data()
{
    QTest::addColumn<TCardLayout>("card");
    QTest::addColumn<QString>("message");
    // A line's position must be whole, unlike an item's, which may be 120.5. The job's own
    // conversion error comes through draw() unchanged.
    TCardLayout half = certificate();
    half.line(2).X = QStringLiteral("12.5");
    QTest::newRow("a position that is not whole")
        << half << QStringLiteral("'12.5' is not a valid integer value");
    TCardLayout offset = certificate();
    offset.YOffset = QStringLiteral("abc");
    QTest::newRow("an offset the preview does not draw still fails it")
        << offset << QStringLiteral("'abc' is not a valid integer value");
}

void TestCardPreview::cardThatCannotPrint()
{
    QFETCH(TCardLayout, card);
    QFETCH(QString, message);
    CardPreview preview(PaperSheet::a4(), Dpi);
    try {
        preview.draw(card);
        QFAIL("drawn");
    } catch (const Exception &e) {
        QCOMPARE(e.message(), message);
    }
}

void TestCardPreview::badSheetOrResolution()
{
    // These faults show when the preview is made, not at its first draw(): a resolution outside 10
    // to 1200 dpi, a printable area that reaches 5 + 100 = 105 mm on a sheet of 100, and one
    // without width.
    QVERIFY_THROWS_EXCEPTION(Exception, CardPreview(PaperSheet::a4(), 9));
    QVERIFY_THROWS_EXCEPTION(Exception, CardPreview(PaperSheet::a4(), 1201));
    QVERIFY_THROWS_EXCEPTION(Exception,
                             CardPreview(sheetOf(QSizeF(100, 80), QRectF(5, 5, 100, 70)), Dpi));
    QVERIFY_THROWS_EXCEPTION(Exception,
                             CardPreview(sheetOf(QSizeF(100, 80), QRectF(5, 5, 0, 70)), Dpi));
    // The limits themselves are allowed; an exception from either would fail the test.
    CardPreview(PaperSheet::a4(), 10);
    CardPreview(PaperSheet::a4(), 1200);
}

void TestCardPreview::scanResolution_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<double>("given"); // 0 for none
    QTest::addColumn<double>("dpiX");
    QTest::addColumn<double>("dpiY");
    const QImage image = scanImage(QSize(40, 30), 100, QPointF(1, 1), 2);
    const QByteArray png = TestSupport::encodedPicture(image, "png", 300);
    const QByteArray jpeg = TestSupport::encodedPicture(image, "jpeg", 200);
    QTest::newRow("a PNG's pHYs chunk") << png << 0.0 << 300.0 << 300.0;
    // Once decoded, this picture looks like one that says nothing, so the loader has to find out
    // from the file whether a resolution was written there.
    QTest::newRow("a PNG that says 96 dpi, as Qt assumes of one that says nothing")
        << TestSupport::encodedPicture(image, "png", 96) << 0.0 << 96.0 << 96.0;
    QTest::newRow("a PNG without pHYs and a resolution given")
        << TestSupport::withoutPngResolution(png) << 200.0 << 200.0 << 200.0;
    // The given figure also replaces a valid one in the file, for a scan whose file says the wrong
    // thing.
    QTest::newRow("a given resolution wins over the file's") << png << 600.0 << 600.0 << 600.0;
    QTest::newRow("a JPEG's density in dots per inch") << jpeg << 0.0 << 200.0 << 200.0;
    // 80 dots per centimetre are 80 x 2.54 = 203.2 dpi and 40 are 101.6; unequal values show that
    // across and down are not mixed up.
    QTest::newRow("a JPEG's density in dots per centimetre, different across and down")
        << withDensity(jpeg, 2, 80, 40) << 0.0 << 203.2 << 101.6;
    QTest::newRow("a JPEG with a bare aspect ratio and a resolution given")
        << withDensity(jpeg, 0, 1, 1) << 150.0 << 150.0 << 150.0;
}

// Whole dots per metre are 0.0254 dpi apart, so rounding moves a resolution by up to 0.0127; the
// 0.02 allowed covers that and little more. 96 dpi, for one, come back from 3780 dots as 96.012.
void TestCardPreview::scanResolution()
{
    QFETCH(QByteArray, bytes);
    QFETCH(double, given);
    QFETCH(double, dpiX);
    QFETCH(double, dpiY);
    QVERIFY(!bytes.isEmpty());
    // The name has no ending, so the loader can tell a PNG from a JPEG only by the bytes.
    const QString file = m_dir.filePath(QStringLiteral("scan"));
    // The name is the same for each row; truncating keeps the tail of a longer earlier file out of
    // this one.
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(bytes);
    // Closing writes out what is still buffered, so that the loader sees the whole file.
    out.close();
    // A 0 in the table stands for no resolution given, which the loader is told by an empty
    // optional and not by the number.
    const CardScan scan =
        CardScan::load(file, given > 0 ? std::optional<double>(given) : std::nullopt);
    QCOMPARE(scan.image.size(), QSize(40, 30));
    // Within what whole dots per metre can say.
    QVERIFY2(qAbs(scan.dpiX - dpiX) < 0.02 && qAbs(scan.dpiY - dpiY) < 0.02,
             qPrintable(QStringLiteral("%1 x %2 dpi").arg(scan.dpiX).arg(scan.dpiY)));
}

void TestCardPreview::scanThatCannotBeUsed_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty: no such file
    QTest::addColumn<double>("given");
    QTest::addColumn<QString>("message"); // a pattern
    QTest::addColumn<bool>("withoutResolution");
    const QImage image = scanImage(QSize(40, 30), 100, QPointF(1, 1), 2);
    const QByteArray png = TestSupport::encodedPicture(image, "png", 300);
    const QByteArray jpeg = TestSupport::encodedPicture(image, "jpeg", 200);
    // The pattern's .*scan stands for the path, which differs with each temporary folder, and the
    // anchors hold the rest to the exact words.
    const QString unsaid =
        QStringLiteral("^The scan .*scan does not say at what resolution it was scanned: give "
                       "its resolution in dpi$");
    QTest::newRow("a PNG without pHYs")
        << TestSupport::withoutPngResolution(png) << 0.0 << unsaid << true;
    // The chunk is there and well formed, but a ratio without a unit says nothing about size, so
    // it counts as no resolution.
    QTest::newRow("a PNG whose pHYs is a bare aspect ratio")
        << withPhysUnit(png, 0) << 0.0 << unsaid << true;
    QTest::newRow("a JPEG with a bare aspect ratio")
        << withDensity(jpeg, 0, 1, 1) << 0.0 << unsaid << true;
    QTest::newRow("no such file") << QByteArray() << 0.0
                                  << QStringLiteral("^Cannot open the scan .*scan: ") << false;
    // A resolution is given here, as for the cut PNG below, so that its absence cannot be the
    // reason for the refusal.
    QTest::newRow("a BMP") << TestSupport::encodedPicture(image, "bmp", 300) << 300.0
                           << QStringLiteral(
                                  "^The scan .*scan is neither a PNG nor a JPEG picture$")
                           << false;
    QTest::newRow("a cut PNG") << png.left(png.size() / 2) << 300.0
                               << QStringLiteral("^Cannot read the scan .*scan: ") << false;
    // Since 0 means "none given" in this table, a value below the range has to be 0.5.
    QTest::newRow("a resolution of none") << png << 0.5
                                          << QStringLiteral("^The scan .*scan has a resolution of "
                                                            "0.5 dpi; a scan's must be between "
                                                            "10 and 4800 dpi$")
                                          << false;
    // The range holds for what the file says as well as for what the caller gives; unit 1 makes
    // the 2 mean dots per inch.
    QTest::newRow("a file that says 2 dpi")
        << withDensity(jpeg, 1, 2, 2) << 0.0
        << QStringLiteral("^The scan .*scan has a resolution of 2 dpi") << false;
}

void TestCardPreview::scanThatCannotBeUsed()
{
    QFETCH(QByteArray, bytes);
    QFETCH(double, given);
    QFETCH(QString, message);
    QFETCH(bool, withoutResolution);
    const QString file = m_dir.filePath(QStringLiteral("scan"));
    // Earlier rows use the same name, so the old file has to go, or the row without a file would
    // find one.
    QFile::remove(file);
    // The file object ends with this block, which closes and writes out the file before it is
    // loaded.
    if (!bytes.isEmpty()) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    // A scan that does not say its resolution has a type of its own, so that a caller can ask for
    // the figure and try again. The row's flag is checked in both handlers, so the right words
    // under the wrong type still fail.
    try {
        CardScan::load(file, given > 0 ? std::optional<double>(given) : std::nullopt);
        QFAIL("loaded");
    } catch (const EScanWithoutResolution &e) {
        QVERIFY2(withoutResolution, qPrintable(e.message()));
        QVERIFY2(QRegularExpression(message).match(e.message()).hasMatch(),
                 qPrintable(e.message()));
    } catch (const Exception &e) {
        QVERIFY2(!withoutResolution, qPrintable(e.message()));
        QVERIFY2(QRegularExpression(message).match(e.message()).hasMatch(),
                 qPrintable(e.message()));
    }
}

// Drawing text needs the application object to exist first, which the main() made here sees to
// before any test runs.
QTEST_MAIN(TestCardPreview)
#include "test_cardpreview.moc"
