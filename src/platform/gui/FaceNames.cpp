#include "FaceNames.h"

#include <QCollator>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <fontconfig/fontconfig.h>
#include <memory>

namespace {

struct FaceMapping
{
    const char16_t *windowsName;
    const char *family;
    // The Windows name the font dialogs list it under; none when it is listed
    // under its own.
    const char16_t *listedAs = nullptr;
};

// 宋体 is a Song (Ming) face; a Hei face in its place turns every line into 黑体
// for a Chinese reader.
constexpr const char *songFamily = "AR PL UMing CN";
constexpr const char *heiFamily = "WenQuanYi Zen Hei";
constexpr const char *kaiFamily = "AR PL UKai CN";
constexpr const char *sansFamily = "DejaVu Sans";
// Metric-compatible with Arial, Times New Roman and Courier New.
constexpr const char *arialFamily = "Liberation Sans";
constexpr const char *timesFamily = "Liberation Serif";
constexpr const char *courierFamily = "Liberation Mono";

const FaceMapping mappings[] = {
    {u"宋体", songFamily},
    {u"SimSun", songFamily, u"宋体"},
    {u"新宋体", songFamily},
    {u"NSimSun", songFamily, u"新宋体"},
    {u"黑体", heiFamily},
    {u"SimHei", heiFamily, u"黑体"},
    {u"楷体", kaiFamily},
    {u"KaiTi", kaiFamily, u"楷体"},
    {u"楷体_GB2312", kaiFamily, u"楷体"},
    {u"KaiTi_GB2312", kaiFamily, u"楷体"},
    {u"MS Sans Serif", sansFamily},
    {u"Microsoft Sans Serif", sansFamily},
    {u"MS Shell Dlg", sansFamily, u"MS Sans Serif"},
    {u"MS Shell Dlg 2", sansFamily, u"MS Sans Serif"},
    {u"Arial", arialFamily},
    {u"Times New Roman", timesFamily},
    {u"Courier New", courierFamily},
};

// The Song face's bitmaps: one-bit glyphs from 11 to 16 pixels, which is how
// 宋体 looks at its usual sizes on the desktop the program comes from. Smoothed,
// its thin strokes at these sizes turn grey and blurred.
constexpr int songBitmapsFrom = 11;
constexpr int songBitmapsTo = 16;

// Font configuration languages for the locale, best first ("zh-cn", "zh").
QStringList fontLanguages(const QLocale &locale)
{
    const QString name = locale.name().toLower().replace(u'_', u'-');
    QStringList languages = {name};
    if (locale.language() == QLocale::Chinese) {
        // The Chinese names of families are in one of these two forms.
        languages << (locale.script() == QLocale::TraditionalChineseScript
                          ? QStringLiteral("zh-tw")
                          : QStringLiteral("zh-cn"));
    }
    languages << name.section(u'-', 0, 0);
    return languages;
}

struct FamilyNames
{
    QStringList names; // the first is the one Qt lists
    QString local;     // the one in the locale's language, if any
    qsizetype localRank = -1;
};

QString fontString(FcPattern *font, const char *object, int index)
{
    FcChar8 *value = nullptr;
    if (FcPatternGetString(font, object, index, &value) != FcResultMatch)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char *>(value));
}

// Every family's names as fontconfig has them, keyed by the name Qt lists (in
// lower case, as Qt matches family names without case).
QHash<QString, FamilyNames> familyNames(const QStringList &languages)
{
    QHash<QString, FamilyNames> families;
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> all(FcPatternCreate(),
                                                                      FcPatternDestroy);
    const std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(
        FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, nullptr), FcObjectSetDestroy);
    const std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(
        all && objects ? FcFontList(nullptr, all.get(), objects.get()) : nullptr, FcFontSetDestroy);
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcPattern *font = fonts->fonts[i];
        const QString firstLanguage = fontString(font, FC_FAMILYLANG, 0);
        for (int k = 0;; ++k) {
            const QString name = fontString(font, FC_FAMILY, k);
            if (name.isNull())
                break;
            FamilyNames &family = families[fontString(font, FC_FAMILY, 0).toLower()];
            const QString language = fontString(font, FC_FAMILYLANG, k).toLower();
            // A further name in the first one's language names a subfamily (a
            // width, a weight), which Qt lists or matches as a family of its own.
            if (k > 0 && language.compare(firstLanguage, Qt::CaseInsensitive) == 0)
                continue;
            if (!family.names.contains(name))
                family.names.append(name);
            const qsizetype rank = languages.indexOf(language);
            if (rank >= 0 && (family.localRank < 0 || rank < family.localRank)) {
                family.local = name;
                family.localRank = rank;
            }
        }
    }
    return families;
}

void addOrMerge(QList<FaceNames::ListedFace> &faces, FaceNames::ListedFace face)
{
    for (FaceNames::ListedFace &listed : faces) {
        if (listed.name.compare(face.name, Qt::CaseInsensitive) == 0) {
            for (const QString &other : std::as_const(face.otherNames)) {
                if (!listed.otherNames.contains(other, Qt::CaseInsensitive))
                    listed.otherNames.append(other);
            }
            return;
        }
    }
    faces.append(std::move(face));
}

} // namespace

namespace FaceNames {

void install()
{
    for (const FaceMapping &m : mappings) {
        const QString name = QString::fromUtf16(m.windowsName);
        // Replace, not add: a substitution list of fontconfig's own must not win.
        QFont::removeSubstitutions(name);
        QFont::insertSubstitution(name, QString::fromLatin1(m.family));
    }
}

QString resolve(const QString &faceName)
{
    for (const FaceMapping &m : mappings) {
        if (faceName.compare(QString::fromUtf16(m.windowsName), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(m.family);
    }
    return faceName;
}

bool drawnFromBitmaps(const QString &faceName, int pixelHeight)
{
    return resolve(faceName).compare(QLatin1String(songFamily), Qt::CaseInsensitive) == 0 &&
           pixelHeight >= songBitmapsFrom && pixelHeight <= songBitmapsTo;
}

QStringList installedFamilies()
{
    QStringList families;
    for (const QString &listed : QFontDatabase::families()) {
        const QString family = withoutFoundry(listed);
        if (!QFontDatabase::isPrivateFamily(listed) &&
            !families.contains(family, Qt::CaseInsensitive))
            families.append(family);
    }
    return families;
}

QList<ListedFace> listedFaces()
{
    // 1. The installed families, each once.
    const QStringList families = installedFamilies();

    // 2. Each under its name in the locale's language, and its other names.
    QList<ListedFace> faces;
    const QHash<QString, FamilyNames> names = familyNames(fontLanguages(QLocale()));
    for (const QString &family : std::as_const(families)) {
        const FamilyNames known = names.value(family.toLower());
        ListedFace face{known.local.isEmpty() ? family : known.local, known.names, family};
        face.otherNames.removeIf(
            [&](const QString &n) { return n.compare(face.name, Qt::CaseInsensitive) == 0; });
        if (face.name != family && !face.otherNames.contains(family))
            face.otherNames.prepend(family);
        addOrMerge(faces, std::move(face));
    }

    // 3. The Windows faces whose families are installed, under the names the
    //    program's layouts use; their other spellings select them.
    for (const FaceMapping &m : mappings) {
        const QString family = QString::fromLatin1(m.family);
        if (!families.contains(family, Qt::CaseInsensitive))
            continue;
        const QString name = QString::fromUtf16(m.windowsName);
        if (m.listedAs)
            addOrMerge(faces, {QString::fromUtf16(m.listedAs), {name}, family});
        else
            addOrMerge(faces, {name, {}, family});
    }

    // 4. In the order of the locale.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(faces.begin(), faces.end(), [&](const ListedFace &a, const ListedFace &b) {
        return collator.compare(a.name, b.name) < 0;
    });
    return faces;
}

QString withoutFoundry(const QString &faceName)
{
    // Qt reads any bracketed part as the foundry, wherever it stands.
    const qsizetype open = faceName.indexOf(u'[');
    const qsizetype close = faceName.lastIndexOf(u']');
    if (open < 0 || close < open)
        return faceName;
    const QString family = faceName.left(open).trimmed();
    return family.isEmpty() ? faceName : family;
}

} // namespace FaceNames
