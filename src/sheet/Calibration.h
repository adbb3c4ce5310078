#pragma once

#include "CardLayout.h"
#include "Exception.h"
#include "PaperSheet.h"

#include <QChar>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <array>

class PrinterDevice;

// One sheet that measures the printer's own shift of the page: three crosses
// near the corners of the printable area, A top-left, B top-right and C
// bottom-left, each with its position written beside it, printed by the card
// print job with the layout's current offsets. The user measures where the
// crosses' centres landed, from the sheet's left and top edges, and the new
// offsets follow from the difference.

struct CalibrationCross
{
    QChar name;     // 'A', 'B' or 'C'
    QPoint nominal; // whole millimetres from the sheet's left and top edges
};

class CalibrationSheet
{
public:
    // The crosses stand EdgeMm from the sheet's edges, or further in where
    // that is less than InsetMm inside the printable area: so a paper gives
    // the same crosses on every printer of the usual margins, and a sheet
    // printed on one printer can be worked out with another's paper. InsetMm
    // is also the largest shift a printer may have.
    static constexpr int EdgeMm = 20;
    static constexpr int InsetMm = 15;
    // Half a cross's width and height.
    static constexpr int ArmMm = 6;

    // Throws Exception for a printable area too small for the sheet.
    explicit CalibrationSheet(const PaperSheet &sheet);

    // Where the measurements are given, which the sheet's instructions name:
    // the command line's syntax means nothing to one who prints it from a
    // window.
    enum class MeasuredIn
    {
        CommandLine,
        Window
    };
    void setMeasuredIn(MeasuredIn where) { m_measuredIn = where; }

    const PaperSheet &sheet() const { return m_sheet; }
    const std::array<CalibrationCross, 3> &crosses() const { return m_crosses; }
    // The cross of that name (A, B or C, either case); throws for another.
    const CalibrationCross &cross(QChar name) const;

    // The sheet's texts as a card of the layout's offsets: the crosses'
    // labels ("A  X 20 mm  Y 20 mm") and the instructions.
    TCardLayout card(const TCardLayout &layout) const;
    // Throws Exception for an offset of the layout that is not a whole number
    // or that moves a cross's centre off the printable area: a sheet that
    // could not serve.
    void check(const TCardLayout &layout) const;
    // One document of one page: the texts by the card print job's steps and
    // the crosses, all moved by the layout's offsets as every card is. Runs
    // check() before the document begins; a failure while drawing ends the
    // document and is rethrown.
    void print(const TCardLayout &layout, PrinterDevice &printer) const;

private:
    PaperSheet m_sheet;
    std::array<CalibrationCross, 3> m_crosses;
    MeasuredIn m_measuredIn = MeasuredIn::CommandLine;
};

// Where the user found a cross's centre, in millimetres from the sheet's
// left and top edges.
struct CrossMeasurement
{
    QChar cross; // 'A', 'B' or 'C'
    QPointF measured;

    friend bool operator==(const CrossMeasurement &, const CrossMeasurement &) = default;
};

// "A=21.5,19": the cross's letter, then X and Y in millimetres, decimals
// with a point. Throws Exception saying how to write one.
CrossMeasurement ParseCrossMeasurement(const QString &text);

// The page came out larger or smaller than it was sent: the crosses are
// further apart, or closer, than on the sheet. No offset can make up for it.
class EScaledPage : public Exception
{
public:
    using Exception::Exception;
};

// New offsets from the crosses measured.
struct OffsetCalibration
{
    // A distance between two crosses may differ from the sheet's by this
    // fraction before the page counts as scaled: a ruler's reading of half a
    // millimetre over the 170 mm from A to B on A4 is 0.3 %.
    static constexpr double ScaleTolerance = 0.005;

    int oldX = 0, oldY = 0; // the offsets the sheet was printed with
    // Old offset + nominal - measured, averaged over the crosses.
    double exactX = 0, exactY = 0;
    // Rounded to whole millimetres, as the layout holds them, an exact half
    // to the even neighbour.
    int newX = 0, newY = 0;
    // How far the crosses' own offsets lie from their average at most: what
    // the ruler's readings disagree by.
    double spreadX = 0, spreadY = 0;

    // What rounding leaves: a line lands this far right (down) of its place.
    double errorX() const { return newX - exactX; }
    double errorY() const { return newY - exactY; }
};

// Throws Exception for no measurement, a cross measured twice, a position off
// the sheet or a shift larger than the sheet allows for, and for offsets in
// the layout that are not whole numbers; EScaledPage when two crosses' measured
// distance differs from the sheet's by more than ScaleTolerance.
OffsetCalibration CalibrateOffsets(const CalibrationSheet &sheet, const TCardLayout &layout,
                                   const QList<CrossMeasurement> &measurements);
