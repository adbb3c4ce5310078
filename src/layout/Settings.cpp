#include "Settings.h"

#include "ProfileFile.h"
#include "StrToInt.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

const QString Section = QStringLiteral("config");

// Line keys carry two digits (x01), font keys a plain index (fontname0).
QString lineKey(const char *prefix, int n)
{
    return QLatin1StringView(prefix) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString fontKey(const char *prefix, int n)
{
    return QLatin1StringView(prefix) + QString::number(n);
}

TPrintFont &font(TCardLayout &layout, int n)
{
    return n == 0 ? layout.AllLinesFont : layout.line(n).Font;
}

const TPrintFont &font(const TCardLayout &layout, int n)
{
    return n == 0 ? layout.AllLinesFont : layout.line(n).Font;
}

int readInteger(const ProfileFile &ini, const QString &key, int defaultValue)
{
    return StrToIntDef(ini.readString(Section, key, QString()), defaultValue);
}

bool isAsciiUpper(char16_t c)
{
    return c >= u'A' && c <= u'Z';
}

} // namespace

QString SettingsFileNameFor(const QString &executablePath)
{
    // 1. The part after the last directory separator (or drive colon).
    qsizetype cut = -1;
    for (const char16_t separator : {u'\\', u':', u'/'})
        cut = std::max(cut, executablePath.lastIndexOf(QChar(separator)));
    QString name = executablePath.mid(cut + 1);

    // 2. Lower-case A to Z only.
    for (QChar &c : name)
        if (isAsciiUpper(c.unicode()))
            c = QChar(c.unicode() + (u'a' - u'A'));

    // 3. Off with the last three characters (a surrogate pair is one), then "ini".
    qsizetype end = name.size();
    for (int removed = 0; removed < 3 && end > 0; ++removed) {
        --end;
        if (end > 0 && name.at(end).isLowSurrogate() && name.at(end - 1).isHighSurrogate())
            --end;
    }
    return name.left(end) + QStringLiteral("ini");
}

QString SettingsFileName()
{
    return SettingsFileNameFor(QCoreApplication::applicationFilePath());
}

QString SettingsFilePath(const QString &bareName)
{
    return ProfileFile::resolve(bareName);
}

TCardLayout LoadLayout(const QString &fileName)
{
    // Every default comes from a fresh layout.
    TCardLayout layout;
    ProfileFile ini(fileName);
    const auto text = [&](const QString &key, const QString &defaultValue) {
        return ini.readString(Section, key, defaultValue);
    };

    layout.XOffset = text(QStringLiteral("xoffset"), layout.XOffset);
    layout.YOffset = text(QStringLiteral("yoffset"), layout.YOffset);
    for (int n = 1; n <= TCardLayout::LineCount; ++n) {
        TPrintLine &line = layout.line(n);
        // Only the lowest 8 bits count: 256 disables, 2 and -1 enable.
        line.Enabled = (readInteger(ini, lineKey("line", n), line.Enabled ? 1 : 0) & 0xFF) != 0;
    }
    for (int n = 1; n <= TCardLayout::LineCount; ++n)
        layout.line(n).X = text(lineKey("x", n), layout.line(n).X);
    for (int n = 1; n <= TCardLayout::LineCount; ++n)
        layout.line(n).Y = text(lineKey("y", n), layout.line(n).Y);
    for (int n = 1; n <= TCardLayout::LineCount; ++n)
        layout.line(n).Text = text(lineKey("w", n), layout.line(n).Text);
    for (int n = 0; n <= TCardLayout::LineCount; ++n) {
        // An empty face name is never applied; the font keeps the one it had.
        TPrintFont &f = font(layout, n);
        const QString name = text(fontKey("fontname", n), f.Name);
        if (!name.isEmpty())
            f.Name = name;
    }
    for (int n = 0; n <= TCardLayout::LineCount; ++n)
        font(layout, n).Size = readInteger(ini, fontKey("fontsize", n), font(layout, n).Size);

    ini.close();
    return layout;
}

void SaveLayout(const TCardLayout &layout, const QString &fileName)
{
    SaveLayout(layout, fileName, ProfileFileSystem::standard());
}

void SaveLayout(const TCardLayout &layout, const QString &fileName, ProfileFileSystem &fileSystem)
{
    ProfileFile ini(fileName, fileSystem);
    const auto write = [&](const QString &key, const QString &value) {
        ini.writeString(Section, key, value);
    };

    write(QStringLiteral("xoffset"), layout.XOffset);
    write(QStringLiteral("yoffset"), layout.YOffset);
    for (int n = 1; n <= TCardLayout::LineCount; ++n)
        write(lineKey("line", n),
              layout.line(n).Enabled ? QStringLiteral("1") : QStringLiteral("0"));
    for (int n = 1; n <= TCardLayout::LineCount; ++n)
        write(lineKey("x", n), layout.line(n).X);
    for (int n = 1; n <= TCardLayout::LineCount; ++n)
        write(lineKey("y", n), layout.line(n).Y);
    for (int n = 1; n <= TCardLayout::LineCount; ++n)
        write(lineKey("w", n), layout.line(n).Text);
    for (int n = 0; n <= TCardLayout::LineCount; ++n)
        write(fontKey("fontname", n), font(layout, n).Name);
    for (int n = 0; n <= TCardLayout::LineCount; ++n)
        write(fontKey("fontsize", n), QString::number(font(layout, n).Size));

    ini.close();
}
