#include "XlsSource.h"

#include "BiffReader.h"
#include "CompoundFile.h"
#include "Exception.h"
#include "FilePath.h"
#include "NumberFormat.h"
#include "SerialNumber.h"
#include "SheetSource.h"
#include "StringBlock.h"
#include "XmlEntryReader.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QList>
#include <QSet>
#include <cmath>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <utility>

namespace {

// The records this reader takes; the rest (fonts, borders, drawings, ...)
// are passed over.
namespace Record {
constexpr quint16 Formula = 0x0006;
constexpr quint16 Eof = 0x000A;
constexpr quint16 DateMode = 0x0022;
constexpr quint16 Window1 = 0x003D;
constexpr quint16 FilePass = 0x002F;
constexpr quint16 BoundSheet = 0x0085;
constexpr quint16 MulRk = 0x00BD;
constexpr quint16 RString = 0x00D6;
constexpr quint16 Xf = 0x00E0;
constexpr quint16 Sst = 0x00FC;
constexpr quint16 LabelSst = 0x00FD;
constexpr quint16 Number = 0x0203;
constexpr quint16 Label = 0x0204;
constexpr quint16 BoolErr = 0x0205;
constexpr quint16 String = 0x0207;
constexpr quint16 Row = 0x0208;
constexpr quint16 Rk = 0x027E;
constexpr quint16 Format = 0x041E;
constexpr quint16 Bof = 0x0809;
} // namespace Record

constexpr quint16 Biff8 = 0x0600;
constexpr quint16 GlobalsBof = 0x0005;
constexpr quint16 WorksheetBof = 0x0010;
constexpr qsizetype MaxFormatCode = 1000; // spreadsheet programs keep a code to 255 characters
constexpr qsizetype MaxSheets = 65536;
constexpr qsizetype MaxStyles = 65536; // a cell names its style in 16 bits
// A ROW record's flags: the row has no height, which is how the sheet hides
// it, by hand, in a collapsed group or left out by a filter alike.
constexpr quint16 RowHidden = 0x0020;

QString workbookKind()
{
    //: Follows "not", as in "%1: not %2 (the file is no compound file)"
    return QCoreApplication::translate("Merge", "an .xls workbook");
}

[[noreturn]] void failProtected(const QString &name)
{
    throw Exception(QCoreApplication::translate(
                        "Merge", "%1: the file is protected by a password; open it in the "
                                 "program that made it and save it without one")
                        .arg(name));
}

// An error cell's code as the sheet shows it.
QString errorText(quint8 code)
{
    switch (code) {
    case 0x00:
        return QStringLiteral("#NULL!");
    case 0x07:
        return QStringLiteral("#DIV/0!");
    case 0x0F:
        return QStringLiteral("#VALUE!");
    case 0x17:
        return QStringLiteral("#REF!");
    case 0x1D:
        return QStringLiteral("#NAME?");
    case 0x24:
        return QStringLiteral("#NUM!");
    case 0x2A:
        return QStringLiteral("#N/A");
    default:
        return QStringLiteral("#GETTING_DATA");
    }
}

// A number kept in 30 bits: a whole number, or the top of a double, either
// of them possibly a hundredth of what is written.
double rkValue(quint32 rk)
{
    double value = 0;
    if (rk & 0x02) {
        value = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return rk & 0x01 ? value / 100 : value;
}

struct Sheet
{
    QString name;
    quint32 offset = 0; // of its BOF record in the stream
    quint8 type = 0;    // 0 a worksheet; charts, macro sheets and modules are others
};

struct Cell
{
    qint64 row = 0; // 1-based, as the sheet shows them
    qint64 column = 0;
    MergeValue value;
};

// Every string of the workbook, within what this program reads.
class SharedStrings : public StringBlock
{
public:
    void append(const QString &text, BiffReader &biff)
    {
        if (size() >= SheetLimits::MaxSharedStrings)
            biff.fail(QCoreApplication::translate(
                          "Merge", "the workbook holds more than %1 strings, more than this "
                                   "program reads")
                          .arg(SheetLimits::MaxSharedStrings));
        if (textSize() + text.size() > SheetLimits::MaxSharedText)
            biff.fail(QCoreApplication::translate(
                          "Merge", "the workbook holds more than %1 characters of text, more "
                                   "than this program reads")
                          .arg(SheetLimits::MaxSharedText));
        StringBlock::append(text);
    }
};

class XlsSource final : public SheetSource
{
public:
    XlsSource(std::unique_ptr<QIODevice> file, const QString &name,
              const RecordSourceOptions &options);

protected:
    bool readRow(SheetRow &row) override;

private:
    void openStream();
    void readGlobals();
    void readFormatRecord(QHash<int, QString> &codes);
    void readSharedStrings();
    void readBoundSheet();
    void readRowRecord();
    void chooseSheet(const QString &wanted);
    bool fetchCell();
    void readCellRecord();
    void addCell(qint64 row, qint64 column, MergeValue value);
    MergeValue numberValue(double number, quint16 style) const;
    MergeValue textValue(const QString &text, quint16 style) const;
    void readFormula(quint16 row, quint16 column, quint16 style);
    QString where() const;
    [[noreturn]] void failCell(const QString &what) const;

    std::unique_ptr<QIODevice> m_file;
    std::unique_ptr<QIODevice> m_stream;
    std::unique_ptr<BiffReader> m_biff;
    bool m_sheetChosen = false;
    NumberFormat::Epoch m_epoch = NumberFormat::Epoch::Day1900;
    QList<quint16> m_formatOfStyle; // by the style's index
    QList<NumberFormat> m_formats;  // the same, read once for each format
    SharedStrings m_strings;
    QList<Sheet> m_sheets;
    qsizetype m_activeSheet = -1;    // the tab the workbook was saved on
    QSet<qint64> m_hiddenRowNumbers; // 1-based, of rows not yet handed out

    QList<Cell> m_cells; // the cells of the record being read
    qsizetype m_nextCell = 0;
    bool m_done = false;
    int m_depth = 0;                     // substreams (a chart's) open inside the sheet's
    std::optional<Cell> m_formulaString; // a formula whose text the next record holds
    quint16 m_formulaStyle = 0;
    qint64 m_lastRow = 0;
    qint64 m_cellRow = 0; // the cell being read, for messages
    qint64 m_cellColumn = 0;
};

XlsSource::XlsSource(std::unique_ptr<QIODevice> file, const QString &name,
                     const RecordSourceOptions &options)
    : SheetSource(name, QString(), options.hiddenRows), m_file(std::move(file))
{
    openStream();
    readGlobals();
    chooseSheet(options.sheet);
    readHeader(options.header);
}

QString XlsSource::where() const
{
    if (!m_sheetChosen)
        return fileName();
    return m_cellColumn > 0 ? place(m_cellRow, m_cellColumn) : place();
}

void XlsSource::failCell(const QString &what) const
{
    m_biff->fail(what);
}

void XlsSource::openStream()
{
    if (m_file->size() == 0)
        throw Exception(
            QCoreApplication::translate("Merge", "%1: the file is empty").arg(fileName()));
    if (!m_file->seek(0) || !CompoundFile::hasSignature(m_file->peek(8)))
        throw Exception(
            QCoreApplication::translate("Merge", "%1: not %2 (the file is no compound file)")
                .arg(fileName(), workbookKind()));
    m_stream = CompoundFile::openStream(*m_file, QStringLiteral("Workbook"), fileName());
    if (m_stream) {
        m_biff = std::make_unique<BiffReader>(*m_stream, [this] { return where(); });
        return;
    }
    if (CompoundFile::isEncryptedPackage(*m_file))
        failProtected(fileName());
    if (CompoundFile::hasStream(*m_file, QStringLiteral("Book")))
        throw Exception(QCoreApplication::translate(
                            "Merge", "%1: a workbook of Excel 95 or older, which this program "
                                     "does not read; save it as .xls (97-2003) or .xlsx")
                            .arg(fileName()));
    throw Exception(QCoreApplication::translate(
                        "Merge", "%1: not %2 (the compound file holds no workbook; another "
                                 "Office document, perhaps)")
                        .arg(fileName(), workbookKind()));
}

void XlsSource::readGlobals()
{
    if (!m_biff->next() || m_biff->type() != Record::Bof)
        m_biff->fail(QCoreApplication::translate(
            "Merge", "the workbook is damaged (its stream does not start a workbook)"));
    const quint16 version = m_biff->u16();
    const quint16 kind = m_biff->u16();
    if (version != Biff8)
        throw Exception(QCoreApplication::translate(
                            "Merge", "%1: a workbook of Excel 95 or older, which this program "
                                     "does not read; save it as .xls (97-2003) or .xlsx")
                            .arg(fileName()));
    if (kind != GlobalsBof)
        m_biff->fail(QCoreApplication::translate(
            "Merge", "the workbook is damaged (its stream does not start a workbook)"));

    QHash<int, QString> codes;
    while (m_biff->next() && m_biff->type() != Record::Eof) {
        switch (m_biff->type()) {
        case Record::FilePass:
            failProtected(fileName());
        case Record::DateMode:
            m_epoch =
                m_biff->u16() == 1 ? NumberFormat::Epoch::Day1904 : NumberFormat::Epoch::Day1900;
            break;
        case Record::Format:
            readFormatRecord(codes);
            break;
        case Record::Xf:
            if (m_formatOfStyle.size() >= MaxStyles)
                m_biff->fail(QCoreApplication::translate(
                    "Merge", "the workbook has more cell styles than it can hold"));
            m_biff->skip(2); // the font
            m_formatOfStyle.append(m_biff->u16());
            break;
        case Record::Sst:
            readSharedStrings();
            break;
        case Record::BoundSheet:
            readBoundSheet();
            break;
        case Record::Window1:
            // The first window is the one the workbook opens in.
            if (m_activeSheet < 0) {
                m_biff->skip(10);
                m_activeSheet = m_biff->u16();
            }
            break;
        default:
            break;
        }
    }

    // Each format read once, however many styles share it.
    QHash<int, NumberFormat> formats;
    m_formats.reserve(m_formatOfStyle.size());
    for (const quint16 id : std::as_const(m_formatOfStyle)) {
        auto format = formats.constFind(id);
        if (format == formats.cend()) {
            const auto code = codes.constFind(id);
            format = formats.insert(id, code != codes.cend() ? NumberFormat(*code)
                                                             : NumberFormat::builtIn(id));
        }
        m_formats.append(*format);
    }
}

void XlsSource::readFormatRecord(QHash<int, QString> &codes)
{
    const quint16 id = m_biff->u16();
    const quint16 length = m_biff->u16();
    if (length > MaxFormatCode)
        m_biff->fail(QCoreApplication::translate(
                         "Merge", "the workbook has a number format of more than %1 characters")
                         .arg(MaxFormatCode));
    codes.insert(id, m_biff->string(length));
}

// The table of strings, which runs on into CONTINUE records. Its count is
// trusted no further than the records go: some programs count wrong, and a
// cell naming a string the table lacks is the fault then.
void XlsSource::readSharedStrings()
{
    m_biff->skip(4); // the cells that refer to it
    const quint32 unique = m_biff->u32();
    for (quint32 i = 0; i < unique && !m_biff->atEnd(); ++i) {
        const quint16 length = m_biff->u16();
        m_strings.append(m_biff->string(length), *m_biff);
    }
    m_strings.squeeze();
}

void XlsSource::readBoundSheet()
{
    if (m_sheets.size() >= MaxSheets)
        m_biff->fail(QCoreApplication::translate(
            "Merge", "the workbook lists more sheets than it can hold"));
    Sheet sheet;
    sheet.offset = m_biff->u32();
    m_biff->skip(1); // visible or hidden
    sheet.type = m_biff->u8();
    const quint8 length = m_biff->u8();
    sheet.name = m_biff->string(length);
    m_sheets.append(sheet);
}

// The sheet the workbook was saved on (the first when it names none that it
// has), or the one named; sheet names are unique regardless of case, as in
// the programs that make them.
void XlsSource::chooseSheet(const QString &wanted)
{
    if (m_sheets.isEmpty())
        throw Exception(
            QCoreApplication::translate("Merge", "%1: the workbook has no sheet").arg(fileName()));
    const Sheet *chosen = nullptr;
    if (wanted.isEmpty())
        chosen = m_activeSheet > 0 && m_activeSheet < m_sheets.size() ? &m_sheets.at(m_activeSheet)
                                                                      : &m_sheets.front();
    QStringList names;
    for (const Sheet &s : std::as_const(m_sheets)) {
        if (!chosen && s.name.compare(wanted, Qt::CaseInsensitive) == 0)
            chosen = &s;
        names << s.name;
    }
    setSheetNames(names);
    if (!chosen)
        throw Exception(
            QCoreApplication::translate("Merge", "%1: no sheet named \"%2\" (the sheets are: %3)")
                .arg(fileName(), wanted, names.join(QStringLiteral(", "))));
    setSheetName(chosen->name);
    m_sheetChosen = true;
    if (chosen->type != 0)
        throw Exception(QCoreApplication::translate(
                            "Merge", "%1: not a worksheet (a chart or dialog sheet has no cells)")
                            .arg(place()));
    m_biff->seek(chosen->offset);
    if (!m_biff->next() || m_biff->type() != Record::Bof)
        m_biff->fail(QCoreApplication::translate(
            "Merge", "the workbook is damaged (the sheet's records are missing)"));
    m_biff->skip(2);
    if (m_biff->u16() != WorksheetBof)
        throw Exception(QCoreApplication::translate(
                            "Merge", "%1: not a worksheet (a chart or dialog sheet has no cells)")
                            .arg(place()));
}

MergeValue XlsSource::numberValue(double number, quint16 style) const
{
    if (!std::isfinite(number))
        failCell(QCoreApplication::translate("Merge", "\"%1\" is not a number")
                     .arg(QString::number(number)));
    static const NumberFormat general;
    return SerialNumber::shown(number, style < m_formats.size() ? m_formats[style] : general,
                               m_epoch);
}

MergeValue XlsSource::textValue(const QString &text, quint16 style) const
{
    if (style >= m_formats.size() || m_formats[style].isGeneral())
        return {text};
    // A code of many @ would repeat a long text past any cell's length.
    if (m_formats[style].formattedTextSize(text.size()) > SheetLimits::MaxValueText)
        failCell(QCoreApplication::translate("Merge", "a value longer than %1 characters")
                     .arg(SheetLimits::MaxValueText));
    return {m_formats[style].formatText(text)};
}

void XlsSource::addCell(qint64 row, qint64 column, MergeValue value)
{
    if (!value.text.isEmpty())
        m_cells.append({row + 1, column + 1, std::move(value)});
}

// A formula's last value is kept with it: a number, or in its last two
// bytes FFFF and in its first what it is instead (its text then follows in
// a STRING record).
void XlsSource::readFormula(quint16 row, quint16 column, quint16 style)
{
    const quint32 low = m_biff->u32();
    const quint32 high = m_biff->u32();
    if ((high >> 16) != 0xFFFF) {
        const quint64 bits = quint64(high) << 32 | low;
        double number = 0;
        std::memcpy(&number, &bits, sizeof number);
        m_cellRow = row + 1;
        m_cellColumn = column + 1;
        addCell(row, column, numberValue(number, style));
        return;
    }
    const quint8 what = low & 0xFF;
    const quint8 code = (low >> 16) & 0xFF;
    switch (what) {
    case 0:
        m_formulaString = Cell{qint64(row) + 1, qint64(column) + 1, {}};
        m_formulaStyle = style;
        break;
    case 1:
        addCell(row, column,
                {code ? QStringLiteral("TRUE") : QStringLiteral("FALSE"),
                 {},
                 {},
                 MergeValue::Kind::Boolean});
        break;
    case 2:
        addCell(row, column, {errorText(code), {}, {}, MergeValue::Kind::Error});
        break;
    default: // an empty text
        break;
    }
}

// A row's own record comes before its cells' records.
void XlsSource::readRowRecord()
{
    const quint16 row = m_biff->u16();
    m_biff->skip(10); // its columns, height and reserved fields
    if (m_biff->u16() & RowHidden)
        m_hiddenRowNumbers.insert(qint64(row) + 1);
}

void XlsSource::readCellRecord()
{
    const quint16 type = m_biff->type();
    if (type == Record::Row) {
        readRowRecord();
        return;
    }
    if (type == Record::String) {
        if (!m_formulaString)
            return;
        const Cell cell = *std::exchange(m_formulaString, std::nullopt);
        m_cellRow = cell.row;
        m_cellColumn = cell.column;
        const quint16 length = m_biff->u16();
        addCell(cell.row - 1, cell.column - 1, textValue(m_biff->string(length), m_formulaStyle));
        return;
    }
    if (type != Record::Number && type != Record::Rk && type != Record::MulRk &&
        type != Record::LabelSst && type != Record::Label && type != Record::RString &&
        type != Record::BoolErr && type != Record::Formula)
        return;
    m_formulaString.reset();
    const quint16 row = m_biff->u16();
    const quint16 column = m_biff->u16();
    m_cellRow = qint64(row) + 1;
    m_cellColumn = qint64(column) + 1;
    if (type == Record::MulRk) {
        // Pairs of a style and a number, then the last column.
        const qsizetype pairs = (m_biff->left() - 2) / 6;
        for (qsizetype i = 0; i < pairs; ++i) {
            m_cellColumn = qint64(column) + 1 + i;
            const quint16 style = m_biff->u16();
            addCell(row, column + i, numberValue(rkValue(m_biff->u32()), style));
        }
        return;
    }
    const quint16 style = m_biff->u16();
    switch (type) {
    case Record::Number:
        addCell(row, column, numberValue(m_biff->f64(), style));
        break;
    case Record::Rk:
        addCell(row, column, numberValue(rkValue(m_biff->u32()), style));
        break;
    case Record::LabelSst: {
        const quint32 index = m_biff->u32();
        if (index >= quint32(m_strings.size()))
            failCell(QCoreApplication::translate(
                         "Merge", "shared string \"%1\" is not in the table (it holds %2)")
                         .arg(index)
                         .arg(m_strings.size()));
        addCell(row, column, textValue(m_strings.at(index), style));
        break;
    }
    case Record::Label:
    case Record::RString: {
        const quint16 length = m_biff->u16();
        addCell(row, column, textValue(m_biff->string(length), style));
        break;
    }
    case Record::BoolErr: {
        const quint8 value = m_biff->u8();
        if (m_biff->u8())
            addCell(row, column, {errorText(value), {}, {}, MergeValue::Kind::Error});
        else
            addCell(row, column,
                    {value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"),
                     {},
                     {},
                     MergeValue::Kind::Boolean});
        break;
    }
    case Record::Formula:
        readFormula(row, column, style);
        break;
    default:
        break;
    }
}

// The next cell that shows a value, from the records up to the sheet's
// end; a chart inside the sheet is a substream of its own, passed over.
bool XlsSource::fetchCell()
{
    ++m_nextCell;
    while (m_nextCell >= m_cells.size()) {
        m_cells.clear();
        m_nextCell = 0;
        if (m_done || !m_biff->next()) {
            m_done = true;
            return false;
        }
        if (m_biff->type() == Record::Bof) {
            ++m_depth;
        } else if (m_biff->type() == Record::Eof) {
            if (m_depth == 0) {
                m_done = true;
                return false;
            }
            --m_depth;
        } else if (m_depth == 0) {
            readCellRecord();
        }
    }
    return true;
}

bool XlsSource::readRow(SheetRow &row)
{
    if (m_nextCell >= m_cells.size() && !fetchCell())
        return false;
    row.number = m_cells[m_nextCell].row;
    if (row.number <= m_lastRow) {
        m_cellRow = row.number;
        m_cellColumn = m_cells[m_nextCell].column;
        failCell(QCoreApplication::translate("Merge", "row %1 comes after row %2")
                     .arg(row.number)
                     .arg(m_lastRow));
    }
    m_lastRow = row.number;
    row.hidden = m_hiddenRowNumbers.remove(row.number);
    row.repeat = 1;
    row.values.clear();
    row.chars = 0;
    do {
        const Cell &cell = m_cells[m_nextCell];
        if (cell.row < row.number) {
            m_cellRow = cell.row;
            m_cellColumn = cell.column;
            failCell(QCoreApplication::translate("Merge", "row %1 comes after row %2")
                         .arg(cell.row)
                         .arg(row.number));
        }
        if (cell.row > row.number)
            break;
        putValue(row, cell.column, cell.value);
    } while (fetchCell());
    m_cellColumn = 0;
    return true;
}

} // namespace

std::unique_ptr<RecordSource> openXlsSource(const QString &fileName,
                                            const RecordSourceOptions &options)
{
    QString error;
    std::unique_ptr<QFile> file = FilePath::openForReading(fileName, QIODevice::Unbuffered, error);
    if (!file)
        throw Exception(QCoreApplication::translate("Merge", "%1: cannot open the file (%2)")
                            .arg(fileName, error));
    return std::make_unique<XlsSource>(std::move(file), fileName, options);
}

std::unique_ptr<RecordSource> openXlsSource(QByteArray bytes, const QString &name,
                                            const RecordSourceOptions &options)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(std::move(bytes));
    buffer->open(QIODevice::ReadOnly);
    return std::make_unique<XlsSource>(std::move(buffer), name, options);
}

bool isXlsWorkbook(const QString &fileName)
{
    // A pipe is read once, by its reader: nothing may be taken from it first.
    struct stat status;
    if (::stat(FilePath::toNative(fileName).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    QString error;
    const std::unique_ptr<QFile> file =
        FilePath::openForReading(fileName, QIODevice::Unbuffered, error);
    if (!file || !CompoundFile::hasSignature(file->peek(8)))
        return false;
    return CompoundFile::hasStream(*file, QStringLiteral("Workbook")) ||
           CompoundFile::hasStream(*file, QStringLiteral("Book"));
}
