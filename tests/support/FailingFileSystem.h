#pragma once

#include "ProfileFile.h"

#include <QString>

// The real file system with one fault put in, the way a full or broken disk
// or a crash would put it: either every call of a named step fails, or the call
// of a given number, counting from 1 over every call made, fails or ends the
// process on the spot. A failing call reports failure as the real one does,
// with errno set (EIO, or ENOSPC for a write).
//
// The steps are the names of ProfileFileSystem's calls: "read",
// "makeDirectory", "create", "write", "flush", "sync", "close", "rename",
// "syncDirectory", "remove".
class FailingFileSystem : public ProfileFileSystem
{
public:
    enum class Mode
    {
        Fail,
        Die // _exit(DeathStatus): no destructors, no flushing, as abrupt as a crash
    };
    static constexpr int DeathStatus = 42;

    static FailingFileSystem atStep(const QString &step);
    static FailingFileSystem atCall(int number, Mode mode = Mode::Fail);

    // A failing write first writes 1/n of its bytes: the disk fills up part
    // of the way through.
    int failingWriteKeepsOneIn = 2;

    // The calls made so far.
    int calls() const { return m_calls; }
    // The step of the call that failed; empty while none has.
    const QString &interrupted() const { return m_interrupted; }

    ReadResult read(const QByteArray &path, QByteArray &content) override;
    bool makeDirectory(const QByteArray &dir) override;
    FILE *create(const QByteArray &path, std::optional<mode_t> keepMode) override;
    bool write(FILE *file, const QByteArray &bytes) override;
    bool flush(FILE *file) override;
    bool sync(FILE *file) override;
    bool close(FILE *file) override;
    bool rename(const QByteArray &from, const QByteArray &to) override;
    bool syncDirectory(const QByteArray &dir) override;
    bool remove(const QByteArray &path) override;

private:
    FailingFileSystem() = default;

    // Counts the call; true (with errno set) when it is the one to fail.
    bool hit(const char *step);

    QString m_step;   // fail every call of this step, or
    int m_victim = 0; // the call of this number
    Mode m_mode = Mode::Fail;
    int m_calls = 0;
    QString m_interrupted;
};
