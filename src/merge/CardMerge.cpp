#include "CardMerge.h"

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
        m_lines.at(size_t(n - 1))
            .emplace(Line{
                MergeText(line.X, header,
                          QCoreApplication::translate("Merge", "line %1's X").arg(n), hint),
                MergeText(line.Y, header,
                          QCoreApplication::translate("Merge", "line %1's Y").arg(n), hint),
                MergeText(line.Text, header,
                          QCoreApplication::translate("Merge", "line %1's text").arg(n), hint)});
    }
    // Only an enabled line reads the offsets.
    if (anyEnabled) {
        m_xOffset.emplace(layout.XOffset, header,
                          QCoreApplication::translate("Merge", "the X offset"), hint);
        m_yOffset.emplace(layout.YOffset, header,
                          QCoreApplication::translate("Merge", "the Y offset"), hint);
    }
}

TCardLayout CardMerge::cardFor(const MergeRecord &record) const
{
    TCardLayout card = m_layout;
    for (int n = 1; n <= TCardLayout::LineCount; ++n) {
        const std::optional<Line> &merged = m_lines.at(size_t(n - 1));
        if (!merged)
            continue;
        TPrintLine &line = card.line(n);
        line.X = merged->x.fill(record);
        line.Y = merged->y.fill(record);
        line.Text = merged->text.fill(record);
    }
    if (m_xOffset) {
        card.XOffset = m_xOffset->fill(record);
        card.YOffset = m_yOffset->fill(record);
    }
    return card;
}

QStringList CardMerge::emptyFields(int n, const MergeRecord &record) const
{
    const std::optional<Line> &merged = m_lines.at(size_t(n - 1));
    return merged ? merged->text.emptyFields(record) : QStringList();
}
