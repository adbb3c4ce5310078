#pragma once

#include <QStringList>

// velmora-batch calibrate: "sheet" prints the calibration sheet with the
// layout's offsets; "set A=21.5,19 ..." takes where its crosses were measured
// and writes the new offsets into the layout file, nothing else of it.
class CalibrateCommand
{
public:
    // The command line from the program's name on, "calibrate" second; the
    // exit code as BatchProgram's.
    static int run(const QStringList &arguments);
};
