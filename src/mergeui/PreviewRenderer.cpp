#include "PreviewRenderer.h"

#include "Application.h"

PreviewRenderer::PreviewRenderer(QObject *parent) : QObject(parent)
{
    m_thread = std::thread([this] { run(); });
}

PreviewRenderer::~PreviewRenderer()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

quint64 PreviewRenderer::request(Request request)
{
    const quint64 id = ++m_latest;
    {
        const std::lock_guard lock(m_mutex);
        m_pending = std::move(request);
        m_next = id;
    }
    m_busy = true;
    m_wake.notify_one();
    return id;
}

const CardPreview &PreviewRenderer::previewFor(const Request &request)
{
    const bool same = m_preview && m_previewSheet.size == request.sheet.size &&
                      m_previewSheet.printable == request.sheet.printable &&
                      m_previewDpi == request.dpi && m_previewScan == request.scan;
    if (!same) {
        m_preview.reset();
        CardPreview preview(request.sheet, request.dpi);
        if (request.scan)
            preview.setBackground(*request.scan);
        m_preview.emplace(std::move(preview));
        m_previewSheet = request.sheet;
        m_previewDpi = request.dpi;
        m_previewScan = request.scan;
    }
    return *m_preview;
}

void PreviewRenderer::run()
{
    for (;;) {
        Request request;
        quint64 id = 0;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || m_pending; });
            if (m_stop)
                return;
            request = std::move(*m_pending);
            m_pending.reset();
            id = m_next;
        }
        const auto deliver = [this, id](std::function<void()> emitIt) {
            QMetaObject::invokeMethod(
                this,
                [this, id, emitIt = std::move(emitIt)] {
                    // A newer request is on its way: this result is stale.
                    if (id != m_latest)
                        return;
                    m_busy = false;
                    emitIt();
                },
                Qt::QueuedConnection);
        };
        try {
            const CardPreview::Page page = previewFor(request).draw(request.card);
            deliver([this, id, page, dpi = request.dpi] { emit rendered(id, page, dpi); });
        } catch (const std::exception &error) {
            deliver(
                [this, id, message = Application::messageOf(error)] { emit failed(id, message); });
        }
    }
}
