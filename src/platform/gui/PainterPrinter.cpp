#include "PainterPrinter.h"

#include "Canvas.h"
#include "Exception.h"
#include "Gbk.h"
#include "ShapingTables.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImageReader>
#include <QPaintDevice>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>

namespace {

constexpr qsizetype FaceNameBytes = 31;
// Ten lines in a font each, with room; the texts a batch repeats are short,
// so the widths kept stay within a few hundred kilobytes.
constexpr size_t KeptFonts = 16;
constexpr qsizetype KeptWidths = 256;
constexpr qsizetype KeptTextLength = 64;

// Calls take with each character of the text, a surrogate pair as one, while
// it returns true; false when it stopped. Without the copy toUcs4 makes: a
// check calls this for every line of every card.
template <typename Take> bool forEachCharacter(const QString &text, Take take)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        char32_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < size && text.at(i + 1).isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), text.at(++i).unicode());
        if (!take(c))
            return false;
    }
    return true;
}

// Characters that shaping takes one by one, as their glyphs, when the face has
// no lookup for them: the scripts whose shaping is no more than that, less
// marks, controls and the soft hyphen, which a text engine treats apart.
bool plainCharacter(char32_t c)
{
    const auto in = [c](char32_t first, char32_t last) { return c >= first && c <= last; };
    if (c == 0xAD || QChar::category(c) == QChar::Mark_NonSpacing ||
        QChar::category(c) == QChar::Mark_SpacingCombining ||
        QChar::category(c) == QChar::Mark_Enclosing)
        return false;
    return in(0x20, 0x7E) || in(0xA0, 0xFF) || in(0x2010, 0x2027) || in(0x2030, 0x205E) ||
           in(0x3000, 0x303F) || in(0x3040, 0x30FF) || in(0x3400, 0x4DBF) || in(0x4E00, 0x9FFF) ||
           in(0xF900, 0xFAFF) || in(0xFF01, 0xFFEF) || in(0x20000, 0x3FFFF);
}

} // namespace

PainterPrinter::PainterPrinter() = default;

// Subclasses have already abandoned any open document (see abandonDocument).
PainterPrinter::~PainterPrinter() = default;

void PainterPrinter::abandonDocument()
{
    m_canvas.reset();
    if (m_painter && m_painter->isActive())
        m_painter->end();
    m_painter.reset();
}

void PainterPrinter::BeginDoc()
{
    if (m_painter)
        throw Exception(QStringLiteral("A document is already open on the printer"));
    // The device may have changed since: a font of another document would no
    // longer measure what this one draws.
    m_realised.clear();
    auto painter = std::make_unique<QPainter>();
    openDocument(*painter);
    m_painter = std::move(painter);
    startCanvas();
}

void PainterPrinter::startCanvas()
{
    m_canvas = std::make_unique<Canvas>(
        *m_painter, QRect(0, 0, metricsDevice().width(), metricsDevice().height()));
    m_canvas->setBrushColor(Qt::white);
}

void PainterPrinter::EndDoc()
{
    requirePrinting();
    m_canvas.reset();
    m_realised.clear();
    const std::unique_ptr<QPainter> painter = std::move(m_painter);
    closeDocument(*painter);
}

void PainterPrinter::NewPage()
{
    requirePrinting();
    // The painter may begin afresh on the next page, with none of the state
    // the canvas set up on it.
    m_canvas.reset();
    try {
        startNextPage(*m_painter);
    } catch (...) {
        // No page to draw on: the document cannot go on. Qt cannot cancel a
        // started document, so on a printer what was drawn is still written.
        abandonDocument();
        throw;
    }
    startCanvas();
}

int PainterPrinter::pixelsPerInchX() const
{
    return metricsDevice().logicalDpiX();
}

int PainterPrinter::pixelsPerInchY() const
{
    return metricsDevice().logicalDpiY();
}

int PainterPrinter::averageCharWidth() const
{
    // Qt works it out from the face at every asking; every line asks.
    RealisedFont &realised = realisedFont();
    if (realised.averageWidth < 0)
        realised.averageWidth = realised.metrics.averageCharWidth();
    return realised.averageWidth;
}

int PainterPrinter::textWidth(const QString &text) const
{
    return width(realisedFont(), text);
}

int PainterPrinter::textHeight() const
{
    RealisedFont &realised = realisedFont();
    if (realised.height < 0)
        realised.height = realised.metrics.ascent() + realised.metrics.descent();
    return realised.height;
}

QRect PainterPrinter::inkBounds(const QString &text) const
{
    const QFontMetrics &metrics = realisedFont().metrics;
    return metrics.tightBoundingRect(text).translated(0, metrics.ascent());
}

QString PainterPrinter::drawnFamily() const
{
    RealisedFont &realised = realisedFont();
    if (realised.family.isEmpty())
        realised.family = QFontInfo(realised.font).family();
    return realised.family;
}

QList<char32_t> PainterPrinter::undrawable(const QString &text) const
{
    RealisedFont &realised = realisedFont();
    QList<char32_t> missing;
    forEachCharacter(text, [&](char32_t c) {
        // What drawable() knows first, without the call: a check asks this of
        // every character of every line.
        const std::bitset<0x20000> *known = realised.drawableBmp.get();
        const bool drawn =
            c <= 0xFFFF && known && (*known)[2 * c] ? (*known)[2 * c + 1] : drawable(realised, c);
        if (!drawn && !missing.contains(c))
            missing.append(c);
        return true;
    });
    return missing;
}

QSize PainterPrinter::printableSize() const
{
    return QSize(metricsDevice().width(), metricsDevice().height());
}

bool PainterPrinter::drawable(RealisedFont &font, char32_t character)
{
    const bool bmp = character <= 0xFFFF;
    if (bmp && font.drawableBmp && font.drawableBmp->test(2 * character))
        return font.drawableBmp->test(2 * character + 1);
    if (const auto known = font.drawable.constFind(character); known != font.drawable.cend())
        return *known;
    bool drawn = true;
    // Spaces and format characters have no ink to miss.
    const QChar::Category category = QChar::category(character);
    const bool inkless = category == QChar::Separator_Space || category == QChar::Other_Control ||
                         category == QChar::Other_Format;
    if (!inkless && !font.metrics.inFontUcs4(character)) {
        // Not in the face itself: laid out as Qt draws it, the character comes
        // from a fallback face, or as glyph 0, the empty box.
        QTextLayout layout(QString::fromUcs4(&character, 1), font.font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        drawn = !runs.isEmpty();
        for (const QGlyphRun &run : runs)
            for (const quint32 glyph : run.glyphIndexes())
                drawn = drawn && glyph != 0;
    }
    if (bmp) {
        if (!font.drawableBmp)
            font.drawableBmp = std::make_shared<std::bitset<0x20000>>();
        font.drawableBmp->set(2 * character);
        font.drawableBmp->set(2 * character + 1, drawn);
    } else {
        font.drawable.insert(character, drawn);
    }
    return drawn;
}

void PainterPrinter::setFontName(const QString &name)
{
    if (name.isEmpty())
        return;
    // Every line of every card sets its face: the GBK length is worked out
    // once for each name.
    auto known = m_effectiveNames.constFind(name);
    if (known == m_effectiveNames.cend()) {
        if (m_effectiveNames.size() >= qsizetype(KeptFonts))
            m_effectiveNames.clear();
        known = m_effectiveNames.insert(name, effectiveFaceName(name));
    }
    m_fontName = *known;
}

void PainterPrinter::resetFont()
{
    m_fontName = initialFontName();
    m_fontSize = InitialFontSize;
    m_fontColor = Qt::black;
}

QFont PainterPrinter::deviceFont() const
{
    return realisedFont().font;
}

PainterPrinter::RealisedFont &PainterPrinter::realisedFont() const
{
    const int dpiX = pixelsPerInchX(), dpiY = pixelsPerInchY();
    const auto matches = [&](const RealisedFont &f) {
        return f.points == m_fontSize && f.dpiX == dpiX && f.dpiY == dpiY && f.name == m_fontName;
    };
    // A line asks for its font several times running.
    if (m_lastRealised < m_realised.size() && matches(m_realised[m_lastRealised]))
        return m_realised[m_lastRealised];
    for (size_t i = 0; i < m_realised.size(); ++i)
        if (matches(m_realised[i])) {
            m_lastRealised = i;
            return m_realised[i];
        }
    if (m_realised.size() >= KeptFonts)
        m_realised.clear();
    const QFont font = makeFont(m_fontName, fontHeightForPoints(m_fontSize, dpiY));
    m_lastRealised = m_realised.size();
    return m_realised.emplace_back(RealisedFont{m_fontName,
                                                m_fontSize,
                                                dpiX,
                                                dpiY,
                                                font,
                                                QFontMetrics(font, &metricsDevice()),
                                                -1,
                                                -1,
                                                {},
                                                {},
                                                {},
                                                {},
                                                {},
                                                {},
                                                {}});
}

int PainterPrinter::width(RealisedFont &font, const QString &text) const
{
    // A plain text costs less to add up than to look up; only shaped ones
    // are kept.
    if (const int plain = plainWidth(font, text); plain >= 0)
        return plain;
    if (text.size() > KeptTextLength)
        return font.metrics.horizontalAdvance(text);
    if (const auto known = font.widths.constFind(text); known != font.widths.cend())
        return *known;
    if (font.widths.size() >= KeptWidths)
        font.widths.clear();
    const int measured = font.metrics.horizontalAdvance(text);
    font.widths.insert(text, measured);
    return measured;
}

const PainterPrinter::RealisedFont::Plain &PainterPrinter::plainOf(RealisedFont &font,
                                                                   char32_t character) const
{
    if (character <= 0xFFFF) {
        std::unique_ptr<RealisedFont::PlainPage> &page = font.plainBmp[character >> 8];
        if (!page)
            page = std::make_unique<RealisedFont::PlainPage>();
        const size_t at = character & 0xFF;
        if (!page->known.test(at)) {
            page->plain[at] = measurePlain(font, character);
            page->known.set(at);
        }
        return page->plain[at];
    }
    if (const auto known = font.plain.constFind(character); known != font.plain.cend())
        return *known;
    return *font.plain.insert(character, measurePlain(font, character));
}

PainterPrinter::RealisedFont::Plain PainterPrinter::measurePlain(RealisedFont &font,
                                                                 char32_t character) const
{
    if (!font.shaping)
        font.shaping = std::make_shared<const ShapingTables>(QRawFont::fromFont(font.font));
    RealisedFont::Plain plain{false, false, 0, 0};
    if (plainCharacter(character) && font.metrics.inFontUcs4(character)) {
        const QString one = QString::fromUcs4(&character, 1);
        const QList<quint32> glyphs = QRawFont::fromFont(font.font).glyphIndexesForString(one);
        if (glyphs.size() == 1 && glyphs.first() != 0 && !font.shaping->touches(glyphs.first())) {
            plain.plain = true;
            plain.kernsAfter = font.shaping->kernsAfter(glyphs.first());
            plain.glyph = glyphs.first();
            plain.advance = QFontMetricsF(font.font, &metricsDevice()).horizontalAdvance(one);
        }
    }
    return plain;
}

int PainterPrinter::plainWidth(RealisedFont &font, const QString &text) const
{
    qreal sum = 0;
    quint32 before = 0;
    bool kernable = false; // a pair may start at the glyph before
    const bool plain = forEachCharacter(text, [&](char32_t c) {
        // What plainOf() knows already, without the call.
        const RealisedFont::PlainPage *page = c <= 0xFFFF ? font.plainBmp[c >> 8].get() : nullptr;
        const RealisedFont::Plain &glyph =
            page && page->known[c & 0xFF] ? page->plain[c & 0xFF] : plainOf(font, c);
        if (!glyph.plain || (kernable && font.shaping->kerns(before, glyph.glyph)))
            return false;
        sum += glyph.advance;
        before = glyph.glyph;
        kernable = glyph.kernsAfter;
        return true;
    });
    return plain ? qRound(sum) : -1;
}

void PainterPrinter::TextOut(int x, int y, const QString &text)
{
    requirePrinting();
    if (text.isEmpty())
        return;
    RealisedFont &realised = realisedFont();
    const QFontMetrics &metrics = realised.metrics;
    const int width = PainterPrinter::width(realised, text);
    // What lies wholly off the page is cut off by the printer anyway; leaving it
    // out here also keeps far-away positions clear of integer overflow.
    const qint64 right = qint64(x) + width;
    const qint64 bottom = qint64(y) + metrics.ascent() + metrics.descent();
    const QRect printable(0, 0, metricsDevice().width(), metricsDevice().height());
    if (right <= 0 || bottom <= 0 || x >= printable.width() || y >= printable.height())
        return;
    // A line partly off the printable area loses that part here, cell and all:
    // a PDF page reaches beyond the area, and would show what no printer can.
    // Set for every line, as a new page may start the painter's state afresh.
    m_painter->setClipRect(printable);
    m_canvas->setFont(realised.font);
    m_canvas->setFontColor(m_fontColor);
    m_canvas->textOut(x, y, text, width, metrics.ascent(), metrics.descent());
}

void PainterPrinter::DrawLine(int x0, int y0, int x1, int y1, int width, const QColor &color)
{
    requirePrinting();
    // As for text, what lies wholly off the page is left out before any
    // pixel arithmetic could overflow.
    const qint64 reach = std::max(width, 1);
    if (std::max<qint64>(x0, x1) + reach <= 0 || std::max<qint64>(y0, y1) + reach <= 0 ||
        std::min<qint64>(x0, x1) - reach >= metricsDevice().width() ||
        std::min<qint64>(y0, y1) - reach >= metricsDevice().height())
        return;
    // A horizontal or vertical line is cut to just beyond the page, which
    // leaves its pixels on the page as they were.
    if (x0 == x1 || y0 == y1) {
        const auto cut = [reach](int v, int size) {
            return int(std::clamp<qint64>(v, -reach, size + reach));
        };
        x0 = cut(x0, metricsDevice().width());
        x1 = cut(x1, metricsDevice().width());
        y0 = cut(y0, metricsDevice().height());
        y1 = cut(y1, metricsDevice().height());
    }
    m_canvas->setPenColor(color);
    m_canvas->setPenWidth(width);
    m_canvas->moveTo(x0, y0);
    m_canvas->lineTo(x1, y1);
}

void PainterPrinter::FillRects(const QList<QRect> &rects, const QColor &color)
{
    requirePrinting();
    // The brush also fills the text cells, which stay white.
    const QColor cells = m_canvas->brushColor();
    m_canvas->setBrushColor(color);
    for (const QRect &rect : rects)
        m_canvas->fillRect(rect);
    m_canvas->setBrushColor(cells);
}

void PainterPrinter::DrawPicture(const QRect &target, const QString &fileName, const QRectF &source)
{
    requirePrinting();
    if (target.isEmpty())
        return;
    QImageReader reader(fileName);
    const QImage picture = reader.read();
    if (picture.isNull())
        throw Exception(QStringLiteral("Unable to read the picture %1: %2")
                            .arg(fileName, reader.errorString()));
    // Smooth scaling: a photo drawn nearest-neighbour at printer resolution
    // shows its pixels' stairs on the card.
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    m_painter->drawImage(QRectF(target), picture, source);
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
}

QString PainterPrinter::effectiveFaceName(const QString &name)
{
    if (Gbk::encode(name).size() <= FaceNameBytes)
        return name;
    // GBK has no shift states, so the bytes of the whole are the sum of those
    // of its characters; a surrogate pair is one character.
    qsizetype bytes = 0;
    qsizetype end = 0;
    while (end < name.size()) {
        const qsizetype length = name.at(end).isHighSurrogate() && end + 1 < name.size() &&
                                         name.at(end + 1).isLowSurrogate()
                                     ? 2
                                     : 1;
        bytes += Gbk::encode(name.mid(end, length)).size();
        if (bytes > FaceNameBytes)
            break;
        end += length;
    }
    return name.left(end);
}

void PainterPrinter::requirePrinting() const
{
    if (!m_painter)
        throw Exception(QStringLiteral("No document is open on the printer"));
}
