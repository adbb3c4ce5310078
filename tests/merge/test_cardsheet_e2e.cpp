// velmora-batch printing several cards on a sheet into PDF files: every
// card's text within 0.1 mm of where the template's place and the card's
// own position put it, a new sheet when one is full, the places before a
// start position left empty, crop marks on the cards' edges only when
// asked, and templates refused, with their numbers, before anything is
// printed.
#include "BatchRun.h"
#include "CardLayout.h"
#include "FaceNames.h"
#include "PdfPages.h"
#include "PrintCard.h"
#include "Printer.h"
#include "PrivateCups.h"
#include "SheetTemplate.h"
#include "TestSupport.h"

#include <QFileInfo>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

using TestSupport::pdfOnlyEnvironment;
using TestSupport::PdfPage;
using TestSupport::PdfWord;
using TestSupport::Ran;
using TestSupport::runBatch;

// Two paths meet in these tests: velmora-batch runs as a separate process on a layout and data
// written to m_dir, and the same card is printed alone in this process as a reference. Positions
// are then read back from both PDF files and compared, so no expected text position is written out
// by hand. initTestCase runs first and leaves m_data for the other slots; each test writes its
// layouts and outputs into the shared m_dir under names of its own.
class TestCardSheetE2e : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyCardAtItsPlace_data();
    void everyCardAtItsPlace();
    void onAQueueTheSheetIsOneJobInTheFrameOfASingleCard();
    void cropMarksOnTheCardsEdgesWhenAsked();
    void previewShowsTheWholeSheet();
    void templatesThatCannotServeAreRefused_data();
    void templatesThatCannotServeAreRefused();
    void refusalsInChinese();
    void theReadmesSheetOfHonours();

private:
    // A layout of the card below with these keys in the section of our own.
    QString layoutWith(const QString &name, const QByteArray &sheetKeys) const
    {
        // A second call with the same name overwrites the first file, so a layout must be used
        // before the next one of that name is written. With empty sheetKeys the section is there
        // but sets no sheet.
        const QString file = m_dir.filePath(name + ".ini");
        TestSupport::writeFile(file, CardKeys + "[velmora]\n" + sheetKeys);
        return file;
    }
    // Where card "P1" prints its text with its corner at the paper's corner.
    QRectF alone() const;

    static const QByteArray CardKeys;
    // Removed with everything in it when the test object goes, so no test has to clean up.
    QTemporaryDir m_dir;
    QString m_data;
};

// The test table keeps its columns by metatype; addColumn and QFETCH need this type known to store
// the list of corners.
Q_DECLARE_METATYPE(QList<QPointF>)

// One line, 8 mm in and 6 mm down on the card, the record's number in it.
const QByteArray TestCardSheetE2e::CardKeys = "[config]\nxoffset=0\nyoffset=0\n"
                                              "line01=1\nx01=8\ny01=6\nw01=P{n}\n"
                                              "fontname1=Arial\nfontsize1=12\n";

namespace {

// PDF coordinates are in points of 1/72 inch: 210 mm come to about 595.3 pt.
constexpr double PointsPerMm = 72 / 25.4;
// Used for text positions and for crop marks alike. At the 400 dpi of the crop mark test a pixel
// is 0.0635 mm, so a mark may be about a pixel and a half off.
constexpr double ToleranceMm = 0.1;

// The cell of the page's word, or a null rectangle.
QRectF cellOf(const PdfPage &page, const QString &text)
{
    // The whole word must match, so asking for P1 does not find P10. If a word is there twice the
    // first one is taken; the word count at the end of everyCardAtItsPlace catches the second.
    for (const PdfWord &word : page.words)
        if (word.text == text)
            return word.cell;
    // Callers test isNull() before they measure; a null rectangle would otherwise pass for a word
    // at the paper's corner.
    return {};
}

// How far the word's cell lies from where it should, in mm.
QString offBy(const QRectF &cell, const QPointF &expectedPt)
{
    // Only the left and top edges count. P10 is wider than P1 but starts at the same point of its
    // card, so one reference serves every number.
    const double dx = (cell.left() - expectedPt.x()) / PointsPerMm;
    const double dy = (cell.top() - expectedPt.y()) / PointsPerMm;
    // An empty string means the word is in place on both axes; otherwise the text gives the signed
    // distances, positive to the right and down.
    if (qAbs(dx) <= ToleranceMm && qAbs(dy) <= ToleranceMm)
        return {};
    return QStringLiteral("off by %1, %2 mm").arg(dx).arg(dy);
}

} // namespace

void TestCardSheetE2e::initTestCase()
{
    FaceNames::install();
    // A failed check here ends the run before any test, which is clearer than every test failing
    // for want of the program. An unset variable gives an empty path and fails as well.
    QVERIFY2(QFileInfo(qEnvironmentVariable("VELMORA_BATCH_BINARY")).isExecutable(),
             "VELMORA_BATCH_BINARY");
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir(m_dir.path()).mkdir("config"));
    QByteArray records = "n\n";
    // The one column holds the record's own number, so the word P7 on a page proves that record 7
    // was printed there. Tests that name a range must stay within these 30 records; those that
    // name none work on all of them.
    for (int n = 1; n <= 30; ++n)
        records += QByteArray::number(n) + "\n";
    m_data = m_dir.filePath("records.csv");
    TestSupport::writeFile(m_data, records);
}

QRectF TestCardSheetE2e::alone() const
{
    // Every line is reset first, so that whatever a fresh layout holds cannot print beside the one
    // word measured.
    TCardLayout card;
    for (TPrintLine &line : card.Lines)
        line = TPrintLine();
    // Position, font and size repeat those of CardKeys. They must be changed together, or every
    // comparison is off by the difference.
    TPrintLine &line = card.line(1);
    line.Enabled = true;
    line.X = "8";
    line.Y = "6";
    line.Text = "P1";
    line.Font = TPrintFont{"Arial", 12};
    const QString file = m_dir.filePath("alone.pdf");
    QtPrinter printer;
    // The .pdf ending makes QPrinter write a PDF file instead of sending the card to a queue.
    printer.qprinter().setOutputFileName(file);
    // Paper and margins are fixed here because the defaults depend on the machine. With no margins
    // the card's corner falls on the paper's corner, and a place's offset can simply be added.
    printer.qprinter().setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                 QMarginsF(), QPageLayout::Millimeter));
    PrintCard(card, printer);
    const QList<PdfPage> pages = TestSupport::pdfWords(file);
    // Anything but one page, or a page without the word, gives a null rectangle, which the caller
    // must check.
    return pages.size() == 1 ? cellOf(pages.first(), "P1") : QRectF();
}

void TestCardSheetE2e::everyCardAtItsPlace_data()
{
    QTest::addColumn<QByteArray>("sheetKeys");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("records");
    QTest::addColumn<QList<int>>("pages");       // of each record, from 1
    QTest::addColumn<QList<QPointF>>("corners"); // of each record's place, mm

    // The places run row by row. The margins centre the block: (210 - 2 × 90) / 2 = 15 mm and (297
    // - 5 × 54) / 2 = 13.5 mm. The sixth place is column 1 of row 2, so its corner is 15 + 90 =
    // 105 and 13.5 + 2 × 54 = 121.5.
    const QList<QPointF> cards{{15, 13.5},   {105, 13.5}, {15, 67.5},   {105, 67.5}, {15, 121.5},
                               {105, 121.5}, {15, 175.5}, {105, 175.5}, {15, 229.5}, {105, 229.5}};
    QTest::newRow("ten business cards fill one A4 sheet, two across and five down")
        << QByteArray("sheet=a4-cards-90x54\n") << QStringList() << 10 << QList<int>(10, 1)
        << cards;
    QTest::newRow("the eleventh record starts a second sheet at its first place")
        << QByteArray("sheet=a4-cards-90x54\n") << QStringList() << 11
        << QList<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2} << cards + QList<QPointF>{{15, 13.5}};
    // Seven places are left from place 4 on, so mid(3) gives the corners of records 1 to 7, and
    // record 8 opens page 2 at the first place: the start position holds for the first sheet only.
    QTest::newRow("from start position 4 the first three places stay empty")
        << QByteArray("sheet=a4-cards-90x54\n") << QStringList{"--start-position", "4"} << 8
        << QList<int>{1, 1, 1, 1, 1, 1, 1, 2} << cards.mid(3) + QList<QPointF>{{15, 13.5}};
    // Three labels of 70 mm fill the 210 mm across, so the fourth begins the second row at 0.45 +
    // 42.3 = 42.75 mm.
    QTest::newRow("the stationery named on the command line, over a layout without a sheet")
        << QByteArray() << QStringList{"--sheet-template", "a4-labels-70x42.3"} << 4
        << QList<int>{1, 1, 1, 1} << QList<QPointF>{{0, 0.45}, {70, 0.45}, {140, 0.45}, {0, 42.75}};
    // The pitches are larger than the cards, leaving gaps of 10 mm across and 15 mm down. The
    // places must follow the pitch and not the size: 12.5 + 95 = 107.5 and 20.25 + 2 × 70 =
    // 160.25.
    QTest::newRow("a sheet written by hand, with its pitches and margins")
        << QByteArray("sheetcolumns=2\nsheetrows=3\ncardwidth=85\ncardheight=55\npitchx=95\n"
                      "pitchy=70\nmarginleft=12.5\nmargintop=20.25\n")
        << QStringList() << 6 << QList<int>(6, 1)
        << QList<QPointF>{{12.5, 20.25},  {107.5, 20.25}, {12.5, 90.25},
                          {107.5, 90.25}, {12.5, 160.25}, {107.5, 160.25}};
}

void TestCardSheetE2e::everyCardAtItsPlace()
{
    QFETCH(QByteArray, sheetKeys);
    QFETCH(QStringList, options);
    QFETCH(int, records);
    QFETCH(QList<int>, pages);
    QFETCH(QList<QPointF>, corners);

    // The reference is the text's position with the card at the paper's corner; each record should
    // lie at that position plus the corner of its place.
    const QRectF reference = alone();
    QVERIFY(!reference.isNull());
    const QString pdf = m_dir.filePath("sheet.pdf");
    const Ran ran =
        runBatch(QStringList{"print", "--layout", layoutWith("sheet", sheetKeys), "--data", m_data,
                             "--records", QStringLiteral("1-%1").arg(records), "--pdf", pdf} +
                     options,
                 pdfOnlyEnvironment(m_dir));
    QVERIFY2(ran.exitCode == 0, qPrintable(ran.describe()));
    // The summary comes on the error stream and must count the cards, not the sheets.
    QVERIFY2(ran.err.startsWith(QStringLiteral("%1 card(s) in ").arg(records)),
             qPrintable(ran.err));

    const QList<PdfPage> printed = TestSupport::pdfWords(pdf);
    // Records fill the sheets in order, so the last record's page is also the number of pages.
    // This has to hold before printed.at() below is given any page number.
    QCOMPARE(printed.size(), pages.last());
    for (const PdfPage &page : printed) {
        // A4, whatever paper the machine's locale would give.
        QVERIFY2(qAbs(page.size.width() - 210 * PointsPerMm) < 0.5 &&
                     qAbs(page.size.height() - 297 * PointsPerMm) < 0.5,
                 qPrintable(
                     QStringLiteral("%1 x %2 pt").arg(page.size.width()).arg(page.size.height())));
    }
    int words = 0;
    for (int n = 1; n <= records; ++n) {
        // The table counts pages from 1 and the list from 0.
        const PdfPage &page = printed.at(pages.at(n - 1) - 1);
        const QRectF cell = cellOf(page, QStringLiteral("P%1").arg(n));
        QVERIFY2(!cell.isNull(),
                 qPrintable(QStringLiteral("P%1 is not on page %2").arg(n).arg(pages.at(n - 1))));
        // For record 4 of the first row this is the reference moved by 105 mm across and 67.5 mm
        // down.
        const QPointF expected = reference.topLeft() + corners.at(n - 1) * PointsPerMm;
        const QString wrong = offBy(cell, expected);
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("P%1: ").arg(n) + wrong));
    }
    // Nothing else on the pages: the places before the start are empty.
    for (const PdfPage &page : printed)
        words += int(page.words.size());
    // Each card prints one word without a space, and each was found above, so an equal count
    // leaves no room for a repeated card or one in a place to be skipped.
    QCOMPARE(words, records);
}

void TestCardSheetE2e::onAQueueTheSheetIsOneJobInTheFrameOfASingleCard()
{
    TestSupport::PrivateCups cups;
    if (!cups.started())
        QSKIP(qPrintable(cups.error()));
    // This process and the batch process each need pointing at the private server: this call
    // serves the PrintCard below, CUPS_SERVER in env serves runBatch.
    cups.useInThisProcess();
    QProcessEnvironment env = pdfOnlyEnvironment(m_dir);
    env.insert("CUPS_SERVER", cups.server());
    // Places at whole millimetres, so that the card alone can be put where
    // the first place puts it.
    const QString layout = layoutWith("queue", "sheetcolumns=2\nsheetrows=5\ncardwidth=90\n"
                                               "cardheight=54\nmarginleft=15\nmargintop=13\n");
    const Ran ran =
        runBatch({"print", "--layout", layout, "--data", m_data, "--records", "1-11"}, env);
    QVERIFY2(ran.exitCode == 0, qPrintable(ran.describe()));
    // The pattern is anchored at both ends, so a second job, one for each sheet say, would fail
    // here.
    QVERIFY2(QRegularExpression("^Job velmora-\\d+: printed\n$").match(ran.out).hasMatch(),
             qPrintable(ran.out));
    // The batch's pages have to be read before the single card is printed, because the same call
    // afterwards gives the card's job.
    const QList<PdfPage> printed = TestSupport::pdfWords(cups.jobFile());
    QCOMPARE(printed.size(), 2);

    // The card alone by the main window's Print on the same queue, its line
    // moved to the first place (15, 13 mm): the places move it on from
    // there as the template says, in the frame the printer gives a card.
    TCardLayout card;
    for (TPrintLine &line : card.Lines)
        line = TPrintLine();
    // The card's own 8 and 6 mm plus the first place's 15 and 13 mm give 23 and 19.
    card.line(1) = TPrintLine{true, "23", "19", "P1", TPrintFont{"Arial", 12}};
    QtPrinter printer;
    PrintCard(card, printer);
    // The queue has to finish the job before its file can be read.
    QVERIFY2(cups.waitIdle(), qPrintable(cups.error()));
    const QList<PdfPage> alone = TestSupport::pdfWords(cups.jobFile());
    QCOMPARE(alone.size(), 1);
    const QRectF reference = cellOf(alone.first(), "P1");
    QVERIFY(!reference.isNull());
    for (int n = 1; n <= 11; ++n) {
        // Whole-number division gives column and row. Record 4 is at place 3, 90 mm across and 54
        // mm down from the first; record 11 is at place 0 again, on the second page.
        const int place = (n - 1) % 10;
        const QPointF fromFirst(place % 2 * 90, place / 2 * 54);
        const QRectF cell = cellOf(printed.at(n <= 10 ? 0 : 1), QStringLiteral("P%1").arg(n));
        QVERIFY2(!cell.isNull(), qPrintable(QStringLiteral("P%1").arg(n)));
        const QString wrong = offBy(cell, reference.topLeft() + fromFirst * PointsPerMm);
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("P%1: ").arg(n) + wrong));
    }
}

void TestCardSheetE2e::cropMarksOnTheCardsEdgesWhenAsked()
{
    // A4 at 600 dpi is past the size Qt reads a PNG file to.
    constexpr int Dpi = 400;
    const double pxPerMm = Dpi / 25.4;
    const auto blackRuns = [](const QImage &page, bool across, int at) {
        // The middles of the runs of black pixels along a row (across) or a column, in mm.
        QList<double> middles;
        const int length = across ? page.width() : page.height();
        int start = -1;
        // The loop goes one step past the last pixel so that a run reaching the edge is closed
        // too; the test of i < length keeps that step from reading outside the image.
        for (int i = 0; i <= length; ++i) {
            const bool black =
                i < length && (across ? page.pixel(i, at) : page.pixel(at, i)) == qRgb(0, 0, 0);
            if (black && start < 0)
                start = i;
            if (!black && start >= 0) {
                // The run covers start up to but not including i. A mark on pixels 235 to 237 has
                // start 235 and i 238, so its middle is 236.5 pixels, about 15.02 mm.
                middles << (start + i) / 2.0 / (Dpi / 25.4);
                start = -1;
            }
        }
        return middles;
    };
    const auto near = [](const QList<double> &found, const QList<double> &expected) {
        // The counts must agree, so a missing mark or an extra one fails as surely as one out of
        // place. Both lists run upwards, which lets them be compared item by item.
        if (found.size() != expected.size())
            return false;
        for (qsizetype i = 0; i < found.size(); ++i)
            if (qAbs(found[i] - expected[i]) > ToleranceMm)
                return false;
        return true;
    };
    const auto describe = [](const QList<double> &found) {
        QStringList texts;
        for (const double mm : found)
            texts << QString::number(mm, 'f', 2);
        return texts.join(", ");
    };

    // The second pass has no cropmarks key at all, so it tests that marks are off unless asked
    // for.
    for (const bool asked : {true, false}) {
        const QString pdf = m_dir.filePath(asked ? "marked.pdf" : "unmarked.pdf");
        const QByteArray keys =
            asked ? "sheet=a4-cards-90x54\ncropmarks=yes\n" : "sheet=a4-cards-90x54\n";
        // Three cards fill only part of the sheet, yet the marks below are expected for the whole
        // grid of ten places.
        const Ran ran = runBatch({"print", "--layout", layoutWith("marks", keys), "--data", m_data,
                                  "--records", "1-3", "--pdf", pdf},
                                 pdfOnlyEnvironment(m_dir));
        QVERIFY2(ran.exitCode == 0, qPrintable(ran.describe()));
        const QImage page = TestSupport::renderPdfPage(pdf, Dpi, QRect(), false);
        QVERIFY(!page.isNull());
        // Across the top margin, 3.5 mm above the cards; down the left margin,
        // 3.5 mm left of them.
        const QList<double> columns = blackRuns(page, true, int(10 * pxPerMm));
        const QList<double> rows = blackRuns(page, false, int(11.5 * pxPerMm));
        // The cards end at 283.5 mm, so this row is 3.5 mm below them.
        const QList<double> below = blackRuns(page, true, int(287 * pxPerMm));
        if (asked) {
            // Neighbouring cards touch and share an edge, so two columns give three marks and five
            // rows give six: 13.5 + 5 × 54 = 283.5.
            QVERIFY2(near(columns, {15, 105, 195}), qPrintable(describe(columns)));
            QVERIFY2(near(below, {15, 105, 195}), qPrintable(describe(below)));
            QVERIFY2(near(rows, {13.5, 67.5, 121.5, 175.5, 229.5, 283.5}),
                     qPrintable(describe(rows)));
        } else {
            QVERIFY2(columns.isEmpty() && rows.isEmpty() && below.isEmpty(),
                     qPrintable(describe(columns + rows + below)));
        }
        // No mark reaches into a card: its inside is white or the card's text.
        const QRect firstCard(int(15 * pxPerMm) + 2, int(13.5 * pxPerMm) + 2, int(90 * pxPerMm) - 4,
                              int(54 * pxPerMm) - 4);
        int black = 0;
        // A sample of every third pixel each way is taken. The card's text is not pure black
        // (previewShowsTheWholeSheet looks for it as green), so the count must be zero even where
        // there is text.
        for (int y = firstCard.top(); y <= firstCard.bottom(); y += 3)
            for (int x = firstCard.left(); x <= firstCard.right(); x += 3)
                black += page.pixel(x, y) == qRgb(0, 0, 0);
        QCOMPARE(black, 0);
    }
}

void TestCardSheetE2e::previewShowsTheWholeSheet()
{
    // Must agree with the "100" passed to --dpi below; the pixel positions are worked out from it.
    constexpr int Dpi = 100;
    const double pxPerMm = Dpi / 25.4;
    const QString layout = layoutWith("preview", "sheet=a4-cards-90x54\n");
    const QString png = m_dir.filePath("sheet.png");
    // No records are named, so all 30 are offered, while an image file can hold only one sheet.
    const Ran ran = runBatch({"preview", "--layout", layout, "--data", m_data, "--dpi", "100",
                              "--start-position", "4", "-o", png},
                             pdfOnlyEnvironment(m_dir));
    QVERIFY2(ran.exitCode == 0, qPrintable(ran.describe()));
    const QImage sheet(png);
    QCOMPARE(sheet.size(), QSize(827, 1169)); // A4 at 100 dpi
    // The places are taken from the program's own table here. The test of the printed places
    // writes them out instead, so a wrong table would show there.
    const SheetTemplate *cards = StationeryNamed("a4-cards-90x54");
    QVERIFY(cards);
    // The first sheet only: places 1 to 3 empty, the other seven each with
    // its card's text, and the outline of every place in grey.
    for (int place = 0; place < 10; ++place) {
        const QRectF mm = cards->cardRect(place);
        // Two pixels are left off each side to keep the outline out of the count of the text's
        // pixels.
        const QRect inside(int(mm.left() * pxPerMm) + 2, int(mm.top() * pxPerMm) + 2,
                           int(mm.width() * pxPerMm) - 4, int(mm.height() * pxPerMm) - 4);
        int ink = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x) {
                const QRgb c = sheet.pixel(x, y);
                // The text is told by its colour: green must exceed both red and blue by more than
                // 40. In a grey outline the three are equal, so it does not count.
                ink += qGreen(c) > qRed(c) + 40 && qGreen(c) > qBlue(c) + 40;
            }
        // Places count from 0 here, so start position 4 is index 3. The comparison works both
        // ways: text in an empty place fails, and so does a filled place without any.
        QVERIFY2((ink > 0) == (place >= 3),
                 qPrintable(QStringLiteral("place %1: %2 pixels").arg(place + 1).arg(ink)));
        // A point on the left outline, five pixels below the corner. For the first place that is
        // 15 mm or pixel 59 across, and 13.5 mm or pixel 53, plus 5, down.
        const QPoint corner(int(std::lround(mm.left() * pxPerMm)),
                            int(std::lround(mm.top() * pxPerMm)) + 5);
        // The bounds tell the outline from white paper on one side and from a black line on the
        // other.
        QVERIFY2(qGray(sheet.pixel(corner)) < 230 && qGray(sheet.pixel(corner)) > 100,
                 qPrintable(QStringLiteral("place %1's outline").arg(place + 1)));
    }

    // A PDF file: a page for each sheet, 12 records from place 4 taking two.
    const QString pdf = m_dir.filePath("sheets.pdf");
    // Seven records fill places 4 to 10 and the other five go on a second sheet.
    const Ran many = runBatch({"preview", "--layout", layout, "--data", m_data, "--records", "1-12",
                               "--dpi", "50", "--start-position", "4", "-o", pdf},
                              pdfOnlyEnvironment(m_dir));
    QVERIFY2(many.exitCode == 0, qPrintable(many.describe()));
    const QList<PdfPage> pages = TestSupport::pdfWords(pdf);
    QCOMPARE(pages.size(), 2);
    // The resolution must not change the page's size: at 50 dpi the page is still 210 mm wide.
    QVERIFY(qAbs(pages.first().size.width() - 210 * PointsPerMm) < 0.5);
}

void TestCardSheetE2e::templatesThatCannotServeAreRefused_data()
{
    QTest::addColumn<QByteArray>("sheetKeys");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("message");

    // A key beside the stationery's name replaces that one value of it, here the rows: 13.1 + 8 ×
    // 67.7 = 554.7 mm, past the paper's 297.
    QTest::newRow("eight rows of 67.7 mm labels do not fit A4")
        << QByteArray("sheet=a4-labels-99.1x67.7\nsheetrows=8\n") << QStringList()
        << "The sheet's cards do not fit its paper (210 × 297 mm): 8 rows of 67.7 mm at a pitch "
           "of 67.7 mm from a top margin of 13.1 mm end at 554.7 mm";
    // No pitch is given, so it is the card's width: 3 × 90 = 270 mm against 210.
    QTest::newRow("three cards of 90 mm across do not fit A4")
        << QByteArray("sheetcolumns=3\nsheetrows=1\ncardwidth=90\ncardheight=54\nmarginleft=0\n")
        << QStringList()
        << "The sheet's cards do not fit its paper (210 × 297 mm): 3 columns of 90 mm at a pitch "
           "of 90 mm from a left margin of 0 mm end at 270 mm";
    QTest::newRow("a start position past the sheet's ten places")
        << QByteArray("sheet=a4-cards-90x54\n") << QStringList{"--start-position", "11"}
        << "The start position must be a place of the sheet, 1 to 10, not 11";
    QTest::newRow("a start position without a sheet")
        << QByteArray() << QStringList{"--start-position", "2"}
        << "--start-position is for a sheet of several cards: give --sheet-template, or a sheet "
           "in the layout";
    // The beginning of a name is not enough, and the message lists the names that would do.
    QTest::newRow("a stationery name the table does not have")
        << QByteArray() << QStringList{"--sheet-template", "a4-cards"}
        << "There is no sheet template \"a4-cards\"; there are a4-cards-90x54, a4-badges-80x50, "
           "a4-labels-70x42.3, a4-labels-99.1x67.7, a4-labels-99.1x38.1, a4-labels-63.5x38.1";
}

void TestCardSheetE2e::templatesThatCannotServeAreRefused()
{
    QFETCH(QByteArray, sheetKeys);
    QFETCH(QStringList, options);
    QFETCH(QString, message);
    const QString layout = layoutWith("refused", sheetKeys);
    const QString pdf = m_dir.filePath("refused.pdf");
    // check must find the same faults as print, in the same words, so that a layout it passes is
    // not refused later for its sheet.
    for (const char *command : {"print", "check"}) {
        QStringList arguments{command, "--layout", layout, "--data", m_data};
        if (QByteArray(command) == "print")
            arguments << "--pdf" << pdf;
        const Ran ran = runBatch(arguments + options, pdfOnlyEnvironment(m_dir));
        QVERIFY2(ran.exitCode == 1, qPrintable(ran.describe()));
        // The whole error stream is compared, so no further line, such as a summary of cards, may
        // follow the refusal.
        QCOMPARE(ran.err, QStringLiteral("velmora-batch: ") + message + "\n");
        QCOMPARE(ran.out, QString());
        // All rows share this file name; a file printed by one row would make the later ones fail
        // too.
        QVERIFY(!QFileInfo::exists(pdf));
    }
}

void TestCardSheetE2e::refusalsInChinese()
{
    QProcessEnvironment env = pdfOnlyEnvironment(m_dir);
    // LC_ALL overrides the other locale variables, LANG among them, so the machine's own settings
    // do not decide the language.
    env.insert("LC_ALL", "zh_CN.UTF-8");
    env.insert("LANG", "zh_CN.UTF-8");
    const QString layout = layoutWith("chinese", "sheet=a4-labels-99.1x67.7\nsheetrows=8\n");
    // The template is that of the first refusal in the English table, so the numbers must be the
    // same in both languages.
    const Ran ran = runBatch({"check", "--layout", layout, "--data", m_data}, env);
    QCOMPARE(ran.exitCode, 1);
    QCOMPARE(ran.err, QStringLiteral("velmora-batch: 版纸上的卡片超出了纸张（210 × 297 毫米）：8 "
                                     "行高 67.7 毫米的卡片，间距 67.7 毫米，从上边距 13.1 毫米起，"
                                     "止于 554.7 毫米\n"));
    // layoutWith writes over the layout of the run above, which has ended by now; the new one has
    // no sheet.
    const Ran start = runBatch(
        {"check", "--layout", layoutWith("chinese", ""), "--data", m_data, "--start-position", "2"},
        env);
    QCOMPARE(start.exitCode, 1);
    QCOMPARE(start.err, QStringLiteral("velmora-batch: --start-position 用于一张版纸上多张卡片：请"
                                       "给出 --sheet-template，或在版式中设置版纸\n"));
    // The help is translated too, but the stationery names stay as they must be typed.
    const Ran help = runBatch({"print", "--help"}, env);
    QVERIFY2(help.out.contains("a4-cards-90x54") && help.out.contains("已用过一部分的版纸"),
             qPrintable(help.out));
}

void TestCardSheetE2e::theReadmesSheetOfHonours()
{
    const QString docs = qEnvironmentVariable("VELMORA_DOCS");
    const QString pdf = m_dir.filePath("honours.pdf");
    const Ran ran = runBatch({"print", "--layout", docs + "/honour-cards.ini", "--data",
                              docs + "/honours.csv", "--start-position", "3", "--pdf", pdf},
                             pdfOnlyEnvironment(m_dir));
    QVERIFY2(ran.exitCode == 0, qPrintable(ran.describe()));
    const QList<PdfPage> pages = TestSupport::pdfWords(pdf);
    // Four records from place 3 take places 3 to 6 of ten, so one sheet is enough.
    QCOMPARE(pages.size(), 1);
    // Each name in the place its record takes from place 3, row by row.
    const QStringList names{"林晓雨", "周子墨", "欧阳思琪", "陈一凡"};
    for (int k = 0; k < names.size(); ++k) {
        const QRectF cell = cellOf(pages.first(), names.at(k));
        QVERIFY2(!cell.isNull(), qPrintable(names.at(k)));
        // Place 3 is the start of the second row, hence the 1 added to the row. The third name, k
        // = 2, is in column 0 of row 2, with its corner at 15 and 121.5 mm.
        const QRectF place(QPointF(15 + (k % 2) * 90, 13.5 + (1 + k / 2) * 54) * PointsPerMm,
                           QSizeF(90, 54) * PointsPerMm);
        // Only the card's bounds are checked, since where the name stands on the card is up to the
        // layout in the documents.
        QVERIFY2(place.contains(cell), qPrintable(names.at(k)));
    }
}

// Fonts and QPrinter need a GUI application object, which this macro creates and
// QTEST_GUILESS_MAIN would not.
QTEST_MAIN(TestCardSheetE2e)
#include "test_cardsheet_e2e.moc"
