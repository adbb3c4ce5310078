#include "XlsxSource.h"

#include "Exception.h"
#include "NumberFormat.h"
#include "SerialNumber.h"
#include "SheetSource.h"
#include "StringBlock.h"
#include "XmlEntryReader.h"
#include "ZipArchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QList>
#include <QUrl>
#include <cmath>
#include <optional>

namespace {

using Token = QXmlStreamReader::TokenType;

// Made when a message is, not at start-up: by then the translations are loaded.
QString workbookKind()
{
    //: Follows "not", as in "%1: not %2 (the file is not a zip archive)"
    return QCoreApplication::translate("Merge", "an XLSX workbook");
}

// Elements are matched by local name only: the transitional and the strict
// form of the format put the same elements in different namespaces. The
// attributes read this way have no prefix; a namespace declaration
// ("xmlns:r") is not one of them, with namespaces resolved or not.
QStringView attribute(const QXmlStreamAttributes &attributes, QLatin1StringView name)
{
    for (const QXmlStreamAttribute &a : attributes)
        if (a.qualifiedName() == name)
            return a.value();
    return {};
}

// The relationship id of a sheet is the one attribute "id" in a namespace.
QStringView relationshipId(const QXmlStreamAttributes &attributes)
{
    for (const QXmlStreamAttribute &a : attributes)
        if (a.name() == QLatin1StringView("id") && !a.namespaceUri().isEmpty())
            return a.value();
    return {};
}

// Text may carry characters XML cannot, escaped as _xHHHH_ ("_x000D_" for a
// carriage return, "_x005F_" for an underscore itself).
void decodeEscapes(QString &text)
{
    if (!text.contains(QLatin1StringView("_x")))
        return;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
            bool ok = false;
            const uint code = QStringView(text).sliced(i + 2, 4).toUInt(&ok, 16);
            if (ok) {
                out += QChar(char16_t(code));
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    text = out;
}

struct Relationship
{
    QString type;
    QString target; // the entry it names
};

QString folderOf(const QString &part)
{
    return part.left(part.lastIndexOf(u'/') + 1);
}

QString resolveTarget(const QString &part, QStringView target)
{
    QString path = QUrl::fromPercentEncoding(target.toUtf8());
    path = path.startsWith(u'/') ? path.mid(1) : folderOf(part) + path;
    return QDir::cleanPath(path);
}

// The relationships of a part, by id; none when it has no relationships part.
QHash<QString, Relationship> readRelationships(const ZipArchive &archive, const QString &part)
{
    const QString rels = folderOf(part) + QStringLiteral("_rels/") +
                         part.mid(part.lastIndexOf(u'/') + 1) + QStringLiteral(".rels");
    QHash<QString, Relationship> found;
    if (!archive.contains(rels))
        return found;
    XmlEntryReader xml(archive.openEntry(rels), [&archive] { return archive.name(); });
    for (Token t = xml.readNext(); t != Token::EndDocument; t = xml.readNext()) {
        if (t != Token::StartElement || xml.name() != QLatin1StringView("Relationship"))
            continue;
        const QXmlStreamAttributes a = xml.xml().attributes();
        if (attribute(a, QLatin1StringView("TargetMode")) == QLatin1StringView("External"))
            continue;
        if (found.size() >= 65536)
            xml.fail(QCoreApplication::translate("Merge",
                                                 "%1 has more relationships than a workbook needs")
                         .arg(rels));
        found.insert(attribute(a, QLatin1StringView("Id")).toString(),
                     {attribute(a, QLatin1StringView("Type")).toString(),
                      resolveTarget(part, attribute(a, QLatin1StringView("Target")))});
    }
    return found;
}

std::optional<Relationship> relationshipOfType(const QHash<QString, Relationship> &rels,
                                               QLatin1StringView type)
{
    for (const Relationship &r : rels)
        if (r.type.endsWith(type))
            return r;
    return std::nullopt;
}

struct Workbook
{
    struct Sheet
    {
        QString name;
        QString relationshipId;
    };
    bool date1904 = false;
    qsizetype activeTab = 0; // the sheet the workbook was left on
    QList<Sheet> sheets;
};

Workbook readWorkbook(const ZipArchive &archive, const QString &part)
{
    Workbook book;
    XmlEntryReader xml(archive.openEntry(part), [&archive] { return archive.name(); });
    // Extensions repeat elements of the main namespace's names in their own
    // (a newer program's x15:workbookPr has no date1904 and must not reset it).
    QString mainNamespace;
    bool sawView = false;
    for (Token t = xml.readNext(); t != Token::EndDocument; t = xml.readNext()) {
        if (t != Token::StartElement)
            continue;
        if (mainNamespace.isNull())
            mainNamespace = xml.namespaceUri().toString(); // the root's
        if (xml.namespaceUri() != mainNamespace)
            continue;
        const QXmlStreamAttributes a = xml.xml().attributes();
        if (xml.name() == QLatin1StringView("workbookView") && !sawView) {
            // The first window's tab, as the program that saved it opens it.
            book.activeTab = attribute(a, QLatin1StringView("activeTab")).toLongLong();
            sawView = true;
        } else if (xml.name() == QLatin1StringView("workbookPr")) {
            const QStringView flag = attribute(a, QLatin1StringView("date1904"));
            book.date1904 = flag == QLatin1StringView("1") || flag == QLatin1StringView("true");
        } else if (xml.name() == QLatin1StringView("sheet")) {
            if (book.sheets.size() >= 65536)
                xml.fail(QCoreApplication::translate(
                             "Merge", "%1 lists more sheets than a workbook can hold")
                             .arg(part));
            book.sheets.append(
                {attribute(a, QLatin1StringView("name")).toString(), relationshipId(a).toString()});
        }
    }
    return book;
}

// The sheet the workbook was left on (the first when it says none that it
// has), or the one named; sheet names are unique regardless of case, as in
// the programs that make them.
const Workbook::Sheet *chooseSheet(const Workbook &workbook, const QString &wanted,
                                   const QString &fileName)
{
    if (workbook.sheets.isEmpty())
        throw Exception(
            QCoreApplication::translate("Merge", "%1: the workbook has no sheet").arg(fileName));
    if (wanted.isEmpty())
        return workbook.activeTab > 0 && workbook.activeTab < workbook.sheets.size()
                   ? &workbook.sheets.at(workbook.activeTab)
                   : &workbook.sheets.front();
    QStringList names;
    for (const Workbook::Sheet &s : workbook.sheets) {
        if (s.name.compare(wanted, Qt::CaseInsensitive) == 0)
            return &s;
        names << s.name;
    }
    throw Exception(
        QCoreApplication::translate("Merge", "%1: no sheet named \"%2\" (the sheets are: %3)")
            .arg(fileName, wanted, names.join(QStringLiteral(", "))));
}

// The number format of each cell style, by the style's index: the
// workbook's own code for an id, or the built-in format. Each format is read
// once, however many styles share it.
QList<NumberFormat> readStyles(const ZipArchive &archive, const QString &part)
{
    QHash<int, QString> custom;
    QList<int> formatOfStyle;
    XmlEntryReader xml(archive.openEntry(part), [&archive] { return archive.name(); });
    bool inCellStyles = false;
    for (Token t = xml.readNext(); t != Token::EndDocument; t = xml.readNext()) {
        if (t == Token::EndElement && xml.name() == QLatin1StringView("cellXfs"))
            inCellStyles = false;
        if (t != Token::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.xml().attributes();
        if (xml.name() == QLatin1StringView("cellXfs")) {
            inCellStyles = true;
        } else if (xml.name() == QLatin1StringView("numFmt")) {
            if (custom.size() >= 65536)
                xml.fail(QCoreApplication::translate(
                             "Merge", "%1 has more number formats than a workbook can hold")
                             .arg(part));
            // Spreadsheet programs keep a code to 255 characters.
            const QStringView code = attribute(a, QLatin1StringView("formatCode"));
            if (code.size() > 1000)
                xml.fail(QCoreApplication::translate(
                             "Merge", "%1 has a number format of more than %2 characters")
                             .arg(part)
                             .arg(1000));
            custom.insert(attribute(a, QLatin1StringView("numFmtId")).toInt(), code.toString());
        } else if (inCellStyles && xml.name() == QLatin1StringView("xf")) {
            if (formatOfStyle.size() >= 1 << 20)
                xml.fail(QCoreApplication::translate(
                             "Merge", "%1 has more cell styles than a workbook can hold")
                             .arg(part));
            formatOfStyle.append(attribute(a, QLatin1StringView("numFmtId")).toInt());
        }
    }
    QHash<int, NumberFormat> formats;
    QList<NumberFormat> styles;
    styles.reserve(formatOfStyle.size());
    for (const int id : formatOfStyle) {
        auto format = formats.constFind(id);
        if (format == formats.cend()) {
            const auto code = custom.constFind(id);
            format = formats.insert(id, code != custom.cend() ? NumberFormat(*code)
                                                              : NumberFormat::builtIn(id));
        }
        styles.append(*format);
    }
    return styles;
}

// The text of a string item (<si> or <is>): its <t>, or the <t> of each rich
// text run; phonetic guides (<rPh>) are not part of the text.
void readStringItem(XmlEntryReader &xml, QString &text)
{
    for (int depth = 1; depth > 0;) {
        const Token t = xml.readNext();
        if (t == Token::EndElement) {
            --depth;
        } else if (t == Token::StartElement) {
            if (xml.name() == QLatin1StringView("t"))
                xml.readElementText(text);
            else if (xml.name() == QLatin1StringView("r"))
                ++depth;
            else
                xml.skipElement();
        }
    }
    decodeEscapes(text);
}

// Every string of the workbook, within what this program reads.
class SharedStrings : public StringBlock
{
public:
    void read(const ZipArchive &archive, const QString &part)
    {
        XmlEntryReader xml(archive.openEntry(part), [&archive] { return archive.name(); });
        QString item;
        for (Token t = xml.readNext(); t != Token::EndDocument; t = xml.readNext()) {
            if (t != Token::StartElement || xml.name() != QLatin1StringView("si"))
                continue;
            item.clear();
            readStringItem(xml, item);
            if (size() >= SheetLimits::MaxSharedStrings)
                xml.fail(QCoreApplication::translate(
                             "Merge", "%1 holds more than %2 strings, more than this program "
                                      "reads")
                             .arg(part)
                             .arg(SheetLimits::MaxSharedStrings));
            if (textSize() + item.size() > SheetLimits::MaxSharedText)
                xml.fail(QCoreApplication::translate(
                             "Merge", "%1 holds more than %2 characters of text, more than this "
                                      "program reads")
                             .arg(part)
                             .arg(SheetLimits::MaxSharedText));
            append(item);
        }
        squeeze();
    }
};

class XlsxSource final : public SheetSource
{
public:
    XlsxSource(std::unique_ptr<ZipArchive> archive, const RecordSourceOptions &options);

protected:
    bool readRow(SheetRow &row) override;

private:
    QString mainPart() const;
    void openSheet(const QString &part);
    void readRowElement(SheetRow &row);
    void readCell(SheetRow &row, qint64 &lastColumn);
    MergeValue cellValue(QStringView type, int style, QString &content) const;
    MergeValue numberValue(QStringView content, int style) const;
    MergeValue serialDate(double serial, NumberFormat::Kind kind) const;
    std::optional<MergeValue> isoTimeValue(QStringView text) const;
    QString styledText(int style, const QString &text) const;
    MergeValue styledDate(int style, MergeValue date) const;
    [[noreturn]] void failCell(const QString &what) const;

    std::unique_ptr<ZipArchive> m_archive;
    bool m_date1904 = false;
    NumberFormat::Epoch m_epoch = NumberFormat::Epoch::Day1900;
    QList<NumberFormat> m_formats; // of each cell style
    SharedStrings m_strings;
    std::unique_ptr<XmlEntryReader> m_xml;
    bool m_done = false;
    qint64 m_lastRow = 0;
    qint64 m_cellRow = 0; // the cell being read, for messages
    qint64 m_cellColumn = 0;
    QString m_content; // the cell's <v> or <is>, reused from cell to cell
};

QString XlsxSource::mainPart() const
{
    const QString fallback = QStringLiteral("xl/workbook.xml");
    const auto main = relationshipOfType(readRelationships(*m_archive, QString()),
                                         QLatin1StringView("/officeDocument"));
    const QString part = main ? main->target : fallback;
    if (m_archive->contains(part))
        return part;
    const bool openDocument = m_archive->contains(QStringLiteral("content.xml")) ||
                              m_archive->contains(QStringLiteral("mimetype"));
    throw Exception(
        QCoreApplication::translate("Merge", "%1: not %2 (the archive holds no workbook%3)")
            .arg(fileName(), workbookKind(),
                 openDocument
                     ? QCoreApplication::translate("Merge", "; it looks like an OpenDocument file")
                     : QString()));
}

XlsxSource::XlsxSource(std::unique_ptr<ZipArchive> archive, const RecordSourceOptions &options)
    : SheetSource(archive->name(), QString(), options.hiddenRows), m_archive(std::move(archive))
{
    const QString book = mainPart();
    const Workbook workbook = readWorkbook(*m_archive, book);
    QStringList names;
    for (const Workbook::Sheet &s : workbook.sheets)
        names << s.name;
    setSheetNames(names);
    m_date1904 = workbook.date1904;
    m_epoch = m_date1904 ? NumberFormat::Epoch::Day1904 : NumberFormat::Epoch::Day1900;

    const Workbook::Sheet *sheet = chooseSheet(workbook, options.sheet, fileName());
    setSheetName(sheet->name);

    const QHash<QString, Relationship> rels = readRelationships(*m_archive, book);
    const auto sheetRel = rels.constFind(sheet->relationshipId);
    if (sheetRel == rels.cend() || !m_archive->contains(sheetRel->target))
        throw Exception(QCoreApplication::translate(
                            "Merge", "%1: the workbook is damaged (the sheet's part is missing)")
                            .arg(place()));
    if (!sheetRel->type.endsWith(QLatin1StringView("/worksheet")))
        throw Exception(QCoreApplication::translate(
                            "Merge", "%1: not a worksheet (a chart or dialog sheet has no cells)")
                            .arg(place()));
    if (const auto styles = relationshipOfType(rels, QLatin1StringView("/styles"));
        styles && m_archive->contains(styles->target))
        m_formats = readStyles(*m_archive, styles->target);
    if (const auto strings = relationshipOfType(rels, QLatin1StringView("/sharedStrings"));
        strings && m_archive->contains(strings->target))
        m_strings.read(*m_archive, strings->target);

    openSheet(sheetRel->target);
    readHeader(options.header);
}

void XlsxSource::openSheet(const QString &part)
{
    m_xml = std::make_unique<XmlEntryReader>(
        m_archive->openEntry(part),
        [this] { return m_cellColumn > 0 ? place(m_cellRow, m_cellColumn) : place(); },
        XmlEntryReader::Namespaces::Ignored);
    for (;;) {
        const Token t = m_xml->readNext();
        if (t == Token::EndDocument) {
            m_done = true;
            return;
        }
        if (t != Token::StartElement || m_xml->name() == QLatin1StringView("worksheet"))
            continue;
        if (m_xml->name() == QLatin1StringView("sheetData"))
            return;
        m_xml->skipElement();
    }
}

void XlsxSource::failCell(const QString &what) const
{
    m_xml->fail(what);
}

// "C7" as column 3; 0 when the reference has no column letters.
qint64 columnOf(QStringView reference)
{
    qint64 column = 0;
    for (const QChar c : reference) {
        const char16_t u = c.toUpper().unicode();
        if (u < u'A' || u > u'Z')
            break;
        column = column * 26 + (u - u'A' + 1);
        if (column > SheetLimits::MaxColumns)
            return SheetLimits::MaxColumns + 1;
    }
    return column;
}

bool XlsxSource::readRow(SheetRow &row)
{
    while (!m_done) {
        const Token t = m_xml->readNext();
        if (t == Token::EndDocument ||
            (t == Token::EndElement && m_xml->name() == QLatin1StringView("sheetData"))) {
            m_done = true;
            break;
        }
        if (t != Token::StartElement)
            continue;
        if (m_xml->name() != QLatin1StringView("row")) {
            m_xml->skipElement();
            continue;
        }
        readRowElement(row);
        return true;
    }
    return false;
}

void XlsxSource::readRowElement(SheetRow &row)
{
    const QXmlStreamAttributes attributes = m_xml->xml().attributes();
    const QStringView number = attribute(attributes, QLatin1StringView("r"));
    qint64 r = m_lastRow + 1;
    if (!number.isEmpty()) {
        bool ok = false;
        r = number.toLongLong(&ok);
        if (!ok || r < 1)
            m_xml->fail(QCoreApplication::translate("Merge", "\"%1\" is not a row number")
                            .arg(number.left(20)));
        if (r <= m_lastRow)
            m_xml->fail(QCoreApplication::translate("Merge", "row %1 comes after row %2")
                            .arg(r)
                            .arg(m_lastRow));
    }
    m_lastRow = row.number = m_cellRow = r;
    // Rows filtered out and rows of a collapsed group are hidden rows too.
    const QStringView hidden = attribute(attributes, QLatin1StringView("hidden"));
    row.hidden = hidden == QLatin1StringView("1") || hidden == QLatin1StringView("true");
    row.repeat = 1;
    row.values.clear();
    row.chars = 0;
    qint64 lastColumn = 0;
    for (Token c = m_xml->readNext(); c != Token::EndElement; c = m_xml->readNext()) {
        if (c != Token::StartElement)
            continue;
        if (m_xml->name() == QLatin1StringView("c"))
            readCell(row, lastColumn);
        else
            m_xml->skipElement();
    }
}

void XlsxSource::readCell(SheetRow &row, qint64 &lastColumn)
{
    const QXmlStreamAttributes a = m_xml->xml().attributes();
    const QStringView reference = attribute(a, QLatin1StringView("r"));
    const qint64 column = reference.isEmpty() ? lastColumn + 1 : columnOf(reference);
    m_cellColumn = column;
    if (column < 1)
        failCell(QCoreApplication::translate("Merge", "the cell reference \"%1\" names no column")
                     .arg(reference));
    if (column <= lastColumn)
        failCell(QCoreApplication::translate("Merge", "the cell comes after a cell to its right"));
    if (column > SheetLimits::MaxColumns)
        failCell(QCoreApplication::translate("Merge", "more than %1 columns")
                     .arg(SheetLimits::MaxColumns));
    lastColumn = column;
    const QStringView type = attribute(a, QLatin1StringView("t")); // a holds its text
    const int style = attribute(a, QLatin1StringView("s")).toInt();

    // An inline string's value is its <is>: a <v> beside it is a copy that
    // some programs write, not more text.
    const bool inlineString = type == QLatin1StringView("inlineStr");
    m_content.clear();
    for (Token t = m_xml->readNext(); t != Token::EndElement; t = m_xml->readNext()) {
        if (t != Token::StartElement)
            continue;
        if (m_xml->name() == QLatin1StringView("v") && !inlineString)
            m_xml->readElementText(m_content);
        else if (m_xml->name() == QLatin1StringView("is"))
            readStringItem(*m_xml, m_content);
        else
            m_xml->skipElement(); // the formula, whose cached value <v> holds
    }
    const MergeValue value = cellValue(type, style, m_content);
    if (!value.text.isEmpty())
        putValue(row, column, value);
    m_cellColumn = 0;
}

MergeValue XlsxSource::cellValue(QStringView type, int style, QString &content) const
{
    if (type == QLatin1StringView("s")) {
        if (content.trimmed().isEmpty())
            return {};
        bool ok = false;
        const qsizetype index = content.trimmed().toLongLong(&ok);
        if (!ok || index < 0 || index >= m_strings.size())
            failCell(QCoreApplication::translate(
                         "Merge", "shared string \"%1\" is not in the table (it holds %2)")
                         .arg(content.left(20))
                         .arg(m_strings.size()));
        return {styledText(style, m_strings.at(index)), {}};
    }
    if (type == QLatin1StringView("inlineStr"))
        return {styledText(style, content), {}};
    if (type == QLatin1StringView("e"))
        return {content, {}, {}, MergeValue::Kind::Error};
    if (type == QLatin1StringView("str")) {
        decodeEscapes(content);
        return {styledText(style, content), {}};
    }
    if (type == QLatin1StringView("b")) {
        const QString v = content.trimmed();
        if (v.isEmpty())
            return {};
        if (v == QLatin1StringView("1") || v == QLatin1StringView("true"))
            return {QStringLiteral("TRUE"), {}, {}, MergeValue::Kind::Boolean};
        if (v == QLatin1StringView("0") || v == QLatin1StringView("false"))
            return {QStringLiteral("FALSE"), {}, {}, MergeValue::Kind::Boolean};
        failCell(QCoreApplication::translate("Merge", "\"%1\" is not a boolean").arg(v.left(20)));
    }
    if (type == QLatin1StringView("d")) {
        if (content.trimmed().isEmpty())
            return {};
        if (const auto date = isoDateValue(content))
            return styledDate(style, *date);
        if (const auto time = isoTimeValue(content))
            return styledDate(style, *time);
        failCell(
            QCoreApplication::translate("Merge", "\"%1\" is not a date").arg(content.left(40)));
    }
    return numberValue(content, style);
}

// Plain integers, the common case, are their own shortest text, and in
// General their own text when they fit its eleven characters.
bool isPlainInteger(QStringView text)
{
    const bool negative = text.startsWith(u'-');
    const QStringView digits = negative ? text.sliced(1) : text;
    if (digits.isEmpty() || digits.size() > 15 || (digits.size() > 1 && digits[0] == u'0') ||
        (negative && digits == u"0"))
        return false;
    for (const QChar c : digits)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QString XlsxSource::styledText(int style, const QString &text) const
{
    if (style <= 0 || style >= m_formats.size() || m_formats[style].isGeneral())
        return text;
    // A code of many @ would repeat a long text past any cell's length.
    if (m_formats[style].formattedTextSize(text.size()) > SheetLimits::MaxValueText)
        failCell(QCoreApplication::translate("Merge", "a value longer than %1 characters")
                     .arg(SheetLimits::MaxValueText));
    return m_formats[style].formatText(text);
}

// A date written as a date, through its style's date format as the same
// date's day count would be.
MergeValue XlsxSource::styledDate(int style, MergeValue date) const
{
    if (style <= 0 || style >= m_formats.size() || m_formats[style].isGeneral())
        return date;
    const QDate day = date.date.date();
    qint64 days = 0;
    if (date.kind == MergeValue::Kind::Time) {
        days = 0; // a time of day alone is a fraction of day 0
    } else if (m_date1904) {
        days = QDate(1904, 1, 1).daysTo(day);
    } else {
        days = QDate(1899, 12, 30).daysTo(day);
        if (days < 61) // the 1900 count's 29 February comes after these
            --days;
    }
    const double serial = double(days) + date.date.time().msecsSinceStartOfDay() / 86400000.0;
    date.raw = std::move(date.text);
    date.text = m_formats[style].format(serial, m_epoch);
    return date;
}

// A number as its style's format shows it; its plain text stays as the raw
// value, and a date or time keeps its date.
MergeValue XlsxSource::numberValue(QStringView content, int style) const
{
    content = content.trimmed();
    if (content.isEmpty())
        return {};
    static const NumberFormat general;
    const NumberFormat &format =
        style >= 0 && style < m_formats.size() ? m_formats[style] : general;
    if (format.isGeneral() && content.size() <= 11 && isPlainInteger(content))
        return {content.toString(), {}, {}, MergeValue::Kind::Number};
    bool ok = false;
    const double number = content.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        failCell(
            QCoreApplication::translate("Merge", "\"%1\" is not a number").arg(content.left(40)));
    const NumberFormat::Kind kind = format.kind();
    MergeValue value;
    if ((kind == NumberFormat::Kind::Date || kind == NumberFormat::Kind::Time ||
         kind == NumberFormat::Kind::Duration) &&
        number >= 0 && number < 2958466)
        value = serialDate(number, kind);
    else
        value = {numberText(number), {}, {}, MergeValue::Kind::Number};
    value.raw = std::move(value.text);
    value.text = format.format(number, m_epoch);
    if (value.raw == value.text)
        value.raw = QString();
    return value;
}

// A time of day written as a date cell without its day ("13:45:00",
// "T13:45:00"), on day 0 of the count as a time cell's is.
std::optional<MergeValue> XlsxSource::isoTimeValue(QStringView text) const
{
    text = text.trimmed();
    if (text.startsWith(u'T'))
        text = text.sliced(1);
    if (text.endsWith(u'Z'))
        text.chop(1);
    const QTime time = QTime::fromString(text.toString(), Qt::ISODateWithMs);
    if (!time.isValid())
        return std::nullopt;
    return MergeValue(
        durationText(time.msecsSinceStartOfDay()),
        QDateTime(m_date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30), time, Qt::UTC), {},
        MergeValue::Kind::Time);
}

// A serial number as a date: days since the workbook's epoch, the fraction
// the time of day. The 1900 system counts 1900-02-29, a day that never was,
// as day 60; days before it are one off from a plain count.
MergeValue XlsxSource::serialDate(double serial, NumberFormat::Kind kind) const
{
    return SerialNumber::date(serial, kind, m_epoch);
}

} // namespace

std::unique_ptr<RecordSource> openXlsxSource(std::unique_ptr<ZipArchive> archive,
                                             const RecordSourceOptions &options)
{
    return std::make_unique<XlsxSource>(std::move(archive), options);
}

std::unique_ptr<RecordSource> openXlsxSource(const QString &fileName,
                                             const RecordSourceOptions &options)
{
    return openXlsxSource(ZipArchive::open(fileName, workbookKind()), options);
}
