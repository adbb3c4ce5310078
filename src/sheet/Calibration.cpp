/*
 * Lays out, prints and evaluates a sheet of three crosses from which a printer's offset is worked
 * out. CalibrationSheet places the crosses at whole millimetres inside the printable area, and
 * print() puts them on paper with the layout's current output offset. ParseCrossMeasurement()
 * reads what was measured with a ruler, and CalibrateOffsets() compares that with where the
 * crosses were sent. It therefore needs the same paper and the same layout offsets the sheet was
 * printed with. Scaling is ruled out before an offset is derived, since an offset can move a page
 * but not resize it.
 */
#include "Calibration.h"

#include "PrintCard.h"
#include "PrinterDevice.h"
#include "StrToInt.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

// The crosses must be far enough apart for a ruler to tell a scale.
constexpr int ShortestSpanMm = 50;
// A cross's lines are about 0.2 mm thick: thin enough to find the centre,
// thick enough for any printer.
constexpr double LineMm = 0.2;
constexpr double MillimetresPerInch = 25.4;
const QColor CrossColour(0, 0, 0);

// Up to two decimals, without trailing zeros: 21.5, 19, -0.25.
QString mm(double value)
{
    // Rounds to hundredths and then writes with 'g', which drops trailing zeros: 21.499 becomes
    // 2150 / 100 and is shown as 21.5. Twelve digits keep lengths of any paper out of exponent
    // form.
    return QString::number(std::round(value * 100) / 100, 'g', 12);
}

// The layout keeps coordinates as text, hence the conversion. x and y are given without the output
// offset, which card() passes on in the layout's own fields.
void enable(TCardLayout &card, int n, int x, int y, const QString &text, const QString &face,
            int size)
{
    TPrintLine &line = card.line(n);
    line.Enabled = true;
    line.X = QString::number(x);
    line.Y = QString::number(y);
    line.Text = text;
    line.Font = TPrintFont{face, size};
}

// An even number of pixels, so that a line is centred on its coordinate.
int lineWidth(int dpi)
{
    return 2 * std::max(1, int(std::lround(LineMm / 2 * dpi / MillimetresPerInch)));
}

// centreMm must already include the output offset, which print() adds.
void drawCross(PrinterDevice &printer, const QPoint &centreMm)
{
    const int x = MmToDevice(centreMm.x(), printer.pixelsPerInchX());
    const int y = MmToDevice(centreMm.y(), printer.pixelsPerInchY()) - printer.topMargin();
    // One arm's length for both sides, so that the cross is symmetric to the pixel.
    const int armX = MmToDevice(CalibrationSheet::ArmMm, printer.pixelsPerInchX());
    const int armY = MmToDevice(CalibrationSheet::ArmMm, printer.pixelsPerInchY());
    // A horizontal line has its thickness along Y, so its width comes from the vertical
    // resolution, and the other way round for the vertical line. At 600 x 1200 dpi they are 10 and
    // 4 pixels wide, both near 0.2 mm.
    printer.DrawLine(x - armX, y, x + armX, y, lineWidth(printer.pixelsPerInchY()), CrossColour);
    printer.DrawLine(x, y - armY, x, y + armY, lineWidth(printer.pixelsPerInchX()), CrossColour);
}

double distance(const QPointF &a, const QPointF &b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// Two crosses further apart or closer than on the sheet: the page was scaled.
void checkScale(const CalibrationSheet &sheet, const QList<CrossMeasurement> &measurements)
{
    // Goes through each pair once. A single measurement forms no pair, so scaling cannot be
    // noticed with one cross.
    for (qsizetype i = 0; i < measurements.size(); ++i) {
        for (qsizetype j = i + 1; j < measurements.size(); ++j) {
            const CrossMeasurement &a = measurements[i];
            const CrossMeasurement &b = measurements[j];
            const double nominal = distance(QPointF(sheet.cross(a.cross).nominal),
                                            QPointF(sheet.cross(b.cross).nominal));
            const double measured = distance(a.measured, b.measured);
            // A shift of the page leaves distances as they are, so the offset plays no part here.
            // Crosses 180 mm apart and measured at 174.6 mm give -0.03, shown as -3.0 %. Different
            // crosses lie at least ShortestSpanMm apart, which keeps the divisor above zero.
            const double off = measured / nominal - 1;
            if (std::abs(off) <= OffsetCalibration::ScaleTolerance)
                continue;
            throw EScaledPage(
                QCoreApplication::translate(
                    "Merge", "Crosses %1 and %2 are %3 mm apart on the paper, not %4 mm (%5 %): "
                             "the printer or its driver is scaling the page (fit to page, or a "
                             "wrong paper size), which no offset can make up for. Nothing was "
                             "changed; print the sheet at actual size on the right paper.")
                    .arg(a.cross)
                    .arg(b.cross)
                    .arg(mm(measured), mm(nominal))
                    .arg((off > 0 ? QStringLiteral("+") : QString()) +
                         QString::number(off * 100, 'f', 1)));
        }
    }
}

} // namespace

CalibrationSheet::CalibrationSheet(const PaperSheet &sheet) : m_sheet(sheet)
{
    sheet.check();
    const QRectF &area = sheet.printable;
    // Edges are rounded inwards, up at the left and top and down at the right and bottom, so that
    // whole millimetres still lie inside the printable area: an edge at 4.2 mm counts as 5 before
    // the inset. InsetMm is also the largest shift CalibrateOffsets() accepts.
    const int left = std::max(EdgeMm, int(std::ceil(area.left())) + InsetMm);
    const int top = std::max(EdgeMm, int(std::ceil(area.top())) + InsetMm);
    const int right = std::min(int(std::floor(sheet.size.width())) - EdgeMm,
                               int(std::floor(area.right())) - InsetMm);
    const int bottom = std::min(int(std::floor(sheet.size.height())) - EdgeMm,
                                int(std::floor(area.bottom())) - InsetMm);
    // On very small paper the far edges can come out before the near ones; the negative span fails
    // this test too.
    if (right - left < ShortestSpanMm || bottom - top < ShortestSpanMm)
        throw Exception(QCoreApplication::translate("Merge",
                                                    "The printable area (%1 x %2 mm) is too small "
                                                    "for the calibration sheet")
                            .arg(mm(area.width()), mm(area.height())));
    // Three corners of a rectangle: A and B share their Y, A and C their X. card() takes the
    // crosses by index and relies on this order.
    m_crosses = {CalibrationCross{QLatin1Char('A'), QPoint(left, top)},
                 CalibrationCross{QLatin1Char('B'), QPoint(right, top)},
                 CalibrationCross{QLatin1Char('C'), QPoint(left, bottom)}};
}

// Accepts either case of the letter and throws for one not on the sheet, so callers also use it to
// validate a name. The reference is to the sheet's own cross and lasts as long as the sheet does.
const CalibrationCross &CalibrationSheet::cross(QChar name) const
{
    for (const CalibrationCross &cross : m_crosses)
        if (cross.name == name.toUpper())
            return cross;
    throw Exception(QCoreApplication::translate(
                        "Merge", "There is no cross %1 on the calibration sheet: its crosses "
                                 "are A, B and C")
                        .arg(name));
}

TCardLayout CalibrationSheet::card(const TCardLayout &layout) const
{
    TCardLayout card;
    // Puts the lines a fresh TCardLayout holds back to the defaults of TPrintLine, so that what
    // enable() sets below is all that differs from them.
    for (TPrintLine &line : card.Lines)
        line = TPrintLine();
    card.XOffset = layout.XOffset;
    card.YOffset = layout.YOffset;

    const QString label = QStringLiteral("%1  X %2 mm  Y %3 mm");
    const QString song = QStringLiteral("宋体");
    const auto labelOf = [&](const CalibrationCross &cross) {
        return label.arg(cross.name).arg(cross.nominal.x()).arg(cross.nominal.y());
    };
    const CalibrationCross &a = m_crosses[0], &b = m_crosses[1], &c = m_crosses[2];
    // Each label clear of its cross's arms: right of and below A, left of and
    // below B, right of and above C.
    enable(card, 1, a.nominal.x() + 3, a.nominal.y() + 3, labelOf(a), song, 10);
    enable(card, 2, b.nominal.x() - 48, b.nominal.y() + 3, labelOf(b), song, 10);
    enable(card, 3, c.nominal.x() + 3, c.nominal.y() - 8, labelOf(c), song, 10);

    // The block of text is placed relative to A, so it moves along with the printable area, and
    // the lines after the heading count their Y from the heading's.
    const int x = a.nominal.x() + 10;
    const int y = a.nominal.y() + 25;
    enable(card, 4, x, y, QCoreApplication::translate("Merge", "Printer offset calibration sheet"),
           QStringLiteral("黑体"), 16);
    enable(card, 5, x, y + 12,
           QCoreApplication::translate(
               "Merge", "Measure where the centre of each cross is with a ruler, in millimetres:"),
           song, 11);
    enable(
        card, 6, x, y + 20,
        QCoreApplication::translate("Merge", "X from the paper's left edge, Y from its top edge."),
        song, 11);
    // The one line that depends on how the measurements will be given: in the window's boxes, or
    // in the written form ParseCrossMeasurement() reads.
    enable(card, 7, x, y + 28,
           m_measuredIn == MeasuredIn::Window
               ? QCoreApplication::translate("Merge", "Then type what you measured into the X and "
                                                      "Y boxes of the window Calibrate the printer")
               : QCoreApplication::translate(
                     "Merge", "Then give the calibration what you measured, such as A=21.5,19"),
           song, 11);
    // Puts the offsets in use on the paper itself, as the measurements can be evaluated with these
    // offsets and no others.
    enable(card, 8, x, y + 36,
           QCoreApplication::translate(
               "Merge", "Output offset when this sheet was printed: X %1 mm  Y %2 mm")
               .arg(layout.XOffset, layout.YOffset),
           song, 11);
    enable(
        card, 9, x, y + 44,
        QCoreApplication::translate("Merge", "Print this sheet at actual size, without scaling."),
        song, 11);
    return card;
}

void CalibrationSheet::check(const TCardLayout &layout) const
{
    const int xOffset = StrToInt(layout.XOffset);
    const int yOffset = StrToInt(layout.YOffset);
    for (const CalibrationCross &cross : m_crosses) {
        // The sum is made in 64 bits, so an offset near the limits of int cannot overflow here.
        // Once the test below has passed, the plain int sum in print() is known to be small
        // enough.
        const QPointF sent(cross.nominal.x() + qint64(xOffset),
                           cross.nominal.y() + qint64(yOffset));
        // Tests the centres against the printable area itself, not the inset area they were placed
        // in, so an offset may use up the inset.
        if (!m_sheet.printable.contains(sent))
            throw Exception(QCoreApplication::translate(
                                "Merge",
                                "With the output offset X %1 mm  Y %2 mm cross %3 lies outside "
                                "the printable area; set the offsets nearer 0 and print the sheet "
                                "again")
                                .arg(xOffset)
                                .arg(yOffset)
                                .arg(cross.name));
    }
}

void CalibrationSheet::print(const TCardLayout &layout, PrinterDevice &printer) const
{
    // A sheet that cannot serve is not printed at all.
    check(layout);
    const int xOffset = StrToInt(layout.XOffset);
    const int yOffset = StrToInt(layout.YOffset);
    const TCardLayout texts = card(layout);
    printer.resetFont();
    // The texts carry the output offset in the card's own fields, while the crosses are drawn
    // directly and need it added here.
    PrintDocument(printer, [&] {
        PrintCardPage(texts, printer);
        for (const CalibrationCross &cross : m_crosses)
            drawCross(printer, cross.nominal + QPoint(xOffset, yOffset));
    });
}

CrossMeasurement ParseCrossMeasurement(const QString &text)
{
    // One letter, an equals sign and two numbers with an ASCII or full-width comma between them,
    // blanks allowed around each part. Numbers may be written 21, 21., 21.5 or .5 but carry no
    // sign, so no negative position gets through. " a = 21.5，19 " gives A at 21.5 and 19.
    static const QRegularExpression form(
        QStringLiteral("^\\s*([A-Za-z])\\s*=\\s*(\\d+(?:\\.\\d*)?|\\.\\d+)\\s*[,，]\\s*"
                       "(\\d+(?:\\.\\d*)?|\\.\\d+)\\s*$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        throw Exception(QCoreApplication::translate(
                            "Merge", "'%1' is not a cross's measurement: write the cross's "
                                     "letter, then X and Y in millimetres, as in A=21.5,19")
                            .arg(text));
    const QChar name = match.captured(1).at(0).toUpper();
    // Can be tested without a sheet at hand, since each CalibrationSheet names its crosses with
    // these three letters.
    if (name != QLatin1Char('A') && name != QLatin1Char('B') && name != QLatin1Char('C'))
        throw Exception(QCoreApplication::translate(
                            "Merge", "There is no cross %1 on the calibration sheet: its crosses "
                                     "are A, B and C")
                            .arg(name));
    return CrossMeasurement{name,
                            QPointF(match.captured(2).toDouble(), match.captured(3).toDouble())};
}

// Works in three passes: each measurement by itself, then the distances between them, then one
// offset per cross and their mean. The layout is left as it is; the caller decides what to do with
// the result.
OffsetCalibration CalibrateOffsets(const CalibrationSheet &sheet, const TCardLayout &layout,
                                   const QList<CrossMeasurement> &measurements)
{
    if (measurements.isEmpty())
        throw Exception(QCoreApplication::translate(
            "Merge", "No cross was measured: give at least one, as in A=21.5,19"));
    OffsetCalibration result;
    result.oldX = StrToInt(layout.XOffset);
    result.oldY = StrToInt(layout.YOffset);

    const QSizeF paper = sheet.sheet().size;
    for (qsizetype i = 0; i < measurements.size(); ++i) {
        const CrossMeasurement &m = measurements[i];
        // Called for its exception alone, which ends the calibration at an unknown letter.
        sheet.cross(m.cross);
        // A cross given twice would weigh double in the mean, and checkScale() would divide by a
        // distance of 0.
        for (qsizetype j = 0; j < i; ++j)
            if (measurements[j].cross == m.cross)
                throw Exception(QCoreApplication::translate("Merge", "Cross %1 is measured twice")
                                    .arg(m.cross));
        if (m.measured.x() > paper.width() || m.measured.y() > paper.height())
            throw Exception(
                QCoreApplication::translate("Merge", "Cross %1 cannot be at X %2 mm  Y %3 mm: the "
                                                     "sheet is %4 x %5 mm")
                    .arg(m.cross)
                    .arg(mm(m.measured.x()), mm(m.measured.y()), mm(paper.width()),
                         mm(paper.height())));
    }
    // Comes before the shifts are tested below: a scaled page moves its crosses as well, and would
    // otherwise be reported as a wrong cross or swapped coordinates.
    checkScale(sheet, measurements);

    QList<QPointF> offsets;
    const QPointF oldOffset(result.oldX, result.oldY);
    for (const CrossMeasurement &m : measurements) {
        const QPointF nominal(sheet.cross(m.cross).nominal);
        const QPointF printed = nominal + oldOffset;
        // What the printer did to the page on its own, which the new offset undoes.
        const QPointF shift = m.measured - printed;
        if (std::abs(shift.x()) > CalibrationSheet::InsetMm ||
            std::abs(shift.y()) > CalibrationSheet::InsetMm)
            throw Exception(
                QCoreApplication::translate(
                    "Merge", "Cross %1 was printed at X %2 mm  Y %3 mm and measured at X %4 mm  "
                             "Y %5 mm, further off than a printer shifts a page: was another "
                             "cross measured, or X and Y swapped?")
                    .arg(m.cross)
                    .arg(mm(printed.x()), mm(printed.y()), mm(m.measured.x()), mm(m.measured.y())));
        // The offset that cancels the printer's shift, which is the shift negated. With a nominal
        // X of 20 and an old offset of 2 the cross was sent to 22; measured at 23.5 it was shifted
        // by 1.5, and 2 + 20 - 23.5 gives -1.5. Sent to 18.5 next time, it lands on 20.
        offsets << oldOffset + nominal - m.measured;
    }

    // Starts at 0, 0. An empty list was refused at the beginning, so there is at least one offset
    // to divide by.
    QPointF mean;
    for (const QPointF &offset : offsets)
        mean += offset / double(offsets.size());
    // The mean is kept unrounded beside the whole millimetres the layout can hold: a mean of -1.5
    // becomes -2, and one of 0.5 becomes 0.
    result.exactX = mean.x();
    result.exactY = mean.y();
    // Ties to the even neighbour, as every rounding of the program's.
    result.newX = int(std::nearbyint(mean.x()));
    result.newY = int(std::nearbyint(mean.y()));
    // The spread is the largest deviation of one cross from the mean and tells how well the
    // measurements agree: X offsets of -1.5, -1 and -0.5 have the mean -1 and a spread of 0.5.
    for (const QPointF &offset : offsets) {
        result.spreadX = std::max(result.spreadX, std::abs(offset.x() - mean.x()));
        result.spreadY = std::max(result.spreadY, std::abs(offset.y() - mean.y()));
    }
    return result;
}
