/*
 * Measures printed text on page images and makes reference images to compare it with. boundsOf()
 * does the scanning for inkOf() and whiteOf(), which differ only in the test they give it.
 * referenceInk() draws on a blankPage() and measures the result with inkOf(), so a reference and a
 * real page are judged by the same rule.
 */
#include "Ink.h"

#include <QFontMetrics>
#include <QPainter>

namespace Ink {

namespace {

template <typename Pred> QRect boundsOf(const QImage &img, Pred pred)
{
    QRect r;
    const QImage rgb = img.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        int first = -1, last = -1;
        for (int x = 0; x < rgb.width(); ++x) {
            // RGB32 promises nothing about the alpha byte, so it is forced to opaque to compare
            // equal with colours made by qRgb().
            if (pred(row[x] | 0xff000000)) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        // One row's span, a pixel high, joins the box: ink at x 3 and x 7 gives a width of 5. A
        // null rectangle adds nothing to a union, so an image with no match returns a null one.
        if (first >= 0)
            r |= QRect(first, y, last - first + 1, 1);
    }
    return r;
}

} // namespace

QRect inkOf(const QImage &page, const QColor &paper)
{
    const QRgb p = paper.rgb() | 0xff000000;
    return boundsOf(page, [p](QRgb c) { return c != White && c != p; });
}

QRect whiteOf(const QImage &page)
{
    return boundsOf(page, [](QRgb c) { return c == White; });
}

QString notDarkGreenOnWhite(const QImage &page, int *solid, int *ink)
{
    const QImage rgb = page.convertToFormat(QImage::Format_RGB32);
    int s = 0, n = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = row[x] | 0xff000000;
            if (c == White)
                continue;
            ++n;
            s += c == DarkGreen;
            // A blend a * green + (1 - a) * white has red = blue = 255 (1 - a)
            // and green = 128 a + 255 (1 - a).
            const int r = qRed(c);
            // Red gives the share of white, and green must follow from it: red 127 asks for green
            // 128 + 63 = 191. The small tolerances take up rounding. A bad pixel returns at once
            // and leaves solid and ink unset.
            if (qAbs(qBlue(c) - r) > 2 || qAbs(qGreen(c) - (128 + r * 127 / 255)) > 3)
                return QStringLiteral("pixel %1,%2 is #%3")
                    .arg(x)
                    .arg(y)
                    .arg(c & 0xffffff, 6, 16, QLatin1Char('0'));
        }
    }
    if (solid)
        *solid = s;
    if (ink)
        *ink = n;
    return {};
}

QImage blankPage(const QSize &size, int dpi)
{
    QImage img(size, QImage::Format_RGB32);
    // An image keeps its resolution in dots per metre, so 96 dpi becomes 3780.
    const int dotsPerMetre = qRound(dpi / 0.0254);
    img.setDotsPerMeterX(dotsPerMetre);
    img.setDotsPerMeterY(dotsPerMetre);
    img.fill(Qt::white);
    return img;
}

QFont referenceFont(const QString &family, int pixels)
{
    QFont font(family);
    font.setPixelSize(pixels);
    return font;
}

int averageWidth(const QFont &font, int dpi)
{
    // Only the resolution of the image matters to the metrics, so one pixel is enough.
    const QImage img = blankPage(QSize(1, 1), dpi);
    return QFontMetrics(font, &img).averageCharWidth();
}

QRect referenceInk(const QFont &font, const QPoint &cell, const QString &text, const QSize &page,
                   int dpi)
{
    QImage img = blankPage(page, dpi);
    QPainter p(&img);
    p.setFont(font);
    p.setPen(QColor(0, 128, 0));
    // drawText() takes the baseline, so the ascent is added to the cell's top: top 100 and ascent
    // 12 draw at 112.
    p.drawText(QPoint(cell.x(), cell.y() + QFontMetrics(font, &img).ascent()), text);
    p.end();
    return inkOf(img);
}

} // namespace Ink
