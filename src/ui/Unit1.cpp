// Unit1: TForm1, the main window, with its commands and the line fonts.
#include "Unit1.h"

#include "AlignLayout.h"
#include "Application.h"
#include "BevelPanel.h"
#include "Canvas.h"
#include "FontDialog.h"
#include "Glyph.h"
#include "HKRuler.h"
#include "IconName.h"
#include "PrintCard.h"
#include "Printer.h"
#include "PrinterSetupDialog.h"
#include "Settings.h"
#include "Unit4.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QToolButton>
#include <limits>

namespace {

// The design's sizes, in pixels at 96 pixels per inch.
constexpr QSize designClientSize(555, 397);
// The size of Panel3 in the design, and the size the text fields' anchors are measured against.
constexpr QSize designWorkArea(537, 320);
constexpr int rowTop = 40;
constexpr int rowPitch = 24;

// The busy cursor over the window while it lives, the normal one afterwards,
// however the scope is left.
class BusyCursor
{
public:
    // The window must outlive this object, which keeps only a reference to it.
    explicit BusyCursor(QWidget &window) : m_window(window) { m_window.setCursor(Qt::BusyCursor); }
    // Drops the window's own cursor rather than restoring an earlier one, so a cursor set on the
    // window before would be lost.
    ~BusyCursor() { m_window.unsetCursor(); }
    // A copy's destructor would end the busy cursor while the original still lives.
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

private:
    QWidget &m_window;
};

// Returns the same pointer with its own type, so that a control can be created, named and stored
// in one expression.
template <typename Control> Control *named(Control *control, const QString &name)
{
    control->setObjectName(name);
    return control;
}

// No Qt layout places the label, so it is sized to its caption here, in the font it has from its
// parent. The window's font must therefore be set first, as buildWindow does.
QLabel *label(QWidget *parent, const QString &name, const QString &caption, int left, int top)
{
    auto *l = named(new QLabel(caption, parent), name);
    l->move(left, top);
    l->adjustSize();
    return l;
}

QLineEdit *edit(QWidget *parent, const QString &name, int left, int top, int width)
{
    auto *e = named(new QLineEdit(parent), name);
    // An edit box takes text of any length; Qt's default stops at 32767.
    e->setMaxLength(std::numeric_limits<int>::max());
    e->setGeometry(left, top, width, 20);
    e->setFrame(true);
    return e;
}

// The stem hEdit with 3 gives hEdit3.
QString numbered(const char *stem, int n)
{
    return QString::fromLatin1(stem) + QString::number(n);
}

} // namespace

QString mainWindowCaption()
{
    return QStringLiteral(
        "『Velmora』V2.2 主页:https://www.velmora.example.com 电话:010-5555-0100");
}

QFont mainWindowFont()
{
    // Nine points are 12 pixels at 96 per inch. The fixed 96, not the screen's density, matches
    // the pixel sizes of the design.
    return makeFont(QStringLiteral("宋体"), fontHeightForPoints(9, 96));
}

QIcon programIcon()
{
    // An XPM, which Qt reads itself: a PNG would bring the PNG and zlib code
    // into every start (~110 KiB resident) for one 32 x 32 picture.
    return QIcon(QPixmap::fromImage(Glyph::load(QStringLiteral(":/velmora/velmora-32.xpm"))));
}

QString statusLineText()
{
    return QStringLiteral("维尔莫拉软件工作室  https://www.velmora.example.com  QQ:10000000  "
                          "Tel:010-5555-0100");
}

// The order counts. buildWindow makes the panels that the toolbar and work area use as parents,
// setTabOrder needs the finished fields, and FormCreate fills both the fields and the font
// dialogs.
TForm1::TForm1(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Form1"));
    buildWindow();
    buildToolbar();
    buildWorkArea();
    setTabOrder();
    // One dialog more than there are lines: 0 sets the font of all lines at once, 1 to LineCount
    // belong to the line of that number.
    for (int i = 0; i <= LineCount; ++i)
        FontDialogs[i] = named(new FontDialog(this), numbered("FontDialog", i));
    FormCreate();
}

// The child widgets are deleted only after this body, by QWidget's destructor, so FormDestroy can
// still read what the fields hold.
TForm1::~TForm1()
{
    // A destructor must not throw: a failed save goes to the error report and
    // shutdown carries on.
    Application::dispatch([this] { FormDestroy(); });
}

// Centres the window on its screen's free area at the first show only; a window hidden and shown
// again stays where the user put it.
void TForm1::showEvent(QShowEvent *event)
{
    if (!m_shownBefore) {
        m_shownBefore = true;
        if (const QScreen *s = screen()) {
            // The frame is used, not the client area, because move() places the frame's corner.
            QRect frame = frameGeometry();
            frame.moveCenter(s->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    QWidget::showEvent(event);
}

// Gives each part its design geometry, then its alignment. The heights fill the client area: 38
// for the toolbar, 340 for the middle and 19 for the status bar make 397; the widths 18 and 537
// make 555.
void TForm1::buildWindow()
{
    setWindowTitle(mainWindowCaption());
    // The taskbar and the minimised window show the application title, not
    // the whole caption with the maker's tail.
    setIconName(*this, Application::title());
    setWindowIcon(programIcon());
    setFont(mainWindowFont());
    resize(designClientSize);

    Panel1 = named(new BevelPanel(this), QStringLiteral("Panel1"));
    Panel1->setBevels(BevelPanel::bvLowered, BevelPanel::bvRaised);
    Panel1->setGeometry(0, 0, designClientSize.width(), 38);

    StatusBar1 = named(new QStatusBar(this), QStringLiteral("StatusBar1"));
    StatusBar1->setGeometry(0, designClientSize.height() - 19, designClientSize.width(), 19);
    // Made without a parent: addWidget gives it to the status bar, which then owns it. The stretch
    // of 1 lets it take the spare width.
    auto *status = named(new QLabel(statusLineText()), QStringLiteral("StatusText"));
    StatusBar1->addWidget(status, 1);

    HKRuler1 = named(new THKRuler(this), QStringLiteral("HKRuler1"));
    HKRuler1->setGeometry(0, 38, 18, 340);

    Panel2 = named(new QWidget(this), QStringLiteral("Panel2"));
    Panel2->setGeometry(18, 38, designWorkArea.width(), 340);

    HKRuler2 = named(new THKRuler(Panel2), QStringLiteral("HKRuler2"));
    HKRuler2->setGeometry(0, 0, designWorkArea.width(), 20);

    Panel3 = named(new BevelPanel(Panel2), QStringLiteral("Panel3"));
    Panel3->setBevels(BevelPanel::bvLowered, BevelPanel::bvLowered);
    Panel3->setBackgroundRole(QPalette::Base);
    Panel3->setGeometry(0, 20, designWorkArea.width(), designWorkArea.height());

    // At both levels the strips along the edges are aligned before the panel that takes the rest:
    // Panel2 in the window, Panel3 inside Panel2.
    AlignLayout::setAlign(Panel1, alTop);
    AlignLayout::setAlign(StatusBar1, alBottom);
    HKRuler1->setOrientation(trVertical);
    HKRuler1->setStartNumber(0);
    HKRuler1->setLengthNumber(6);
    HKRuler1->setMyAlign(alLeft);
    AlignLayout::setAlign(Panel2, alClient);
    HKRuler2->setOrientation(trHorizontal);
    HKRuler2->setStartNumber(0);
    HKRuler2->setLengthNumber(11);
    HKRuler2->setMyAlign(alTop);
    AlignLayout::setAlign(Panel3, alClient);
}

void TForm1::buildToolbar()
{
    struct Command
    {
        // A reference to the form's own pointer, so that one loop can create a button and store it
        // in the right member.
        QToolButton *&button;
        int left;
        const char16_t *caption;
        const char16_t *hint;
        const char *glyph;
        void (TForm1::*handler)();
    };
    // The order gives the buttons their numbers, so row n must name SpeedButton n. Buttons stand
    // 88 pixels apart; the last, at 448 instead of 360, leaves one place free before it.
    const Command commands[] = {
        {SpeedButton1, 8, u"打印设置", u"设置打印机和纸张", "printer-setup",
         &TForm1::SpeedButton1Click},
        {SpeedButton2, 96, u"字体设置", u"设置打印输出字体", "font", &TForm1::SpeedButton2Click},
        {SpeedButton3, 184, u"打印输出", u"开始打印任务输出", "print", &TForm1::SpeedButton3Click},
        {SpeedButton4, 272, u"关于软件", u"软件版本信息", "about", &TForm1::SpeedButton4Click},
        {SpeedButton5, 448, u"退出程序", u"退出本软件", "exit", &TForm1::SpeedButton5Click},
    };
    int number = 1;
    for (const Command &c : commands) {
        auto *b = named(new QToolButton(Panel1), numbered("SpeedButton", number++));
        b->setGeometry(c.left, 8, 81, 22);
        b->setText(QString::fromUtf16(c.caption));
        b->setToolTip(QString::fromUtf16(c.hint));
        b->setIcon(Glyph::icon(QStringLiteral(":/velmora/%1.xpm").arg(QLatin1String(c.glyph))));
        b->setIconSize(QSize(16, 16));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setAutoRaise(true);
        // A click leaves the keyboard focus in the field being edited, and Tab passes the buttons
        // by.
        b->setFocusPolicy(Qt::NoFocus);
        // Copied because the table is local and gone by the time of a click; the lambda must not
        // refer to it.
        const auto handler = c.handler;
        // The handler runs inside dispatch, so that its exceptions do not travel through Qt's
        // event loop.
        connect(b, &QToolButton::clicked, this, [this, handler] {
            Application::dispatch([this, handler] { (this->*handler)(); });
        });
        // Writes through the reference, which the const of the table row does not prevent.
        c.button = b;
    }
}

void TForm1::buildWorkArea()
{
    QWidget *area = Panel3;
    Label1 = label(area, QStringLiteral("Label1"), QStringLiteral("打印行数控制"), 8, 16);
    Label2 = label(area, QStringLiteral("Label2"), QStringLiteral("横坐标[mm]"), 96, 16);
    Label3 = label(area, QStringLiteral("Label3"), QStringLiteral("纵坐标[mm]"), 168, 16);
    Label4 = label(area, QStringLiteral("Label4"), QStringLiteral("打印输出各行文字"), 344, 16);

    const QIcon fontGlyph = Glyph::icon(QStringLiteral(":/velmora/font.xpm"));
    // Indexed by line number less one, so the order must follow the lines. The ninth name is spelt
    // differently from the rest.
    void (TForm1::*const fontHandlers[LineCount])() = {
        &TForm1::font1Click, &TForm1::font2Click, &TForm1::font3Click, &TForm1::font4Click,
        &TForm1::font5Click, &TForm1::font6Click, &TForm1::font7Click, &TForm1::font8Click,
        &TForm1::fony9Click, &TForm1::font10Click};
    for (int n = 1; n <= LineCount; ++n) {
        // Names, captions and layout lines count from 1, the arrays of controls from 0.
        const int i = n - 1;
        const int top = rowTop + rowPitch * i;
        auto *check = named(new QCheckBox(area), numbered("CheckBox", n));
        // The number is padded to two digits: 1 gives 01, and 10 stays as it is.
        check->setText(QStringLiteral("%1.第一行").arg(n, 2, 10, QLatin1Char('0')));
        check->setGeometry(8, top, 73, 17);
        CheckBox[i] = check;
        hEdit[i] = edit(area, numbered("hEdit", n), 96, top, 57);
        zEdit[i] = edit(area, numbered("zEdit", n), 168, top, 57);

        // The ninth button's object name follows its handler's spelling, not the pattern of the
        // others.
        auto *button =
            named(new QToolButton(area), n == 9 ? QStringLiteral("fony9") : numbered("font", n));
        button->setGeometry(232, top, 23, 22);
        button->setIcon(fontGlyph);
        button->setIconSize(QSize(16, 16));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setAutoRaise(false);
        button->setFocusPolicy(Qt::NoFocus);
        const auto handler = fontHandlers[i];
        connect(button, &QToolButton::clicked, this, [this, handler] {
            Application::dispatch([this, handler] { (this->*handler)(); });
        });
        fontButton[i] = button;

        wEdit[i] = edit(area, numbered("wEdit", n), 264, top, 265);
        // Held at both sides: in the design the field ends at 264 + 265 = 529 of 537, a gap of 8
        // pixels on the right.
        AlignLayout::setAnchors(wEdit[i], akLeft | akTop | akRight, designWorkArea);
    }
    // Line 1 is fixed: its state and text are what the settings file holds.
    CheckBox[0]->setEnabled(false);
    wEdit[0]->setEnabled(false);

    Label5 =
        label(area, QStringLiteral("Label5"), QStringLiteral("打印输出物理坐标偏移[mm]"), 8, 292);
    Edit1 = edit(area, QStringLiteral("Edit1"), 168, 288, 57);
    Label6 = label(area, QStringLiteral("Label6"), QStringLiteral("X横坐标[mm]"), 232, 292);
    Edit2 = edit(area, QStringLiteral("Edit2"), 328, 288, 57);
    Label7 = label(area, QStringLiteral("Label7"), QStringLiteral("Y纵坐标[mm]"), 392, 292);
}

// Disabled fields keep their place in the chain, though Tab skips them.
void TForm1::setTabOrder()
{
    // Column by column, then the offset row.
    QList<QWidget *> order;
    order.append(QList<QWidget *>(CheckBox.begin(), CheckBox.end()));
    order.append(QList<QWidget *>(hEdit.begin(), hEdit.end()));
    order.append(QList<QWidget *>(zEdit.begin(), zEdit.end()));
    order.append(QList<QWidget *>(wEdit.begin(), wEdit.end()));
    order << Edit1 << Edit2;
    // Links overlapping pairs, first to second, second to third and so on. The class name is
    // needed because this method hides QWidget's function of the same name.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

// Loads the settings into m_layout, shows them and starts each font dialog from its saved font.
// The file name is kept so that FormDestroy saves to the file that was read.
void TForm1::FormCreate()
{
    m_settingsFileName = SettingsFileName();
    m_layout = LoadLayout(m_settingsFileName);
    showLayout();
    FontDialogs[0]->setFaceName(m_layout.AllLinesFont.Name);
    for (int n = 1; n <= LineCount; ++n)
        FontDialogs[n]->setFaceName(m_layout.line(n).Font.Name);
    FontDialogs[0]->setSize(m_layout.AllLinesFont.Size);
    for (int n = 1; n <= LineCount; ++n)
        FontDialogs[n]->setSize(m_layout.line(n).Font.Size);
}

// Saves what the fields hold now, not m_layout alone, which lacks the edits typed since loading.
void TForm1::FormDestroy()
{
    SaveLayout(currentLayout(), m_settingsFileName);
}

// Overwrites the fields with m_layout, so text typed since it was loaded would be lost if this ran
// again later.
void TForm1::showLayout()
{
    Edit1->setText(m_layout.XOffset);
    Edit2->setText(m_layout.YOffset);
    for (int n = 1; n <= LineCount; ++n) {
        const TPrintLine &line = m_layout.line(n);
        CheckBox[n - 1]->setChecked(line.Enabled);
        hEdit[n - 1]->setText(line.X);
        zEdit[n - 1]->setText(line.Y);
        wEdit[n - 1]->setText(line.Text);
        // Long texts are shown from their start, as they were typed.
        hEdit[n - 1]->setCursorPosition(0);
        zEdit[n - 1]->setCursorPosition(0);
        wEdit[n - 1]->setCursorPosition(0);
    }
}

TCardLayout TForm1::currentLayout() const
{
    TCardLayout layout = m_layout;
    layout.XOffset = Edit1->text();
    layout.YOffset = Edit2->text();
    for (int n = 1; n <= LineCount; ++n) {
        TPrintLine &line = layout.line(n);
        line.Enabled = CheckBox[n - 1]->isChecked();
        line.X = hEdit[n - 1]->text();
        line.Y = zEdit[n - 1]->text();
        line.Text = wEdit[n - 1]->text();
    }
    return layout;
}

// The form's own printer comes first when one is set; the shared Printer() is asked for only
// without it.
PrinterDevice &TForm1::printer()
{
    if (m_printer)
        return *m_printer;
    return Printer();
}

void TForm1::SpeedButton1Click()
{
    execPrinterSetupDialog(this);
}

// Cancelling changes nothing. Otherwise the chosen font replaces every line's own font, and each
// line's dialog is updated too, so that it next opens on the font the line really has.
void TForm1::SpeedButton2Click()
{
    FontDialog *all = FontDialogs[0];
    if (!all->execute())
        return;
    const TPrintFont font{all->faceName(), all->size()};
    m_layout.AllLinesFont = font;
    for (int n = 1; n <= LineCount; ++n) {
        m_layout.line(n).Font = font;
        FontDialogs[n]->setFaceName(font.Name);
        FontDialogs[n]->setSize(font.Size);
    }
}

void TForm1::SpeedButton3Click()
{
    const TCardLayout layout = currentLayout();
    // Lives to the end of the method, so the cursor is reset also when PrintCard throws.
    const BusyCursor busy(*this);
    PrintCard(layout, printer());
}

void TForm1::SpeedButton4Click()
{
    // Without an about window the command does nothing.
    if (m_about)
        m_about->exec();
}

void TForm1::SpeedButton5Click()
{
    close();
}

// Takes a line number from 1 to LineCount; 0 would open the dialog meant for all lines. Only this
// line's font changes, not AllLinesFont.
void TForm1::chooseLineFont(int n)
{
    FontDialog *dialog = FontDialogs[n];
    if (!dialog->execute())
        return;
    m_layout.line(n).Font = TPrintFont{dialog->faceName(), dialog->size()};
}

// This and the handlers after it only pass on their line number, giving the button table methods
// without parameters.
void TForm1::font1Click()
{
    chooseLineFont(1);
}
void TForm1::font2Click()
{
    chooseLineFont(2);
}
void TForm1::font3Click()
{
    chooseLineFont(3);
}
void TForm1::font4Click()
{
    chooseLineFont(4);
}
void TForm1::font5Click()
{
    chooseLineFont(5);
}
void TForm1::font6Click()
{
    chooseLineFont(6);
}
void TForm1::font7Click()
{
    chooseLineFont(7);
}
void TForm1::font8Click()
{
    chooseLineFont(8);
}
void TForm1::fony9Click()
{
    chooseLineFont(9);
}
void TForm1::font10Click()
{
    chooseLineFont(10);
}
