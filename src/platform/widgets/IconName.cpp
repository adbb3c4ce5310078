#include "IconName.h"

#include "DynamicLibrary.h"
#include "Exception.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

// Last: Xlib's macros (None, Status, Bool, ...) would clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Opened when a window is first named rather than linked: the X platform
// plugin has it loaded already, and on other platforms it is not needed.
class XlibLibrary
{
public:
    decltype(&::Xutf8TextListToTextProperty) Xutf8TextListToTextProperty;
    decltype(&::XSetWMIconName) XSetWMIconName;
    decltype(&::XFree) XFree;
    decltype(&::XFlush) XFlush;

    XlibLibrary()
    {
        m_library.resolve(Xutf8TextListToTextProperty, "Xutf8TextListToTextProperty");
        m_library.resolve(XSetWMIconName, "XSetWMIconName");
        m_library.resolve(XFree, "XFree");
        m_library.resolve(XFlush, "XFlush");
    }

private:
    DynamicLibrary m_library{"libX11.so.6", QStringLiteral("The X library is not available")};
};

const XlibLibrary &xlib()
{
    static const XlibLibrary library;
    return library;
}

// As a string of Latin-1 where it is one, else as compound text: the forms
// every window manager reads, and the one Qt gives the caption (WM_NAME).
void writeIcccmIconName(Display *display, WId window, const QString &name)
{
    QByteArray utf8 = name.toUtf8();
    char *list[] = {utf8.data()};
    XTextProperty property{};
    if (xlib().Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &property) < 0)
        throw Exception(QStringLiteral("Unable to give the window the name %1").arg(name));
    xlib().XSetWMIconName(display, window, &property);
    xlib().XFree(property.value);
    // Xlib keeps the request until told: Qt flushes only its own.
    xlib().XFlush(display);
}

// Writes the name on every native window the widget is given.
class IconNameWriter : public QObject
{
    Q_OBJECT
public:
    explicit IconNameWriter(QWidget &window) : QObject(&window), m_window(window)
    {
        window.installEventFilter(this);
    }

    void write(const QString &name)
    {
        m_name = name;
        write();
    }

private:
    void write() const
    {
        // Only windows of the X platform are X windows: the offscreen one, for
        // one, answers as X11 too, with no display or a display of its own.
        if (QGuiApplication::platformName() != QLatin1String("xcb") || !m_window.internalWinId())
            return;
        const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (x11 && x11->display())
            writeIcccmIconName(x11->display(), m_window.internalWinId(), m_name);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_window && event->type() == QEvent::WinIdChange)
            write();
        return false;
    }

    QWidget &m_window;
    QString m_name;
};

} // namespace

void setIconName(QWidget &window, const QString &name)
{
    window.setWindowIconText(name);
    auto *writer = window.findChild<IconNameWriter *>(QString(), Qt::FindDirectChildrenOnly);
    if (!writer)
        writer = new IconNameWriter(window);
    writer->write(name);
}

#include "IconName.moc"
