/*
 * Holds a settings file of sections and key=value lines in memory, changes single values and saves
 * by replacing the file. The constructor splits the bytes into lines that keep their own text and
 * line end, and parseLine gives each a kind and a decoded name, by which findSection and findKey
 * locate what readString and writeString ask for. writeString changes only the lines in memory and
 * marks them dirty; nothing is saved until close calls commit. commit writes a temporary file
 * beside the target and renames it into place through ProfileFileSystem, whose methods report a
 * failure by their result and leave the cause in errno.
 */
#include "ProfileFile.h"

#include "FilePath.h"
#include "Gbk.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtGlobal>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The message names only the file; the step that failed and the system's words stay apart in
// m_reason.
EProfileWriteError::EProfileWriteError(const QString &fileName, QString reason)
    : Exception(QStringLiteral("Unable to write to %1").arg(fileName)), m_reason(std::move(reason))
{}

// ---------------------------------------------------------------------------
// The real file system.

ProfileFileSystem::ReadResult ProfileFileSystem::read(const QByteArray &path, QByteArray &content)
{
    content.clear();
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::Failed;
    // Opening a directory read-only succeeds, so it has to be refused here, with EISDIR set by
    // hand.
    struct stat st;
    const bool statFailed = ::fstat(fd, &st) != 0;
    if (statFailed || S_ISDIR(st.st_mode)) {
        // st holds nothing when fstat failed.
        const int error = statFailed ? errno : EISDIR;
        ::close(fd);
        errno = error;
        return ReadResult::Failed;
    }
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            // Closing may change errno, which the constructor takes as the reason. content may
            // hold a part already read by now; the constructor leaves without using it.
            errno = error;
            return ReadResult::Failed;
        }
        content.append(buffer, n);
    }
    ::close(fd);
    return ReadResult::Read;
}

bool ProfileFileSystem::makeDirectory(const QByteArray &dir)
{
    // Each missing level is made private, as a configuration directory should be.
    for (qsizetype i = 1; i <= dir.size(); ++i) {
        // Stops before each later slash and at the end, so "/a/b" tries "/a" and then "/a/b".
        if (i < dir.size() && dir.at(i) != '/')
            continue;
        const QByteArray prefix = dir.left(i);
        if (::mkdir(prefix.constData(), 0700) == 0)
            continue;
        if (errno != EEXIST)
            return false;
        // EEXIST also comes when a plain file has the name. stat follows links, so a symbolic link
        // to a directory will do.
        struct stat st;
        if (::stat(prefix.constData(), &st) != 0)
            return false;
        if (!S_ISDIR(st.st_mode)) {
            errno = ENOTDIR;
            return false;
        }
    }
    return true;
}

FILE *ProfileFileSystem::create(const QByteArray &path, std::optional<mode_t> keepMode)
{
    // O_EXCL makes a taken name fail with EEXIST, which commit answers with another name. With a
    // mode to keep, the file starts as 0600, so that nobody else can open it before fchmod sets
    // the old mode; without one, the umask narrows 0666 as usual.
    const int fd =
        ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, keepMode ? 0600 : 0666);
    if (fd < 0)
        return nullptr;
    FILE *file = nullptr;
    if (!keepMode || ::fchmod(fd, *keepMode) == 0)
        file = ::fdopen(fd, "wb");
    // A file that cannot be used is removed again, and errno is saved around the cleanup because
    // commit reads it to decide whether to try once more.
    if (!file) {
        const int error = errno;
        ::close(fd);
        ::unlink(path.constData());
        errno = error;
    }
    return file;
}

bool ProfileFileSystem::write(FILE *file, const QByteArray &bytes)
{
    const size_t size = static_cast<size_t>(bytes.size());
    return std::fwrite(bytes.constData(), 1, size, file) == size;
}

bool ProfileFileSystem::flush(FILE *file)
{
    return std::fflush(file) == 0;
}

bool ProfileFileSystem::sync(FILE *file)
{
    // fsync reaches only what the kernel already has, so the stream must be flushed before this.
    return ::fsync(::fileno(file)) == 0;
}

bool ProfileFileSystem::close(FILE *file)
{
    // fclose releases the stream even when it fails, so the pointer must not be used again either
    // way.
    return std::fclose(file) == 0;
}

bool ProfileFileSystem::rename(const QByteArray &from, const QByteArray &to)
{
    return ::rename(from.constData(), to.constData()) == 0;
}

bool ProfileFileSystem::syncDirectory(const QByteArray &dir)
{
    const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Some file systems cannot sync a directory; the rename is then as durable as it gets.
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    const int error = errno;
    ::close(fd);
    errno = error;
    return ok;
}

bool ProfileFileSystem::remove(const QByteArray &path)
{
    return ::unlink(path.constData()) == 0;
}

ProfileFileSystem &ProfileFileSystem::standard()
{
    // Made on the first call and shared from then on; callers get a reference and must not delete
    // it.
    static ProfileFileSystem fs;
    return fs;
}

// ---------------------------------------------------------------------------
// The file's lines.

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArray trimBlanks(const QByteArray &bytes)
{
    qsizetype begin = 0;
    qsizetype end = bytes.size();
    while (begin < end && isBlank(bytes.at(begin)))
        ++begin;
    while (end > begin && isBlank(bytes.at(end - 1)))
        --end;
    return bytes.mid(begin, end - begin);
}

QByteArray unquote(const QByteArray &value)
{
    // A single quote mark is its own first and last byte, and the length test leaves it alone.
    // Only one pair comes off, which writeString relies on when it adds a pair around a value that
    // has quotes of its own.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

constexpr QByteArrayView ByteOrderMark("\xEF\xBB\xBF");

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A name for the new file beside the old one, hidden and unlikely to be taken.
QByteArray temporaryName(const QByteArray &dir, const QByteArray &base)
{
    const quint32 tag = QRandomGenerator::global()->generate();
    // With the base cut to 200 bytes, the name is at most 214 bytes long (two dots, eight hex
    // digits and ".tmp" added), within the usual limit of 255. Being in the target's own folder
    // keeps the later rename within one directory.
    return dir + "/." + base.left(200) + "." + QByteArray::number(tag, 16) + ".tmp";
}

// The temporary file while a commit runs: closed and removed unless it took
// the old file's place.
struct PendingFile
{
    ProfileFileSystem &fs;
    // Stays empty until create has succeeded, so that the destructor cannot remove a file which
    // this commit did not make.
    QByteArray path;
    FILE *file = nullptr;
    bool renamed = false;

    ~PendingFile()
    {
        // Only reached on a failure that is already being reported.
        if (file)
            fs.close(file);
        if (!renamed && !path.isEmpty())
            fs.remove(path);
    }
};

} // namespace

ProfileFile::ProfileFile(const QString &fileName, ProfileFileSystem &fileSystem)
    : m_fileName(fileName), m_path(resolve(fileName)), m_fs(fileSystem)
{
    QByteArray data;
    switch (m_fs.read(FilePath::toNative(m_path), data)) {
    case ProfileFileSystem::ReadResult::Read:
        break;
    case ProfileFileSystem::ReadResult::Missing:
        // A missing file is no error: there are no lines, reads give their defaults, and the first
        // save creates it.
        return;
    case ProfileFileSystem::ReadResult::Failed:
        // Reads as empty, but close() must not replace content it never saw.
        m_readError = errno;
        m_readFailed = true;
        return;
    }

    // An editor may have begun the file with a UTF-8 byte-order mark. It is no
    // part of the first line, or a section there would go unseen, and the
    // save puts it back.
    qsizetype start = 0;
    if (data.startsWith(ByteOrderMark)) {
        m_byteOrderMark = true;
        start = ByteOrderMark.size();
    }
    bool styleKnown = false;
    while (start < data.size()) {
        const qsizetype newline = data.indexOf('\n', start);
        // The last line may lack a line feed; its empty line end records that, so that an
        // unchanged line is written back as it was.
        if (newline < 0) {
            m_lines.push_back(parseLine(data.mid(start), QByteArray()));
            break;
        }
        QByteArray text = data.mid(start, newline - start);
        QByteArray eol = "\n";
        if (text.endsWith('\r')) {
            text.chop(1);
            eol = "\r\n";
        }
        // The first line end found sets the style for lines added later. Existing lines keep their
        // own, even in a file that mixes both.
        if (!styleKnown) {
            m_eol = eol;
            styleKnown = true;
        }
        m_lines.push_back(parseLine(std::move(text), std::move(eol)));
        start = newline + 1;
    }
}

ProfileFile::Line ProfileFile::parseLine(QByteArray text, QByteArray eol)
{
    Line line{std::move(text), std::move(eol), Kind::Other, QString()};
    const QByteArray trimmed = trimBlanks(line.text);
    // Tested before the equals sign, so "[a=b]" is a section and not a key.
    if (trimmed.startsWith('[')) {
        qsizetype close = trimmed.indexOf(']');
        // Without a closing bracket the name runs to the end of the line: for "[abc" close becomes
        // 4, and the three bytes after the bracket are taken.
        if (close < 0)
            close = trimmed.size();
        line.kind = Kind::Section;
        line.name = Gbk::decode(trimBlanks(trimmed.mid(1, close - 1)));
    } else if (const qsizetype eq = line.text.indexOf('='); eq >= 0) {
        line.kind = Kind::Key;
        // The first equals sign divides the line, so "a=b=c" is the key "a" with the value "b=c".
        line.name = Gbk::decode(trimBlanks(line.text.left(eq)));
    }
    return line;
}

// The first section with the name wins, compared without regard to case; a later one of the same
// name is not looked at. The range runs from the header line to just before the next header or the
// end of the file.
ProfileFile::Range ProfileFile::findSection(const QString &section) const
{
    const qsizetype n = static_cast<qsizetype>(m_lines.size());
    for (qsizetype i = 0; i < n; ++i) {
        const Line &line = m_lines[static_cast<size_t>(i)];
        if (line.kind != Kind::Section || !sameName(line.name, section))
            continue;
        qsizetype end = i + 1;
        while (end < n && m_lines[static_cast<size_t>(end)].kind != Kind::Section)
            ++end;
        return {i, end};
    }
    return {-1, n};
}

qsizetype ProfileFile::findKey(const Range &range, const QString &key) const
{
    for (qsizetype i = range.header + 1; i < range.end; ++i) {
        const Line &line = m_lines[static_cast<size_t>(i)];
        if (line.kind == Kind::Key && sameName(line.name, key))
            return i;
    }
    return -1;
}

QString ProfileFile::readString(const QString &section, const QString &key,
                                const QString &defaultValue) const
{
    const Range range = findSection(section);
    if (range.header < 0)
        return defaultValue;
    const qsizetype index = findKey(range, key);
    if (index < 0)
        return defaultValue;
    const QByteArray &text = m_lines[static_cast<size_t>(index)].text;
    QByteArray value = unquote(trimBlanks(text.mid(text.indexOf('=') + 1)));
    // The limit counts bytes of the unquoted, still encoded value, not characters.
    value.truncate(MaxValueBytes);
    return Gbk::decode(value);
}

void ProfileFile::writeString(const QString &section, const QString &key, const QString &value)
{
    // A line feed would end the value and start a line of its own.
    QString oneLine = value;
    oneLine.replace(u'\n', u' ');
    // Encoded before the quoting test, because readString too trims and unquotes bytes. A value of
    // two spaces, for example, goes out as those two spaces in double quotes.
    QByteArray valueBytes = Gbk::encode(oneLine);
    // Reading drops blanks at either end, one pair of enclosing quotes and a
    // carriage return before the line feed; a value that would lose any of
    // them goes out in one more pair of quotes, so that it reads back as it is.
    if (unquote(trimBlanks(valueBytes)) != valueBytes || valueBytes.endsWith('\r'))
        valueBytes = '"' + valueBytes + '"';

    Range range = findSection(section);
    if (range.header < 0) {
        // The last line may have no line end; without one, the new header would be joined to it.
        if (!m_lines.empty() && m_lines.back().eol.isEmpty())
            m_lines.back().eol = m_eol;
        m_lines.push_back(parseLine("[" + Gbk::encode(section) + "]", m_eol));
        range = {static_cast<qsizetype>(m_lines.size()) - 1,
                 static_cast<qsizetype>(m_lines.size())};
    }

    const qsizetype index = findKey(range, key);
    if (index >= 0) {
        Line &line = m_lines[static_cast<size_t>(index)];
        // The key keeps its spelling from the file and the line its own line end, but blanks
        // around the name go: "Key = old" becomes "Key=new".
        line.text = trimBlanks(line.text.left(line.text.indexOf('='))) + '=' + valueBytes;
    } else {
        // After the section's last line that holds anything, so that blank
        // lines before the next section stay where they are.
        qsizetype after = range.header;
        for (qsizetype i = range.header + 1; i < range.end; ++i)
            if (!trimBlanks(m_lines[static_cast<size_t>(i)].text).isEmpty())
                after = i;
        // This reference is finished with before the insert below, which may move the lines and
        // leave it dangling.
        Line &previous = m_lines[static_cast<size_t>(after)];
        if (previous.eol.isEmpty())
            previous.eol = m_eol;
        m_lines.insert(m_lines.begin() + after + 1,
                       parseLine(Gbk::encode(key) + '=' + valueBytes, m_eol));
    }
    m_dirty = true;
}

QByteArray ProfileFile::content() const
{
    QByteArray bytes = m_byteOrderMark ? ByteOrderMark.toByteArray() : QByteArray();
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const Line &line = m_lines[i];
        bytes += line.text;
        // Only the last line may go without a line end; anywhere else m_eol fills in, so that two
        // lines never run together.
        bytes += line.eol.isEmpty() && i + 1 < m_lines.size() ? m_eol : line.eol;
    }
    return bytes;
}

void ProfileFile::close()
{
    if (!m_dirty)
        return;
    // Reached only when there is something to save, so a file that could not be read does no harm
    // to a program that merely reads settings.
    if (m_readFailed)
        fail(QStringLiteral("reading"), FilePath::toNative(m_path), m_readError);
    commit();
    // Cleared only once commit has returned. A failed save throws before this, and the changes
    // stay marked for another close.
    m_dirty = false;
}

void ProfileFile::commit()
{
    QByteArray target = FilePath::toNative(m_path);

    // Through a symbolic link, the file it points to is the one replaced.
    struct stat st;
    if (::lstat(target.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
        // realpath allocates the result, hence the free. If it fails, as for a link that leads
        // nowhere, target remains the link's own path.
        if (char *real = ::realpath(target.constData(), nullptr)) {
            target = real;
            std::free(real);
        }
    }
    // The new file gets the old one's permissions; a first file the usual ones.
    std::optional<mode_t> keepMode;
    // Only the nine permission bits are carried over, not the set-user-ID, set-group-ID or sticky
    // bits.
    if (::stat(target.constData(), &st) == 0)
        keepMode = st.st_mode & 0777;

    const qsizetype slash = target.lastIndexOf('/');
    // "/a/b" gives the folder "/a", "/b" gives "/", and a bare "b" gives ".".
    const QByteArray dir = slash > 0 ? target.left(slash) : QByteArray(slash == 0 ? "/" : ".");
    const QByteArray base = target.mid(slash + 1);

    // Each step that fails ends the save with the errno it left, before
    // anything else can change it.
    const auto step = [this](const QString &what, const QByteArray &subject, auto call) {
        if (!call()) {
            const int error = errno;
            fail(what, subject, error);
        }
    };

    step(QStringLiteral("creating the directory"), dir, [&] { return m_fs.makeDirectory(dir); });

    PendingFile pending{m_fs, QByteArray()};
    int createError = 0;
    // Only a name already taken is worth another try, with a fresh random tag; any other error
    // would come back each time. errno is copied right after create, before other calls can change
    // it.
    for (int attempt = 0; attempt < 100 && !pending.file; ++attempt) {
        const QByteArray name = temporaryName(dir, base);
        pending.file = m_fs.create(name, keepMode);
        createError = errno;
        if (pending.file)
            pending.path = name;
        else if (createError != EEXIST)
            break;
    }
    if (!pending.file)
        fail(QStringLiteral("creating a new file in"), dir, createError);

    step(QStringLiteral("writing"), pending.path,
         [&] { return m_fs.write(pending.file, content()); });
    step(QStringLiteral("flushing"), pending.path, [&] { return m_fs.flush(pending.file); });
    // The content has to be on the disk before the rename; otherwise a crash could leave the
    // target's name on a file whose data never arrived.
    step(QStringLiteral("syncing"), pending.path, [&] { return m_fs.sync(pending.file); });
    FILE *file = pending.file;
    // Let go of before closing, since the stream is gone even if closing fails and the destructor
    // would close it a second time.
    pending.file = nullptr;
    step(QStringLiteral("closing"), pending.path, [&] { return m_fs.close(file); });
    step(QStringLiteral("renaming %1 to").arg(FilePath::fromNative(pending.path)), target,
         [&] { return m_fs.rename(pending.path, target); });
    // From here the new content is in place and there is no temporary file to remove. If syncing
    // the directory then fails, the save is still reported as failed, although readers already see
    // the new file.
    pending.renamed = true;
    step(QStringLiteral("syncing the directory"), dir, [&] { return m_fs.syncDirectory(dir); });
}

// Always throws, and callers count on not getting control back. The error number is passed in
// because errno may have changed since the step that failed.
void ProfileFile::fail(const QString &step, const QByteArray &subject, int error) const
{
    const QString reason =
        QStringLiteral("%1 %2: %3")
            .arg(step, FilePath::fromNative(subject), QString::fromLocal8Bit(std::strerror(error)));
    qWarning("velmora: %s", qPrintable(reason));
    throw EProfileWriteError(m_fileName, reason);
}

QString ProfileFile::configDirectory()
{
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative path is treated as if the variable were unset, as the XDG base directory rules
    // ask.
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return QDir::cleanPath(xdg);
    return QDir::homePath() + QStringLiteral("/.config");
}

QString ProfileFile::resolve(const QString &fileName)
{
    // A slash marks a path to use as given: "velmini" lies in the configuration directory,
    // "./velmini" in the working folder. LayoutLock resolves names through here too, so a change
    // moves the lock along with the file.
    if (fileName.contains(u'/'))
        return fileName;
    return configDirectory() + u'/' + fileName;
}
