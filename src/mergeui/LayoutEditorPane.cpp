/*
 * Builds the layout mode's screen around one LayoutEditor: a row of commands, a scrolled canvas,
 * and a column that holds either the line panel or the item panel. Saving, undo and redo go to the
 * editor, while opening a file and saving under another name are only signalled for the owner to
 * carry out. The editor's signals bring results back: changed redraws the canvas, and stateChanged
 * refreshes the buttons and the state label. The selection travels both ways between the canvas
 * and the line panel.
 */
#include "LayoutEditorPane.h"

#include "Application.h"
#include "ItemPanel.h"
#include "LayoutCanvas.h"
#include "LayoutEditor.h"
#include "LinePanel.h"
#include "Named.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

// The editor is held by reference and reached from the buttons, shortcuts and both panels, so it
// must outlive the pane.
LayoutEditorPane::LayoutEditorPane(LayoutEditor &editor, QWidget *parent)
    : QWidget(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("layoutEditorPane"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    auto *commands = new QHBoxLayout;
    m_open = named(new QToolButton(this), QStringLiteral("openLayoutButton"));
    m_open->setText(tr("Open la&yout…"));
    m_open->setToolTip(tr("Opens another layout file; the arrow lists the recent ones"));
    // Pressing the face of the button emits clicked, which asks for a file; only the arrow opens
    // the menu, which stays empty until setRecentLayouts fills it.
    m_open->setPopupMode(QToolButton::MenuButtonPopup);
    m_open->setMenu(new QMenu(m_open));
    commands->addWidget(m_open);
    m_saveAs =
        named(new QPushButton(tr("Save layou&t as…"), this), QStringLiteral("saveLayoutAsButton"));
    m_saveAs->setAutoDefault(false);
    commands->addWidget(m_saveAs);
    m_save = named(new QPushButton(tr("&Save layout"), this), QStringLiteral("saveLayoutButton"));
    m_undo = named(new QPushButton(tr("&Undo"), this), QStringLiteral("undoButton"));
    m_redo = named(new QPushButton(tr("Re&do"), this), QStringLiteral("redoButton"));
    m_names = named(new QCheckBox(tr("Show &field names"), this), QStringLiteral("fieldNamesBox"));
    m_state = named(new QLabel(this), QStringLiteral("layoutStateLabel"));
    for (QPushButton *button : {m_save, m_undo, m_redo}) {
        // With auto-default on, Enter in a text field could press one of these buttons when the
        // pane sits in a dialog.
        button->setAutoDefault(false);
        commands->addWidget(button);
    }
    commands->addWidget(m_names);
    commands->addWidget(m_state, 1);
    column->addLayout(commands);

    auto *row = new QHBoxLayout;
    m_scroll = named(new QScrollArea(this), QStringLiteral("layoutScroll"));
    m_canvas = named(new LayoutCanvas(editor, m_scroll), QStringLiteral("layoutCanvas"));
    m_scroll->setWidget(m_canvas);
    // The canvas keeps its own size and the scroll bars reach what does not fit; a resizable
    // widget would follow the viewport's size instead.
    m_scroll->setWidgetResizable(false);
    row->addWidget(m_scroll, 1);
    m_panel = named(new LinePanel(editor, this), QStringLiteral("linePanel"));
    m_panel->setFixedWidth(300);
    m_itemPanel = named(new ItemPanel(editor, this), QStringLiteral("itemPanel"));
    m_itemPanel->setFixedWidth(300);
    // The selected line's panel, or the selected item's in its place.
    m_panels = named(new QStackedWidget(this), QStringLiteral("panelStack"));
    m_panels->addWidget(m_panel);
    m_panels->addWidget(m_itemPanel);
    // On a low screen the panel scrolls rather than push the window past it.
    auto *panelScroll = named(new QScrollArea(this), QStringLiteral("linePanelScroll"));
    panelScroll->setWidget(m_panels);
    panelScroll->setWidgetResizable(true);
    panelScroll->setFrameShape(QFrame::NoFrame);
    panelScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The horizontal bar is off, so the area must be wide enough for the 300 pixel panels and the
    // vertical bar together. With a bar 16 pixels wide that makes 316, and no panel edge is cut
    // off when the bar appears.
    panelScroll->setFixedWidth(300 + panelScroll->verticalScrollBar()->sizeHint().width());
    row->addWidget(panelScroll);
    column->addLayout(row, 1);

    // The empty file name tells the receiver to ask for one; the menu's entries send a real name
    // through the same signal.
    connect(m_open, &QToolButton::clicked, this, [this] { emit openLayoutRequested({}); });
    connect(m_saveAs, &QPushButton::clicked, this, &LayoutEditorPane::saveLayoutAsRequested);
    connect(m_save, &QPushButton::clicked, this, &LayoutEditorPane::save);
    connect(m_undo, &QPushButton::clicked, &m_editor, &LayoutEditor::undo);
    connect(m_redo, &QPushButton::clicked, &m_editor, &LayoutEditor::redo);
    const auto shortcut = [this](const QKeySequence &keys, auto slot) {
        auto *s = new QShortcut(keys, this, slot);
        // The keys work only while the focus is in the pane or one of its children, so the same
        // sequences can mean something else in the rest of the window.
        s->setContext(Qt::WidgetWithChildrenShortcut);
    };
    shortcut(QKeySequence::Save, [this] { save(); });
    shortcut(QKeySequence::Undo, [this] { m_editor.undo(); });
    shortcut(QKeySequence::Redo, [this] { m_editor.redo(); });
    connect(m_names, &QCheckBox::toggled, this, &LayoutEditorPane::showFieldNamesChanged);
    connect(&m_editor, &LayoutEditor::changed, m_canvas, &LayoutCanvas::redraw);
    connect(&m_editor, &LayoutEditor::stateChanged, this, &LayoutEditorPane::showState);
    connect(m_canvas, &LayoutCanvas::lineSelected, this, [this](int line) {
        // A number of 0 or below is no line: the panel then goes on showing the line it had, since
        // it needs a valid one to edit.
        if (line > 0) {
            m_panel->showLine(line);
            m_panels->setCurrentWidget(m_panel);
        }
    });
    connect(m_canvas, &LayoutCanvas::itemSelected, this, [this](int item) {
        if (item > 0)
            m_itemPanel->showItem(item);
        // With no item selected, the line panel is there to choose a line in.
        m_panels->setCurrentWidget(item > 0 ? static_cast<QWidget *>(m_itemPanel) : m_panel);
    });
    // This is the way back from the panel's line box to the card. If the canvas answers with
    // lineSelected, showLine finds the number already in its box and emits nothing, so the
    // exchange ends there.
    connect(m_panel, &LinePanel::lineChosen, m_canvas, &LayoutCanvas::selectLine);
    // The editor's signal reports later changes only, so the first state has to be fetched here.
    showState();
}

QWidget *LayoutEditorPane::currentPanel() const
{
    return m_panels->currentWidget();
}

bool LayoutEditorPane::showsFieldNames() const
{
    return m_names->isChecked();
}

void LayoutEditorPane::save()
{
    Application::dispatch([this] { m_editor.save(); });
}

void LayoutEditorPane::setRecentLayouts(const QStringList &files)
{
    QMenu *menu = m_open->menu();
    // Clearing also deletes the old actions, which the menu owns, and with them the file names
    // their handlers captured.
    menu->clear();
    for (const QString &file : files)
        menu->addAction(file, this, [this, file] { emit openLayoutRequested(file); });
    // With no recent files the menu is disabled, but the button's face still works.
    menu->setEnabled(!files.isEmpty());
}

void LayoutEditorPane::showState()
{
    // Undo and redo are read afresh from the editor on each state change; the pane keeps no copy
    // that could fall out of step.
    m_undo->setEnabled(m_editor.canUndo());
    m_redo->setEnabled(m_editor.canRedo());
    m_undo->setToolTip(m_editor.undoText());
    m_redo->setToolTip(m_editor.redoText());
    m_state->setText(m_editor.isModified() ? tr("Changed, not saved") : tr("Saved"));
}
