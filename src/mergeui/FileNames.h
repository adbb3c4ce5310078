#pragma once

#include "FilePath.h"

#include <QList>
#include <QString>
#include <utility>

// Whether two names are one file: FilePath::sameFile, which the batch program
// shares.
using FilePath::sameFile;

// A file the window reads or writes, and what it is in the user's words.
using FileInUse = std::pair<QString, QString>;

// Throws Exception when the file a print writes (empty for a queue) is one
// of the files in use: the PDF would replace the user's data.
void refuseOutputOver(const QString &outputFile, const QList<FileInUse> &inUse);
