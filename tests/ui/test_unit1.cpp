// The main window as a user meets it: its controls, tab order, resizing, the
// locked first line, the fonts, the commands and the error report.
#include "Application.h"
#include "BevelPanel.h"
#include "FaceNames.h"
#include "FontDialog.h"
#include "HKRuler.h"
#include "ModalHelper.h"
#include "PdfPages.h"
#include "Printer.h"
#include "RecordingPrinter.h"
#include "Settings.h"
#include "TestSupport.h"
#include "Typing.h"
#include "Unit1.h"
#include "Unit4.h"
#include "WidgetParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QtTest>
#include <limits>
#include <memory>

using TestSupport::dataFile;
using TestSupport::part;
using TestSupport::readFile;

namespace {

// What an error box showed, copied out while it is open because the box is gone by the time the
// checks run. shown stays false if no box came.
struct Report
{
    bool shown = false;
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Answers the next font dialog with a face and a size (and bold when asked),
// or cancels it after changing them when ok is false.
void answerFontDialog(ModalHelper &modal, const QString &face, const QString &size, bool ok,
                      bool bold = false)
{
    // Everything is captured by copy: the handler runs when the dialog opens, long after this
    // function has returned and its arguments are gone. Callers therefore arm it first and click
    // the button second.
    modal.onNext<FontDialog>([=](FontDialog *d) {
        typeInto(part<QLineEdit>(d, QStringLiteral("faceEdit")), face);
        typeInto(part<QLineEdit>(d, QStringLiteral("sizeEdit")), size);
        // Row 2 is the style that reads back as bold in the description; row 3, used in
        // styleStaysInTheDialog, gives bold and italic.
        if (bold)
            part<QListWidget>(d, QStringLiteral("styleList"))->setCurrentRow(2);
        QTest::mouseClick(
            part<QPushButton>(d, ok ? QStringLiteral("okButton") : QStringLiteral("cancelButton")),
            Qt::LeftButton);
    });
}

QString rowName(const char *stem, int n)
{
    if (QByteArray(stem) == "font" && n == 9)
        return QStringLiteral("fony9");
    return QString::fromLatin1(stem) + QString::number(n);
}

void copyFile(const QString &from, const QString &to)
{
    // QFile::copy refuses to overwrite, so the old file goes first. A failed copy aborts the whole
    // run, because the tests that follow would read the wrong settings.
    QFile::remove(to);
    if (!QFile::copy(from, to))
        qFatal("cannot copy %s", qPrintable(from));
}

} // namespace

// Each test gets a new settings home and a new window with default contents. The window reads its
// settings file when constructed and writes it when destroyed, so several tests reset m_form
// themselves to bring about a load or a save at a chosen moment. Arrays of controls are indexed
// from 0, while layout lines, object names and FontDialogs count lines from 1: fontButton[2],
// FontDialogs[3] and line(3) belong together.
class TestUnit1 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Both come before the first TForm1, whose font is compared with a resolved face and whose
        // caption starts with this title.
        FaceNames::install();
        Application::setTitle(QStringLiteral("『Velmora』V2.2"));
    }

    void init()
    {
        // The home comes first, since the form looks for its settings file as it is built.
        m_home = std::make_unique<TestSupport::ConfigHome>();
        m_form = std::make_unique<TForm1>();
    }

    void cleanup()
    {
        // The form goes first because its destructor saves, and the home it saves into must still
        // be there. Resetting a form that the test has already destroyed does nothing.
        m_form.reset();
        m_home.reset();
    }

    void controlTree_data();
    void controlTree();
    void labelsSizeToTheirText();
    void windowSettings();
    void rulers();
    void hintsOnlyOnTheToolbar();
    void nothingButTheLineControlsTakesFocus();
    void tabOrder();
    void resizing_data();
    void resizing();
    void lineOneIsLocked();
    void defaultFontsInEveryDialog();
    void lineFontButtonChangesOnlyItsLine();
    void cancelChangesNothing();
    void fontSetupGivesEveryLineTheFont();
    void lineFontAfterFontSetup();
    void styleStaysInTheDialog();
    void printUsesTheControlsUnderTheBusyCursor();
    void sizeOfNoPointsPrintsAndShowsAtTheDefault_data();
    void sizeOfNoPointsPrintsAndShowsAtTheDefault();
    void failedPrintIsReportedAndTheCursorRestored();
    void aboutShowsTheDialogModally();
    void exitClosesWithoutSaving();
    void showsTheLoadedLayout();
    void savesWhatTheUserTyped();
    void failedSaveIsReportedAndShutdownCarriesOn();
    void printerSetupCancelChangesNothing();
    void printerSetupChoiceServesEveryLaterPrint();

private:
    // Declared ahead of the form, so that even without cleanup() members are destroyed form first,
    // home last.
    std::unique_ptr<TestSupport::ConfigHome> m_home;
    std::unique_ptr<TForm1> m_form;
};

void TestUnit1::controlTree_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");

    // Adds one row named after the control. The geometry is relative to the parent given, not to
    // the window; caption and enabled default to what most of the plain controls have.
    auto row = [](const QString &name, const char *kind, const char *parent, QRect g,
                  const QString &caption = QString(), bool enabled = true) {
        QTest::newRow(qPrintable(name)) << name << QString::fromLatin1(kind)
                                        << QString::fromLatin1(parent) << g << caption << enabled;
    };
    row(QStringLiteral("Panel1"), "BevelPanel", "Form1", QRect(0, 0, 555, 38));
    row(QStringLiteral("StatusBar1"), "QStatusBar", "Form1", QRect(0, 378, 555, 19));
    row(QStringLiteral("HKRuler1"), "THKRuler", "Form1", QRect(0, 38, 18, 340));
    row(QStringLiteral("Panel2"), "QWidget", "Form1", QRect(18, 38, 537, 340));
    row(QStringLiteral("HKRuler2"), "THKRuler", "Panel2", QRect(0, 0, 537, 20));
    row(QStringLiteral("Panel3"), "BevelPanel", "Panel2", QRect(0, 20, 537, 320));

    // The first four buttons stand 88 apart; the fifth is set off from them, with a gap from 353
    // to 448.
    const int lefts[] = {8, 96, 184, 272, 448};
    const QString captions[] = {QStringLiteral("打印设置"), QStringLiteral("字体设置"),
                                QStringLiteral("打印输出"), QStringLiteral("关于软件"),
                                QStringLiteral("退出程序")};
    for (int i = 0; i < 5; ++i)
        row(QStringLiteral("SpeedButton%1").arg(i + 1), "QToolButton", "Panel1",
            QRect(lefts[i], 8, 81, 22), captions[i]);

    for (int n = 1; n <= 10; ++n) {
        const int top = 40 + 24 * (n - 1);
        row(rowName("CheckBox", n), "QCheckBox", "Panel3", QRect(8, top, 73, 17),
            QStringLiteral("%1.第一行").arg(n, 2, 10, QLatin1Char('0')), n != 1);
        row(rowName("hEdit", n), "QLineEdit", "Panel3", QRect(96, top, 57, 20));
        row(rowName("zEdit", n), "QLineEdit", "Panel3", QRect(168, top, 57, 20));
        row(rowName("font", n), "QToolButton", "Panel3", QRect(232, top, 23, 22));
        row(rowName("wEdit", n), "QLineEdit", "Panel3", QRect(264, top, 265, 20), QString(),
            n != 1);
    }
    row(QStringLiteral("Edit1"), "QLineEdit", "Panel3", QRect(168, 288, 57, 20));
    row(QStringLiteral("Edit2"), "QLineEdit", "Panel3", QRect(328, 288, 57, 20));
}

void TestUnit1::controlTree()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(bool, enabled);

    // Found by object name at any depth; the parent is then checked separately, so a control moved
    // to another panel fails even with the right geometry.
    QWidget *w = m_form->findChild<QWidget *>(name);
    QVERIFY2(w, qPrintable(name));
    QCOMPARE(QString::fromLatin1(w->metaObject()->className()), kind);
    QCOMPARE(w->parentWidget()->objectName(), parent);
    QCOMPARE(w->geometry(), geometry);
    QCOMPARE(w->isEnabled(), enabled);
    // The form is never shown here, so isVisible() would be false throughout. This asks whether
    // the control would appear once the form does.
    QVERIFY(w->isVisibleTo(m_form.get()));
    // Captions are compared for buttons only; the other kinds leave the column empty and it is not
    // looked at.
    if (auto *b = qobject_cast<QAbstractButton *>(w)) {
        QCOMPARE(b->text(), caption);
        // Glyphs on every button, and no keyboard accelerators.
        if (kind == QLatin1String("QToolButton")) {
            QVERIFY(!b->icon().isNull());
            QCOMPARE(b->iconSize(), QSize(16, 16));
        }
        QVERIFY(!b->text().contains(QLatin1Char('&')));
    }
    if (auto *t = qobject_cast<QToolButton *>(w)) {
        const bool toolbar = parent == QLatin1String("Panel1");
        QCOMPARE(t->autoRaise(), toolbar); // flat on the toolbar, raised in the rows
        QCOMPARE(t->toolButtonStyle(),
                 toolbar ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    }
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        // Any text of any length, as typed.
        QVERIFY(!e->validator());
        QCOMPARE(e->maxLength(), std::numeric_limits<int>::max()); // not Qt's 32767
        QVERIFY(!e->isReadOnly());
    }
}

void TestUnit1::labelsSizeToTheirText()
{
    // The labels are missing from the controlTree rows because their size follows from the font
    // and has no fixed number. Position and caption are exact, and only the width is given a
    // range.
    const struct
    {
        const char *name;
        QPoint at;
        const char16_t *caption;
    } labels[] = {
        {"Label1", {8, 16}, u"打印行数控制"},
        {"Label2", {96, 16}, u"横坐标[mm]"},
        {"Label3", {168, 16}, u"纵坐标[mm]"},
        {"Label4", {344, 16}, u"打印输出各行文字"},
        {"Label5", {8, 292}, u"打印输出物理坐标偏移[mm]"},
        {"Label6", {232, 292}, u"X横坐标[mm]"},
        {"Label7", {392, 292}, u"Y纵坐标[mm]"},
    };
    for (const auto &l : labels) {
        auto *label = part<QLabel>(m_form.get(), QString::fromLatin1(l.name));
        QCOMPARE(label->parentWidget()->objectName(), QStringLiteral("Panel3"));
        QCOMPARE(label->pos(), l.at);
        QCOMPARE(label->text(), QString::fromUtf16(l.caption));
        const QSize text = label->fontMetrics().size(Qt::TextSingleLine, label->text());
        // Up to four pixels of slack: a caption measured at 72 may have a label 72 to 76 wide. A
        // narrower label would cut its text off.
        QVERIFY2(label->width() >= text.width() && label->width() <= text.width() + 4, l.name);
    }
}

void TestUnit1::windowSettings()
{
    TForm1 &f = *m_form;
    QVERIFY(f.isWindow());
    QCOMPARE(f.size(), QSize(555, 397));
    QVERIFY(f.windowTitle().startsWith(QStringLiteral("『Velmora』V2.2 ")));
    // Something must follow the title and the space; startsWith alone would also accept the bare
    // prefix.
    QVERIFY(f.windowTitle().size() > QStringLiteral("『Velmora』V2.2 ").size());
    QVERIFY(!f.windowTitle().contains(QLatin1Char('\n')));
    QVERIFY(f.windowTitle().contains(QStringLiteral("example.com")));
    // The taskbar's text: the application title alone.
    QCOMPARE(f.windowIconText(), QStringLiteral("『Velmora』V2.2"));
    // The display name falls back to the application name while none is set, so the two being
    // equal means there is no separate one.
    QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    QCOMPARE(f.font().pixelSize(), 12);
    QCOMPARE(f.font().family(), FaceNames::resolve(QStringLiteral("宋体")));
    QVERIFY(!f.font().bold() && !f.font().italic() && !f.font().underline());
    // Every control uses the window's font.
    for (QWidget *w : f.findChildren<QWidget *>()) {
        // findChildren also returns the contents of the owned font dialogs, which are windows of
        // their own; they and the rulers are exempt.
        if (qobject_cast<THKRuler *>(w) || w->window() != &f)
            continue;
        QVERIFY2(w->font() == f.font(),
                 qPrintable(w->objectName() + QLatin1Char(' ') + w->metaObject()->className()));
    }
    QVERIFY(!f.windowIcon().isNull());
    QCOMPARE(f.windowIcon().pixmap(32, 32).size(), QSize(32, 32));
    const Qt::WindowFlags flags = f.windowFlags();
    QVERIFY(!(flags & Qt::FramelessWindowHint));
    QVERIFY(!(flags & Qt::MSWindowsFixedSizeDialogHint));
    // With no minimum size the window can shrink below its design size, as the "narrower and
    // shorter" resizing row does.
    QCOMPARE(f.minimumSize(), QSize(0, 0));
    QVERIFY(f.findChildren<QMenuBar *>().isEmpty());
    // The work area is in the window colour, the rest in button face.
    QCOMPARE(f.Panel3->backgroundRole(), QPalette::Base);
    QVERIFY(f.Panel3->autoFillBackground());
    QCOMPARE(f.Panel3->bevelOuter(), BevelPanel::bvLowered);
    QCOMPARE(f.Panel3->bevelInner(), BevelPanel::bvLowered);
    QCOMPARE(f.Panel1->bevelOuter(), BevelPanel::bvLowered);
    QCOMPARE(f.Panel1->bevelInner(), BevelPanel::bvRaised);
    auto *status = part<QLabel>(f.StatusBar1, QStringLiteral("StatusText"));
    QCOMPARE(status->text(), statusLineText());
    QVERIFY(statusLineText().contains(QStringLiteral("QQ:")));
    QVERIFY(!statusLineText().contains(QLatin1Char('\n')));
    // Eleven font dialogs owned by the window, and nothing shown yet.
    for (int i = 0; i <= 10; ++i) {
        // Dialogs 1 to 10 go with the lines of the same number; dialog 0 belongs to no line.
        auto *d = part<FontDialog>(&f, QStringLiteral("FontDialog%1").arg(i));
        QCOMPARE(d->parent(), &f);
        QVERIFY(!d->isVisible());
    }
}

void TestUnit1::rulers()
{
    THKRuler *v = m_form->HKRuler1;
    QCOMPARE(v->Orientation(), trVertical);
    QCOMPARE(v->StartNumber(), 0);
    QCOMPARE(v->LengthNumber(), 6);
    QCOMPARE(v->MyAlign(), alLeft);
    THKRuler *h = m_form->HKRuler2;
    QCOMPARE(h->Orientation(), trHorizontal);
    QCOMPARE(h->StartNumber(), 0);
    QCOMPARE(h->LengthNumber(), 11);
    QCOMPARE(h->MyAlign(), alTop);
    // A ruler without a native window is painted as part of the form's own window.
    QVERIFY(!v->testAttribute(Qt::WA_NativeWindow));
    QVERIFY(!h->testAttribute(Qt::WA_NativeWindow));
}

void TestUnit1::hintsOnlyOnTheToolbar()
{
    const QStringList hints = {QStringLiteral("设置打印机和纸张"),
                               QStringLiteral("设置打印输出字体"),
                               QStringLiteral("开始打印任务输出"), QStringLiteral("软件版本信息"),
                               QStringLiteral("退出本软件")};
    // Counts the hints as well as checking them. The loop alone would pass if a button had lost
    // its hint, since controls without one are skipped.
    int withHint = 0;
    for (QWidget *w : m_form->findChildren<QWidget *>()) {
        if (w->toolTip().isEmpty())
            continue;
        ++withHint;
        const QString name = w->objectName();
        QVERIFY2(name.startsWith(QStringLiteral("SpeedButton")), qPrintable(name));
        // "SpeedButton" is 11 characters long, so mid(11) leaves the number: SpeedButton3 gives 3
        // and is compared with hints.at(2).
        QCOMPARE(w->toolTip(), hints.at(name.mid(11).toInt() - 1));
    }
    QCOMPARE(withHint, 5);
    for (int n = 1; n <= 10; ++n)
        QVERIFY(part<QToolButton>(m_form.get(), rowName("font", n))->text().isEmpty());
}

void TestUnit1::nothingButTheLineControlsTakesFocus()
{
    for (QWidget *w : m_form->findChildren<QWidget *>()) {
        // The font dialogs' fields may take the focus, being in other windows. Disabled controls
        // are still examined, since a focus policy does not depend on being enabled.
        if (w->window() != m_form.get() || w->focusPolicy() == Qt::NoFocus)
            continue;
        const QString name = w->objectName();
        // Font buttons are deliberately not in this list: a click on one, or on a toolbar button,
        // must leave the focus in the field being edited.
        const bool lineControl = name.startsWith(QStringLiteral("CheckBox")) ||
                                 name.startsWith(QStringLiteral("hEdit")) ||
                                 name.startsWith(QStringLiteral("zEdit")) ||
                                 name.startsWith(QStringLiteral("wEdit")) ||
                                 name == QStringLiteral("Edit1") || name == QStringLiteral("Edit2");
        QVERIFY2(lineControl, qPrintable(name + QStringLiteral(" takes the focus")));
    }
}

void TestUnit1::tabOrder()
{
    m_form->show();
    // There is no focus widget until the window is active, and the loop below relies on one.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    m_form->CheckBox[1]->setFocus();
    QStringList visited;
    // Walks with Tab until it is back at the start. A full round has 9 + 10 + 10 + 9 + 2 = 40
    // stops; the limit of 50 ends the walk if the chain never returns.
    for (int i = 0; i < 50; ++i) {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        visited << focus->objectName();
        QTest::keyClick(focus, Qt::Key_Tab);
        if (QApplication::focusWidget() == m_form->CheckBox[1])
            break;
    }
    QStringList expected;
    for (int n = 2; n <= 10; ++n)
        expected << rowName("CheckBox", n);
    for (int n = 1; n <= 10; ++n)
        expected << rowName("hEdit", n);
    for (int n = 1; n <= 10; ++n)
        expected << rowName("zEdit", n);
    for (int n = 2; n <= 10; ++n)
        expected << rowName("wEdit", n);
    expected << QStringLiteral("Edit1") << QStringLiteral("Edit2");
    QCOMPARE(visited, expected);
}

void TestUnit1::resizing_data()
{
    // The design size is 555x397, so the rows stand for changes of +200,+100, then -100,-50, then
    // +345,0 and 0,+203.
    QTest::addColumn<QSize>("size");
    QTest::newRow("wider and taller") << QSize(755, 497);
    QTest::newRow("narrower and shorter") << QSize(455, 347);
    QTest::newRow("wider only") << QSize(900, 397);
    QTest::newRow("taller only") << QSize(555, 600);
}

void TestUnit1::resizing()
{
    QFETCH(QSize, size);
    TForm1 &f = *m_form;
    // Taken at the design size, before the window is shown, so that each control can be compared
    // with its own earlier place.
    QHash<QWidget *, QRect> before;
    for (QWidget *w : f.findChildren<QWidget *>())
        before.insert(w, w->geometry());
    f.show();
    f.resize(size);
    QCOMPARE(f.size(), size);
    // Signed differences: at 455x347 they are -100 and -50, and the same sums below then describe
    // shrinking.
    const int dw = size.width() - 555, dh = size.height() - 397;

    QCOMPARE(f.Panel1->geometry(), QRect(0, 0, 555 + dw, 38));
    QCOMPARE(f.StatusBar1->geometry(), QRect(0, 378 + dh, 555 + dw, 19));
    QCOMPARE(f.HKRuler1->geometry(), QRect(0, 38, 18, 340 + dh));
    QCOMPARE(f.Panel2->geometry(), QRect(18, 38, 537 + dw, 340 + dh));
    QCOMPARE(f.HKRuler2->geometry(), QRect(0, 0, 537 + dw, 20));
    QCOMPARE(f.Panel3->geometry(), QRect(0, 20, 537 + dw, 320 + dh));
    // Only the width follows the window: at 755 wide a text box goes from 265 to 465. Left edge,
    // top and height are fixed, however tall the window gets.
    for (int i = 0; i < 10; ++i)
        QCOMPARE(f.wEdit[i]->geometry(), QRect(264, 40 + 24 * i, 265 + dw, 20));

    // Every other control of the design keeps its place and size.
    QSet<QWidget *> moving = {f.Panel1, f.StatusBar1, f.HKRuler1, f.Panel2, f.HKRuler2, f.Panel3};
    for (QLineEdit *e : f.wEdit)
        moving.insert(e);
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        QWidget *w = it.key();
        // Skips what was checked above, the dialogs, which are windows of their own, the status
        // bar's contents and unnamed inner widgets.
        if (moving.contains(w) || w->isWindow() || w->parentWidget() == f.StatusBar1 ||
            w->objectName().isEmpty())
            continue;
        QVERIFY2(w->geometry() == it.value(), qPrintable(w->objectName()));
    }
}

void TestUnit1::lineOneIsLocked()
{
    TForm1 &f = *m_form;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QCheckBox *check = f.CheckBox[0];
    QLineEdit *text = f.wEdit[0];
    const bool wasChecked = check->isChecked();
    const QString wasText = text->text();
    QVERIFY(wasChecked);
    QCOMPARE(wasText, defaultGreeting());

    // Aimed at the box's indicator at its left end, where a click would toggle an enabled check
    // box. Space tries the same from the keyboard.
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, 8));
    QTest::keyClick(check, Qt::Key_Space);
    QTest::mouseClick(text, Qt::LeftButton);
    QTest::keyClicks(text, "xyz");
    QCOMPARE(check->isChecked(), wasChecked);
    QCOMPARE(text->text(), wasText);
    QVERIFY(!check->hasFocus() && !text->hasFocus());

    // Its X and Y boxes work like those of the other lines.
    QTest::mouseClick(f.hEdit[0], Qt::LeftButton);
    typeInto(f.hEdit[0], QStringLiteral("12"));
    QCOMPARE(f.hEdit[0]->text(), QStringLiteral("12"));
    // Goes through currentLayout() as well, to show that the typed X reaches the layout while the
    // locked parts of the same line keep their values.
    QCOMPARE(f.currentLayout().line(1).X, QStringLiteral("12"));
    QCOMPARE(f.currentLayout().line(1).Enabled, wasChecked);
    QCOMPARE(f.currentLayout().line(1).Text, wasText);
}

void TestUnit1::defaultFontsInEveryDialog()
{
    for (int i = 0; i <= 10; ++i) {
        // No settings file exists in the new home, so these are the built-in defaults. Index 0 is
        // included: the dialog that belongs to no line starts out like the others.
        const FontDescription &d = m_form->FontDialogs[i]->description();
        QCOMPARE(d.name, QStringLiteral("宋体"));
        QCOMPARE(d.size, 9);
        QCOMPARE(d.charset, GB2312_CHARSET);
        QVERIFY(!d.bold && !d.italic && !d.underline && !d.strikeOut);
        QCOMPARE(d.color, QApplication::palette().color(QPalette::WindowText));
    }
}

void TestUnit1::lineFontButtonChangesOnlyItsLine()
{
    TForm1 &f = *m_form;
    f.show();
    const TCardLayout before = f.currentLayout();
    ModalHelper modal;
    // Armed before the click, because the click opens the dialog modally and returns only after
    // the dialog has closed.
    answerFontDialog(modal, QStringLiteral("黑体"), QStringLiteral("14"), true);
    QTest::mouseClick(f.fontButton[2], Qt::LeftButton);
    QVERIFY(modal.fired());

    const TCardLayout after = f.currentLayout();
    QCOMPARE(after.line(3).Font.Name, QStringLiteral("黑体"));
    QCOMPARE(after.line(3).Font.Size, 14);
    // A single line's choice must not leak into the font kept for all lines.
    QCOMPARE(after.AllLinesFont, before.AllLinesFont);
    for (int n = 1; n <= 10; ++n) {
        if (n != 3)
            QCOMPARE(after.line(n).Font, before.line(n).Font);
        // The invariant: every dialog shows its font's face and size.
        QCOMPARE(f.FontDialogs[n]->faceName(), after.line(n).Font.Name);
        QCOMPARE(f.FontDialogs[n]->size(), after.line(n).Font.Size);
    }

    // Row 9's button is the one spelt differently; it works like the others.
    answerFontDialog(modal, QStringLiteral("DejaVu Sans"), QStringLiteral("11"), true);
    QTest::mouseClick(part<QToolButton>(&f, QStringLiteral("fony9")), Qt::LeftButton);
    QVERIFY(modal.fired());
    QCOMPARE(f.currentLayout().line(9).Font, (TPrintFont{QStringLiteral("DejaVu Sans"), 11}));
    QCOMPARE(f.currentLayout().line(3).Font.Name, QStringLiteral("黑体"));
}

void TestUnit1::cancelChangesNothing()
{
    TForm1 &f = *m_form;
    f.show();
    const TCardLayout before = f.currentLayout();
    QList<FontDescription> dialogs;
    // The layout holds only face and size, so a bold that survived Cancel would not show in it.
    // The full descriptions are kept for that reason.
    for (FontDialog *d : f.FontDialogs)
        dialogs << d->description();
    ModalHelper modal;
    // Not ok, but bold: face, size and style are all changed before Cancel is clicked, so there is
    // something to discard.
    answerFontDialog(modal, QStringLiteral("DejaVu Serif"), QStringLiteral("20"), false, true);
    QTest::mouseClick(f.fontButton[4], Qt::LeftButton);
    QVERIFY(modal.fired());
    answerFontDialog(modal, QStringLiteral("DejaVu Serif"), QStringLiteral("20"), false, true);
    QTest::mouseClick(f.SpeedButton2, Qt::LeftButton);
    QVERIFY(modal.fired());
    QCOMPARE(f.currentLayout(), before);
    for (int i = 0; i <= 10; ++i)
        QCOMPARE(f.FontDialogs[i]->description(), dialogs.at(i));
}

void TestUnit1::fontSetupGivesEveryLineTheFont()
{
    TForm1 &f = *m_form;
    f.show();
    // Line 4 has a style of its own in its dialog; Font setup keeps it there.
    ModalHelper modal;
    // Bold and OK. The face and size chosen here are overwritten by the font setup below; only the
    // bold should outlast it.
    answerFontDialog(modal, QStringLiteral("DejaVu Sans"), QStringLiteral("10"), true, true);
    QTest::mouseClick(f.fontButton[3], Qt::LeftButton);
    QVERIFY(modal.fired());

    answerFontDialog(modal, QStringLiteral("黑体"), QStringLiteral("16"), true);
    QTest::mouseClick(f.SpeedButton2, Qt::LeftButton);
    QVERIFY(modal.fired());
    const TPrintFont chosen{QStringLiteral("黑体"), 16};
    const TCardLayout after = f.currentLayout();
    QCOMPARE(after.AllLinesFont, chosen);
    for (int n = 1; n <= 10; ++n) {
        QCOMPARE(after.line(n).Font, chosen);
        QCOMPARE(f.FontDialogs[n]->faceName(), chosen.Name);
        QCOMPARE(f.FontDialogs[n]->size(), chosen.Size);
    }
    QVERIFY(f.FontDialogs[4]->description().bold);
    QVERIFY(!f.FontDialogs[5]->description().bold);

    // Line 5's dialog opens on the new font.
    QString face, size;
    // Reads the fields the user would see, then rejects so that looking changes nothing. The
    // description alone would not prove that the edits were refreshed.
    modal.onNext<FontDialog>([&](FontDialog *d) {
        face = part<QLineEdit>(d, QStringLiteral("faceEdit"))->text();
        size = part<QLineEdit>(d, QStringLiteral("sizeEdit"))->text();
        d->reject();
    });
    QTest::mouseClick(f.fontButton[4], Qt::LeftButton);
    QVERIFY(modal.fired());
    QCOMPARE(face, chosen.Name);
    QCOMPARE(size, QStringLiteral("16"));
}

void TestUnit1::lineFontAfterFontSetup()
{
    TForm1 &f = *m_form;
    f.show();
    ModalHelper modal;
    answerFontDialog(modal, QStringLiteral("黑体"), QStringLiteral("16"), true);
    QTest::mouseClick(f.SpeedButton2, Qt::LeftButton);
    answerFontDialog(modal, QStringLiteral("DejaVu Serif"), QStringLiteral("12"), true);
    QTest::mouseClick(f.fontButton[1], Qt::LeftButton);
    QVERIFY(modal.fired());
    const TCardLayout after = f.currentLayout();
    QCOMPARE(after.line(2).Font, (TPrintFont{QStringLiteral("DejaVu Serif"), 12}));
    for (int n = 1; n <= 10; ++n) {
        if (n != 2)
            QCOMPARE(after.line(n).Font, (TPrintFont{QStringLiteral("黑体"), 16}));
    }
    QCOMPARE(after.AllLinesFont, (TPrintFont{QStringLiteral("黑体"), 16}));
}

void TestUnit1::styleStaysInTheDialog()
{
    TForm1 &f = *m_form;
    f.show();
    ModalHelper modal;
    modal.onNext<FontDialog>([](FontDialog *d) {
        part<QListWidget>(d, QStringLiteral("styleList"))->setCurrentRow(3);
        part<QCheckBox>(d, QStringLiteral("underline"))->setChecked(true);
        auto *color = part<QComboBox>(d, QStringLiteral("color"));
        // findText gives -1 for a name that is not in the list, which would clear the selection
        // and make the colour check below fail.
        color->setCurrentIndex(color->findText(QStringLiteral("蓝色")));
        QTest::mouseClick(part<QPushButton>(d, QStringLiteral("okButton")), Qt::LeftButton);
    });
    QTest::mouseClick(f.fontButton[6], Qt::LeftButton);
    QVERIFY(modal.fired());
    const FontDescription &d = f.FontDialogs[7]->description();
    // Bold and italic come together from the one style row; underline is a separate box.
    QVERIFY(d.bold && d.italic && d.underline);
    QCOMPARE(d.color, QColor(0, 0, 255));
    // Only the face and size reach the layout.
    QCOMPARE(f.currentLayout().line(7).Font, (TPrintFont{QStringLiteral("宋体"), 9}));
}

void TestUnit1::printUsesTheControlsUnderTheBusyCursor()
{
    TForm1 &f = *m_form;
    f.show();
    RecordingPrinter printer;
    QList<bool> busy; // was the busy cursor up at each call
    // Sampled inside each call the printer receives, which is the only time the cursor can be seen
    // while the click is still being handled.
    printer.onCall = [&](const QString &) { busy << (f.cursor().shape() == Qt::BusyCursor); };
    f.setPrinterDevice(&printer);
    QTest::mouseClick(f.CheckBox[1], Qt::LeftButton);
    typeInto(f.hEdit[1], QStringLiteral("60"));
    typeInto(f.zEdit[1], QStringLiteral("80"));
    typeInto(f.wEdit[1], QStringLiteral("优秀学员"));
    QVERIFY(f.CheckBox[1]->isChecked());

    QTest::mouseClick(f.SpeedButton3, Qt::LeftButton);
    QVERIFY(printer.texts().contains(QStringLiteral("优秀学员")));
    // The job's font starts afresh; then one document, before anything is drawn.
    QCOMPARE(printer.calls.first(), QStringLiteral("resetFont"));
    QCOMPARE(printer.calls.at(1), QStringLiteral("BeginDoc"));
    QCOMPARE(printer.calls.last(), QStringLiteral("EndDoc"));
    QCOMPARE(printer.calls.count(QStringLiteral("BeginDoc")), 1);
    // An empty list would pass as well, but the text found above proves that calls were made.
    QVERIFY(!busy.contains(false));
    QCOMPARE(f.cursor().shape(), Qt::ArrowCursor);
}

void TestUnit1::sizeOfNoPointsPrintsAndShowsAtTheDefault_data()
{
    QTest::addColumn<QByteArray>("stored");
    // Zero and a negative number stand for the two ways a stored size can be no point size at all.
    QTest::newRow("fontsize2=0") << QByteArray("0");
    QTest::newRow("fontsize2=-12") << QByteArray("-12");
}

void TestUnit1::sizeOfNoPointsPrintsAndShowsAtTheDefault()
{
    // Line 2 of the certificate, its size edited by hand: it prints and its
    // dialog opens at 9 points, and the file gets back what it held.
    QFETCH(QByteArray, stored);
    // The default form must go before the file is written: its destructor saves, and would
    // overwrite the edited settings if it ran later.
    m_form.reset();
    const QString file = SettingsFilePath(SettingsFileName());
    QByteArray settings = readFile(TestSupport::dataPath(QStringLiteral("ui/certificate.ini")));
    // Guards the replacement, which would silently do nothing if the line were absent. The
    // newlines on both sides tie the match to the whole line.
    QVERIFY(settings.contains("\nfontsize2=14\n"));
    settings.replace("\nfontsize2=14\n", "\nfontsize2=" + stored + "\n");
    {
        QFile out(file);
        // The braces around this close the file, and so flush it, before the new form reads it.
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(settings), settings.size());
    }
    m_form = std::make_unique<TForm1>();
    TForm1 &f = *m_form;
    f.show();
    RecordingPrinter printer;
    f.setPrinterDevice(&printer);
    QTest::mouseClick(f.SpeedButton3, Qt::LeftButton);
    qsizetype text = -1;
    for (qsizetype i = 0; i < printer.calls.size() && text < 0; ++i) {
        if (printer.calls.at(i).startsWith(QStringLiteral("TextOut ")) &&
            printer.calls.at(i).endsWith(QStringLiteral(" 优秀学员")))
            text = i;
    }
    // At least 1, because a size has to have been set before the text.
    QVERIFY(text >= 1);
    // The size the line's text was drawn in: the last one set before it.
    qsizetype size = text - 1;
    // Walks back from the text to the nearest size call. An earlier size might belong to another
    // line; the nearest one is in force when the text is drawn.
    while (size >= 0 && !printer.calls.at(size).startsWith(QStringLiteral("size ")))
        --size;
    QVERIFY(size >= 0);
    QCOMPARE(printer.calls.at(size), QStringLiteral("size 9"));

    ModalHelper modal;
    QString shown;
    modal.onNext<FontDialog>([&](FontDialog *d) {
        shown = part<QLineEdit>(d, QStringLiteral("sizeEdit"))->text();
        // Cancelled, because OK would hand the dialog's 9 to the line and the stored number would
        // be lost.
        QTest::mouseClick(part<QPushButton>(d, QStringLiteral("cancelButton")), Qt::LeftButton);
    });
    QTest::mouseClick(f.fontButton[1], Qt::LeftButton);
    QVERIFY(modal.fired());
    QCOMPARE(shown, QStringLiteral("9"));
    // The layout still holds 0 or -12. The default is applied on printing and showing only, so the
    // saved file can match byte for byte.
    QCOMPARE(f.currentLayout().line(2).Font.Size, stored.toInt());

    m_form.reset();
    QCOMPARE(readFile(file), settings);
}

void TestUnit1::failedPrintIsReportedAndTheCursorRestored()
{
    TForm1 &f = *m_form;
    f.show();
    RecordingPrinter printer;
    QList<bool> busy; // was the busy cursor up at each call
    printer.onCall = [&](const QString &) { busy << (f.cursor().shape() == Qt::BusyCursor); };
    f.setPrinterDevice(&printer);
    QTest::mouseClick(f.CheckBox[3], Qt::LeftButton);
    typeInto(f.hEdit[3], QStringLiteral("12.5"));
    ModalHelper modal;
    Report report;
    // Starts true, so the test fails if the report never appears and this is never sampled.
    bool busyDuringReport = true;
    modal.onNext<QMessageBox>([&](QMessageBox *box) {
        report.shown = true;
        report.caption = box->windowTitle();
        report.text = box->text();
        report.icon = box->icon();
        // Read while the box is open: the user must be able to answer it under a normal cursor,
        // not after closing it.
        busyDuringReport = f.cursor().shape() == Qt::BusyCursor;
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    QTest::mouseClick(f.SpeedButton3, Qt::LeftButton);
    QVERIFY(report.shown);
    QCOMPARE(report.caption, QStringLiteral("『Velmora』V2.2"));
    QCOMPARE(report.text, QStringLiteral("'12.5' is not a valid integer value."));
    QCOMPARE(report.icon, QMessageBox::Critical);
    // The document was ended before the cursor came back and the report showed.
    QCOMPARE(printer.calls.last(), QStringLiteral("EndDoc"));
    QVERIFY(!busy.contains(false));
    QVERIFY(!busyDuringReport);
    QCOMPARE(f.cursor().shape(), Qt::ArrowCursor);
    // The window carries on, with what the controls held.
    QVERIFY(f.isVisible());
    // The rejected value is still there for the user to correct; nothing was cleared or rounded.
    QCOMPARE(f.hEdit[3]->text(), QStringLiteral("12.5"));
    QVERIFY(f.CheckBox[3]->isChecked());
}

void TestUnit1::aboutShowsTheDialogModally()
{
    TForm1 &f = *m_form;
    f.show();
    TForm2 about;
    f.setAboutDialog(&about);
    ModalHelper modal;
    bool modalShown = false;
    modal.onNext<TForm2>([&](TForm2 *d) {
        // Three conditions in one: it is the instance handed over and not a new one, it is modal,
        // and it is the window that now takes the input.
        modalShown = d == &about && d->isModal() && QApplication::activeModalWidget() == d;
        d->accept();
    });
    QTest::mouseClick(f.SpeedButton4, Qt::LeftButton);
    QVERIFY(modal.fired());
    QVERIFY(modalShown);
    // Closing only hides the dialog, which is what lets the second click show the same instance.
    QVERIFY(!about.isVisible());
    // The same instance again.
    modal.onNext<TForm2>([&](TForm2 *d) { d->accept(); });
    QTest::mouseClick(f.SpeedButton4, Qt::LeftButton);
    QVERIFY(modal.fired());
}

void TestUnit1::exitClosesWithoutSaving()
{
    TForm1 &f = *m_form;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    const QString file = SettingsFilePath(f.settingsFileName());
    // Nothing has been saved yet, so a file found later must come from this form.
    QVERIFY(!QFile::exists(file));
    typeInto(f.Edit1, QStringLiteral("3"));
    QTest::mouseClick(f.SpeedButton5, Qt::LeftButton);
    // The button hides the window but does not destroy the form. Saving belongs to the destructor,
    // hence no file until the reset below.
    QVERIFY(!f.isVisible());
    QVERIFY(!QFile::exists(file));
    m_form.reset();
    QVERIFY(QFile::exists(file));
}

void TestUnit1::showsTheLoadedLayout()
{
    // Destroying the default form writes a settings file, which copyFile then replaces. Done the
    // other way round, the defaults would overwrite the certificate.
    m_form.reset();
    const QString file = SettingsFilePath(SettingsFileName());
    copyFile(TestSupport::dataPath(QStringLiteral("ui/certificate.ini")), file);
    m_form = std::make_unique<TForm1>();
    TForm1 &f = *m_form;
    QVERIFY(f.CheckBox[0]->isChecked());
    QVERIFY(f.CheckBox[1]->isChecked());
    QVERIFY(!f.CheckBox[2]->isChecked());
    QCOMPARE(f.wEdit[0]->text(), QStringLiteral("荣誉证书"));
    QCOMPARE(f.hEdit[1]->text(), QStringLiteral("60"));
    QCOMPARE(f.zEdit[1]->text(), QStringLiteral("80"));
    QCOMPARE(f.wEdit[1]->text(), QStringLiteral("优秀学员"));
    QCOMPARE(f.Edit1->text(), QStringLiteral("0"));
    QCOMPARE(f.Edit2->text(), QStringLiteral("-2"));
    // The font dialogs took the loaded faces and sizes, nothing else.
    QCOMPARE(f.FontDialogs[2]->faceName(), QStringLiteral("黑体"));
    QCOMPARE(f.FontDialogs[2]->size(), 14);
    // The file's face and size are merged into the dialog's description; charset and style keep
    // their defaults.
    QCOMPARE(f.FontDialogs[2]->description().charset, GB2312_CHARSET);
    QVERIFY(!f.FontDialogs[2]->description().bold);
    QCOMPARE(f.FontDialogs[1]->faceName(), QStringLiteral("宋体"));
    QCOMPARE(f.FontDialogs[0]->size(), 9);
    QCOMPARE(f.currentLayout().line(2).Font, (TPrintFont{QStringLiteral("黑体"), 14}));

    // The file is not read again: a change on disk meanwhile is not seen, and
    // the run's layout overwrites it at the end.
    QFile::remove(file);
    QVERIFY(QFile::copy(TestSupport::dataPath(QStringLiteral("ui/typed-line2.ini")), file));
    f.show();
    QCOMPARE(f.wEdit[0]->text(), QStringLiteral("荣誉证书"));
    m_form.reset();
    // Byte for byte the certificate again: the changed file on disk left no trace, and loading
    // followed by saving loses nothing.
    QCOMPARE(readFile(file), dataFile(QStringLiteral("ui/certificate.ini")));
}

void TestUnit1::savesWhatTheUserTyped()
{
    TForm1 &f = *m_form;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    // From here on the edits are those held in typed-line2.ini; whatever is not touched has to be
    // saved with its default for the files to match.
    QTest::mouseClick(f.CheckBox[1], Qt::LeftButton);
    typeInto(f.hEdit[1], QStringLiteral("60"));
    typeInto(f.zEdit[1], QStringLiteral("80"));
    typeInto(f.wEdit[1], QStringLiteral("优秀学员"));
    typeInto(f.Edit2, QStringLiteral("-2"));
    ModalHelper modal;
    answerFontDialog(modal, QStringLiteral("黑体"), QStringLiteral("14"), true, true);
    QTest::mouseClick(f.fontButton[1], Qt::LeftButton);
    QVERIFY(modal.fired());
    // Asked for before the reset, since f refers to the form that is about to be destroyed.
    const QString file = SettingsFilePath(f.settingsFileName());
    m_form.reset();
    // Bold stayed in the dialog; the file holds face and size only.
    QCOMPARE(readFile(file), dataFile(QStringLiteral("ui/typed-line2.ini")));
}

void TestUnit1::failedSaveIsReportedAndShutdownCarriesOn()
{
    // A directory where the settings file should be: the save cannot replace it.
    const QString file = SettingsFilePath(m_form->settingsFileName());
    QVERIFY(QDir().mkpath(file));
    // A file inside makes the directory non-empty, so it cannot simply be removed or replaced as
    // an empty one could.
    QVERIFY(QFile::copy(TestSupport::dataPath(QStringLiteral("ui/typed-line2.ini")),
                        file + QStringLiteral("/keep")));
    ModalHelper modal;
    Report report;
    modal.onNext<QMessageBox>([&](QMessageBox *box) {
        report.shown = true;
        report.caption = box->windowTitle();
        report.text = box->text();
        report.icon = box->icon();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    // The save runs in the destructor, so the box opens from there and the handler must already be
    // armed. Coming back from this line is itself the proof that destruction went on.
    m_form.reset();
    QVERIFY(report.shown);
    QCOMPARE(report.caption, QStringLiteral("『Velmora』V2.2"));
    // The message names the bare file, not its full path.
    QCOMPARE(report.text, QStringLiteral("Unable to write to %1.").arg(SettingsFileName()));
    QCOMPARE(report.icon, QMessageBox::Critical);
    QVERIFY(QFileInfo(file).isDir());
}

namespace {

// The printer settings that the setup dialog could change, copied out so that before and after can
// be compared member by member.
struct PrinterState
{
    QString name;
    QPrinter::OutputFormat format;
    QString file;
    QPageLayout page;
    bool operator==(const PrinterState &) const = default;
};

PrinterState stateOf(const QPrinter &p)
{
    return {p.printerName(), p.outputFormat(), p.outputFileName(), p.pageLayout()};
}

// In the print dialog: picks printing to a PDF file of that name.
bool choosePdfFile(QPrintDialog *d, const QString &file)
{
    // Looked up by the object names inside Qt's own print dialog. If either is missing, the result
    // is false with nothing changed, and the caller's check on chose reports it.
    auto *printers = d->findChild<QComboBox *>(QStringLiteral("printers"));
    auto *name = d->findChild<QLineEdit *>(QStringLiteral("filename"));
    if (!printers || !name)
        return false;
    const int pdf = printers->count() - 1; // the file entry comes last
    // Confirms that the last entry really is the PDF one before it is chosen; otherwise a real
    // printer could be picked.
    if (!printers->itemText(pdf).contains(QStringLiteral("PDF")))
        return false;
    printers->setCurrentIndex(pdf);
    name->setText(file);
    return true;
}

} // namespace

void TestUnit1::printerSetupCancelChangesNothing()
{
    TForm1 &f = *m_form;
    f.show();
    // Taken from the printer as it stands instead of assuming defaults, because Printer() is
    // reached without going through this test's form.
    const PrinterState before = stateOf(Printer().qprinter());
    const QString pdf = m_home->filePath(QStringLiteral("card.pdf"));
    ModalHelper modal;
    QString name, title, ok, cancel;
    bool chose = false;
    modal.onNext<QPrintDialog>([&](QPrintDialog *d) {
        name = d->objectName();
        title = d->windowTitle();
        if (auto *buttons = d->findChild<QDialogButtonBox *>()) {
            ok = buttons->button(QDialogButtonBox::Ok)->text();
            cancel = buttons->button(QDialogButtonBox::Cancel)->text();
        }
        // The dialog is changed first and rejected second, so that Cancel has a choice to discard.
        chose = choosePdfFile(d, pdf);
        d->reject();
    });
    QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);
    QVERIFY(modal.fired());
    QCOMPARE(name, QStringLiteral("PrinterSetupDialog1"));
    QVERIFY(chose); // printing to a PDF file is one of the choices
    // A setup, not a print: OK prints nothing, so nothing may say it prints.
    QCOMPARE(title, QStringLiteral("打印设置"));
    QCOMPARE(ok, QStringLiteral("确定"));
    QCOMPARE(cancel, QStringLiteral("取消")); // Qt's own dialog, in Chinese
    QVERIFY(stateOf(Printer().qprinter()) == before);
    // Neither opening the dialog nor naming a file in it may create the file.
    QVERIFY(!QFile::exists(pdf));
}

void TestUnit1::printerSetupChoiceServesEveryLaterPrint()
{
    TForm1 &f = *m_form;
    f.show();
    const QString pdf = m_home->filePath(QStringLiteral("card.pdf"));
    ModalHelper modal;
    bool chose = false;
    modal.onNext<QPrintDialog>([&](QPrintDialog *d) {
        chose = choosePdfFile(d, pdf);
        d->accept();
    });
    QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);
    QVERIFY(modal.fired());
    QVERIFY(chose);
    // Read from Printer() after the dialog has closed, so the choice has outlived the dialog. The
    // test puts nothing back; it is declared last.
    QCOMPARE(Printer().qprinter().outputFormat(), QPrinter::PdfFormat);
    QCOMPARE(Printer().qprinter().outputFileName(), pdf);
    QVERIFY(!QFile::exists(pdf)); // OK prints nothing

    for (int i = 0; i < 2; ++i) {
        // Removed each time round, so the file found after the click comes from that print and not
        // the one before. Two rounds show that the choice is not used up by the first.
        QFile::remove(pdf);
        QTest::mouseClick(f.SpeedButton3, Qt::LeftButton);
        QVERIFY(QFile::exists(pdf));
        const QList<TestSupport::PdfPage> pages = TestSupport::pdfWords(pdf);
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages.first().words.size(), 1); // the greeting of line 1, one word
    }
}

int main(int argc, char *argv[])
{
    // The application object has to exist before any widget, and the translations are loaded
    // before the tests build their dialogs; the printer setup test expects the buttons in Chinese.
    Application app(argc, argv);
    Application::loadChineseTranslations();
    TestUnit1 test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_unit1.moc"
