#pragma once

#include "SignalCleanup.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <memory>
#include <optional>

// A file the program writes (a PDF of cards, a preview picture) that appears
// under its name only when it is complete: written to a temporary file beside
// it, then renamed over it in one step. A run that fails, is killed or is
// stopped by a signal never leaves a half file under the name; a failed one
// or a stopped one leaves nothing at all.
//
// Files are made and renamed by the bytes of their names, so a name that is
// not UTF-8 is written as given.
class OutputFile
{
public:
    // Throws Exception when no file can be made in the target's folder.
    explicit OutputFile(const QString &fileName);
    ~OutputFile();
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    // The file as the user named it, made absolute.
    const QString &fileName() const { return m_target; }
    // Where a printer writes meanwhile: the temporary file, by a name Qt
    // opens whatever bytes the real one has.
    QString temporaryName() const;
    // The temporary file to write into directly; it keeps the reason of the
    // first write that fails.
    QIODevice &device();
    // Puts the written file in place; throws Exception when it cannot.
    void commit();
    // Whether a write to device() has failed.
    bool writeFailed() const;
    // What to say when writing to the temporary file failed: the file the
    // user asked for and, when it can be found out, why.
    QString writeFailure() const;

private:
    QString m_target;
    QByteArray m_targetPath;
    QByteArray m_temporaryPath;
    int m_fd = -1;
    class Writer;
    std::unique_ptr<Writer> m_device;
    std::optional<SignalCleanup::RemoveOnSignal> m_removeOnSignal;
    bool m_committed = false;
};
