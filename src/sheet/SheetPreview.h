#pragma once

#include "PaperSheet.h"
#include "SheetTemplate.h"

#include <QImage>
#include <QList>
#include <utility>

struct TCardLayout;

// One sheet of several cards as it will come out of the printer: the cards
// at their places by the same print job, the crop marks when the sheet asks
// for them, and every place's outline in a light grey that is not printed,
// so that the empty places of a partly used sheet show. The offsets are
// undone, as CardPreview does by default, so each card shows where the
// template puts it on the paper.
class SheetPreview
{
public:
    // The paper is the sheet's; the printable area the printer's on it.
    // Throws Exception as CardPreview does for a printable area off the
    // paper or a resolution it does not take.
    SheetPreview(const SheetTemplate &sheet, const QRectF &printable, int dpi);

    const PaperSheet &paper() const { return m_paper; }

    // The cards at their places (from 0), on one sheet. Throws the print
    // job's Exception for a card that cannot be printed.
    QImage draw(const QList<std::pair<int, TCardLayout>> &cards) const;

private:
    SheetTemplate m_sheet;
    PaperSheet m_paper;
    int m_dpi;
};
