#pragma once

#include "RecordSource.h"

#include <QString>
#include <memory>

// Opens the data as every command reads it. A title row above the field
// names is refused rather than guessed at: the message gives the
// --header-row that reads the names from the row below. Throws Exception,
// EBadInput for the title.
std::unique_ptr<RecordSource> openData(const QString &fileName, const RecordSourceOptions &options);
