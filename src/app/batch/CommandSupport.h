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

class QtPrinter;

// What velmora-batch's commands share: how they speak and how they end.

// How a run ends: 0 done, 1 bad input (nothing printed), 2 printing failed.
enum ExitCode
{
    Success = 0,
    BadInput = 1,
    PrintingFailed = 2
};

// Bad input: the command line, the layout, the data. Nothing has been
// printed: exit code BadInput, as for any Exception but the one below.
class EBadInput : public Exception
{
public:
    using Exception::Exception;
};

// The printer, the PDF file or a CUPS job failed: exit code PrintingFailed.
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

// Says on standard error which sheet of a workbook the records come from:
// the one it was saved on unless --sheet named another. Nothing for other data.
void saySheet(const RecordSource &source, const QString &dataFile);
// For the message of a field the data lacks: that the fields are one
// sheet's and --sheet reads another; empty unless the workbook has several.
// Only a message asks, since listing an ODS file's sheets reads it through.
QString sheetHint(const RecordSource &source);

// Runs a command and gives its exit code; an Exception it throws is said on
// standard error and ends it with PrintingFailed or BadInput.
int runCommand(const std::function<int()> &command);

// A file a command reads, and what it is ("the data file").
using InputFile = std::pair<QString, QString>;

// Throws EBadInput when output is one of the inputs, by another name or a
// link too: writing it would replace the user's file. An empty output (a
// queue) or input is none.
void refuseOutputOver(const QString &output, const QList<InputFile> &inputs);

// Points the printer at the PDF file when one is named, else at the queue
// (the default printer without one). Throws EPrintFailed.
void aimPrinter(QtPrinter &printer, std::optional<OutputFile> &pdf, const QString &queue,
                const QString &pdfFile);

// Waits until every job has left its queue, then says on standard output how
// each ended; true when none failed. A job stopped on its queue has failed:
// nothing will come of it until someone acts. Ctrl+C under a
// SignalCleanup::CancelOnInterrupt ends the wait at once, with false and
// nothing said.
bool followJobs(const QList<PrintJob> &jobs);

// Says on standard output how each job stands: "Job velmora-12: completed".
void sayJobs(const QList<PrintJob> &states);

// For a run stopped by Ctrl+C: cancels every job of it that has not ended,
// one waiting on a stopped queue too, says how each ended and gives the
// summary: how many of the pages planned printed, by CUPS's count of each
// job's pages where it keeps one, else as sent. Throws Exception when CUPS
// cannot be asked or refuses a cancel.
QString cancelJobs(const QList<PrintJob> &jobs, qint64 plannedPages);
