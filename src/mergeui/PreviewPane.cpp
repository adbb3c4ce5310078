/*
 * Shows a drawn card, or a sheet of several, in a scroll area and keeps its zoom. What is to be
 * drawn goes through request() to the renderer, which answers later through rendered() or
 * failed(); both store a page and call layOut(). Changes of zoom end in layOut() too: it settles
 * the zoom, hands image and size to the canvas and requests another drawing when the zoom needs a
 * different resolution. While m_card is empty nothing is requested, so it is set even when a whole
 * sheet is on show.
 */
#include "PreviewPane.h"

#include "Named.h"
#include "PreviewRenderer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

constexpr double MillimetresPerInch = 25.4;
// The resolutions the card is drawn at: never coarser than its text needs to
// be read, never finer than 300 dpi (A4 is then 35 MB, and as much again for
// the scan under it), and in steps, so that zooming by a little does not draw
// it again.
constexpr int LowestDpi = 50;
constexpr int HighestDpi = 300;
constexpr int DpiStep = 25;

} // namespace

// The sheet at the pane's zoom. Up to a screenful or so it is scaled once
// per zoom and image, smoothly; larger, only what is exposed is drawn, since
// a sheet at 800 % would take hundreds of megabytes.
class PreviewPane::Canvas : public QWidget
{
public:
    // At 96 dpi an A4 sheet is about 794 x 1123 pixels: at 200 % it has some 3.6 million and is
    // scaled whole, at 800 % some 57 million and is drawn piece by piece.
    static constexpr qint64 MostScaledPixels = 4'000'000;

    explicit Canvas(QWidget *parent) : QWidget(parent) {}

    void setPicture(const QImage &image, const QSize &size)
    {
        // The cache key stands for the image's contents, so repeated layouts with the same page
        // and size do not scale again.
        if (image.cacheKey() != m_key || size != m_size) {
            m_key = image.cacheKey();
            m_image = image;
            m_size = size;
            // Widened before multiplying, so that the product of two large sides does not overflow
            // an int.
            const bool small = qint64(size.width()) * size.height() <= MostScaledPixels;
            m_scaled = image.isNull() || !small
                           ? QPixmap()
                           : QPixmap::fromImage(image.scaled(size, Qt::IgnoreAspectRatio,
                                                             Qt::SmoothTransformation));
        }
        // The scroll area does not resize its widget, so this size is what its scroll bars go by.
        resize(size);
        update();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        if (!m_scaled.isNull()) {
            painter.drawPixmap(0, 0, m_scaled);
            return;
        }
        // Without an image there is nothing to draw, and an empty size would make the divisions
        // below divide by zero.
        if (m_image.isNull() || m_size.isEmpty())
            return;
        const QRect exposed = event->rect();
        // Image pixels per canvas pixel. With an image 2480 wide on a canvas 6350 wide this is
        // about 0.39, so an exposed strip of 100 pixels is drawn from 39 pixels of the image.
        const double sx = double(m_image.width()) / m_size.width();
        const double sy = double(m_image.height()) / m_size.height();
        const QRectF source(exposed.x() * sx, exposed.y() * sy, exposed.width() * sx,
                            exposed.height() * sy);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(exposed), m_image, source);
    }

private:
    qint64 m_key = 0;
    QImage m_image;
    QSize m_size;
    QPixmap m_scaled;
};

PreviewPane::PreviewPane(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("previewPane"));
    m_renderer = new PreviewRenderer(this);
    connect(m_renderer, &PreviewRenderer::rendered, this, &PreviewPane::rendered);
    connect(m_renderer, &PreviewRenderer::failed, this, &PreviewPane::failed);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *buttons = new QHBoxLayout;
    m_scanButton =
        named(new QPushButton(tr("Scan of the &blank card…"), this), QStringLiteral("scanButton"));
    m_scanButton->setToolTip(
        tr("Chooses a scan of the blank card (PNG or JPEG) for the preview to be drawn over"));
    // In a dialog, push buttons are auto-default unless told otherwise, and Enter could then press
    // this one.
    m_scanButton->setAutoDefault(false);
    connect(m_scanButton, &QPushButton::clicked, this, &PreviewPane::scanWanted);
    buttons->addWidget(m_scanButton);
    buttons->addStretch(1);
    m_fitButton = named(new QPushButton(tr("&Fit"), this), QStringLiteral("fitButton"));
    m_fitButton->setAutoDefault(false);
    connect(m_fitButton, &QPushButton::clicked, this, &PreviewPane::fitToPane);
    buttons->addWidget(m_fitButton);
    m_actualButton =
        named(new QPushButton(tr("&Actual size"), this), QStringLiteral("actualSizeButton"));
    m_actualButton->setToolTip(tr("The card at its actual size"));
    m_actualButton->setAutoDefault(false);
    connect(m_actualButton, &QPushButton::clicked, this, &PreviewPane::actualSize);
    buttons->addWidget(m_actualButton);
    m_zoomLabel = named(new QLabel(this), QStringLiteral("zoomLabel"));
    // Room for the widest zoom, so that the buttons beside the label do not shift as the number
    // changes.
    m_zoomLabel->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("800%")) + 8);
    m_zoomLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    buttons->addWidget(m_zoomLabel);
    column->addLayout(buttons);

    m_title = named(new QLabel(this), QStringLiteral("previewTitle"));
    column->addWidget(m_title);
    m_note = named(new QLabel(this), QStringLiteral("previewNote"));
    m_note->setWordWrap(true);
    m_note->hide();
    column->addWidget(m_note);
    m_scroll = named(new QScrollArea(this), QStringLiteral("previewArea"));
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_canvas = new Canvas(m_scroll);
    m_canvas->setObjectName(QStringLiteral("previewCanvas"));
    m_scroll->setWidget(m_canvas);
    // The wheel is caught at the viewport, before the scroll area would scroll with it; see
    // eventFilter().
    m_scroll->viewport()->installEventFilter(this);
    column->addWidget(m_scroll, 1);
    m_message = named(new QLabel(this), QStringLiteral("previewMessage"));
    m_message->setWordWrap(true);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_message->setStyleSheet(QStringLiteral("color: #a00000"));
    column->addWidget(m_message);
    // Comes after the widgets are made, since it writes to the labels and lays out the canvas.
    showMessage(tr("Once data is open, the selected record's card shows here."));
    showZoom();
}

PreviewPane::~PreviewPane() = default;

void PreviewPane::setSheet(const PaperSheet &sheet)
{
    // Only the size and the printable area lead to a new drawing; other differences are stored
    // without one.
    const bool same = sheet.size == m_sheet.size && sheet.printable == m_sheet.printable;
    m_sheet = sheet;
    if (!same)
        request();
}

void PreviewPane::setScan(std::shared_ptr<const CardScan> scan)
{
    // The pane and its requests share the scan, which is const, so a drawing under way keeps its
    // own hold on it when another is chosen here. Without a card the scan just waits for the next
    // one.
    m_scan = std::move(scan);
    request();
}

void PreviewPane::showCard(const TCardLayout &card, const QString &title)
{
    // Cleared first: as long as m_cardSheet is set, paperSize() gives that sheet's paper and the
    // renderer draws the sheet instead of the card.
    m_cardSheet.reset();
    m_sheetCards.clear();
    m_card = card;
    m_title->setText(title);
    request();
}

void PreviewPane::showSheet(const SheetTemplate &sheet,
                            const QList<std::pair<int, TCardLayout>> &cards, const QString &title)
{
    // An empty card, only so that request() and layOut() see that something is on show; the
    // renderer does not look at it when a sheet is given.
    m_card = TCardLayout();
    m_cardSheet = sheet;
    m_sheetCards = cards;
    m_title->setText(title);
    request();
}

void PreviewPane::showMessage(const QString &message)
{
    // With no card, later changes of paper, scan or zoom request nothing.
    m_card.reset();
    m_cardSheet.reset();
    m_sheetCards.clear();
    // The empty page makes layOut() shrink the canvas to nothing and the wheel leave the zoom
    // alone.
    m_page = CardPreview::Page();
    m_title->clear();
    m_message->setText(message);
    layOut();
}

void PreviewPane::setNote(const QString &note)
{
    // An empty note hides its label, so that it takes no room above the card.
    m_note->setText(note);
    m_note->setVisible(!note.isEmpty());
}

QString PreviewPane::note() const
{
    return m_note->text();
}

QString PreviewPane::title() const
{
    return m_title->text();
}

QString PreviewPane::message() const
{
    return m_message->text();
}

bool PreviewPane::drawing() const
{
    return m_renderer->busy();
}

int PreviewPane::wantedDpi() const
{
    // Counts the screen's physical pixels, unlike the layout, which is in logical ones.
    const double screenDpi = logicalDpiX() * devicePixelRatioF();
    // Rounded up to the next step, so the image is not coarser than the screen within the limits.
    // At 96 dpi, zoom 1 gives 96 / 25 = 3.84, rounded up to 4 steps or 100 dpi; zoom 8 gives 775,
    // held to 300, and zoom 0.1 gives 25, raised to 50.
    const int dpi = int(std::ceil(m_zoom * screenDpi / DpiStep)) * DpiStep;
    return std::clamp(dpi, LowestDpi, HighestDpi);
}

void PreviewPane::request()
{
    if (!m_card)
        return;
    // Remembered when asked for, not when drawn: layOut() compares with it, and so does not repeat
    // a request that is still under way.
    m_requestedDpi = wantedDpi();
    m_renderer->request({*m_card, m_sheet, m_requestedDpi, m_scan, m_cardSheet, m_sheetCards});
}

void PreviewPane::rendered(quint64, const CardPreview::Page &page, int dpi)
{
    m_page = page;
    m_imageDpi = dpi;
    // An empty list of warnings gives an empty text, which also clears an earlier message.
    m_message->setText(page.warnings.join(QLatin1Char('\n')));
    layOut();
}

void PreviewPane::failed(quint64, const QString &message)
{
    // The old picture goes, as it would show another card than the title names. m_card stays, so a
    // change of paper or scan tries again.
    m_page = CardPreview::Page();
    m_message->setText(tr("This card cannot be printed: %1").arg(message));
    layOut();
}

double PreviewPane::fitZoom() const
{
    // The viewport's size as if no scroll bars were shown; otherwise bars coming and going would
    // change the zoom that decides whether they are needed. The 4 pixels leave a small margin.
    const QSize room = m_scroll->maximumViewportSize() - QSize(4, 4);
    const double screenDpi = logicalDpiX();
    const double width = paperSize().width() / MillimetresPerInch * screenDpi;
    const double height = paperSize().height() / MillimetresPerInch * screenDpi;
    if (width <= 0 || height <= 0 || room.isEmpty())
        return 1;
    // The tighter side decides. A4 at 96 dpi in a room of 600 x 800 gives 0.76 across and 0.71
    // down, so the zoom is 0.71.
    return std::clamp(std::min(room.width() / width, room.height() / height), MinZoom, MaxZoom);
}

void PreviewPane::layOut()
{
    // Settled before the size and the resolution, which both depend on it.
    if (m_fit)
        m_zoom = fitZoom();
    const double screenDpi = logicalDpiX();
    const QSize size(
        int(std::lround(paperSize().width() / MillimetresPerInch * screenDpi * m_zoom)),
        int(std::lround(paperSize().height() / MillimetresPerInch * screenDpi * m_zoom)));
    // Until a new drawing arrives, the old image is stretched to the new size, so zooming shows at
    // once.
    m_canvas->setPicture(m_page.image, m_page.image.isNull() ? QSize(0, 0) : size);
    showZoom();
    // Drawn anew when the zoom needs another resolution than the one shown.
    if (m_card && wantedDpi() != m_requestedDpi)
        request();
}

void PreviewPane::showZoom()
{
    m_zoomLabel->setText(QStringLiteral("%1%").arg(std::lround(m_zoom * 100)));
}

void PreviewPane::fitToPane()
{
    m_fit = true;
    layOut();
}

void PreviewPane::actualSize()
{
    setZoom(1);
}

void PreviewPane::setZoom(double zoom)
{
    // A zoom that was asked for must outlast resizing, which would fit the card again.
    m_fit = false;
    m_zoom = std::clamp(zoom, MinZoom, MaxZoom);
    layOut();
}

void PreviewPane::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_fit)
        layOut();
}

bool PreviewPane::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_scroll->viewport() || event->type() != QEvent::Wheel)
        return QWidget::eventFilter(watched, event);
    auto *wheel = static_cast<QWheelEvent *>(event);
    // A usual wheel notch is 120 units, so a delta of 240 makes 2 steps and zooms by 1.25 squared,
    // about 1.56.
    const int steps = wheel->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
    if (steps == 0 || m_page.image.isNull())
        return true;
    // The point under the mouse stays where it is.
    const QPointF at = wheel->position();
    const QPointF onCanvas = m_canvas->mapFrom(m_scroll->viewport(), at.toPoint());
    // Kept to get the real change: setZoom() clamps, and at the largest zoom the scale comes out
    // as 1, so the view does not move.
    const double before = m_zoom;
    setZoom(m_zoom * std::pow(WheelStep, steps));
    const double scale = m_zoom / before;
    // After setZoom(), since the bars' ranges follow the canvas's new size. With the mouse at 50
    // in the viewport and 200 on the canvas, a scale of 1.25 moves that point to 250, so the bar
    // is set to 200.
    m_scroll->horizontalScrollBar()->setValue(int(std::lround(onCanvas.x() * scale - at.x())));
    m_scroll->verticalScrollBar()->setValue(int(std::lround(onCanvas.y() * scale - at.y())));
    return true;
}
