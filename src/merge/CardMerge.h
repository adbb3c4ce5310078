#pragma once

#include "CardLayout.h"
#include "MergeFields.h"
#include "RecordSource.h"

#include <QStringList>
#include <array>
#include <optional>

// The layout's texts with their fields, read once for a batch: each enabled
// line's X, Y and text and the two offsets. Disabled lines are left as they
// are, as the print job leaves them.
class CardMerge
{
public:
    // Throws Exception for a text whose fields cannot be read or that names a
    // field the header does not have; unknownFieldHint ends that message
    // (where else the field may be).
    CardMerge(const TCardLayout &layout, const QStringList &header,
              const UnknownFieldHint &unknownFieldHint = {});

    const TCardLayout &layout() const { return m_layout; }
    const QStringList &header() const { return m_header; }

    // The layout with the record's values in its texts: what the main window
    // prints when those texts are typed into it. Throws EFieldError.
    TCardLayout cardFor(const MergeRecord &record) const;
    // The same as the card at index (0 for the first) of a run, whose number
    // {序号} is the layout's first number plus index. A line the layout
    // leaves off when empty (skipemptyNN) is not enabled on a card whose
    // fields in it are all empty.
    TCardLayout cardFor(const MergeRecord &record, qint64 index) const;
    // The same card written over card, which holds the layout or an earlier
    // card of this merge: only what the record fills in is set, so a check
    // of every record need not copy the whole layout for each.
    void fillCard(TCardLayout &card, const MergeRecord &record, qint64 index) const;

    // The number of the run's first card: the layout's serialstart, 1 without.
    qint64 firstSerial() const { return m_firstSerial; }

    // The fields of enabled line n's text (1..10) that the record leaves
    // empty; none for a line that is left off then.
    QStringList emptyFields(int n, const MergeRecord &record) const;

private:
    struct Line
    {
        MergeText x, y, text;
    };

    TCardLayout m_layout;
    QStringList m_header;
    std::array<std::optional<Line>, TCardLayout::LineCount> m_lines;
    std::optional<MergeText> m_xOffset, m_yOffset;
    std::array<std::optional<MergeText>, TCardLayout::ItemCount> m_items;
    qint64 m_firstSerial = 1;

    bool leftOff(int n, const MergeRecord &record) const;
    static bool allEmpty(const Line &merged, const QStringList &empty);
};
