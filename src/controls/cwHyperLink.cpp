// cwHyperLink: TcwHyperLink, the hyperlink label control.
#include "cwHyperLink.h"

#include "Canvas.h"
#include "OpenUrl.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QScreen>

namespace {

const QColor blue(0, 0, 255);
const QColor red(255, 0, 0);
const QColor fuchsia(255, 0, 255);

// The toolkit's default face and size: 8 points at the screen's resolution.
const QString defaultFace = QStringLiteral("MS Sans Serif");
constexpr int defaultPoints = 8;

int screenDpiY()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
}

QFont drawingFontFor(const QString &face)
{
    QFont font = makeFont(face, fontHeightForPoints(defaultPoints, screenDpiY()));
    font.setBold(true);
    font.setUnderline(true);
    return font;
}

QColor buttonFace()
{
    return QApplication::palette().color(QPalette::Button);
}

} // namespace

const QString TcwHyperLink::DefaultURL = QStringLiteral("https://www.velmora.example.com/");

TcwHyperLink::TcwHyperLink(QWidget *owner) : QWidget(owner)
{
    m_url = DefaultURL;
    m_caption = m_url;
    resize(100, 10);
    m_font = drawingFontFor(defaultFace);
    m_linkColor = blue;
    m_fontColor = blue;
    setColor(buttonFace());
    setCursor(Qt::PointingHandCursor);
    repaint();

    // Painted whole and opaque on the parent's surface.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

TcwHyperLink::~TcwHyperLink() = default;

void TcwHyperLink::setURL(const QString &url)
{
    if (url == m_url)
        return;
    // Not shown, so nothing to repaint.
    m_url = url;
}

void TcwHyperLink::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    repaint();
}

void TcwHyperLink::setColor(const QColor &color)
{
    if (color.rgba() == m_color.rgba())
        return;
    m_color = color;
    repaint();
}

void TcwHyperLink::setFontName(const QString &name)
{
    if (name == m_fontName)
        return;
    m_fontName = name;
    m_font = drawingFontFor(name);
    repaint();
}

bool TcwHyperLink::event(QEvent *e)
{
    if (e->type() == QEvent::MouseButtonPress && !m_designing &&
        static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
        OpenUrl::open(m_url);
        // Shown at the next leave; the text stays red while hovered.
        m_linkColor = fuchsia;
    }
    // Hidden with its window, the label is no longer under the pointer, but the
    // toolkit sends no leave for that: the next showing must not start red.
    if (e->type() == QEvent::Hide)
        m_fontColor = m_linkColor;
    return QWidget::event(e);
}

void TcwHyperLink::paintEvent(QPaintEvent *e)
{
    QPainter painter(this);
    Canvas canvas(painter, e->rect());
    canvas.setFont(m_font);
    const QSize text = canvas.textExtent(m_caption);
    // Any size given from outside holds only until here; a change schedules
    // a paint of the new area, which then finds the size settled.
    resize(text.width() + 6, text.height() + 2);
    canvas.setBrushColor(m_color);
    canvas.fillRect(canvas.clipRect());
    canvas.setFontColor(m_fontColor);
    canvas.textOut(3, 1, m_caption);
}

void TcwHyperLink::enterEvent(QEnterEvent *e)
{
    m_fontColor = red;
    repaint();
    QWidget::enterEvent(e);
}

void TcwHyperLink::leaveEvent(QEvent *e)
{
    m_fontColor = m_linkColor;
    repaint();
    QWidget::leaveEvent(e);
}
