#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

// Acts on a modal dialog from inside its own event loop: calls act with the
// first visible modal widget of type T once it appears, at most once. Tests
// check fired() afterwards, so a dialog that never came up fails the test
// instead of hanging it (exec() is left waiting only until the deadline).
class ModalHelper
{
public:
    template <typename T> void onNext(std::function<void(T *)> act, int timeoutMs = 10000)
    {
        m_fired = std::make_shared<bool>(false);
        auto fired = m_fired;
        auto *timer = new QTimer(qApp);
        auto clock = std::make_shared<QElapsedTimer>();
        clock->start();
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, act, fired, clock, timeoutMs] {
            if (auto *w = qobject_cast<T *>(QApplication::activeModalWidget());
                w && w->isVisible()) {
                timer->stop();
                timer->deleteLater();
                *fired = true;
                act(w);
            } else if (clock->elapsed() > timeoutMs) {
                timer->stop();
                timer->deleteLater();
                if (QWidget *other = QApplication::activeModalWidget())
                    other->close();
            }
        });
        timer->start();
    }

    bool fired() const { return m_fired && *m_fired; }

private:
    std::shared_ptr<bool> m_fired;
};
