#pragma once

#include "RecordSource.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

// One kind of data file the programs read. The opener, the help texts and the
// file dialogs all read the table of these, so a new kind is one row.
struct DataFormat
{
    QString name;        // as a list of kinds shows it: "CSV"
    QStringList endings; // its file names' endings, lower case, without the dot
    bool sheets = false; // holds several sheets, one of which is read
    std::unique_ptr<RecordSource> (*open)(const QString &fileName,
                                          const RecordSourceOptions &options) = nullptr;
    QStringList schemes; // a database named by a URL: its schemes, "postgresql"
};

// Every kind, in the order lists show them.
const QList<DataFormat> &dataFormats();

// The kind a file is by its name's ending (or a database by its URL's
// scheme), or nullptr.
const DataFormat *dataFormatOf(const QString &fileName);

// Every ending of every kind, in the table's order: "csv", "tsv", "txt", ...
QStringList dataFileEndings();
// For a file dialog: "*.csv", "*.tsv", ...
QStringList dataFilePatterns();
// The names of the kinds of file (not of the databases named by URL), or of
// the kinds that hold sheets.
QStringList dataFormatNames(bool sheetsOnly = false);

// A list as a sentence reads it, in the user's language: "A, B or C",
// "A, B and C".
QString orList(const QStringList &items);
QString andList(const QStringList &items);
