/*
 * Puts one chosen fault into ProfileFileSystem. Each override asks hit() first, which counts the
 * call and decides whether it fails; otherwise the real operation runs. An object from atStep()
 * can fail again and again, while one from atCall() meets its fault once. write() and close()
 * still do real work before they report failure, and the other overrides skip theirs.
 */
#include "FailingFileSystem.h"

#include <QStringList>
#include <QtGlobal>
#include <cerrno>
#include <unistd.h>

FailingFileSystem FailingFileSystem::atStep(const QString &step)
{
    // A misspelt step would never fail, and a test of it would pass on nothing.
    static const QStringList steps{
        "read", "makeDirectory", "create", "write",         "flush",
        "sync", "close",         "rename", "syncDirectory", "remove",
    };
    if (!steps.contains(step))
        qFatal("no file-system step is called %s", qPrintable(step));
    FailingFileSystem fs;
    fs.m_step = step;
    return fs;
}

FailingFileSystem FailingFileSystem::atCall(int number, Mode mode)
{
    FailingFileSystem fs;
    fs.m_victim = number;
    fs.m_mode = mode;
    return fs;
}

ProfileFileSystem::ReadResult FailingFileSystem::read(const QByteArray &path, QByteArray &content)
{
    return hit("read") ? ReadResult::Failed : ProfileFileSystem::read(path, content);
}

bool FailingFileSystem::makeDirectory(const QByteArray &dir)
{
    return !hit("makeDirectory") && ProfileFileSystem::makeDirectory(dir);
}

FILE *FailingFileSystem::create(const QByteArray &path, std::optional<mode_t> keepMode)
{
    return hit("create") ? nullptr : ProfileFileSystem::create(path, keepMode);
}

bool FailingFileSystem::write(FILE *file, const QByteArray &bytes)
{
    if (!hit("write"))
        return ProfileFileSystem::write(file, bytes);
    // Division rounds down: 10 bytes at the default of 2 leave 5 written, and a single byte leaves
    // none. errno is set after the real write, which may change it, and replaces the EIO from
    // hit().
    ProfileFileSystem::write(file, bytes.left(bytes.size() / failingWriteKeepsOneIn));
    errno = ENOSPC;
    return false;
}

bool FailingFileSystem::flush(FILE *file)
{
    return !hit("flush") && ProfileFileSystem::flush(file);
}

bool FailingFileSystem::sync(FILE *file)
{
    return !hit("sync") && ProfileFileSystem::sync(file);
}

bool FailingFileSystem::close(FILE *file)
{
    // A failing close has still given the stream up.
    if (!hit("close"))
        return ProfileFileSystem::close(file);
    ProfileFileSystem::close(file);
    // Set again because the real close may have changed what hit() left.
    errno = EIO;
    return false;
}

bool FailingFileSystem::rename(const QByteArray &from, const QByteArray &to)
{
    return !hit("rename") && ProfileFileSystem::rename(from, to);
}

bool FailingFileSystem::syncDirectory(const QByteArray &dir)
{
    return !hit("syncDirectory") && ProfileFileSystem::syncDirectory(dir);
}

bool FailingFileSystem::remove(const QByteArray &path)
{
    return !hit("remove") && ProfileFileSystem::remove(path);
}

bool FailingFileSystem::hit(const char *step)
{
    ++m_calls;
    // An empty m_step means the choice is by number. Counting starts at 1, so a victim of 0
    // matches no call.
    const bool chosen = m_step.isEmpty() ? m_calls == m_victim : m_step == QLatin1StringView(step);
    if (!chosen)
        return false;
    m_interrupted = QString::fromLatin1(step);
    // The process ends before the override touches the disk, so a write that dies here leaves not
    // even the partial bytes of a failing one.
    if (m_mode == Mode::Die)
        ::_exit(DeathStatus);
    errno = EIO;
    return true;
}
