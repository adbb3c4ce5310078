#pragma once

#include <QString>

// Several cards on one sheet, as the layout file's section of our own gives
// it (see Settings.h): a stationery's name, and any of its measures written
// by hand, held as written and read only when cards are printed. Nothing
// given means no sheet: one card a page, as the main window prints it.
struct TCardSheet
{
    QString Name;       // a stationery's name (see SheetTemplate.h)
    QString Paper;      // A4, A5, Letter ... or width x height in mm
    QString Rows;       // cards down the sheet
    QString Columns;    // cards across it
    QString CardWidth;  // mm, decimals allowed
    QString CardHeight; // mm
    QString PitchX;     // mm from one card's left edge to the next's; none: the card's width
    QString PitchY;     // mm from one card's top edge to the next's; none: its height
    QString MarginTop;  // mm from the paper's top edge to the first row; none: centred
    QString MarginLeft; // mm from the paper's left edge to the first column; none: centred
    QString CropMarks;  // yes or no; none: no

    bool empty() const
    {
        return Name.isEmpty() && Paper.isEmpty() && Rows.isEmpty() && Columns.isEmpty() &&
               CardWidth.isEmpty() && CardHeight.isEmpty() && PitchX.isEmpty() &&
               PitchY.isEmpty() && MarginTop.isEmpty() && MarginLeft.isEmpty() &&
               CropMarks.isEmpty();
    }

    friend bool operator==(const TCardSheet &, const TCardSheet &) = default;
};
