/*
 * Edits one line of the card layout, together with the offsets and ink choice that belong to the
 * whole layout. User edits go from the widgets to the LayoutEditor under the current line number,
 * and the editor's changed signal leads back to showLayout, which fills the widgets again. The
 * wiring therefore relies on signals that fire for the user's actions and not for values set by
 * code, so that a refresh is not taken for an edit. Box values are passed on as the layout holds
 * them unless the user picks something different.
 */
#include "LinePanel.h"

#include "FieldList.h"
#include "FontDialog.h"
#include "LayoutEditor.h"
#include "Named.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Sets a line edit's text without moving its cursor when it holds it already,
// so that what the editor says back does not disturb the typing.
void keepText(QLineEdit *edit, const QString &text)
{
    // Setting the text would put the cursor at the end and drop the field's own undo history, even
    // for an equal text. Someone typing in the middle of a word would be thrown to its end at each
    // refresh.
    if (edit->text() != text)
        edit->setText(text);
}

// Shows a key's value in its box: the item that holds it, the first (the
// default) for none, and no item for one the print job would refuse.
void showChoice(QComboBox *box, const QString &value)
{
    // Case and outer blanks do not count: " Centre " is looked up as "centre" and selects index 1.
    // An unknown word such as "middle" gives -1 from findData, which leaves the box without a
    // current item; boxEdited tests for that.
    const QString given = value.trimmed().toLower();
    box->setCurrentIndex(given.isEmpty() ? 0 : box->findData(given));
}

// The value a box's item stands for, or what the layout holds when that is
// the same choice: left for none stays none.
QString chosen(const QComboBox *box, const QString &held)
{
    // The two are compared in normal form, but the held spelling is what goes back. With "Left"
    // selected, a held empty value stays empty and a held " LEFT " stays as it is; with "Centre"
    // selected, either becomes "centre".
    const QString value = box->currentData().toString();
    const QString given = held.trimmed().toLower();
    return (given.isEmpty() ? box->itemData(0).toString() : given) == value ? held : value;
}

} // namespace

LinePanel::LinePanel(LayoutEditor &editor, QWidget *parent) : QWidget(parent), m_editor(editor)
{
    auto *column = new QVBoxLayout(this);
    auto *lineGroup = new QGroupBox(tr("Line"), this);
    auto *form = new QFormLayout(lineGroup);
    m_lineBox = named(new QSpinBox(lineGroup), QStringLiteral("lineBox"));
    m_lineBox->setRange(1, TCardLayout::LineCount);
    form->addRow(tr("Line"), m_lineBox);
    m_print = named(new QCheckBox(tr("Print this li&ne"), lineGroup), QStringLiteral("printBox"));
    form->addRow(QString(), m_print);
    m_x = named(new QLineEdit(lineGroup), QStringLiteral("lineX"));
    form->addRow(tr("X (mm)"), m_x);
    m_y = named(new QLineEdit(lineGroup), QStringLiteral("lineY"));
    form->addRow(tr("Y (mm)"), m_y);
    m_text = named(new QLineEdit(lineGroup), QStringLiteral("lineText"));
    form->addRow(tr("Text"), m_text);
    m_fields = named(new FieldList(lineGroup), QStringLiteral("fieldList"));
    m_fields->setToolTip(tr("Click a field to insert it at the text's cursor, or drag it onto "
                            "the text or onto a line of the card"));
    m_fields->setMaximumHeight(120);
    form->addRow(tr("Fields"), m_fields);
    m_font = named(new QPushButton(lineGroup), QStringLiteral("fontButton"));
    m_font->setAutoDefault(false);
    form->addRow(tr("Font"), m_font);
    column->addWidget(lineGroup);

    auto *boxGroup = new QGroupBox(tr("Box"), this);
    auto *box = new QFormLayout(boxGroup);
    m_boxWidth = named(new QLineEdit(boxGroup), QStringLiteral("boxWidth"));
    m_boxWidth->setToolTip(tr("Leave empty for a line without a box"));
    box->addRow(tr("Width (mm)"), m_boxWidth);
    m_align = named(new QComboBox(boxGroup), QStringLiteral("alignBox"));
    // The item data are the words stored in the layout, while the labels are translated. The first
    // item of each box is the default, because showChoice and chosen both treat index 0 as the
    // meaning of an empty value.
    m_align->addItem(tr("Left"), QStringLiteral("left"));
    m_align->addItem(tr("Centre"), QStringLiteral("centre"));
    m_align->addItem(tr("Right"), QStringLiteral("right"));
    box->addRow(tr("Alignment"), m_align);
    m_fit = named(new QComboBox(boxGroup), QStringLiteral("fitBox"));
    m_fit->addItem(tr("Do not shrink"), QStringLiteral("none"));
    m_fit->addItem(tr("Shrink to fit"), QStringLiteral("shrink"));
    box->addRow(tr("Fit"), m_fit);
    m_minSize = named(new QLineEdit(boxGroup), QStringLiteral("minSize"));
    box->addRow(tr("Least size (pt)"), m_minSize);
    column->addWidget(boxGroup);

    auto *offsetGroup = new QGroupBox(tr("Offsets"), this);
    auto *offsets = new QFormLayout(offsetGroup);
    m_xOffset = named(new QLineEdit(offsetGroup), QStringLiteral("xOffset"));
    offsets->addRow(tr("X offset (mm)"), m_xOffset);
    m_yOffset = named(new QLineEdit(offsetGroup), QStringLiteral("yOffset"));
    offsets->addRow(tr("Y offset (mm)"), m_yOffset);
    column->addWidget(offsetGroup);
    m_fontInk = named(new QCheckBox(tr("Print &in the fonts' colours"), this),
                      QStringLiteral("fontInkBox"));
    m_fontInk->setToolTip(tr("Off: every line prints in dark green"));
    column->addWidget(m_fontInk);
    column->addStretch(1);

    connect(m_lineBox, &QSpinBox::valueChanged, this, [this](int line) {
        // showLine sets m_line before it sets this box, so the signal it causes stops here. Only a
        // number chosen in the box itself gets past and is announced to the canvas.
        if (line == m_line)
            return;
        showLine(line);
        emit lineChosen(line);
    });
    // Uses clicked rather than toggled, as setChecked in showLayout would emit toggled and write
    // the shown value back as an edit.
    connect(m_print, &QCheckBox::clicked, this,
            [this](bool checked) { m_editor.setEnabled(m_line, checked); });
    // X and Y go to the editor when the typing is finished, so half-typed numbers are not passed
    // on; the text below goes with each keystroke.
    connect(m_x, &QLineEdit::editingFinished, this, &LinePanel::positionTyped);
    connect(m_y, &QLineEdit::editingFinished, this, &LinePanel::positionTyped);
    connect(m_text, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_editor.setText(m_line, text); });
    connect(m_fields, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { insertField(item->text()); });
    connect(m_font, &QPushButton::clicked, this, &LinePanel::chooseFont);
    connect(m_boxWidth, &QLineEdit::editingFinished, this, &LinePanel::boxEdited);
    // The activated signal comes from the user's choice only, so the indexes set by showChoice do
    // not lead back into boxEdited.
    connect(m_align, &QComboBox::activated, this, &LinePanel::boxEdited);
    connect(m_fit, &QComboBox::activated, this, &LinePanel::boxEdited);
    connect(m_minSize, &QLineEdit::editingFinished, this, &LinePanel::boxEdited);
    connect(m_fontInk, &QCheckBox::clicked, this,
            [this](bool checked) { m_editor.setFontInk(checked); });
    connect(m_xOffset, &QLineEdit::editingFinished, this, &LinePanel::offsetsTyped);
    connect(m_yOffset, &QLineEdit::editingFinished, this, &LinePanel::offsetsTyped);
    connect(&m_editor, &LayoutEditor::changed, this, &LinePanel::showLayout);
    showLayout();
}

void LinePanel::showLine(int line)
{
    // The number is checked before m_line takes it, because all the edit handlers use m_line
    // without a check of their own.
    LayoutEditor::checkLine(line);
    m_line = line;
    // When the number differs, this emits valueChanged, whose handler returns at once because
    // m_line already matches.
    m_lineBox->setValue(line);
    showLayout();
}

void LinePanel::setFields(const QStringList &fields)
{
    m_fields->setFields(fields);
}

void LinePanel::insertField(const QString &field)
{
    // The insertion replaces selected text, if there is any. With the cursor at the end of "No. ",
    // the field "ID" gives "No. {ID}".
    m_text->insert(QLatin1Char('{') + field + QLatin1Char('}'));
    // The whole text is handed over, not just the inserted part, as the editor takes a line's text
    // in one piece.
    m_editor.setText(m_line, m_text->text());
    // A click on the list took the focus away; giving it back lets the typing go on after the
    // inserted field.
    m_text->setFocus();
}

void LinePanel::showLayout()
{
    // Everything is read from the editor again, whichever part changed, so an undo or an edit made
    // elsewhere shows here too. The offsets and the ink box are the same for all lines.
    const TCardLayout &layout = m_editor.layout();
    const TPrintLine &line = layout.line(m_line);
    m_print->setChecked(line.Enabled);
    keepText(m_x, line.X);
    keepText(m_y, line.Y);
    keepText(m_text, line.Text);
    m_font->setText(tr("%1, %2 pt").arg(line.Font.Name).arg(line.Font.Size));
    keepText(m_xOffset, layout.XOffset);
    keepText(m_yOffset, layout.YOffset);
    m_fontInk->setChecked(m_editor.printsFontInk());
    showBox(layout.box(m_line));
}

void LinePanel::showBox(const TLineBox &box)
{
    keepText(m_boxWidth, box.Width);
    showChoice(m_align, box.Align);
    showChoice(m_fit, box.Fit);
    keepText(m_minSize, box.MinSize);
    // A width of blanks counts as none, as it does in boxEdited. The other three are then disabled
    // but still show what the layout holds.
    const bool boxed = !box.Width.trimmed().isEmpty();
    m_align->setEnabled(boxed);
    m_fit->setEnabled(boxed);
    m_minSize->setEnabled(boxed);
}

void LinePanel::boxEdited()
{
    // Serves all four box widgets, so the box is built from a copy of the held one and replaced as
    // a whole in a single call to the editor.
    const TLineBox &held = m_editor.layout().box(m_line);
    TLineBox box = held;
    box.Width = m_boxWidth->text();
    // Index -1 means the layout holds a word the box does not know. It is left untouched, so that
    // editing the width, say, does not overwrite it with a default.
    if (m_align->currentIndex() >= 0)
        box.Align = chosen(m_align, held.Align);
    if (m_fit->currentIndex() >= 0)
        box.Fit = chosen(m_fit, held.Fit);
    box.MinSize = m_minSize->text();
    // No width, no box: what it held would only make the line fail to print.
    if (box.Width.trimmed().isEmpty())
        box = TLineBox{};
    m_editor.setBox(m_line, box);
}

void LinePanel::chooseFont()
{
    // The main window's dialog, opened on the line's face, size and colour.
    FontDialog dialog(this);
    const TPrintFont &font = m_editor.layout().line(m_line).Font;
    // The colour is kept as the layout's own string, since a QColor could not tell an absent
    // colour from an unreadable one, nor give back its spelling.
    const QString held = m_editor.layout().colour(m_line);
    FontDescription description = dialog.description();
    description.name = font.Name;
    description.size = font.Size;
    description.color = QColor::fromString(held.trimmed());
    dialog.setDescription(description);
    // With no readable colour in the layout, the window's text colour serves as the one to compare
    // with. If the dialog returns that same colour, an empty held string stays empty; if it
    // returns pure red, "#ff0000" is stored.
    const QColor shown =
        description.color.isValid() ? description.color : FontDialog::windowTextColor();
    if (!dialog.execute())
        return;
    // A colour left as it was stays as the file holds it, none included.
    const QColor colour = dialog.description().color;
    const QString chosen = !colour.isValid() || colour == shown ? held : colour.name();
    m_editor.setFont(m_line, TPrintFont{dialog.faceName(), dialog.size()}, chosen);
}

void LinePanel::positionTyped()
{
    m_editor.setPosition(m_line, m_x->text(), m_y->text());
}

void LinePanel::offsetsTyped()
{
    m_editor.setOffsets(m_xOffset->text(), m_yOffset->text());
}
