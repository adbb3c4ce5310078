#pragma once

#include "CardCheck.h"
#include "CardMerge.h"
#include "RecordSource.h"

#include <QList>
#include <QStringList>

// What the merge window warns of in a record whose card still prints, as
// the batch's check does: each empty field of an enabled line, and (in a
// program with a GUI, which has the fonts) each face
// the layout names that is not installed, once per face on the card. Which
// faces are replaced depends on the layout alone, so it is found once, when
// the warnings are made, not for every record.
class RecordWarnings
{
public:
    explicit RecordWarnings(const CardMerge &merge);

    // The warnings of the record, whose card is card; empty when there are
    // none.
    QStringList of(const MergeRecord &record, const TCardLayout &card) const;
    // Joined as the table shows them in one cell.
    static QString joined(const QStringList &warnings);

private:
    const CardMerge *m_merge;
    QList<LineFinding> m_replaced; // a line's face drawn by another, by line
};
