/*
 * Asks first whether the file is an XLS workbook, whatever its ending, and only then looks its
 * name up among the known formats; a name that matches none ends in an Exception listing the
 * endings. The other functions serve readers looking for a header row: filledCount() helps tell a
 * title from field names, ETitleRow reports one, and fieldNames() cleans the row chosen.
 */
#include "RecordSource.h"

#include "DataFormats.h"
#include "Exception.h"
#include "XlsSource.h"

#include <QCoreApplication>
#include <algorithm>

std::unique_ptr<RecordSource> openRecordSource(const QString &fileName,
                                               const RecordSourceOptions &options)
{
    // Programs save this workbook under endings of their own, and users rename it.
    if (isXlsWorkbook(fileName))
        return openXlsSource(fileName, options);
    if (const DataFormat *format = dataFormatOf(fileName))
        return format->open(fileName, options);
    QStringList endings;
    for (const QString &ending : dataFileEndings())
        endings << u'.' + ending;
    throw Exception(
        QCoreApplication::translate(
            "Merge", "%1: not a kind of data file this program reads (it reads %2 files)")
            .arg(fileName, andList(endings)));
}

// One arg() call fills every place in a single pass, so a title that itself contains "%4" is
// printed unchanged.
ETitleRow::ETitleRow(const QString &place, qint64 titleRow, const QString &title, qint64 headerRow)
    : Exception(
          QCoreApplication::translate("Merge", "%1: row %2 holds only \"%3\", which looks "
                                               "like a title above the field names in row %4")
              .arg(place, QString::number(titleRow), title.trimmed(), QString::number(headerRow))),
      m_headerRow(headerRow)
{}

qsizetype filledCount(const QStringList &texts)
{
    return std::count_if(texts.cbegin(), texts.cend(),
                         [](const QString &text) { return !text.trimmed().isEmpty(); });
}

// Gaps between names stay, which keeps each index equal to its column: " Name ", "", "Age", " "
// gives "Name", "", "Age".
QStringList fieldNames(const QStringList &texts)
{
    QStringList names;
    names.reserve(texts.size());
    for (const QString &text : texts)
        names << text.trimmed();
    // The first is kept even when empty: a header of no name is an error.
    while (names.size() > 1 && names.constLast().isEmpty())
        names.removeLast();
    return names;
}
