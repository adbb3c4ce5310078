// The About dialog: its controls as designed, the window's settings, the ways
// it closes, where it appears, and what it keeps from one showing to the next.
#include "BevelPanel.h"
#include "FaceNames.h"
#include "JpegPicture.h"
#include "OpenUrl.h"
#include "Pixels.h"
#include "Unit4.h"
#include "WidgetParts.h"
#include "cwHyperLink.h"

#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <QtTest>

#include <functional>

// Each test works on a dialog of its own, made without a parent by init() and deleted by
// cleanup(). Tests that only look use showAndWait(); those about closing, or about what survives
// from one showing to the next, run the real modal loop through execWith(), twice on the same
// instance where needed. Link targets end up in m_opened, which init() empties.
class TestForm2 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void controlsAsDesigned_data();
    void controlsAsDesigned();
    void stackingOrder();
    void windowSettings();
    void fontsAndColours();
    void onlyOkTakesTheFocus();
    void linkTargets();
    void picturesAreBaselineJpeg_data();
    void picturesAreBaselineJpeg();
    void picturesDecodedWhenFirstDrawn();
    void panelBevels();
    void enterCloses_data();
    void enterCloses();
    void escapeDoesNotClose();
    void closeBoxCloses();
    void centredFirstThenKeptWhereLeft();
    void enlargingMovesOnlyThePanel();
    void visitedLinkStaysFuchsiaNextShowing();

private:
    TForm2 *m_form = nullptr;
    QStringList m_opened;
    // Declared after m_opened, so it is destroyed before the list its lambda appends to.
    std::unique_ptr<OpenUrl::ScopedOpener> m_opener;

    void showAndWait();
    // Runs the modal loop; `during` runs inside it once the dialog is up.
    int execWith(const std::function<void()> &during);
};

using TestSupport::countColour;
using TestSupport::shot;

namespace {

const QRgb blueRgb = qRgb(0, 0, 255);
const QRgb fuchsiaRgb = qRgb(255, 0, 255);

// A name that cannot be opened gives an empty array, which picturesAreBaselineJpeg() rejects at
// once because it lacks the ff d8 prefix.
QByteArray resource(const QString &name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace

void TestForm2::initTestCase()
{
    // initTestCase() runs before the first init(), so the faces are installed before any form is
    // built.
    FaceNames::install();
    m_opener = std::make_unique<OpenUrl::ScopedOpener>(
        [this](const QString &target) { m_opened << target; });
}

void TestForm2::init()
{
    m_opened.clear();
    m_form = new TForm2(nullptr);
}

void TestForm2::cleanup()
{
    delete m_form;
    m_form = nullptr;
}

// Shows the dialog without a modal loop, so the test goes on at once. Events still queued after
// the exposure are handled before the caller looks at focus or pixels.
void TestForm2::showAndWait()
{
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
    QCoreApplication::processEvents();
}

// The timer is queued before exec() so that it fires inside the modal loop, and exec() returns
// only once the dialog is closed. The action is expected to close it; if the dialog is still
// visible afterwards, a second timer closes it after three seconds with -1, which a caller can
// tell from Accepted, 1.
int TestForm2::execWith(const std::function<void()> &during)
{
    bool ran = false;
    QTimer::singleShot(0, m_form, [&] {
        if (QTest::qWaitForWindowExposed(m_form))
            during();
        // Set even when the window was not exposed and the action was skipped, so the warning
        // below is about the timer itself not having run.
        ran = true;
        // Never leave the test stuck in the loop.
        if (m_form->isVisible())
            QTimer::singleShot(3000, m_form, [this] { m_form->done(-1); });
    });
    const int result = m_form->exec();
    if (!ran)
        qWarning("the modal loop never ran its actions");
    return result;
}

void TestForm2::controlsAsDesigned_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QSize>("size"); // empty: sized to its contents, checked elsewhere

    QTest::newRow("Panel1") << "Panel1"
                            << "Form2" << QPoint(0, 0) << QSize(272, 190);
    QTest::newRow("ProgramIcon") << "ProgramIcon"
                                 << "Panel1" << QPoint(20, 8) << QSize(66, 46);
    QTest::newRow("ProductName") << "ProductName"
                                 << "Panel1" << QPoint(104, 16) << QSize();
    QTest::newRow("Version") << "Version"
                             << "Panel1" << QPoint(216, 14) << QSize();
    QTest::newRow("OKButton") << "OKButton"
                              << "Form2" << QPoint(207, 156) << QSize(50, 25);
    QTest::newRow("cwHyperLink1") << "cwHyperLink1"
                                  << "Panel1" << QPoint(16, 88) << QSize();
    QTest::newRow("cwHyperLink2") << "cwHyperLink2"
                                  << "Panel1" << QPoint(16, 130) << QSize();
    QTest::newRow("Image1") << "Image1"
                            << "Panel1" << QPoint(20, 64) << QSize(188, 18);
    QTest::newRow("cwHyperLink3") << "cwHyperLink3"
                                  << "Panel1" << QPoint(16, 108) << QSize();
}

void TestForm2::controlsAsDesigned()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QPoint, position);
    QFETCH(QSize, size);
    showAndWait();
    auto *w = m_form->findChild<QWidget *>(name);
    QVERIFY2(w, qPrintable(name));
    QCOMPARE(w->parentWidget()->objectName(), parent);
    // Panel1 sits at 0,0 of the form, so positions within either parent agree and the last check
    // can use one rectangle for both.
    QCOMPARE(w->pos(), position);
    // A default QSize is -1 by -1 and therefore invalid: the row for ProductName skips this
    // comparison, the one for Panel1 makes it with 272 by 190.
    if (size.isValid())
        QCOMPARE(w->size(), size);
    QVERIFY(w->isVisible());
    // Inside the client area, clear of its edges.
    QVERIFY(QRect(0, 0, 272, 190).contains(w->geometry()));
}

// Qt keeps child widgets in stacking order, the lowest first. OKButton has to come after Panel1,
// because the panel covers the whole client area and would otherwise hide it.
void TestForm2::stackingOrder()
{
    auto names = [](const QObject *parent) {
        QStringList list;
        for (const QObject *o : parent->children()) {
            // Children that are not widgets have no place in the stacking and would only put extra
            // names into the list.
            if (o->isWidgetType())
                list << o->objectName();
        }
        return list;
    };
    QCOMPARE(names(m_form), QStringList({"Panel1", "OKButton"}));
    QCOMPARE(names(m_form->Panel1),
             QStringList({"ProgramIcon", "ProductName", "Version", "cwHyperLink1", "cwHyperLink2",
                          "Image1", "cwHyperLink3"}));
    // The published fields are those children.
    QCOMPARE(m_form->OKButton, m_form->findChild<QPushButton *>("OKButton"));
    QCOMPARE(m_form->cwHyperLink3, m_form->findChild<TcwHyperLink *>("cwHyperLink3"));
    QCOMPARE(m_form->ProgramIcon, m_form->findChild<JpegPicture *>("ProgramIcon"));
}

void TestForm2::windowSettings()
{
    QCOMPARE(m_form->objectName(), QStringLiteral("Form2"));
    QCOMPARE(m_form->windowTitle(), QStringLiteral("关于本软件"));
    QVERIFY(!m_form->isVisible()); // hidden until shown
    const Qt::WindowFlags flags = m_form->windowFlags();
    // The window type is a value of several bits, and Dialog contains the bit of Window. A plain
    // AND would also be true for an ordinary window, hence the mask and the comparison.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(flags & Qt::WindowStaysOnTopHint);
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
    // With this attribute a close would destroy the form that a second execWith() shows again and
    // that cleanup() deletes.
    QVERIFY(!m_form->testAttribute(Qt::WA_DeleteOnClose));
    // Default by design, before any focus could make it so.
    QVERIFY(m_form->OKButton->isDefault());

    showAndWait();
    QCOMPARE(m_form->size(), QSize(272, 190));
    // The border is sizeable.
    QCOMPARE(m_form->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    QVERIFY(m_form->minimumWidth() < 272 && m_form->minimumHeight() < 190);

    QCOMPARE(m_form->OKButton->text(), QStringLiteral("确 定"));
    QVERIFY(m_form->OKButton->isDefault());
    QCOMPARE(m_form->ProductName->text(), QStringLiteral("『Velmora』"));
    QCOMPARE(m_form->Version->text(), QStringLiteral("V2.2"));
}

void TestForm2::fontsAndColours()
{
    // The expected family is asked of resolve() instead of being written out, so the check follows
    // whatever face it picks.
    const QString chinese = FaceNames::resolve(QStringLiteral("宋体"));
    const QFont name = m_form->ProductName->font();
    QCOMPARE(name.family(), chinese);
    QCOMPARE(name.pixelSize(), 12);
    QVERIFY(name.bold());
    const QFont version = m_form->Version->font();
    QCOMPARE(version.family(), FaceNames::resolve(QStringLiteral("Arial")));
    QCOMPARE(version.pixelSize(), 13);
    QVERIFY(!version.bold());
    const QFont ok = m_form->OKButton->font();
    QCOMPARE(ok.family(), chinese);
    QCOMPARE(ok.pixelSize(), 12);
    QVERIFY(!ok.bold());
    QCOMPARE(m_form->font().family(), FaceNames::resolve(QStringLiteral("MS Sans Serif")));
    QCOMPARE(m_form->font().pixelSize(), 11);

    for (QLabel *label : {m_form->ProductName, m_form->Version})
        QCOMPARE(label->palette().color(QPalette::WindowText).rgb(), blueRgb);
    const QColor face = QApplication::palette().color(QPalette::Button);
    QCOMPARE(m_form->palette().color(QPalette::Window), face);
    for (TcwHyperLink *link : {m_form->cwHyperLink1, m_form->cwHyperLink2, m_form->cwHyperLink3}) {
        QCOMPARE(link->Color(), face);
        // The link has no face name set on it; its bold, underlined look is read from
        // drawingFont() instead.
        QVERIFY(link->FontName().isEmpty());
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(link->drawingFont().bold() && link->drawingFont().underline());
    }

    // On screen: the labels draw in blue on the form's colour.
    showAndWait();
    // One pure blue pixel is enough, since smoothed glyph edges may mix with the background and an
    // exact count would depend on the font.
    QVERIFY(countColour(shot(m_form->ProductName), blueRgb) > 0);
    QVERIFY(countColour(shot(m_form->Version), blueRgb) > 0);
    QCOMPARE(shot(m_form->Panel1).pixel(150, 50), face.rgb());
}

void TestForm2::onlyOkTakesTheFocus()
{
    showAndWait();
    QCOMPARE(QApplication::focusWidget(), m_form->OKButton);
    for (QWidget *w : m_form->findChildren<QWidget *>()) {
        // findChildren() goes through descendants at every depth, so the widgets inside Panel1 are
        // checked as well as the panel itself.
        if (w != m_form->OKButton)
            QVERIFY2(w->focusPolicy() == Qt::NoFocus, qPrintable(w->objectName()));
    }
    // Tab looks for the next widget that accepts focus; as the other children refuse it, the
    // search has to come round to the same button.
    QTest::keyClick(m_form, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_form->OKButton);
}

void TestForm2::linkTargets()
{
    // Ours, and fictional: reserved example domains and made-up numbers.
    auto isExample = [](const QUrl &url) {
        // The leading dot asks for a subdomain: the bare domain does not pass, nor does a longer
        // name that merely ends in the same letters.
        return url.host().endsWith(QStringLiteral(".example.com")) ||
               url.host().endsWith(QStringLiteral(".example.org"));
    };
    for (TcwHyperLink *web : {m_form->cwHyperLink1, m_form->cwHyperLink3}) {
        // Strict mode keeps QUrl from repairing a malformed text, so isValid() judges the caption
        // as it is written.
        const QUrl shown(web->Caption(), QUrl::StrictMode);
        const QUrl target(web->URL(), QUrl::StrictMode);
        QVERIFY2(shown.isValid() && shown.scheme() == QStringLiteral("https"),
                 qPrintable(web->Caption()));
        QVERIFY(target.isValid() && target.scheme() == QStringLiteral("https"));
        QVERIFY(isExample(shown) && isExample(target));
    }
    // The first opens the site it shows, the third another address of the maker.
    QCOMPARE(QUrl(m_form->cwHyperLink1->URL()).host(),
             QUrl(m_form->cwHyperLink1->Caption()).host());
    // Both sides lose a trailing slash first, so two spellings of one address count as equal and
    // the difference has to lie elsewhere.
    QVERIFY(QUrl(m_form->cwHyperLink3->URL()).adjusted(QUrl::StripTrailingSlash) !=
            QUrl(m_form->cwHyperLink3->Caption()).adjusted(QUrl::StripTrailingSlash));

    // The two parts are separated by exactly two spaces; a caption with a single one fails.
    static const QRegularExpression contact(QStringLiteral("^QQ:\\d{5,11}  Tel:[\\d-]+$"));
    QVERIFY2(contact.match(m_form->cwHyperLink2->Caption()).hasMatch(),
             qPrintable(m_form->cwHyperLink2->Caption()));
    const QUrl mail(m_form->cwHyperLink2->URL(), QUrl::StrictMode);
    // A mailto URL has no host, so the whole address, domain included, is found in path().
    QCOMPARE(mail.scheme(), QStringLiteral("mailto"));
    QVERIFY(mail.path().endsWith(QStringLiteral("@velmora.example.com")));
}

void TestForm2::picturesAreBaselineJpeg_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    QTest::newRow("logo") << ":/about/logo.jpg" << QSize(66, 46);
    QTest::newRow("banner") << ":/about/banner.jpg" << QSize(188, 18);
}

void TestForm2::picturesAreBaselineJpeg()
{
    QFETCH(QString, file);
    QFETCH(QSize, size);
    const QByteArray jpeg = resource(file);
    QVERIFY2(jpeg.startsWith("\xff\xd8"), "not compiled in as a JPEG stream");
    // Walk the markers up to the first scan: exactly one frame, baseline.
    int frames = 0;
    qsizetype at = 2;
    // The four bytes of marker and length must be there to be read. A stream that ends before a
    // scan just leaves the loop, and the frame count below decides.
    while (at + 4 <= jpeg.size()) {
        QCOMPARE(uchar(jpeg[at]), uchar(0xff));
        const uchar marker = uchar(jpeg[at + 1]);
        const int length = uchar(jpeg[at + 2]) << 8 | uchar(jpeg[at + 3]);
        if (marker == 0xda)
            break;
        // c0 to cf introduce frames, except c4 (Huffman tables) and cc (arithmetic coding
        // conditioning). Any other kind of frame is counted here and then fails the comparison
        // with c0.
        if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xcc) {
            ++frames;
            QCOMPARE(marker, uchar(0xc0)); // sequential, Huffman-coded
            // Skips marker and length, so sof[0] is the sample precision. Height is stored before
            // width, hence the swapped offsets for QSize: the logo's 66 by 46 stands as 00 2e 00
            // 42.
            const char *sof = jpeg.constData() + at + 4;
            QCOMPARE(int(uchar(sof[0])), 8); // bits per sample
            QCOMPARE(QSize(uchar(sof[3]) << 8 | uchar(sof[4]), uchar(sof[1]) << 8 | uchar(sof[2])),
                     size);
            QCOMPARE(int(uchar(sof[5])), 3); // components
            // Each component takes three bytes from sof[6] on, the second holding its sampling
            // factors, so offsets 7, 10 and 13 are read. The value 11 hex means one by one.
            for (int c = 0; c < 3; ++c)
                QCOMPARE(int(uchar(sof[6 + 3 * c + 1])), 0x11); // no subsampling
        }
        // The length counts its own two bytes but not the two of the marker: a frame header of
        // length 17 moves the walk on by 19.
        at += 2 + length;
    }
    // Also proves that the checks inside the frame branch ran at all.
    QCOMPARE(frames, 1);
    QCOMPARE(JpegImage::decode(jpeg).size(), size);
}

void TestForm2::picturesDecodedWhenFirstDrawn()
{
    // Made at start-up but seldom shown: until then it has not read a
    // picture nor measured a text of its own.
    QVERIFY(m_form->ProgramIcon->picture().stream().isEmpty());
    QVERIFY(m_form->Image1->picture().stream().isEmpty());
    QVERIFY(
        m_form->ProductName->width() !=
        QFontMetrics(m_form->ProductName->font()).horizontalAdvance(m_form->ProductName->text()));
    // No events are processed between the two calls. Showing is enough to load the streams and fit
    // the label to its text, but nothing has been painted, so the pictures must still be undecoded
    // until showAndWait().
    m_form->show();
    m_form->hide();
    QCOMPARE(m_form->ProgramIcon->picture().stream(), resource(QStringLiteral(":/about/logo.jpg")));
    QCOMPARE(m_form->Image1->picture().stream(), resource(QStringLiteral(":/about/banner.jpg")));
    QCOMPARE(
        m_form->ProductName->width(),
        QFontMetrics(m_form->ProductName->font()).horizontalAdvance(m_form->ProductName->text()));

    QVERIFY(!m_form->ProgramIcon->picture().isDecoded());
    QVERIFY(!m_form->Image1->picture().isDecoded());
    showAndWait();
    QVERIFY(m_form->ProgramIcon->picture().isDecoded());
    QVERIFY(m_form->Image1->picture().isDecoded());

    // What is on the panel is the picture, as Qt's own JPEG reader sees it.
    const QImage panel = shot(m_form->Panel1);
    const struct
    {
        // The places repeat those in controlsAsDesigned_data(); a picture that moves has to be
        // changed in both.
        const char *file;
        QPoint at;
    } pictures[] = {{":/about/logo.jpg", QPoint(20, 8)}, {":/about/banner.jpg", QPoint(20, 64)}};
    for (const auto &p : pictures) {
        QImageReader reader(QString::fromLatin1(p.file), "jpeg");
        const QImage reference = reader.read().convertToFormat(QImage::Format_RGB32);
        QVERIFY2(!reference.isNull(), qPrintable(reader.errorString()));
        int worst = 0;
        for (int y = 0; y < reference.height(); ++y) {
            for (int x = 0; x < reference.width(); ++x) {
                // The picture's own coordinates are shifted by its place on the panel: the
                // banner's pixel 0,0 is compared with panel pixel 20,64.
                const QRgb a = reference.pixel(x, y), b = panel.pixel(p.at + QPoint(x, y));
                worst = std::max({worst, qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)),
                                  qAbs(qBlue(a) - qBlue(b))});
            }
        }
        // Two decoders may round differently, so a channel may be off by 2: 200 against 202
        // passes, 203 does not. It is the largest difference and not an average, so a single wrong
        // pixel fails the picture.
        QVERIFY2(worst <= 2, qPrintable(QStringLiteral("%1 differs by %2").arg(p.file).arg(worst)));
    }
}

void TestForm2::panelBevels()
{
    showAndWait();
    const QImage img = shot(m_form->Panel1);
    const QRgb shadow = m_form->Panel1->palette().color(QPalette::Dark).rgb();
    const QRgb light = m_form->Panel1->palette().color(QPalette::Light).rgb();
    // Were the two colours equal, the checks below could not tell a lowered ring from a raised
    // one.
    QVERIFY(shadow != light);
    const int r = img.width() - 1, b = img.height() - 1;
    // Outer ring lowered: shadow top and left, light right and bottom.
    QCOMPARE(img.pixel(100, 0), shadow);
    QCOMPARE(img.pixel(0, 100), shadow);
    QCOMPARE(img.pixel(0, 0), shadow);
    QCOMPARE(img.pixel(r, 100), light);
    QCOMPARE(img.pixel(100, b), light);
    // Two edges meet in this corner and the next. The right and bottom edges own the shared pixel,
    // light here and shadow in the inner ring.
    QCOMPARE(img.pixel(r, 0), light);
    QCOMPARE(img.pixel(0, b), light);
    // Inner ring raised: the other way round.
    QCOMPARE(img.pixel(100, 1), light);
    QCOMPARE(img.pixel(1, 100), light);
    QCOMPARE(img.pixel(r - 1, 100), shadow);
    QCOMPARE(img.pixel(100, b - 1), shadow);
    QCOMPARE(img.pixel(r - 1, 1), shadow);
    QCOMPARE(img.pixel(1, b - 1), shadow);
    // Each ring is one pixel wide, so column 2 already shows the plain face.
    QCOMPARE(img.pixel(2, 100), m_form->palette().color(QPalette::Window).rgb());
}

void TestForm2::enterCloses_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("okHasFocus");
    QTest::newRow("Return") << int(Qt::Key_Return) << true;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true;
    // OK is the default button, not merely the focused one.
    QTest::newRow("Return, focus elsewhere") << int(Qt::Key_Return) << false;
}

void TestForm2::enterCloses()
{
    QFETCH(int, key);
    QFETCH(bool, okHasFocus);
    const int result = execWith([&] {
        if (!okHasFocus) {
            m_form->OKButton->clearFocus();
            // A failure here leaves only the lambda; the dialog is then closed by execWith()'s
            // timeout, and the result check fails too.
            QVERIFY(!m_form->OKButton->hasFocus());
        }
        // The key goes to the form and not to the button, so closing depends on what the form
        // makes of it.
        QTest::keyClick(m_form, Qt::Key(key));
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QVERIFY(!m_form->isVisible());
}

void TestForm2::escapeDoesNotClose()
{
    bool stillShown = false;
    const int result = execWith([&] {
        QTest::keyClick(m_form, Qt::Key_Escape);
        // Lets a close that was merely queued take effect before visibility is read.
        QCoreApplication::processEvents();
        // Noted now and verified after the loop, because the click that follows hides the dialog
        // in any case.
        stillShown = m_form->isVisible();
        QTest::mouseClick(m_form->OKButton, Qt::LeftButton);
    });
    QVERIFY(stillShown);
    QCOMPARE(result, int(QDialog::Accepted)); // closed by OK, not by the timeout
}

void TestForm2::closeBoxCloses()
{
    // Goes through the QWindow, as a close request from the window system does, and not through
    // the dialog's own slots.
    const int result = execWith([&] { m_form->windowHandle()->close(); });
    // Which result a close gives is left open; only the timeout's -1 is ruled out.
    QVERIFY(result != -1);
    QVERIFY(!m_form->isVisible());
    // Hidden, not destroyed: the same instance serves the next showing.
    QPointer<TForm2> form = m_form;
    // Carries out any pending deleteLater() now, which would clear the QPointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(form);
}

void TestForm2::centredFirstThenKeptWhereLeft()
{
    const QRect screen = m_form->screen()->geometry();
    QPoint first;
    execWith([&] {
        first = m_form->frameGeometry().center();
        // The user drags it away: the window system moves the window.
        m_form->windowHandle()->setFramePosition(screen.topLeft() + QPoint(40, 30));
        // The window system may apply the move with a delay, so this polls until the new place is
        // reported before the dialog is closed.
        QTRY_COMPARE(m_form->frameGeometry().topLeft(), screen.topLeft() + QPoint(40, 30));
        QTest::mouseClick(m_form->OKButton, Qt::LeftButton);
    });
    // Centres are whole numbers, so odd and even sizes can land a pixel apart: a screen 1024 wide
    // starting at 0 has its centre at 511. A total offset of 1 is therefore accepted.
    QVERIFY2((first - screen.center()).manhattanLength() <= 1,
             qPrintable(QStringLiteral("centre %1,%2").arg(first.x()).arg(first.y())));

    QPoint second;
    execWith([&] {
        second = m_form->frameGeometry().topLeft();
        m_form->accept();
    });
    QCOMPARE(second, screen.topLeft() + QPoint(40, 30));
}

void TestForm2::enlargingMovesOnlyThePanel()
{
    showAndWait();
    QMap<QString, QRect> before;
    for (QWidget *w : m_form->findChildren<QWidget *>())
        before[w->objectName()] = w->geometry();
    m_form->resize(400, 300);
    // Polls until the panel has followed the resize; only then does comparing the other controls
    // mean anything.
    QTRY_COMPARE(m_form->Panel1->geometry(), QRect(0, 0, 400, 300));
    for (QWidget *w : m_form->findChildren<QWidget *>()) {
        // Widgets without a name share one key in the map, where the last overwrites the others,
        // so they cannot be compared.
        if (w != m_form->Panel1 && !w->objectName().isEmpty())
            QCOMPARE(w->geometry(), before[w->objectName()]);
    }
}

void TestForm2::visitedLinkStaysFuchsiaNextShowing()
{
    execWith([&] {
        // Pointer onto the link, press, and off again to the OK button.
        QWindow *window = m_form->windowHandle();
        // The events below are sent to the window, which finds the widget under the point, so the
        // position must be in form coordinates: 5,5 inside a link at 16,108 becomes 21,113.
        const QPoint onLink = m_form->cwHyperLink3->mapTo(m_form, QPoint(5, 5));
        QTest::mouseMove(window, onLink);
        QTest::mouseClick(window, Qt::LeftButton, {}, onLink);
        QTest::mouseMove(window, m_form->OKButton->geometry().center());
        QTest::mouseClick(window, Qt::LeftButton, {}, m_form->OKButton->geometry().center());
    });
    // The whole list is compared, so a click that opened the target twice would fail as well.
    QCOMPARE(m_opened, QStringList{m_form->cwHyperLink3->URL()});

    QImage link1, link3;
    execWith([&] {
        // The first link was not clicked and serves as the control: its blue shows that the colour
        // change belongs to the visited link alone. Both pictures are taken while the dialog is up
        // and examined after it has closed.
        link1 = shot(m_form->cwHyperLink1);
        link3 = shot(m_form->cwHyperLink3);
        m_form->accept();
    });
    QVERIFY(countColour(link3, fuchsiaRgb) > 0);
    QCOMPARE(countColour(link3, blueRgb), 0);
    QVERIFY(countColour(link1, blueRgb) > 0);
    QCOMPARE(countColour(link1, fuchsiaRgb), 0);
}

// Creates the application object and runs the private slots in the order declared, a test with a
// _data slot once per row, with init() and cleanup() around each run.
QTEST_MAIN(TestForm2)
#include "test_form2.moc"
