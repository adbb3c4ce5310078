#pragma once

#include "CardLayout.h"
#include "CardPreview.h"
#include "CardScan.h"
#include "PaperSheet.h"
#include "SheetTemplate.h"

#include <QImage>
#include <QList>
#include <QWidget>
#include <memory>
#include <optional>
#include <utility>

class PreviewRenderer;
class QLabel;
class QPushButton;
class QScrollArea;

// The card as it will come out, beside the table: drawn by the batch
// printer's preview on the printer's paper, over the card's scan when one is
// chosen, with the printable area's edge. It fits the pane, shows the card at
// its real size (100 %), or any zoom the mouse wheel gives; it is drawn anew
// at the resolution the zoom needs.
class PreviewPane : public QWidget
{
    Q_OBJECT
public:
    static constexpr double MinZoom = 0.1;
    static constexpr double MaxZoom = 8;
    // Each wheel step zooms by this much.
    static constexpr double WheelStep = 1.25;

    explicit PreviewPane(QWidget *parent = nullptr);
    ~PreviewPane() override;

    void setSheet(const PaperSheet &sheet);
    void setScan(std::shared_ptr<const CardScan> scan);
    bool hasScan() const { return bool(m_scan); }
    // A line about the paper or the scan above the card; empty for none.
    void setNote(const QString &note);
    QString note() const;
    // Draws the card; the title says which it is ("第 3 条记录").
    void showCard(const TCardLayout &card, const QString &title);
    // Draws the cards at their places (from 0) on one sheet of several.
    void showSheet(const SheetTemplate &sheet, const QList<std::pair<int, TCardLayout>> &cards,
                   const QString &title);
    // No card: a sentence in its place.
    void showMessage(const QString &message);

    // 1 is the card at its real size on the screen.
    double zoom() const { return m_zoom; }
    bool fitting() const { return m_fit; }
    void fitToPane();
    void actualSize();
    void setZoom(double zoom);

    // What is on show, for the tests and the screenshots.
    const QImage &image() const { return m_page.image; }
    int imageDpi() const { return m_imageDpi; }
    QString title() const;
    QString message() const;
    bool drawing() const;

signals:
    // 打开底图 was pressed.
    void scanWanted();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    class Canvas;

    void rendered(quint64 id, const CardPreview::Page &page, int dpi);
    void failed(quint64 id, const QString &message);
    void request();
    int wantedDpi() const;
    // The paper on show: the sheet of several cards', else the printer's.
    QSizeF paperSize() const { return m_cardSheet ? m_cardSheet->paper : m_sheet.size; }
    double fitZoom() const;
    void layOut();
    void showZoom();

    PreviewRenderer *m_renderer = nullptr;
    PaperSheet m_sheet = PaperSheet::a4();
    std::shared_ptr<const CardScan> m_scan;
    std::optional<TCardLayout> m_card;
    std::optional<SheetTemplate> m_cardSheet; // with the cards on it, instead of the card
    QList<std::pair<int, TCardLayout>> m_sheetCards;
    CardPreview::Page m_page;
    int m_imageDpi = 0;
    int m_requestedDpi = 0;
    double m_zoom = 1;
    bool m_fit = true;

    QPushButton *m_scanButton = nullptr;
    QPushButton *m_fitButton = nullptr;
    QPushButton *m_actualButton = nullptr;
    QLabel *m_zoomLabel = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_note = nullptr;
    QScrollArea *m_scroll = nullptr;
    Canvas *m_canvas = nullptr;
    QLabel *m_message = nullptr;
};
