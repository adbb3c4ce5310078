#pragma once

#include "RecordSource.h"

#include <QString>
#include <QStringView>
#include <optional>

// One row as a sheet reader hands it up.
struct SheetRow
{
    qint64 number = 0;   // the sheet's row number, 1-based
    qint64 repeat = 1;   // the row stands for this many equal rows (ODS)
    MergeRecord values;  // column A first, up to the last non-empty value
    qsizetype chars = 0; // characters in values, for the row's limit
    bool hidden = false; // hidden, in a hidden group or filtered out
};

// What XLSX and ODS sheets share once their cells are read: the first
// non-empty row is the header and later rows are records, but not the empty
// ones (a blank card is never what the user meant) nor, unless asked for, the
// hidden ones, which the user does not see. A record's data line stays its
// row's number, so that the sheet shows where each one is.
class SheetSource : public RecordSource
{
public:
    const QStringList &header() const override { return m_header; }
    bool next(MergeRecord &record) override;
    qint64 dataLine() const override { return m_line; }
    QString sheetName() const override { return m_sheetName; }
    QStringList sheetNames() const override { return m_sheetNames; }
    qint64 headerRow() const override { return m_headerRow; }
    qint64 titleRow() const override { return m_titleRow; }

    // "C7" for row 7, column 3.
    static QString cellName(qint64 row, qint64 column);
    // The text of a number as the shortest one that reads back to it, never
    // with an exponent: "12", "12.5", "0.1".
    static QString numberText(double value);
    // An ISO 8601 date or date-time ("2024-03-01", "2024-03-01T13:45:00"),
    // as its text ("2024-03-01 13:45:00") and date; nothing if it is none.
    static std::optional<MergeValue> isoDateValue(QStringView text);
    // A date and time as a date cell's text: the time only when it has one.
    static MergeValue dateValue(const QDateTime &date);
    // A time of day or a duration in milliseconds as "13:45:00" ("36:00:00").
    static QString durationText(qint64 milliseconds);

protected:
    SheetSource(QString fileName, QString sheetName, bool hiddenRows = false);

    // Reads the header from the row where says: call at the end of the
    // reader's constructor.
    void readHeader(const HeaderRow &where);
    // Reads the next row of the sheet into row; false after the last one.
    // Row numbers must grow; a reader puts its values with putValue().
    virtual bool readRow(SheetRow &row) = 0;

    // Puts a non-empty value in column (1-based) and the repeat-1 columns
    // after it; the columns before it that have no value are empty.
    void putValue(SheetRow &row, qint64 column, const MergeValue &value, qint64 repeat = 1) const;

    void setSheetName(const QString &name) { m_sheetName = name; }
    void setSheetNames(const QStringList &names) { m_sheetNames = names; }
    const QString &fileName() const { return m_fileName; }
    // "grades.xlsx, sheet 成绩", and with ", cell C7" for a cell.
    QString place() const;
    QString place(qint64 row, qint64 column) const;

private:
    void checkRecordRow(const SheetRow &row) const;
    Exception emptySheet() const;
    // Reads up to the header row, into m_row.
    void findFirstRow();
    void findRow(qint64 number);
    // Reads the next row that has a value; false at the end.
    bool readFilledRow(SheetRow &row);

    QString m_fileName;
    QString m_sheetName;
    QStringList m_sheetNames;
    bool m_hiddenRows = false; // hidden rows are records too
    QStringList m_header;
    SheetRow m_row; // the non-empty row being handed out
    bool m_haveRow = false;
    qint64 m_emittedUpTo = 0; // the last row handed out (or the header)
    qint64 m_line = 0;
    qint64 m_headerRow = 0;
    qint64 m_titleRow = 0;
};
