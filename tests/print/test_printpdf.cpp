// The print job through the real printer object into a PDF file, read back by
// poppler: where the words land on the sheet, their colour and size.
#include "CardLayout.h"
#include "CardLayouts.h"
#include "Exception.h"
#include "FaceNames.h"
#include "Ink.h"
#include "PdfPages.h"
#include "PrintCard.h"
#include "Printer.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QTemporaryDir>
#include <QtTest>

using TestSupport::PdfPage;
using TestSupport::PdfWord;

// Each test prints a layout through a QtPrinter with a PDF file as its output, then reads the file
// back as words with their cells, and in some tests as a rendered image. Expected places come from
// millimetres, the printer's resolution and plain Qt font metrics, so the result is not compared
// with the printer's own calculations.
class TestPrintPdf : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void wordLandsAtThePosition_data();
    void wordLandsAtThePosition();
    void inkIsDarkGreenAtTheRightHeight();
    void twoPrintsOfALayoutAreIdentical();
    void partlyOutsideThePrintableAreaIsCut_data();
    void partlyOutsideThePrintableAreaIsCut();
    void unwritableFileFails();
    void failingLineStillWritesThePage();
    void theRunHasOnePrinter();
    void destroyedWithADocumentOpen();

private:
    // Shared by the tests, so each one needs file names of its own. The directory and the PDFs in
    // it are deleted together with the test object.
    QTemporaryDir m_dir;
};

using CardLayouts::layoutWith;

namespace {

constexpr double PointsPerInch = 72;
// Tolerance for positions: half a millimetre is about 1.42 points.
constexpr double HalfMmInPoints = 72 / 25.4 / 2;

// Two average widths of 8-point "MS Sans Serif" (its substitute) at dpi: the
// shift of every job's first line.
int shiftAt(int dpi)
{
    // Adding 36, half of 72, before the integer division rounds to the nearest pixel. At 600 dpi
    // this is 4836 / 72 = 67, at 300 dpi 33 and at 1200 dpi 133.
    const int em = (8 * dpi + 36) / 72;
    return 2 * Ink::averageWidth(Ink::referenceFont("DejaVu Sans", em), dpi);
}

// Prints the layout into a PDF file at dpi through a printer object of its own.
void printToPdf(const TCardLayout &layout, const QString &file, int dpi)
{
    // The printer lives only for this call, so the document has ended and the file can be read
    // once the function returns or throws. Both settings come before PrintCard, because a
    // QPrinter's resolution cannot be changed once painting on it has begun.
    QtPrinter printer;
    printer.qprinter().setOutputFileName(file);
    printer.qprinter().setResolution(dpi);
    PrintCard(layout, printer);
}

} // namespace

void TestPrintPdf::initTestCase()
{
    // Has to run before a test asks for a font by name. A failing check here makes Qt Test skip
    // all the test functions, so none of them runs without a usable directory.
    FaceNames::install();
    QVERIFY(m_dir.isValid());
}

void TestPrintPdf::wordLandsAtThePosition_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QStringList>("positions"); // X, Y, XOffset, YOffset
    QTest::addColumn<QPointF>("mm");            // the cell's corner on the sheet, before the shift
    // The expected corner is position plus offset, here 50 + 0 and 50 - 2. The 1200 dpi row gives
    // 20 - 7 = 13 and 100 + 33 = 133, so it covers a negative and a positive offset.
    QTest::newRow("50, 50 with offset 0, -2 at 600 dpi")
        << 600 << QStringList{"50", "50", "0", "-2"} << QPointF(50, 48);
    QTest::newRow("50, 50 with offset 0, -2 at 300 dpi")
        << 300 << QStringList{"50", "50", "0", "-2"} << QPointF(50, 48);
    QTest::newRow("offsets at 1200 dpi")
        << 1200 << QStringList{"20", "100", "-7", "33"} << QPointF(13, 133);
}

void TestPrintPdf::wordLandsAtThePosition()
{
    QFETCH(int, dpi);
    QFETCH(QStringList, positions);
    QFETCH(QPointF, mm);
    TCardLayout layout = layoutWith(1, positions[0], positions[1], "Velmora", "Arial", 14);
    layout.XOffset = positions[2];
    layout.YOffset = positions[3];
    // The file is named after the resolution alone. The rows differ in it, and a further row at
    // the same dpi would write over an earlier row's file.
    const QString file = m_dir.filePath(QStringLiteral("position-%1.pdf").arg(dpi));
    QtPrinter printer;
    printer.qprinter().setOutputFileName(file);
    printer.qprinter().setResolution(dpi);
    PrintCard(layout, printer);
    // PrintCard must leave the resolution set above in place, since the expected shift below is
    // worked out from it.
    QCOMPARE(printer.pixelsPerInchX(), dpi);
    QCOMPARE(printer.pixelsPerInchY(), dpi);

    const QList<PdfPage> pages = TestSupport::pdfWords(file);
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages.first().words.size(), 1);
    const PdfWord word = pages.first().words.first();
    QCOMPARE(word.text, QStringLiteral("Velmora"));

    // From the left edge of the printable area, shifted.
    const double left = printer.qprinter().pageLayout().margins(QPageLayout::Point).left();
    // The shift is in printer pixels and is turned into points; at 600 dpi one pixel is 0.12
    // points.
    const double shift = shiftAt(dpi) * PointsPerInch / dpi;
    // The axes have different origins: x counts from the left edge of the printable area, so the
    // margin is added, while y counts from the top edge of the sheet. For 48 mm down that is 48 *
    // 72 / 25.4, about 136.1 points.
    const QPointF expected(left + mm.x() * 72 / 25.4 + shift, mm.y() * 72 / 25.4);
    QVERIFY2(qAbs(word.cell.left() - expected.x()) <= HalfMmInPoints &&
                 qAbs(word.cell.top() - expected.y()) <= HalfMmInPoints,
             qPrintable(QStringLiteral("word at %1,%2 pt, expected %3,%4")
                            .arg(word.cell.left())
                            .arg(word.cell.top())
                            .arg(expected.x())
                            .arg(expected.y())));
}

void TestPrintPdf::inkIsDarkGreenAtTheRightHeight()
{
    const QString text = QStringLiteral("HHHHHHHHHHmmmmmmmmmm");
    const QString file = m_dir.filePath(QStringLiteral("height.pdf"));
    TCardLayout layout = layoutWith(1, "50", "50", text, "Arial", 14);
    layout.YOffset = QStringLiteral("-2");
    printToPdf(layout, file, 600);
    const QList<PdfPage> pages = TestSupport::pdfWords(file);
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages.first().words.size(), 1);
    const QRectF cell = pages.first().words.first().cell;

    // 14 points at 600 dpi is an em of 117 pixels; twenty letters' advance
    // shows a pixel more or less.
    const auto extent = [&](int em) {
        const QFont font = Ink::referenceFont("Liberation Sans", em);
        const QImage device = Ink::blankPage(QSize(1, 1), 600);
        const QFontMetricsF fm(font, &device);
        return QSizeF(fm.horizontalAdvance(text), fm.ascent() + fm.descent()) * 72 / 600;
    };
    const QSizeF expected = extent(117);
    // Checks the test itself: an em one pixel smaller or larger must change the width by more than
    // a point. Only then does the 0.3 point tolerance below prove that the em is 117 and not a
    // neighbour.
    QVERIFY2(qAbs(extent(116).width() - expected.width()) > 1 &&
                 qAbs(extent(118).width() - expected.width()) > 1,
             qPrintable(QStringLiteral("%1 %2 %3")
                            .arg(extent(116).width())
                            .arg(expected.width())
                            .arg(extent(118).width())));
    QVERIFY2(qAbs(cell.width() - expected.width()) <= 0.3 &&
                 qAbs(cell.height() - expected.height()) <= 0.3,
             qPrintable(QStringLiteral("cell %1 x %2 pt, expected %3 x %4")
                            .arg(cell.width())
                            .arg(cell.height())
                            .arg(expected.width())
                            .arg(expected.height())));

    // Rendered back at 600 dpi: dark green on white, where the word is.
    const QRect around = QRectF(cell.topLeft() * 600 / 72, cell.size() * 600 / 72)
                             .toAlignedRect()
                             .adjusted(-200, -200, 200, 200);
    const QImage page = TestSupport::renderPdfPage(file, 600, around);
    // The image must match the requested area pixel for pixel, or moving the ink box back by the
    // area's corner would give wrong sheet coordinates.
    QCOMPARE(page.size(), around.size());
    int solid = 0, ink = 0;
    const QString wrong = Ink::notDarkGreenOnWhite(page, &solid, &ink);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    // A blank image fails here too, as 0 is not greater than 0.
    QVERIFY2(solid > ink / 3, qPrintable(QStringLiteral("%1 of %2").arg(solid).arg(ink)));
    const QRect inkBox = Ink::inkOf(page).translated(around.topLeft());
    // The cell's corner at 50 mm plus the shift across, 48 mm down, from the
    // sheet's corner; the ink where plain Qt would draw the text from there.
    const QPoint corner(
        qRound(QPrinter().pageLayout().margins(QPageLayout::Point).left() * 600 / 72) + 1181 +
            shiftAt(600),
        1134);
    // The reference is drawn in sheet coordinates, so its image must reach from the sheet's corner
    // to the far end of the rendered area. QRect::right() and bottom() name the last pixel inside,
    // hence the + 1.
    const QRect expectedInk =
        Ink::referenceInk(Ink::referenceFont("Liberation Sans", 117), corner, text,
                          QSize(around.right() + 1, around.bottom() + 1), 600);
    // 11.8 is cut to 11 pixels. Positions get this much room, but the ink's width and height only
    // 3 pixels, as an error in placing does not change the size.
    const int halfMm = 600 / 25.4 / 2;
    QVERIFY2(qAbs(inkBox.left() - expectedInk.left()) <= halfMm &&
                 qAbs(inkBox.top() - expectedInk.top()) <= halfMm &&
                 qAbs(inkBox.width() - expectedInk.width()) <= 3 &&
                 qAbs(inkBox.height() - expectedInk.height()) <= 3,
             qPrintable(QStringLiteral("ink %1,%2 %3 x %4, expected %5,%6 %7 x %8")
                            .arg(inkBox.x())
                            .arg(inkBox.y())
                            .arg(inkBox.width())
                            .arg(inkBox.height())
                            .arg(expectedInk.x())
                            .arg(expectedInk.y())
                            .arg(expectedInk.width())
                            .arg(expectedInk.height())));
}

void TestPrintPdf::twoPrintsOfALayoutAreIdentical()
{
    // Line 3 alone, in a font far from the surface's initial one, twice on
    // one printer object.
    const TCardLayout layout = layoutWith(3, "50", "50", "Velmora", "Arial", 20);
    QtPrinter printer;
    printer.qprinter().setResolution(600);
    QList<QRectF> cells;
    QList<QImage> pages;
    // The second round starts from whatever the first one left in the printer object, such as its
    // font. State carried into the next job would show up as a difference between the two files.
    for (int n = 1; n <= 2; ++n) {
        const QString file = m_dir.filePath(QStringLiteral("twice-%1.pdf").arg(n));
        printer.qprinter().setOutputFileName(file);
        PrintCard(layout, printer);
        const QList<PdfPage> words = TestSupport::pdfWords(file);
        QCOMPARE(words.size(), 1);
        QCOMPARE(words.first().words.size(), 1);
        cells << words.first().words.first().cell;
        // At 600 dpi this corner of the sheet is 127 by about 68 mm, enough to hold a word that
        // begins near 50 mm across and down.
        pages << TestSupport::renderPdfPage(file, 600, QRect(0, 0, 3000, 1600));
        QVERIFY(!pages.last().isNull());
    }
    QCOMPARE(cells.at(1), cells.at(0));
    QVERIFY(pages.at(1) == pages.at(0));
    // Two blank pages would be equal as well, so there has to be ink.
    QVERIFY(!Ink::inkOf(pages.at(0)).isNull());
}

void TestPrintPdf::partlyOutsideThePrintableAreaIsCut_data()
{
    // On A4 with 15 mm all round that the printer cannot reach: the printable
    // area is 180 x 267 mm, from 15 mm to 195 mm across and 282 mm down.
    QTest::addColumn<QStringList>("position"); // X, Y
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("size");
    QTest::addColumn<Qt::Edge>("edge"); // the one edge the line crosses
    // Each row crosses one edge only, so the test can measure at that edge. The 14-point rows
    // cross the sides; 72-point letters, with an em of 25.4 mm, are tall enough to cross the top
    // or bottom edge.
    const QString twenty = QStringLiteral("HHHHHHHHHHHHHHHHHHHH");
    QTest::newRow("a line at X = -10 mm loses what lies left of the area")
        << QStringList{"-10", "100"} << twenty << 14 << Qt::LeftEdge;
    QTest::newRow("a line running off the right edge loses what lies beyond it")
        << QStringList{"170", "100"} << twenty << 14 << Qt::RightEdge;
    QTest::newRow("a line above the area loses its upper part")
        << QStringList{"50", "5"} << QStringLiteral("HHHH") << 72 << Qt::TopEdge;
    QTest::newRow("a line running off the bottom loses its lower part")
        << QStringList{"50", "275"} << QStringLiteral("HHHH") << 72 << Qt::BottomEdge;
}

void TestPrintPdf::partlyOutsideThePrintableAreaIsCut()
{
    QFETCH(QStringList, position);
    QFETCH(QString, text);
    QFETCH(int, size);
    QFETCH(Qt::Edge, edge);
    const QString file =
        m_dir.filePath(QStringLiteral("cut-%1.pdf").arg(position.join(QLatin1Char('-'))));
    QtPrinter printer;
    printer.qprinter().setOutputFileName(file);
    printer.qprinter().setResolution(600);
    // The paper is fixed because the limits used below hold only for A4: 210 - 15 = 195 mm across
    // and 297 - 15 = 282 mm down.
    printer.qprinter().setPageSize(QPageSize(QPageSize::A4));
    printer.qprinter().setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    PrintCard(layoutWith(1, position[0], position[1], text, "Arial", size), printer);

    constexpr int Dpi = 100;
    const QImage page = TestSupport::renderPdfPage(file, Dpi);
    QVERIFY(!page.isNull());
    const auto pixels = [](double mm) { return qRound(mm * Dpi / 25.4); };
    // A QRect made from two points includes both, so right() and bottom() give back these very
    // pixels: 59 to 768 across and 59 to 1110 down.
    const QRect printable(QPoint(pixels(15), pixels(15)), QPoint(pixels(195), pixels(282)));
    // Nothing where a printer could not put it; a pixel's blur at the edge.
    const QRect ink = Ink::inkOf(page);
    // A page without any ink fails here, because contains() is false for a null rectangle.
    QVERIFY2(printable.adjusted(-1, -1, 1, 1).contains(ink),
             qPrintable(QStringLiteral("ink %1,%2 to %3,%4 outside %5,%6 to %7,%8")
                            .arg(ink.left())
                            .arg(ink.top())
                            .arg(ink.right())
                            .arg(ink.bottom())
                            .arg(printable.left())
                            .arg(printable.top())
                            .arg(printable.right())
                            .arg(printable.bottom())));
    // What lies inside still shows, up to the edge (between the letters'
    // stems there may be a gap).
    const int reach = pixels(5);
    // Distance from the crossed edge inwards to the nearest ink. It can be -1 where the blur
    // allowed above lies just outside. At most 20 pixels, 5 mm at 100 dpi, may stay empty.
    const int gap = edge == Qt::LeftEdge    ? ink.left() - printable.left()
                    : edge == Qt::RightEdge ? printable.right() - ink.right()
                    : edge == Qt::TopEdge   ? ink.top() - printable.top()
                                            : printable.bottom() - ink.bottom();
    QVERIFY2(!ink.isNull() && gap <= reach,
             qPrintable(QStringLiteral("ink ends %1 pixels from the edge").arg(gap)));
}

void TestPrintPdf::unwritableFileFails()
{
    const QString file = m_dir.filePath(QStringLiteral("no-such-folder/card.pdf"));
    QtPrinter printer;
    printer.qprinter().setOutputFileName(file);
    try {
        PrintCard(layoutWith(1, "10", "10", "first", "Arial", 14), printer);
        // Reached only if PrintCard does not throw; QFAIL then records the failure and leaves the
        // test.
        QFAIL("printing into a missing folder succeeded");
    } catch (const Exception &e) {
        QCOMPARE(e.message(), QStringLiteral("Unable to write to ") + file);
    }
    // After the failed start the object must not believe that a job is still open.
    QVERIFY(!printer.printing());
    QVERIFY(!QFileInfo::exists(file));
}

void TestPrintPdf::failingLineStillWritesThePage()
{
    TCardLayout layout = layoutWith(1, "10", "10", "first", "Arial", 14);
    layout.line(2) = layout.line(1);
    layout.line(2).Text = "second";
    layout.line(2).Y = "12.5";
    const QString file = m_dir.filePath(QStringLiteral("failing.pdf"));
    // The exception also destroys the printer inside printToPdf, so the file is finished before it
    // is read. It must hold the line drawn before the failure and nothing of the second.
    QVERIFY_THROWS_EXCEPTION(Exception, printToPdf(layout, file, 600));
    const QList<PdfPage> pages = TestSupport::pdfWords(file);
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages.first().words.size(), 1);
    QCOMPARE(pages.first().words.first().text, QStringLiteral("first"));
}

void TestPrintPdf::theRunHasOnePrinter()
{
    QtPrinter &printer = Printer();
    // Comparing addresses shows that repeated calls return one object, not equal copies.
    QCOMPARE(&Printer(), &printer);
    QCOMPARE(printer.qprinter().resolution(), QPrinter(QPrinter::HighResolution).resolution());
    // It outlives the application object, and must go quietly at exit.
    const QString file = m_dir.filePath(QStringLiteral("run.pdf"));
    // The file name stays set on this shared printer for the rest of the run. The other tests are
    // not affected, since they make their own QtPrinter.
    printer.qprinter().setOutputFileName(file);
    PrintCard(layoutWith(1, "10", "10", "run", "Arial", 14), printer);
    QCOMPARE(TestSupport::pdfWords(file).size(), 1);
}

void TestPrintPdf::destroyedWithADocumentOpen()
{
    // The painter must end while the QPrinter still exists; what was drawn is
    // then a complete file.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("paint device")));
    const QString file = m_dir.filePath(QStringLiteral("left-open.pdf"));
    {
        QtPrinter printer;
        printer.qprinter().setOutputFileName(file);
        printer.qprinter().setResolution(600);
        printer.BeginDoc();
        printer.setFontName(QStringLiteral("Arial"));
        printer.setFontSize(14);
        printer.TextOut(600, 600, QStringLiteral("open"));
    }
    const QList<PdfPage> pages = TestSupport::pdfWords(file);
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages.first().words.size(), 1);
    QCOMPARE(pages.first().words.first().text, QStringLiteral("open"));
}

QTEST_MAIN(TestPrintPdf)
#include "test_printpdf.moc"
