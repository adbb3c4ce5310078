/*
 * A modal dialog for picking a font, built on its first execute() and used again after that.
 * showDescription fills the controls from the stored description, the slots keep each edit field
 * and its list in step and redraw the sample, and chosen() reads the controls back; only an
 * accepted run replaces the stored description. Face and size are taken from the edit fields,
 * style from its list, so a face or size that no list offers can still be chosen. m_updating is
 * set while code moves the selections, and keeps the slots from treating that as the user's
 * choice.
 */
#include "FontDialog.h"

#include "Canvas.h"
#include "FaceNames.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QStringList &styleNames()
{
    // Indexed by bold * 2 + italic.
    static const QStringList names = {QStringLiteral("常规"), QStringLiteral("斜体"),
                                      QStringLiteral("粗体"), QStringLiteral("粗斜体")};
    // The rows of the style list follow this order, and chosen() and showDescription() compute
    // with it: row 3 is bold and italic.
    return names;
}

// The sizes of the size list. A position here is also the row there, which showDescription relies
// on.
const QList<int> &offeredSizes()
{
    static const QList<int> sizes = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
    return sizes;
}

// What the face list's items hold besides the name they show.
constexpr int NamesRole = Qt::UserRole;      // every name that selects the item
constexpr int FamilyRole = Qt::UserRole + 1; // the installed family that draws it

// The character sets a family covers, in the order the box lists them.
QList<TFontCharset> charsetsOf(const QString &family)
{
    // The sets follow from the writing systems Qt reports for the family; a family with none of
    // those below gives an empty list.
    const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
    QList<TFontCharset> sets;
    // Adds a whole group when the family covers the writing system, so Latin alone brings four
    // sets. The order of the calls is the order in the box.
    auto add = [&](QFontDatabase::WritingSystem ws, std::initializer_list<TFontCharset> cs) {
        if (systems.contains(ws))
            sets.append(cs);
    };
    add(QFontDatabase::Latin, {ANSI_CHARSET, EASTEUROPE_CHARSET, TURKISH_CHARSET, BALTIC_CHARSET});
    add(QFontDatabase::Greek, {GREEK_CHARSET});
    add(QFontDatabase::Cyrillic, {RUSSIAN_CHARSET});
    add(QFontDatabase::Hebrew, {HEBREW_CHARSET});
    add(QFontDatabase::Arabic, {ARABIC_CHARSET});
    add(QFontDatabase::Thai, {THAI_CHARSET});
    add(QFontDatabase::SimplifiedChinese, {GB2312_CHARSET});
    add(QFontDatabase::TraditionalChinese, {CHINESEBIG5_CHARSET});
    add(QFontDatabase::Japanese, {SHIFTJIS_CHARSET});
    add(QFontDatabase::Korean, {HANGEUL_CHARSET});
    add(QFontDatabase::Symbol, {SYMBOL_CHARSET});
    return sets;
}

// A size as typed, taken to the nearest whole point; 0 when it is none or
// rounds to less than a point, which would print an invisible line.
int parseSize(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // Written as a negation so that NaN, for which each comparison is false, is refused as well.
    // The upper bound comes before the cast, which could not hold a larger value.
    if (!ok || !(value >= 0.5) || value > std::numeric_limits<int>::max())
        return 0;
    // Halves round up: "10.5" gives 11 and "0.5" gives 1, while "0.4" was turned away above.
    return static_cast<int>(std::lround(value));
}

// The size the dialog opens on: the default for a stored size that is none.
int shownSize(int points)
{
    return points >= 1 ? points : FontDescription().size;
}

} // namespace

FontDialog::FontDialog(QWidget *owner) : QDialog(owner)
{
    // Set here because chosen() hands out this description as long as the controls do not exist.
    m_description.color = windowTextColor();
    setWindowTitle(QStringLiteral("字体"));
    setModal(true);
}

FontDialog::~FontDialog() = default;

QColor FontDialog::windowTextColor()
{
    return QApplication::palette().color(QPalette::WindowText);
}

const QList<QPair<QColor, QString>> &FontDialog::standardColors()
{
    // The colour box lists these in this order; selectColor adds an entry of its own for a colour
    // that is not among them.
    static const QList<QPair<QColor, QString>> colors = {
        {QColor(0, 0, 0), QStringLiteral("黑色")},
        {QColor(128, 0, 0), QStringLiteral("褐红色")},
        {QColor(0, 128, 0), QStringLiteral("绿色")},
        {QColor(128, 128, 0), QStringLiteral("橄榄色")},
        {QColor(0, 0, 128), QStringLiteral("藏青色")},
        {QColor(128, 0, 128), QStringLiteral("紫色")},
        {QColor(0, 128, 128), QStringLiteral("深青色")},
        {QColor(128, 128, 128), QStringLiteral("灰色")},
        {QColor(192, 192, 192), QStringLiteral("银色")},
        {QColor(255, 0, 0), QStringLiteral("红色")},
        {QColor(0, 255, 0), QStringLiteral("酸橙色")},
        {QColor(255, 255, 0), QStringLiteral("黄色")},
        {QColor(0, 0, 255), QStringLiteral("蓝色")},
        {QColor(255, 0, 255), QStringLiteral("紫红色")},
        {QColor(0, 255, 255), QStringLiteral("浅绿色")},
        {QColor(255, 255, 255), QStringLiteral("白色")},
    };
    return colors;
}

QString FontDialog::charsetName(TFontCharset charset)
{
    switch (charset) {
    case ANSI_CHARSET:
        return QStringLiteral("西方");
    case DEFAULT_CHARSET:
        return QStringLiteral("默认");
    case SYMBOL_CHARSET:
        return QStringLiteral("符号");
    case SHIFTJIS_CHARSET:
        return QStringLiteral("日语");
    case HANGEUL_CHARSET:
        return QStringLiteral("韩语");
    case GB2312_CHARSET:
        return QStringLiteral("中文 GB2312");
    case CHINESEBIG5_CHARSET:
        return QStringLiteral("中文 Big5");
    case GREEK_CHARSET:
        return QStringLiteral("希腊语");
    case TURKISH_CHARSET:
        return QStringLiteral("土耳其语");
    case HEBREW_CHARSET:
        return QStringLiteral("希伯来语");
    case ARABIC_CHARSET:
        return QStringLiteral("阿拉伯语");
    case BALTIC_CHARSET:
        return QStringLiteral("波罗的海语");
    case RUSSIAN_CHARSET:
        return QStringLiteral("西里尔文");
    case THAI_CHARSET:
        return QStringLiteral("泰语");
    case EASTEUROPE_CHARSET:
        return QStringLiteral("中欧字符");
    }
    // A set without a name here shows its number, so that any stored value can be listed.
    return QString::number(charset);
}

// Makes the controls and connects them last, so that filling the lists calls no slot. It must run
// once only: m_ok, null until then, is what execute() and chosen() test to see whether the
// controls exist.
void FontDialog::build()
{
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("字体:")), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("字形:")), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("大小:")), 0, 2);

    m_faceEdit = new QLineEdit;
    m_faceEdit->setObjectName(QStringLiteral("faceEdit"));
    m_faceList = new QListWidget;
    m_faceList->setObjectName(QStringLiteral("faceList"));
    for (const FaceNames::ListedFace &face : FaceNames::listedFaces()) {
        auto *item = new QListWidgetItem(face.name, m_faceList);
        // The shown name goes in with the others, so that faceItem can search one list for all of
        // them.
        item->setData(NamesRole, QStringList{face.name} + face.otherNames);
        item->setData(FamilyRole, face.family);
    }
    grid->addWidget(m_faceEdit, 1, 0);
    grid->addWidget(m_faceList, 2, 0);

    m_styleEdit = new QLineEdit;
    m_styleEdit->setObjectName(QStringLiteral("styleEdit"));
    m_styleEdit->setReadOnly(true);
    // The field only mirrors the style list, so it takes no focus and is left out of the tab
    // order.
    m_styleEdit->setFocusPolicy(Qt::NoFocus);
    m_styleList = new QListWidget;
    m_styleList->setObjectName(QStringLiteral("styleList"));
    m_styleList->addItems(styleNames());
    grid->addWidget(m_styleEdit, 1, 1);
    grid->addWidget(m_styleList, 2, 1);

    m_sizeEdit = new QLineEdit;
    m_sizeEdit->setObjectName(QStringLiteral("sizeEdit"));
    // Allows up to four digits and one decimal, such as "12.5". An empty text or a lone point
    // passes as well, so updateOk still has to check the value.
    m_sizeEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,4}(\\.\\d?)?")), m_sizeEdit));
    m_sizeList = new QListWidget;
    m_sizeList->setObjectName(QStringLiteral("sizeList"));
    for (int s : offeredSizes())
        m_sizeList->addItem(QString::number(s));
    grid->addWidget(m_sizeEdit, 1, 2);
    grid->addWidget(m_sizeList, 2, 2);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 1);

    auto *buttons = new QVBoxLayout;
    m_ok = new QPushButton(QStringLiteral("确定"));
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("取消"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    grid->addLayout(buttons, 1, 3, 2, 1);

    auto *effects = new QGroupBox(QStringLiteral("效果"));
    effects->setObjectName(QStringLiteral("effects"));
    auto *effectsLayout = new QVBoxLayout(effects);
    m_strikeOut = new QCheckBox(QStringLiteral("删除线"));
    m_strikeOut->setObjectName(QStringLiteral("strikeOut"));
    m_underline = new QCheckBox(QStringLiteral("下划线"));
    m_underline->setObjectName(QStringLiteral("underline"));
    effectsLayout->addWidget(m_strikeOut);
    effectsLayout->addWidget(m_underline);
    effectsLayout->addWidget(new QLabel(QStringLiteral("颜色:")));
    m_color = new QComboBox;
    m_color->setObjectName(QStringLiteral("color"));
    effectsLayout->addWidget(m_color);
    effectsLayout->addStretch();
    grid->addWidget(effects, 3, 0);

    auto *sampleBox = new QGroupBox(QStringLiteral("示例"));
    auto *sampleLayout = new QVBoxLayout(sampleBox);
    m_sample = new QLabel(QStringLiteral("AaBbYyZz 中文字体"));
    m_sample->setObjectName(QStringLiteral("sample"));
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setMinimumSize(180, 56);
    // The label's size hint grows with the sample font; ignoring it leaves the minimum size set in
    // updateSample as the only demand on the layout.
    m_sample->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    sampleLayout->addWidget(m_sample);
    auto *right = new QVBoxLayout;
    right->addWidget(sampleBox, 1);
    right->addWidget(new QLabel(QStringLiteral("字符集:")));
    m_charset = new QComboBox;
    m_charset->setObjectName(QStringLiteral("charset"));
    right->addWidget(m_charset);
    grid->addLayout(right, 3, 1, 1, 2);
    // Gives all the controls this dialog as their window, which the tab order and the focus below
    // need.
    setLayout(grid);
    // Down each column, then the effects and the buttons.
    const QList<QWidget *> order = {m_faceEdit, m_faceList,  m_styleList, m_sizeEdit,
                                    m_sizeList, m_strikeOut, m_underline, m_color,
                                    m_charset,  m_ok,        cancel};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
    m_faceEdit->setFocus();

    // textEdited comes from typing only, not from setText, so the slots can write to the edit
    // fields without calling each other in a circle.
    connect(m_faceEdit, &QLineEdit::textEdited, this, &FontDialog::faceEdited);
    connect(m_faceList, &QListWidget::itemSelectionChanged, this, &FontDialog::faceSelected);
    // A click on the face already selected (as SimSun selects 宋体) picks it too.
    connect(m_faceList, &QListWidget::itemClicked, this, &FontDialog::faceSelected);
    connect(m_styleList, &QListWidget::itemSelectionChanged, this, &FontDialog::styleSelected);
    connect(m_sizeEdit, &QLineEdit::textEdited, this, &FontDialog::sizeEdited);
    connect(m_sizeList, &QListWidget::itemSelectionChanged, this, &FontDialog::sizeSelected);
    connect(m_strikeOut, &QCheckBox::toggled, this, &FontDialog::updateSample);
    connect(m_underline, &QCheckBox::toggled, this, &FontDialog::updateSample);
    connect(m_color, &QComboBox::currentIndexChanged, this, &FontDialog::updateSample);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_faceList->setMinimumWidth(190);
    resize(540, 360);
}

bool FontDialog::execute()
{
    // The window owns eleven of these for the run; most are never opened, so
    // their controls (and the list of every installed family) wait until then.
    if (!m_ok)
        build();
    // Done on each run, which also wipes what a cancelled run left in the controls.
    showDescription(m_description);
    m_faceEdit->setFocus();
    m_faceEdit->selectAll();
    if (exec() != QDialog::Accepted)
        return false;
    // Reached only on OK; after a cancel the stored description is as before.
    m_description = chosen();
    return true;
}

// Reads the description from the controls, both for the final result and for the sample while the
// user is still typing.
FontDescription FontDialog::chosen() const
{
    if (!m_ok)
        return m_description;
    FontDescription d;
    // A foundry would only say which of two files draws the family, which
    // neither printing nor another machine can use.
    d.name = FaceNames::withoutFoundry(m_faceEdit->text());
    const int size = parseSize(m_sizeEdit->text());
    // While the size field is empty or unreadable the stored size stands in. OK is disabled then,
    // so this serves the sample.
    d.size = size > 0 ? size : m_description.size;
    const int style = styleIndex();
    // Undoes bold * 2 + italic: row 1 is italic, row 2 bold, row 3 both.
    d.bold = style >= 2;
    d.italic = style % 2 == 1;
    d.underline = m_underline->isChecked();
    d.strikeOut = m_strikeOut->isChecked();
    // Read from the entry's data and not its name, so a custom colour comes back exactly.
    d.color = m_color->currentData().value<QColor>();
    d.charset = static_cast<TFontCharset>(m_charset->currentData().toInt());
    return d;
}

// Loads a description into all the controls. The slots stay quiet meanwhile; otherwise selecting
// the item for a stored SimSun would write 宋体 over the name in the edit field.
void FontDialog::showDescription(const FontDescription &d)
{
    m_updating = true;
    m_faceEdit->setText(d.name);
    selectFace(faceItem(d.name));
    const int style = (d.bold ? 2 : 0) + (d.italic ? 1 : 0);
    m_styleList->setCurrentRow(style);
    m_styleEdit->setText(styleNames().at(style));
    m_sizeEdit->setText(QString::number(shownSize(d.size)));
    // A size that is not offered must leave no row marked from before: 12 is found at row 4, while
    // 13 gives -1 and stays unselected.
    m_sizeList->clearSelection();
    const int sizeRow = static_cast<int>(offeredSizes().indexOf(shownSize(d.size)));
    if (sizeRow >= 0)
        m_sizeList->setCurrentRow(sizeRow);
    m_strikeOut->setChecked(d.strikeOut);
    m_underline->setChecked(d.underline);
    selectColor(d.color.isValid() ? d.color : windowTextColor());
    fillCharsets(d.name, d.charset);
    // Has to come before updateSample, which does nothing while the flag is set.
    m_updating = false;
    updateSample();
    updateOk();
}

void FontDialog::faceEdited(const QString &text)
{
    // Typing selects the face of that name, else the first that starts with
    // the text, without replacing what was typed: the face name is the text
    // itself.
    m_updating = true;
    QListWidgetItem *item = faceItem(text);
    // Every name starts with an empty text, so without this check clearing the field would select
    // the first face.
    if (!item && !text.isEmpty()) {
        const QList<QListWidgetItem *> hits = m_faceList->findItems(text, Qt::MatchStartsWith);
        // Gives null when nothing matches, and selectFace then clears the selection.
        item = hits.value(0);
    }
    selectFace(item);
    m_updating = false;
    // The set chosen so far is handed on, so that typing a name does not lose it.
    fillCharsets(text, static_cast<TFontCharset>(m_charset->currentData().toInt()));
    updateSample();
    updateOk();
}

QListWidgetItem *FontDialog::faceItem(const QString &name) const
{
    // The item of that name first, then the one that has it among its names
    // (SimSun is 宋体; WenQuanYi Zen Hei is 文泉驿正黑 in Chinese).
    const QString family = FaceNames::withoutFoundry(name);
    // This match ignores case. It goes over all the shown names before the loop looks at other
    // names, so a face listed under its own name wins over one that merely has it as an alias.
    const QList<QListWidgetItem *> named = m_faceList->findItems(family, Qt::MatchFixedString);
    if (!named.isEmpty())
        return named.first();
    for (int row = 0; row < m_faceList->count(); ++row) {
        QListWidgetItem *item = m_faceList->item(row);
        if (item->data(NamesRole).toStringList().contains(family, Qt::CaseInsensitive))
            return item;
    }
    return nullptr;
}

// Marks the item and brings it into view, or clears the selection for null. Both callers hold
// m_updating, so faceSelected does not overwrite the edit field.
void FontDialog::selectFace(QListWidgetItem *item)
{
    if (!item) {
        // The list may keep its current row after this, which is why faceSelected asks for the
        // selected items and not the current one.
        m_faceList->clearSelection();
        return;
    }
    m_faceList->setCurrentItem(item);
    m_faceList->scrollToItem(item);
}

// The installed family behind a face name: the one stored with the list item, or for a face that
// is not listed whatever FaceNames resolves it to.
QString FontDialog::familyOf(const QString &face) const
{
    const QListWidgetItem *item = faceItem(face);
    return item ? item->data(FamilyRole).toString() : FaceNames::resolve(face);
}

void FontDialog::faceSelected()
{
    if (m_updating)
        return;
    const QList<QListWidgetItem *> items = m_faceList->selectedItems();
    if (items.isEmpty())
        return;
    // Puts the shown name in the field, replacing an alias or a part of a name typed there.
    m_faceEdit->setText(items.first()->text());
    fillCharsets(items.first()->text(),
                 static_cast<TFontCharset>(m_charset->currentData().toInt()));
    updateSample();
    updateOk();
}

void FontDialog::styleSelected()
{
    if (m_updating)
        return;
    m_styleEdit->setText(styleNames().value(styleIndex()));
    updateSample();
}

void FontDialog::sizeEdited(const QString &text)
{
    m_updating = true;
    // Only the whole text counts: "1" selects nothing rather than 10, and "12" selects 12.
    const QList<QListWidgetItem *> hits = m_sizeList->findItems(text.trimmed(), Qt::MatchExactly);
    if (hits.isEmpty())
        m_sizeList->clearSelection();
    else
        m_sizeList->setCurrentItem(hits.first());
    // Cleared before the sample is redrawn, but after the selection moved, so that sizeSelected
    // cannot replace the typed text.
    m_updating = false;
    updateSample();
    updateOk();
}

void FontDialog::sizeSelected()
{
    if (m_updating)
        return;
    const QList<QListWidgetItem *> items = m_sizeList->selectedItems();
    if (items.isEmpty())
        return;
    m_sizeEdit->setText(items.first()->text());
    updateSample();
    updateOk();
}

// Fills the box with the sets the face covers and selects current, which is kept even when the
// face does not cover it.
void FontDialog::fillCharsets(const QString &face, TFontCharset current)
{
    // showDescription calls this while it is still updating, so the flag is put back to what it
    // was and not simply cleared.
    const bool wasUpdating = m_updating;
    m_updating = true;
    QList<TFontCharset> sets = charsetsOf(familyOf(face));
    // An uncovered set goes to the top, as DEFAULT_CHARSET does, which charsetsOf never returns.
    // The list is therefore never empty and the index below is always found.
    if (!sets.contains(current))
        sets.prepend(current);
    m_charset->clear();
    for (TFontCharset cs : sets)
        m_charset->addItem(charsetName(cs), static_cast<int>(cs));
    m_charset->setCurrentIndex(static_cast<int>(sets.indexOf(current)));
    m_updating = wasUpdating;
}

void FontDialog::selectColor(const QColor &color)
{
    // Starting afresh removes the custom entry of an earlier run, so there is at most one.
    m_color->clear();
    for (const auto &[c, name] : standardColors())
        m_color->addItem(name, c);
    int index = m_color->findData(color);
    if (index < 0) {
        m_color->addItem(QStringLiteral("自定义"), color);
        index = m_color->count() - 1;
    }
    // This may signal a change; the caller, showDescription, holds m_updating, so the sample is
    // not redrawn halfway.
    m_color->setCurrentIndex(index);
}

int FontDialog::styleIndex() const
{
    // The row is -1 when the list has no current one; that counts as row 0, the regular style, and
    // keeps the index valid for styleNames.
    return std::max(0, m_styleList->currentRow());
}

void FontDialog::updateSample()
{
    if (m_updating)
        return;
    // Takes the same path as the final result, so the sample shows what OK would return. With an
    // unreadable size field this is the stored size, which may be below 1; hence the lower bounds
    // where the fonts are made.
    const FontDescription d = chosen();
    // As the main window draws the face, bitmaps included.
    QFont font =
        makeFont(d.name, fontHeightForPoints(std::max(1, d.size), m_sample->logicalDpiY()));
    font.setBold(d.bold);
    font.setItalic(d.italic);
    font.setUnderline(d.underline);
    font.setStrikeOut(d.strikeOut);
    m_sample->setFont(font);
    // Up to 18 points the sample is shown whole; a larger one is cut, or the
    // dialog would outgrow a laptop's screen.
    const QFontMetrics whole(
        makeFont(d.name, fontHeightForPoints(std::clamp(d.size, 1, 18), m_sample->logicalDpiY())));
    // Room for the text plus 12 pixels each way, but at least 180 by 56: a text height of 40 stays
    // at 56, one of 50 asks for 62. At 72 points the measure is still that of 18.
    m_sample->setMinimumSize(QSize(180, 56).expandedTo(
        QSize(whole.horizontalAdvance(m_sample->text()) + 12, whole.height() + 12)));
    // A changed copy of the label's palette, so that its other colours stay.
    QPalette palette = m_sample->palette();
    palette.setColor(QPalette::WindowText, d.color);
    m_sample->setPalette(palette);
}

void FontDialog::updateOk()
{
    // OK needs some face name, listed or not, and a size that rounds to at least one point, so an
    // accepted run never falls back to the stored size.
    m_ok->setEnabled(!m_faceEdit->text().isEmpty() && parseSize(m_sizeEdit->text()) > 0);
}
