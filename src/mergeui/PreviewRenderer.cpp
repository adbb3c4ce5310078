/*
 * Runs each request as a background task and reports the result as a signal with the request's
 * number. A sheet of several cards is drawn by a SheetPreview made for it, a single card by a
 * CardPreview kept between requests.
 */
#include "PreviewRenderer.h"

#include "Application.h"
#include "SheetPreview.h"

PreviewRenderer::PreviewRenderer(QObject *parent) : QObject(parent)
{}

quint64 PreviewRenderer::request(Request request)
{
    const quint64 id = ++m_latest;
    // A request still waiting is replaced, and a drawing under way is not
    // handed over: this one is newer.
    m_task.start([this, id, request = std::move(request)](BackgroundTask::Work &work) {
        draw(work, id, request);
    });
    return id;
}

const CardPreview &PreviewRenderer::previewFor(const Request &request)
{
    // Scans are compared by pointer, not by content.
    const bool same = m_preview && m_previewSheet.size == request.sheet.size &&
                      m_previewSheet.printable == request.sheet.printable &&
                      m_previewDpi == request.dpi && m_previewScan == request.scan;
    if (!same) {
        // Emptied before the new one is built: if that throws, no old preview is left that could
        // pass for the new settings, and the next request builds again.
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

void PreviewRenderer::draw(BackgroundTask::Work &work, quint64 id, const Request &request)
{
    try {
        if (request.cardSheet) {
            const SheetPreview sheet(*request.cardSheet, request.sheet.printable, request.dpi);
            CardPreview::Page page;
            page.image = sheet.draw(request.sheetCards);
            page.printableArea = sheet.paper().printablePixels(request.dpi);
            // The page is captured by value, since the local one is gone once draw() returns.
            work.finish([this, id, page, dpi = request.dpi] { emit rendered(id, page, dpi); });
            return;
        }
        const CardPreview::Page page = previewFor(request).draw(request.card);
        work.finish([this, id, page, dpi = request.dpi] { emit rendered(id, page, dpi); });
    } catch (const std::exception &error) {
        // A failed drawing still ends in a result, so whoever asked hears of it.
        work.finish(
            [this, id, message = Application::messageOf(error)] { emit failed(id, message); });
    }
}
