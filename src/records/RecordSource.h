#pragma once

#include "Exception.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

// One value of a record: its text as the sheet shows it (through the cell's
// number format), and what the cell holds beneath that: the date and time of
// a date or time cell, so that a field with a date format can print it in
// any form, and the value in its plain form ("12.5", "2024-03-01",
// "13:45:00"), which a field asks for with {字段:raw}.
struct MergeValue
{
    // What kind of cell the value came from; text files hold text.
    enum class Kind : quint8
    {
        Text,
        Number,
        Date, // a day, with or without a time of day
        Time, // a time of day, or a duration (which has no date)
        Boolean,
        Error // a formula's error (#DIV/0!, #N/A)
    };

    MergeValue() = default;
    MergeValue(QString text, QDateTime date = {}, QString raw = {}, Kind kind = Kind::Text)
        : text(std::move(text)), date(std::move(date)), raw(std::move(raw)), kind(kind)
    {}

    QString text;
    QDateTime date; // invalid unless the cell is a date or a time of day
    QString raw;    // null when it is the text itself
    Kind kind = Kind::Text;

    const QString &rawText() const { return raw.isNull() ? text : raw; }

    friend bool operator==(const MergeValue &, const MergeValue &) = default;
};

// The values of one record, in the order of the header's fields.
using MergeRecord = QList<MergeValue>;

// A data file read as a stream of records: the first row names the fields,
// every later row that holds a value is a record (empty rows are none, nor
// are a sheet's hidden rows unless asked for). Records are numbered from 1 in
// the order read; dataLine() says where each one is in the file. Nothing but
// the current record is held, so a file of any length reads in bounded
// memory. Bad input throws Exception with a message that names the file and
// where in it the fault is.
class RecordSource
{
public:
    virtual ~RecordSource() = default;

    // The field names, from the first row.
    virtual const QStringList &header() const = 0;
    // The row the field names were read from (1-based), and the title row
    // passed over above it (0: none).
    virtual qint64 headerRow() const { return 1; }
    virtual qint64 titleRow() const { return 0; }
    // Reads the next record into record (as many values as the header has
    // fields; missing ones empty, extra ones an error); false at the end.
    virtual bool next(MergeRecord &record) = 0;
    // Where the record last read starts in the file, as a user would find it:
    // its line for text files, its row for sheets (1-based; the header is 1).
    virtual qint64 dataLine() const = 0;

    // The sheet read, for a workbook; empty for other kinds of data.
    virtual QString sheetName() const { return {}; }
    // Every sheet of the workbook, in its order; empty for other kinds.
    virtual QStringList sheetNames() const { return {}; }
};

// Which row of a text file or a sheet names the fields; the rows above it
// are no records.
struct HeaderRow
{
    qint64 row = 0; // from 1; 0: the first row (of a sheet, the first with a value)
    // With row 0, a first row that looks like a title (one filled cell above
    // a row of two or more) is passed over and the fuller row names the
    // fields; else such a row is an ETitleRow.
    bool skipTitle = false;
};

// A first row that looks like a title above the field names: nothing is
// read, and the message says which row seems to hold the names.
class ETitleRow : public Exception
{
public:
    // place: the file, or the file and sheet.
    ETitleRow(const QString &place, qint64 titleRow, const QString &title, qint64 headerRow);

    qint64 headerRow() const { return m_headerRow; }

private:
    qint64 m_headerRow;
};

// How many of a row's values are not blank: a row of one looks like a title
// when the next row with values has two or more.
qsizetype filledCount(const QStringList &texts);

// A header row's texts as field names: each trimmed of blanks (full-width
// ones too), and the empty ones after the last name dropped, as a sheet
// leaves them after its last column (but for the first).
QStringList fieldNames(const QStringList &texts);

// How to read a file whose kind its name does not settle.
struct RecordSourceOptions
{
    QChar delimiter;  // text files: null = ',' for .csv, tab for .tsv and .txt
    QString encoding; // text files: empty = by byte-order mark, else UTF-8, else GB18030
    QString sheet;    // XLSX and ODS: empty = the sheet the workbook was left on
    QString table;    // databases: the table to read; empty = the only one
    QString query;    // databases: the query to read instead of a table
    // Servers: a password the user typed, held in memory only: never written,
    // logged or put in a message.
    QString password;
    bool hiddenRows = false; // XLSX and ODS: hidden and filtered-out rows are records too
    HeaderRow header;        // text files, XLSX and ODS
};

// Opens a CSV, TSV/TXT, XLSX, ODS or SQLite file by its name's ending, or a
// database by its URL (postgresql://...), and reads its header. Throws Exception when the file
// cannot be opened or read.
std::unique_ptr<RecordSource> openRecordSource(const QString &fileName,
                                               const RecordSourceOptions &options = {});
