#pragma once

#include "Exception.h"
#include "OutputFile.h"
#include "PrintJob.h"
#include "RecordSource.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <optional>
#include <utility>

class QCommandLineOption;
class QCommandLineParser;
class QtPrinter;

// What velmora-batch's commands share: how they speak, how they end and the
// parts of their command lines that mean the same in each.

// The printer, the PDF file or a CUPS job failed: exit code PrintingFailed.
// Any other Exception is bad input, with nothing printed.
class EPrintFailed : public Exception
{
public:
    using Exception::Exception;
};

// A line on standard output or error, written out at once; bytes of a file
// name that are not UTF-8 are shown as \xNN.
void say(std::FILE *to, const QString &text);
// A line on standard error after the program's name.
void fail(const QString &message);

// Runs a command and gives its exit code; an Exception it throws is said on
// standard error and ends it with PrintingFailed or BadInput.
int runCommand(const std::function<int()> &command);

// Reads the command line; false when it asked for --help, which is then
// shown. Throws Exception for one the parser refuses.
bool parseCommandLine(QCommandLineParser &parser, const QCommandLineOption &help,
                      const QStringList &arguments);

// The kinds of data file, as the help of --data lists them: "CSV, TSV, TXT,
// XLSX or ODS".
QString dataFileKinds();

// The data file's --delimiter ("\t" or "tab" for a tab), --encoding and
// --sheet. Throws Exception.
RecordSourceOptions sourceOptionsOf(const QCommandLineParser &parser);

// A file a command reads, and what it is ("the data file").
using InputFile = std::pair<QString, QString>;

// Throws Exception when output is one of the inputs, by another name or a
// link too: writing it would replace the user's file. An empty output (a
// queue) or input is none.
void refuseOutputOver(const QString &output, const QList<InputFile> &inputs);

// Points the printer at the PDF file when one is named, else at the queue
// (the default printer without one). Throws EPrintFailed.
void aimPrinter(QtPrinter &printer, std::optional<OutputFile> &pdf, const QString &queue,
                const QString &pdfFile);

// Waits until every job has left its queue, then says on standard output how
// each ended; true when none failed. A job stopped on its queue has failed:
// nothing will come of it until someone acts.
bool followJobs(const QList<PrintJob> &jobs);
