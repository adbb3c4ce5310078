#pragma once

#include "SignalCleanup.h"

#include <QByteArray>
#include <optional>

// A folder of the run's own in the temporary folder, made the process's
// TMPDIR while it lives, so that the temporary files others make for us
// (Qt writes each job's document into one before CUPS gets it) are removed
// with it at its end, and when a signal stops the run.
class TemporaryFolder
{
public:
    // Throws EPrintFailed when the folder cannot be made.
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder &) = delete;
    TemporaryFolder &operator=(const TemporaryFolder &) = delete;

private:
    QByteArray m_path;
    std::optional<QByteArray> m_previous; // TMPDIR before, if it was set
    std::optional<SignalCleanup::RemoveOnSignal> m_removeOnSignal;
};
