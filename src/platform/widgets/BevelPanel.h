#pragma once

#include <QWidget>

// A panel with the classic two bevels: the outer one lowered, the inner one
// raised, each one pixel wide, filled with its parent's colour.
class BevelPanel : public QWidget
{
    Q_OBJECT
public:
    enum Bevel : quint8
    {
        bvNone,
        bvLowered,
        bvRaised
    };

    explicit BevelPanel(QWidget *parent = nullptr);

    Bevel bevelOuter() const { return m_outer; }
    Bevel bevelInner() const { return m_inner; }
    void setBevels(Bevel outer, Bevel inner);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    Bevel m_outer = bvLowered;
    Bevel m_inner = bvRaised;
};
