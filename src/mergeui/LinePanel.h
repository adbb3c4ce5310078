#pragma once

#include <QStringList>
#include <QWidget>

class FieldList;
class LayoutEditor;
struct TLineBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The selected line's settings beside the card: whether it prints, X and Y
// as typed, its text with the data's fields to insert at the cursor, its
// font in the main window's font dialog; below them the layout's offsets.
// Below them whether the lines print in their fonts' colours (the font
// dialog's) or dark green. Each edit is one step of the editor. The line's box: its width as typed,
// where the text sits in it and whether a text too long for it shrinks, and
// to what least size; without a width the other three have nothing to act on.
class LinePanel : public QWidget
{
    Q_OBJECT
public:
    explicit LinePanel(LayoutEditor &editor, QWidget *parent = nullptr);

    int line() const { return m_line; }
    // Shows a line's settings; 1..10.
    void showLine(int line);
    // The data's fields, for the list; none before a header is read.
    void setFields(const QStringList &fields);
    // Inserts {field} at the text's cursor, as a click on the list does.
    void insertField(const QString &field);

signals:
    // Another line was chosen in the panel's own line box.
    void lineChosen(int line);

private:
    void showLayout();
    void chooseFont();
    void positionTyped();
    void offsetsTyped();
    void showBox(const TLineBox &box);
    void boxEdited();

    LayoutEditor &m_editor;
    int m_line = 1;
    QSpinBox *m_lineBox = nullptr;
    QCheckBox *m_print = nullptr;
    QLineEdit *m_x = nullptr;
    QLineEdit *m_y = nullptr;
    QLineEdit *m_text = nullptr;
    FieldList *m_fields = nullptr;
    QPushButton *m_font = nullptr;
    QLineEdit *m_boxWidth = nullptr;
    QComboBox *m_align = nullptr;
    QComboBox *m_fit = nullptr;
    QLineEdit *m_minSize = nullptr;
    QLineEdit *m_xOffset = nullptr;
    QLineEdit *m_yOffset = nullptr;
    QCheckBox *m_fontInk = nullptr;
};
