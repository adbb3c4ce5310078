#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

class QRawFont;

// What the OpenType shaping of a face may do to its glyphs beyond taking them
// from its character map at their own advances: the glyphs that a lookup of a
// feature applied by default (ligatures, composition, marks, kerning...)
// starts at, read from the face's GSUB and GPOS tables. A text whose glyphs
// none of them touches, and no pair of which is kerned, is as wide as the sum
// of its glyphs' advances; measuring it so needs no shaping, which costs as
// much as drawing it. Anything not understood here counts as touching every
// glyph, so the answer errs only towards shaping.
class ShapingTables
{
public:
    // Every glyph touched: shape everything.
    ShapingTables() = default;
    explicit ShapingTables(const QRawFont &font);

    // Whether a lookup may start at the glyph (kerning pairs aside).
    bool touches(quint32 glyph) const;
    // Whether the pair is moved apart or together (kerning).
    bool kerns(quint32 first, quint32 second) const;
    // Whether any pair starting with the glyph may be: when not, kerns is
    // false for every second glyph, and a text need not ask it pair by pair.
    bool kernsAfter(quint32 first) const;

private:
    struct Range
    {
        quint32 first, last;
    };
    void read(const QByteArray &table, bool positioning);
    void readSubtable(const QByteArray &table, qsizetype at, int type, bool positioning, int depth);
    void addCoverage(const QByteArray &table, qsizetype at);
    void merge();

    bool m_everything = true;
    QList<Range> m_touched;        // sorted, disjoint after merge()
    QByteArray m_gpos;             // kept for the pair subtables
    QList<qsizetype> m_pairTables; // offsets of pair-positioning subtables in m_gpos
};
