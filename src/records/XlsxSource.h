#pragma once

#include "RecordSource.h"

#include <memory>

class ZipArchive;

// An XLSX workbook's first sheet, or the sheet options.sheet names, read row
// by row. Cells give the value the sheet shows: strings (shared, inline, rich
// text), numbers as their shortest text, TRUE/FALSE, a formula's cached value
// and dates (by their number format) in ISO form with the date attached.
std::unique_ptr<RecordSource> openXlsxSource(const QString &fileName,
                                             const RecordSourceOptions &options);
// The same for an archive already open, such as one in memory.
std::unique_ptr<RecordSource> openXlsxSource(std::unique_ptr<ZipArchive> archive,
                                             const RecordSourceOptions &options);
