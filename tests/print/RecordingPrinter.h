/*
 * Takes the place of a printer so that a test can compare what a print job did, and in what order,
 * with a list of plain strings. Document, font, text and width calls add to one log, while reads
 * of resolution and margin leave a trace only outside a document. BeginDoc and EndDoc switch the
 * open state that measuring and drawing look at. A test sets resolution, margin and failures
 * before the job runs and reads the log afterwards.
 */
#pragma once

#include "Exception.h"
#include "PrinterDevice.h"

#include <QStringList>

// A printer that writes down what the job asks of it, one entry per call.
// Its average character width is ten times the font's size plus one per
// letter of its face name, so an entry shows which font was measured.
class RecordingPrinter : public PrinterDevice
{
public:
    // Mutable because the measuring methods are const and still have to log.
    mutable QStringList calls;
    int dpiX = 600;
    int dpiY = 600;
    int margin = 100;
    bool failBegin = false;
    bool failEnd = false;

    QString fontName = QStringLiteral("MS Sans Serif");
    int fontSize = 8;

    void BeginDoc() override
    {
        calls << QStringLiteral("BeginDoc");
        if (failBegin)
            throw Exception(QStringLiteral("There is no default printer currently selected"));
        // Reached only when beginning succeeds; after the throw above, reads still count as
        // outside a document.
        m_open = true;
    }
    void EndDoc() override
    {
        calls << QStringLiteral("EndDoc");
        m_open = false;
        if (failEnd)
            throw Exception(QStringLiteral("Printing on \"card\" failed"));
    }
    int pixelsPerInchX() const override { return read(dpiX); }
    int pixelsPerInchY() const override { return read(dpiY); }
    int topMargin() const override { return read(margin); }
    int averageCharWidth() const override
    {
        // Arial at 14 points gives 14 * 10 + 5 = 145.
        const int width = fontSize * 10 + int(fontName.size());
        calls << QStringLiteral("width %1").arg(width);
        return read(width);
    }
    void setFontColor(const QColor &color) override
    {
        calls << QStringLiteral("color %1,%2,%3")
                     .arg(color.red())
                     .arg(color.green())
                     .arg(color.blue());
    }
    void setFontName(const QString &name) override
    {
        calls << QStringLiteral("name ") + name;
        // An empty name is logged but leaves the current font in place.
        if (!name.isEmpty())
            fontName = name;
    }
    void setFontSize(int points) override
    {
        calls << QStringLiteral("size %1").arg(points);
        fontSize = points;
    }
    void resetFont() override
    {
        calls << QStringLiteral("resetFont");
        fontName = QStringLiteral("MS Sans Serif");
        fontSize = 8;
    }
    void TextOut(int x, int y, const QString &text) override
    {
        calls << QStringLiteral("TextOut %1,%2 ").arg(x).arg(y) + text;
        if (!m_open)
            calls << QStringLiteral("drawn while no document was open");
    }

private:
    int read(int value) const
    {
        if (!m_open)
            calls << QStringLiteral("read while no document was open");
        return value;
    }

    bool m_open = false;
};
