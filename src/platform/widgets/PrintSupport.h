#pragma once

// Printing, and the Printer setup dialog, come from a module of their own
// that is loaded at their first use: linking Qt's print support into the
// program cost every start about 300 KiB and its relocations, for printing
// that many runs do late or never.
#include "PrintJob.h"

#include <QList>
#include <QString>

class PrinterDevice;
class QPrinter;
class QWidget;

namespace PrintSupport {

// The run's printer (a QtPrinter), made on first use. Throws Exception when
// the module cannot be loaded.
PrinterDevice &printer();
// Its QPrinter, for whoever links Qt's print support too (the tests).
QPrinter &qprinter();
// Shows Printer setup modally on the run's printer; returns when it closes.
void setup(QWidget *parent);

// Where the run's printer prints now: the PDF file Printer setup chose, else
// the CUPS queue (empty when there is none).
QString outputFile();
QString queueName();
// From now on the printer keeps the number of each job it hands to a queue;
// jobs() are those kept so far, jobStates() what CUPS says of them now
// (throws Exception when CUPS cannot be asked).
void recordJobs();
QList<PrintJob> jobs();
QList<PrintJob> jobStates(const QList<PrintJob> &jobs);

// What the module hands over; the program and the module are built together,
// so the layout needs no version.
struct Module
{
    PrinterDevice &(*printer)();
    QPrinter &(*qprinter)();
    void (*setup)(QWidget *parent);
    QString (*outputFile)();
    QString (*queueName)();
    void (*recordJobs)();
    QList<PrintJob> (*jobs)();
    QList<PrintJob> (*jobStates)(const QList<PrintJob> &jobs);
};

// The one symbol the module exports.
inline constexpr const char *ModuleEntry = "velmoraPrintSupport";
using ModuleEntryFunction = const Module *();

// The module file: next to the running program (whose installed command is a
// link to it), unless a program that is not velmora says where it is built.
QString moduleFile();
void setModuleFile(const QString &fileName);

// Loads a module file and returns its entry. Throws Exception naming the
// reason. The functions above use it once, on moduleFile().
const Module &load(const QString &fileName);

} // namespace PrintSupport
