/*
 * Edits one layout in memory and keeps the history of its changes. A setter copies m_layout,
 * changes the copy and passes it to apply(), which ignores an equal layout and otherwise records a
 * step and emits the signals. The first m_done entries of m_steps are in effect and the rest can
 * be redone, so undo and redo just move m_done and restore a whole layout. m_saved is the state
 * last read or written; saving compares it with m_layout to choose the keys to write, so it is
 * updated only after the write has succeeded.
 */
#include "LayoutEditor.h"

#include "Exception.h"
#include "LayoutLock.h"
#include "ProfileFile.h"
#include "Settings.h"
#include "StrToInt.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

// m_layout is copied from m_saved, which works because the class declares m_saved first; members
// are initialised in that order.
LayoutEditor::LayoutEditor(const QString &fileName, QObject *parent)
    : QObject(parent), m_fileName(fileName), m_saved(LoadLayout(fileName)), m_layout(m_saved)
{}

// Called before line(n), so that a bad number arrives as an Exception naming it rather than as the
// array's std::out_of_range.
void LayoutEditor::checkLine(int line)
{
    if (line < 1 || line > TCardLayout::LineCount)
        throw Exception(QStringLiteral("No line %1 in a layout").arg(line));
}

void LayoutEditor::setEnabled(int line, bool enabled)
{
    checkLine(line);
    TCardLayout after = m_layout;
    after.line(line).Enabled = enabled;
    apply(enabled ? tr("Print line %1").arg(line) : tr("Do not print line %1").arg(line), after);
}

void LayoutEditor::setText(int line, const QString &text)
{
    checkLine(line);
    TCardLayout after = m_layout;
    after.line(line).Text = text;
    // Typing is one step per line, not one per key.
    apply(tr("Text of line %1").arg(line), after, QStringLiteral("text%1").arg(line));
}

void LayoutEditor::setFont(int line, const TPrintFont &font)
{
    checkLine(line);
    TCardLayout after = m_layout;
    after.line(line).Font = font;
    apply(tr("Font of line %1").arg(line), after);
}

void LayoutEditor::setFont(int line, const TPrintFont &font, const QString &colour)
{
    checkLine(line);
    TCardLayout after = m_layout;
    after.line(line).Font = font;
    after.colour(line) = colour;
    apply(tr("Font of line %1").arg(line), after);
}

// Case and surrounding spaces do not matter, so " Font " counts; anything else, empty included,
// means dark green.
bool LayoutEditor::printsFontInk() const
{
    return m_layout.Ink.trimmed().compare(QLatin1String("font"), Qt::CaseInsensitive) == 0;
}

void LayoutEditor::setFontInk(bool fontColours)
{
    if (fontColours == printsFontInk())
        return;
    TCardLayout after = m_layout;
    // Back to dark green is what the file held, unless it held font.
    const bool savedFont =
        m_saved.Ink.trimmed().compare(QLatin1String("font"), Qt::CaseInsensitive) == 0;
    // Restoring the saved spelling lets a switch on and back off end unmodified: an empty Ink goes
    // to "font" and back to empty. If the file held "font", restoring it would switch nothing,
    // hence "green".
    after.Ink = fontColours ? QStringLiteral("font")
                : savedFont ? QStringLiteral("green")
                            : m_saved.Ink;
    apply(fontColours ? tr("Print in the fonts' colours") : tr("Print in dark green"), after);
}

// X and Y share one merge key, so typing in both fields of a line in turn is still one step.
void LayoutEditor::setPosition(int line, const QString &x, const QString &y)
{
    checkLine(line);
    TCardLayout after = m_layout;
    after.line(line).X = x;
    after.line(line).Y = y;
    apply(tr("Move line %1").arg(line), after, QStringLiteral("position%1").arg(line));
}

void LayoutEditor::moveTo(int line, double xMm, double yMm)
{
    checkLine(line);
    // Halves round away from zero: 12.5 gives 13 and -12.5 gives -13.
    const auto whole = [](double mm) { return QString::number(std::lround(mm)); };
    TCardLayout after = m_layout;
    after.line(line).X = whole(xMm);
    after.line(line).Y = whole(yMm);
    // A position kept as typed (0x10) is the same place written anew.
    if (StrToIntDef(m_layout.line(line).X, 0) == StrToIntDef(after.line(line).X, 0) &&
        StrToIntDef(m_layout.line(line).Y, 0) == StrToIntDef(after.line(line).Y, 0))
        return;
    apply(tr("Move line %1").arg(line), after);
}

void LayoutEditor::moveBy(int line, int dxMm, int dyMm)
{
    checkLine(line);
    const TPrintLine &now = m_layout.line(line);
    // Going through moveTo() means a move by 0, 0 records nothing. If either coordinate changes,
    // both are written anew as plain numbers.
    moveTo(line, StrToIntDef(now.X, 0) + dxMm, StrToIntDef(now.Y, 0) + dyMm);
}

void LayoutEditor::setOffsets(const QString &xOffset, const QString &yOffset)
{
    TCardLayout after = m_layout;
    after.XOffset = xOffset;
    after.YOffset = yOffset;
    apply(tr("Offsets"), after, QStringLiteral("offsets"));
}

void LayoutEditor::setBox(int line, const TLineBox &box)
{
    checkLine(line);
    TCardLayout after = m_layout;
    after.box(line) = box;
    apply(tr("Box of line %1").arg(line), after);
}

void LayoutEditor::resizeBox(int line, double leftMm, double widthMm)
{
    checkLine(line);
    TCardLayout after = m_layout;
    TPrintLine &now = after.line(line);
    const long left = std::lround(leftMm);
    if (StrToIntDef(now.X, 0) != left)
        now.X = QString::number(left);
    // Rounds in half millimetres and keeps at least one: 40.3 doubles to 80.6, rounds to 81 and
    // gives 40.5, while 0.1 gives 0.5. The width can therefore never drop to 0.
    const double halves = std::max(1.0, std::round(widthMm * 2)) / 2;
    TLineBox &box = after.box(line);
    bool ok = false;
    const double width = box.Width.trimmed().toDouble(&ok);
    // Compared as numbers, so a typed "40.50" survives a drag ending at 40.5. An empty or
    // unreadable width is replaced, which gives a line without a box one.
    if (!ok || width != halves)
        box.Width = QString::number(halves);
    apply(tr("Box of line %1").arg(line), after);
}

void LayoutEditor::checkItem(int item)
{
    if (item < 1 || item > TCardLayout::ItemCount)
        throw Exception(QStringLiteral("No item %1 in a layout").arg(item));
}

namespace {

double millimetresOf(const QString &text)
{
    bool ok = false;
    const double mm = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(mm) ? mm : 0;
}

// Hundredths of a millimetre, as short as the number allows: 12.5, 40, 33.25.
double hundredths(double mm)
{
    return std::round(mm * 100) / 100;
}

// The value written where it moved to; what was typed where it stays.
void setMillimetres(QString &text, double mm)
{
    // Both sides are rounded before comparing: a typed "12.504" stays when the target is 12.5.
    // Twelve digits are asked for because the default six would turn 12345.67 into 12345.7.
    const double now = hundredths(mm);
    if (hundredths(millimetresOf(text)) != now)
        text = QString::number(now, 'g', 12);
}

} // namespace

QRectF LayoutEditor::itemBoxMm(const TCardItem &item)
{
    return QRectF(millimetresOf(item.X), millimetresOf(item.Y), millimetresOf(item.Width),
                  millimetresOf(item.Height));
}

void LayoutEditor::setItemBox(int item, double xMm, double yMm, double widthMm, double heightMm)
{
    checkItem(item);
    TCardLayout after = m_layout;
    TCardItem &box = after.item(item);
    setMillimetres(box.X, xMm);
    setMillimetres(box.Y, yMm);
    setMillimetres(box.Width, std::max(1.0, widthMm));
    setMillimetres(box.Height, std::max(1.0, heightMm));
    // setMillimetres() leaves the text alone when the value is the same, so differing text means a
    // real change of size. A drag that moves and resizes at once is named a resize.
    const bool resized =
        box.Width != m_layout.item(item).Width || box.Height != m_layout.item(item).Height;
    apply(resized ? tr("Resize item %1").arg(item) : tr("Move item %1").arg(item), after);
}

// Width and height are left as written, even below 1 mm, and fractions survive: 12.5 moved by 1 is
// 13.5.
void LayoutEditor::moveItemBy(int item, int dxMm, int dyMm)
{
    checkItem(item);
    TCardLayout after = m_layout;
    TCardItem &box = after.item(item);
    const QRectF now = itemBoxMm(box);
    setMillimetres(box.X, now.x() + dxMm);
    setMillimetres(box.Y, now.y() + dyMm);
    apply(tr("Move item %1").arg(item), after);
}

void LayoutEditor::setItemText(int item, const QString &text)
{
    checkItem(item);
    TCardLayout after = m_layout;
    after.item(item).Text = text;
    apply(tr("Text of item %1").arg(item), after, QStringLiteral("itemtext%1").arg(item));
}

void LayoutEditor::setItemLevel(int item, const QString &level)
{
    checkItem(item);
    TCardLayout after = m_layout;
    after.item(item).Level = level;
    apply(tr("Error correction of item %1").arg(item), after);
}

void LayoutEditor::setItemFit(int item, const QString &fit)
{
    checkItem(item);
    TCardLayout after = m_layout;
    after.item(item).Fit = fit;
    apply(tr("Fit of item %1").arg(item), after);
}

void LayoutEditor::apply(const QString &text, const TCardLayout &after, const QString &mergeKey)
{
    if (after == m_layout)
        return;
    // A new change drops the steps that could be redone. The last element is then the last step in
    // effect, which the merge test below relies on.
    m_steps.resize(m_done);
    if (!mergeKey.isEmpty() && !m_steps.empty() && m_steps.back().mergeKey == mergeKey) {
        // Only the end state moves on; before stays as it was at the first key. Typing "a" then
        // "ab" into an empty line is one step, and its undo empties the line.
        m_steps.back().after = after;
    } else {
        m_steps.push_back({text, m_layout, after, mergeKey});
        ++m_done;
    }
    // Assigned after the step has taken the old m_layout as its before, and ahead of the signals,
    // so that slots read the new layout.
    m_layout = after;
    emit changed();
    emit stateChanged();
}

QString LayoutEditor::undoText() const
{
    return canUndo() ? m_steps[m_done - 1].text : QString();
}

QString LayoutEditor::redoText() const
{
    return canRedo() ? m_steps[m_done].text : QString();
}

void LayoutEditor::undo()
{
    if (!canUndo())
        return;
    // After the decrement m_done is the index of the step being undone: with three in effect, it
    // becomes 2 and m_steps[2].before is restored.
    --m_done;
    m_layout = m_steps[m_done].before;
    // The next change starts a step of its own, even on the same line.
    m_steps[m_done].mergeKey.clear();
    emit changed();
    emit stateChanged();
}

void LayoutEditor::redo()
{
    if (!canRedo())
        return;
    m_layout = m_steps[m_done].after;
    ++m_done;
    // Closes the redone step to merging, so typing after a redo does not extend it.
    if (m_done > 0)
        m_steps[m_done - 1].mergeKey.clear();
    emit changed();
    emit stateChanged();
}

namespace {

// Called before anything is written, so a refusal leaves the file as it was.
void refuseWhileAMainWindowHolds(const QString &fileName)
{
    if (LayoutLock::isTaken(fileName))
        throw Exception(LayoutEditor::tr("velmora is open on this layout. Close velmora first: it "
                                         "writes its whole layout when it closes, over what is "
                                         "saved here."));
}

} // namespace

void LayoutEditor::save()
{
    refuseWhileAMainWindowHolds(m_fileName);
    // If this throws, m_saved keeps its old value: the layout still counts as modified, and the
    // next save writes the same keys.
    SaveChangedKeys(m_saved, m_layout, m_fileName);
    m_saved = m_layout;
    // A step after a save is a step of its own.
    if (m_done > 0)
        m_steps[m_done - 1].mergeKey.clear();
    emit stateChanged();
}

void LayoutEditor::saveAs(const QString &fileName)
{
    const QString from = ProfileFile::resolve(m_fileName);
    const QString to = ProfileFile::resolve(fileName);
    // Another spelling of the current file's path is an ordinary save, and m_fileName keeps its
    // present form.
    if (QFileInfo(from) == QFileInfo(to))
        return save();
    refuseWhileAMainWindowHolds(fileName);
    // Stays empty when there is no source file; the target then starts empty and receives just the
    // changed keys.
    QByteArray bytes;
    QFile source(from);
    if (source.exists()) {
        if (!source.open(QIODevice::ReadOnly))
            throw Exception(tr("Cannot read %1: %2").arg(from, source.errorString()));
        bytes = source.readAll();
    }
    // QSaveFile replaces the target only at commit(), so a failed copy leaves an existing file
    // there untouched.
    QSaveFile copy(to);
    if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size() || !copy.commit())
        throw EProfileWriteError(fileName, copy.errorString());
    // The target now holds the old file's keys, so the differences from m_saved are enough. The
    // name and m_saved change only afterwards; a throw leaves the editor on its old file.
    SaveChangedKeys(m_saved, m_layout, fileName);
    m_fileName = fileName;
    m_saved = m_layout;
    if (m_done > 0)
        m_steps[m_done - 1].mergeKey.clear();
    emit stateChanged();
}

// Unsaved changes are dropped without a question; a caller that wants them kept checks
// isModified() first.
void LayoutEditor::open(const QString &fileName)
{
    m_fileName = fileName;
    reload();
}

void LayoutEditor::reload()
{
    m_saved = LoadLayout(m_fileName);
    m_layout = m_saved;
    // The steps hold whole layouts from before this read, so undoing one would bring back old
    // values for every field.
    m_steps.clear();
    m_done = 0;
    emit changed();
    emit stateChanged();
}
