#pragma once

#include <QObject>

// For tests that drive the window by mouse from outside: with
// VELMORA_WIDGET_PLACES set, F12 prints where the active window's named
// widgets (and a list's rows) are, in the window's own pixels, so that a
// test clicks a widget rather than a guess at the layout.
class WidgetPlaces : public QObject
{
public:
    // Watches the application when the environment asks for it.
    static void installIfAsked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
