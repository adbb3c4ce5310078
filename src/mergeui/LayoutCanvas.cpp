/*
 * Draws the card through the print preview and turns the mouse, the arrow keys and dropped fields
 * into calls on the editor. redraw copies the editor's layout, writes a running drag into the
 * copy, lets m_cardOf fill it with a record and keeps the drawn result in m_page. Painting and
 * finding what lies under the pointer both read m_page, so they agree with each other. A press
 * starts at most one of the three drags, moving changes only that drag's own values, and the
 * release writes them to the editor. The canvas does not connect to the editor's signals itself,
 * so redraw must be called after the layout changes.
 */
#include "LayoutCanvas.h"

#include "Exception.h"
#include "FieldList.h"
#include "HKRuler.h"
#include "LayoutEditor.h"
#include "PrintCard.h"
#include "StrToInt.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {

constexpr double MillimetresPerInch = 25.4;
const QColor SelectedColour(0, 90, 220);
const QColor LineColour(160, 160, 200);
// Items are outlined in a colour of their own, dashed, to tell them from lines.
const QColor ItemColour(200, 110, 0);
// A click this close to a line's cell still finds it: small type is thin.
constexpr int Reach = 3;
// A box's handles: squares this many pixels wide on its edges.
constexpr int HandleSize = 7;

// A width as the editor keeps it: half millimetres, half a one at least.
double halfMillimetres(double mm)
{
    // Doubling, rounding and halving gives steps of 0.5: 12.3 becomes 24.6, then 25, then 12.5.
    // Anything that rounds below one step, negative widths too, gives 0.5, so a box dragged past
    // its other edge keeps a width.
    return std::max(1.0, std::round(mm * 2)) / 2;
}

} // namespace

LayoutCanvas::LayoutCanvas(LayoutEditor &editor, QWidget *parent)
    : QWidget(parent), m_editor(editor), m_dpi(logicalDpiX())
{
    // The arrow keys reach this widget only while it has the focus, which it takes by a click or
    // by Tab.
    setFocusPolicy(Qt::StrongFocus);
    // Move events come only while a button is held, which is all that the drags need.
    setMouseTracking(false);
    setAcceptDrops(true);
    m_top = new THKRuler(this);
    m_top->setObjectName(QStringLiteral("topRuler"));
    m_left = new THKRuler(this);
    m_left->setObjectName(QStringLiteral("leftRuler"));
    m_left->setOrientation(trVertical);
    // Comes last because rebuild places the rulers, which must exist by then.
    rebuild();
}

LayoutCanvas::~LayoutCanvas() = default;

void LayoutCanvas::setSheet(const PaperSheet &sheet)
{
    if (sheet.size == m_sheet.size && sheet.printable == m_sheet.printable)
        return;
    m_sheet = sheet;
    rebuild();
}

// Makes the preview anew, so a null scan takes away the background that the old preview had.
void LayoutCanvas::setScan(std::shared_ptr<const CardScan> scan)
{
    m_scan = std::move(scan);
    rebuild();
}

// The preview depends on the sheet and the scan but not on the record, so drawing again is enough.
// An empty function shows the layout's own texts.
void LayoutCanvas::setCardOf(CardOf cardOf)
{
    m_cardOf = std::move(cardOf);
    redraw();
}

void LayoutCanvas::rebuild()
{
    // If making the new preview throws, m_preview stays empty and redraw returns before it clears
    // m_problem, so the reason is kept.
    m_preview.reset();
    try {
        m_preview.emplace(m_sheet, m_dpi);
        // A photo that is not there yet still has its box to place.
        m_preview->setKeepsItemFaults(true);
        if (m_scan)
            m_preview->setBackground(*m_scan);
    } catch (const Exception &e) {
        m_problem = e.message();
    }
    const QSize sheet = m_sheet.pixelSize(m_dpi);
    // The sheet starts RulerSize in from the left and the top, so the widget is larger than the
    // sheet by that much each way.
    setFixedSize(sheet + QSize(RulerSize, RulerSize));
    placeRulers();
    redraw();
}

void LayoutCanvas::placeRulers()
{
    // A ruler centres a band of whole centimetres in itself: made exactly as
    // long as its band, its 0 lies on the sheet's edge.
    const auto band = [this](double mm) {
        // Rounds up so that the band covers the whole sheet: 297 mm gives 30 centimetres, hence
        // the number 29 and, at 96 dpi, 1134 pixels. What reaches past the sheet is cut off by the
        // widget's edge.
        const int centimetres = std::max(1, int(std::ceil(mm / 10)));
        return std::pair{centimetres - 1,
                         int(std::lround(centimetres * 10 * m_dpi / MillimetresPerInch))};
    };
    const auto [across, width] = band(m_sheet.size.width());
    const auto [down, height] = band(m_sheet.size.height());
    m_top->setGeometry(RulerSize, 0, width, RulerSize);
    m_left->setGeometry(0, RulerSize, RulerSize, height);
    m_top->setLengthNumber(across);
    m_left->setLengthNumber(down);
}

void LayoutCanvas::redraw()
{
    if (!m_preview)
        return;
    // A copy, so that a drag can be shown at its new place while the editor's layout stays as it
    // was until the button is released.
    TCardLayout layout = m_editor.layout();
    if (m_drag) {
        layout.line(m_drag->line).X = QString::number(m_drag->nowX);
        layout.line(m_drag->line).Y = QString::number(m_drag->nowY);
    }
    if (m_boxDrag) {
        // X is written as a whole number, while the width may have a half.
        layout.line(m_boxDrag->line).X = QString::number(std::lround(m_boxDrag->nowLeft));
        layout.box(m_boxDrag->line).Width = QString::number(m_boxDrag->nowWidth);
    }
    if (m_itemDrag) {
        TCardItem &item = layout.item(m_itemDrag->item);
        const QRectF &now = m_itemDrag->now;
        // Up to 12 digits keep what was typed: 100.1234 stays so, where the default of 6 digits
        // would write 100.123. No zeros are added, so 12.5 stays "12.5".
        item.X = QString::number(now.x(), 'g', 12);
        item.Y = QString::number(now.y(), 'g', 12);
        item.Width = QString::number(now.width(), 'g', 12);
        item.Height = QString::number(now.height(), 'g', 12);
    }
    m_problem.clear();
    try {
        // Starts as the plain layout, so that when m_cardOf throws there is still a card to draw,
        // with the message shown over it.
        TCardLayout card = layout;
        if (m_cardOf) {
            try {
                card = m_cardOf(layout);
            } catch (const Exception &e) {
                // The texts themselves still show where the lines go.
                m_problem = e.message();
            }
        }
        m_page = m_preview->draw(card);
    } catch (const Exception &e) {
        m_problem = e.message();
        // Drops the last good page, so that its items cannot be clicked when they are no longer
        // shown.
        m_page = CardPreview::Page();
    }
    update();
}

void LayoutCanvas::selectLine(int line)
{
    // Clears the other selection first, so a listener hears itemSelected(0) before lineSelected.
    // The two methods call each other, but only with 0, and 0 calls nothing back, so this ends
    // after one step.
    if (line != 0)
        selectItem(0);
    if (line == m_selected)
        return;
    m_selected = line;
    update();
    emit lineSelected(line);
}

void LayoutCanvas::selectItem(int item)
{
    if (item != 0)
        selectLine(0);
    if (item == m_selectedItem)
        return;
    m_selectedItem = item;
    update();
    emit itemSelected(item);
}

// The page counts pixels from the sheet's corner; the shift by RulerSize turns them into this
// widget's. An item that was not drawn has no entry in the page and gives an empty rectangle.
QRect LayoutCanvas::itemRect(int item) const
{
    for (const CardPreview::Page::Item &drawn : m_page.items)
        if (drawn.n == item)
            return drawn.box.translated(RulerSize, RulerSize);
    return {};
}

QString LayoutCanvas::itemLabel(int item) const
{
    if (item < 1 || item > TCardLayout::ItemCount)
        return {};
    // Reads the editor's layout and not the drawn card, so the label keeps its fields: a QR code
    // with the text {ID} is named "QR {ID}", not by the record's value.
    const TCardItem &given = m_editor.layout().item(item);
    const QString kind = given.Kind.trimmed().toLower();
    QString name = given.Kind.trimmed();
    if (kind == QLatin1String("qr"))
        name = tr("QR");
    else if (kind == QLatin1String("code128"))
        name = QStringLiteral("Code 128");
    else if (kind == QLatin1String("ean13"))
        name = QStringLiteral("EAN-13");
    else if (kind == QLatin1String("photo"))
        name = tr("Photo");
    return name + QLatin1Char(' ') + given.Text;
}

QRect LayoutCanvas::itemHandleRect(Corner corner) const
{
    const QRect box = itemRect(m_selectedItem);
    if (box.isNull())
        return {};
    const bool left = corner == Corner::TopLeft || corner == Corner::BottomLeft;
    const bool top = corner == Corner::TopLeft || corner == Corner::TopRight;
    // QRect::right() is the last pixel inside, so 1 is added to reach the edge: a box at 100 that
    // is 50 wide has right() 149 and its edge at 150. The square of 7 centred there covers 147 to
    // 153.
    const QPoint at(left ? box.left() : box.right() + 1, top ? box.top() : box.bottom() + 1);
    return QRect(at - QPoint(HandleSize / 2, HandleSize / 2), QSize(HandleSize, HandleSize));
}

// Finds the item under a point, or 0. Each box is widened by Reach on all sides, so a click just
// outside the outline still counts.
int LayoutCanvas::itemAt(const QPoint &point) const
{
    // The last item drawn lies on top.
    for (auto item = m_page.items.crbegin(); item != m_page.items.crend(); ++item)
        if (item->box.translated(RulerSize, RulerSize)
                .adjusted(-Reach, -Reach, Reach, Reach)
                .contains(point))
            return item->n;
    return 0;
}

QRect LayoutCanvas::lineRect(int line) const
{
    if (line < 1 || line > TCardLayout::LineCount)
        return {};
    const QRect cell = m_page.lines[size_t(line - 1)];
    return cell.isNull() ? QRect() : cell.translated(RulerSize, RulerSize);
}

QRect LayoutCanvas::boxRect(int line) const
{
    if (line < 1 || line > TCardLayout::LineCount)
        return {};
    const QRect box = m_page.boxes[size_t(line - 1)];
    return box.isNull() ? QRect() : box.translated(RulerSize, RulerSize);
}

QRect LayoutCanvas::handleRect(Handle handle) const
{
    // With no line selected, m_selected is 0 and both rectangles are empty, so there is no handle.
    const QRect box = boxRect(m_selected);
    const QRect cell = lineRect(m_selected);
    QPoint at;
    if (!box.isNull() && handle != Handle::None)
        at = QPoint(handle == Handle::Left ? box.left() : box.right() + 1, box.center().y());
    else if (!cell.isNull() && handle == Handle::Right)
        at = QPoint(cell.right() + 1, cell.center().y());
    else
        return {};
    return QRect(at - QPoint(HandleSize / 2, HandleSize / 2), QSize(HandleSize, HandleSize));
}

int LayoutCanvas::boxLeftAt(double xMm) const
{
    const int xOffset = StrToIntDef(m_editor.layout().XOffset, 0);
    // X and the layout's offset are added in millimetres and turned into pixels once, so that no
    // second rounding comes in: X 12 with an offset of 3 is converted as 15.
    return RulerSize + m_page.printableArea.left() +
           MmToDevice(std::lround(xMm) + qint64(xOffset), m_dpi);
}

QString LayoutCanvas::dragText() const
{
    // What is dragged decides the form: an item shows its whole box, a line's box its X and width,
    // and a line its X and Y.
    if (m_itemDrag) {
        const auto mm = [](double value) { return QString::number(value, 'g', 12); };
        const QRectF &now = m_itemDrag->now;
        return tr("X %1 mm, Y %2 mm, %3 x %4 mm")
            .arg(mm(now.x()), mm(now.y()), mm(now.width()), mm(now.height()));
    }
    if (m_boxDrag)
        return tr("X %1 mm, box %2 mm wide")
            .arg(std::lround(m_boxDrag->nowLeft))
            .arg(m_boxDrag->nowWidth);
    if (!m_drag)
        return {};
    return tr("X %1 mm, Y %2 mm").arg(m_drag->nowX).arg(m_drag->nowY);
}

int LayoutCanvas::lineAt(const QPoint &point) const
{
    // The last line drawn lies on top.
    for (int n = TCardLayout::LineCount; n >= 1; --n) {
        const QRect rect = lineRect(n);
        if (!rect.isNull() && rect.adjusted(-Reach, -Reach, Reach, Reach).contains(point))
            return n;
    }
    return 0;
}

void LayoutCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, RulerSize, RulerSize), palette().window());
    painter.drawImage(QPoint(RulerSize, RulerSize), m_page.image);
    for (int n = 1; n <= TCardLayout::LineCount; ++n) {
        const QRect rect = lineRect(n);
        if (rect.isNull())
            continue;
        const bool selected = n == m_selected;
        painter.setPen(QPen(selected ? SelectedColour : LineColour, 1,
                            selected ? Qt::SolidLine : Qt::DotLine));
        // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so this
        // frame lies just outside the cell: a cell over pixels 100 to 149 is framed at 99 and 150,
        // clear of the text.
        painter.drawRect(rect.adjusted(-1, -1, 0, 0));
        const QRect box = boxRect(n);
        if (!box.isNull())
            painter.drawRect(box.adjusted(0, -1, 0, 0));
    }
    QFont small = font();
    // Labels use 80% of the widget's font but at least 6 points: 9 becomes 7.2, and 7 becomes 6
    // instead of 5.6.
    small.setPointSizeF(std::max(6.0, small.pointSizeF() * 0.8));
    for (const CardPreview::Page::Item &item : std::as_const(m_page.items)) {
        const QRect box = item.box.translated(RulerSize, RulerSize);
        const bool selected = item.n == m_selectedItem;
        painter.setPen(QPen(selected ? SelectedColour : ItemColour, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        // One pixel less each way keeps the outline within the item's own box.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        // The label inside the box's top, on white so that it reads over a code.
        painter.setFont(small);
        const QString label = itemLabel(item.n);
        const QRect room = box.adjusted(2, 2, -2, -2);
        // A box less than 4 pixels wide leaves a negative room, which is taken as 0.
        const QString shown =
            painter.fontMetrics().elidedText(label, Qt::ElideRight, std::max(0, room.width()));
        // boundingRect measures from the baseline, with its top above 0; adding the ascent moves
        // it down to where drawText puts the text. The white is then cut to the box, so it does
        // not cover what lies beside a small item.
        const QRect text = painter.fontMetrics()
                               .boundingRect(shown)
                               .translated(room.left(), room.top() + painter.fontMetrics().ascent())
                               .adjusted(-1, 0, 1, 0);
        painter.fillRect(text & box, QColor(255, 255, 255, 220));
        painter.setPen(selected ? SelectedColour : ItemColour);
        painter.drawText(room, Qt::AlignLeft | Qt::AlignTop, shown);
        // Puts the normal font back for the problem and the drag text below.
        painter.setFont(font());
    }
    // Drawn after all the outlines so that the handles stay visible on top. Handles that are not
    // there come as empty rectangles and are skipped.
    QList<QRect> handles;
    for (const Handle handle : {Handle::Left, Handle::Right})
        handles << handleRect(handle);
    for (const Corner corner :
         {Corner::TopLeft, Corner::TopRight, Corner::BottomLeft, Corner::BottomRight})
        handles << itemHandleRect(corner);
    for (const QRect &square : std::as_const(handles)) {
        if (square.isNull())
            continue;
        painter.fillRect(square, Qt::white);
        painter.setPen(SelectedColour);
        painter.drawRect(square.adjusted(0, 0, -1, -1));
    }
    if (!m_problem.isEmpty()) {
        painter.setPen(QColor(160, 0, 0));
        painter.drawText(QRect(RulerSize + 8, RulerSize + 8, width() - RulerSize - 16, 200),
                         Qt::TextWordWrap, m_problem);
    }
    if (m_drag || m_boxDrag || m_itemDrag) {
        // The last case may read m_itemDrag unchecked, because the condition above says one of the
        // three is set and the other two have been ruled out.
        const QRect rect = m_drag      ? lineRect(m_drag->line)
                           : m_boxDrag ? boxRect(m_boxDrag->line)
                                       : itemRect(m_itemDrag->item);
        const QString text = dragText();
        // The rectangle is measured from the text's baseline, so this shift puts the baseline 8
        // pixels above the top of what is dragged.
        const QRect box = painter.fontMetrics()
                              .boundingRect(text)
                              .adjusted(-4, -2, 4, 2)
                              .translated(rect.left(), rect.top() - 8);
        painter.fillRect(box, QColor(255, 255, 210));
        painter.setPen(Qt::black);
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        painter.drawText(box, Qt::AlignCenter, text);
    }
}

void LayoutCanvas::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // Handles come before lines and items, since they lie on the edges, where the same point may
    // also be within reach of a line or an item.
    if (startBoxDrag(event->position().toPoint()) || startItemDrag(event->position().toPoint()))
        return;
    const int line = lineAt(event->position().toPoint());
    if (line == 0) {
        // A line in an item's box is still found: its text is the smaller mark.
        const int item = itemAt(event->position().toPoint());
        // Both calls are needed: selectItem(0) does not clear a line, so a click on an empty place
        // has to clear the two selections one by one.
        selectLine(0);
        selectItem(item);
        if (item != 0) {
            const QRectF mm = LayoutEditor::itemBoxMm(m_editor.layout().item(item));
            // No corner means that the whole box moves. The start and the current box are equal at
            // first, so a click without a move writes nothing.
            m_itemDrag = ItemDrag{item, std::nullopt, event->position().toPoint(), mm, mm};
        }
        return;
    }
    selectLine(line);
    const TPrintLine &now = m_editor.layout().line(line);
    const int x = StrToIntDef(now.X, 0), y = StrToIntDef(now.Y, 0);
    // Keeps the start twice, as the point to measure from and as the current place, which
    // mouseMoveEvent changes.
    m_drag = Drag{line, event->position().toPoint(), x, y, x, y};
}

bool LayoutCanvas::startBoxDrag(const QPoint &point)
{
    for (const Handle handle : {Handle::Left, Handle::Right}) {
        const QRect square = handleRect(handle);
        if (square.isNull() || !square.adjusted(-Reach, -Reach, Reach, Reach).contains(point))
            continue;
        const int line = m_selected;
        const double left = StrToIntDef(m_editor.layout().line(line).X, 0);
        bool ok = false;
        double width = m_editor.layout().box(line).Width.trimmed().toDouble(&ok);
        // Also taken when the width held is not a number. At 96 dpi, 100 pixels from the line's X
        // to the end of its text are 26.46 mm, which gives a box 26.5 mm wide.
        if (boxRect(line).isNull() || !ok)
            // A new box reaches from the line's X to the end of its text.
            width = halfMillimetres((lineRect(line).right() + 1 - boxLeftAt(left)) *
                                    MillimetresPerInch / m_dpi);
        m_boxDrag = BoxDrag{line, handle, point, left, width, left, width};
        return true;
    }
    return false;
}

bool LayoutCanvas::startItemDrag(const QPoint &point)
{
    for (const Corner corner :
         {Corner::TopLeft, Corner::TopRight, Corner::BottomLeft, Corner::BottomRight}) {
        const QRect square = itemHandleRect(corner);
        if (square.isNull() || !square.adjusted(-Reach, -Reach, Reach, Reach).contains(point))
            continue;
        // Starts from the millimetres of the layout, not from the pixels drawn, so that the
        // rounding to pixels does not get into the item's size.
        const QRectF mm = LayoutEditor::itemBoxMm(m_editor.layout().item(m_selectedItem));
        m_itemDrag = ItemDrag{m_selectedItem, corner, point, mm, mm};
        return true;
    }
    return false;
}

// Works out the box from its state at the press and the whole way moved since, not from the last
// event, so that rounding does not add up during a drag.
void LayoutCanvas::dragItem(const QPoint &point)
{
    ItemDrag &drag = *m_itemDrag;
    // Whole millimetres from where it was, as lines move: a box at 12.5 mm
    // goes to 13.5, keeping what was typed after the point.
    const QPoint moved = point - drag.from;
    // At 96 dpi a move of 10 pixels is 2.65 mm and counts as 3.
    const double dx = double(std::lround(moved.x() * MillimetresPerInch / m_dpi));
    const double dy = double(std::lround(moved.y() * MillimetresPerInch / m_dpi));
    QRectF now = drag.mm;
    if (!drag.corner) {
        now.translate(dx, dy);
    } else {
        // The opposite corner stays; a side is at least 1 mm.
        const bool left = *drag.corner == Corner::TopLeft || *drag.corner == Corner::BottomLeft;
        const bool top = *drag.corner == Corner::TopLeft || *drag.corner == Corner::TopRight;
        // With sides at 10 and 30, dragging the left one by 25 asks for 35 but stops at 29, which
        // leaves 1 mm. The limit also keeps the box from turning inside out.
        if (left)
            now.setLeft(std::min(drag.mm.left() + dx, drag.mm.right() - 1));
        else
            now.setRight(std::max(drag.mm.right() + dx, drag.mm.left() + 1));
        if (top)
            now.setTop(std::min(drag.mm.top() + dy, drag.mm.bottom() - 1));
        else
            now.setBottom(std::max(drag.mm.bottom() + dy, drag.mm.top() + 1));
    }
    // Many mouse moves stay within the same millimetre; the card is drawn again only when the box
    // really changes.
    if (now == drag.now)
        return;
    drag.now = now;
    redraw();
}

void LayoutCanvas::dragBox(const QPoint &point)
{
    BoxDrag &drag = *m_boxDrag;
    const double moved = (point.x() - drag.from.x()) * MillimetresPerInch / m_dpi;
    double left = drag.left, width = drag.width;
    if (drag.handle == Handle::Right) {
        // The left edge stays, and the width goes by half millimetres: 20 mm and a move of 2.65 mm
        // give 22.5.
        width = halfMillimetres(drag.width + moved);
    } else {
        // The right edge stays where it was while the left one moves.
        left = double(std::lround(drag.left + moved));
        width = halfMillimetres(drag.width + drag.left - left);
    }
    if (left == drag.nowLeft && width == drag.nowWidth)
        return;
    drag.nowLeft = left;
    drag.nowWidth = width;
    redraw();
}

void LayoutCanvas::mouseMoveEvent(QMouseEvent *event)
{
    if (m_boxDrag)
        return dragBox(event->position().toPoint());
    if (m_itemDrag)
        return dragItem(event->position().toPoint());
    if (!m_drag)
        return;
    const QPoint moved = event->position().toPoint() - m_drag->from;
    // Measured from the press: at 96 dpi, 40 pixels are 10.58 mm, so a line from X 20 goes to 31.
    const int x = int(std::lround(m_drag->x + moved.x() * MillimetresPerInch / m_dpi));
    const int y = int(std::lround(m_drag->y + moved.y() * MillimetresPerInch / m_dpi));
    if (x == m_drag->nowX && y == m_drag->nowY)
        return;
    m_drag->nowX = x;
    m_drag->nowY = y;
    // The job draws it where it will print, whole millimetres at a time.
    redraw();
}

void LayoutCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_boxDrag && event->button() == Qt::LeftButton) {
        // Copied and cleared before the editor is called, because the change leads to a redraw,
        // and a drag still set would be written over the new layout there.
        const BoxDrag drag = *m_boxDrag;
        m_boxDrag.reset();
        // A drag that ends where it began makes no call to the editor, so a mere click changes
        // nothing; the redraw only takes the drag's text away.
        if (drag.nowLeft != drag.left || drag.nowWidth != drag.width)
            m_editor.resizeBox(drag.line, drag.nowLeft, drag.nowWidth);
        else
            redraw();
        return;
    }
    if (m_itemDrag && event->button() == Qt::LeftButton) {
        const ItemDrag drag = *m_itemDrag;
        m_itemDrag.reset();
        if (drag.now != drag.mm)
            m_editor.setItemBox(drag.item, drag.now.x(), drag.now.y(), drag.now.width(),
                                drag.now.height());
        else
            redraw();
        return;
    }
    if (!m_drag || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    const Drag drag = *m_drag;
    m_drag.reset();
    if (drag.nowX != drag.x || drag.nowY != drag.y)
        m_editor.moveTo(drag.line, drag.nowX, drag.nowY); // redraws through changed()
    else
        redraw();
}

void LayoutCanvas::keyPressEvent(QKeyEvent *event)
{
    // Keys are left alone during a drag, since the release writes the place reckoned from the
    // press and would overwrite a step made in between.
    if ((m_selected == 0 && m_selectedItem == 0) || m_drag || m_boxDrag || m_itemDrag)
        return QWidget::keyPressEvent(event);
    if (m_selectedItem != 0) {
        const std::pair<int, int> by = event->key() == Qt::Key_Left    ? std::pair{-1, 0}
                                       : event->key() == Qt::Key_Right ? std::pair{1, 0}
                                       : event->key() == Qt::Key_Up    ? std::pair{0, -1}
                                       : event->key() == Qt::Key_Down  ? std::pair{0, 1}
                                                                       : std::pair{0, 0};
        // Other keys go on to the base class, so that the widgets around this one can still use
        // them.
        if (by == std::pair{0, 0})
            return QWidget::keyPressEvent(event);
        m_editor.moveItemBy(m_selectedItem, by.first, by.second);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
        m_editor.moveBy(m_selected, -1, 0);
        break;
    case Qt::Key_Right:
        m_editor.moveBy(m_selected, 1, 0);
        break;
    case Qt::Key_Up:
        m_editor.moveBy(m_selected, 0, -1);
        break;
    case Qt::Key_Down:
        m_editor.moveBy(m_selected, 0, 1);
        break;
    default:
        return QWidget::keyPressEvent(event);
    }
}

void LayoutCanvas::dragEnterEvent(QDragEnterEvent *event)
{
    // Only data that carries a field is accepted; Qt sends no move or drop events to a widget that
    // refused the entry.
    if (!FieldList::fieldOf(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

// Answers anew for each place, so the pointer shows whether a drop there would be taken.
void LayoutCanvas::dragMoveEvent(QDragMoveEvent *event)
{
    // Only a line takes a field.
    if (lineAt(event->position().toPoint()) > 0)
        event->acceptProposedAction();
    else
        event->ignore();
}

void LayoutCanvas::dropEvent(QDropEvent *event)
{
    const QString field = FieldList::fieldOf(event->mimeData());
    const int line = lineAt(event->position().toPoint());
    // Checked again at the drop itself, so nothing is selected or written without both a field and
    // a line.
    if (field.isEmpty() || line == 0)
        return event->ignore();
    event->acceptProposedAction();
    selectLine(line);
    // The field goes in braces after the text already there: "No. " and the field ID give "No.
    // {ID}". The text is taken from the editor's layout, not from the drawn card, so that no value
    // of a record gets into it.
    m_editor.setText(line, m_editor.layout().line(line).Text + QLatin1Char('{') + field +
                               QLatin1Char('}'));
}
