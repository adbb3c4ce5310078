// The colour lines print in: dark green, as the main window has always
// printed, unless the layout file's section of our own says ink=font, and
// then each line in its font's colour. Read from the file, printed through
// the real printer object into a PDF and by velmora-batch itself, and the
// pixels of each line sampled from the page poppler renders.
#include "BatchRun.h"
#include "CardLayout.h"
#include "Exception.h"
#include "FaceNames.h"
#include "PdfPages.h"
#include "PrintCard.h"
#include "Printer.h"
#include "Settings.h"
#include "TestSupport.h"

#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The resolution at which pages are rendered for sampling. The bands below convert millimetres
// with the same value, so the two cannot drift apart.
constexpr int Dpi = 100;

// Lines 2 and 3, large, at 30 and 70 mm down; whatever the test adds of our
// own section after it.
QByteArray layoutFile(const QByteArray &ours)
{
    // The section [velmora] comes last so that whatever is appended belongs to it. Both lines have
    // text and a font but no colour here; a test that wants one adds colour02 or colour03.
    return "[config]\nline01=0\nline02=1\nx02=20\ny02=30\nw02=HHHH\nfontname2=Arial\n"
           "fontsize2=28\nline03=1\nx03=20\ny03=70\nw03=MMMM\nfontname3=Arial\n"
           "fontsize3=28\n[velmora]\n" +
           ours;
}

// The colours of a band of the page, from top to bottom millimetres, white
// left out. Rendered without smoothing, every pixel is a colour drawn.
QSet<QRgb> coloursBetween(const QImage &page, double topMm, double bottomMm)
{
    QSet<QRgb> colours;
    // At 100 dpi the band from 25 to 50 mm is rows 98 to 195, and that from 65 to 90 mm is rows
    // 255 to 353. Each holds one line of 28-point letters and nothing of the other.
    const int top = int(topMm * Dpi / 25.4), bottom = int(bottomMm * Dpi / 25.4);
    for (int y = top; y < bottom && y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            // Forces the alpha to opaque, so that equal colours count once and white matches
            // qRgb(), which sets the same alpha.
            const QRgb p = page.pixel(x, y) | 0xff000000;
            if (p != qRgb(255, 255, 255))
                colours.insert(p);
        }
    return colours;
}

QString names(const QSet<QRgb> &colours)
{
    QStringList list;
    for (const QRgb c : colours)
        list << QColor(c).name();
    // A QSet has no fixed order, so without sorting a band of two colours could compare
    // differently from run to run. An empty band gives an empty string, which makes a line that
    // was not drawn fail as well.
    list.sort();
    return list.join(QLatin1Char(' '));
}

// The file name and resolution are set before PrintCard begins the document, because a QPrinter
// takes them up when painting starts. The .pdf suffix makes it write a PDF instead of looking for
// a real printer.
void printToPdf(const TCardLayout &layout, const QString &file)
{
    QtPrinter printer;
    printer.qprinter().setOutputFileName(file);
    printer.qprinter().setResolution(600);
    PrintCard(layout, printer);
}

} // namespace

// The slots share one temporary directory. The rows of a test run one after another and overwrite
// the same files, so a page must be rendered before the next row prints.
class TestInk : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void linesPrintInTheInkTheFileSays_data();
    void linesPrintInTheInkTheFileSays();
    void anInkOrColourThatIsNoneIsAnError_data();
    void anInkOrColourThatIsNoneIsAnError();
    void velmoraBatchPrintsTheFontsColoursToo();

private:
    QTemporaryDir m_dir;
};

void TestInk::initTestCase()
{
    // Runs once before the other slots, so the face names are installed by the time a layout is
    // printed. If a check fails here, Qt Test skips the rest.
    FaceNames::install();
    QVERIFY(m_dir.isValid());
}

void TestInk::linesPrintInTheInkTheFileSays_data()
{
    QTest::addColumn<QByteArray>("ours");
    QTest::addColumn<QString>("line2");
    QTest::addColumn<QString>("line3");

    QTest::newRow("Without the ink key both lines print dark green, a colour in the file or not")
        << QByteArray("colour02=#c00000\n") << "#008000"
        << "#008000";
    QTest::newRow("With ink=font line 2 prints in its font's red, line 3 without one in black")
        << QByteArray("ink=font\ncolour02=#c00000\n") << "#c00000"
        << "#000000";
    QTest::newRow("ink=green is the dark green of a file without the key")
        << QByteArray("ink=green\ncolour02=#c00000\ncolour03=#0000ff\n") << "#008000"
        << "#008000";
    // Covers spaces around the equals sign, a capital in the value, capital hex digits and a
    // colour name; blue is #0000ff.
    QTest::newRow("A key written by hand in capitals and a colour by its name are read")
        << QByteArray("ink = Font\ncolour02=#C00000\ncolour03=blue\n") << "#c00000"
        << "#0000ff";
}

void TestInk::linesPrintInTheInkTheFileSays()
{
    QFETCH(QByteArray, ours);
    const QString file = m_dir.filePath(QStringLiteral("card.ini"));
    TestSupport::writeFile(file, layoutFile(ours));
    const QString pdf = m_dir.filePath(QStringLiteral("card.pdf"));
    printToPdf(LoadLayout(file), pdf);
    // Smoothed edges would mix the ink with the white paper and add colours that were never
    // printed, and the comparison expects exactly one per band.
    const QImage page = TestSupport::renderPdfPage(pdf, Dpi, QRect(), false);
    QVERIFY(!page.isNull());
    QTEST(names(coloursBetween(page, 25, 50)), "line2");
    QTEST(names(coloursBetween(page, 65, 90)), "line3");
}

void TestInk::anInkOrColourThatIsNoneIsAnError_data()
{
    QTest::addColumn<QByteArray>("ours");
    QTest::addColumn<QString>("message");
    QTest::newRow("An ink that is neither green nor font")
        << QByteArray("ink=rainbow\n") << R"(The ink (ink) must be green or font, not "rainbow")";
    QTest::newRow("A colour that is no colour, when the line prints in it")
        << QByteArray("ink=font\ncolour03=#12\n")
        << R"(Line 3's colour (colour03) must be a colour such as #c00000, not "#12")";
}

void TestInk::anInkOrColourThatIsNoneIsAnError()
{
    QFETCH(QByteArray, ours);
    const QString file = m_dir.filePath(QStringLiteral("bad.ini"));
    TestSupport::writeFile(file, layoutFile(ours));
    try {
        // Reading and printing stand in the same try, so the test does not depend on which of the
        // two finds the bad value.
        printToPdf(LoadLayout(file), m_dir.filePath(QStringLiteral("bad.pdf")));
        QFAIL("printed a card whose ink is no colour");
    } catch (const Exception &e) {
        QTEST(e.message(), "message");
    }
}

void TestInk::velmoraBatchPrintsTheFontsColoursToo()
{
    const QString file = m_dir.filePath(QStringLiteral("batch.ini"));
    TestSupport::writeFile(file, layoutFile("ink=font\ncolour02=#c00000\ncolour03=#0000ff\n"));
    const QString data = m_dir.filePath(QStringLiteral("names.csv"));
    // A heading and one record, so that the batch has a single card to print.
    TestSupport::writeFile(data, "name\nAnna\n");
    const QString pdf = m_dir.filePath(QStringLiteral("batch.pdf"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Points the program's configuration at the temporary directory, so that settings of whoever
    // runs the test cannot change the outcome.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
    const TestSupport::Ran ran =
        TestSupport::runBatch({QStringLiteral("print"), QStringLiteral("--layout"), file,
                               QStringLiteral("--data"), data, QStringLiteral("--pdf"), pdf},
                              env);
    // Checked before the page is rendered: if the program failed, its own account of the run says
    // more than a missing PDF would.
    QVERIFY2(ran.exitCode == 0, qPrintable(ran.describe()));
    const QImage page = TestSupport::renderPdfPage(pdf, Dpi, QRect(), false);
    QVERIFY(!page.isNull());
    QCOMPARE(names(coloursBetween(page, 25, 50)), QStringLiteral("#c00000"));
    QCOMPARE(names(coloursBetween(page, 65, 90)), QStringLiteral("#0000ff"));
}

// Printing text needs fonts, and these need a GUI application, not just a core one.
QTEST_MAIN(TestInk)
#include "test_ink.moc"
