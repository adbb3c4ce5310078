#pragma once

#include "Command.h"

// velmora-batch print: the card once for every selected record, through the
// main window's print job, on a queue or into a PDF file, after every record
// has been checked; without data, the layout once.
class PrintCommand : public Command
{
public:
    QString name() const override { return QStringLiteral("print"); }
    void describe(QCommandLineParser &parser) const override;
    bool offersVersion() const override { return true; }
    int run(const CommandLine &line) const override;
};
