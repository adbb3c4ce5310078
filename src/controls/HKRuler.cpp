// HKRuler: THKRuler, the centimetre ruler control.
#include "HKRuler.h"

#include "Canvas.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

const QColor clSilver(192, 192, 192);
const QColor clGray(128, 128, 128);
const QColor clWhite(255, 255, 255);
const QColor clBlack(0, 0, 0);

// Nearest integer, an exact half going to the even neighbour. Spelt out so that
// the picture cannot depend on the floating-point rounding mode. Values far
// beyond any screen saturate instead of overflowing.
qint64 R(double x)
{
    constexpr double limit = 1e15;
    x = std::clamp(x, -limit, limit);
    double whole = std::floor(x);
    const double fraction = x - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    return static_cast<qint64>(whole);
}

// A coordinate for the canvas. Positions of huge or negative LengthNumber and
// StartNumber values can leave the int range; anything that far out is
// clipped away all the same, so it is pinned where the canvas's own arithmetic
// on edges cannot overflow.
int pixel(qint64 v)
{
    constexpr qint64 limit = qint64(1) << 29;
    return static_cast<int>(std::clamp(v, -limit, limit));
}

// The band's edges: left and top included, right and bottom excluded.
struct Band
{
    qint64 left;
    qint64 top;
    qint64 right;
    qint64 bottom;
};

void fill(Canvas &canvas, qint64 left, qint64 top, qint64 right, qint64 bottom)
{
    canvas.fillRect(pixel(left), pixel(top), pixel(right), pixel(bottom));
}

void line(Canvas &canvas, qint64 x0, qint64 y0, qint64 x1, qint64 y1)
{
    canvas.moveTo(pixel(x0), pixel(y0));
    canvas.lineTo(pixel(x1), pixel(y1));
}

// The three ticks of centimetre k across a horizontal band, in the order 8, 6, 4 mm.
void horizontalTickGroup(Canvas &canvas, qint64 k, const Band &b, const THKRuler::Scale &s)
{
    const double c = static_cast<double>(b.bottom - b.top);
    const double at = 10.0 * static_cast<double>(k) * s.mx;
    const qint64 x8 = b.left + R(at + 8.0 * s.mx);
    line(canvas, x8, b.top + R(c / 2.0 - 1.0), x8, b.top + R(c / 2.0 + 1.0));
    const qint64 x6 = b.left + R(at + 6.0 * s.mx);
    line(canvas, x6, b.top + R(s.my), x6, b.top + R(3.0 * s.my));
    const qint64 x4 = b.left + R(at + 4.0 * s.mx);
    line(canvas, x4, b.top + R(c / 2.0 - 1.0), x4, b.top + R(c / 2.0 + 1.0));
}

// The same group across a vertical band: horizontal lines down the axis.
void verticalTickGroup(Canvas &canvas, qint64 k, const Band &b, const THKRuler::Scale &s)
{
    const double c = static_cast<double>(b.right - b.left);
    const double at = 10.0 * static_cast<double>(k) * s.my;
    const qint64 y8 = b.top + R(at + 8.0 * s.my);
    line(canvas, b.left + R(c / 2.0 - 1.0), y8, b.left + R(c / 2.0 + 1.0), y8);
    const qint64 y6 = b.top + R(at + 6.0 * s.my);
    line(canvas, b.left + R(s.mx), y6, b.left + R(3.0 * s.mx), y6);
    const qint64 y4 = b.top + R(at + 4.0 * s.my);
    line(canvas, b.left + R(c / 2.0 - 1.0), y4, b.left + R(c / 2.0 + 1.0), y4);
}

} // namespace

THKRuler::THKRuler(QWidget *parent)
    : QWidget(parent), m_orientation(trHorizontal), m_startNumber(0), m_lengthNumber(5),
      m_startWhere(0), m_endWhere(0)
{
    // Every paint covers the whole rectangle, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    resize(200, 20);
}

THKRuler::~THKRuler() = default;

void THKRuler::setOrientation(TMyOrientation value)
{
    if (value == m_orientation)
        return;
    m_orientation = value;
    repaintNow();
}

void THKRuler::setStartNumber(int value)
{
    if (value == m_startNumber)
        return;
    m_startNumber = value;
    repaintNow();
}

void THKRuler::setLengthNumber(int value)
{
    if (value == m_lengthNumber)
        return;
    m_lengthNumber = value;
    repaintNow();
}

void THKRuler::setMyAlign(TAlign value)
{
    if (value == m_myAlign)
        return;
    m_myAlign = value;
    // The parent's layout moves and resizes us, and Qt repaints what changed.
    AlignLayout::setAlign(this, value);
}

void THKRuler::setScreenDpiSource(ScreenDpiSource source)
{
    m_dpiSource = std::move(source);
}

THKRuler::ScreenDpi THKRuler::screenDpi(const QWidget &widget)
{
    // The widget's screen, as whole pixels per inch like the display device reports.
    return ScreenDpi{widget.logicalDpiX(), widget.logicalDpiY()};
}

void THKRuler::repaintNow()
{
    if (!parentWidget()) {
        const QString name = objectName().isEmpty() ? QStringLiteral("THKRuler") : objectName();
        throw EInvalidOperation(QStringLiteral("Control '%1' has no parent window").arg(name));
    }
    // Synchronous and of the whole control; Qt only draws a widget that is shown,
    // so a hidden ruler draws its new state when it is shown.
    repaint();
}

void THKRuler::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    Canvas canvas(painter, event->rect());
    Paint(canvas);
}

void THKRuler::Paint(Canvas &canvas)
{
    if (m_orientation == trHorizontal)
        PaintHorizontal(canvas);
    else if (m_orientation == trVertical)
        PaintVertical(canvas);
}

// The screen's pixels per millimetre, read anew for every paint. The canvas
// font, Arial 8 points in black, is sized for the same screen.
THKRuler::Scale THKRuler::readScale(Canvas &canvas) const
{
    const ScreenDpi dpi = m_dpiSource ? m_dpiSource(*this) : screenDpi(*this);
    canvas.setFont(makeFont(QStringLiteral("Arial"), fontHeightForPoints(8, dpi.y)));
    canvas.setFontColor(clBlack);
    return Scale{dpi.x / 25.4, dpi.y / 25.4};
}

void THKRuler::PaintHorizontal(Canvas &canvas)
{
    // 1. The painter maps one unit to one pixel, origin at our top-left corner.
    // 2. The screen's pixels per millimetre, and the canvas font sized for that screen.
    const Scale s = readScale(canvas);
    // 3. Background.
    canvas.setBrushColor(clSilver);
    canvas.fillRect(canvas.clipRect());
    // 4. L + 1 centimetres by 4 millimetres.
    const qint64 L = m_lengthNumber;
    const double len = (static_cast<double>(L) + 1.0) * 10.0 * s.mx;
    const double th = 4.0 * s.my;
    // 5. Centred in the control.
    const double gx = (width() - len) / 2.0;
    const double gy = (height() - th) / 2.0;
    // 6. Each edge rounded from its own unrounded sum.
    const Band b{R(gx), R(gy), R(gx + len), R(gy + th)};
    // 7. Where the band now starts and ends along the axis: StartWhere, EndWhere.
    m_startWhere = pixel(b.left);
    m_endWhere = pixel(b.right);
    // 8. The band.
    canvas.setBrushColor(clWhite);
    fill(canvas, b.left, b.top, b.right, b.bottom);
    // 9. Margin strips, leaving 2 silver pixels each side of the band and 5 at
    // the control's ends.
    canvas.setBrushColor(clGray);
    fill(canvas, 5, b.top, b.left - 2, b.bottom);
    fill(canvas, b.right + 2, b.top, width() - 5, b.bottom);
    // 10. Numbers on white cells, black ticks.
    canvas.setBrushColor(clWhite);
    canvas.setPenColor(clBlack);
    // 11. A number at every centimetre line, then the ticks of the centimetre before it.
    for (qint64 i = 0; i <= L; ++i) {
        const QString text = QString::number(m_startNumber + i);
        canvas.textOut(pixel(b.left + R(10.0 * static_cast<double>(i) * s.mx)), pixel(b.top + 1),
                       text);
        if (i >= 1)
            horizontalTickGroup(canvas, i - 1, b, s);
    }
    // 12. The last centimetre's ticks.
    horizontalTickGroup(canvas, L, b, s);
}

void THKRuler::PaintVertical(Canvas &canvas)
{
    // 1. The painter maps one unit to one pixel, origin at our top-left corner.
    // 2. The screen's pixels per millimetre, and the canvas font sized for that screen.
    const Scale s = readScale(canvas);
    // 3. Background.
    canvas.setBrushColor(clSilver);
    canvas.fillRect(canvas.clipRect());
    // 4. 4 millimetres by L + 1 centimetres.
    const qint64 L = m_lengthNumber;
    const double th = 4.0 * s.mx;
    const double len = (static_cast<double>(L) + 1.0) * 10.0 * s.my;
    // 5. Centred in the control.
    const double gx = (width() - th) / 2.0;
    const double gy = (height() - len) / 2.0;
    // 6. Each edge rounded from its own unrounded sum.
    const Band b{R(gx), R(gy), R(gx + th), R(gy + len)};
    // 7. Where the band now starts and ends along the axis: StartWhere, EndWhere.
    m_startWhere = pixel(b.top);
    m_endWhere = pixel(b.bottom);
    // 8. The band.
    canvas.setBrushColor(clWhite);
    fill(canvas, b.left, b.top, b.right, b.bottom);
    // 9. Margin strips, leaving 2 silver pixels each side of the band and 5 at
    // the control's ends.
    canvas.setBrushColor(clGray);
    fill(canvas, b.left, 5, b.right, b.top - 2);
    fill(canvas, b.left, b.bottom + 2, b.right, height() - 5);
    // 10. Numbers on white cells, black ticks.
    canvas.setBrushColor(clWhite);
    canvas.setPenColor(clBlack);
    // 11. A number at every centimetre line, then the ticks of the centimetre
    // before it. A single digit stands further in; longer texts start near the
    // band's left edge, however wide they are.
    for (qint64 i = 0; i <= L; ++i) {
        const QString text = QString::number(m_startNumber + i);
        const qint64 x = b.left + (text.size() == 1 ? 5 : 2);
        canvas.textOut(pixel(x), pixel(b.top + R(10.0 * static_cast<double>(i) * s.my)), text);
        if (i >= 1)
            verticalTickGroup(canvas, i - 1, b, s);
    }
    // 12. The last centimetre's ticks.
    verticalTickGroup(canvas, L, b, s);
}
