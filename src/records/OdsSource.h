#pragma once

#include "RecordSource.h"

#include <memory>

class ZipArchive;

// An OpenDocument spreadsheet's first sheet, or the sheet options.sheet
// names, read row by row. Cells give the value the sheet shows: text
// (paragraphs, spans, spaces), numbers as their shortest text, TRUE/FALSE, a
// formula's cached value and dates in ISO form with the date attached.
// Repeated rows and columns are expanded only up to the last non-empty cell.
std::unique_ptr<RecordSource> openOdsSource(const QString &fileName,
                                            const RecordSourceOptions &options);
// The same for an archive already open, such as one in memory.
std::unique_ptr<RecordSource> openOdsSource(std::unique_ptr<ZipArchive> archive,
                                            const RecordSourceOptions &options);
