/*
 * Reduces a face's GSUB and GPOS tables, at construction, to data that can be queried glyph by
 * glyph or pair by pair. The constructor runs read over each table, from features to lookups to
 * subtables; readSubtable records coverage ranges in m_touched or sets a pair subtable's offset
 * aside in m_pairTables. merge must come last, since touches searches the ranges by halving, while
 * kerns and kernsAfter go back to the bytes kept in m_gpos. In read and its helpers a failed read
 * or an unknown structure sets m_everything, and all three queries then answer true.
 */
#include "ShapingTables.h"

#include <QRawFont>
#include <QSet>
#include <algorithm>
#include <bit>

namespace {

// Features a shaper leaves off unless asked: their lookups never run for a
// card's text. Every other feature counts, the required one included.
const QSet<QByteArray> &optionalFeatures()
{
    // Built once, at the first call; the tags must have the four-byte form that read cuts from a
    // feature record.
    static const QSet<QByteArray> tags = [] {
        QSet<QByteArray> t;
        for (const char *tag :
             {"aalt", "salt", "swsh", "cswh", "smcp", "c2sc", "pcap", "c2pc", "unic", "titl",
              "dlig", "hlig", "frac", "numr", "dnom", "sups", "subs", "sinf", "ordn", "onum",
              "lnum", "pnum", "tnum", "zero", "case", "fwid", "hwid", "pwid", "qwid", "twid",
              "vert", "vrt2", "vkrn", "vpal", "vhal", "valt", "palt", "halt", "ruby", "hojo",
              "nlck", "jp78", "jp83", "jp90", "jp04", "trad", "smpl", "expt", "hngl", "ornm",
              "nalt", "ital", "hist", "mgrk", "cpct", "cpsp"})
            t.insert(tag);
        for (int i = 1; i <= 20; ++i)
            t.insert(QStringLiteral("ss%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1());
        for (int i = 1; i <= 99; ++i)
            t.insert(QStringLiteral("cv%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1());
        return t;
    }();
    return tags;
}

// Big-endian reads that fail as out of range past the table's end.
struct Reader
{
    const QByteArray &data;
    bool ok = true;

    // A failed read gives 0 and leaves ok false for good, so a caller can read several fields in a
    // row and test ok once afterwards.
    quint32 u16(qsizetype at)
    {
        if (at < 0 || at + 2 > data.size()) {
            ok = false;
            return 0;
        }
        const auto *p = reinterpret_cast<const uchar *>(data.constData() + at);
        return quint32(p[0]) << 8 | p[1];
    }
    quint32 u32(qsizetype at) { return u16(at) << 16 | u16(at + 2); }
    qint32 s16(qsizetype at) { return qint16(u16(at)); }
};

// The index of the glyph in a coverage table, or -1.
qint64 coverageIndex(const QByteArray &table, qsizetype at, quint32 glyph)
{
    Reader r{table};
    const quint32 format = r.u16(at);
    const quint32 count = r.u16(at + 2);
    // Format 1 lists the glyphs in rising order, and the position found is the index. The bounds
    // are signed, so an empty list starts with high at -1 and skips the loop.
    if (format == 1) {
        qint64 low = 0, high = qint64(count) - 1;
        while (low <= high && r.ok) {
            const qint64 mid = (low + high) / 2;
            const quint32 g = r.u16(at + 4 + 2 * mid);
            if (g == glyph)
                return mid;
            if (g < glyph)
                low = mid + 1;
            else
                high = mid - 1;
        }
        return -1;
    }
    // Format 2 holds six-byte ranges of start, end and the start's index: in a range from 10 to 20
    // with index 5, glyph 13 gives 5 + 3 = 8.
    if (format == 2) {
        qint64 low = 0, high = qint64(count) - 1;
        while (low <= high && r.ok) {
            const qint64 mid = (low + high) / 2;
            const qsizetype record = at + 4 + 6 * mid;
            const quint32 start = r.u16(record), end = r.u16(record + 2);
            if (glyph < start)
                high = mid - 1;
            else if (glyph > end)
                low = mid + 1;
            else
                return r.u16(record + 4) + (glyph - start);
        }
    }
    return -1;
}

// The glyph's class in a class definition table. A glyph the table does not list has class 0,
// which is an ordinary class to look up, not a failure.
quint32 glyphClass(const QByteArray &table, qsizetype at, quint32 glyph)
{
    Reader r{table};
    const quint32 format = r.u16(at);
    if (format == 1) {
        const quint32 start = r.u16(at + 2), count = r.u16(at + 4);
        return glyph >= start && glyph < start + count ? r.u16(at + 6 + 2 * (glyph - start)) : 0;
    }
    if (format == 2) {
        const quint32 count = r.u16(at + 2);
        qint64 low = 0, high = qint64(count) - 1;
        while (low <= high && r.ok) {
            const qint64 mid = (low + high) / 2;
            const qsizetype record = at + 4 + 6 * mid;
            const quint32 start = r.u16(record), end = r.u16(record + 2);
            if (glyph < start)
                high = mid - 1;
            else if (glyph > end)
                low = mid + 1;
            else
                return r.u16(record + 4);
        }
    }
    return 0;
}

// The bytes of a value record of the format, and whether any of them is set.
int valueSize(quint32 format)
{
    // Each set bit of the low byte stands for one 16-bit field: format 0x0005 has two, so its
    // record takes 4 bytes.
    return 2 * std::popcount(format & 0xFF);
}

bool anyValue(const QByteArray &table, qsizetype at, quint32 format)
{
    Reader r{table};
    // A field past the table's end counts as set, which errs towards shaping.
    for (int i = 0; i < valueSize(format) / 2; ++i)
        if (r.u16(at + 2 * i) != 0 || !r.ok)
            return true;
    return false;
}

} // namespace

ShapingTables::ShapingTables(const QRawFont &font)
{
    // A face laid out by tables of another kind, or by the old kerning table
    // a shaper applies when GPOS does not kern, is shaped every time.
    for (const char *tag : {"morx", "mort", "kerx"})
        if (!font.fontTable(tag).isEmpty())
            return;
    m_everything = false;
    const QByteArray gsub = font.fontTable("GSUB");
    m_gpos = font.fontTable("GPOS");
    if (!gsub.isEmpty())
        read(gsub, false);
    if (!m_everything && !m_gpos.isEmpty())
        read(m_gpos, true);
    if (!m_everything && !font.fontTable("kern").isEmpty()) {
        // Whether GPOS has a kern feature of its own, which takes its place.
        bool gposKerns = false;
        Reader r{m_gpos};
        const qsizetype features = r.u16(6);
        // Without a GPOS table the count is 0 and no kern feature is found, so the old kerning
        // table alone makes every glyph count as touched.
        const quint32 count = m_gpos.isEmpty() ? 0 : r.u16(features);
        for (quint32 i = 0; i < count && r.ok; ++i)
            gposKerns = gposKerns || m_gpos.mid(features + 2 + 6 * i, 4) == "kern";
        m_everything = !gposKerns;
    }
    merge();
}

// Takes the features of the whole list, whichever script they serve, so a glyph may count as
// touched for a script the text does not use.
void ShapingTables::read(const QByteArray &table, bool positioning)
{
    Reader r{table};
    // Feature variations swap lookups in by the face's axes: not followed.
    if (r.u32(0) == 0x00010001 && r.u32(10) != 0) {
        m_everything = true;
        return;
    }
    // Offsets count from the structure that holds them: both lists from the table's start, a
    // feature or lookup from its list, a subtable from its lookup.
    const qsizetype features = r.u16(6), lookups = r.u16(8);
    const quint32 featureCount = r.u16(features);
    // A set, because features may share a lookup, which then needs reading only once.
    QSet<quint32> used;
    for (quint32 i = 0; i < featureCount && r.ok; ++i) {
        const qsizetype record = features + 2 + 6 * i;
        if (optionalFeatures().contains(table.mid(record, 4)))
            continue;
        const qsizetype feature = features + r.u16(record + 4);
        const quint32 indices = r.u16(feature + 2);
        for (quint32 k = 0; k < indices && r.ok; ++k)
            used.insert(r.u16(feature + 4 + 2 * k));
    }
    const quint32 lookupCount = r.u16(lookups);
    for (const quint32 index : std::as_const(used)) {
        if (index >= lookupCount) {
            m_everything = true;
            return;
        }
        const qsizetype lookup = lookups + r.u16(lookups + 2 + 2 * index);
        const int type = int(r.u16(lookup));
        const quint32 subtables = r.u16(lookup + 4);
        for (quint32 k = 0; k < subtables && r.ok && !m_everything; ++k)
            readSubtable(table, lookup + r.u16(lookup + 6 + 2 * k), type, positioning, 0);
    }
    if (!r.ok)
        m_everything = true;
}

// Handles a subtable by its lookup type, whose numbers differ between the tables: 7 is an
// extension in GSUB but a context lookup in GPOS.
void ShapingTables::readSubtable(const QByteArray &table, qsizetype at, int type, bool positioning,
                                 int depth)
{
    Reader r{table};
    const quint32 format = r.u16(at);
    const int extension = positioning ? 9 : 7;
    const int context = positioning ? 7 : 5;
    const int chained = positioning ? 8 : 6;
    if (type == extension) {
        // An extension may not lead to another one, which holds the recursion to one level.
        if (depth > 0 || format != 1) {
            m_everything = true;
            return;
        }
        // The extension names the real type, and its 32-bit offset counts from the extension
        // itself, not from the lookup.
        readSubtable(table, at + qsizetype(r.u32(at + 4)), int(r.u16(at + 2)), positioning, 1);
    } else if (positioning && type == 2) {
        // Kerning is judged pair by pair.
        m_pairTables.append(at);
    } else if ((type == context || type == chained) && format == 3) {
        // Every glyph any of its coverages names.
        qsizetype list = at + 2;
        // A chained context has three lists (before, input, after), each led by its own count, so
        // a list of 2 coverages puts the next one 2 + 2 * 2 = 6 bytes on. A plain context has a
        // single list, which starts at 6, behind a second count.
        const int lists = type == chained ? 3 : 1;
        for (int l = 0; l < lists && r.ok; ++l) {
            const quint32 count = r.u16(list);
            const qsizetype first = type == chained ? list + 2 : at + 6;
            const quint32 n = type == chained ? count : r.u16(at + 2);
            for (quint32 k = 0; k < n && r.ok; ++k)
                addCoverage(table, at + r.u16(first + 2 * k));
            list = first + 2 * n;
            if (type != chained)
                break;
        }
    } else if (type >= 1 && type <= (positioning ? 8 : 8)) {
        // Each of the others starts at the glyphs of the coverage it leads with.
        addCoverage(table, at + r.u16(at + 2));
    } else {
        m_everything = true;
    }
    if (!r.ok)
        m_everything = true;
}

// Keeps a coverage's glyphs as ranges and drops their indices, since here it matters only whether
// a glyph is covered.
void ShapingTables::addCoverage(const QByteArray &table, qsizetype at)
{
    Reader r{table};
    const quint32 format = r.u16(at);
    const quint32 count = r.u16(at + 2);
    if (format == 1) {
        for (quint32 k = 0; k < count && r.ok; ++k) {
            const quint32 g = r.u16(at + 4 + 2 * k);
            m_touched.append({g, g});
        }
    } else if (format == 2) {
        for (quint32 k = 0; k < count && r.ok; ++k)
            m_touched.append({r.u16(at + 4 + 6 * k), r.u16(at + 6 + 6 * k)});
    } else {
        m_everything = true;
    }
    if (!r.ok)
        m_everything = true;
}

void ShapingTables::merge()
{
    std::sort(m_touched.begin(), m_touched.end(),
              [](const Range &a, const Range &b) { return a.first < b.first; });
    QList<Range> merged;
    for (const Range &range : std::as_const(m_touched)) {
        // The + 1 joins neighbours too: {3, 5}, {6, 9} and {8, 8} become {3, 9}. The max keeps a
        // range from being cut short by one lying inside it.
        if (!merged.isEmpty() && range.first <= merged.last().last + 1)
            merged.last().last = std::max(merged.last().last, range.last);
        else
            merged.append(range);
    }
    m_touched = merged;
}

bool ShapingTables::touches(quint32 glyph) const
{
    if (m_everything)
        return true;
    // Finds the first range that starts beyond the glyph; only the one before it can hold the
    // glyph. With {3, 9} and {20, 20}, glyph 12 stops at {20, 20}, and as 12 > 9 it is untouched.
    const auto after =
        std::upper_bound(m_touched.cbegin(), m_touched.cend(), glyph,
                         [](quint32 g, const Range &range) { return g < range.first; });
    return after != m_touched.cbegin() && glyph <= std::prev(after)->last;
}

bool ShapingTables::kerns(quint32 first, quint32 second) const
{
    if (m_everything)
        return true;
    for (const qsizetype at : m_pairTables) {
        Reader r{m_gpos};
        const quint32 format = r.u16(at);
        const qint64 index = coverageIndex(m_gpos, at + r.u16(at + 2), first);
        if (index < 0)
            continue;
        // A pair has a value record for each of its glyphs, and either may be empty; both sizes
        // are needed to step from pair to pair.
        const quint32 format1 = r.u16(at + 4), format2 = r.u16(at + 6);
        const int recordSize = valueSize(format1) + valueSize(format2);
        if (format == 1) {
            const qsizetype set = at + r.u16(at + 10 + 2 * index);
            const quint32 count = r.u16(set);
            qint64 low = 0, high = qint64(count) - 1;
            while (low <= high && r.ok) {
                const qint64 mid = (low + high) / 2;
                // Each record is the second glyph and then the values: with 2 bytes of values the
                // step is 4, so record 3 lies at set + 2 + 12.
                const qsizetype record = set + 2 + mid * (2 + recordSize);
                const quint32 g = r.u16(record);
                if (g == second)
                    return anyValue(m_gpos, record + 2, format1) ||
                           anyValue(m_gpos, record + 2 + valueSize(format1), format2);
                if (g < second)
                    low = mid + 1;
                else
                    high = mid - 1;
            }
        } else if (format == 2) {
            const quint32 class1 = glyphClass(m_gpos, at + r.u16(at + 8), first);
            const quint32 class2 = glyphClass(m_gpos, at + r.u16(at + 10), second);
            const quint32 class1Count = r.u16(at + 12), class2Count = r.u16(at + 14);
            if (class1 >= class1Count || class2 >= class2Count)
                return true;
            // The values form a grid with a row for each first class: with 5 second classes and
            // 2-byte records, classes 2 and 3 lie (2 * 5 + 3) * 2 = 26 bytes past the header. The
            // cast keeps the product from wrapping at 32 bits.
            const qsizetype record =
                at + 16 + (qsizetype(class1) * class2Count + class2) * recordSize;
            // All zeros do not settle it here: a later pair subtable may still kern the pair.
            if (anyValue(m_gpos, record, format1) ||
                anyValue(m_gpos, record + valueSize(format1), format2))
                return true;
        } else {
            return true;
        }
        if (!r.ok)
            return true;
    }
    return false;
}

// Looks at the coverages alone, not at the values, so it may say true for a glyph whose pairs all
// turn out unkerned.
bool ShapingTables::kernsAfter(quint32 first) const
{
    if (m_everything)
        return true;
    for (const qsizetype at : m_pairTables) {
        Reader r{m_gpos};
        if (coverageIndex(m_gpos, at + r.u16(at + 2), first) >= 0)
            return true;
    }
    return false;
}
