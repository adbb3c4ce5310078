// velmora-batch preview and calibrate as a user runs them: the preview's PNG
// and PDF files against the print job's own page, over a scan, on A4 without
// a print server and on a private CUPS queue's paper; the calibration sheet
// printed into a PDF file, its crosses found by their pixels, the offsets set
// from them and the sheet printed again with its crosses in their places; the
// sheet on a CUPS queue, its job followed to its end and a failed job said;
// the layout file changed in its two offsets and nothing else, and not at all
// while the real velmora is open on it, whatever its program file is called.
#include "BatchRun.h"
#include "CardLayout.h"
#include "Desktop.h"
#include "FaceNames.h"
#include "Gbk.h"
#include "MainWindowPoints.h"
#include "PaperSheet.h"
#include "PdfPages.h"
#include "PrintCard.h"
#include "Printer.h"
#include "PrivateCups.h"
#include "RasterPrinter.h"
#include "Settings.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using TestSupport::dataPath;
using TestSupport::readFile;
using TestSupport::writeFile;

// Runs the batch program as a child process and judges it by exit code, output and the files it
// leaves. Expected previews are drawn in this process by PrintCard on a RasterPrinter and compared
// pixel by pixel. Qt Test runs the slots in the order they are declared, and the order matters:
// initTestCase() writes the layout and the data that the others read, and previewOfRecords() takes
// the scan that previewOverAScan() wrote.
class TestSheetsE2e : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void previewWithoutAServerIsOnA4();
    void previewOverAScan();
    void scanThatDoesNotSayItsResolution();
    void previewNamesTheLinesCutOff();
    void previewOfRecords();
    void previewOnAQueuesPaper();
    void previewCommandLine_data();
    void previewCommandLine();

    void calibrationRoundTrip();
    void sheetOnAQueueFollowsItsJob_data();
    void sheetOnAQueueFollowsItsJob();
    void setWritesTheOffsetsAlone_data();
    void setWritesTheOffsetsAlone();
    void scaledPageChangesNothing();
    void setRefusesWhileVelmoraIsOpen_data();
    void setRefusesWhileVelmoraIsOpen();
    void calibrateCommandLine_data();
    void calibrateCommandLine();
    void messagesInChinese();

private:
    // Shared by the tests for their input and output files and removed with the object. Its
    // "no-server" path is never created, so it serves as the address of a print server that is not
    // there.
    QTemporaryDir m_dir;
};

using TestSupport::batchEnvironment;
using TestSupport::pdfOnlyEnvironment;
using TestSupport::Ran;
using TestSupport::runBatch;

namespace {

// Must equal the program's default resolution: the previews compared with printersPage() are run
// without --dpi.
constexpr int Dpi = 150;

// The program under test is named by the environment; initTestCase() stops the run when the
// variable does not lead to an executable file.
QString binary()
{
    return QString::fromLocal8Bit(qgetenv("VELMORA_BATCH_BINARY"));
}

// A certificate: a title, a name from the data, a date; offsets as a printer
// with a left margin of 4 mm calibrates to.
const QString LayoutText = QStringLiteral("[config]\n"
                                          "xoffset=-4\nyoffset=-2\n"
                                          "line01=1\nline02=1\nline03=1\n"
                                          "x01=60\ny01=40\nw01=荣誉证书\n"
                                          "x02=40\ny02=90\nw02={姓名} 同学\n"
                                          "x03=120\ny03=250\nw03=2026年12月\n"
                                          "fontname1=黑体\nfontsize1=28\n"
                                          "fontname2=宋体\nfontsize2=16\n"
                                          "fontname3=Arial\nfontsize3=12\n");

// The first line names the field, so 张三 is record 1, 欧阳明月 is record 2, and the data has three
// records in all.
const QByteArray Csv = "姓名\n张三\n欧阳明月\nLi Si\n";

// No print server unless one is given: the socket named is not there.
TCardLayout typed(const TCardLayout &layout, const QString &name)
{
    // Fills the name in by hand, so that the expected page does not depend on the merge it is
    // compared with: "{姓名} 同学" becomes "张三 同学".
    TCardLayout card = layout;
    card.line(2).Text = name + QStringLiteral(" 同学");
    return card;
}

// The print job's page of the card on the printable area of the sheet, and
// where the preview must show it: across at minus the X offset (the job's X
// counts from the page's left edge), down at the top margin less the Y offset.
struct Placed
{
    // What the job would print, covering the printable area only and not the whole sheet.
    QImage page;
    // The page's top left corner in pixels of the preview picture, which shows the whole sheet.
    QPoint at;
};

// As sent, the page sits at the corner of the printable area. Otherwise the card's offsets are
// undone, to show the texts where they were laid out: with offsets of -4 and -2 mm at 150 dpi, the
// page starts about 24 pixels from the left edge and about 12 below the top margin.
Placed printersPage(const TCardLayout &card, const PaperSheet &sheet, bool asSent)
{
    const QRect area = sheet.printablePixels(Dpi);
    RasterPrinter printer(Dpi, area.size(), area.top());
    PrintCard(card, printer);
    const QPoint at = asSent ? area.topLeft()
                             : QPoint(-MmToDevice(card.XOffset.toInt(), Dpi),
                                      area.top() - MmToDevice(card.YOffset.toInt(), Dpi));
    // Takes the first page, so the card must have printed at least one.
    return {printer.pages().constFirst(), at};
}

// Empty when the picture shows the page pixel for pixel where it belongs.
QString notThePage(const QImage &picture, const Placed &placed)
{
    // Only the part of the page that falls on the picture is compared; what hangs over the edge is
    // left out.
    const QRect where = QRect(placed.at, placed.page.size()) & picture.rect();
    if (where.isEmpty())
        return QStringLiteral("the page is off the picture");
    // The overlap is moved back into the page's own coordinates, so that expected and shown start
    // at the same pixel.
    const QImage expected = placed.page.copy(where.translated(-placed.at));
    // Converted to a format without alpha, so that the way the PNG file stores its pixels does not
    // matter to the comparison.
    const QImage shown = picture.copy(where).convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (shown.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("pixel %1,%2 of the page differs")
                    .arg(x + where.left() - placed.at.x())
                    .arg(y + where.top() - placed.at.y());
    return {};
}

// The centre of each cross of a calibration sheet rendered at 254 dpi (ten
// pixels a millimetre): the middle of its dark grey pixels, which only the
// crosses have (the texts are green), in millimetres from the sheet's edges.
QMap<QChar, QPointF> crossesOn(const QImage &sheet)
{
    // Running totals for one cross: the coordinates multiplied by their weights, and the weights
    // alone.
    struct Sum
    {
        double x = 0, y = 0, weight = 0;
    };
    QMap<QChar, Sum> sums;
    const QImage rgb = sheet.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = rgb.pixel(x, y);
            // Skips whatever is not a neutral grey or is lighter than 160, which leaves out the
            // white paper and the green texts.
            if (qRed(c) != qGreen(c) || qGreen(c) != qBlue(c) || qRed(c) > 160)
                continue;
            // The quarter of the sheet tells which cross a pixel belongs to. No cross stands at
            // the lower right, so dark pixels there appear under '?' and make the caller's
            // comparison of the keys fail.
            const bool right = x > rgb.width() / 2, low = y > rgb.height() / 2;
            Sum &sum = sums[right ? (low ? '?' : 'B') : (low ? 'C' : 'A')];
            // Darker pixels count for more, so the soft edges of a stroke move the centre by
            // fractions of a pixel. A black pixel weighs 255 and the lightest one accepted weighs
            // 95, so no total below can be zero.
            const double weight = 255 - qRed(c);
            // Half a pixel is added because the centre of pixel 0 lies at 0.5.
            sum.x += (x + 0.5) * weight;
            sum.y += (y + 0.5) * weight;
            sum.weight += weight;
        }
    }
    QMap<QChar, QPointF> centres;
    // Dividing by the weight gives the mean in pixels, and dividing by 10 gives millimetres, which
    // holds only for a sheet rendered at 254 dpi.
    for (auto it = sums.cbegin(); it != sums.cend(); ++it)
        centres.insert(it.key(), QPointF(it->x / it->weight / 10, it->y / it->weight / 10));
    return centres;
}

// Writes the centres as a user would type them, such as "A=23.00,18.00". QString::number() uses a
// point for the decimals whatever the locale, which matters as the comma separates X from Y.
QStringList measurementsOf(const QMap<QChar, QPointF> &crosses)
{
    QStringList list;
    for (auto it = crosses.cbegin(); it != crosses.cend(); ++it)
        list << QStringLiteral("%1=%2,%3")
                    .arg(it.key())
                    .arg(QString::number(it->x(), 'f', 2), QString::number(it->y(), 'f', 2));
    return list;
}

QByteArray png(const QImage &image, int dpi)
{
    QImage copy = image;
    // PNG records its resolution in dots per metre, so 300 dpi becomes 11811. The copy is there
    // because the image passed in is const.
    copy.setDotsPerMeterX(qRound(dpi / 0.0254));
    copy.setDotsPerMeterY(qRound(dpi / 0.0254));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    copy.save(&buffer, "PNG");
    return bytes;
}

} // namespace

void TestSheetsE2e::initTestCase()
{
    QVERIFY(QFileInfo(binary()).isExecutable());
    QVERIFY(m_dir.isValid());
    FaceNames::install();
    // For printing done within this process. The child programs get their server from the
    // environment that is passed to runBatch().
    qputenv("CUPS_SERVER", QFile::encodeName(m_dir.filePath("no-server")));
    // The layout goes to disk in GBK, not in UTF-8 as the data file does.
    writeFile(m_dir.filePath("card.ini"), Gbk::encode(LayoutText));
    writeFile(m_dir.filePath("class.csv"), Csv);
}

void TestSheetsE2e::previewWithoutAServerIsOnA4()
{
    const QProcessEnvironment env = pdfOnlyEnvironment(m_dir);
    const QString card = m_dir.filePath("card.ini");
    const TCardLayout layout = LoadLayout(card);
    for (const bool asSent : {false, true}) {
        const QString out = m_dir.filePath(asSent ? "sent.png" : "card.png");
        QStringList arguments{"preview", "--layout", card, "-o", out};
        if (asSent)
            arguments << "--as-sent";
        const Ran ran = runBatch(arguments, env);
        QVERIFY2(ran.exitCode == 0, qPrintable(ran.describe()));
        QVERIFY2(ran.err.contains("No CUPS printer to ask for its paper: A4"),
                 qPrintable(ran.describe()));
        const QImage picture(out);
        // A4 is 210 by 297 mm, which at 150 dpi is 1240 by 1754 pixels.
        QCOMPARE(picture.size(), QSize(1240, 1754));
        // The file must also state its resolution, so that other programs show it at its true
        // size. It is stored per metre, hence the conversion and the rounding.
        QCOMPARE(qRound(picture.dotsPerMeterX() * 0.0254), Dpi);
        const QString wrong = notThePage(picture, printersPage(layout, PaperSheet::a4(), asSent));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
}

void TestSheetsE2e::previewOverAScan()
{
    // A pale blue A4 scan at 300 dpi with a black square 10 mm wide, 100 mm
    // from the left edge and 150 mm from the top: 591, 886 at 150 dpi.
    QImage scan(2480, 3508, QImage::Format_RGB32);
    scan.fill(qRgb(200, 220, 240));
    // The painter is a temporary that ends with this statement, so the drawing is finished before
    // the scan is saved.
    QPainter(&scan).fillRect(QRect(1181, 1772, 118, 118), Qt::black);
    writeFile(m_dir.filePath("scan.png"), png(scan, 300));
    const QString out = m_dir.filePath("over.png");
    const Ran ran = runBatch({"preview", "--layout", m_dir.filePath("card.ini"), "--background",
                              m_dir.filePath("scan.png"), "-o", out},
                             pdfOnlyEnvironment(m_dir));
    QVERIFY2(ran.exitCode == 0, qPrintable(ran.describe()));
    const QImage picture = QImage(out).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(picture.pixel(300, 1200), qRgb(200, 220, 240));
    // The square covers about 591 to 649 across and 886 to 944 down. This point is inside it, and
    // the next one, at 585, is six pixels left of its edge, so a shifted or wrongly scaled scan
    // fails one of the two.
    QCOMPARE(picture.pixel(620, 915), qRgb(0, 0, 0));
    QCOMPARE(picture.pixel(585, 915), qRgb(200, 220, 240));
    // Nothing white: the text cells leave the scan showing, the ink is in it.
    int white = 0, ink = 0;
    // The scan covers the whole sheet and has no white of its own, so a white pixel could only
    // come from the paper or from a text's cell painted over it.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = picture.pixel(x, y);
            white += c == qRgb(255, 255, 255);
            // Counts the green of the texts. The scan's own green is just 20 above its red and
            // black has no difference, so neither passes the margin of 40.
            ink += qGreen(c) > qRed(c) + 40;
        }
    QCOMPARE(white, 0);
    QVERIFY(ink > 1000);
}

void TestSheetsE2e::scanThatDoesNotSayItsResolution()
{
    QImage scan(400, 300, QImage::Format_RGB32);
    scan.fill(qRgb(240, 230, 200));
    QByteArray bytes = png(scan, 300);
    // Finds the type name of the PNG chunk that holds the resolution.
    const qsizetype phys = bytes.indexOf("pHYs");
    QVERIFY(phys > 4);
    // A chunk is 4 bytes of length, 4 of type, its data and 4 of checksum, and this one has 9
    // bytes of data: 21 in all, starting 4 before the name. Taking out the whole chunk leaves a
    // valid PNG file.
    bytes.remove(phys - 4, 21);
    writeFile(m_dir.filePath("bare.png"), bytes);
    const QProcessEnvironment env = pdfOnlyEnvironment(m_dir);
    const QStringList arguments{"preview",
                                "--layout",
                                m_dir.filePath("card.ini"),
                                "--background",
                                m_dir.filePath("bare.png"),
                                "-o",
                                m_dir.filePath("bare-out.png")};
    const Ran refused = runBatch(arguments, env);
    // Without a resolution the scan's size on paper is unknown, so the program must stop instead
    // of guessing, and leave no picture behind.
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.err.contains(QStringLiteral(
                 "does not say at what resolution it was scanned: give it with --background-dpi")),
             qPrintable(refused.describe()));
    QVERIFY(!QFile::exists(m_dir.filePath("bare-out.png")));
    const Ran ran = runBatch(QStringList(arguments) << "--background-dpi"
                                                    << "100",
                             env);
    QVERIFY2(ran.exitCode == 0, qPrintable(ran.describe()));
    // 400 pixels at 100 dpi are 4 inches, 600 pixels at 150.
    const QImage picture(m_dir.filePath("bare-out.png"));
    // The scan ends at pixel 600 of the preview; these two points, two pixels to either side, show
    // scan and bare paper.
    QCOMPARE(picture.pixel(598, 100), qRgb(240, 230, 200));
    QCOMPARE(picture.pixel(602, 100), qRgb(255, 255, 255));
}

void TestSheetsE2e::previewNamesTheLinesCutOff()
{
    QString text = LayoutText;
    text.replace("line03=1\n", "line03=1\nline04=1\nx04=195\ny04=150\nw04=Velmora certificate\n"
                               "line05=1\nx05=250\ny05=150\nw05=lost\n");
    writeFile(m_dir.filePath("cut.ini"), Gbk::encode(text));
    const Ran ran = runBatch(
        {"preview", "--layout", m_dir.filePath("cut.ini"), "-o", m_dir.filePath("cut.png")},
        pdfOnlyEnvironment(m_dir));
    // Lines that are cut off are warned of, but the preview is still drawn and the run succeeds.
    QVERIFY2(ran.exitCode == 0, qPrintable(ran.describe()));
    const QStringList lines = ran.err.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    // How far the text runs over depends on the font's widths, so the pattern fixes the form of
    // the number and not its value.
    QVERIFY(QRegularExpression(
                "^velmora-batch: Line 4 runs \\d+\\.\\d mm past the printable area's right edge "
                "and is cut off there: \"Velmora certificate\"$")
                .match(lines[1])
                .hasMatch());
    QCOMPARE(lines[2], QStringLiteral("velmora-batch: Line 5 lies wholly outside the printable "
                                      "area and will not print: \"lost\""));
}

void TestSheetsE2e::previewOfRecords()
{
    const QProcessEnvironment env = pdfOnlyEnvironment(m_dir);
    const QString card = m_dir.filePath("card.ini");
    const QString data = m_dir.filePath("class.csv");
    // With a PDF file as the output, each record gets a page of its own: three records, three
    // pages of A4, which is 595.3 by 841.9 points.
    const Ran all = runBatch({"preview", "--layout", card, "--data", data, "--background",
                              m_dir.filePath("scan.png"), "-o", m_dir.filePath("class.pdf")},
                             env);
    QVERIFY2(all.exitCode == 0, qPrintable(all.describe()));
    const QList<TestSupport::PdfPage> pages = TestSupport::pdfWords(m_dir.filePath("class.pdf"));
    QCOMPARE(pages.size(), 3);
    for (const TestSupport::PdfPage &page : pages)
        QVERIFY(qAbs(page.size.width() - 595.3) < 1 && qAbs(page.size.height() - 841.9) < 1);
    // A page is the sheet at the preview's resolution.
    const QImage first = TestSupport::renderPdfPage(m_dir.filePath("class.pdf"), Dpi);
    // One pixel of leeway, as the renderer rounds the page size from points.
    QVERIFY2(qAbs(first.width() - 1240) <= 1 && qAbs(first.height() - 1754) <= 1,
             qPrintable(QStringLiteral("%1 x %2").arg(first.width()).arg(first.height())));

    // Records are numbered from 1, so this must show the second name in the data.
    const Ran one = runBatch({"preview", "--layout", card, "--data", data, "--record", "2", "-o",
                              m_dir.filePath("2.png")},
                             env);
    QVERIFY2(one.exitCode == 0, qPrintable(one.describe()));
    const Placed expected =
        printersPage(typed(LoadLayout(card), QStringLiteral("欧阳明月")), PaperSheet::a4(), false);
    const QString wrong = notThePage(QImage(m_dir.filePath("2.png")), expected);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    const Placed record1 =
        printersPage(typed(LoadLayout(card), QStringLiteral("张三")), PaperSheet::a4(), false);
    // The same picture must not match record 1. This shows that the comparison can tell two names
    // apart and does not pass on the fixed texts alone.
    QVERIFY(!notThePage(QImage(m_dir.filePath("2.png")), record1).isEmpty());
}

void TestSheetsE2e::previewOnAQueuesPaper()
{
    TestSupport::PrivateCups cups;
    // A machine where the private server cannot start skips the test, before this process's own
    // server setting has been touched.
    if (!cups.started())
        QSKIP(qPrintable(cups.error()));
    // This process has to reach the queue as well, to read from Qt the paper that the program is
    // expected to find.
    cups.useInThisProcess();
    QtPrinter printer;
    printer.useQueue(cups.queue());
    const PaperSheet sheet = PaperSheet::fromPageLayout(printer.qprinter().pageLayout());
    // Pointed back at the missing server once the page layout has been read, so that later tests
    // in this process do not see the queue.
    qputenv("CUPS_SERVER", QFile::encodeName(m_dir.filePath("no-server")));

    const QString card = m_dir.filePath("card.ini");
    const Ran ran = runBatch({"preview", "--layout", card, "--printer", cups.queue(), "--as-sent",
                              "-o", m_dir.filePath("queue.png")},
                             batchEnvironment(m_dir.filePath("config"), cups.server()));
    // With a queue to ask, the error stream must be empty: no note about A4 standing in.
    QVERIFY2(ran.exitCode == 0 && ran.err.isEmpty(), qPrintable(ran.describe()));
    const QImage picture(m_dir.filePath("queue.png"));
    QCOMPARE(picture.size(), sheet.pixelSize(Dpi));
    const QString wrong = notThePage(picture, printersPage(LoadLayout(card), sheet, true));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void TestSheetsE2e::previewCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    // The whole error stream, compared exactly, so an extra line fails the test too.
    QTest::addColumn<QString>("message");
    const QString card = m_dir.filePath("card.ini");
    const QString data = m_dir.filePath("class.csv");
    const QString png = m_dir.filePath("x.png");
    QTest::newRow("no picture file")
        << QStringList{"preview", "--layout", card}
        << "velmora-batch: preview needs -o and the picture's file, .png or .pdf\n";
    QTest::newRow("a picture that is neither PNG nor PDF")
        << QStringList{"preview", "--layout", card, "-o", "x.jpg"}
        << "velmora-batch: The picture's file must end in .png or .pdf, not \"x.jpg\"\n";
    QTest::newRow("records into a PNG file")
        << QStringList{"preview", "--layout", card, "--data", data, "--records", "1-2", "-o", png}
        << "velmora-batch: A PNG file holds one card: give --record, or draw the records into a "
           ".pdf file\n";
    // Here and in the next row the paper is settled before the error is found, so the note about
    // A4 comes first. The other rows fail before that point and show the error alone.
    QTest::newRow("a record the data has not")
        << QStringList{"preview", "--layout", card, "--data", data, "--record", "9", "-o", png}
        << "velmora-batch: No CUPS printer to ask for its paper: A4 with margins of 12 points "
           "(4.2 mm) stands in for it\nvelmora-batch: Record 9 is selected, but the data has 3 "
           "record(s)\n";
    QTest::newRow("a resolution too low")
        << QStringList{"preview", "--layout", card, "--dpi", "5", "-o", png}
        << "velmora-batch: No CUPS printer to ask for its paper: A4 with margins of 12 points "
           "(4.2 mm) stands in for it\nvelmora-batch: A preview's resolution must be between 10 "
           "and 1200 dpi, not 5\n";
    QTest::newRow("a scan's resolution without a scan")
        << QStringList{"preview", "--layout", card, "--background-dpi", "300", "-o", png}
        << "velmora-batch: --background-dpi needs --background\n";
    // A queue asked for by name is not replaced by A4: a server that cannot be reached is an error
    // then.
    QTest::newRow("a queue when there is no server")
        << QStringList{"preview", "--layout", card, "--printer", "office", "-o", png}
        << QStringLiteral("velmora-batch: The print server %1 is not running or cannot be "
                          "reached\n")
               .arg(m_dir.filePath("no-server"));
}

void TestSheetsE2e::previewCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    // Removed first, so that the check at the end speaks of this run and not of an earlier one.
    QFile::remove(m_dir.filePath("x.png"));
    const Ran ran = runBatch(arguments, pdfOnlyEnvironment(m_dir));
    QCOMPARE(ran.exitCode, 1);
    QCOMPARE(ran.err, message);
    QVERIFY(!QFile::exists(m_dir.filePath("x.png")));
}

void TestSheetsE2e::calibrationRoundTrip()
{
    // velmora's own layout in its configuration folder, offsets 0 and -2.
    QTemporaryDir config;
    const QByteArray original = readFile(dataPath("settings-example.ini"));
    // The program looks for velmora's own layout under this name in the configuration folder when
    // --layout is not given.
    writeFile(config.filePath("velmini"), original);
    const QProcessEnvironment env = batchEnvironment(config.path(), m_dir.filePath("no-server"));

    // 1. The sheet, into a PDF file: a printer that puts its page where it
    // is told, but whose page starts at its printable area's left edge.
    const QString pdf = m_dir.filePath("sheet.pdf");
    const Ran sheet = runBatch({"calibrate", "sheet", "--pdf", pdf}, env);
    QVERIFY2(sheet.exitCode == 0, qPrintable(sheet.describe()));
    QVERIFY2(sheet.out.contains("A  X 20 mm  Y 20 mm, B  X 190 mm  Y 20 mm, C  X 20 mm  Y 277 mm"),
             qPrintable(sheet.out));
    const QList<TestSupport::PdfPage> words = TestSupport::pdfWords(pdf);
    QCOMPARE(words.size(), 1);
    // Asks Qt for the left margin of a PDF page in this process, since the expected places and the
    // new X offset are derived from it. The file name is there to choose PDF output.
    QtPrinter pdfPrinter;
    pdfPrinter.qprinter().setOutputFileName(m_dir.filePath("unused.pdf"));
    const double left =
        PaperSheet::fromPageLayout(pdfPrinter.qprinter().pageLayout()).printable.left();
    // Without a margin the crosses would already be right across, and the test would not show that
    // X is corrected.
    QVERIFY(left > 0);

    // 2. The user measures: here the crosses' pixels do.
    const QMap<QChar, QPointF> measured = crossesOn(TestSupport::renderPdfPage(pdf, 254));
    QCOMPARE(measured.keys(), (QList<QChar>{'A', 'B', 'C'}));
    // Across, a cross lies at its nominal place plus the margin, because the page starts there.
    // Down, it is 2 mm too high, from the layout's Y offset of -2: A is expected at 18 mm instead
    // of 20.
    for (const auto &[name, x, y] : {std::tuple{'A', 20, 20}, {'B', 190, 20}, {'C', 20, 277}}) {
        const QPointF at = measured.value(name);
        QVERIFY2(qAbs(at.x() - (left + x)) < 0.1 && qAbs(at.y() - (y - 2)) < 0.1,
                 qPrintable(QStringLiteral("%1 at %2, %3").arg(name).arg(at.x()).arg(at.y())));
    }

    // 3. The offsets that undo the margin, and nothing else of the file.
    const Ran set = runBatch(QStringList{"calibrate", "set"} << measurementsOf(measured), env);
    QVERIFY2(set.exitCode == 0, qPrintable(set.describe()));
    // The X offset was 0, so the new one is the margin negated and rounded to whole millimetres; a
    // margin of 4.2 mm would give -4. For Y, -2 and the missing 2 mm make 0.
    const int xOffset = qRound(-left);
    QVERIFY2(set.out.contains(QStringLiteral("Output offset before: X 0 mm  Y -2 mm\n"
                                             "Output offset after:  X %1 mm  Y 0 mm\n")
                                  .arg(xOffset)),
             qPrintable(set.out));
    QVERIFY2(set.out.contains("A velmora window that is open writes its own offsets back when it "
                              "closes"),
             qPrintable(set.out));
    // The expected file is the original with two lines swapped, so a change to any other byte
    // shows up as a difference.
    QByteArray expected = original;
    expected.replace("\nxoffset=0\n", "\nxoffset=" + QByteArray::number(xOffset) + "\n");
    expected.replace("\nyoffset=-2\n", "\nyoffset=0\n");
    QCOMPARE(readFile(config.filePath("velmini")), expected);

    // 4. Printed again, the crosses are in their places to within rounding,
    // and measuring them again changes nothing.
    QVERIFY(runBatch({"calibrate", "sheet", "--pdf", pdf}, env).exitCode == 0);
    const QMap<QChar, QPointF> again = crossesOn(TestSupport::renderPdfPage(pdf, 254));
    for (const auto &[name, x, y] : {std::tuple{'A', 20, 20}, {'B', 190, 20}, {'C', 20, 277}}) {
        const QPointF at = again.value(name);
        // Offsets are whole millimetres, so up to half a millimetre can remain across. Down, the
        // error was exactly 2 mm and nothing remains but the accuracy of the measurement.
        QVERIFY2(qAbs(at.x() - x) <= 0.5 && qAbs(at.y() - y) < 0.1,
                 qPrintable(QStringLiteral("%1 at %2, %3").arg(name).arg(at.x()).arg(at.y())));
    }
    // What remains rounds to 0 mm, so a second calibration must settle on the same offsets and not
    // creep further.
    const Ran still = runBatch(QStringList{"calibrate", "set"} << measurementsOf(again), env);
    QVERIFY2(still.exitCode == 0, qPrintable(still.describe()));
    QCOMPARE(readFile(config.filePath("velmini")), expected);
}

void TestSheetsE2e::sheetOnAQueueFollowsItsJob_data()
{
    // Each entry is a program followed by its arguments, run in order before the sheet is sent.
    QTest::addColumn<QList<QStringList>>("setUp"); // CUPS tools run on the queue first
    QTest::addColumn<int>("exitCode");
    // A regular expression, which is why the parentheses that belong to the message are escaped.
    QTest::addColumn<QString>("job"); // the job's line after "Job velmora-N: ", a pattern
    QTest::newRow("a queue that prints: the job is printed")
        << QList<QStringList>() << 0 << "printed";
    QTest::newRow("a stopped printer: the job waits on it, which is a failure")
        << QList<QStringList>{{"cupsdisable", "-r", "out of cards", "velmora"}} << 2
        << "stopped \\(the printer is stopped: out of cards\\)";
    // The reason in parentheses is optional in the pattern, and its wording is left open: the test
    // relies on the job being stopped, not on what the server says about it.
    QTest::newRow("an output the server cannot open: CUPS stops the job")
        << QList<QStringList>{{"lpadmin", "-p", "velmora", "-v", "file:///nonexistent/job.pdf"}}
        << 2 << "stopped( \\(.+\\))?";
}

void TestSheetsE2e::sheetOnAQueueFollowsItsJob()
{
    QFETCH(QList<QStringList>, setUp);
    QFETCH(int, exitCode);
    QFETCH(QString, job);
    TestSupport::PrivateCups cups;
    if (!cups.started())
        QSKIP(qPrintable(cups.error()));
    for (const QStringList &command : setUp)
        QVERIFY2(cups.run(command.first(), command.mid(1)), qPrintable(cups.error()));
    const Ran ran = runBatch(
        {"calibrate", "sheet", "--layout", m_dir.filePath("card.ini"), "--printer", cups.queue()},
        batchEnvironment(m_dir.filePath("config"), cups.server()));
    // 0 for a job that printed, 2 for one that did not, although the sheet was handed over in each
    // case.
    QVERIFY2(ran.exitCode == exitCode, qPrintable(ran.describe()));
    const QStringList lines = ran.out.split('\n', Qt::SkipEmptyParts);
    QVERIFY2(!lines.isEmpty(), qPrintable(ran.describe()));
    // The job number is chosen by the server, so any digits will do; the anchors make the rest of
    // the line match in full.
    QVERIFY2(QRegularExpression("^Job velmora-\\d+: " + job + "$").match(lines.first()).hasMatch(),
             qPrintable(ran.describe()));
    // What to measure only on a sheet that came out.
    QCOMPARE(ran.out.contains("Measure from the sheet's left edge"), exitCode == 0);
    // The file that the queue prints into exists only when the job went through.
    QCOMPARE(QFileInfo::exists(cups.jobFile()), exitCode == 0);
}

void TestSheetsE2e::setWritesTheOffsetsAlone_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("ownLayout"); // velmora's own, else --layout
    QTest::addColumn<bool>("dryRun");
    // Pairs of text to find and text to put in its place, with the line ends included so that a
    // whole line is matched. An empty list means that the file stays as it was.
    QTest::addColumn<QList<QByteArray>>("replaced"); // before, after, ...
    // A measured at 23, 18: 3 mm right and 2 mm up of its place.
    QTest::newRow("velmora's own layout, CRLF")
        << "settings-example-crlf.ini" << true << false
        << QList<QByteArray>{"\r\nxoffset=0\r\n", "\r\nxoffset=-3\r\n", "\r\nyoffset=-2\r\n",
                             "\r\nyoffset=0\r\n"};
    // The correction is added to what the file has: X 1 - 3 = -2 and Y -2 + 2 = 0.
    QTest::newRow("a layout named, with a byte-order mark")
        << "settings-bom-crlf.ini" << false << false
        << QList<QByteArray>{"\r\nxoffset=1\r\n", "\r\nxoffset=-2\r\n", "\r\nyoffset=-2\r\n",
                             "\r\nyoffset=0\r\n"};
    // The key keeps its capitals, but the blanks on its line go: 3 - 3 = 0. The missing yoffset
    // counts as 0, so 0 + 2 = 2 is written as a new line after fontname2.
    QTest::newRow("foreign sections and a missing key")
        << "settings-mixed.ini" << false << false
        << QList<QByteArray>{"\nXOFFSET = 3 \n", "\nXOFFSET=0\n", "\nfontname2=\n",
                             "\nfontname2=\nyoffset=2\n"};
    QTest::newRow("a dry run writes nothing")
        << "settings-example.ini" << true << true << QList<QByteArray>();
}

void TestSheetsE2e::setWritesTheOffsetsAlone()
{
    QFETCH(QString, file);
    QFETCH(bool, ownLayout);
    QFETCH(bool, dryRun);
    QFETCH(QList<QByteArray>, replaced);
    QTemporaryDir config;
    const QByteArray original = readFile(dataPath(file));
    // The layout is either found in the configuration folder or named with --layout, so both ways
    // of choosing the file are written through.
    const QString path = ownLayout ? config.filePath("velmini") : m_dir.filePath(file);
    writeFile(path, original);
    QStringList arguments{"calibrate", "set", "A=23,18"};
    if (!ownLayout)
        arguments << "--layout" << path;
    if (dryRun)
        arguments << "--dry-run";
    const Ran ran =
        runBatch(arguments, batchEnvironment(config.path(), m_dir.filePath("no-server")));
    QVERIFY2(ran.exitCode == 0, qPrintable(ran.describe()));
    QByteArray expected = original;
    for (qsizetype i = 0; i + 1 < replaced.size(); i += 2) {
        // Each text must occur exactly once. If it were absent, replace() would do nothing and the
        // expected file would be wrong without a word; if it occurred twice, two places would
        // change.
        QCOMPARE(expected.count(replaced[i]), qsizetype(1));
        expected.replace(replaced[i], replaced[i + 1]);
    }
    QCOMPARE(readFile(path), expected);
    // The output has to say which of the two happened, and only that one.
    QCOMPARE(ran.out.contains("Nothing written (--dry-run)."), dryRun);
    QCOMPARE(ran.out.contains(QStringLiteral("Written to %1.").arg(path)), !dryRun);
}

void TestSheetsE2e::scaledPageChangesNothing()
{
    QTemporaryDir config;
    const QByteArray original = readFile(dataPath("settings-example.ini"));
    writeFile(config.filePath("velmini"), original);
    // A and B belong 170 mm apart, at 20 and 190. Here they are 185.5 - 20 = 165.5 mm apart, 4.5
    // mm short, which is -2.6 %. An offset moves the page but cannot stretch it, so the program
    // must refuse.
    const Ran ran = runBatch({"calibrate", "set", "A=20,20", "B=185.5,20", "C=20,270"},
                             batchEnvironment(config.path(), m_dir.filePath("no-server")));
    QCOMPARE(ran.exitCode, 1);
    QVERIFY2(ran.err.contains("velmora-batch: Crosses A and B are 165.5 mm apart on the paper, "
                              "not 170 mm (-2.6 %): the printer or its driver is scaling the page"),
             qPrintable(ran.describe()));
    // Nothing on the output: no new offsets may be shown for a sheet they cannot correct.
    QCOMPARE(ran.out, QString());
    QCOMPARE(readFile(config.filePath("velmini")), original);
}

void TestSheetsE2e::setRefusesWhileVelmoraIsOpen_data()
{
    QTest::addColumn<QString>("name");     // velmora's program file
    QTest::addColumn<bool>("layoutNamed"); // velmora's layout given with --layout
    QTest::newRow("velmora, and its layout by default") << "velmora" << false;
    // Velmora keeps velmini too: only the case of its letters differs.
    QTest::newRow("a copy called Velmora, and its layout by default") << "Velmora" << false;
    QTest::newRow("velmora, and its layout named with --layout") << "velmora" << true;
}

void TestSheetsE2e::setRefusesWhileVelmoraIsOpen()
{
    QFETCH(QString, name);
    QFETCH(bool, layoutNamed);
    QTemporaryDir config, bin;
    const QString layout = config.filePath("velmini");
    const QByteArray original = readFile(dataPath("settings-example.ini")); // offsets 0, -2
    writeFile(layout, original);
    const QString program = bin.filePath(name);
    QVERIFY(QFile::copy(qEnvironmentVariable("VELMORA_BINARY"), program));
    const QProcessEnvironment env = batchEnvironment(config.path(), m_dir.filePath("no-server"));
    QStringList set{"calibrate", "set", "A=23,18"};
    if (layoutNamed)
        set << "--layout" << layout;

    Desktop desktop;
    QVERIFY2(desktop.isUp(), qPrintable(desktop.error()));
    Program velmora(desktop, config.path(), program);
    QVERIFY(velmora.start());
    // The refusal is tested only once the window is up, as an open window is what the program has
    // to detect.
    const QString shown = desktop.waitForWindow("Velmora");
    QVERIFY2(!shown.isEmpty(), qPrintable(velmora.state()));

    // 1. Refused while the window is open, and nothing written.
    const Ran refused = runBatch(set, env);
    QVERIFY2(refused.exitCode == 1, qPrintable(refused.describe()));
    QCOMPARE(refused.err,
             QStringLiteral("velmora-batch: velmora is open on %1 and would write its own "
                            "offsets over the new ones when it closes: close it first (or give "
                            "--force to write them all the same)\n")
                 .arg(layout));
    QCOMPARE(refused.out, QString());
    QCOMPARE(readFile(layout), original);

    // 2. A dry run writes nothing, so it goes ahead.
    const Ran dryRun = runBatch(QStringList(set) << "--dry-run", env);
    QVERIFY2(dryRun.exitCode == 0, qPrintable(dryRun.describe()));
    QVERIFY2(dryRun.out.contains("Output offset after:  X -3 mm  Y 0 mm"), qPrintable(dryRun.out));
    QCOMPARE(readFile(layout), original);

    // 3. --force writes, and the window puts its own offsets back as it
    // closes, as --force says it will.
    const Ran forced = runBatch(QStringList(set) << "--force", env);
    QVERIFY2(forced.exitCode == 0, qPrintable(forced.describe()));
    QCOMPARE(TestSupport::valueOf(readFile(layout), "xoffset"), QByteArray("-3"));
    // Closed with its own exit button, so that velmora ends in the normal way and saves its
    // settings as it does for a user.
    desktop.click(shown, MainWindowPoints::exitButton().x(), MainWindowPoints::exitButton().y());
    QVERIFY2(velmora.waitForExit(), qPrintable(velmora.output()));
    QCOMPARE(TestSupport::valueOf(readFile(layout), "xoffset"), QByteArray("0"));
    QCOMPARE(TestSupport::valueOf(readFile(layout), "yoffset"), QByteArray("-2"));

    // 4. With the window closed the offsets are written, and they stay.
    const Ran after = runBatch(set, env);
    // The same arguments that were refused in step 1 are now accepted without --force.
    QVERIFY2(after.exitCode == 0, qPrintable(after.describe()));
    QCOMPARE(TestSupport::valueOf(readFile(layout), "xoffset"), QByteArray("-3"));
    QCOMPARE(TestSupport::valueOf(readFile(layout), "yoffset"), QByteArray("0"));
}

void TestSheetsE2e::calibrateCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    // 1 for a command that cannot be carried out as written, 2 for a sheet that could not be
    // printed.
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("neither sheet nor set")
        << QStringList{"calibrate"} << 1
        << "velmora-batch: calibrate takes sheet or set (see calibrate --help)\n";
    QTest::newRow("nothing measured")
        << QStringList{"calibrate", "set"} << 1
        << "velmora-batch: No cross was measured: give at least one, as in A=21.5,19\n";
    QTest::newRow("a measurement without Y")
        << QStringList{"calibrate", "set", "A=21.5"} << 1
        << "velmora-batch: 'A=21.5' is not a cross's measurement: write the cross's letter, then X "
           "and Y in millimetres, as in A=21.5,19\n";
    QTest::newRow("a printer and a PDF file")
        << QStringList{"calibrate", "sheet", "--printer", "office", "--pdf", "x.pdf"} << 1
        << "velmora-batch: Give --printer or --pdf, not both\n";
    QTest::newRow("--force for the sheet, which writes nothing")
        << QStringList{"calibrate", "sheet", "--force"} << 1
        << "velmora-batch: --force is for set\n";
    QTest::newRow("a PDF file to set from")
        << QStringList{"calibrate", "set", "A=20,20", "--pdf", "x.pdf"} << 1
        << "velmora-batch: --pdf is for sheet\n";
    // No printer is named here, and still there is no fallback to other paper: a sheet has to be
    // printed somewhere, so the missing server is the error.
    QTest::newRow("a sheet with no printer to print on")
        << QStringList{"calibrate", "sheet"} << 2
        << QStringLiteral(
               "velmora-batch: The print server %1 is not running or cannot be reached\n")
               .arg(m_dir.filePath("no-server"));
}

void TestSheetsE2e::calibrateCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QTemporaryDir config;
    const Ran ran =
        runBatch(arguments, batchEnvironment(config.path(), m_dir.filePath("no-server")));
    QCOMPARE(ran.exitCode, exitCode);
    QCOMPARE(ran.err, message);
    // A command that fails must not leave a new layout file in a configuration folder that had
    // none.
    QVERIFY(!QFile::exists(config.filePath("velmini")));
}

void TestSheetsE2e::messagesInChinese()
{
    QTemporaryDir config;
    QProcessEnvironment env = batchEnvironment(config.path(), m_dir.filePath("no-server"));
    // LC_ALL overrides the other locale variables; LANG is set to match it.
    env.insert("LC_ALL", "zh_CN.UTF-8");
    env.insert("LANG", "zh_CN.UTF-8");
    // The configuration folder is empty, so the offsets start from 0 and 0: measured at 23, 18,
    // cross A gives X -3 and Y 2, not the 0 that a layout with a Y offset of -2 would lead to.
    const Ran ran = runBatch({"calibrate", "set", "A=23,18", "--dry-run"}, env);
    QVERIFY2(ran.exitCode == 0, qPrintable(ran.describe()));
    QVERIFY2(ran.out.contains(QStringLiteral("校准后的输出偏移：X -3 mm  Y 2 mm")),
             qPrintable(ran.out));
    QVERIFY2(ran.err.contains(QStringLiteral("没有可询问纸张的 CUPS 打印机")), qPrintable(ran.err));
    // The errors must be translated as well as the results; the Y measurement is missing here.
    const Ran refused = runBatch({"calibrate", "set", "A=23"}, env);
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.err.contains(QStringLiteral("不是十字的测量值")), qPrintable(refused.err));
}

// A GUI application is needed, as the expected pages are drawn in this process and drawing text
// needs its fonts.
QTEST_MAIN(TestSheetsE2e)
#include "test_sheets_e2e.moc"
