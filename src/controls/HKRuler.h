// HKRuler: THKRuler, the centimetre ruler control.
#pragma once

#include "AlignLayout.h"
#include "Exception.h"

#include <QWidget>
#include <functional>

class Canvas;
class QPaintEvent;

// A control was asked to draw at once but has no parent to draw on.
class EInvalidOperation : public Exception
{
public:
    using Exception::Exception;
};

enum TMyOrientation : quint8
{
    trHorizontal,
    trVertical
};

// A centimetre ruler drawn at the screen's logical resolution: a white band of
// whole centimetres centred in the control, a number at the start of every
// centimetre and ticks at 4, 6 and 8 mm into each. It only draws: no focus, no
// input, no events. It has no native window of its own and paints on its
// parent's surface like any alien widget.
class THKRuler : public QWidget
{
    Q_OBJECT
public:
    // Logical pixels per inch of a screen, along x and along y.
    struct ScreenDpi
    {
        int x = 96;
        int y = 96;
    };
    // Where a paint reads the resolution of the screen the ruler is on.
    using ScreenDpiSource = std::function<ScreenDpi(const QWidget &)>;

    // Pixels per millimetre along x and along y.
    struct Scale
    {
        double mx;
        double my;
    };

    explicit THKRuler(QWidget *parent = nullptr);
    ~THKRuler() override;

    TMyOrientation Orientation() const { return m_orientation; }
    int StartNumber() const { return m_startNumber; }
    int LengthNumber() const { return m_lengthNumber; }
    TAlign MyAlign() const { return m_myAlign; }
    // The band along the ruler's axis as last painted: StartWhere up to, not
    // including, EndWhere.
    int StartWhere() const { return m_startWhere; }
    int EndWhere() const { return m_endWhere; }

    // A write of a new value stores it and repaints the whole control before
    // returning; without a parent it stores the value and throws
    // EInvalidOperation. A write of the value held does nothing.
    void setOrientation(TMyOrientation value);
    void setStartNumber(int value);
    void setLengthNumber(int value);
    // Aligns the ruler in its parent, which lays out its aligned children again.
    void setMyAlign(TAlign value);

    // Replaces where every paint reads the screen's resolution, so that a test
    // can stand in for another screen; an empty source restores the real one.
    void setScreenDpiSource(ScreenDpiSource source);
    // The resolution of the ruler's own screen.
    static ScreenDpi screenDpi(const QWidget &widget);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Scale readScale(Canvas &canvas) const;
    void Paint(Canvas &canvas);
    void PaintHorizontal(Canvas &canvas);
    void PaintVertical(Canvas &canvas);
    void repaintNow();

    TMyOrientation m_orientation;
    int m_startNumber;
    int m_lengthNumber;
    int m_startWhere;
    int m_endWhere;
    TAlign m_myAlign = alNone;
    ScreenDpiSource m_dpiSource;
};
