/*
 * Stops a print before it starts writing over a file in use, throwing at the first match; empty
 * names on either side are skipped.
 */
#include "FileNames.h"

#include "Exception.h"

#include <QCoreApplication>

void refuseOutputOver(const QString &outputFile, const QList<FileInUse> &inUse)
{
    if (outputFile.isEmpty())
        return;
    for (const auto &[file, what] : inUse)
        if (!file.isEmpty() && sameFile(outputFile, file))
            throw Exception(
                QCoreApplication::translate(
                    "FileNames", "Cannot print to %1: it is %2, and printing would overwrite it")
                    .arg(outputFile, what));
}
