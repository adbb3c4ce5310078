/*
 * Describes a sheet and its printable area in millimetres, turns them into pixels and puts paper
 * sizes into words. A sheet comes from a page layout, a4() building one of its own for the same
 * conversion, and check() is a separate step that the conversions do not call. The two text
 * functions share one tolerance, so sizes a driver has rounded still count as the same paper.
 */
#include "PaperSheet.h"

#include "Exception.h"
#include "SheetTemplate.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSize>
#include <cmath>

namespace {

constexpr double MillimetresPerInch = 25.4;
// Millimetres a printable area may stick out of its sheet by rounding alone.
constexpr double Slack = 0.01;

// Paper sizes the drivers round to whole points or millimetres.
constexpr double PaperSlackMm = 1;

// Compares width with width and height with height, so a sheet turned on its side is a different
// size here; callers that accept either way up must also try the transposed size.
bool sameSize(const QSizeF &a, const QSizeF &b)
{
    return std::abs(a.width() - b.width()) <= PaperSlackMm &&
           std::abs(a.height() - b.height()) <= PaperSlackMm;
}

// A4 at 300 dpi: 210 mm gives 2480.3, so 2480, and 297 mm gives 3507.9, so 3508.
int pixels(double mm, int dpi)
{
    return int(std::lround(mm * dpi / MillimetresPerInch));
}

} // namespace

PaperSheet PaperSheet::fromPageLayout(const QPageLayout &layout)
{
    // In millimetres, not points: Qt keeps a page size in points rounded to
    // whole points, 0.1 mm off for A4.
    const QRectF full = layout.fullRect(QPageLayout::Millimeter);
    const QRectF paint = layout.paintRect(QPageLayout::Millimeter);
    // Moves the area so that it counts from the sheet's own corner.
    return PaperSheet{full.size(), paint.translated(-full.topLeft())};
}

PaperSheet PaperSheet::a4()
{
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                             QMarginsF(12, 12, 12, 12), QPageLayout::Point);
    return fromPageLayout(layout);
}

QSize PaperSheet::pixelSize(int dpi) const
{
    return QSize(pixels(size.width(), dpi), pixels(size.height(), dpi));
}

QRect PaperSheet::printablePixels(int dpi) const
{
    const int left = pixels(printable.left(), dpi);
    const int top = pixels(printable.top(), dpi);
    // The size is the difference of the rounded edges, not a rounded size, so the far edges land
    // on their own pixels. At 254 dpi, edges at 0.14 and 10.06 mm become 1 and 101, a width of
    // 100, where rounding 9.92 mm would give 99.
    return QRect(left, top, pixels(printable.right(), dpi) - left,
                 pixels(printable.bottom(), dpi) - top);
}

void PaperSheet::check() const
{
    const bool inside = printable.left() >= -Slack && printable.top() >= -Slack &&
                        printable.right() <= size.width() + Slack &&
                        printable.bottom() <= size.height() + Slack;
    // The emptiness test comes on top of the edges, since an area of no width can still lie inside
    // the sheet.
    if (printable.isEmpty() || !inside)
        throw Exception(QCoreApplication::translate(
                            "Merge",
                            "The printable area (%1 x %2 mm at %3, %4 mm) does not lie on the "
                            "%5 x %6 mm sheet")
                            .arg(printable.width(), 0, 'f', 1)
                            .arg(printable.height(), 0, 'f', 1)
                            .arg(printable.left(), 0, 'f', 1)
                            .arg(printable.top(), 0, 'f', 1)
                            .arg(size.width(), 0, 'f', 1)
                            .arg(size.height(), 0, 'f', 1));
}

QString paperSizeText(const QSizeF &mm)
{
    const QString width = QString::number(std::lround(mm.width()));
    const QString height = QString::number(std::lround(mm.height()));
    for (const char *name : {"A3", "A4", "A5", "B5", "Letter", "Legal"}) {
        const QSizeF named = PaperSizeOf(QString::fromLatin1(name));
        // The name ignores the orientation but the figures keep it: 297 x 210 mm reads as A4 297 ×
        // 210 mm.
        if (sameSize(mm, named) || sameSize(mm, named.transposed()))
            return QCoreApplication::translate("Paper", "%1 %2 × %3 mm")
                .arg(QString::fromLatin1(name), width, height);
    }
    return QCoreApplication::translate("Paper", "%1 × %2 mm").arg(width, height);
}

QString paperMismatch(const QSizeF &printerPaper, const QSizeF &layoutPaper)
{
    // Orientation counts here: A4 upright against A4 on its side is a mismatch.
    if (sameSize(printerPaper, layoutPaper))
        return {};
    return QCoreApplication::translate("Paper",
                                       "The printer has %1 paper, and the layout prints on %2")
        .arg(paperSizeText(printerPaper), paperSizeText(layoutPaper));
}
