/*
 * Reads a layout's texts against the data's header once and then fills them in for one record
 * after another. The constructor throws on a text or first number it cannot use, so that such
 * faults show before a card is made. cardFor copies the layout and leaves the work to fillCard,
 * which can also write over the card it filled in before. leftOff and emptyFields decide through
 * the same allEmpty, so a line that is left off is not also reported for its empty fields.
 */
#include "CardMerge.h"

#include "Exception.h"

#include <QCoreApplication>

CardMerge::CardMerge(const TCardLayout &layout, const QStringList &header,
                     const UnknownFieldHint &unknownFieldHint)
    : m_layout(layout), m_header(header)
{
    const UnknownFieldHint &hint = unknownFieldHint;
    bool anyEnabled = false;
    for (int n = 1; n <= TCardLayout::LineCount; ++n) {
        const TPrintLine &line = layout.line(n);
        if (!line.Enabled)
            continue;
        anyEnabled = true;
        // A slot without a value marks a disabled line, and fillCard, leftOff and emptyFields all
        // go by that. Lines count from 1 and slots from 0.
        m_lines.at(size_t(n - 1))
            .emplace(Line{
                MergeText(line.X, header,
                          QCoreApplication::translate("Merge", "line %1's X").arg(n), hint),
                MergeText(line.Y, header,
                          QCoreApplication::translate("Merge", "line %1's Y").arg(n), hint),
                MergeText(line.Text, header,
                          QCoreApplication::translate("Merge", "line %1's text").arg(n), hint)});
    }
    for (int n = 1; n <= TCardLayout::ItemCount; ++n) {
        const TCardItem &item = layout.item(n);
        if (item.empty())
            continue;
        anyEnabled = true;
        m_items.at(size_t(n - 1))
            .emplace(item.Text, header,
                     QCoreApplication::translate("Merge", "item %1's text").arg(n));
    }
    // A blank serialstart keeps the default of 1; " 0042 " is trimmed and gives 42.
    if (!layout.SerialStart.trimmed().isEmpty()) {
        bool ok = false;
        m_firstSerial = layout.SerialStart.trimmed().toLongLong(&ok);
        if (!ok || m_firstSerial < 0)
            throw Exception(QCoreApplication::translate(
                                "Merge", "The first card's number (serialstart) must be a "
                                         "whole number from 0, not \"%1\"")
                                .arg(layout.SerialStart));
    }
    // Only an enabled line or an item reads the offsets.
    if (anyEnabled) {
        // Both offsets are set together or not at all, so fillCard tests just the first.
        m_xOffset.emplace(layout.XOffset, header,
                          QCoreApplication::translate("Merge", "the X offset"), hint);
        m_yOffset.emplace(layout.YOffset, header,
                          QCoreApplication::translate("Merge", "the Y offset"), hint);
    }
}

TCardLayout CardMerge::cardFor(const MergeRecord &record) const
{
    return cardFor(record, 0);
}

TCardLayout CardMerge::cardFor(const MergeRecord &record, qint64 index) const
{
    TCardLayout card = m_layout;
    fillCard(card, record, index);
    return card;
}

void CardMerge::fillCard(TCardLayout &card, const MergeRecord &record, qint64 index) const
{
    // With a first number of 100, the card at index 2 gets 102.
    const qint64 serial = m_firstSerial + index;
    for (int n = 1; n <= TCardLayout::LineCount; ++n) {
        const std::optional<Line> &merged = m_lines.at(size_t(n - 1));
        if (!merged)
            continue;
        TPrintLine &line = card.line(n);
        if (leftOff(n, record)) {
            // As the layout has it, whatever an earlier card put there.
            line = m_layout.line(n);
            line.Enabled = false;
            continue;
        }
        // Set again on every card, because an earlier record may have had this line left off in
        // the same card.
        line.Enabled = true;
        line.X = merged->x.fill(record, serial);
        line.Y = merged->y.fill(record, serial);
        line.Text = merged->text.fill(record, serial);
    }
    for (int n = 1; n <= TCardLayout::ItemCount; ++n)
        if (const std::optional<MergeText> &text = m_items.at(size_t(n - 1)))
            card.item(n).Text = text->fill(record, serial);
    if (m_xOffset) {
        card.XOffset = m_xOffset->fill(record, serial);
        card.YOffset = m_yOffset->fill(record, serial);
    }
}

bool CardMerge::leftOff(int n, const MergeRecord &record) const
{
    const std::optional<Line> &merged = m_lines.at(size_t(n - 1));
    if (!merged || !m_layout.SkipEmpty.at(size_t(n - 1)))
        return false;
    return allEmpty(*merged, merged->text.emptyFields(record));
}

bool CardMerge::allEmpty(const Line &merged, const QStringList &empty)
{
    // Only a line with fields can be all empty: a fixed text always prints.
    const qsizetype fields = merged.text.fieldNames().size();
    // With two fields and one of them empty, 1 is compared with 2 and the line still prints.
    return fields > 0 && empty.size() == fields;
}

QStringList CardMerge::emptyFields(int n, const MergeRecord &record) const
{
    // Found once, then told apart from a line left off.
    const std::optional<Line> &merged = m_lines.at(size_t(n - 1));
    if (!merged)
        return QStringList();
    QStringList empty = merged->text.emptyFields(record);
    // Nobody needs to hear of empty fields in a line that skipempty takes off the card anyway.
    if (m_layout.SkipEmpty.at(size_t(n - 1)) && allEmpty(*merged, empty))
        return QStringList();
    return empty;
}
