#pragma once

#include <QWidget>

class LayoutEditor;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;

// The selected item's settings beside the card, in place of a line's: its
// kind, its box in millimetres, its text with fields, and the kind's own
// choice (a QR code's error correction, a picture's fit). Each committed
// edit is one step of the editor; a box value that is no number, or a size
// that is not above 0, is refused: the field goes back to what the layout
// holds and the panel says why.
class ItemPanel : public QWidget
{
    Q_OBJECT
public:
    explicit ItemPanel(LayoutEditor &editor, QWidget *parent = nullptr);

    int item() const { return m_item; }
    // Shows an item's settings; 1..10.
    void showItem(int item);
    // Why the last value typed was refused, else empty.
    QString problem() const;

private:
    void showLayout();
    void boxTyped();

    LayoutEditor &m_editor;
    int m_item = 1;
    QFormLayout *m_form = nullptr;
    QLabel *m_kind = nullptr;
    QLineEdit *m_x = nullptr;
    QLineEdit *m_y = nullptr;
    QLineEdit *m_width = nullptr;
    QLineEdit *m_height = nullptr;
    QLineEdit *m_text = nullptr;
    QComboBox *m_level = nullptr;
    QComboBox *m_fit = nullptr;
    QLabel *m_problem = nullptr;
};
