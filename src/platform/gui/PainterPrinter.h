#pragma once

#include "PrinterDevice.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <array>
#include <bitset>
#include <memory>
#include <vector>

class Canvas;
class ShapingTables;
class QPaintDevice;
class QPainter;

// The one renderer behind the real printer, PDF files and raster pages: keeps
// the surface font in points, realises it at the device's vertical resolution,
// measures it on the device and draws through Canvas. A subclass only says
// how a document is opened on its device and how it is handed over.
class PainterPrinter : public PrinterDevice
{
public:
    static constexpr int InitialFontSize = 8;
    static QString initialFontName() { return QStringLiteral("MS Sans Serif"); }

    PainterPrinter();
    ~PainterPrinter() override;
    PainterPrinter(const PainterPrinter &) = delete;
    PainterPrinter &operator=(const PainterPrinter &) = delete;

    void BeginDoc() override;
    void EndDoc() override;
    void NewPage() override;

    int pixelsPerInchX() const override;
    int pixelsPerInchY() const override;
    int averageCharWidth() const override;
    int textWidth(const QString &text) const override;
    int textHeight() const override;
    QRect inkBounds(const QString &text) const override;
    QString drawnFamily() const override;
    QList<char32_t> undrawable(const QString &text) const override;
    QSize printableSize() const override;

    void setFontColor(const QColor &color) override { m_fontColor = color; }
    void setFontName(const QString &name) override;
    void setFontSize(int points) override { m_fontSize = points; }
    void resetFont() override;

    void TextOut(int x, int y, const QString &text) override;
    void DrawLine(int x0, int y0, int x1, int y1, int width, const QColor &color) override;
    void FillRects(const QList<QRect> &rects, const QColor &color) override;
    void DrawPicture(const QRect &target, const QString &fileName, const QRectF &source) override;

    bool printing() const { return m_painter != nullptr; }
    QString fontName() const { return m_fontName; }
    int fontSize() const { return m_fontSize; }
    QColor fontColor() const { return m_fontColor; }
    // The surface font as the device draws it now.
    QFont deviceFont() const;

    // What a face name leaves of itself when applied: the whole characters
    // that fit in 31 GBK bytes.
    static QString effectiveFaceName(const QString &name);

protected:
    // Ends a document that is still open without handing it over through
    // closeDocument(). A subclass that owns its device calls this in its own
    // destructor: by the time ours runs the device is gone, and ending a
    // painter on it then would crash.
    void abandonDocument();

    // Prepares the device for a new document and begins the painter on it.
    // Throws Exception, with the painter not active, when that is impossible.
    virtual void openDocument(QPainter &painter) = 0;
    // Ends the painter and hands the document over; throws Exception when
    // the hand-over fails.
    virtual void closeDocument(QPainter &painter) = 0;
    // Ends the page on the device and starts a blank one, the painter active
    // on it afterwards; throws Exception when the device cannot.
    virtual void startNextPage(QPainter &painter) = 0;
    // The device fonts are measured on, also between documents.
    virtual const QPaintDevice &metricsDevice() const = 0;

private:
    // A font realised on the device, its metrics and the widths of the texts
    // measured in it. A card's lines ask for the fonts several times each and
    // a batch for every page, with many of the same texts (the school, the
    // prize, the date): measuring a text shapes it, which costs as much as
    // drawing it. Kept for one document, as few as a layout's fonts.
    struct RealisedFont
    {
        QString name;
        int points;
        int dpiX, dpiY;
        QFont font;
        QFontMetrics metrics;
        int averageWidth; // -1 until asked for
        int height;       // ascent and descent, likewise
        QHash<QString, int> widths;
        // Whether a character is drawn, by the face or a fallback: a batch
        // asks for the same few hundred again and again.
        QHash<char32_t, bool> drawable;
        // The same for the Basic Multilingual Plane, where nearly every
        // character of a card is: known, and drawn, one bit each.
        std::shared_ptr<std::bitset<0x20000>> drawableBmp;
        QString family; // as drawn, found at the first asking
        // For widths without shaping: each character's glyph and advance in
        // the face, and what shaping may change there.
        struct Plain
        {
            bool plain;      // in the face, and no lookup starts at its glyph
            bool kernsAfter; // a pair starting with its glyph may be kerned
            quint32 glyph;
            qreal advance;
        };
        QHash<char32_t, Plain> plain; // beyond the Basic Multilingual Plane
        // The Basic Multilingual Plane in pages of 256 characters, each made at
        // its first asking: a check looks up every character of every line,
        // which through a QHash took a tenth of the check's instructions.
        struct PlainPage
        {
            std::bitset<256> known;
            std::array<Plain, 256> plain;
        };
        std::array<std::unique_ptr<PlainPage>, 256> plainBmp;
        std::shared_ptr<const ShapingTables> shaping;
    };
    RealisedFont &realisedFont() const;
    int width(RealisedFont &font, const QString &text) const;
    static bool drawable(RealisedFont &font, char32_t character);
    const RealisedFont::Plain &plainOf(RealisedFont &font, char32_t character) const;
    // What plainOf keeps of the character, found in the face.
    RealisedFont::Plain measurePlain(RealisedFont &font, char32_t character) const;
    // The width of a text that shaping leaves as its characters' glyphs at
    // their own advances, or -1 when shaping may change it.
    int plainWidth(RealisedFont &font, const QString &text) const;

    void requirePrinting() const;
    void startCanvas();

    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<Canvas> m_canvas;
    QString m_fontName = initialFontName();
    int m_fontSize = InitialFontSize;
    QColor m_fontColor = Qt::black;
    mutable std::vector<RealisedFont> m_realised;
    mutable size_t m_lastRealised = 0;
    QHash<QString, QString> m_effectiveNames; // names set, and what each leaves of itself
};
