#pragma once

#include "BackgroundTask.h"
#include "CardLayout.h"
#include "CardPreview.h"
#include "CardScan.h"
#include "PaperSheet.h"
#include "SheetTemplate.h"

#include <QList>
#include <QObject>
#include <memory>
#include <optional>
#include <utility>

// Draws card previews on a thread of its own: a card over a scan at 150 dpi
// takes longer than a frame, and moving through the table must never wait
// for it. Only the latest request counts: one that waits is replaced by the
// next, and a result that a later request made stale is not handed over.
class PreviewRenderer : public QObject
{
    Q_OBJECT
public:
    struct Request
    {
        TCardLayout card;
        PaperSheet sheet;
        int dpi = 150;
        std::shared_ptr<const CardScan> scan; // none: white paper
        // A sheet of several cards: these at their places (from 0) on the
        // sheet's paper, without the scan, in place of the card.
        std::optional<SheetTemplate> cardSheet;
        QList<std::pair<int, TCardLayout>> sheetCards;
    };

    explicit PreviewRenderer(QObject *parent = nullptr);

    // Returns the request's number, which its result carries.
    quint64 request(Request request);
    // Whether a request is still being drawn or waits.
    bool busy() const { return m_task.running(); }

signals:
    void rendered(quint64 id, const CardPreview::Page &page, int dpi);
    // The card cannot be drawn: the print job's own reason.
    void failed(quint64 id, const QString &message);

private:
    void draw(BackgroundTask::Work &work, quint64 id, const Request &request);
    const CardPreview &previewFor(const Request &request);

    quint64 m_latest = 0; // the newest number handed out

    // Laying a scan under a preview is the costly part: kept for the next
    // card on the same sheet, resolution and scan (drawing thread only).
    std::optional<CardPreview> m_preview;
    PaperSheet m_previewSheet;
    int m_previewDpi = 0;
    std::shared_ptr<const CardScan> m_previewScan;

    // Last: its work must end before what it uses goes.
    BackgroundTask m_task{this};
};
