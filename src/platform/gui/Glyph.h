#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

// A button glyph: one bitmap holding the normal image on the left and the
// disabled image on the right, two squares side by side. The colour of the
// bitmap's bottom-left pixel is drawn transparent.
namespace Glyph {

// The two images with the transparent colour cleared; normal first.
QPair<QPixmap, QPixmap> split(const QImage &bitmap);

// An icon showing the normal image, and the disabled image when the button is
// disabled. An empty icon for a bitmap that cannot be read.
QIcon icon(const QImage &bitmap);
QIcon icon(const QString &fileName);

// A picture file (a resource) read by its suffix's format; null when it
// cannot be read.
QImage load(const QString &fileName);

} // namespace Glyph
