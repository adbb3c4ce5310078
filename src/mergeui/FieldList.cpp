#include "FieldList.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMimeData>

namespace {

// Room above and below a row's ink, so that neighbours never touch.
constexpr int RowMargin = 2;

} // namespace

const QString FieldList::MimeType = QStringLiteral("application/x-velmora-field");

FieldList::FieldList(QWidget *parent) : QListWidget(parent)
{
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setDefaultDropAction(Qt::CopyAction);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void FieldList::setFields(const QStringList &fields)
{
    clear();
    addItems(fields);
    sizeRows();
}

QString FieldList::fieldOf(const QMimeData *data)
{
    return data && data->hasFormat(MimeType) ? QString::fromUtf8(data->data(MimeType)) : QString();
}

QStringList FieldList::mimeTypes() const
{
    return {MimeType, QStringLiteral("text/plain")};
}

QMimeData *FieldList::mimeData(const QList<QListWidgetItem *> &items) const
{
    if (items.isEmpty())
        return nullptr;
    const QString field = items.constFirst()->text();
    auto *data = new QMimeData;
    data->setData(MimeType, field.toUtf8());
    data->setText(QLatin1Char('{') + field + QLatin1Char('}'));
    return data;
}

void FieldList::changeEvent(QEvent *event)
{
    QListWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        sizeRows();
}

void FieldList::sizeRows()
{
    // A row is as high as the list's font says, which leaves out the glyphs
    // a fallback face draws: Chinese names drawn by a face taller than the
    // list's own overran their rows. Each row is made as high as its ink.
    const QFontMetrics metrics(font(), this);
    for (int row = 0; row < count(); ++row) {
        QListWidgetItem *field = item(row);
        const int ink = metrics.tightBoundingRect(field->text()).height();
        field->setSizeHint(QSize(metrics.horizontalAdvance(field->text()) + 2 * RowMargin,
                                 std::max(metrics.height(), ink) + 2 * RowMargin));
    }
}
