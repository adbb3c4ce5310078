#pragma once

#include <QString>

class CommandLine;
class QCommandLineParser;

// One of velmora-batch's commands: the word that names it, its help and
// options, and its run. The options every command reads the same way are
// declared and read through CommandLine.
class Command
{
public:
    virtual ~Command() = default;

    virtual QString name() const = 0;
    // Its help text, positional arguments and options, in the order the help
    // lists them; the help option itself is already there.
    virtual void describe(QCommandLineParser &parser) const = 0;
    // Whether --version is one of its options.
    virtual bool offersVersion() const { return false; }
    // Runs it on its parsed command line and gives the exit code. Throws
    // EBadInput or EPrintFailed; any other Exception is bad input too.
    virtual int run(const CommandLine &line) const = 0;
};
