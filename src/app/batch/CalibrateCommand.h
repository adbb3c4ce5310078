#pragma once

#include "Command.h"

// velmora-batch calibrate: "sheet" prints the calibration sheet with the
// layout's offsets; "set A=21.5,19 ..." takes where its crosses were measured
// and writes the new offsets into the layout file, nothing else of it.
class CalibrateCommand : public Command
{
public:
    QString name() const override { return QStringLiteral("calibrate"); }
    void describe(QCommandLineParser &parser) const override;
    int run(const CommandLine &line) const override;
};
