// The settings file reader and LoadLayout on any bytes. What loads, saved and
// loaded again, is the same layout, both when saved over the file it came
// from (whose other lines stay) and when saved as a new file; and a new file
// holds the 64 keys in their order.
#include "FuzzCheck.h"
#include "ProfileFile.h"
#include "Settings.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {

// A private directory, in memory where the machine has one: every run writes
// and replaces files.
const QString &scratch()
{
    static const QString dir = [] {
        const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm")
                                                                       : QDir::tempPath();
        const QString path =
            base + QStringLiteral("/velmora-fuzz-settings-%1").arg(qint64(::getpid()));
        QDir().mkpath(path);
        return path;
    }();
    return dir;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        std::abort();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        std::abort();
    return f.readAll();
}

QString describe(const TCardLayout &layout)
{
    QString out = QStringLiteral("xoffset=%1 yoffset=%2 font0=%3/%4")
                      .arg(FuzzCheck::show(layout.XOffset), FuzzCheck::show(layout.YOffset),
                           FuzzCheck::show(layout.AllLinesFont.Name))
                      .arg(layout.AllLinesFont.Size);
    for (int n = 1; n <= TCardLayout::LineCount; ++n) {
        const TPrintLine &l = layout.line(n);
        out += QStringLiteral("\n    %1: %2 x=%3 y=%4 w=%5 font=%6/%7")
                   .arg(n)
                   .arg(l.Enabled)
                   .arg(FuzzCheck::show(l.X), FuzzCheck::show(l.Y), FuzzCheck::show(l.Text),
                        FuzzCheck::show(l.Font.Name))
                   .arg(l.Font.Size);
    }
    return out;
}

const char *const KeyOrder[] = {
    "xoffset",    "yoffset",   "line01",    "line02",     "line03",    "line04",    "line05",
    "line06",     "line07",    "line08",    "line09",     "line10",    "x01",       "x02",
    "x03",        "x04",       "x05",       "x06",        "x07",       "x08",       "x09",
    "x10",        "y01",       "y02",       "y03",        "y04",       "y05",       "y06",
    "y07",        "y08",       "y09",       "y10",        "w01",       "w02",       "w03",
    "w04",        "w05",       "w06",       "w07",        "w08",       "w09",       "w10",
    "fontname0",  "fontname1", "fontname2", "fontname3",  "fontname4", "fontname5", "fontname6",
    "fontname7",  "fontname8", "fontname9", "fontname10", "fontsize0", "fontsize1", "fontsize2",
    "fontsize3",  "fontsize4", "fontsize5", "fontsize6",  "fontsize7", "fontsize8", "fontsize9",
    "fontsize10",
};

// A file the program creates: the section line, then one line per key.
bool hasKeysInOrder(const QByteArray &file)
{
    const QList<QByteArray> lines = file.split('\n');
    if (lines.size() != 1 + 64 + 1 || lines.front() != "[config]" || !lines.back().isEmpty())
        return false;
    for (int i = 0; i < 64; ++i)
        if (!lines[i + 1].startsWith(QByteArray(KeyOrder[i]) + '='))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = scratch() + QStringLiteral("/velmora.ini");
    const QString fresh = scratch() + QStringLiteral("/fresh.ini");
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    writeFile(path, input);
    QFile::remove(fresh);

    const TCardLayout loaded = LoadLayout(path);
    FUZZ_CHECK(!loaded.AllLinesFont.Name.isEmpty(), describe(loaded));
    for (int n = 1; n <= TCardLayout::LineCount; ++n)
        FUZZ_CHECK(!loaded.line(n).Font.Name.isEmpty(), describe(loaded));

    SaveLayout(loaded, path);
    const TCardLayout again = LoadLayout(path);
    FUZZ_CHECK(again == loaded, QStringLiteral("saved over the file:\n  first  %1\n  second %2")
                                    .arg(describe(loaded), describe(again)));

    SaveLayout(loaded, fresh);
    const QByteArray written = readFile(fresh);
    FUZZ_CHECK(hasKeysInOrder(written), FuzzCheck::show(written));
    const TCardLayout reread = LoadLayout(fresh);
    FUZZ_CHECK(reread == loaded, QStringLiteral("saved as a new file:\n  first  %1\n  second %2")
                                     .arg(describe(loaded), describe(reread)));

    // A second save of the same layout changes nothing.
    const QByteArray once = readFile(path);
    SaveLayout(loaded, path);
    FUZZ_CHECK(readFile(path) == once, FuzzCheck::show(once));
    return 0;
}
