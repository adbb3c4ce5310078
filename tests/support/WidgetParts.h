#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QWidget>
#include <QtGlobal>

namespace TestSupport {

// The child of that type and object name. A missing one ends the run: every
// check made through it would be about nothing.
template <typename T> T *part(QObject *parent, const QString &name)
{
    T *child = parent->findChild<T *>(name);
    if (!child)
        qFatal("%s has no %s", parent->metaObject()->className(), qPrintable(name));
    return child;
}

// The widget as it paints itself now, in 32-bit RGB so that pixels compare
// with qRgb() values.
inline QImage shot(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace TestSupport
