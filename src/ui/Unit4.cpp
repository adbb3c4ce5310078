// Unit4: TForm2, the About dialog.
#include "Unit4.h"

#include "AlignLayout.h"
#include "BevelPanel.h"
#include "Canvas.h"
#include "JpegPicture.h"
#include "cwHyperLink.h"

#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace {

const QSize clientSize(272, 190);
const QColor blue(0, 0, 255);

JpegImage picture(const QString &resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot open %1").arg(resource));
    return JpegImage(file.readAll());
}

// A label that takes the size of its one line of text, like an auto-sized
// label of the design, once sized by fitText.
QLabel *textLabel(QWidget *parent, const char *name, const QString &caption, const QFont &font,
                  QPoint at)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, blue);
    label->setPalette(pal);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setContentsMargins(0, 0, 0, 0);
    label->setIndent(0);
    label->move(at);
    return label;
}

void fitText(QLabel *label)
{
    const QFontMetrics fm(label->font(), label);
    label->resize(fm.horizontalAdvance(label->text()), fm.ascent() + fm.descent());
}

TcwHyperLink *link(QWidget *parent, const char *name, QRect design, const QString &caption,
                   const QString &url)
{
    auto *label = new TcwHyperLink(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(design);
    label->setCaption(caption);
    label->setURL(url);
    return label;
}

JpegPicture *pictureControl(QWidget *parent, const char *name, QPoint at)
{
    auto *control = new JpegPicture(parent);
    control->setObjectName(QString::fromLatin1(name));
    control->move(at);
    return control;
}

} // namespace

TForm2::TForm2(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("关于本软件"));
    resize(clientSize);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    setPalette(pal);
    setFont(makeFont(QStringLiteral("MS Sans Serif"), 11));

    Panel1 = new BevelPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(QRect(QPoint(0, 0), clientSize));
    AlignLayout::setAlign(Panel1, alClient);

    ProgramIcon = pictureControl(Panel1, "ProgramIcon", QPoint(20, 8));

    QFont nameFont = makeFont(QStringLiteral("宋体"), 12);
    nameFont.setBold(true);
    ProductName =
        textLabel(Panel1, "ProductName", QStringLiteral("『Velmora』"), nameFont, QPoint(104, 16));
    Version = textLabel(Panel1, "Version", QStringLiteral("V2.2"),
                        makeFont(QStringLiteral("Arial"), 13), QPoint(216, 14));

    OKButton = new QPushButton(QStringLiteral("确 定"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setFont(makeFont(QStringLiteral("宋体"), 12));
    OKButton->setGeometry(207, 156, 50, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &TForm2::OKButtonClick);

    cwHyperLink1 = link(Panel1, "cwHyperLink1", QRect(16, 88, 182, 15),
                        QStringLiteral("https://www.velmora.example.com"),
                        QStringLiteral("https://www.velmora.example.com/"));
    cwHyperLink2 = link(Panel1, "cwHyperLink2", QRect(16, 130, 192, 15),
                        QStringLiteral("QQ:10000000  Tel:010-5555-0100"),
                        QStringLiteral("mailto:hello@velmora.example.com"));
    Image1 = pictureControl(Panel1, "Image1", QPoint(20, 64));
    cwHyperLink3 = link(Panel1, "cwHyperLink3", QRect(16, 108, 131, 15),
                        QStringLiteral("https://velmora.example.org"),
                        QStringLiteral("https://www.velmora.example.org/downloads/"));

    // Above the panel, which it does not belong to.
    OKButton->raise();
}

TForm2::~TForm2() = default;

void TForm2::completeContents()
{
    // Left for the first showing: the dialog is made at start-up but seldom
    // shown, and its pictures and fonts are all its own.
    ProgramIcon->setPicture(picture(QStringLiteral(":/about/logo.jpg")));
    Image1->setPicture(picture(QStringLiteral(":/about/banner.jpg")));
    fitText(ProductName);
    fitText(Version);
}

void TForm2::OKButtonClick()
{
    accept();
}

void TForm2::keyPressEvent(QKeyEvent *e)
{
    // No control cancels this dialog: Escape is not a way to close it.
    if (e->matches(QKeySequence::Cancel)) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TForm2::setVisible(bool visible)
{
    // Centred by us the first time, on the whole window as far as its frame
    // is known: the toolkit's own centring assumes a frame of 10 x 40 pixels
    // when it has seen none, which puts the dialog off centre. Having been
    // placed, the dialog keeps the place where it was last, also when the
    // user moved it there.
    if (visible && !m_placed) {
        completeContents();
        m_placed = true;
        create(); // the window, so that its frame is known where it can be
        const QMargins frame = windowHandle()->frameMargins();
        const QSize outer = size().grownBy(frame);
        const QRect screenArea =
            (screen() ? screen() : QGuiApplication::primaryScreen())->geometry();
        move(screenArea.x() + (screenArea.width() - outer.width()) / 2,
             screenArea.y() + (screenArea.height() - outer.height()) / 2);
    }
    QDialog::setVisible(visible);
}
