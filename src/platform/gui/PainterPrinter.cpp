#include "PainterPrinter.h"

#include "Canvas.h"
#include "Exception.h"
#include "Gbk.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>

namespace {

constexpr qsizetype FaceNameBytes = 31;
// Ten lines in a font each, with room; the texts a batch repeats are short,
// so the widths kept stay within a few hundred kilobytes.
constexpr size_t KeptFonts = 16;
constexpr qsizetype KeptWidths = 256;
constexpr qsizetype KeptTextLength = 64;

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
    return realisedFont().metrics.averageCharWidth();
}

int PainterPrinter::textWidth(const QString &text) const
{
    return width(realisedFont(), text);
}

int PainterPrinter::textHeight() const
{
    const QFontMetrics &metrics = realisedFont().metrics;
    return metrics.ascent() + metrics.descent();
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
    for (const char32_t c : text.toUcs4())
        if (!drawable(realised, c) && !missing.contains(c))
            missing.append(c);
    return missing;
}

QSize PainterPrinter::printableSize() const
{
    return QSize(metricsDevice().width(), metricsDevice().height());
}

bool PainterPrinter::drawable(RealisedFont &font, char32_t character)
{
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
    font.drawable.insert(character, drawn);
    return drawn;
}

void PainterPrinter::setFontName(const QString &name)
{
    if (!name.isEmpty())
        m_fontName = effectiveFaceName(name);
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
    for (RealisedFont &f : m_realised)
        if (f.name == m_fontName && f.points == m_fontSize && f.dpiX == dpiX && f.dpiY == dpiY)
            return f;
    if (m_realised.size() >= KeptFonts)
        m_realised.clear();
    const QFont font = makeFont(m_fontName, fontHeightForPoints(m_fontSize, dpiY));
    return m_realised.emplace_back(RealisedFont{m_fontName,
                                                m_fontSize,
                                                dpiX,
                                                dpiY,
                                                font,
                                                QFontMetrics(font, &metricsDevice()),
                                                {},
                                                {},
                                                {}});
}

int PainterPrinter::width(RealisedFont &font, const QString &text)
{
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
