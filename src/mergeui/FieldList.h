#pragma once

#include <QListWidget>
#include <QStringList>

// The data's fields beside a line's text. A click inserts one at the text's
// cursor (the panel's part); a drag carries it as {field}, which the text
// box takes where it is dropped and the card onto the line it is dropped on.
class FieldList : public QListWidget
{
    Q_OBJECT
public:
    // What a drag of a field carries besides its text: the bare field name.
    static const QString MimeType;

    explicit FieldList(QWidget *parent = nullptr);

    void setFields(const QStringList &fields);
    // The field a drag carries, or empty for data that is no field.
    static QString fieldOf(const QMimeData *data);

protected:
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QList<QListWidgetItem *> &items) const override;
    void changeEvent(QEvent *event) override;

private:
    void sizeRows();
};
