// The print job on a real CUPS queue of the test's own: the job file CUPS
// writes is read back, and the printer's failures are checked against a
// server without queues, a queue gone, a queue that refuses jobs and a server
// that is not running.
#include "CardLayout.h"
#include "CardLayouts.h"
#include "Exception.h"
#include "FaceNames.h"
#include "Ink.h"
#include "PdfPages.h"
#include "PrintCard.h"
#include "Printer.h"
#include "PrivateCups.h"

#include <QFileInfo>
#include <QtTest>
#include <cups/cups.h>

using TestSupport::PdfPage;
using TestSupport::PrivateCups;

class TestPrintCups : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { FaceNames::install(); }

    void printsOnTheDefaultQueue();
    void pageIsTheQueuePaper();
    void partlyOutsideThePrintableAreaIsCut_data();
    void partlyOutsideThePrintableAreaIsCut();
    void noPrinterAtAll();
    void queueAddedAfterTheStart();
    void queueGoneSinceSetup();
    void queueNotAcceptingJobs();
    void serverNotRunning();
    void serverGoneBeforeTheHandOver();
};

namespace {

constexpr int QueueDpi = 600; // the PDF queue's default resolution
constexpr double HalfMmInPoints = 72 / 25.4 / 2;

#define START_CUPS(cups)                                                                           \
    PrivateCups cups;                                                                              \
    if (!cups.started())                                                                           \
        QSKIP(qPrintable(cups.error()));                                                           \
    cups.useInThisProcess()

TCardLayout cardLayout()
{
    TCardLayout layout =
        CardLayouts::layoutWith(1, QStringLiteral("50"), QStringLiteral("50"),
                                QStringLiteral("Velmora"), QStringLiteral("Arial"), 14);
    layout.XOffset = QStringLiteral("0");
    layout.YOffset = QStringLiteral("-2");
    return layout;
}

QString failureOf(PrinterDevice &printer)
{
    try {
        PrintCard(cardLayout(), printer);
    } catch (const Exception &e) {
        return e.message();
    }
    return QStringLiteral("(no error)");
}

// The attributes CUPS keeps of the queue's jobs, by name.
QList<QMap<QString, QString>> jobAttributes(const QString &queue)
{
    ipp_t *request = ippNewRequest(IPP_OP_GET_JOBS);
    char uri[1024];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                     "/printers/%s", queue.toUtf8().constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "all");
    ipp_t *response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    QList<QMap<QString, QString>> jobs;
    bool inJob = false;
    for (ipp_attribute_t *a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
        // Each job is a group of its own, ended by a nameless separator.
        if (!ippGetName(a) || ippGetGroupTag(a) != IPP_TAG_JOB) {
            inJob = false;
            continue;
        }
        if (!inJob)
            jobs.append(QMap<QString, QString>());
        inJob = true;
        char value[1024];
        ippAttributeString(a, value, sizeof value);
        jobs.last().insert(QString::fromUtf8(ippGetName(a)), QString::fromUtf8(value));
    }
    ippDelete(response);
    return jobs;
}

// Prints the card while the queue is stopped and reads the job's attributes
// while it waits: CUPS drops a finished job's record from memory whenever it
// is idle, and does not bring it back for a listing. Then lets the job run and
// waits until it is done.
QList<QMap<QString, QString>> printHeld(PrivateCups &cups, QtPrinter &printer)
{
    if (!cups.run("cupsdisable", {cups.queue()}))
        return {};
    PrintCard(cardLayout(), printer);
    const QList<QMap<QString, QString>> jobs = jobAttributes(cups.queue());
    if (!cups.run("cupsenable", {cups.queue()}) || !cups.waitIdle())
        return {};
    return jobs;
}

} // namespace

void TestPrintCups::printsOnTheDefaultQueue()
{
    START_CUPS(cups);
    QtPrinter printer;
    QCOMPARE(printer.qprinter().printerName(), cups.queue());
    const QList<QMap<QString, QString>> jobs = printHeld(cups, printer);
    QVERIFY2(cups.error().isEmpty(), qPrintable(cups.error()));
    QCOMPARE(printer.pixelsPerInchY(), QueueDpi);

    // One job, asked not to be scaled, on the queue's paper; it went through.
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(jobs.first().value("print-scaling"), QStringLiteral("none"));
    QCOMPARE(jobs.first().value("media"), QStringLiteral("A4"));
    const QList<QMap<QString, QString>> done = jobAttributes(cups.queue());
    QCOMPARE(done.size(), 1);
    QCOMPARE(done.first().value("job-state"), QStringLiteral("completed"));
    QCOMPARE(jobs.first().value("job-name"), QString());

    // The job file: an A4 page, the word where the layout puts it.
    const QList<PdfPage> pages = TestSupport::pdfWords(cups.jobFile());
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages.first().size, QSizeF(595, 842));
    QCOMPARE(pages.first().words.size(), 1);
    const QRectF cell = pages.first().words.first().cell;
    // The queue's printable area starts 18 points from the left (and 36 from
    // the top, which the job takes off again); the first line is shifted by
    // two average widths of 8-point "MS Sans Serif" (its substitute).
    const int shift = 2 * Ink::averageWidth(Ink::referenceFont("DejaVu Sans", 67), QueueDpi);
    const QPointF expected(18 + (1181 + shift) * 72.0 / QueueDpi, 48 * 72 / 25.4);
    QVERIFY2(qAbs(cell.left() - expected.x()) <= HalfMmInPoints &&
                 qAbs(cell.top() - expected.y()) <= HalfMmInPoints,
             qPrintable(QStringLiteral("word at %1,%2 pt, expected %3,%4")
                            .arg(cell.left())
                            .arg(cell.top())
                            .arg(expected.x())
                            .arg(expected.y())));

    // Rendered: dark green on white.
    const QImage page = TestSupport::renderPdfPage(cups.jobFile(), 150);
    QVERIFY(!page.isNull());
    int solid = 0, ink = 0;
    const QString wrong = Ink::notDarkGreenOnWhite(page, &solid, &ink);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QVERIFY(ink > 0);
    QVERIFY(solid > 0);
}

void TestPrintCups::pageIsTheQueuePaper()
{
    START_CUPS(cups);
    QVERIFY2(cups.run("lpadmin", {"-p", cups.queue(), "-o", "PageSize=A5"}),
             qPrintable(cups.error()));
    QtPrinter printer;
    const QList<QMap<QString, QString>> jobs = printHeld(cups, printer);
    QVERIFY2(cups.error().isEmpty(), qPrintable(cups.error()));
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(jobs.first().value("media"), QStringLiteral("A5"));
    const QList<PdfPage> pages = TestSupport::pdfWords(cups.jobFile());
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages.first().size, QSizeF(420, 595));
    // Still 48 mm from the top of the A5 sheet.
    QCOMPARE(pages.first().words.size(), 1);
    QVERIFY(qAbs(pages.first().words.first().cell.top() - 48 * 72 / 25.4) <= HalfMmInPoints);
}

void TestPrintCups::partlyOutsideThePrintableAreaIsCut_data()
{
    QTest::addColumn<QString>("x");
    QTest::addColumn<Qt::Edge>("edge"); // the one edge the line crosses
    QTest::newRow("a line at X = -10 mm loses what lies left of the area")
        << QStringLiteral("-10") << Qt::LeftEdge;
    QTest::newRow("a line running off the right edge loses what lies beyond it")
        << QStringLiteral("170") << Qt::RightEdge;
}

void TestPrintCups::partlyOutsideThePrintableAreaIsCut()
{
    QFETCH(QString, x);
    QFETCH(Qt::Edge, edge);
    START_CUPS(cups);
    QtPrinter printer;
    PrintCard(CardLayouts::layoutWith(1, x, QStringLiteral("100"),
                                      QStringLiteral("HHHHHHHHHHHHHHHHHHHH"),
                                      QStringLiteral("Arial"), 14),
              printer);
    QVERIFY2(cups.waitIdle(), qPrintable(cups.error()));

    // The queue's printable area, as the job's page shows it at 100 dpi.
    constexpr int Dpi = 100;
    const QRectF points = printer.qprinter().pageLayout().paintRect(QPageLayout::Point);
    const QRect printable =
        QRectF(points.topLeft() * Dpi / 72, points.size() * Dpi / 72).toAlignedRect();
    const QImage page = TestSupport::renderPdfPage(cups.jobFile(), Dpi);
    QVERIFY(!page.isNull());
    const QRect ink = Ink::inkOf(page);
    QVERIFY2(!ink.isNull() && printable.adjusted(-1, -1, 1, 1).contains(ink),
             qPrintable(QStringLiteral("ink %1,%2 to %3,%4 outside %5,%6 to %7,%8")
                            .arg(ink.left())
                            .arg(ink.top())
                            .arg(ink.right())
                            .arg(ink.bottom())
                            .arg(printable.left())
                            .arg(printable.top())
                            .arg(printable.right())
                            .arg(printable.bottom())));
    // What lies inside still shows, up to the edge.
    const int gap =
        edge == Qt::LeftEdge ? ink.left() - printable.left() : printable.right() - ink.right();
    QVERIFY2(gap <= qRound(5 * Dpi / 25.4),
             qPrintable(QStringLiteral("ink ends %1 pixels from the edge").arg(gap)));
}

void TestPrintCups::noPrinterAtAll()
{
    START_CUPS(cups);
    QVERIFY2(cups.run("lpadmin", {"-x", cups.queue()}), qPrintable(cups.error()));
    QtPrinter printer;
    QCOMPARE(failureOf(printer), QStringLiteral("There is no default printer currently selected"));
    QVERIFY(!printer.printing());
    QVERIFY(jobAttributes(cups.queue()).isEmpty());
    QVERIFY(!QFileInfo::exists(cups.jobFile()));
}

void TestPrintCups::queueAddedAfterTheStart()
{
    START_CUPS(cups);
    QVERIFY2(cups.run("lpadmin", {"-x", cups.queue()}), qPrintable(cups.error()));
    QtPrinter printer;
    QVERIFY(printer.qprinter().printerName().isEmpty());
    // The run began without any printer; the default of now is the one it
    // would have started on.
    const QString queue = QStringLiteral("later");
    QVERIFY2(cups.run("lpadmin", {"-p", queue, "-E", "-v", "file://" + cups.jobFile(), "-P",
                                  "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd", "-o",
                                  "PageSize=A5"}),
             qPrintable(cups.error()));
    QVERIFY2(cups.run("lpadmin", {"-d", queue}), qPrintable(cups.error()));
    PrintCard(cardLayout(), printer);
    QVERIFY2(cups.waitIdle(), qPrintable(cups.error()));
    QCOMPARE(printer.qprinter().printerName(), queue);
    const QList<PdfPage> pages = TestSupport::pdfWords(cups.jobFile());
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages.first().size, QSizeF(420, 595)); // the queue's A5 paper
    QCOMPARE(pages.first().words.size(), 1);
    QCOMPARE(jobAttributes(queue).size(), 1);
}

void TestPrintCups::queueGoneSinceSetup()
{
    START_CUPS(cups);
    QtPrinter printer;
    QVERIFY2(cups.run("lpadmin", {"-x", cups.queue()}), qPrintable(cups.error()));
    const QString message = failureOf(printer);
    QVERIFY2(message.startsWith(QStringLiteral("Printer \"velmora\" cannot be opened: ")),
             qPrintable(message));
    QVERIFY(!printer.printing());
    QVERIFY(!QFileInfo::exists(cups.jobFile()));
}

void TestPrintCups::queueNotAcceptingJobs()
{
    START_CUPS(cups);
    QtPrinter printer;
    QVERIFY2(cups.run("cupsreject", {cups.queue()}), qPrintable(cups.error()));
    QCOMPARE(failureOf(printer), QStringLiteral("Printer \"velmora\" is not accepting jobs"));
    QVERIFY(jobAttributes(cups.queue()).isEmpty());
}

void TestPrintCups::serverNotRunning()
{
    START_CUPS(cups);
    QtPrinter madeWhileRunning;
    cups.stop();
    const QString expected =
        QStringLiteral("The print server %1 is not running or cannot be reached")
            .arg(cups.server());
    QCOMPARE(failureOf(madeWhileRunning), expected);
    QVERIFY(!madeWhileRunning.printing());
    QtPrinter madeWhileStopped;
    QCOMPARE(failureOf(madeWhileStopped), expected);
    QVERIFY(!QFileInfo::exists(cups.jobFile()));
}

void TestPrintCups::serverGoneBeforeTheHandOver()
{
    START_CUPS(cups);
    QtPrinter printer;
    printer.BeginDoc();
    printer.TextOut(100, 100, QStringLiteral("lost"));
    cups.stop();
    try {
        printer.EndDoc();
        QFAIL("a job that never reached CUPS was reported as printed");
    } catch (const Exception &e) {
        QVERIFY2(e.message().startsWith(QStringLiteral("Printing on \"velmora\" failed: ")),
                 qPrintable(e.message()));
    }
    QVERIFY(!printer.printing());
}

QTEST_MAIN(TestPrintCups)
#include "test_printcups.moc"
