// The real program prints on a real CUPS queue (a private server, as default
// printer): the page that comes out has the line where the layout puts it.
#include "Desktop.h"
#include "Ink.h"
#include "MainWindowPoints.h"
#include "PdfPages.h"
#include "PrivateCups.h"
#include "Settings.h"

#include <QtTest>

namespace {

constexpr int QueueDpi = 600; // the private queue's resolution
constexpr double MmInPoints = 72 / 25.4;

} // namespace

class TestPrintE2e : public QObject
{
    Q_OBJECT
private slots:
    void printedLineLandsWhereItShould();
};

void TestPrintE2e::printedLineLandsWhereItShould()
{
    TestSupport::PrivateCups cups;
    if (!cups.started())
        QSKIP(qPrintable(cups.error()));
    Desktop desktop(Desktop::WithWindowManager);
    QVERIFY2(desktop.isUp(), qPrintable(desktop.error()));

    // Line 1 off, line 2 at 50 mm, 50 mm with a Y offset of -2 mm.
    QTemporaryDir config;
    const QString name = SettingsFileNameFor(QString::fromLocal8Bit(qgetenv("VELMORA_BINARY")));
    {
        QFile f(QDir(config.path()).filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[config]\nyoffset=-2\nline01=0\nline02=1\nx02=50\ny02=50\nw02=CARD\n"
                "fontname2=DejaVu Sans\nfontsize2=14\n");
    }

    qputenv("CUPS_SERVER", cups.server().toLocal8Bit());
    Program program(desktop, config.path());
    QVERIFY(program.start());
    const QString w = desktop.waitForWindow(QStringLiteral("Velmora"));
    QVERIFY2(!w.isEmpty(), qPrintable(program.state()));
    desktop.click(w, MainWindowPoints::printButton().x(), MainWindowPoints::printButton().y());
    QVERIFY2(cups.waitIdle(), qPrintable(cups.error()));
    QVERIFY(QFile::exists(cups.jobFile()));

    // One page with one word. The queue's printable area starts 18 points
    // from the left; the first line of the run is shifted by two average
    // widths of the printer's initial 8-point font (DejaVu Sans standing in),
    // and its top counts from the sheet's top edge.
    const QList<TestSupport::PdfPage> pages = TestSupport::pdfWords(cups.jobFile());
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages.first().words.size(), 1);
    const TestSupport::PdfWord word = pages.first().words.first();
    QCOMPARE(word.text, QStringLiteral("CARD"));
    const int shift = 2 * Ink::averageWidth(Ink::referenceFont("DejaVu Sans", 67), QueueDpi);
    const QPointF expected(18 + (1181 + shift) * 72.0 / QueueDpi, 48 * MmInPoints);
    QVERIFY2(qAbs(word.cell.left() - expected.x()) <= MmInPoints / 2 &&
                 qAbs(word.cell.top() - expected.y()) <= MmInPoints / 2,
             qPrintable(QStringLiteral("word at %1,%2 pt, expected %3,%4")
                            .arg(word.cell.left())
                            .arg(word.cell.top())
                            .arg(expected.x())
                            .arg(expected.y())));
    // 14 points high.
    QVERIFY(qAbs(word.cell.height() - 14 * 1.17) < 4);

    // Rendered, the ink is dark green on white, inside the word's cell.
    const int dpi = 150;
    const QImage page = TestSupport::renderPdfPage(cups.jobFile(), dpi);
    QVERIFY(!page.isNull());
    const QRect ink = Ink::inkOf(page);
    const double scale = dpi / 72.0;
    const QRect cell = QRectF(word.cell.topLeft() * scale, word.cell.size() * scale)
                           .toAlignedRect()
                           .adjusted(-2, -2, 2, 2);
    QVERIFY2(cell.contains(ink), qPrintable(QStringLiteral("ink %1,%2 %3x%4")
                                                .arg(ink.x())
                                                .arg(ink.y())
                                                .arg(ink.width())
                                                .arg(ink.height())));
    QVERIFY(ink.width() > 20 && ink.height() > 10);
    const QString wrong = Ink::notDarkGreenOnWhite(page);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    desktop.key(QStringLiteral("alt+F4"));
    QVERIFY2(program.waitForExit(), qPrintable(program.output()));
}

QTEST_MAIN(TestPrintE2e)
#include "test_print_e2e.moc"
