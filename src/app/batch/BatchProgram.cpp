/*
 * Picks the subcommand that the command line names, parses the line with that command's options
 * and returns the command's exit code. The word right after the program's name is tried first,
 * because it decides which options the parser accepts. Failing that, print's options are used and
 * the first positional argument is looked up among print and check.
 */
#include "BatchProgram.h"

#include "CalibrateCommand.h"
#include "CheckCommand.h"
#include "CommandLine.h"
#include "CommandSupport.h"
#include "HistoryCommand.h"
#include "PreviewCommand.h"
#include "PrintCommand.h"

#include <QCoreApplication>
#include <array>

namespace BatchProgram {

int run(const QStringList &arguments)
{
    return runCommand([&] {
        const PrintCommand print;
        const CheckCommand check;
        const PreviewCommand preview;
        const CalibrateCommand calibrate;
        const HistoryCommand history;
        const std::array<const Command *, 5> commands{&print, &check, &preview, &calibrate,
                                                      &history};
        // print and check, which share their options, may also come after
        // them; a command with options of its own must come first.
        const std::array<const Command *, 2> afterOptions{&print, &check};
        // Gives nullptr for an unknown name, so the caller decides whether that is an error.
        const auto named = [&](const auto &among, const QString &name) -> const Command * {
            for (const Command *command : among)
                if (command->name() == name)
                    return command;
            return nullptr;
        };

        const Command *first = named(commands, arguments.value(1));
        const CommandLine line(first ? *first : print, arguments);
        // The parser has already replied to the user, so no command may run.
        if (line.answered())
            return int(Success);
        if (first)
            return first->run(line);
        // With an option in front, as in "OPTION check", the command is the first positional
        // argument, not argument 1.
        const QStringList positional = line.positional();
        if (positional.isEmpty())
            throw EBadInput(QCoreApplication::translate(
                "Batch", "No command given: print or check (see --help)"));
        const Command *command = named(afterOptions, positional.first());
        if (!command) {
            // A word too many is said first, as by the commands themselves.
            line.refuseArgumentsAfter(1);
            throw EBadInput(
                QCoreApplication::translate("Batch", "Unknown command \"%1\": print or check")
                    .arg(positional.first()));
        }
        return command->run(line);
    });
}

} // namespace BatchProgram
