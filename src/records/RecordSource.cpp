#include "RecordSource.h"

#include "DataFormats.h"
#include "Exception.h"
#include "XlsSource.h"

#include <QCoreApplication>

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
