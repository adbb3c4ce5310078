// The preview beside the table: the card is the batch printer's preview of it,
// pixel for pixel, over the scan when there is one; it fits the pane, shows
// the real size at 100 %, zooms with the mouse wheel and is drawn anew at the
// resolution a zoom needs; a card that cannot print says why; of cards asked
// for in quick succession the last one is shown.
#include "CardPreview.h"
#include "ChineseTexts.h"
#include "FaceNames.h"
#include "PreviewPane.h"
#include "WidgetParts.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QtTest>
#include <cmath>

using TestSupport::part;

namespace {

// Upper limit in milliseconds. The waits end as soon as their condition holds, so a long limit
// costs time only when something fails.
constexpr int Wait = 30000;

TCardLayout certificate(const QString &name)
{
    TCardLayout card;
    card.line(1) = TPrintLine{true, "40", "60", "荣誉证书", {"宋体", 24}};
    card.line(2) = TPrintLine{true, "50", "90", name, {"黑体", 18}};
    return card;
}

// A scan of A4 at 50 dpi: pale yellow, and a blue square 20 mm from its
// top-left corner, where no text is.
std::shared_ptr<const CardScan> paleScan()
{
    // A4 at 50 dpi: 210 / 25.4 × 50 = 413.4 and 297 / 25.4 × 50 = 584.6, rounded to 413 by 585.
    QImage image(413, 585, QImage::Format_RGB32);
    image.fill(qRgb(250, 240, 200));
    // Pixels 40 to 59 at 50 dpi cover about 20.3 to 30.5 mm, so the point at 25 mm lies well
    // inside the square.
    for (int y = 40; y < 60; ++y)
        for (int x = 40; x < 60; ++x)
            image.setPixel(x, y, qRgb(0, 0, 200));
    return std::make_shared<const CardScan>(CardScan{image, 50, 50});
}

// Needs a picture, so it cannot be used for a card that fails to draw. On a timeout the macro
// returns from this helper alone: the test is marked failed, but the caller runs on.
void waitForPicture(PreviewPane &pane)
{
    QTRY_VERIFY_WITH_TIMEOUT(!pane.drawing() && !pane.image().isNull(), Wait);
}

// The size on screen, which follows the zoom; the resolution of the picture itself is imageDpi().
QSize canvasSize(PreviewPane &pane)
{
    return part<QWidget>(&pane, QStringLiteral("previewCanvas"))->size();
}

// One wheel notch is an angle delta of 120, and positive steps zoom in. sendEvent() delivers the
// event before it returns, so callers can check the zoom straight away.
void wheel(PreviewPane &pane, int steps)
{
    QWidget *viewport = part<QScrollArea>(&pane, QStringLiteral("previewArea"))->viewport();
    const QPointF at = viewport->rect().center();
    QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120 * steps), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport, &event);
}

} // namespace

// Each test makes its own pane. Expected pictures are not stored files but are drawn by
// CardPreview at the resolution the pane chose, so the comparisons hold whatever the screen.
class TestPreviewPane : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void theCardIsTheBatchPreviewsPage();
    void theScanIsUnderTheCard();
    void fitsThePaneAtFirst();
    void actualSizeIsTheRealSizeDrawnFinerAsNeeded();
    void theWheelZooms_data();
    void theWheelZooms();
    void aCardThatCannotPrintSaysWhy();
    void linesPastThePrintableAreaAreNamed();
    void theLastCardAskedForIsShown();

private:
    // The pane's own texts, in Chinese.
    std::unique_ptr<Translations> m_windowTexts;
};

void TestPreviewPane::initTestCase()
{
    QString problem;
    m_windowTexts = chineseTexts({QStringLiteral("mergeui")}, &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    FaceNames::install();
}

void TestPreviewPane::theCardIsTheBatchPreviewsPage()
{
    PreviewPane pane;
    pane.resize(500, 700);
    pane.show();
    const TCardLayout card = certificate(QStringLiteral("林晓雨"));
    pane.showCard(card, QStringLiteral("第 1 条记录"));
    waitForPicture(pane);
    QCOMPARE(pane.title(), QStringLiteral("第 1 条记录"));
    QCOMPARE(pane.message(), QString());
    // Made after the wait, because the resolution must be that of the finished picture; at another
    // one the images would differ in size.
    const CardPreview reference(PaperSheet::a4(), pane.imageDpi());
    QCOMPARE(pane.image(), reference.draw(card).image);
}

void TestPreviewPane::theScanIsUnderTheCard()
{
    PreviewPane pane;
    pane.resize(500, 700);
    pane.show();
    const TCardLayout card = certificate(QStringLiteral("林晓雨"));
    pane.setScan(paleScan());
    QVERIFY(pane.hasScan());
    pane.showCard(card, QStringLiteral("第 1 条记录"));
    waitForPicture(pane);
    CardPreview reference(PaperSheet::a4(), pane.imageDpi());
    reference.setBackground(*paleScan());
    QCOMPARE(pane.image(), reference.draw(card).image);
    // The square shows where the scan has it.
    const double px = pane.imageDpi() / 25.4;
    QCOMPARE(pane.image().pixel(int(25 * px), int(25 * px)), qRgb(0, 0, 200));
}

void TestPreviewPane::fitsThePaneAtFirst()
{
    PreviewPane pane;
    pane.resize(400, 500);
    pane.show();
    // The fit is measured against the viewport, so the window should be on screen with its layout
    // settled first.
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    pane.showCard(certificate(QStringLiteral("张三")), QStringLiteral("第 1 条记录"));
    waitForPicture(pane);
    QVERIFY(pane.fitting());
    // The room there is without scroll bars, so the check does not depend on whether they are
    // showing.
    const QSize room =
        part<QScrollArea>(&pane, QStringLiteral("previewArea"))->maximumViewportSize();
    const QSize shown = canvasSize(pane);
    QVERIFY2(shown.width() <= room.width() && shown.height() <= room.height(),
             qPrintable(QStringLiteral("%1x%2 in %3x%4")
                            .arg(shown.width())
                            .arg(shown.height())
                            .arg(room.width())
                            .arg(room.height())));
    // A4 upright in a pane of that shape: its height fills it.
    QVERIFY(shown.height() >= room.height() - 6);
    // The label rounds to whole percents: a zoom of 0.437 would read 44%.
    QCOMPARE(part<QLabel>(&pane, QStringLiteral("zoomLabel"))->text(),
             QStringLiteral("%1%").arg(std::lround(pane.zoom() * 100)));
    // It keeps fitting when the pane grows.
    pane.resize(500, 800);
    QTRY_VERIFY(canvasSize(pane).height() > shown.height());
}

void TestPreviewPane::actualSizeIsTheRealSizeDrawnFinerAsNeeded()
{
    PreviewPane pane;
    pane.resize(400, 500);
    pane.show();
    pane.showCard(certificate(QStringLiteral("张三")), QStringLiteral("第 1 条记录"));
    waitForPicture(pane);
    // Remembered to prove below that the picture was drawn again and not just enlarged.
    const int fitDpi = pane.imageDpi();
    QTest::mouseClick(part<QPushButton>(&pane, QStringLiteral("actualSizeButton")), Qt::LeftButton);
    // Checked without waiting: the mode, zoom and canvas size change with the click, while the
    // finer picture may come later.
    QVERIFY(!pane.fitting());
    QCOMPARE(pane.zoom(), 1.0);
    QCOMPARE(part<QLabel>(&pane, QStringLiteral("zoomLabel"))->text(), QStringLiteral("100%"));
    // 210 mm at the screen's resolution.
    QCOMPARE(canvasSize(pane).width(), int(std::lround(210 / 25.4 * pane.logicalDpiX())));
    // Drawn again, at least as fine as the screen shows it.
    QTRY_VERIFY_WITH_TIMEOUT(!pane.drawing() && pane.imageDpi() >= pane.logicalDpiX(), Wait);
    QVERIFY(pane.imageDpi() > fitDpi);
    QTest::mouseClick(part<QPushButton>(&pane, QStringLiteral("fitButton")), Qt::LeftButton);
    QVERIFY(pane.fitting());
    // At 96 dpi an A4 page is about 1123 pixels high, far more than this 500 pixel pane, so
    // fitting must shrink it.
    QVERIFY(pane.zoom() < 1);
}

void TestPreviewPane::theWheelZooms_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<double>("zoom");
    // Each step multiplies or divides by 1.25: two steps out give 1 / 1.5625 = 0.64. Twenty steps
    // would reach about 87 or 0.012, so those rows test the limits.
    QTest::newRow("one step in") << 1 << 1.25;
    QTest::newRow("two steps out") << -2 << 0.64;
    QTest::newRow("no further than 800 %") << 20 << 8.0;
    QTest::newRow("no smaller than 10 %") << -20 << 0.1;
}

void TestPreviewPane::theWheelZooms()
{
    QFETCH(int, steps);
    QFETCH(double, zoom);
    PreviewPane pane;
    pane.resize(400, 500);
    pane.show();
    pane.showCard(certificate(QStringLiteral("张三")), QStringLiteral("第 1 条记录"));
    waitForPicture(pane);
    // Starts from exactly 1.0; the fitted zoom depends on the pane and the screen, and the
    // expected values would not hold.
    pane.actualSize();
    wheel(pane, steps);
    QVERIFY(!pane.fitting());
    // The tolerance allows for rounding in repeated multiplication.
    QVERIFY2(qAbs(pane.zoom() - zoom) < 1e-9, qPrintable(QString::number(pane.zoom())));
    // At 96 dpi and a zoom of 1.25 this is 992.1, so 992 pixels.
    QCOMPARE(canvasSize(pane).width(), int(std::lround(210 / 25.4 * pane.logicalDpiX() * zoom)));
}

void TestPreviewPane::aCardThatCannotPrintSaysWhy()
{
    PreviewPane pane;
    pane.show();
    TCardLayout card = certificate(QStringLiteral("张三"));
    // The letter O in place of a zero, so that X is not a number.
    card.line(2).X = QStringLiteral("4O");
    pane.showCard(card, QStringLiteral("第 2 条记录"));
    // waitForPicture() would time out here, as the image stays null. The check relies on the pane
    // being busy, or already having its message, when showCard() returns.
    QTRY_VERIFY_WITH_TIMEOUT(!pane.drawing(), Wait);
    QVERIFY(pane.image().isNull());
    QCOMPARE(pane.message(), QStringLiteral("这张卡片不能打印：'4O' is not a valid integer value"));
}

void TestPreviewPane::linesPastThePrintableAreaAreNamed()
{
    PreviewPane pane;
    pane.show();
    TCardLayout card = certificate(QStringLiteral("张三"));
    // Unlike 4O this is a valid number, so the card is still drawn and the result is a warning,
    // not a refusal.
    card.line(2).X = QStringLiteral("400");
    pane.showCard(card, QStringLiteral("第 1 条记录"));
    waitForPicture(pane);
    const CardPreview reference(PaperSheet::a4(), pane.imageDpi());
    const QStringList warnings = reference.draw(card).warnings;
    QCOMPARE(warnings.size(), 1);
    QCOMPARE(pane.message(), warnings.first());
}

void TestPreviewPane::theLastCardAskedForIsShown()
{
    PreviewPane pane;
    pane.resize(500, 700);
    pane.show();
    pane.setScan(paleScan());
    // The loop never returns to the event loop, so the requests pile up faster than queued results
    // could be handled.
    for (int i = 1; i <= 20; ++i)
        pane.showCard(certificate(QStringLiteral("学生%1").arg(i)),
                      QStringLiteral("第 %1 条记录").arg(i));
    // drawing() has to stay true until the last card is done; otherwise the wait could end on an
    // earlier card's picture.
    waitForPicture(pane);
    QCOMPARE(pane.title(), QStringLiteral("第 20 条记录"));
    CardPreview reference(PaperSheet::a4(), pane.imageDpi());
    reference.setBackground(*paleScan());
    // The names differ from card to card, so a late picture of an earlier card would show here
    // even under the right title.
    QCOMPARE(pane.image(), reference.draw(certificate(QStringLiteral("学生20"))).image);
}

QTEST_MAIN(TestPreviewPane)
#include "test_previewpane.moc"
