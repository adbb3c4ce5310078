#include "Settings.h"

#include "ProfileFile.h"
#include "StrToInt.h"

#include <QCoreApplication>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

const QString Section = QStringLiteral("config");
const QString Extras = QStringLiteral("velmora");

// The keys of a line's box in the section of our own, all lower case like
// the file's others.
QString boxKey(const char *prefix, int n)
{
    return QLatin1StringView(prefix) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The keys of our own section in writing order: the ink, then per line its
// box's width, alignment, fit and least size, and its colour.
struct ExtraKey
{
    QString TLineBox::*field; // none: the ink (n 0) or the line's colour
    int n;
    QString name;
};

const std::vector<ExtraKey> &extraKeys()
{
    static const std::vector<ExtraKey> keys = [] {
        std::vector<ExtraKey> table{{nullptr, 0, QStringLiteral("ink")}};
        for (int n = 1; n <= TCardLayout::LineCount; ++n) {
            for (const auto &[field, prefix] : {std::pair{&TLineBox::Width, "box"},
                                                {&TLineBox::Align, "align"},
                                                {&TLineBox::Fit, "fit"},
                                                {&TLineBox::MinSize, "minsize"}})
                table.push_back({field, n, boxKey(prefix, n)});
            table.push_back({nullptr, n, boxKey("colour", n)});
        }
        return table;
    }();
    return keys;
}

template <typename Layout> auto &extraOf(Layout &layout, const ExtraKey &key)
{
    if (key.field)
        return layout.box(key.n).*key.field;
    return key.n == 0 ? layout.Ink : layout.colour(key.n);
}

void readExtras(const ProfileFile &ini, TCardLayout &layout)
{
    for (const ExtraKey &key : extraKeys())
        extraOf(layout, key) = ini.readString(Extras, key.name, QString());
}

// The keys of item n: itemNN (its kind), itemNNx, itemNNy, itemNNwidth,
// itemNNheight, itemNNtext, itemNNlevel and itemNNfit.
const std::pair<QString TCardItem::*, const char *> ItemKeys[] = {
    {&TCardItem::Kind, ""},       {&TCardItem::X, "x"},           {&TCardItem::Y, "y"},
    {&TCardItem::Width, "width"}, {&TCardItem::Height, "height"}, {&TCardItem::Text, "text"},
    {&TCardItem::Level, "level"}, {&TCardItem::Fit, "fit"}};

QString itemKey(int n, const char *suffix)
{
    return boxKey("item", n) + QLatin1StringView(suffix);
}

// The items' keys, the lines' skipemptyNN and the run's serialstart.
void readItems(const ProfileFile &ini, TCardLayout &layout)
{
    for (int n = 1; n <= TCardLayout::ItemCount; ++n)
        for (const auto &[field, suffix] : ItemKeys)
            layout.item(n).*field = ini.readString(Extras, itemKey(n, suffix), QString());
    for (int n = 1; n <= TCardLayout::LineCount; ++n)
        layout.SkipEmpty.at(size_t(n - 1)) =
            StrToIntDef(ini.readString(Extras, boxKey("skipempty", n), QString()), 0) != 0;
    layout.SerialStart = ini.readString(Extras, QStringLiteral("serialstart"), QString());
}

void readSheet(const ProfileFile &ini, TCardSheet &sheet)
{
    for (const auto &[text, key] : {std::pair{&sheet.Name, "sheet"},
                                    {&sheet.Paper, "sheetpaper"},
                                    {&sheet.Rows, "sheetrows"},
                                    {&sheet.Columns, "sheetcolumns"},
                                    {&sheet.CardWidth, "cardwidth"},
                                    {&sheet.CardHeight, "cardheight"},
                                    {&sheet.PitchX, "pitchx"},
                                    {&sheet.PitchY, "pitchy"},
                                    {&sheet.MarginTop, "margintop"},
                                    {&sheet.MarginLeft, "marginleft"},
                                    {&sheet.CropMarks, "cropmarks"}})
        *text = ini.readString(Extras, QLatin1StringView(key), QString());
}

// What a key holds, which decides how it is read and written.
enum class Field
{
    XOffset,
    YOffset,
    Enabled,
    X,
    Y,
    Text,
    FontName,
    FontSize
};

struct Key
{
    Field field;
    int n; // line 1..10, font 0..10 (0 is all lines), 0 for the offsets
    QString name;
};

// The 64 keys in reading order, which is also writing order. Line keys carry
// two digits (x01), font keys a plain index (fontname0).
const std::vector<Key> &settingsKeys()
{
    static const std::vector<Key> keys = [] {
        std::vector<Key> table{{Field::XOffset, 0, QStringLiteral("xoffset")},
                               {Field::YOffset, 0, QStringLiteral("yoffset")}};
        for (const auto &[field, prefix] : {std::pair{Field::Enabled, "line"},
                                            {Field::X, "x"},
                                            {Field::Y, "y"},
                                            {Field::Text, "w"}})
            for (int n = 1; n <= TCardLayout::LineCount; ++n)
                table.push_back({field, n,
                                 QLatin1StringView(prefix) +
                                     QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'))});
        for (const auto &[field, prefix] :
             {std::pair{Field::FontName, "fontname"}, {Field::FontSize, "fontsize"}})
            for (int n = 0; n <= TCardLayout::LineCount; ++n)
                table.push_back({field, n, QLatin1StringView(prefix) + QString::number(n)});
        return table;
    }();
    return keys;
}

template <typename Layout> // TCardLayout, const or not
auto &fontOf(Layout &layout, const Key &key)
{
    return key.n == 0 ? layout.AllLinesFont : layout.line(key.n).Font;
}

// The text behind a text key: an offset, or a line's X, Y or text.
template <typename Layout> auto &textOf(Layout &layout, const Key &key)
{
    if (key.field == Field::XOffset)
        return layout.XOffset;
    if (key.field == Field::YOffset)
        return layout.YOffset;
    auto &line = layout.line(key.n);
    return key.field == Field::X ? line.X : key.field == Field::Y ? line.Y : line.Text;
}

void readKey(const ProfileFile &ini, const Key &key, TCardLayout &layout)
{
    const auto integer = [&](int defaultValue) {
        return StrToIntDef(ini.readString(Section, key.name, QString()), defaultValue);
    };
    switch (key.field) {
    case Field::XOffset:
    case Field::YOffset:
    case Field::X:
    case Field::Y:
    case Field::Text: {
        QString &text = textOf(layout, key);
        text = ini.readString(Section, key.name, text);
        break;
    }
    case Field::Enabled: {
        // Only the lowest 8 bits count: 256 disables, 2 and -1 enable.
        bool &enabled = layout.line(key.n).Enabled;
        enabled = (integer(enabled ? 1 : 0) & 0xFF) != 0;
        break;
    }
    case Field::FontName: {
        // An empty face name is never applied; the font keeps the one it had.
        TPrintFont &font = fontOf(layout, key);
        const QString name = ini.readString(Section, key.name, font.Name);
        if (!name.isEmpty())
            font.Name = name;
        break;
    }
    case Field::FontSize: {
        int &size = fontOf(layout, key).Size;
        size = integer(size);
        break;
    }
    }
}

QString valueOf(const TCardLayout &layout, const Key &key)
{
    switch (key.field) {
    case Field::XOffset:
    case Field::YOffset:
    case Field::X:
    case Field::Y:
    case Field::Text:
        return textOf(layout, key);
    case Field::Enabled:
        return layout.line(key.n).Enabled ? QStringLiteral("1") : QStringLiteral("0");
    case Field::FontName:
        return fontOf(layout, key).Name;
    case Field::FontSize:
        return QString::number(fontOf(layout, key).Size);
    }
    Q_UNREACHABLE();
    return QString();
}

// Writes the keys the filter picks, by one atomic save.
template <typename Filter>
void writeKeys(const TCardLayout &layout, const QString &fileName, ProfileFileSystem &fileSystem,
               Filter picked)
{
    ProfileFile ini(fileName, fileSystem);
    for (const Key &key : settingsKeys())
        if (picked(key))
            ini.writeString(Section, key.name, valueOf(layout, key));
    ini.close();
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

QString ExtrasSection()
{
    return Extras;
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
    for (const Key &key : settingsKeys())
        readKey(ini, key, layout);
    readExtras(ini, layout);
    readItems(ini, layout);
    readSheet(ini, layout.Sheet);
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
    for (const Key &key : settingsKeys())
        ini.writeString(Section, key.name, valueOf(layout, key));
    ini.close();
}

void SaveOffsets(const QString &xOffset, const QString &yOffset, const QString &fileName)
{
    SaveOffsets(xOffset, yOffset, fileName, ProfileFileSystem::standard());
}

void SaveOffsets(const QString &xOffset, const QString &yOffset, const QString &fileName,
                 ProfileFileSystem &fileSystem)
{
    TCardLayout offsets;
    offsets.XOffset = xOffset;
    offsets.YOffset = yOffset;
    writeKeys(offsets, fileName, fileSystem, [](const Key &key) {
        return key.field == Field::XOffset || key.field == Field::YOffset;
    });
}

QStringList ChangedKeys(const TCardLayout &before, const TCardLayout &after)
{
    QStringList names;
    for (const Key &key : settingsKeys())
        if (valueOf(before, key) != valueOf(after, key))
            names << key.name;
    return names;
}

void SaveChangedKeys(const TCardLayout &before, const TCardLayout &after, const QString &fileName)
{
    SaveChangedKeys(before, after, fileName, ProfileFileSystem::standard());
}

void SaveChangedKeys(const TCardLayout &before, const TCardLayout &after, const QString &fileName,
                     ProfileFileSystem &fileSystem)
{
    ProfileFile ini(fileName, fileSystem);
    for (const Key &key : settingsKeys())
        if (valueOf(before, key) != valueOf(after, key))
            ini.writeString(Section, key.name, valueOf(after, key));
    // A file without our section gains only the keys that were set.
    for (const ExtraKey &key : extraKeys())
        if (extraOf(before, key) != extraOf(after, key))
            ini.writeString(Extras, key.name, extraOf(after, key));
    for (int n = 1; n <= TCardLayout::ItemCount; ++n)
        for (const auto &[field, suffix] : ItemKeys)
            if (before.item(n).*field != after.item(n).*field)
                ini.writeString(Extras, itemKey(n, suffix), after.item(n).*field);
    ini.close();
}
