#pragma once

#include "Command.h"

// velmora-batch history: the journal of print runs, the window's and the
// command line's, a line for each run, newest last.
class HistoryCommand : public Command
{
public:
    QString name() const override { return QStringLiteral("history"); }
    void describe(QCommandLineParser &parser) const override;
    int run(const CommandLine &line) const override;
};
