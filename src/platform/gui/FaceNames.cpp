#include "FaceNames.h"

#include <QFont>
#include <QStringList>

namespace {

struct FaceMapping
{
    const char16_t *windowsName;
    const char *family;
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
    {u"SimSun", songFamily},
    {u"新宋体", songFamily},
    {u"NSimSun", songFamily},
    {u"黑体", heiFamily},
    {u"SimHei", heiFamily},
    {u"楷体", kaiFamily},
    {u"KaiTi", kaiFamily},
    {u"楷体_GB2312", kaiFamily},
    {u"KaiTi_GB2312", kaiFamily},
    {u"MS Sans Serif", sansFamily},
    {u"Microsoft Sans Serif", sansFamily},
    {u"MS Shell Dlg", sansFamily},
    {u"MS Shell Dlg 2", sansFamily},
    {u"Arial", arialFamily},
    {u"Times New Roman", timesFamily},
    {u"Courier New", courierFamily},
};

// The Song face's bitmaps: one-bit glyphs from 11 to 16 pixels, which is how
// 宋体 looks at its usual sizes on the desktop the program comes from. Smoothed,
// its thin strokes at these sizes turn grey and blurred.
constexpr int songBitmapsFrom = 11;
constexpr int songBitmapsTo = 16;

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

} // namespace FaceNames
