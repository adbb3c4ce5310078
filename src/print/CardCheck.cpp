#include "CardCheck.h"

#include "CardItems.h"
#include "CardLayout.h"
#include "FaceNames.h"
#include "PrintCard.h"
#include "PrinterDevice.h"

#include <QRect>
#include <algorithm>
#include <optional>

namespace {

constexpr double MillimetresPerInch = 25.4;

} // namespace

// Takes the print job's steps on the printer and draws nothing: the printer
// measures, as it does for the page, and needs no document for it. Its page
// stays as it is for a check: asked once.
class CardCheck::MeasuringPrinter : public PrinterDevice
{
public:
    explicit MeasuringPrinter(PrinterDevice &printer)
        : m_printer(printer), m_dpiX(printer.pixelsPerInchX()), m_dpiY(printer.pixelsPerInchY()),
          m_topMargin(printer.topMargin()), m_printable(printer.printableSize())
    {}

    void BeginDoc() override {}
    void EndDoc() override {}
    void NewPage() override {}
    int pixelsPerInchX() const override { return m_dpiX; }
    int pixelsPerInchY() const override { return m_dpiY; }
    int topMargin() const override { return m_topMargin; }
    int averageCharWidth() const override { return m_printer.averageCharWidth(); }
    int textWidth(const QString &text) const override { return m_printer.textWidth(text); }
    int textHeight() const override { return m_printer.textHeight(); }
    QRect inkBounds(const QString &text) const override { return m_printer.inkBounds(text); }
    QString drawnFamily() const override { return m_printer.drawnFamily(); }
    QList<char32_t> undrawable(const QString &text) const override
    {
        return m_printer.undrawable(text);
    }
    QSize printableSize() const override { return m_printable; }
    void setFontColor(const QColor &color) override { m_printer.setFontColor(color); }
    void setFontName(const QString &name) override { m_printer.setFontName(name); }
    void setFontSize(int points) override { m_printer.setFontSize(points); }
    void resetFont() override { m_printer.resetFont(); }
    void TextOut(int, int, const QString &) override {}
    void DrawLine(int, int, int, int, int, const QColor &) override {}
    void FillRects(const QList<QRect> &, const QColor &) override {}
    void DrawPicture(const QRect &, const QString &, const QRectF &) override {}

private:
    PrinterDevice &m_printer;
    int m_dpiX, m_dpiY, m_topMargin;
    QSize m_printable;
};

namespace {

bool sameFamily(const QString &a, const QString &b)
{
    return FaceNames::withoutFoundry(a).compare(FaceNames::withoutFoundry(b),
                                                Qt::CaseInsensitive) == 0;
}

// Whether the face is installed under that name: a family's own name, one of
// its names in another language, or a Windows face whose stand-in is there.
bool installedAs(const QString &face, const QString &drawn)
{
    const QString standIn = FaceNames::resolve(face);
    if (sameFamily(standIn, drawn))
        return true;
    for (const FaceNames::ListedFace &listed : FaceNames::listedFaces()) {
        // Under a Chinese locale the font system names the stand-in in
        // Chinese (文泉驿正黑 for WenQuanYi Zen Hei): the same face.
        const QStringList names = QStringList{listed.name, listed.family} + listed.otherNames;
        const auto named = [&](const QString &n) {
            return std::any_of(names.cbegin(), names.cend(),
                               [&](const QString &m) { return sameFamily(m, n); });
        };
        if (named(standIn) && named(drawn))
            return true;
        if (!sameFamily(listed.family, drawn))
            continue;
        if (sameFamily(listed.name, face))
            return true;
        for (const QString &other : listed.otherNames)
            if (sameFamily(other, face))
                return true;
    }
    return false;
}

} // namespace

CardCheck::CardCheck(PrinterDevice &printer)
    : m_measuring(std::make_unique<MeasuringPrinter>(printer))
{}

CardCheck::~CardCheck() = default;

QList<LineFinding> CardCheck::check(const TCardLayout &card, QPoint origin)
{
    QList<LineFinding> findings;
    // The items are looked at on their own, each fault of each item listed
    // rather than the first ending the card.
    // A card without items (most are) is measured as it is: copying every
    // card of a batch to clear nothing costs as much as a line's check.
    const bool anyItem = std::any_of(card.Items.begin(), card.Items.end(),
                                     [](const TCardItem &item) { return !item.empty(); });
    std::optional<TCardLayout> linesOnly;
    if (anyItem) {
        linesOnly.emplace(card);
        linesOnly->Items = {};
    }
    PrintCardPageAt(linesOnly ? *linesOnly : card, *m_measuring, origin,
                    [&](const PlacedLine &placed) { findings << lineFindings(placed); });
    for (const ItemFault &fault : CardItemFaults(card, *m_measuring)) {
        LineFinding finding;
        finding.kind = LineFinding::Kind::Item;
        finding.item = fault;
        findings << finding;
    }
    return findings;
}

QList<LineFinding> CardCheck::lineFindings(const PlacedLine &placed)
{
    const PrinterDevice &printer = *m_measuring;
    QList<LineFinding> findings;
    const QRect area(QPoint(0, 0), printer.printableSize());
    const double mmPerPixel = MillimetresPerInch / printer.pixelsPerInchX();
    const double mmPerPixelY = MillimetresPerInch / printer.pixelsPerInchY();
    {
        LineFinding base;
        base.line = placed.line;
        base.text = placed.text;
        base.face = placed.faceName;
        if (placed.text.isEmpty())
            return findings;

        // 1. The face: its own, or another in its place (said once per face).
        const QString drawn = printer.drawnFamily();
        auto known = m_replacedBy.constFind(placed.faceName);
        if (known == m_replacedBy.cend())
            known = m_replacedBy.insert(placed.faceName,
                                        installedAs(placed.faceName, drawn) ? QString() : drawn);
        if (!known->isEmpty()) {
            LineFinding replaced = base;
            replaced.kind = LineFinding::Kind::ReplacedFace;
            replaced.family = *known;
            findings << replaced;
        }

        // 2. Characters no face can draw.
        for (const char32_t c : printer.undrawable(placed.text)) {
            if (m_families.isEmpty()) {
                // fontconfig's generic names stand for faces, and are none.
                m_families = FaceNames::installedFamilies();
                m_families.removeIf([](const QString &family) {
                    return family == QLatin1String("Sans Serif") ||
                           family == QLatin1String("Serif") || family == QLatin1String("Monospace");
                });
            }
            LineFinding missing = base;
            missing.kind = LineFinding::Kind::Undrawable;
            missing.character = c;
            missing.faces << drawn;
            for (const QString &family : std::as_const(m_families))
                if (!sameFamily(family, drawn))
                    missing.faces << family;
            findings << missing;
        }

        // 3. A box too narrow for the text, shrunk as far as it may.
        if (placed.boxed && !placed.fits) {
            LineFinding tooLong = base;
            tooLong.kind = LineFinding::Kind::TooLong;
            tooLong.boxMm = placed.boxMm;
            tooLong.mm = placed.textWidth * mmPerPixel;
            tooLong.shrinks = placed.shrinks;
            tooLong.leastSize = placed.leastSize;
            findings << tooLong;
        }

        // 4. The printable area's edges: the cell first, which holds the ink
        //    but for a rare overhang, then the ink of a cell that crosses one.
        const int width = placed.boxed ? placed.textWidth : printer.textWidth(placed.text);
        const QRect cell(placed.cell, QSize(width, printer.textHeight()));
        if (area.contains(cell))
            return findings;
        const QRect ink = printer.inkBounds(placed.text).translated(placed.cell);
        if (ink.isEmpty())
            return findings;
        if (!ink.intersects(area)) {
            LineFinding outside = base;
            outside.kind = LineFinding::Kind::Outside;
            findings << outside;
            return findings;
        }
        const struct
        {
            LineFinding::Edge edge;
            int past;
            double mmPer;
        } edges[] = {{LineFinding::Edge::Left, area.left() - ink.left(), mmPerPixel},
                     {LineFinding::Edge::Top, area.top() - ink.top(), mmPerPixelY},
                     {LineFinding::Edge::Right, ink.right() - area.right(), mmPerPixel},
                     {LineFinding::Edge::Bottom, ink.bottom() - area.bottom(), mmPerPixelY}};
        for (const auto &[edge, past, mmPer] : edges) {
            if (past <= 0)
                continue;
            LineFinding cut = base;
            cut.kind = LineFinding::Kind::PastEdge;
            cut.edge = edge;
            cut.mm = past * mmPer;
            findings << cut;
        }
    }
    return findings;
}
