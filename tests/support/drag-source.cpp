// A file manager's part in a drag, for the end-to-end tests: a small window
// titled "drag source" that offers the files named on its command line as
// text/uri-list when dragged from with the left button. One line each on
// standard output says that the drag is under way, how another program's
// window answers whether it would take the drop ("target accepts", "target
// refuses"; each time the answer changes), and how the drop ended ("drop:
// copy", "drop: ignored"), so a test can wait for each step instead of
// guessing how long it takes. It runs until it is ended: the target reads the
// files from it after the drop.
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <cstdio>
#include <cstdlib>

#include <xcb/xcb.h>

namespace {

void say(const char *line)
{
    std::puts(line);
    std::fflush(stdout);
}

// The target's answers come as XdndStatus messages that Qt takes in without a
// signal when the answer is no; only programs other than this one send them
// through the X server.
class StatusWatch : public QAbstractNativeEventFilter
{
public:
    explicit StatusWatch(xcb_connection_t *connection)
    {
        const char name[] = "XdndStatus";
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
        if (reply)
            m_status = reply->atom;
        std::free(reply);
    }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if (type != "xcb_generic_event_t" || (event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto *client = reinterpret_cast<const xcb_client_message_event_t *>(event);
        if (m_status == XCB_NONE || client->type != m_status)
            return false;
        const int accepts = client->data.data32[1] & 1;
        if (accepts != m_accepts)
            say(accepts ? "target accepts" : "target refuses");
        m_accepts = accepts;
        return false;
    }

private:
    xcb_atom_t m_status = XCB_NONE;
    int m_accepts = -1;
};

const char *resultName(Qt::DropAction action)
{
    switch (action) {
    case Qt::CopyAction:
        return "drop: copy";
    case Qt::MoveAction:
        return "drop: move";
    case Qt::LinkAction:
        return "drop: link";
    default:
        return "drop: ignored";
    }
}

class DragSource : public QLabel
{
public:
    explicit DragSource(const QList<QUrl> &urls) : m_urls(urls)
    {
        QStringList lines;
        for (const QUrl &url : urls)
            lines << url.toString();
        setText(lines.join(u'\n'));
        setWindowTitle(QStringLiteral("drag source"));
        setMargin(20);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            m_pressed = event->position().toPoint();
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (!(event->buttons() & Qt::LeftButton) ||
            (event->position().toPoint() - m_pressed).manhattanLength() <
                QApplication::startDragDistance())
            return;
        auto *drag = new QDrag(this);
        auto *mime = new QMimeData;
        mime->setUrls(m_urls);
        drag->setMimeData(mime);
        // Said from inside the drag's own event loop, once it has the pointer.
        QTimer::singleShot(0, this, [] { say("drag started"); });
        say(resultName(drag->exec(Qt::CopyAction)));
    }

private:
    QList<QUrl> m_urls;
    QPoint m_pressed;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    auto *x11 = app.nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) {
        std::fputs("drag-source: needs an X display\n", stderr);
        return 2;
    }
    StatusWatch watch(x11->connection());
    app.installNativeEventFilter(&watch);

    QList<QUrl> urls;
    for (const QString &file : app.arguments().mid(1))
        urls << QUrl::fromLocalFile(file);
    DragSource window(urls);
    window.show();
    return app.exec();
}
