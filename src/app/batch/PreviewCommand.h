#pragma once

#include "Command.h"

// velmora-batch preview: the card as it will come out, drawn by the print job
// on the queue's paper at a resolution of the user's, over a scan of the
// blank card, into a PNG file, or a PDF file with a page for every record.
// Lines the printer would cut off are named on standard error.
class PreviewCommand : public Command
{
public:
    QString name() const override { return QStringLiteral("preview"); }
    void describe(QCommandLineParser &parser) const override;
    int run(const CommandLine &line) const override;
};
