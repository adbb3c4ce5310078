#include "BevelPanel.h"

#include "Canvas.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPalette>

namespace {

// One ring of a bevel on the rectangle's edges (right and bottom inclusive):
// top and left in the first colour, then right and bottom in the second,
// which therefore takes both the top-right and the bottom-left corner.
void drawRing(Canvas &canvas, QRect r, const QColor &topLeft, const QColor &bottomRight)
{
    canvas.setPenColor(topLeft);
    canvas.moveTo(r.left(), r.bottom());
    canvas.lineTo(r.left(), r.top());
    canvas.lineTo(r.right(), r.top());
    canvas.setPenColor(bottomRight);
    canvas.lineTo(r.right(), r.bottom());
    canvas.lineTo(r.left() - 1, r.bottom());
}

} // namespace

BevelPanel::BevelPanel(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
}

void BevelPanel::setBevels(Bevel outer, Bevel inner)
{
    m_outer = outer;
    m_inner = inner;
    update();
}

void BevelPanel::paintEvent(QPaintEvent *e)
{
    QPainter painter(this);
    Canvas canvas(painter, e->rect());
    const QColor highlight = palette().color(QPalette::Light);
    const QColor shadow = palette().color(QPalette::Dark);
    QRect ring = rect();
    for (Bevel bevel : {m_outer, m_inner}) {
        if (bevel == bvNone)
            continue;
        if (bevel == bvLowered)
            drawRing(canvas, ring, shadow, highlight);
        else
            drawRing(canvas, ring, highlight, shadow);
        ring.adjust(1, 1, -1, -1);
    }
}
