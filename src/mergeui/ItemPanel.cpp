/*
 * Shows one item of the editor's layout, the one numbered m_item, and hands what the user changes
 * back to the editor. The fields are only a view: showLayout fills them from the layout, and runs
 * again whenever the editor signals a change. Text goes to the editor as it is typed and the two
 * choices when they are picked, while the four box values are checked and sent together by
 * boxTyped. All of these act on m_item, which showItem sets.
 */
#include "ItemPanel.h"

#include "LayoutEditor.h"
#include "Named.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

namespace {

// Leaves an equal text alone, because setText moves the cursor to the end and drops the undo
// history. Text being typed comes back here through showLayout, and the cursor must stay where the
// user is typing.
void keepText(QLineEdit *edit, const QString &text)
{
    if (edit->text() != text)
        edit->setText(text);
}

// A number of millimetres as the file holds them (a dot for the decimals).
std::optional<double> millimetres(const QString &text)
{
    bool ok = false;
    const double mm = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(mm))
        return std::nullopt;
    return mm;
}

// Shows a key's value: the choice it means, none meaning the default's.
void showChoice(QComboBox *box, const QString &value, const QString &none)
{
    const QString given = value.trimmed().isEmpty() ? none : value.trimmed();
    // MatchFixedString ignores case, so a held "q" finds the entry Q. A value that is no entry
    // gives index -1, which leaves the box without a choice instead of showing a wrong one.
    box->setCurrentIndex(box->findData(given, Qt::UserRole, Qt::MatchFixedString));
}

// What a box's choice writes: what the layout holds, or else what the file
// held, when it means the same choice, so that none stays none and q stays q.
QString chosen(const QComboBox *box, const QString &held, const QString &saved, const QString &none)
{
    const QString value = box->currentData().toString();
    // The held text is tried before the saved one. If the file has "q" and the layout now holds
    // "H", picking Q returns "q" from the file; if neither means Q, the box's own "Q" is returned.
    for (const QString &kept : {held, saved}) {
        const QString given = kept.trimmed().isEmpty() ? none : kept.trimmed();
        if (given.compare(value, Qt::CaseInsensitive) == 0)
            return kept;
    }
    return value;
}

} // namespace

ItemPanel::ItemPanel(LayoutEditor &editor, QWidget *parent) : QWidget(parent), m_editor(editor)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *group = new QGroupBox(tr("Item"), this);
    m_form = new QFormLayout(group);
    m_kind = named(new QLabel(group), QStringLiteral("itemKind"));
    m_form->addRow(tr("Kind"), m_kind);
    m_x = named(new QLineEdit(group), QStringLiteral("itemX"));
    m_form->addRow(tr("X (mm)"), m_x);
    m_y = named(new QLineEdit(group), QStringLiteral("itemY"));
    m_form->addRow(tr("Y (mm)"), m_y);
    m_width = named(new QLineEdit(group), QStringLiteral("itemWidth"));
    m_form->addRow(tr("Width (mm)"), m_width);
    m_height = named(new QLineEdit(group), QStringLiteral("itemHeight"));
    m_form->addRow(tr("Height (mm)"), m_height);
    m_text = named(new QLineEdit(group), QStringLiteral("itemText"));
    m_text->setToolTip(tr("The value coded, or the picture's file beside the data, with fields "
                          "such as {ID}"));
    m_form->addRow(tr("Text"), m_text);
    m_level = named(new QComboBox(group), QStringLiteral("itemLevel"));
    for (const char *level : {"L", "M", "Q", "H"})
        m_level->addItem(QLatin1String(level), QLatin1String(level));
    m_level->setToolTip(tr("How much of the code may be lost and still read: L the least, H the "
                           "most"));
    m_form->addRow(tr("Error correction"), m_level);
    m_fit = named(new QComboBox(group), QStringLiteral("itemFit"));
    // The second argument is the data that is compared and written to the layout; the label is
    // only shown, so translating it changes nothing in the layout.
    m_fit->addItem(tr("Fit: all of the picture"), QStringLiteral("fit"));
    m_fit->addItem(tr("Fill: the whole box"), QStringLiteral("fill"));
    m_form->addRow(tr("Picture"), m_fit);
    m_problem = named(new QLabel(group), QStringLiteral("itemProblem"));
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet(QStringLiteral("color: #a00000"));
    m_form->addRow(m_problem);
    column->addWidget(group);
    column->addStretch(1);

    // editingFinished waits for Enter or the loss of focus, so a half-typed number such as "1." is
    // not judged at each key.
    for (QLineEdit *edit : {m_x, m_y, m_width, m_height})
        connect(edit, &QLineEdit::editingFinished, this, &ItemPanel::boxTyped);
    // textEdited is emitted for the user's typing but not for setText, so showLayout can fill the
    // field without writing to the editor again. The activated signal of the boxes below is
    // likewise not emitted by setCurrentIndex.
    connect(m_text, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_editor.setItemText(m_item, text); });
    connect(m_level, &QComboBox::activated, this, [this] {
        m_editor.setItemLevel(m_item,
                              chosen(m_level, m_editor.layout().item(m_item).Level,
                                     m_editor.saved().item(m_item).Level, QStringLiteral("M")));
    });
    connect(m_fit, &QComboBox::activated, this, [this] {
        m_editor.setItemFit(m_item,
                            chosen(m_fit, m_editor.layout().item(m_item).Fit,
                                   m_editor.saved().item(m_item).Fit, QStringLiteral("fit")));
    });
    connect(&m_editor, &LayoutEditor::changed, this, &ItemPanel::showLayout);
    showLayout();
}

void ItemPanel::showItem(int item)
{
    LayoutEditor::checkItem(item);
    // A refusal belongs to the item it was typed for; showing the same item again keeps the
    // message.
    if (item != m_item)
        m_problem->clear();
    m_item = item;
    showLayout();
}

QString ItemPanel::problem() const
{
    return m_problem->text();
}

void ItemPanel::showLayout()
{
    const TCardItem &item = m_editor.layout().item(m_item);
    const QString kind = item.Kind.trimmed().toLower();
    // A kind that is none of the four below is shown as the layout writes it, without the spaces
    // around it.
    QString name = item.Kind.trimmed();
    if (kind == QLatin1String("qr"))
        name = tr("QR code");
    else if (kind == QLatin1String("code128"))
        name = QStringLiteral("Code 128");
    else if (kind == QLatin1String("ean13"))
        name = QStringLiteral("EAN-13");
    else if (kind == QLatin1String("photo"))
        name = tr("Photo");
    m_kind->setText(tr("%1 (item %2)").arg(name).arg(m_item));
    keepText(m_x, item.X);
    keepText(m_y, item.Y);
    keepText(m_width, item.Width);
    keepText(m_height, item.Height);
    keepText(m_text, item.Text);
    showChoice(m_level, item.Level, QStringLiteral("M"));
    showChoice(m_fit, item.Fit, QStringLiteral("fit"));
    // Both rows are hidden for the bar codes, but their boxes are still filled above, so a row is
    // right as soon as it is shown.
    m_form->setRowVisible(m_level, kind == QLatin1String("qr"));
    m_form->setRowVisible(m_fit, kind == QLatin1String("photo"));
}

// Checks all four fields whichever one was finished, since setItemBox takes the whole box at once.
void ItemPanel::boxTyped()
{
    const TCardItem &held = m_editor.layout().item(m_item);
    const std::optional<double> x = millimetres(m_x->text()), y = millimetres(m_y->text()),
                                width = millimetres(m_width->text()),
                                height = millimetres(m_height->text());
    QString problem;
    // The order here decides which fault is told: with X "abc" and width 0, the loop stops at X.
    // Only width and height must be above 0, so X and Y may be 0 or negative.
    const std::pair<QLineEdit *, const std::optional<double> *> fields[] = {
        {m_x, &x}, {m_y, &y}, {m_width, &width}, {m_height, &height}};
    for (const auto &[edit, value] : fields) {
        if (!*value)
            problem = tr("\"%1\" is not a number of millimetres").arg(edit->text().trimmed());
        else if ((edit == m_width || edit == m_height) && **value <= 0)
            problem = tr("A width or height must be more than 0 mm, not %1").arg(edit->text());
        if (!problem.isEmpty())
            break;
    }
    if (!problem.isEmpty()) {
        // Refused: the layout keeps what it held, and the field shows it again.
        m_problem->setText(problem);
        // held still has the values from before the typing, as nothing has been sent to the editor
        // on this path.
        keepText(m_x, held.X);
        keepText(m_y, held.Y);
        keepText(m_width, held.Width);
        keepText(m_height, held.Height);
        return;
    }
    m_problem->clear();
    m_editor.setItemBox(m_item, *x, *y, *width, *height);
    // What the editor wrote, which may be what was held when the value is the same.
    showLayout();
}
