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
// A click this close to a line's cell still finds it: small type is thin.
constexpr int Reach = 3;
// A box's handles: squares this many pixels wide on its edges.
constexpr int HandleSize = 7;

// A width as the editor keeps it: half millimetres, half a one at least.
double halfMillimetres(double mm)
{
    return std::max(1.0, std::round(mm * 2)) / 2;
}

} // namespace

LayoutCanvas::LayoutCanvas(LayoutEditor &editor, QWidget *parent)
    : QWidget(parent), m_editor(editor), m_dpi(logicalDpiX())
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
    setAcceptDrops(true);
    m_top = new THKRuler(this);
    m_top->setObjectName(QStringLiteral("topRuler"));
    m_left = new THKRuler(this);
    m_left->setObjectName(QStringLiteral("leftRuler"));
    m_left->setOrientation(trVertical);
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

void LayoutCanvas::setScan(std::shared_ptr<const CardScan> scan)
{
    m_scan = std::move(scan);
    rebuild();
}

void LayoutCanvas::setCardOf(CardOf cardOf)
{
    m_cardOf = std::move(cardOf);
    redraw();
}

void LayoutCanvas::rebuild()
{
    m_preview.reset();
    try {
        m_preview.emplace(m_sheet, m_dpi);
        if (m_scan)
            m_preview->setBackground(*m_scan);
    } catch (const Exception &e) {
        m_problem = e.message();
    }
    const QSize sheet = m_sheet.pixelSize(m_dpi);
    setFixedSize(sheet + QSize(RulerSize, RulerSize));
    placeRulers();
    redraw();
}

void LayoutCanvas::placeRulers()
{
    // A ruler centres a band of whole centimetres in itself: made exactly as
    // long as its band, its 0 lies on the sheet's edge.
    const auto band = [this](double mm) {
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
    TCardLayout layout = m_editor.layout();
    if (m_drag) {
        layout.line(m_drag->line).X = QString::number(m_drag->nowX);
        layout.line(m_drag->line).Y = QString::number(m_drag->nowY);
    }
    if (m_boxDrag) {
        layout.line(m_boxDrag->line).X = QString::number(std::lround(m_boxDrag->nowLeft));
        layout.box(m_boxDrag->line).Width = QString::number(m_boxDrag->nowWidth);
    }
    m_problem.clear();
    try {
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
        m_page = CardPreview::Page();
    }
    update();
}

void LayoutCanvas::selectLine(int line)
{
    if (line == m_selected)
        return;
    m_selected = line;
    update();
    emit lineSelected(line);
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
    return RulerSize + m_page.printableArea.left() +
           MmToDevice(std::lround(xMm) + qint64(xOffset), m_dpi);
}

QString LayoutCanvas::dragText() const
{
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
        painter.drawRect(rect.adjusted(-1, -1, 0, 0));
        const QRect box = boxRect(n);
        if (!box.isNull())
            painter.drawRect(box.adjusted(0, -1, 0, 0));
    }
    for (const Handle handle : {Handle::Left, Handle::Right}) {
        const QRect square = handleRect(handle);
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
    if (m_drag || m_boxDrag) {
        const QRect rect = m_drag ? lineRect(m_drag->line) : boxRect(m_boxDrag->line);
        const QString text = dragText();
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
    if (startBoxDrag(event->position().toPoint()))
        return;
    const int line = lineAt(event->position().toPoint());
    selectLine(line);
    if (line == 0)
        return;
    const TPrintLine &now = m_editor.layout().line(line);
    const int x = StrToIntDef(now.X, 0), y = StrToIntDef(now.Y, 0);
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
        if (boxRect(line).isNull() || !ok)
            // A new box reaches from the line's X to the end of its text.
            width = halfMillimetres((lineRect(line).right() + 1 - boxLeftAt(left)) *
                                    MillimetresPerInch / m_dpi);
        m_boxDrag = BoxDrag{line, handle, point, left, width, left, width};
        return true;
    }
    return false;
}

void LayoutCanvas::dragBox(const QPoint &point)
{
    BoxDrag &drag = *m_boxDrag;
    const double moved = (point.x() - drag.from.x()) * MillimetresPerInch / m_dpi;
    double left = drag.left, width = drag.width;
    if (drag.handle == Handle::Right) {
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
    if (!m_drag)
        return;
    const QPoint moved = event->position().toPoint() - m_drag->from;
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
        const BoxDrag drag = *m_boxDrag;
        m_boxDrag.reset();
        if (drag.nowLeft != drag.left || drag.nowWidth != drag.width)
            m_editor.resizeBox(drag.line, drag.nowLeft, drag.nowWidth);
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
    if (m_selected == 0 || m_drag || m_boxDrag)
        return QWidget::keyPressEvent(event);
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
    if (!FieldList::fieldOf(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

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
    if (field.isEmpty() || line == 0)
        return event->ignore();
    event->acceptProposedAction();
    selectLine(line);
    m_editor.setText(line, m_editor.layout().line(line).Text + QLatin1Char('{') + field +
                               QLatin1Char('}'));
}
