#include "RecordSource.h"

#include "CsvSource.h"
#include "Exception.h"
#include "OdsSource.h"
#include "XlsxSource.h"

#include <QCoreApplication>
#include <QFileInfo>

std::unique_ptr<RecordSource> openRecordSource(const QString &fileName,
                                               const RecordSourceOptions &options)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == u"csv")
        return std::make_unique<CsvSource>(
            fileName, options.delimiter.isNull() ? QChar(u',') : options.delimiter,
            options.encoding);
    if (suffix == u"tsv" || suffix == u"txt")
        return std::make_unique<CsvSource>(
            fileName, options.delimiter.isNull() ? QChar(u'\t') : options.delimiter,
            options.encoding);
    if (suffix == u"xlsx")
        return openXlsxSource(fileName, options);
    if (suffix == u"ods")
        return openOdsSource(fileName, options);
    throw Exception(QCoreApplication::translate(
                        "Merge", "%1: not a kind of data file this program reads (it reads "
                                 ".csv, .tsv, .txt, .xlsx and .ods files)")
                        .arg(fileName));
}
