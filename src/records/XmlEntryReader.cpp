#include "XmlEntryReader.h"

#include "Exception.h"
#include "ZipArchive.h"

#include <QCoreApplication>

namespace {

// Large enough that parsing, not inflating, sets the pace.
constexpr qint64 ChunkSize = 64 * 1024;

} // namespace

XmlEntryReader::XmlEntryReader(std::unique_ptr<ZipEntry> entry, Place place, Namespaces namespaces)
    : m_entry(std::move(entry)), m_place(std::move(place))
{
    m_xml.setNamespaceProcessing(namespaces == Namespaces::Resolved);
}

XmlEntryReader::~XmlEntryReader() = default;

void XmlEntryReader::fail(const QString &what) const
{
    //: %1 the place (the file, its sheet, its cell), %2 what is wrong there
    throw Exception(QCoreApplication::translate("Merge", "%1: %2").arg(m_place(), what));
}

QXmlStreamReader::TokenType XmlEntryReader::readNext()
{
    for (;;) {
        const QXmlStreamReader::TokenType token = m_xml.readNext();
        if (token == QXmlStreamReader::DTD)
            fail(QCoreApplication::translate(
                     "Merge", "%1 has a document type declaration, which is refused (its "
                              "entities could expand without bound)")
                     .arg(m_entry->name()));
        if (token != QXmlStreamReader::Invalid) {
            m_fedSinceToken = 0;
            // Stopped at the first element too deep, before the parser reads on.
            if (token == QXmlStreamReader::StartElement && ++m_depth > SheetLimits::MaxXmlDepth)
                fail(QCoreApplication::translate(
                         "Merge", "%1 nests its elements more than %2 levels deep, which no "
                                  "spreadsheet needs (each level takes memory)")
                         .arg(m_entry->name())
                         .arg(SheetLimits::MaxXmlDepth));
            if (token == QXmlStreamReader::EndElement && --m_depth == 0)
                m_rootClosed = true;
            return token;
        }
        if (m_xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
            fail(QCoreApplication::translate("Merge",
                                             "%1 is not well-formed XML (line %2, column %3: %4)")
                     .arg(m_entry->name())
                     .arg(m_xml.lineNumber())
                     .arg(m_xml.columnNumber())
                     .arg(m_xml.errorString()));
        const QByteArray chunk = m_entry->read(ChunkSize);
        // Fed in pieces, the parser cannot tell the end of the data from a
        // pause, so the end of a document whose root has closed is ours to say.
        if (chunk.isEmpty() && m_rootClosed)
            return QXmlStreamReader::EndDocument;
        if (chunk.isEmpty() && !m_fedAny)
            fail(QCoreApplication::translate("Merge", "%1 is empty").arg(m_entry->name()));
        if (chunk.isEmpty())
            fail(QCoreApplication::translate("Merge", "%1 ends in the middle of its XML")
                     .arg(m_entry->name()));
        m_fedAny = true;
        // The parser keeps an unfinished token whole, so a token without end
        // (a huge attribute, an endless tag) is stopped here.
        m_fedSinceToken += chunk.size();
        if (m_fedSinceToken > SheetLimits::MaxXmlPiece)
            fail(QCoreApplication::translate(
                     "Merge", "%1 has more than %2 MiB of XML in one piece (a value too long "
                              "for a cell?)")
                     .arg(m_entry->name())
                     .arg(SheetLimits::MaxXmlPiece >> 20));
        m_xml.addData(chunk);
    }
}

void XmlEntryReader::skipElement()
{
    readToEndOfElement(nullptr);
}

void XmlEntryReader::readElementText(QString &text)
{
    readToEndOfElement(&text);
}

void XmlEntryReader::readToEndOfElement(QString *text)
{
    for (int depth = 1; depth > 0;) {
        switch (readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Characters:
            if (text)
                append(*text, m_xml.text());
            break;
        default:
            break;
        }
    }
}

void XmlEntryReader::append(QString &value, QStringView piece) const
{
    if (value.size() + piece.size() > SheetLimits::MaxValueText)
        fail(QCoreApplication::translate("Merge", "a value longer than %1 characters")
                 .arg(SheetLimits::MaxValueText));
    value += piece;
}
