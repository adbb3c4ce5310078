// The hyperlink label: construction, property writes counted in paints, the
// size that follows the caption, the colour states and what a press does.
#include "FaceNames.h"
#include "OpenUrl.h"
#include "Pixels.h"
#include "WidgetParts.h"
#include "cwHyperLink.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QScreen>
#include <QtTest>

// Qt Test runs init before and cleanup after each test function and each data row, so a test
// starts with a new host window and a new, unvisited link. The opener set up by initTestCase stays
// in place throughout and appends requested targets to m_opened. The tests judge a link from two
// sides: by its getters, and by the pixels it draws or the paint events it receives.
class TestHyperLink : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newLabel();
    void noWindowNoFocus();
    void writesRepaintAtOnce_data();
    void writesRepaintAtOnce();
    void captionAndUrlAreIndependent();
    void sizeFollowsCaptionAtPaint_data();
    void sizeFollowsCaptionAtPaint();
    void paintsBackgroundAndTextAtThreeOne();
    void fontNameChangesTheFace();
    void colourStates();
    void hidingEndsTheHover();
    void onlyALeftPressOpens_data();
    void onlyALeftPressOpens();
    void pressIsPassedOnAfterOpening();
    void realPointerMovesChangeTheColour();

private:
    QWidget *m_host = nullptr;
    // A child of m_host, which owns it: deleting the host deletes the link.
    TcwHyperLink *m_link = nullptr;
    // The targets asked for since init last emptied the list.
    QStringList m_opened;
    // Declared after m_opened, so it is destroyed first; its callback appends to that list and
    // must not outlive it.
    std::unique_ptr<OpenUrl::ScopedOpener> m_opener;
};

using TestSupport::countColour;
using TestSupport::shot;

namespace {

const QRgb blue = qRgb(0, 0, 255);
const QRgb red = qRgb(255, 0, 0);
const QRgb fuchsia = qRgb(255, 0, 255);

// Counts the paint events that reach one widget. It watches through an event filter, so the
// label's class needs no hook for the test, and a paint is counted before the widget handles it.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *w) { w->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++count;
        // False lets the event go on to the widget; returning true would swallow the paint and the
        // label would never draw.
        return false;
    }
};

// Columns that hold the given colour in the given row.
QPair<int, int> spanInRow(const QImage &img, int y, QRgb rgb)
{
    // A row without the colour gives -1 and -1, whose difference is 0, the same as for a single
    // matching pixel. Callers that compare widths therefore need no separate case for an empty
    // row.
    int first = -1, last = -1;
    for (int x = 0; x < img.width(); ++x) {
        if (img.pixel(x, y) == rgb) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    return {first, last};
}

// Delivers the enter event directly and synchronously. The real pointer does not move, so the
// colour can be checked on the very next line.
void enter(QWidget *w)
{
    QEnterEvent e(QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), w->mapToGlobal(QPointF(2, 2)));
    QCoreApplication::sendEvent(w, &e);
}

// The counterpart of enter; a plain QEvent is enough, as a leave carries no position.
void leave(QWidget *w)
{
    QEvent e(QEvent::Leave);
    QCoreApplication::sendEvent(w, &e);
}

} // namespace

void TestHyperLink::initTestCase()
{
    FaceNames::install();
    // No test may reach the desktop: every press lands here.
    m_opener = std::make_unique<OpenUrl::ScopedOpener>(
        [this](const QString &target) { m_opened << target; });
}

void TestHyperLink::init()
{
    m_opened.clear();
    m_host = new QWidget;
    m_host->resize(400, 100);
    m_link = new TcwHyperLink(m_host);
    m_link->move(16, 20);
    m_host->show();
    // Waiting for exposure matters to the paint counts: a repaint of a window that is not yet on
    // screen may deliver no paint event. If this check fails, Qt Test does not run the test
    // function itself.
    QVERIFY(QTest::qWaitForWindowExposed(m_host));
}

void TestHyperLink::cleanup()
{
    // Takes m_link with it. The pointers are cleared so that neither is left pointing at a deleted
    // widget.
    delete m_host;
    m_host = nullptr;
    m_link = nullptr;
}

void TestHyperLink::newLabel()
{
    TcwHyperLink label;
    QCOMPARE(label.URL(), TcwHyperLink::DefaultURL);
    QVERIFY(label.URL().startsWith(QStringLiteral("https://")));
    QCOMPARE(label.Caption(), label.URL());
    // The size before any paint: it does not fit the caption yet, because the label takes its
    // caption's size while painting.
    QCOMPARE(label.size(), QSize(100, 10));
    QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(label.Color(), QApplication::palette().color(QPalette::Button));
    QCOMPARE(label.LinkColor().rgb(), blue);
    QCOMPARE(label.fontColor().rgb(), blue);
    QVERIFY(label.FontName().isEmpty());
    QVERIFY(!label.designing());

    const QFont &font = label.drawingFont();
    QVERIFY(font.bold());
    QVERIFY(font.underline());
    QCOMPARE(font.family(), FaceNames::resolve(QStringLiteral("MS Sans Serif")));
    // 8 points at the screen's resolution.
    const int dpi = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY());
    // Adding 36, half of 72, before the integer division rounds to the nearest pixel: at 96 dots
    // per inch (768 + 36) / 72 gives 11, where 768 / 72 alone would be cut to 10.
    QCOMPARE(font.pixelSize(), (8 * dpi + 36) / 72);
}

void TestHyperLink::noWindowNoFocus()
{
    QVERIFY(!m_link->testAttribute(Qt::WA_NativeWindow));
    // internalWinId reports the window id without creating one; winId would make the widget native
    // and spoil the check.
    QCOMPARE(m_link->internalWinId(), WId(0));
    QCOMPARE(m_link->focusPolicy(), Qt::NoFocus);
    // A click leaves the focus where it was.
    auto *edit = new QLineEdit(m_host);
    edit->move(200, 60);
    edit->show();
    edit->setFocus();
    // Focus arrives with the window's activation, which the window system delivers later, so this
    // polls instead of checking once.
    QTRY_VERIFY(edit->hasFocus());
    QTest::mouseClick(m_link, Qt::LeftButton, {}, QPoint(4, 4));
    QVERIFY(edit->hasFocus());
    QVERIFY(!m_link->hasFocus());
}

void TestHyperLink::writesRepaintAtOnce_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("paints");

    const QVariant url = TcwHyperLink::DefaultURL;
    QTest::newRow("Caption same") << "Caption" << url << 0;
    QTest::newRow("Caption other") << "Caption" << QVariant(QStringLiteral("QQ:10000000")) << 1;
    // Captions are compared with regard to case: a change of case alone is a new value and paints.
    QTest::newRow("Caption other case")
        << "Caption" << QVariant(TcwHyperLink::DefaultURL.toUpper()) << 1;
    QTest::newRow("URL same") << "URL" << url << 0;
    // The target is not part of the picture, so a new one is stored without a paint.
    QTest::newRow("URL other") << "URL" << QVariant(QStringLiteral("mailto:a@example.com")) << 0;
    const QColor face = QApplication::palette().color(QPalette::Button);
    QTest::newRow("Color same") << "Color" << QVariant(face) << 0;
    QTest::newRow("Color other") << "Color" << QVariant(QColor(255, 255, 0)) << 1;
    QTest::newRow("FontName same (empty)") << "FontName" << QVariant(QString()) << 0;
    QTest::newRow("FontName other") << "FontName" << QVariant(QStringLiteral("Arial")) << 1;
}

void TestHyperLink::writesRepaintAtOnce()
{
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QFETCH(int, paints);

    // Paints still pending from showing the host are used up here, so that the counter sees those
    // of the write alone.
    QCoreApplication::processEvents();
    PaintCounter counter(m_link);
    const QByteArray name = property.toLatin1();
    // setProperty returns true only for a declared property that accepts the value. A misspelt
    // name would create a dynamic property and return false.
    QVERIFY(m_link->setProperty(name.constData(), value));
    // Painted inside the write, not later.
    QCOMPARE(counter.count, paints);
    QCOMPARE(m_link->property(name.constData()), value);
    // A row that expects no paint also lets the event loop run, since a deferred update would
    // arrive there and not inside the write.
    if (paints == 0) {
        QCoreApplication::processEvents();
        QCOMPARE(counter.count, 0);
    }
}

void TestHyperLink::captionAndUrlAreIndependent()
{
    // Both directions are checked: a new URL leaves the caption at its default, then a new caption
    // leaves that URL alone.
    m_link->setURL(QStringLiteral("https://www.velmora.example.org/downloads/"));
    QCOMPARE(m_link->Caption(), TcwHyperLink::DefaultURL);
    m_link->setCaption(QStringLiteral("https://velmora.example.org"));
    QCOMPARE(m_link->URL(), QStringLiteral("https://www.velmora.example.org/downloads/"));
    QCOMPARE(m_link->Caption(), QStringLiteral("https://velmora.example.org"));
}

void TestHyperLink::sizeFollowsCaptionAtPaint_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("before");
    QTest::newRow("shrinks") << QStringLiteral("QQ:10000000") << QSize(300, 40);
    QTest::newRow("grows") << QStringLiteral("https://www.velmora.example.com") << QSize(20, 5);
    QTest::newRow("Chinese") << QStringLiteral("卡证套打") << QSize(182, 15);
    // No text has no advance, so the label should shrink to its margins, 6 pixels wide, but keep
    // the height of a line.
    QTest::newRow("empty caption") << QString() << QSize(50, 50);
}

void TestHyperLink::sizeFollowsCaptionAtPaint()
{
    QFETCH(QString, caption);
    QFETCH(QSize, before);
    m_link->setCaption(caption);
    // The resize has to follow setCaption: the caption write paints at once and would replace any
    // size set before it.
    m_link->resize(before);
    QCOMPARE(m_link->size(), before); // holds until the next paint
    m_link->repaint();
    const QFontMetrics fm(m_link->drawingFont(), m_link);
    const QSize text(fm.horizontalAdvance(caption), fm.ascent() + fm.descent());
    // 3 columns on either side and one row above and below: a text of 100 x 13 makes a label of
    // 106 x 15.
    QCOMPARE(m_link->size(), text + QSize(6, 2));
    // The paint of the new area finds the size settled.
    QCoreApplication::processEvents();
    QCOMPARE(m_link->size(), text + QSize(6, 2));
}

void TestHyperLink::paintsBackgroundAndTextAtThreeOne()
{
    m_link->setColor(QColor(255, 255, 0));
    m_link->setCaption(QStringLiteral("https://www.velmora.example.com"));
    QCoreApplication::processEvents();
    const QImage img = shot(m_link);
    QCOMPARE(img.size(), m_link->size());
    const QRgb yellow = qRgb(255, 255, 0);
    // The margins are background: 3 columns left and right, a row above and below.
    for (int y = 0; y < img.height(); ++y) {
        for (int x : {0, 1, 2, img.width() - 3, img.width() - 2, img.width() - 1})
            QCOMPARE(img.pixel(x, y), yellow);
    }
    for (int x = 0; x < img.width(); ++x) {
        QCOMPARE(img.pixel(x, 0), yellow);
        QCOMPARE(img.pixel(x, img.height() - 1), yellow);
    }
    // The underline runs in the text colour from x = 3 over the caption's advance.
    const QFontMetrics fm(m_link->drawingFont(), m_link);
    // Stays -1 until a row is found, which also keeps the search loop running.
    int underlineRow = -1;
    // Searches upwards from the bottom and stops at the first row whose blue runs from end to end
    // over more than half the width. The exact ends are checked afterwards.
    for (int y = img.height() - 1; y >= 0 && underlineRow < 0; --y) {
        if (spanInRow(img, y, blue).second - spanInRow(img, y, blue).first > img.width() / 2)
            underlineRow = y;
    }
    // Also fails when no row was found, as -1 is not above 1.
    QVERIFY(underlineRow > 1);
    // The last column is included in the span, hence the - 1: an advance of 180 runs from 3 to
    // 182.
    QCOMPARE(spanInRow(img, underlineRow, blue),
             qMakePair(3, 3 + fm.horizontalAdvance(m_link->Caption()) - 1));
}

void TestHyperLink::fontNameChangesTheFace()
{
    m_link->setCaption(QStringLiteral("https://www.velmora.example.com"));
    // Settles the size for the default face, so that the width remembered next is a measured one
    // and not the 100 of construction.
    m_link->repaint();
    const int defaultWidth = m_link->width();
    m_link->setFontName(QStringLiteral("Arial"));
    QCOMPARE(m_link->FontName(), QStringLiteral("Arial"));
    QCOMPARE(m_link->drawingFont().family(), FaceNames::resolve(QStringLiteral("Arial")));
    QVERIFY(m_link->drawingFont().bold());
    QVERIFY(m_link->drawingFont().underline());
    QCOMPARE(m_link->drawingFont().pixelSize(), TcwHyperLink().drawingFont().pixelSize());
    // Sized by the new face at the write's own paint.
    QVERIFY(m_link->width() != defaultWidth);
}

void TestHyperLink::colourStates()
{
    m_link->setCaption(QStringLiteral("QQ:10000000  Tel:010-5555-0100"));
    QCoreApplication::processEvents();
    QVERIFY(countColour(shot(m_link), blue) > 0);

    enter(m_link);
    QCOMPARE(m_link->fontColor().rgb(), red);
    QImage img = shot(m_link);
    QVERIFY(countColour(img, red) > 0);
    // No blue may be left: the text changes colour as a whole.
    QCOMPARE(countColour(img, blue), 0);

    leave(m_link);
    QCOMPARE(m_link->fontColor().rgb(), blue);

    enter(m_link);
    QTest::mousePress(m_link, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(m_link, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(m_opened.size(), 1);
    // Opened: LinkColor is fuchsia at once, the text stays red while hovered.
    QCOMPARE(m_link->LinkColor().rgb(), fuchsia);
    QCOMPARE(m_link->fontColor().rgb(), red);
    // LinkColor is already fuchsia, yet nothing is drawn in it while the hover lasts.
    QCOMPARE(countColour(shot(m_link), fuchsia), 0);

    leave(m_link);
    img = shot(m_link);
    QVERIFY(countColour(img, fuchsia) > 0);
    QCOMPARE(countColour(img, blue), 0);

    // Hovered is red whether or not the link was opened; it never goes back to blue.
    enter(m_link);
    QCOMPARE(m_link->fontColor().rgb(), red);
    leave(m_link);
    QCOMPARE(m_link->fontColor().rgb(), fuchsia);
}

void TestHyperLink::hidingEndsTheHover()
{
    // A window that hides under the pointer sends its controls no leave.
    enter(m_link);
    // Opening the link first makes its resting colour fuchsia, so the check after hiding tells a
    // visited link from one reset to blue.
    QTest::mousePress(m_link, Qt::LeftButton, {}, QPoint(4, 4));
    QCOMPARE(m_link->fontColor().rgb(), red);
    m_host->hide();
    // Read before the window is shown again, so the hover must end with the hiding itself.
    QCOMPARE(m_link->fontColor().rgb(), fuchsia);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host));
    const QImage img = shot(m_link);
    QVERIFY(countColour(img, fuchsia) > 0);
    QCOMPARE(countColour(img, red), 0);
}

void TestHyperLink::onlyALeftPressOpens_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("designing");
    QTest::addColumn<bool>("opens");
    QTest::newRow("left") << int(Qt::LeftButton) << false << true;
    QTest::newRow("right") << int(Qt::RightButton) << false << false;
    QTest::newRow("middle") << int(Qt::MiddleButton) << false << false;
    QTest::newRow("left while designing") << int(Qt::LeftButton) << true << false;
}

void TestHyperLink::onlyALeftPressOpens()
{
    QFETCH(int, button);
    QFETCH(bool, designing);
    QFETCH(bool, opens);
    // The blank and the query must reach the opener unchanged; the list comparison below would
    // show any encoding.
    const QString target = QStringLiteral("mailto:hello@velmora.example.com?subject=Hi there");
    m_link->setURL(target);
    m_link->setDesigning(designing);

    const auto b = Qt::MouseButton(button);
    QTest::mousePress(m_link, b, {}, QPoint(4, 4));
    QTest::mouseRelease(m_link, b, {}, QPoint(4, 4));
    // A double click's second press arrives as a double click and opens nothing more.
    QTest::mouseDClick(m_link, b, {}, QPoint(4, 4));

    // Comparing the whole list catches a wrong target as well as a second opening by the double
    // click.
    QCOMPARE(m_opened, opens ? QStringList{target} : QStringList());
    QCOMPARE(m_link->LinkColor().rgb(), opens ? fuchsia : blue);
}

void TestHyperLink::pressIsPassedOnAfterOpening()
{
    // The toolkit's usual press handling runs once the open request is made;
    // the label leaves the press unhandled, so its parent sees it too.
    QStringList order;
    // Notes when mousePressEvent runs. The expected order has the opening before it, so the label
    // must open ahead of this handler and not inside it.
    struct RecordingLink : TcwHyperLink
    {
        using TcwHyperLink::TcwHyperLink;
        QStringList *order = nullptr;
        void mousePressEvent(QMouseEvent *e) override
        {
            *order << QStringLiteral("press handler");
            // The base handler must still run: it leaves the press unaccepted, which is what sends
            // it on to the parent.
            TcwHyperLink::mousePressEvent(e);
        }
    };
    struct Spy : QObject
    {
        QStringList *order = nullptr;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::MouseButtonPress)
                *order << QStringLiteral("parent press");
            return false;
        }
    } spy;
    spy.order = &order;
    auto *link = new RecordingLink(m_host);
    link->order = &order;
    link->move(16, 50);
    link->show();
    m_host->installEventFilter(&spy);
    // Takes the requests in place of m_opener's callback, so that all three steps land in one list
    // and their order can be compared.
    OpenUrl::ScopedOpener opener([&](const QString &t) { order << QStringLiteral("open ") + t; });

    QTest::mousePress(link, Qt::LeftButton, {}, QPoint(4, 4));
    QCOMPARE(order, QStringList({QStringLiteral("open ") + TcwHyperLink::DefaultURL,
                                 QStringLiteral("press handler"), QStringLiteral("parent press")}));
    m_host->removeEventFilter(&spy);
}

void TestHyperLink::realPointerMovesChangeTheColour()
{
    // Pointer moves delivered to the window, as the platform sends them; the
    // toolkit works out which control the pointer entered and left.
    m_link->setCaption(QStringLiteral("https://www.velmora.example.com"));
    QCoreApplication::processEvents();
    QWindow *window = m_host->windowHandle();
    // Starts outside the link, below its bottom edge, so that the next move is a true entry.
    QTest::mouseMove(window, QPoint(300, 80));
    QCOMPARE(m_link->fontColor().rgb(), blue);
    QTest::mouseMove(window, m_link->geometry().center());
    // These moves pass through the window's event handling, so the colour is polled for.
    QTRY_COMPARE(m_link->fontColor().rgb(), red);
    QTest::mouseMove(window, QPoint(300, 80));
    QTRY_COMPARE(m_link->fontColor().rgb(), blue);
}

// The class is declared in this source file, so its moc output is included below; without it the
// Q_OBJECT members would have no definitions.
QTEST_MAIN(TestHyperLink)
#include "test_cwhyperlink.moc"
