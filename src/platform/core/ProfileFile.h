#pragma once

#include "Exception.h"

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <optional>
#include <sys/types.h>
#include <vector>

// A profile file that could not be written. The message names the file as it
// was handed in; reason() says which step failed and why.
class EProfileWriteError : public Exception
{
public:
    EProfileWriteError(const QString &fileName, QString reason);

    const QString &reason() const noexcept { return m_reason; }

private:
    QString m_reason;
};

// The file-system calls a profile file makes, one virtual each, so that a test
// can make any single step fail. Every call reports failure by returning
// false (or nullptr) with errno set.
class ProfileFileSystem
{
public:
    enum class ReadResult
    {
        Read,
        Missing,
        Failed
    };

    virtual ~ProfileFileSystem() = default;

    virtual ReadResult read(const QByteArray &path, QByteArray &content);
    virtual bool makeDirectory(const QByteArray &dir);
    // Creates a new file that must not exist yet: with exactly keepMode's
    // permission bits when given, else with the usual ones for a new file.
    virtual FILE *create(const QByteArray &path, std::optional<mode_t> keepMode);
    virtual bool write(FILE *file, const QByteArray &bytes);
    virtual bool flush(FILE *file);
    virtual bool sync(FILE *file);
    virtual bool close(FILE *file);
    virtual bool rename(const QByteArray &from, const QByteArray &to);
    virtual bool syncDirectory(const QByteArray &dir);
    virtual bool remove(const QByteArray &path);

    // The real thing.
    static ProfileFileSystem &standard();
};

// An INI file in GBK, read and written the way the program's settings need:
// section and key names match without regard to case, a key is replaced where
// it stands or appended at the end of its section, and every other line keeps
// its bytes, as does a UTF-8 byte-order mark at the start. Values lose
// surrounding blanks and one pair of enclosing quotes on reading and are cut
// to MaxValueBytes.
//
// Writes are kept in memory until close(), which replaces the file atomically:
// either the new content is in place or the old file is untouched. An object
// destroyed without close() writes nothing.
class ProfileFile
{
public:
    static constexpr qsizetype MaxValueBytes = 2047;

    // A bare name lives in the user's configuration directory; a name with a
    // directory in it is taken as it is. A missing file reads as empty.
    explicit ProfileFile(const QString &fileName,
                         ProfileFileSystem &fileSystem = ProfileFileSystem::standard());

    QString readString(const QString &section, const QString &key,
                       const QString &defaultValue) const;
    void writeString(const QString &section, const QString &key, const QString &value);

    // Writes what changed; throws EProfileWriteError.
    void close();

    const QString &fileName() const { return m_fileName; }
    const QString &path() const { return m_path; }

    // Where a file name handed to the constructor lives:
    // $XDG_CONFIG_HOME (when absolute), else ~/.config, for a bare name.
    static QString resolve(const QString &fileName);
    static QString configDirectory();

private:
    enum class Kind
    {
        Other,
        Section,
        Key
    };
    struct Line
    {
        QByteArray text; // without its line break
        QByteArray eol;  // "\n", "\r\n", or empty on a last line without one
        Kind kind = Kind::Other;
        QString name; // section or key name, decoded and trimmed
    };
    struct Range
    {
        qsizetype header; // index of the section's line, -1 when missing
        qsizetype end;    // one past its last line
    };

    static Line parseLine(QByteArray text, QByteArray eol);
    Range findSection(const QString &section) const;
    qsizetype findKey(const Range &range, const QString &key) const;
    QByteArray content() const;
    void commit();
    [[noreturn]] void fail(const QString &step, const QByteArray &subject, int error) const;

    QString m_fileName;
    QString m_path;
    ProfileFileSystem &m_fs;
    std::vector<Line> m_lines;
    QByteArray m_eol = "\n";
    bool m_byteOrderMark = false; // the file began with one
    bool m_readFailed = false;
    int m_readError = 0;
    bool m_dirty = false;
};
