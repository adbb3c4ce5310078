#pragma once

#include <QPoint>
#include <QString>
#include <QtGlobal>
#include <functional>

class PrinterDevice;
struct TCardLayout;

// The Print command's job: one document of one page on the printer, with the
// text of every enabled line, in the line's font and dark green (or, when the
// layout's ink is "font", the font's colour), at the line's millimetre
// position plus the output offset. A position that is not a whole
// number ends the job at that line: the document is still ended, with the
// lines before it, and the error is rethrown.
void PrintCard(const TCardLayout &layout, PrinterDevice &printer);

// Begins a document on the printer, runs draw and ends the document however
// draw ends, so that what was drawn still goes out. draw's error is
// rethrown; when ending the document fails as well, the Exception carries
// both messages, one a line.
void PrintDocument(PrinterDevice &printer, const std::function<void()> &draw);

// Runs draw, which begins and ends documents on the printer itself and keeps
// open true while one of them is open. A document still open when draw ends,
// however it ends, is ended, so that what was drawn still goes out; errors as
// with PrintDocument.
void PrintDocuments(PrinterDevice &printer, const std::function<void(bool &open)> &draw);

// The same card's page in a document that is already open, drawn by the same
// steps: from the surface's initial font, so that the page equals what
// PrintCard prints for the layout whatever was drawn before it. Throws at the
// first position that is not a whole number, with the lines before it drawn.
void PrintCardPage(const TCardLayout &layout, PrinterDevice &printer);

// Where the job put a line, and in what size: what the check of a card looks
// at. Device pixels, as the printer's TextOut takes them.
struct PlacedLine
{
    int line = 0; // 1..10
    QString text;
    QString faceName;
    int size = 0; // points, after any shrinking
    QPoint cell;  // the text cell's top-left corner
    bool boxed = false;
    int boxLeft = 0; // the box, when the line has one
    int boxWidth = 0;
    double boxMm = 0;
    int textWidth = 0; // in the box, at size
    bool fits = true;  // within its box at size
    bool shrinks = false;
    int leastSize = 0; // of a shrinking text
};

// The page as PrintCardPage draws it, and for each line, just before its
// TextOut and with the line's font still on the surface, where it is put.
void PrintCardPage(const TCardLayout &layout, PrinterDevice &printer,
                   const std::function<void(const PlacedLine &)> &placed);

// The same card's page with its top-left corner moved by origin, device
// pixels: a card at its place on a sheet of several; placed as above.
void PrintCardPageAt(const TCardLayout &layout, PrinterDevice &printer, QPoint origin,
                     const std::function<void(const PlacedLine &)> &placed = {});

// The size a shrinking text starts from when the layout gives no least size.
constexpr int DefaultLeastSize = 6;

// One line at whole-millimetre positions. The line is shifted right by two
// average character widths of the font the surface still holds from the line
// before it. A size below one point prints at the default size.
void PrintCardLine(PrinterDevice &printer, const QString &text, const QString &faceName, int size,
                   int x, int y, int xOffset, int yOffset);

// Millimetres to device pixels at dpi, rounded to the nearest pixel; beyond
// the range of int the result stays at its end.
int MmToDevice(qint64 mm, int dpi);
