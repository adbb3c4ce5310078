#pragma once

#include <QLayout>
#include <QList>
#include <QRect>
#include <QSize>

class QWidget;
class QWidgetItem;

// Alignment of a control within its parent, as forms are designed.
enum TAlign : quint8
{
    alNone,
    alTop,
    alBottom,
    alLeft,
    alRight,
    alClient,
    alCustom
};

// Edges of its parent that a non-aligned control keeps its distance to.
enum TAnchorKind : quint8
{
    akLeft = 1,
    akTop = 2,
    akRight = 4,
    akBottom = 8
};
using TAnchors = quint8;

// Places a widget's aligned children the way the forms were designed: all top
// ones first, stacked downwards in order of their top edge, then the bottom
// ones upwards, then left and right ones in the space between, and finally the
// client one in what is left. Anchored children keep their distances to the
// anchored edges of the parent. Other children are left where they are.
class AlignLayout : public QLayout
{
    Q_OBJECT
public:
    // The layout of the parent, made when the parent has none yet.
    static AlignLayout *of(QWidget *parent);

    // Sets the child's alignment and lays the parent's children out again at
    // once. alNone and alCustom leave the child where it stands.
    static void setAlign(QWidget *child, TAlign align);
    static TAlign align(const QWidget *child);

    // Anchors the child to the given edges. Its distances are those of its
    // current geometry in a parent of designParentSize (the size the form was
    // designed with), so that they hold whatever size the parent has now.
    static void setAnchors(QWidget *child, TAnchors anchors, QSize designParentSize);

    explicit AlignLayout(QWidget *parent);
    ~AlignLayout() override;

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override { return static_cast<int>(m_entries.size()); }
    QSize sizeHint() const override;
    QSize minimumSize() const override { return QSize(0, 0); }
    void setGeometry(const QRect &rect) override;

private:
    struct Entry
    {
        QWidgetItem *item = nullptr;
        TAlign align = alNone;
        TAnchors anchors = akLeft | akTop;
        QRect designGeometry;
        QSize designParentSize;
        int order = 0;
    };

    Entry &entryFor(QWidget *child);
    void relayout();

    QList<Entry> m_entries;
    int m_nextOrder = 0;
};
