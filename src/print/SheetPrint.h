#pragma once

#include <QPoint>
#include <QtGlobal>
#include <functional>

class PrinterDevice;
struct SheetTemplate;
struct TCardLayout;

// Cards at their places on sheets of several: each drawn by the card print
// job with its corner moved to its place, the layout's offsets applied to
// the whole sheet as to a single card.

// Place p's corner on the device, in the frame the card's own positions are
// drawn in (X from the printable area's left edge, Y from the sheet's top):
// the place's millimetres converted at the device's resolution.
QPoint SheetOrigin(const SheetTemplate &sheet, int place, const PrinterDevice &printer);

// Short lines in the paper's margins on the line of every card edge, off the
// cards by a millimetre, moved by the offsets (whole millimetres) as the cards
// are.
void PrintCropMarks(const SheetTemplate &sheet, PrinterDevice &printer, int xOffset, int yOffset);

// The cards nextCard gives until it returns false, each copies times in a
// row, at the sheet's places from the 1-based place start of the first sheet,
// row by row; a full sheet goes on on a new page. Crop marks, when the sheet
// asks for them, on every page. One document; cardDone is called after each
// card is drawn. A card that fails ends the document with the pages before,
// and the error is rethrown; nothing is begun when there is no card.
void PrintCardsOnSheets(const std::function<bool(TCardLayout &)> &nextCard, PrinterDevice &printer,
                        const SheetTemplate &sheet, int start, int copies,
                        const std::function<void()> &cardDone);
