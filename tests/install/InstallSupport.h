#pragma once

#include "TestSupport.h"

#include <QByteArray>
#include <QMap>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// What the install tests share: the tree they check, and running the system's
// own tools on it.
namespace InstallSupport {

// A variable the test's CMake rules set; empty when it is missing, which the
// caller reports.
QString setting(const char *name);

struct Result
{
    bool started = false;
    bool finished = false;
    bool crashed = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;

    bool ok() const { return started && finished && !crashed && exitCode == 0; }
    // The command and everything it said, for a failure message.
    QString describe() const;
    QString command;
};

// Runs a program to its end (killing it after timeoutMs) and collects its output.
Result run(const QString &program, const QStringList &arguments,
           const QString &workingDirectory = QString(),
           const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
           int timeoutMs = 120000);

// The keys of one group of a desktop entry file, with their locale suffixes
// ("Name[zh_CN]") kept as part of the key. Values are taken as written.
QMap<QString, QString> desktopEntryGroup(const QString &path, const QString &group);

// The sonames an ELF file needs directly (its NEEDED entries), from objdump;
// empty, with a warning, when objdump fails.
QStringList neededLibraries(const QString &file);

using TestSupport::readFile;

} // namespace InstallSupport
