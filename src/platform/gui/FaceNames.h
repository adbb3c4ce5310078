#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The program names Windows faces ("宋体", "MS Sans Serif", "Arial", ...) that a
// Linux desktop does not have. Left to fontconfig, "宋体" resolves to a Latin
// face whose Chinese glyphs come from a fallback, which makes text cells ragged.
// These map each such name to a free font of the same kind (a Song face for
// 宋体, a Hei face for 黑体) that scripts/install-deps installs.
namespace FaceNames {

// Registers the mapping with Qt's font matching. Call once at start-up, after
// the application object exists.
void install();

// The installed family a face name resolves to; any other name is returned
// unchanged, for fontconfig to match.
QString resolve(const QString &faceName);

// Whether text in the face at an em height of that many pixels is drawn from
// the bitmaps the face carries for the size rather than from smoothed outlines.
bool drawnFromBitmaps(const QString &faceName, int pixelHeight);

// Every installed family, each once, in the font system's order: the faces a
// character missing from a line's own face is looked for in.
QStringList installedFamilies();

// One face of the font dialogs' list.
struct ListedFace
{
    QString name;           // as listed, and kept as the face name when picked
    QStringList otherNames; // that stand for the same face: its other Windows
                            // spellings, the family's names in other languages
    QString family;         // the installed family that draws it
};

// The faces the font dialogs list, each once, in the current locale's order:
// every installed family, under its name in the current locale's language
// where fontconfig has one, and each Windows face whose family is installed.
QList<ListedFace> listedFaces();

// The name without the foundry that Qt adds to tell apart two families of the
// same name ("C059 [urw]" is "C059"), which names no face of its own.
QString withoutFoundry(const QString &faceName);

} // namespace FaceNames
