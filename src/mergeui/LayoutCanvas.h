#pragma once

#include "CardLayout.h"
#include "CardPreview.h"
#include "CardScan.h"
#include "PaperSheet.h"

#include <QRectF>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class LayoutEditor;
class THKRuler;

// The card being laid out, at its real size on the screen: the print job's
// own picture of the layout (over the scan, or a blank sheet of the paper's
// size) with the printable area's edge and centimetre rulers along the top
// and left. A click selects a line and outlines it, a drag moves it by whole
// millimetres, showing where it goes, and the arrow keys move it by one.
// The selected line's box is drawn with a handle on either side: dragging
// one moves that edge. A line without a box has a handle at its text's end,
// which draws one from the line's X. A field dropped on a line is added to
// the end of its text. The items (codes, photos) are outlined dashed and
// named by their kind and text; one is selected, dragged and moved by the
// arrow keys as a line is, by whole millimetres, and resized by the handles
// on its corners.
class LayoutCanvas : public QWidget
{
    Q_OBJECT
public:
    // The rulers' thickness; the sheet's corner lies this far in.
    static constexpr int RulerSize = 24;
    // What the lines show: the card of the current record for a layout, or
    // the layout's own texts when there is none.
    using CardOf = std::function<TCardLayout(const TCardLayout &layout)>;

    explicit LayoutCanvas(LayoutEditor &editor, QWidget *parent = nullptr);
    ~LayoutCanvas() override;

    void setSheet(const PaperSheet &sheet);
    void setScan(std::shared_ptr<const CardScan> scan);
    void setCardOf(CardOf cardOf);

    // 0 for none.
    int selectedLine() const { return m_selected; }
    void selectLine(int line);
    // The line's text cell on this widget as it is drawn now; empty for a
    // line that is not printed.
    QRect lineRect(int line) const;
    // The line's box on this widget; empty for a line without one.
    QRect boxRect(int line) const;
    enum class Handle
    {
        None,
        Left,
        Right
    };
    // Where a handle of the selected line lies on this widget; empty when
    // it has none there.
    QRect handleRect(Handle handle) const;
    // 0 for none. Selecting an item clears the line's selection, and the
    // other way round.
    int selectedItem() const { return m_selectedItem; }
    void selectItem(int item);
    // The item's box on this widget as the job puts it; empty for an item
    // that is not there.
    QRect itemRect(int item) const;
    // The item's label as the canvas writes it: its kind and its text.
    QString itemLabel(int item) const;
    enum class Corner
    {
        TopLeft,
        TopRight,
        BottomLeft,
        BottomRight
    };
    // Where a corner handle of the selected item lies on this widget; empty
    // when no item is selected.
    QRect itemHandleRect(Corner corner) const;
    // X and Y while a line is dragged, else empty.
    QString dragText() const;
    // Why the card cannot be drawn, else empty.
    const QString &problem() const { return m_problem; }
    int dpi() const { return m_dpi; }

    // Draws the card again: the layout, scan or record changed.
    void redraw();

signals:
    void lineSelected(int line);
    void itemSelected(int item);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    struct Drag
    {
        int line;
        QPoint from;    // where the button went down
        int x, y;       // the line's position then, mm
        int nowX, nowY; // where it goes, mm
    };
    struct BoxDrag
    {
        int line;
        Handle handle;
        QPoint from;
        double left, width;       // mm, when the button went down
        double nowLeft, nowWidth; // where it goes, mm
    };
    struct ItemDrag
    {
        int item;
        std::optional<Corner> corner; // none: the whole box moves
        QPoint from;
        QRectF mm;  // the box when the button went down
        QRectF now; // where it goes
    };
    void rebuild();
    bool startItemDrag(const QPoint &point);
    void dragItem(const QPoint &point);
    int itemAt(const QPoint &point) const;
    bool startBoxDrag(const QPoint &point);
    void dragBox(const QPoint &point);
    // Where an X lies across this widget, as the job puts a box's edge.
    int boxLeftAt(double xMm) const;
    void placeRulers();
    int lineAt(const QPoint &point) const;

    LayoutEditor &m_editor;
    PaperSheet m_sheet = PaperSheet::a4();
    std::shared_ptr<const CardScan> m_scan;
    CardOf m_cardOf;
    int m_dpi = 96;
    std::optional<CardPreview> m_preview;
    CardPreview::Page m_page;
    QString m_problem;
    int m_selected = 0;
    std::optional<Drag> m_drag;
    std::optional<BoxDrag> m_boxDrag;
    int m_selectedItem = 0;
    std::optional<ItemDrag> m_itemDrag;
    THKRuler *m_top = nullptr;
    THKRuler *m_left = nullptr;
};
