#pragma once

#include "Command.h"

// velmora-batch check: every selected record of the data checked as print
// checks it, a line for each bad one and a summary; nothing printed.
class CheckCommand : public Command
{
public:
    QString name() const override { return QStringLiteral("check"); }
    void describe(QCommandLineParser &parser) const override;
    bool offersVersion() const override { return true; }
    int run(const CommandLine &line) const override;
};
