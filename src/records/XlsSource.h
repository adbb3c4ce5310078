#pragma once

#include "RecordSource.h"

#include <QByteArray>
#include <memory>

// An Excel 97-2003 workbook (the records of its "Workbook" stream in a
// compound file), the sheet it was saved on or the sheet options.sheet
// names, read row by row, its hidden rows left out unless asked for. Cells give what the sheet
// shows, through the same number formats as XLSX: shared strings, numbers, booleans, errors, a
// formula's last value, and dates in either of the workbook's day counts.
std::unique_ptr<RecordSource> openXlsSource(const QString &fileName,
                                            const RecordSourceOptions &options);
// The same for a file's bytes in memory, with name standing for the file.
std::unique_ptr<RecordSource> openXlsSource(QByteArray bytes, const QString &name,
                                            const RecordSourceOptions &options);

// A compound file with a workbook stream, which is read as such whatever
// the file's name ends in (other programs save the format under their own
// endings).
bool isXlsWorkbook(const QString &fileName);
