#pragma once

#include <QString>

// The widget, given the object name by which tests and the screenshots of
// the README find it.
template <typename Widget> Widget *named(Widget *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}
