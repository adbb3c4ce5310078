/*
 * Ties each kind of data file or database to the function that opens it, through one constant
 * table. Lookup by name returns a pointer to a row, whose opener the caller can then run; the
 * lists of endings, patterns and names are built from the same rows at each call, so they follow
 * the table's order. The two text kinds share one reader and differ only in their default
 * delimiter.
 */
#include "DataFormats.h"

#include "CsvSource.h"
#include "OdsSource.h"
#include "SqlSource.h"
#include "XlsSource.h"
#include "XlsxSource.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

std::unique_ptr<RecordSource> openText(const QString &fileName, const RecordSourceOptions &options,
                                       QChar delimiter)
{
    // A delimiter set in the options wins over the kind's own: a .tsv opened with ';' set is split
    // at ';', not at tabs.
    return std::make_unique<CsvSource>(fileName,
                                       options.delimiter.isNull() ? delimiter : options.delimiter,
                                       options.encoding, options.header);
}

std::unique_ptr<RecordSource> openCsv(const QString &fileName, const RecordSourceOptions &options)
{
    return openText(fileName, options, u',');
}

std::unique_ptr<RecordSource> openTsv(const QString &fileName, const RecordSourceOptions &options)
{
    return openText(fileName, options, u'\t');
}

// Folds items with a translated pattern for the last pair ("%1 or %2") and
// another for the rest ("%1, %2"), so each language joins lists its own way.
QString joined(const QStringList &items, const char *lastPair)
{
    // Without this, constFirst() would be called on an empty list.
    if (items.isEmpty())
        return {};
    QString text = items.constFirst();
    for (qsizetype i = 1; i < items.size(); ++i) {
        const char *pattern =
            i + 1 == items.size() ? lastPair : QT_TRANSLATE_NOOP("Merge", "%1, %2");
        // Both values go in through one arg() call, so a "%1" inside an item stays as text. With
        // A, B, C and "%1 or %2", the first pass gives "A, B" and the last "A, B or C".
        text = QCoreApplication::translate("Merge", pattern).arg(text, items.at(i));
    }
    return text;
}

} // namespace

const QList<DataFormat> &dataFormats()
{
    // Built once and never changed, so pointers to its rows stay valid while the program runs.
    // Endings and schemes must be lower case, as lookups lower only the name they are given.
    static const QList<DataFormat> formats{
        {QStringLiteral("CSV"), {QStringLiteral("csv")}, false, openCsv, {}},
        {QStringLiteral("TSV"), {QStringLiteral("tsv"), QStringLiteral("txt")}, false, openTsv, {}},
        // A workbook with macros holds its cells as any other; the macros are not run.
        {QStringLiteral("XLSX"),
         {QStringLiteral("xlsx"), QStringLiteral("xlsm")},
         true,
         openXlsxSource,
         {}},
        {QStringLiteral("ODS"), {QStringLiteral("ods")}, true, openOdsSource, {}},
        // WPS Spreadsheets saves the same workbook as .et.
        {QStringLiteral("XLS"),
         {QStringLiteral("xls"), QStringLiteral("et")},
         true,
         openXlsSource,
         {}},
        {QStringLiteral("SQLite"),
         {QStringLiteral("db"), QStringLiteral("sqlite"), QStringLiteral("sqlite3")},
         false,
         openSqliteSource,
         {}},
        {QStringLiteral("PostgreSQL"),
         {},
         false,
         openSqlUrlSource,
         {QStringLiteral("postgresql"), QStringLiteral("postgres")}},
        {QStringLiteral("MySQL"),
         {},
         false,
         openSqlUrlSource,
         {QStringLiteral("mysql"), QStringLiteral("mariadb")}},
    };
    return formats;
}

const DataFormat *dataFormatOf(const QString &fileName)
{
    static const QRegularExpression url(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*)://"));
    if (const QRegularExpressionMatch match = url.match(fileName); match.hasMatch()) {
        const QString scheme = match.captured(1).toLower();
        for (const DataFormat &format : dataFormats())
            if (format.schemes.contains(scheme))
                return &format;
        // An unlisted scheme ends the search here, even if the URL ends in ".csv".
        return nullptr;
    }
    // Only what follows the last dot counts: "cards.old.CSV" gives "csv". A name without a dot
    // gives an empty ending, which no row lists.
    const QString ending = QFileInfo(fileName).suffix().toLower();
    for (const DataFormat &format : dataFormats())
        if (format.endings.contains(ending))
            return &format;
    return nullptr;
}

QStringList dataFileEndings()
{
    QStringList endings;
    for (const DataFormat &format : dataFormats())
        endings += format.endings;
    return endings;
}

QStringList dataFilePatterns()
{
    QStringList patterns;
    for (const QString &ending : dataFileEndings())
        patterns << QStringLiteral("*.") + ending;
    return patterns;
}

QStringList dataFormatNames(bool sheetsOnly)
{
    QStringList names;
    for (const DataFormat &format : dataFormats())
        if (!format.endings.isEmpty() && (format.sheets || !sheetsOnly))
            names << format.name;
    return names;
}

QString orList(const QStringList &items)
{
    // The pattern is marked here, where it is a literal, because the translation tools can't
    // extract it from joined()'s variable; the "Merge" context must match the one used there.
    return joined(items, QT_TRANSLATE_NOOP("Merge", "%1 or %2"));
}

QString andList(const QStringList &items)
{
    return joined(items, QT_TRANSLATE_NOOP("Merge", "%1 and %2"));
}
