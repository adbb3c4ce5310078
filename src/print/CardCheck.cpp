#include "CardCheck.h"

#include "CardItems.h"
#include "CardLayout.h"
#include "FaceNames.h"
#include "PrintCard.h"
#include "PrinterDevice.h"
#include "StrToInt.h"

#include <QRect>
#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>

namespace {

constexpr double MillimetresPerInch = 25.4;

} // namespace

// Takes the print job's steps on the printer and draws nothing: the printer
// measures, as it does for the page, and needs no document for it. Its page
// stays as it is for a check: asked once. So do a font's average width,
// height and family at that resolution: kept for each font the surface has
// held, a font being the last name and size set since the surface's initial
// one (an empty name is ignored, as the printer ignores it).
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
    int averageCharWidth() const override
    {
        Font *font = current();
        if (!font)
            return m_printer.averageCharWidth();
        if (!font->averageWidth)
            font->averageWidth = m_printer.averageCharWidth();
        return *font->averageWidth;
    }
    int textWidth(const QString &text) const override { return m_printer.textWidth(text); }
    int textHeight() const override
    {
        Font *font = current();
        if (!font)
            return m_printer.textHeight();
        if (!font->height)
            font->height = m_printer.textHeight();
        return *font->height;
    }
    QRect inkBounds(const QString &text) const override { return m_printer.inkBounds(text); }
    QString drawnFamily() const override
    {
        Font *font = current();
        if (!font)
            return m_printer.drawnFamily();
        if (!font->family)
            font->family = m_printer.drawnFamily();
        return *font->family;
    }
    QList<char32_t> undrawable(const QString &text) const override
    {
        return m_printer.undrawable(text);
    }
    QSize printableSize() const override { return m_printable; }
    void setFontColor(const QColor &color) override { m_printer.setFontColor(color); }
    void setFontName(const QString &name) override
    {
        m_printer.setFontName(name);
        if (!name.isEmpty() && name != m_name) {
            m_name = name;
            m_current = nullptr;
        }
    }
    void setFontSize(int points) override
    {
        m_printer.setFontSize(points);
        if (m_size != points) {
            m_size = points;
            m_current = nullptr;
        }
    }
    void resetFont() override
    {
        m_printer.resetFont();
        m_name.clear();
        m_size.reset();
        m_current = nullptr;
        m_known = true;
    }
    void TextOut(int, int, const QString &) override {}
    void DrawLine(int, int, int, int, int, const QColor &) override {}
    void FillRects(const QList<QRect> &, const QColor &) override {}
    void DrawPicture(const QRect &, const QString &, const QRectF &) override {}

private:
    struct Font
    {
        QString name;            // empty: the initial face
        std::optional<int> size; // none: the initial size
        std::optional<int> averageWidth, height;
        std::optional<QString> family;
    };

    // The surface's font, or none before the first reset, when the check
    // cannot know what the printer holds.
    Font *current() const
    {
        if (!m_known)
            return nullptr;
        if (m_current)
            return m_current;
        for (Font &font : m_fonts)
            if (font.size == m_size && font.name == m_name)
                return m_current = &font;
        // A few for a layout; shrinking adds a size or two for each box.
        if (m_fonts.size() >= KeptFonts)
            m_fonts.clear();
        m_fonts.push_front(Font{m_name, m_size, {}, {}, {}});
        return m_current = &m_fonts.front();
    }

    static constexpr size_t KeptFonts = 64;
    PrinterDevice &m_printer;
    int m_dpiX, m_dpiY, m_topMargin;
    QSize m_printable;
    bool m_known = false;
    QString m_name;
    std::optional<int> m_size;
    mutable std::deque<Font> m_fonts;
    mutable Font *m_current = nullptr;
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

QList<LineFinding> CardCheck::check(const TCardLayout &card, QPoint origin,
                                    std::optional<QSizeF> cardMm)
{
    QList<LineFinding> findings;
    // The items are looked at on their own, each fault of each item listed
    // rather than the first ending the card.
    // A card without items (most are) is measured as it is: copying every
    // card of a batch to clear nothing costs as much as a line's check.
    const bool anyItem = std::any_of(card.Items.begin(), card.Items.end(),
                                     [](const TCardItem &item) { return !item.empty(); });
    // The card's place on the sheet, worked out at its first line: the
    // offsets are the print job's to convert first, after the line's own
    // position, so that a bad one is reported as the page reports it.
    std::optional<QRect> cardArea;
    const auto placed = [&](const PlacedLine &line) {
        if (cardMm && !cardArea) {
            const PrinterDevice &printer = *m_measuring;
            const int dpiX = printer.pixelsPerInchX();
            const int dpiY = printer.pixelsPerInchY();
            cardArea =
                QRect(origin.x() + MmToDevice(StrToInt(card.XOffset), dpiX),
                      origin.y() + MmToDevice(StrToInt(card.YOffset), dpiY) - printer.topMargin(),
                      int(std::lround(cardMm->width() * dpiX / MillimetresPerInch)),
                      int(std::lround(cardMm->height() * dpiY / MillimetresPerInch)));
        }
        findings << lineFindings(line, cardArea);
    };
    if (anyItem) {
        TCardLayout linesOnly = card;
        linesOnly.Items = {};
        PrintCardPageAt(linesOnly, *m_measuring, origin, placed);
    } else {
        // Not an empty std::optional of a card either: making one clears its
        // storage, a tenth of the check of a card of five lines.
        PrintCardPageAt(card, *m_measuring, origin, placed);
    }
    if (!anyItem)
        return findings;
    for (const ItemFault &fault : CardItemFaults(card, *m_measuring)) {
        LineFinding finding;
        finding.kind = LineFinding::Kind::Item;
        finding.item = fault;
        findings << finding;
    }
    findings << itemPlaceFindings(card, origin, cardMm);
    return findings;
}

QList<LineFinding> CardCheck::itemPlaceFindings(const TCardLayout &card, QPoint origin,
                                                std::optional<QSizeF> cardMm) const
{
    const PrinterDevice &printer = *m_measuring;
    QList<LineFinding> findings;
    const QRect area(QPoint(0, 0), printer.printableSize());
    const double mmPerPixel = MillimetresPerInch / printer.pixelsPerInchX();
    const double mmPerPixelY = MillimetresPerInch / printer.pixelsPerInchY();
    const int xOffset = StrToInt(card.XOffset);
    const int yOffset = StrToInt(card.YOffset);
    for (int n = 1; n <= TCardLayout::ItemCount; ++n) {
        const std::optional<CardItemSpec> item = ReadCardItem(card.item(n), n);
        if (!item)
            continue;
        LineFinding base;
        base.line = n;
        base.text = item->text;
        base.itemKind = item->kind;
        // The box as the layout gives it, which is what the editor shows: a
        // code is centred in it and may be narrower, but a box past the edge
        // is a layout to mend before cards are spent.
        const QRect box = ItemBox(*item, printer, xOffset, yOffset).translated(origin);
        if (!box.intersects(area)) {
            LineFinding outside = base;
            outside.kind = LineFinding::Kind::ItemOutside;
            findings << outside;
        } else {
            const struct
            {
                LineFinding::Edge edge;
                int past;
                double mmPer;
            } edges[] = {{LineFinding::Edge::Left, area.left() - box.left(), mmPerPixel},
                         {LineFinding::Edge::Top, area.top() - box.top(), mmPerPixelY},
                         {LineFinding::Edge::Right, box.right() - area.right(), mmPerPixel},
                         {LineFinding::Edge::Bottom, box.bottom() - area.bottom(), mmPerPixelY}};
            for (const auto &[edge, past, mmPer] : edges) {
                if (past <= 0)
                    continue;
                LineFinding cut = base;
                cut.kind = LineFinding::Kind::ItemPastEdge;
                cut.edge = edge;
                cut.mm = past * mmPer;
                findings << cut;
            }
        }
        if (!cardMm)
            continue;
        // Measured in millimetres from the card's corner: the offsets move
        // the card and its items alike.
        const struct
        {
            LineFinding::Edge edge;
            double past;
        } sides[] = {{LineFinding::Edge::Left, -item->x},
                     {LineFinding::Edge::Top, -item->y},
                     {LineFinding::Edge::Right, item->x + item->width - cardMm->width()},
                     {LineFinding::Edge::Bottom, item->y + item->height - cardMm->height()}};
        for (const auto &[edge, past] : sides) {
            // Less than a hundredth of a millimetre is the file's rounding.
            if (past < 0.01)
                continue;
            LineFinding off = base;
            off.kind = LineFinding::Kind::ItemOffCard;
            off.edge = edge;
            off.mm = past;
            findings << off;
        }
    }
    return findings;
}

QList<LineFinding> CardCheck::lineFindings(const PlacedLine &placed,
                                           const std::optional<QRect> &cardArea)
{
    const PrinterDevice &printer = *m_measuring;
    QList<LineFinding> findings;
    const QRect area(QPoint(0, 0), printer.printableSize());
    const double mmPerPixel = MillimetresPerInch / printer.pixelsPerInchX();
    const double mmPerPixelY = MillimetresPerInch / printer.pixelsPerInchY();
    {
        if (placed.text.isEmpty())
            return findings;
        // Made only for a finding: most lines have none.
        const auto finding = [&placed](LineFinding::Kind kind) {
            LineFinding found;
            found.kind = kind;
            found.line = placed.line;
            found.text = placed.text;
            found.face = placed.faceName;
            return found;
        };

        // 1. The face: its own, or another in its place (said once per face).
        const QString drawn = printer.drawnFamily();
        // Each line keeps the face it had on the card before, which saves
        // hashing the name for every line of every card.
        std::pair<QString, QString> &lineFace =
            m_lineFaces.at(size_t(placed.line) % m_lineFaces.size());
        if (lineFace.first != placed.faceName || lineFace.first.isNull()) {
            auto known = m_replacedBy.constFind(placed.faceName);
            if (known == m_replacedBy.cend())
                known = m_replacedBy.insert(
                    placed.faceName, installedAs(placed.faceName, drawn) ? QString() : drawn);
            lineFace = {placed.faceName, *known};
        }
        const QString *known = &lineFace.second;
        if (!known->isEmpty()) {
            LineFinding replaced = finding(LineFinding::Kind::ReplacedFace);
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
            LineFinding missing = finding(LineFinding::Kind::Undrawable);
            missing.character = c;
            missing.faces << drawn;
            for (const QString &family : std::as_const(m_families))
                if (!sameFamily(family, drawn))
                    missing.faces << family;
            findings << missing;
        }

        // 3. A box too narrow for the text, shrunk as far as it may.
        if (placed.boxed && !placed.fits) {
            LineFinding tooLong = finding(LineFinding::Kind::TooLong);
            tooLong.boxMm = placed.boxMm;
            tooLong.mm = placed.textWidth * mmPerPixel;
            tooLong.shrinks = placed.shrinks;
            tooLong.leastSize = placed.leastSize;
            findings << tooLong;
        }

        // 4. The printable area's edges: the cell first, which holds the ink
        //    but for a rare overhang, then the ink of a cell that crosses one.
        //    On a sheet, the card's edges alike: ink past them prints on the
        //    card beside it.
        const int width = placed.boxed ? placed.textWidth : printer.textWidth(placed.text);
        const QRect cell(placed.cell, QSize(width, printer.textHeight()));
        const bool inArea = area.contains(cell);
        const bool onCard = !cardArea || cardArea->contains(cell);
        if (inArea && onCard)
            return findings;
        const QRect ink = printer.inkBounds(placed.text).translated(placed.cell);
        if (ink.isEmpty())
            return findings;
        // A line that does not print at all prints on no other card either.
        if (!ink.intersects(area)) {
            LineFinding outside = finding(LineFinding::Kind::Outside);
            findings << outside;
            return findings;
        }
        const auto pastEdges = [&](LineFinding::Kind kind, const QRect &within) {
            const struct
            {
                LineFinding::Edge edge;
                int past;
                double mmPer;
            } edges[] = {{LineFinding::Edge::Left, within.left() - ink.left(), mmPerPixel},
                         {LineFinding::Edge::Top, within.top() - ink.top(), mmPerPixelY},
                         {LineFinding::Edge::Right, ink.right() - within.right(), mmPerPixel},
                         {LineFinding::Edge::Bottom, ink.bottom() - within.bottom(), mmPerPixelY}};
            for (const auto &[edge, past, mmPer] : edges) {
                if (past <= 0)
                    continue;
                LineFinding cut = finding(kind);
                cut.edge = edge;
                cut.mm = past * mmPer;
                findings << cut;
            }
        };
        if (!inArea)
            pastEdges(LineFinding::Kind::PastEdge, area);
        if (!onCard)
            pastEdges(LineFinding::Kind::OffCard, *cardArea);
    }
    return findings;
}
