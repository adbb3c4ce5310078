#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// velmora-batch: the main window's card printed once for every record of a
// data file, through the main window's own print job and printers, or the
// check of such a batch alone. Errors are one line on standard error and an
// exit code: 0 done, 1 bad input (nothing printed), 2 printing failed.
class BatchProgram
{
    Q_DECLARE_TR_FUNCTIONS(Batch)

public:
    enum ExitCode
    {
        Success = 0,
        BadInput = 1,
        PrintingFailed = 2
    };

    // The whole run, from the command line (the program's name first).
    static int run(const QStringList &arguments);

    // The layout file the commands read: a file from where the user stands
    // when one is named, else velmora's own; as ProfileFile takes it (a bare
    // name lives in the configuration folder). Throws Exception for a named
    // file that cannot be read.
    static QString layoutFile(const QString &named);
    static QString defaultLayoutName();
};
