#pragma once

#include <QWidget>

class QLabel;
class QSpinBox;

// Which row of the data names the fields, beside the list of fields: a
// line that says so when a title row above the names was passed over, and
// 表头行, the row itself, which the user may change to read the data again.
class HeaderRowBar : public QWidget
{
    Q_OBJECT
public:
    explicit HeaderRowBar(QWidget *parent = nullptr);

    // The header the data was read with: its row, and the title row passed
    // over above it (0: none). Says nothing of it as rowChosen.
    void showPlace(qint64 headerRow, qint64 titleRow);
    // A new data file (or none): row 1 until its header is found, and
    // nothing to choose without data.
    void reset(bool hasData);

signals:
    // The user chose this row to name the fields.
    void rowChosen(qint64 row);

private:
    QLabel *m_note = nullptr;
    QSpinBox *m_row = nullptr;
};
