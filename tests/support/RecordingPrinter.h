#pragma once

#include "PrinterDevice.h"

#include <QString>
#include <QStringList>
#include <functional>

// A printer that writes down what a job asks of it, one entry per call, in
// order, so that a test can compare whole sequences of calls:
//
//   BeginDoc                  NewPage                   EndDoc
//   resetFont
//   width <average width>     color <red>,<green>,<blue>
//   name <face>               size <points>             TextOut <x>,<y> <text>
//   DrawLine <x0>,<y0> <x1>,<y1> width <w> color <red>,<green>,<blue>
//   FillRects color <red>,<green>,<blue> <x>,<y> <w>x<h> ...
//   DrawPicture <x>,<y> <w>x<h> <file> from <x>,<y> <w>x<h> (the source to 0.01)
//
// The resolution and margin only answer; reading any of them, or drawing,
// while no document is open adds an entry of its own. The average character
// width is ten times the font's size plus one per letter of its face name, so
// an entry shows which font was measured.
//
// Measuring text writes "textWidth <text> <width>" down, and the rest of it
// ("textHeight", "inkBounds <text>", "drawnFamily", "undrawable <text>",
// "printableSize") likewise. A text is ten pixels per point of the font's
// size wide for each character, twelve per point high, its ink the whole
// cell; the characters of `missing` cannot be drawn, and the face drawn is
// the one named, unless `drawnAs` says otherwise.
//
// Any one call can be made to fail: it is written down and then throws
// Exception, without doing its work, except that a failing EndDoc has still
// closed the document, and so has a failing NewPage, as a real printer's do. A call added to
// PrinterDevice gets its entry through call(), and with it the failing.
class RecordingPrinter : public PrinterDevice
{
public:
    mutable QStringList calls;
    // Runs at every entry as it is written down, while the job is still inside
    // the call: for what a test wants to see at that moment (a window's cursor).
    std::function<void(const QString &entry)> onCall;

    int dpiX = 600;
    int dpiY = 600;
    int margin = 100;
    QString fontName = QStringLiteral("MS Sans Serif");
    int fontSize = 8;
    QSize printable = QSize(4800, 6600);
    QString missing;
    QString drawnAs;

    // From now on the call of that name ("BeginDoc", "EndDoc", "TextOut",
    // "setFontName", ...) throws Exception carrying the message.
    void failOn(const QString &method, const QString &message);

    // The texts drawn, in order.
    QStringList texts() const;

    void BeginDoc() override;
    void NewPage() override;
    void EndDoc() override;
    int pixelsPerInchX() const override { return read(dpiX); }
    int pixelsPerInchY() const override { return read(dpiY); }
    int topMargin() const override { return read(margin); }
    int averageCharWidth() const override;
    int textWidth(const QString &text) const override;
    int textHeight() const override;
    QRect inkBounds(const QString &text) const override;
    QString drawnFamily() const override;
    QList<char32_t> undrawable(const QString &text) const override;
    QSize printableSize() const override;
    void setFontColor(const QColor &color) override;
    void setFontName(const QString &name) override;
    void setFontSize(int points) override;
    void resetFont() override;
    void TextOut(int x, int y, const QString &text) override;
    void DrawLine(int x0, int y0, int x1, int y1, int width, const QColor &color) override;
    void FillRects(const QList<QRect> &rects, const QColor &color) override;
    void DrawPicture(const QRect &target, const QString &fileName, const QRectF &source) override;

private:
    // Writes the entry down, then throws when the method is the failing one.
    void call(const char *method, const QString &entry) const;
    void failIfChosen(const char *method) const;
    void write(const QString &entry) const;
    int read(int value) const;

    QString m_failingMethod;
    QString m_failure;
    bool m_open = false;
};
