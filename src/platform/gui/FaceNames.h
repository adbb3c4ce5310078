#pragma once

#include <QString>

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

} // namespace FaceNames
