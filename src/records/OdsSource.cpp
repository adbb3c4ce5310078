#include "OdsSource.h"

#include "Exception.h"
#include "SheetSource.h"
#include "XmlEntryReader.h"
#include "ZipArchive.h"

#include <QCoreApplication>
#include <cmath>
#include <optional>

namespace {

using Token = QXmlStreamReader::TokenType;

// Made when a message is, not at start-up: by then the translations are loaded.
QString spreadsheetKind()
{
    //: Follows "not", as in "%1: not %2 (the file is not a zip archive)"
    return QCoreApplication::translate("Merge", "an ODS spreadsheet");
}

const QLatin1StringView OfficeNs("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QLatin1StringView TableNs("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QLatin1StringView TextNs("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QLatin1StringView ManifestNs("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0");
const QLatin1StringView ConfigNs("urn:oasis:names:tc:opendocument:xmlns:config:1.0");
const QLatin1StringView
    CalcExtNs("urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0");

QStringView attribute(const QXmlStreamAttributes &attributes, QLatin1StringView ns,
                      QLatin1StringView name)
{
    for (const QXmlStreamAttribute &a : attributes)
        if (a.name() == name && a.namespaceUri() == ns)
            return a.value();
    return {};
}

// A repeat count as written; what is no count at all stands for one.
qint64 repeatCount(QStringView text)
{
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    if (!ok || n < 1)
        return 1;
    return std::min<qint64>(n, qint64(1) << 31);
}

// An ISO 8601 duration in days, hours, minutes and seconds ("PT13H45M00S",
// "P1DT2H"), in milliseconds; years and months have no fixed length.
std::optional<qint64> durationOf(QStringView text)
{
    text = text.trimmed();
    const bool negative = text.startsWith(u'-');
    if (negative)
        text = text.sliced(1);
    if (!text.startsWith(u'P'))
        return std::nullopt;
    double ms = 0;
    bool inTime = false;
    bool any = false;
    qsizetype i = 1;
    while (i < text.size()) {
        if (text[i] == u'T' && !inTime) {
            inTime = true;
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && (text[end].isDigit() || text[end] == u'.'))
            ++end;
        if (end == i || end == text.size())
            return std::nullopt;
        bool ok = false;
        const double n = text.sliced(i, end - i).toDouble(&ok);
        if (!ok)
            return std::nullopt;
        const char16_t unit = text[end].unicode();
        if (!inTime && unit == u'D')
            ms += n * 86400000;
        else if (!inTime && unit == u'W')
            ms += n * 7 * 86400000;
        else if (inTime && unit == u'H')
            ms += n * 3600000;
        else if (inTime && unit == u'M')
            ms += n * 60000;
        else if (inTime && unit == u'S')
            ms += n * 1000;
        else
            return std::nullopt;
        any = true;
        i = end + 1;
    }
    if (!any || !(ms < 1e15))
        return std::nullopt;
    const qint64 rounded = std::llround(ms);
    return negative ? -rounded : rounded;
}

class OdsSource final : public SheetSource
{
public:
    OdsSource(std::unique_ptr<ZipArchive> archive, const RecordSourceOptions &options);

protected:
    bool readRow(SheetRow &row) override;

private:
    void checkKind() const;
    void checkIsNotProtected() const;
    QString activeSheet() const;
    void openContent();
    bool findSheet(const QString &wanted, bool fromSettings = false);
    QStringList sheetNames() const override;
    void readRowElement(SheetRow &row);
    MergeValue readCell();
    static MergeValue timeValue(qint64 ms);
    static bool showsTimeOfDay(qint64 ms, QStringView shown);
    void readText(QString &text);
    void readParagraph(QString &text);
    QString currentPlace() const;

    std::unique_ptr<ZipArchive> m_archive;
    std::unique_ptr<XmlEntryReader> m_xml;
    bool m_inSheet = false;
    bool m_done = false;
    QList<bool> m_groupHidden;        // the row groups the reader is in, whether each is hidden
    mutable QStringList m_sheetNames; // listed when first asked for
    qint64 m_nextRow = 1;
    qint64 m_cellRow = 0; // the cell being read, for messages
    qint64 m_cellColumn = 0;
};

OdsSource::OdsSource(std::unique_ptr<ZipArchive> archive, const RecordSourceOptions &options)
    : SheetSource(archive->name(), QString(), options.hiddenRows), m_archive(std::move(archive))
{
    checkKind();
    openContent();
    if (!options.sheet.isEmpty()) {
        findSheet(options.sheet);
    } else if (const QString active = activeSheet(); active.isEmpty() || !findSheet(active, true)) {
        // A sheet the settings name that the content lacks: the first one.
        openContent();
        findSheet({});
    }
    readHeader(options.header);
}

void OdsSource::openContent()
{
    m_xml = std::make_unique<XmlEntryReader>(m_archive->openEntry(QStringLiteral("content.xml")),
                                             [this] { return currentPlace(); });
}

// The sheet the spreadsheet was left on, as its settings keep it; empty when
// they do not say.
QString OdsSource::activeSheet() const
{
    const QString settings = QStringLiteral("settings.xml");
    if (!m_archive->contains(settings))
        return {};
    XmlEntryReader xml(m_archive->openEntry(settings), [this] { return fileName(); });
    for (Token t = xml.readNext(); t != Token::EndDocument; t = xml.readNext()) {
        if (t != Token::StartElement || xml.namespaceUri() != ConfigNs ||
            xml.name() != QLatin1StringView("config-item"))
            continue;
        if (attribute(xml.xml().attributes(), ConfigNs, QLatin1StringView("name")) !=
            QLatin1StringView("ActiveTable")) {
            xml.skipElement();
            continue;
        }
        QString name;
        xml.readElementText(name);
        return name;
    }
    return {};
}

// Listed from a reading of its own, so that the records' reading need not
// look past the sheet it reads: only a message asks for them.
QStringList OdsSource::sheetNames() const
{
    if (!m_sheetNames.isEmpty())
        return m_sheetNames;
    XmlEntryReader xml(m_archive->openEntry(QStringLiteral("content.xml")),
                       [this] { return fileName(); });
    QStringList names;
    for (Token t = xml.readNext(); t != Token::EndDocument && names.size() < 1000;
         t = xml.readNext()) {
        if (t != Token::StartElement)
            continue;
        const QStringView name = xml.name();
        if (xml.namespaceUri() == OfficeNs &&
            (name == QLatin1StringView("document-content") || name == QLatin1StringView("body") ||
             name == QLatin1StringView("spreadsheet")))
            continue;
        if (xml.namespaceUri() == TableNs && name == QLatin1StringView("table"))
            names
                << attribute(xml.xml().attributes(), TableNs, QLatin1StringView("name")).toString();
        xml.skipElement();
    }
    m_sheetNames = names;
    return names;
}

QString OdsSource::currentPlace() const
{
    if (m_cellColumn > 0)
        return place(m_cellRow, m_cellColumn);
    return m_inSheet ? place() : fileName();
}

// Other OpenDocument files (text, drawings) are zip archives with a
// content.xml too; their mimetype entry tells them apart.
void OdsSource::checkKind() const
{
    const QString mimetypeEntry = QStringLiteral("mimetype");
    if (m_archive->contains(mimetypeEntry)) {
        const QString mimetype =
            QString::fromUtf8(m_archive->openEntry(mimetypeEntry)->read(256)).trimmed();
        if (!mimetype.startsWith(
                QLatin1StringView("application/vnd.oasis.opendocument.spreadsheet")))
            throw Exception(
                QCoreApplication::translate("Merge", "%1: not %2 (the file says it is %3)")
                    .arg(fileName(), spreadsheetKind(), mimetype.left(100)));
    }
    checkIsNotProtected();
    if (!m_archive->contains(QStringLiteral("content.xml"))) {
        const bool xlsx = m_archive->contains(QStringLiteral("xl/workbook.xml"));
        throw Exception(
            QCoreApplication::translate("Merge", "%1: not %2 (the archive holds no content.xml%3)")
                .arg(fileName(), spreadsheetKind(),
                     xlsx ? QCoreApplication::translate("Merge", "; it looks like an XLSX workbook")
                          : QString()));
    }
}

// A file saved with a password keeps its manifest readable and says there
// how content.xml is encrypted; a newer one encrypts the whole package into
// one entry and has no content.xml at all.
void OdsSource::checkIsNotProtected() const
{
    const QString manifest = QStringLiteral("META-INF/manifest.xml");
    if (!m_archive->contains(manifest))
        return;
    XmlEntryReader xml(m_archive->openEntry(manifest), [this] { return fileName(); });
    QString path;
    bool encrypted = false;
    for (Token t = xml.readNext(); t != Token::EndDocument; t = xml.readNext()) {
        if (t != Token::StartElement || xml.namespaceUri() != ManifestNs)
            continue;
        if (xml.name() == QLatin1StringView("file-entry")) {
            path = attribute(xml.xml().attributes(), ManifestNs, QLatin1StringView("full-path"))
                       .toString();
        } else if (xml.name() == QLatin1StringView("encryption-data")) {
            encrypted = encrypted || path == QLatin1StringView("content.xml") ||
                        !m_archive->contains(QStringLiteral("content.xml"));
        }
    }
    if (encrypted)
        throw Exception(QCoreApplication::translate(
                            "Merge", "%1: the file is protected by a password; open it in the "
                                     "program that made it and save it without one")
                            .arg(fileName()));
}

// Reads on to the sheet named, or the first. A name the user gave that no
// sheet has is an error; one from the settings gives false.
bool OdsSource::findSheet(const QString &wanted, bool fromSettings)
{
    QStringList names;
    for (;;) {
        const Token t = m_xml->readNext();
        if (t == Token::EndDocument)
            break;
        if (t != Token::StartElement)
            continue;
        const QStringView name = m_xml->name();
        if (m_xml->namespaceUri() == OfficeNs &&
            (name == QLatin1StringView("document-content") || name == QLatin1StringView("body") ||
             name == QLatin1StringView("spreadsheet")))
            continue;
        if (m_xml->namespaceUri() == TableNs && name == QLatin1StringView("table")) {
            const QString sheet =
                attribute(m_xml->xml().attributes(), TableNs, QLatin1StringView("name")).toString();
            // Sheet names are unique regardless of case, as in the programs that make them.
            if (wanted.isEmpty() || sheet.compare(wanted, Qt::CaseInsensitive) == 0) {
                setSheetName(sheet);
                m_inSheet = true;
                return true;
            }
            if (names.size() < 1000)
                names << sheet;
        }
        m_xml->skipElement();
    }
    if (names.isEmpty())
        throw Exception(QCoreApplication::translate("Merge", "%1: the spreadsheet has no sheet")
                            .arg(fileName()));
    if (fromSettings)
        return false;
    throw Exception(
        QCoreApplication::translate("Merge", "%1: no sheet named \"%2\" (the sheets are: %3)")
            .arg(fileName(), wanted, names.join(QStringLiteral(", "))));
}

bool OdsSource::readRow(SheetRow &row)
{
    while (!m_done) {
        const Token t = m_xml->readNext();
        if (t == Token::EndDocument ||
            (t == Token::EndElement && m_xml->namespaceUri() == TableNs &&
             m_xml->name() == QLatin1StringView("table"))) {
            m_done = true;
            break;
        }
        if (t == Token::EndElement && m_xml->namespaceUri() == TableNs &&
            m_xml->name() == QLatin1StringView("table-row-group") && !m_groupHidden.isEmpty())
            m_groupHidden.removeLast();
        if (t != Token::StartElement)
            continue;
        const QStringView name = m_xml->name();
        if (m_xml->namespaceUri() == TableNs) {
            // Rows may sit in header, group and plain row containers; a
            // collapsed group hides the rows in it, however deep.
            if (name == QLatin1StringView("table-row-group")) {
                m_groupHidden.append(
                    attribute(m_xml->xml().attributes(), TableNs, QLatin1StringView("display")) ==
                    QLatin1StringView("false"));
                continue;
            }
            if (name == QLatin1StringView("table-header-rows") ||
                name == QLatin1StringView("table-rows"))
                continue;
            if (name == QLatin1StringView("table-row")) {
                readRowElement(row);
                return true;
            }
        }
        m_xml->skipElement();
    }
    return false;
}

void OdsSource::readRowElement(SheetRow &row)
{
    const QXmlStreamAttributes rowAttributes = m_xml->xml().attributes();
    row.repeat =
        repeatCount(attribute(rowAttributes, TableNs, QLatin1StringView("number-rows-repeated")));
    // "collapse" for a hidden row, "filter" for one a filter leaves out.
    const QStringView visibility =
        attribute(rowAttributes, TableNs, QLatin1StringView("visibility"));
    row.hidden = (!visibility.isEmpty() && visibility != QLatin1StringView("visible")) ||
                 m_groupHidden.contains(true);
    row.number = m_cellRow = m_nextRow;
    m_nextRow += row.repeat;
    row.values.clear();
    row.chars = 0;
    qint64 column = 1;
    for (Token c = m_xml->readNext(); c != Token::EndElement; c = m_xml->readNext()) {
        if (c != Token::StartElement)
            continue;
        if (m_xml->namespaceUri() != TableNs ||
            (m_xml->name() != QLatin1StringView("table-cell") &&
             m_xml->name() != QLatin1StringView("covered-table-cell"))) {
            m_xml->skipElement();
            continue;
        }
        const qint64 repeat = repeatCount(attribute(m_xml->xml().attributes(), TableNs,
                                                    QLatin1StringView("number-columns-repeated")));
        m_cellColumn = column;
        // A cell under a merged one is not seen, whatever it still holds.
        const bool covered = m_xml->name() == QLatin1StringView("covered-table-cell");
        if (covered)
            m_xml->skipElement();
        const MergeValue value = covered ? MergeValue() : readCell();
        // Empty cells, however often repeated, only move the column on.
        if (!value.text.isEmpty())
            putValue(row, column, value, repeat);
        m_cellColumn = 0;
        column += repeat;
    }
}

// A cell as the sheet shows it: the text the office suite wrote for it (its
// paragraphs), which is its number, date or time in the cell's format. The
// typed value stays as the raw value, and a date or time keeps its date; a
// cell whose text is missing shows its value in plain form.
MergeValue OdsSource::readCell()
{
    const QXmlStreamAttributes a = m_xml->xml().attributes();
    const QStringView type = attribute(a, OfficeNs, QLatin1StringView("value-type"));
    auto value = [&](const char *name) {
        return attribute(a, OfficeNs, QLatin1StringView(name)).toString();
    };
    MergeValue result;
    bool typed = true;
    std::optional<qint64> timeMs; // a time cell's value
    if (type == QLatin1StringView("float") || type == QLatin1StringView("percentage") ||
        type == QLatin1StringView("currency")) {
        const QString v = value("value");
        bool ok = false;
        const double number = v.toDouble(&ok);
        if (v.isEmpty())
            typed = false;
        else if (!ok || !std::isfinite(number))
            m_xml->fail(
                QCoreApplication::translate("Merge", "\"%1\" is not a number").arg(v.left(40)));
        else
            result = {numberText(number), {}, {}, MergeValue::Kind::Number};
    } else if (type == QLatin1StringView("date")) {
        const QString v = value("date-value");
        const auto date = isoDateValue(v);
        if (v.isEmpty())
            typed = false;
        else if (!date)
            m_xml->fail(
                QCoreApplication::translate("Merge", "\"%1\" is not a date").arg(v.left(40)));
        else
            result = *date;
    } else if (type == QLatin1StringView("time")) {
        const QString v = value("time-value");
        const auto ms = durationOf(v);
        if (v.isEmpty())
            typed = false;
        else if (!ms)
            m_xml->fail(
                QCoreApplication::translate("Merge", "\"%1\" is not a time").arg(v.left(40)));
        else
            result = timeValue(*(timeMs = ms));
    } else if (type == QLatin1StringView("boolean")) {
        const QString v = value("boolean-value");
        if (v == QLatin1StringView("true"))
            result = {QStringLiteral("TRUE"), {}, {}, MergeValue::Kind::Boolean};
        else if (v == QLatin1StringView("false"))
            result = {QStringLiteral("FALSE"), {}, {}, MergeValue::Kind::Boolean};
        else
            typed = false;
    } else {
        const QStringView s = attribute(a, OfficeNs, QLatin1StringView("string-value"));
        typed = !s.isNull();
        result.text = s.toString();
    }
    // The office suite marks the cells it wrote; their text is what it showed,
    // even none (a format's empty section). A text elsewhere missing stands
    // for the value.
    const QStringView written = attribute(a, CalcExtNs, QLatin1StringView("value-type"));
    // A formula's error is a number to the file, its text what the sheet shows.
    if (written == QLatin1StringView("error"))
        result = {QString(), {}, {}, MergeValue::Kind::Error};
    QString shown;
    readText(shown);
    if (timeMs && showsTimeOfDay(*timeMs, shown))
        result = dateValue(QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC).addMSecs(*timeMs));
    if (!typed || result.kind == MergeValue::Kind::Error) {
        result.text = shown;
    } else if ((!shown.isEmpty() || !written.isEmpty()) && shown != result.text) {
        result.raw = std::move(result.text);
        result.text = shown;
    }
    return result;
}

// A time of day has its time on day 0 of the count, so that a field can take
// it; a longer duration is a time without a date.
MergeValue OdsSource::timeValue(qint64 ms)
{
    MergeValue time(durationText(ms), {}, {}, MergeValue::Kind::Time);
    if (ms >= 0 && ms < 86400000)
        time.date =
            QDateTime(QDate(1899, 12, 30), QTime::fromMSecsSinceStartOfDay(int(ms)), Qt::UTC);
    return time;
}

// The office suite writes a date and time under a time format (h:mm) as the
// hours since day 0 of its count: 1108329:00:00 for 9:00 on 2026-06-07. Such
// a cell shows its time of day where a duration ([h]:mm) shows its hours, so
// its text tells them apart; a date-time keeps its date for a field's format.
bool OdsSource::showsTimeOfDay(qint64 ms, QStringView shown)
{
    if (ms < 86400000)
        return false;
    shown = shown.trimmed();
    qsizetype digits = 0;
    while (digits < shown.size() && shown[digits].isDigit())
        ++digits;
    bool ok = false;
    const qint64 hours = shown.first(digits).toLongLong(&ok);
    return ok && hours != ms / 3600000;
}

// A cell's text is its paragraphs, one to a line; its comments are not.
void OdsSource::readText(QString &text)
{
    int paragraphs = 0;
    for (Token t = m_xml->readNext(); t != Token::EndElement; t = m_xml->readNext()) {
        if (t != Token::StartElement)
            continue;
        if (m_xml->namespaceUri() == TextNs &&
            (m_xml->name() == QLatin1StringView("p") || m_xml->name() == QLatin1StringView("h"))) {
            if (paragraphs++ > 0)
                m_xml->append(text, u"\n");
            readParagraph(text);
        } else {
            m_xml->skipElement();
        }
    }
}

// Runs of white space in a paragraph's text are one space and a paragraph's
// leading white space is none; spaces, tabs and line breaks that count are
// elements of their own.
void OdsSource::readParagraph(QString &text)
{
    bool afterSpace = true;
    QString piece;
    for (int depth = 1; depth > 0;) {
        const Token t = m_xml->readNext();
        if (t == Token::EndElement) {
            --depth;
        } else if (t == Token::Characters) {
            piece.clear();
            for (const QChar c : m_xml->xml().text()) {
                const bool space = c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
                if (space && afterSpace)
                    continue;
                piece += space ? QChar(u' ') : c;
                afterSpace = space;
            }
            m_xml->append(text, piece);
        } else if (t == Token::StartElement) {
            const QStringView name = m_xml->name();
            if (m_xml->namespaceUri() != TextNs || name == QLatin1StringView("note") ||
                name == QLatin1StringView("ruby-text")) {
                m_xml->skipElement(); // comments, frames, footnotes
            } else if (name == QLatin1StringView("s")) {
                const QXmlStreamAttributes attributes = m_xml->xml().attributes();
                const QStringView count = attribute(attributes, TextNs, QLatin1StringView("c"));
                const qint64 n = count.isEmpty() ? 1 : repeatCount(count);
                if (n > SheetLimits::MaxValueText)
                    m_xml->fail(
                        QCoreApplication::translate("Merge", "a value longer than %1 characters")
                            .arg(SheetLimits::MaxValueText));
                m_xml->append(text, QString(qsizetype(n), u' '));
                afterSpace = false;
                m_xml->skipElement();
            } else if (name == QLatin1StringView("tab")) {
                m_xml->append(text, u"\t");
                afterSpace = false;
                m_xml->skipElement();
            } else if (name == QLatin1StringView("line-break")) {
                m_xml->append(text, u"\n");
                afterSpace = true;
                m_xml->skipElement();
            } else {
                ++depth; // spans, links: their text is the paragraph's
            }
        }
    }
}

} // namespace

std::unique_ptr<RecordSource> openOdsSource(std::unique_ptr<ZipArchive> archive,
                                            const RecordSourceOptions &options)
{
    return std::make_unique<OdsSource>(std::move(archive), options);
}

std::unique_ptr<RecordSource> openOdsSource(const QString &fileName,
                                            const RecordSourceOptions &options)
{
    return openOdsSource(ZipArchive::open(fileName, spreadsheetKind()), options);
}
