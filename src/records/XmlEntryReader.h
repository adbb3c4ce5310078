#pragma once

#include <QString>
#include <QStringView>
#include <QXmlStreamReader>
#include <functional>
#include <memory>

class ZipEntry;

// What a sheet may make a reader hold, whatever the file says. A cell is far
// longer than any card line at the limit; the shared strings table must be
// held whole, since any cell may name any string.
namespace SheetLimits {
constexpr qsizetype MaxValueText = qsizetype(1) << 20;     // characters in one value
constexpr qsizetype MaxRowText = qsizetype(16) << 20;      // characters in one row
constexpr qint64 MaxXmlPiece = qint64(4) << 20;            // bytes of XML in one token
constexpr qint64 MaxColumns = 16384;                       // A to XFD
constexpr qint64 MaxRows = 1048576;                        // records and header
constexpr qsizetype MaxSharedStrings = qsizetype(8) << 20; // entries of the table
constexpr qsizetype MaxSharedText = qsizetype(32) << 20;   // characters of the table
// Elements open at once. The parser keeps each one open (about 170 bytes), so
// without a bound a few megabytes nested millions deep take gigabytes. A
// sheet needs seven levels; text in a cell, a list nested ten deep in a
// table grouped eight deep, needs about fifty.
constexpr int MaxXmlDepth = 128;
} // namespace SheetLimits

// A zip entry's XML read as a stream of tokens: the entry is inflated in
// chunks as the parser asks for them, so only the current token is held.
// Every fault throws Exception, prefixed with the place the caller's place()
// gives at that moment ("grades.xlsx, sheet 成绩, cell C7").
class XmlEntryReader
{
public:
    using Place = std::function<QString()>;

    // Without namespaces, names are matched by their local part and prefixes
    // are not resolved: about 15% less parsing time on a large sheet.
    enum class Namespaces
    {
        Resolved,
        Ignored
    };

    XmlEntryReader(std::unique_ptr<ZipEntry> entry, Place place,
                   Namespaces namespaces = Namespaces::Resolved);
    ~XmlEntryReader();
    XmlEntryReader(const XmlEntryReader &) = delete;
    XmlEntryReader &operator=(const XmlEntryReader &) = delete;

    // The next token. A document type declaration is refused outright: no
    // spreadsheet part has one, and its entities are how XML is made to
    // expand without bound.
    QXmlStreamReader::TokenType readNext();
    const QXmlStreamReader &xml() const { return m_xml; }
    QStringView name() const { return m_xml.name(); }
    QStringView namespaceUri() const { return m_xml.namespaceUri(); }

    // After a StartElement: reads past its EndElement.
    void skipElement();
    // After a StartElement: appends every character inside it.
    void readElementText(QString &text);
    // Appends to a value, or fails when the value would grow past its limit.
    void append(QString &value, QStringView piece) const;

    [[noreturn]] void fail(const QString &what) const;

private:
    // After a StartElement: reads past its EndElement, appending the
    // characters inside it to text when there is one.
    void readToEndOfElement(QString *text);

    std::unique_ptr<ZipEntry> m_entry;
    QXmlStreamReader m_xml;
    Place m_place;
    qint64 m_fedSinceToken = 0;
    int m_depth = 0;
    bool m_rootClosed = false;
    bool m_fedAny = false;
};
