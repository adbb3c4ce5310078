/*
 * Lays out the children of a widget by docking them to its edges and then stretching or moving the
 * anchored ones. The static setters find or make the parent's layout, note the wish in the child's
 * entry and run a full pass at once; Qt's own resizes reach the same setGeometry. The entries are
 * the shared state: they hold the alignment, the anchors and the geometry the anchor distances are
 * measured from. A pass goes top, bottom, left, right, client, each taking its share of one
 * shrinking rectangle, so the order of these steps decides who gets the corners.
 */
#include "AlignLayout.h"

#include <QWidget>
#include <algorithm>

AlignLayout *AlignLayout::of(QWidget *parent)
{
    // The cast gives null both for a parent without a layout and for one with a layout of another
    // class.
    if (auto *existing = qobject_cast<AlignLayout *>(parent->layout()))
        return existing;
    return new AlignLayout(parent);
}

AlignLayout::AlignLayout(QWidget *parent) : QLayout(parent)
{
    // Without margins of its own the layout lets docked children reach the parent's very edge.
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
    // The parent may be made smaller than its children need; the layout never limits its size.
    setSizeConstraint(QLayout::SetNoConstraint);
}

AlignLayout::~AlignLayout()
{
    // The layout owns the items but not their widgets, which belong to the parent and outlive this
    // loop.
    for (Entry &e : m_entries)
        delete e.item;
}

void AlignLayout::setAlign(QWidget *child, TAlign align)
{
    // Set before the parent check, so that align() answers for a child without a parent too.
    child->setProperty("velmoraAlign", static_cast<int>(align));
    QWidget *parent = child->parentWidget();
    if (!parent)
        return;
    AlignLayout *layout = of(parent);
    layout->entryFor(child).align = align;
    layout->relayout();
}

TAlign AlignLayout::align(const QWidget *child)
{
    // A child that never had the property gives an invalid variant, which converts to 0, that is
    // alNone.
    return static_cast<TAlign>(child->property("velmoraAlign").toInt());
}

void AlignLayout::setAnchors(QWidget *child, TAnchors anchors, QSize designParentSize)
{
    QWidget *parent = child->parentWidget();
    if (!parent)
        return;
    AlignLayout *layout = of(parent);
    Entry &e = layout->entryFor(child);
    e.anchors = anchors;
    // Taken anew on each call, so the child must already stand at its designed place. The entry's
    // alignment is left alone, and anchors count only while that is alNone.
    e.designGeometry = child->geometry();
    e.designParentSize = designParentSize;
    layout->relayout();
}

// Finds the child's entry or makes one. The reference points into m_entries and holds only until
// an entry is added or removed.
AlignLayout::Entry &AlignLayout::entryFor(QWidget *child)
{
    for (Entry &e : m_entries) {
        if (e.item->widget() == child)
            return e;
    }
    addChildWidget(child);
    Entry e;
    e.item = new QWidgetItem(child);
    e.designGeometry = child->geometry();
    e.order = m_nextOrder++;
    m_entries.append(e);
    invalidate();
    return m_entries.last();
}

void AlignLayout::addItem(QLayoutItem *item)
{
    // Children join through setAlign/setAnchors; a plain item keeps its place.
    Entry e;
    e.item = static_cast<QWidgetItem *>(item);
    e.order = m_nextOrder++;
    if (item->widget())
        e.designGeometry = item->widget()->geometry();
    m_entries.append(e);
}

QLayoutItem *AlignLayout::itemAt(int index) const
{
    return index >= 0 && index < m_entries.size() ? m_entries.at(index).item : nullptr;
}

QLayoutItem *AlignLayout::takeAt(int index)
{
    if (index < 0 || index >= m_entries.size())
        return nullptr;
    // The entry goes but the item lives on; from here the caller owns it.
    QLayoutItem *item = m_entries.at(index).item;
    m_entries.removeAt(index);
    return item;
}

QSize AlignLayout::sizeHint() const
{
    // Hinting the size the parent already has keeps the layout from asking for another.
    if (QWidget *w = parentWidget())
        return w->size();
    return QSize(0, 0);
}

void AlignLayout::relayout()
{
    if (QWidget *w = parentWidget())
        setGeometry(w->contentsRect());
}

void AlignLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const QMargins m = contentsMargins();
    QRect free = rect.marginsRemoved(m);

    // Collects the children of one alignment in stacking order. The pointers lead into m_entries,
    // which must not change during the pass.
    auto widgetsWith = [this](TAlign align) {
        QList<const Entry *> list;
        for (const Entry &e : m_entries) {
            if (e.align == align && e.item->widget())
                list.append(&e);
        }
        // Stacked in order of their current place along the stacking direction.
        auto key = [align](const Entry *e) {
            const QRect g = e->item->widget()->geometry();
            switch (align) {
            case alTop:
                return g.top();
            case alBottom:
                // Negated so that the child with the lowest bottom edge sorts first and lands at
                // the edge: bottoms at 100 and 80 give -100 and -80.
                return -(g.top() + g.height());
            case alLeft:
                return g.left();
            case alRight:
                return -(g.left() + g.width());
            default:
                return 0;
            }
        };
        std::stable_sort(list.begin(), list.end(), [&](const Entry *a, const Entry *b) {
            // Children at the same place keep the order in which they joined.
            return key(a) != key(b) ? key(a) < key(b) : a->order < b->order;
        });
        return list;
    };

    for (const Entry *e : widgetsWith(alTop)) {
        QWidget *w = e->item->widget();
        w->setGeometry(free.left(), free.top(), free.width(), w->height());
        free.setTop(free.top() + w->height());
    }
    for (const Entry *e : widgetsWith(alBottom)) {
        QWidget *w = e->item->widget();
        // QRect's bottom() is top + height - 1, hence the + 1. With free rows 0 to 99 and a height
        // of 20 the child starts at 80, and the free bottom becomes 79.
        w->setGeometry(free.left(), free.bottom() + 1 - w->height(), free.width(), w->height());
        free.setBottom(free.bottom() - w->height());
    }
    for (const Entry *e : widgetsWith(alLeft)) {
        QWidget *w = e->item->widget();
        // Top and bottom strips may overlap: 60 and 60 in a height of 100 leave -20, which is
        // taken as 0.
        w->setGeometry(free.left(), free.top(), w->width(), std::max(0, free.height()));
        free.setLeft(free.left() + w->width());
    }
    for (const Entry *e : widgetsWith(alRight)) {
        QWidget *w = e->item->widget();
        w->setGeometry(free.right() + 1 - w->width(), free.top(), w->width(),
                       std::max(0, free.height()));
        free.setRight(free.right() - w->width());
    }
    for (const Entry *e : widgetsWith(alClient)) {
        e->item->widget()->setGeometry(free.left(), free.top(), std::max(0, free.width()),
                                       std::max(0, free.height()));
    }

    // Anchored, non-aligned children follow the anchored edges of the parent.
    const QSize parentSize = parentWidget() ? parentWidget()->size() : rect.size();
    for (const Entry &e : m_entries) {
        if (e.align != alNone || !e.item->widget() || !e.designParentSize.isValid())
            continue;
        // Measured from the design and not from the last pass, so repeated resizes add up no
        // rounding or clamping.
        const int dw = parentSize.width() - e.designParentSize.width();
        const int dh = parentSize.height() - e.designParentSize.height();
        QRect g = e.designGeometry;
        if (e.anchors & akRight) {
            // Designed at left 10 and width 100, in a parent grown by 60: both edges give width
            // 160, the right one alone moves left to 70, and without akRight nothing changes
            // across.
            if (e.anchors & akLeft)
                g.setWidth(std::max(0, g.width() + dw));
            else
                g.moveLeft(g.left() + dw);
        }
        if (e.anchors & akBottom) {
            if (e.anchors & akTop)
                g.setHeight(std::max(0, g.height() + dh));
            else
                g.moveTop(g.top() + dh);
        }
        e.item->widget()->setGeometry(g);
    }
}
