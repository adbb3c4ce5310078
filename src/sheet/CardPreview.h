#pragma once

#include "CardScan.h"
#include "PaperSheet.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QStringList>
#include <array>

struct TCardLayout;

// A card as it will come out of the printer: the print job's own page, drawn
// on a raster printer whose page is the printable area of the sheet, placed
// on the sheet, over a scan of the blank card when there is one. Printed ink
// darkens the scan as ink on paper does (a multiply), so the job's white text
// cells, which are no ink, leave it showing. The page's edge is a thin grey
// dashed line just outside it, where nothing is printed.
class CardPreview
{
public:
    static constexpr int LowestDpi = 10;
    static constexpr int HighestDpi = 1200;

    // Throws Exception for a sheet whose printable area is not on it or a
    // resolution outside LowestDpi..HighestDpi.
    CardPreview(const PaperSheet &sheet, int dpi);

    // Lays the scan under every card drawn from now on, its top-left corner
    // at the sheet's, at the scan's own resolution.
    void setBackground(const CardScan &scan);
    // What the card shows is the text at X, Y from the sheet's edges: the
    // output offset makes up for where the printer puts its page, its own
    // shift and the left margin the job's X counts from. So by default the
    // page is drawn where a printer whose shift the offsets undo puts it,
    // which leaves the text at X, Y. As sent, it is drawn at the printable
    // area, offsets and all, as a printer with no shift of its own prints it.
    void setAsSent(bool asSent) { m_asSent = asSent; }
    bool asSent() const { return m_asSent; }
    // Whether an item that cannot be drawn (a picture not there, a value its
    // code cannot hold) leaves its box empty, its fault with the item and in
    // the warnings, rather than failing the whole card: a layout being made
    // still shows where its items go. Off by default: a card with such an
    // item does not print.
    void setKeepsItemFaults(bool keep) { m_keepsItemFaults = keep; }

    struct Page
    {
        QImage image; // the whole sheet
        // Where the printer's page lies on the picture, which it may run
        // past: there it is the print job's page pixel for pixel when there
        // is no scan.
        QRect printableArea;
        // A sentence for each line that runs past the printable area, and so
        // is cut off there, or lies wholly beyond it.
        QStringList warnings;
        // Where each line's text is drawn on the picture, line n at n - 1:
        // its text cell, as wide as the text and as high as its font, and at
        // least a character wide so that an empty line can still be found.
        // Empty for a line that is not printed.
        std::array<QRect, 10> lines;
        // Where each line's box lies, from its left edge, as wide as the box
        // and as high as the text cell; empty for a line without a box.
        std::array<QRect, 10> boxes;
        // Each item of the card (a code, a photo), in item order.
        struct Item
        {
            int n = 0;     // 1..10, its keys' number
            QString kind;  // as written: qr, code128, ean13, photo
            QString text;  // its value or picture's file, as the card holds it
            QRectF mm;     // its box as the layout gives it, mm from the card's corner
            QRect box;     // where the job puts that box on the picture
            QString fault; // why it could not be drawn, when drawing faults are kept
        };
        QList<Item> items;
    };
    // Throws the print job's Exception for a card that cannot be printed.
    Page draw(const TCardLayout &card) const;

    int dpi() const { return m_dpi; }
    const PaperSheet &sheet() const { return m_sheet; }

private:
    void drawEdge(QImage &image, const QRect &page) const;

    PaperSheet m_sheet;
    int m_dpi;
    QRect m_printable;
    QImage m_blankSheet; // white, or the scan on white
    bool m_background = false;
    bool m_asSent = false;
    bool m_keepsItemFaults = false;
};
