#include "Canvas.h"

#include "FaceNames.h"

#include <QFontMetrics>
#include <QPainter>
#include <cstdlib>

Canvas::Canvas(QPainter &painter, const QRect &clip) : m_painter(painter), m_clip(clip)
{
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
    m_font = m_painter.font();
}

void Canvas::fillRect(int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top)
        return;
    m_painter.fillRect(QRect(left, top, right - left, bottom - top), m_brush);
}

void Canvas::lineTo(int x, int y)
{
    const QPoint from = m_position;
    m_position = QPoint(x, y);
    if (from == m_position)
        return;
    const int before = m_penWidth / 2;
    // Axis-parallel lines are one rectangle: the span up to, not including, the end.
    if (from.x() == x) {
        const int y0 = from.y() < y ? from.y() : y + 1;
        const int y1 = from.y() < y ? y : from.y() + 1;
        m_painter.fillRect(QRect(x - before, y0, m_penWidth, y1 - y0), m_pen);
        return;
    }
    if (from.y() == y) {
        const int x0 = from.x() < x ? from.x() : x + 1;
        const int x1 = from.x() < x ? x : from.x() + 1;
        m_painter.fillRect(QRect(x0, y - before, x1 - x0, m_penWidth), m_pen);
        return;
    }
    // Bresenham, stopping before the end point; a wide pen is a square at each point.
    int px = from.x(), py = from.y();
    const int dx = std::abs(x - px), dy = -std::abs(y - py);
    const int sx = px < x ? 1 : -1, sy = py < y ? 1 : -1;
    int err = dx + dy;
    while (px != x || py != y) {
        m_painter.fillRect(QRect(px - before, py - before, m_penWidth, m_penWidth), m_pen);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            px += sx;
        }
        if (e2 <= dx) {
            err += dx;
            py += sy;
        }
    }
}

void Canvas::setFont(const QFont &font)
{
    m_font = font;
    m_painter.setFont(font);
}

QSize Canvas::textExtent(const QString &text) const
{
    const QFontMetrics fm(m_font, m_painter.device());
    return QSize(fm.horizontalAdvance(text), fm.ascent() + fm.descent());
}

void Canvas::textOut(int x, int y, const QString &text)
{
    if (text.isEmpty())
        return;
    const QFontMetrics fm(m_font, m_painter.device());
    textOut(x, y, text, fm.horizontalAdvance(text), fm.ascent(), fm.descent());
}

void Canvas::textOut(int x, int y, const QString &text, int width, int ascent, int descent)
{
    if (text.isEmpty())
        return;
    // The cell is painted here rather than by an opaque background mode: with
    // a fallback font inside the text Qt would fill per font run, unevenly.
    m_painter.fillRect(QRect(x, y, width, ascent + descent), m_brush);
    m_painter.setPen(m_fontColor);
    m_painter.setFont(m_font);
    m_painter.drawText(QPoint(x, y + ascent), text);
}

int fontHeightForPoints(int points, int dpi)
{
    // MulDiv semantics: 64-bit product, halves away from zero.
    const long long num = static_cast<long long>(points) * dpi;
    const long long q = (std::llabs(num) * 2 + 72) / 144;
    return static_cast<int>(num < 0 ? -q : q);
}

QFont makeFont(const QString &faceName, int pixelHeight)
{
    QFont font(FaceNames::resolve(faceName));
    font.setPixelSize(std::max(1, pixelHeight));
    // Unsmoothed text is what makes the glyph loader take a face's bitmaps.
    font.setStyleStrategy(FaceNames::drawnFromBitmaps(faceName, pixelHeight)
                              ? QFont::NoAntialias
                              : QFont::PreferDefault);
    return font;
}
