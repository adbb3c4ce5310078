#pragma once

#include "NumberFormat.h"
#include "RecordSource.h"

// A spreadsheet's number cell as the sheet shows it: the text of its
// number format, its plain form beneath, and for a date or time format the
// date the day count stands for. Shared by the workbook readers.
namespace SerialNumber {

// A serial number as a date, a time of day (on the count's day 0) or a
// duration: days since the workbook's epoch, the fraction the time of day.
MergeValue date(double serial, NumberFormat::Kind kind, NumberFormat::Epoch epoch);

// A number through its format, its plain text kept as the raw value.
MergeValue shown(double number, const NumberFormat &format, NumberFormat::Epoch epoch);

} // namespace SerialNumber
