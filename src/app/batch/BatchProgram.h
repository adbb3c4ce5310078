#pragma once

#include <QStringList>

// velmora-batch: the main window's card printed once for every record of a
// data file, through the main window's own print job and printers, the check
// of such a batch alone, its preview and the printer's calibration. Errors
// are one line on standard error and an exit code (CommandSupport.h).
namespace BatchProgram {

// The whole run, from the command line (the program's name first).
int run(const QStringList &arguments);

} // namespace BatchProgram
