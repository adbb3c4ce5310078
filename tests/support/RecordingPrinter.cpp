/*
 * Acts as a printer that prints nothing and writes each call as a line of text in calls, so that
 * both content and order can be compared. Methods record their entry first and then throw if
 * failOn() chose them, so a failing call is in the list but what it would have changed mostly is
 * not. Sizes come from simple sums on the font size and the text, so expected values can be worked
 * out by hand. m_open follows the document from BeginDoc() to EndDoc(), and some calls outside it
 * add a remark instead of throwing.
 */
#include "RecordingPrinter.h"

#include "Exception.h"

namespace {

const QString TextOutEntry = QStringLiteral("TextOut ");

} // namespace

// Holds one method at a time, and a second call replaces the first. The name must match the one a
// method passes to call() or failIfChosen() exactly, or nothing fails.
void RecordingPrinter::failOn(const QString &method, const QString &message)
{
    m_failingMethod = method;
    m_failure = message;
}

QStringList RecordingPrinter::texts() const
{
    QStringList texts;
    for (const QString &entry : calls)
        if (entry.startsWith(TextOutEntry))
            texts << entry.mid(entry.indexOf(QLatin1Char(' '), TextOutEntry.size()) + 1);
    return texts;
}

void RecordingPrinter::BeginDoc()
{
    // Throws before m_open is set, so a document that fails to begin is never open.
    call("BeginDoc", QStringLiteral("BeginDoc"));
    m_open = true;
}

void RecordingPrinter::NewPage()
{
    // A page that cannot start ends the document, as the real printer's does.
    if (m_failingMethod == QLatin1String("NewPage"))
        m_open = false;
    // A chosen failure leaves here, so the remark below is only for a page asked for outside a
    // document.
    call("NewPage", QStringLiteral("NewPage"));
    if (!m_open)
        write(QStringLiteral("new page while no document was open"));
}

void RecordingPrinter::EndDoc()
{
    // Recording and failing are separate steps here, since call() would throw before the document
    // could be closed.
    write(QStringLiteral("EndDoc"));
    // Closed either way: a failing hand-over still ends the document.
    m_open = false;
    failIfChosen("EndDoc");
}

int RecordingPrinter::averageCharWidth() const
{
    // The length of the name is added so that a change of font can show in the width: size 8 with
    // "MS Sans Serif" gives 80 + 13 = 93.
    const int width = fontSize * 10 + int(fontName.size());
    call("averageCharWidth", QStringLiteral("width %1").arg(width));
    // The remark about a closed document comes after the width entry and does not change the
    // result.
    return read(width);
}

int RecordingPrinter::textWidth(const QString &text) const
{
    // Counts code points, not UTF-16 units, so a character outside the basic plane is as wide as
    // any other. Two characters at size 8 give 160.
    const int width = fontSize * 10 * int(text.toUcs4().size());
    call("textWidth", QStringLiteral("textWidth %1 %2").arg(text).arg(width));
    return width;
}

int RecordingPrinter::textHeight() const
{
    call("textHeight", QStringLiteral("textHeight"));
    return fontSize * 12;
}

QRect RecordingPrinter::inkBounds(const QString &text) const
{
    call("inkBounds", QStringLiteral("inkBounds ") + text);
    // The box has the same width and height as textWidth() and textHeight() give, without adding
    // their entries to calls.
    return QRect(0, 0, fontSize * 10 * int(text.toUcs4().size()), fontSize * 12);
}

QString RecordingPrinter::drawnFamily() const
{
    call("drawnFamily", QStringLiteral("drawnFamily"));
    // An empty drawnAs means that the font asked for is the one drawn; setting it plays a
    // substituted font.
    return drawnAs.isEmpty() ? fontName : drawnAs;
}

QList<char32_t> RecordingPrinter::undrawable(const QString &text) const
{
    call("undrawable", QStringLiteral("undrawable ") + text);
    QList<char32_t> found;
    const QList<uint> absent = missing.toUcs4();
    // Each missing character is reported once, in the order the text first uses it: with "xy"
    // missing, "yaxy" gives y and then x.
    for (const uint c : text.toUcs4())
        if (absent.contains(c) && !found.contains(c))
            found << c;
    return found;
}

QSize RecordingPrinter::printableSize() const
{
    call("printableSize", QStringLiteral("printableSize"));
    return printable;
}

void RecordingPrinter::setFontColor(const QColor &color)
{
    call("setFontColor",
         QStringLiteral("color %1,%2,%3").arg(color.red()).arg(color.green()).arg(color.blue()));
}

void RecordingPrinter::setFontName(const QString &name)
{
    call("setFontName", QStringLiteral("name ") + name);
    // An empty name is recorded but leaves the current font in place.
    if (!name.isEmpty())
        fontName = name;
}

void RecordingPrinter::setFontSize(int points)
{
    call("setFontSize", QStringLiteral("size %1").arg(points));
    // Reached only when the call did not throw, so a failed change keeps the old size for later
    // measurements.
    fontSize = points;
}

void RecordingPrinter::resetFont()
{
    call("resetFont", QStringLiteral("resetFont"));
    fontName = QStringLiteral("MS Sans Serif");
    fontSize = 8;
}

void RecordingPrinter::TextOut(int x, int y, const QString &text)
{
    // The text is joined on after the numbers are filled in, so a percent sign followed by a digit
    // in it is not taken for a placeholder.
    call("TextOut", TextOutEntry + QStringLiteral("%1,%2 ").arg(x).arg(y) + text);
    if (!m_open)
        write(QStringLiteral("drawn while no document was open"));
}

void RecordingPrinter::DrawLine(int x0, int y0, int x1, int y1, int width, const QColor &color)
{
    call("DrawLine", QStringLiteral("DrawLine %1,%2 %3,%4 width %5 color %6,%7,%8")
                         .arg(x0)
                         .arg(y0)
                         .arg(x1)
                         .arg(y1)
                         .arg(width)
                         .arg(color.red())
                         .arg(color.green())
                         .arg(color.blue()));
    if (!m_open)
        write(QStringLiteral("drawn while no document was open"));
}

void RecordingPrinter::call(const char *method, const QString &entry) const
{
    // The entry goes in before the exception, so a test can see which call failed.
    write(entry);
    failIfChosen(method);
}

void RecordingPrinter::failIfChosen(const char *method) const
{
    if (m_failingMethod == QLatin1StringView(method))
        throw Exception(m_failure);
}

void RecordingPrinter::write(const QString &entry) const
{
    // Added before the hook runs, so onCall finds the entry already in the list. It also hears of
    // a failing call before the exception is thrown.
    calls << entry;
    if (onCall)
        onCall(entry);
}

int RecordingPrinter::read(int value) const
{
    if (!m_open)
        write(QStringLiteral("read while no document was open"));
    return value;
}

void RecordingPrinter::FillRects(const QList<QRect> &rects, const QColor &color)
{
    QString entry = QStringLiteral("FillRects color %1,%2,%3")
                        .arg(color.red())
                        .arg(color.green())
                        .arg(color.blue());
    // Each rectangle is added as its corner and size, such as " 1,2 3x4". An empty list still
    // records the call with its colour.
    for (const QRect &r : rects)
        entry +=
            QStringLiteral(" %1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    call("FillRects", entry);
}

void RecordingPrinter::DrawPicture(const QRect &target, const QString &fileName,
                                   const QRectF &source)
{
    // The target is in whole units, while the source is written with two decimals, so 0.5 reads
    // 0.50 and tiny rounding differences do not show.
    call("DrawPicture", QStringLiteral("DrawPicture %1,%2 %3x%4 %5 from %6,%7 %8x%9")
                            .arg(target.x())
                            .arg(target.y())
                            .arg(target.width())
                            .arg(target.height())
                            .arg(fileName)
                            .arg(source.x(), 0, 'f', 2)
                            .arg(source.y(), 0, 'f', 2)
                            .arg(source.width(), 0, 'f', 2)
                            .arg(source.height(), 0, 'f', 2));
}
