#pragma once

#include <QPoint>
#include <QRect>

// Points of the main window, in its own pixels at 96 dpi, where the end-to-end
// tests click: the work area starts below the toolbar and the ruler, right of
// the other ruler.
namespace MainWindowPoints {

constexpr int areaLeft = 18, areaTop = 58;
inline int rowY(int n)
{
    return areaTop + 40 + 24 * (n - 1);
}
inline QPoint checkBox(int n)
{
    return {areaLeft + 8 + 6, rowY(n) + 8};
}
inline QPoint xBox(int n)
{
    return {areaLeft + 96 + 28, rowY(n) + 10};
}
inline QPoint yBox(int n)
{
    return {areaLeft + 168 + 28, rowY(n) + 10};
}
inline QPoint fontButton(int n)
{
    return {areaLeft + 232 + 11, rowY(n) + 11};
}
inline QPoint textBox(int n)
{
    return {areaLeft + 264 + 100, rowY(n) + 10};
}
inline QPoint offsetX()
{
    return {areaLeft + 168 + 28, areaTop + 288 + 10};
}
inline QPoint offsetY()
{
    return {areaLeft + 328 + 28, areaTop + 288 + 10};
}
inline QPoint printButton()
{
    return {184 + 40, 8 + 11};
}
inline QPoint exitButton()
{
    return {448 + 40, 8 + 11};
}
inline QRect checkIndicator(int n)
{
    return {areaLeft + 8, rowY(n), 16, 17};
}

} // namespace MainWindowPoints
