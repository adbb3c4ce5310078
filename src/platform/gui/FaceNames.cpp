#include "FaceNames.h"

#include <QFont>
#include <QStringList>

namespace {

struct FaceMapping
{
    const char16_t *windowsName;
    const char *family;
};

constexpr const char *chineseFamily = "WenQuanYi Zen Hei";
constexpr const char *sansFamily = "DejaVu Sans";
constexpr const char *arialFamily = "Liberation Sans";

const FaceMapping mappings[] = {
    {u"宋体", chineseFamily},       {u"SimSun", chineseFamily},
    {u"新宋体", chineseFamily},     {u"NSimSun", chineseFamily},
    {u"黑体", chineseFamily},       {u"SimHei", chineseFamily},
    {u"MS Sans Serif", sansFamily}, {u"Microsoft Sans Serif", sansFamily},
    {u"MS Shell Dlg", sansFamily},  {u"MS Shell Dlg 2", sansFamily},
    {u"Arial", arialFamily},
};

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

} // namespace FaceNames
