#include "WidgetPlaces.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QWidget>
#include <cstdio>

namespace {

void print(const QString &name, const QRect &r)
{
    std::fprintf(stderr, "place %s %d %d %d %d\n", qPrintable(name), r.x(), r.y(), r.width(),
                 r.height());
}

} // namespace

void WidgetPlaces::installIfAsked()
{
    if (qEnvironmentVariableIsEmpty("VELMORA_WIDGET_PLACES"))
        return;
    qApp->installEventFilter(new WidgetPlaces);
}

bool WidgetPlaces::eventFilter(QObject *watched, QEvent *event)
{
    // Taken at the first widget the key reaches, so that it prints once.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() ||
        static_cast<QKeyEvent *>(event)->key() != Qt::Key_F12)
        return false;
    QWidget *window = static_cast<QWidget *>(watched)->window();
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (widget->objectName().isEmpty() || !widget->isVisible())
            continue;
        print(widget->objectName(), QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()));
        if (auto *list = qobject_cast<QListWidget *>(widget))
            for (int row = 0; row < list->count(); ++row) {
                const QRect item = list->visualItemRect(list->item(row));
                print(widget->objectName() + QLatin1Char('/') + list->item(row)->text(),
                      QRect(list->viewport()->mapTo(window, item.topLeft()), item.size()));
            }
    }
    std::fputs("places end\n", stderr);
    std::fflush(stderr);
    return true;
}
