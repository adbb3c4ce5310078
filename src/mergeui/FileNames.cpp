#include "FileNames.h"

#include "Exception.h"

void refuseOutputOver(const QString &outputFile, const QList<FileInUse> &inUse)
{
    if (outputFile.isEmpty())
        return;
    for (const auto &[file, what] : inUse)
        if (!file.isEmpty() && sameFile(outputFile, file))
            throw Exception(
                QStringLiteral("不能打印到 %1：它是%2，打印会把它覆盖").arg(outputFile, what));
}
