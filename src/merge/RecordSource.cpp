/*
 * Chooses the reader of a data file by the suffix of its name alone, in upper or lower case. The
 * comma and tab kinds share CsvSource and differ only in their default delimiter; the other
 * suffixes end in an exception.
 */
#include "RecordSource.h"

#include "CsvSource.h"
#include "Exception.h"

#include <QFileInfo>

std::unique_ptr<RecordSource> openRecordSource(const QString &fileName,
                                               const RecordSourceOptions &options)
{
    // Only what follows the last dot counts: "cards.2026.CSV" gives "csv".
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == u"csv")
        return std::make_unique<CsvSource>(
            fileName, options.delimiter.isNull() ? QChar(u',') : options.delimiter,
            options.encoding);
    // A null delimiter means none was chosen, so a comma-separated .txt needs it set in the
    // options.
    if (suffix == u"tsv" || suffix == u"txt")
        return std::make_unique<CsvSource>(
            fileName, options.delimiter.isNull() ? QChar(u'\t') : options.delimiter,
            options.encoding);
    // TODO(lead): wire the sheet readers when their branch is merged:
    //   #include "XlsxSource.h" / "OdsSource.h", and
    //   return openXlsxSource(fileName, options); / return openOdsSource(fileName, options);
    if (suffix == u"xlsx" || suffix == u"ods")
        throw Exception(
            QStringLiteral("%1: reading .%2 files is not built in yet").arg(fileName, suffix));
    throw Exception(QStringLiteral("%1: not a kind of data file this program reads (it reads "
                                   ".csv, .tsv, .txt, .xlsx and .ods files)")
                        .arg(fileName));
}
