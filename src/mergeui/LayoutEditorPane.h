#pragma once

#include <QStringList>
#include <QWidget>

class LayoutCanvas;
class LayoutEditor;
class ItemPanel;
class LinePanel;
class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;

// The layout mode beside the records: the card to lay out with its rulers,
// the selected line's or item's panel, and the commands that save, undo and redo.
class LayoutEditorPane : public QWidget
{
    Q_OBJECT
public:
    explicit LayoutEditorPane(LayoutEditor &editor, QWidget *parent = nullptr);

    LayoutCanvas *canvas() const { return m_canvas; }
    LinePanel *panel() const { return m_panel; }
    // The selected item's panel, shown in the line panel's place.
    ItemPanel *itemPanel() const { return m_itemPanel; }
    // The panel shown now: the line panel or the item panel.
    QWidget *currentPanel() const;
    // Whether the lines show the data's field names rather than the current
    // record's values.
    bool showsFieldNames() const;

    // Writes the layout's changes to its file; a refusal or failure goes to
    // the standard error report.
    void save();
    // The layout files the open command lists under its arrow.
    void setRecentLayouts(const QStringList &files);

signals:
    void showFieldNamesChanged(bool names);
    // 打开版式…: a recent file, or empty to ask for one.
    void openLayoutRequested(const QString &file);
    void saveLayoutAsRequested();

private:
    void showState();

    LayoutEditor &m_editor;
    QToolButton *m_open = nullptr;
    QPushButton *m_saveAs = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_undo = nullptr;
    QPushButton *m_redo = nullptr;
    QCheckBox *m_names = nullptr;
    QLabel *m_state = nullptr;
    QScrollArea *m_scroll = nullptr;
    LayoutCanvas *m_canvas = nullptr;
    LinePanel *m_panel = nullptr;
    ItemPanel *m_itemPanel = nullptr;
    QStackedWidget *m_panels = nullptr;
};
