#include "FileNames.h"

#include "Exception.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

bool sameFile(const QString &a, const QString &b)
{
    const QFileInfo x(a), y(b);
    if (x.exists() && y.exists())
        return x.canonicalFilePath() == y.canonicalFilePath();
    return QDir::cleanPath(x.absoluteFilePath()) == QDir::cleanPath(y.absoluteFilePath());
}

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
