#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

class QPainter;

// Drawing with the rules the program's pictures were designed on: rectangles
// are given by their edges and exclude the right and bottom ones, a line does
// not paint its end point, and text is placed by the top-left corner of its
// character cell, which is filled with the brush colour. Coordinates are device
// pixels of the painter's device; antialiasing is off so that every pixel is
// exactly where the numbers say.
class Canvas
{
public:
    // clip: the part of the surface being painted, in the same coordinates.
    Canvas(QPainter &painter, const QRect &clip);

    QRect clipRect() const { return m_clip; }

    void setBrushColor(const QColor &color) { m_brush = color; }
    QColor brushColor() const { return m_brush; }
    void setPenColor(const QColor &color) { m_pen = color; }
    QColor penColor() const { return m_pen; }
    // Pixels across a line; below 1 counts as 1.
    void setPenWidth(int width) { m_penWidth = width < 1 ? 1 : width; }
    int penWidth() const { return m_penWidth; }

    // Fills left <= x < right, top <= y < bottom; nothing when either span is empty.
    void fillRect(int left, int top, int right, int bottom);
    void fillRect(const QRect &r) { fillRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1); }

    void moveTo(int x, int y) { m_position = QPoint(x, y); }
    // A line in the pen colour from the current point to (x, y), (x, y) itself
    // not painted; (x, y) becomes the current point. A wider pen covers
    // penWidth() pixels across the line, penWidth() / 2 of them before it, so
    // that an even width is centred on the line's own coordinate: a
    // horizontal line at y of width 2 covers rows y - 1 and y.
    void lineTo(int x, int y);

    // The font must already be set up for the painter's device (see makeFont).
    void setFont(const QFont &font);
    const QFont &font() const { return m_font; }
    void setFontColor(const QColor &color) { m_fontColor = color; }
    QColor fontColor() const { return m_fontColor; }

    // Width and height of the text's cell in the current font.
    QSize textExtent(const QString &text) const;
    // Draws the text with its cell's top-left corner at (x, y) on an opaque
    // cell of the brush colour.
    void textOut(int x, int y, const QString &text);
    // The same for a caller that has measured the text in the current font on
    // the painter's device already (its advance, the font's ascent and
    // descent): measuring a text shapes it, which costs as much as drawing it.
    void textOut(int x, int y, const QString &text, int width, int ascent, int descent);

private:
    QPainter &m_painter;
    QRect m_clip;
    QColor m_brush = Qt::white;
    QColor m_pen = Qt::black;
    int m_penWidth = 1;
    QColor m_fontColor = Qt::black;
    QFont m_font;
    QPoint m_position;
};

// A character height in device pixels for a size in points: size * dpi / 72,
// rounded to the nearest pixel with halves away from zero.
int fontHeightForPoints(int points, int dpi);

// A font of the given face (mapped through FaceNames) whose em height is the
// given number of device pixels, unsmoothed where the face has bitmaps for it.
QFont makeFont(const QString &faceName, int pixelHeight);
