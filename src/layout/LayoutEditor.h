#pragma once

#include "CardLayout.h"

#include <QObject>
#include <QRectF>
#include <QString>
#include <vector>

// A layout file as the merge window edits it: the ten lines' print boxes,
// positions, texts and fonts, and the offsets, every change a step that can
// be undone and redone, saved by writing only the keys that changed.
//
// The steps are kept here, whole layouts before and after, rather than on a
// QUndoStack: that is QtGui, and the layout knows no GUI. A layout is ten
// short lines, so a copy per step costs nothing worth counting.
class LayoutEditor : public QObject
{
    Q_OBJECT
public:
    // Reads the layout file (the defaults when there is none).
    explicit LayoutEditor(const QString &fileName, QObject *parent = nullptr);

    const QString &fileName() const { return m_fileName; }
    const TCardLayout &layout() const { return m_layout; }
    // The layout as the file held it when it was last read or saved.
    const TCardLayout &saved() const { return m_saved; }
    // Whether the layout differs from the file's.
    bool isModified() const { return m_layout != m_saved; }

    // Each change is one step; a change to what is there already is none.
    void setEnabled(int line, bool enabled);
    void setText(int line, const QString &text);
    void setFont(int line, const TPrintFont &font);
    // The font and its colour (#rrggbb, none for the font dialog's default)
    // as one step, as the font dialog sets both.
    void setFont(int line, const TPrintFont &font, const QString &colour);
    // Whether the lines print in their fonts' colours rather than dark green.
    void setFontInk(bool fontColours);
    bool printsFontInk() const;
    // X and Y as typed, kept in whatever form they are typed in.
    void setPosition(int line, const QString &x, const QString &y);
    // Moves a line to a point in millimetres, snapped to whole ones, which
    // is what the file holds.
    void moveTo(int line, double xMm, double yMm);
    // Moves a line by whole millimetres from where it is; a position that
    // is not a number counts as 0.
    void moveBy(int line, int dxMm, int dyMm);
    void setOffsets(const QString &xOffset, const QString &yOffset);
    // A line's box, its fields as typed; an empty width is no box.
    void setBox(int line, const TLineBox &box);
    // A box dragged by its handles: its left edge is the line's X, snapped to
    // whole millimetres as positions are; its width to half millimetres,
    // which the file holds as decimals and a hand at 100 % can still place.
    // A value that lands where it already is stays as typed.
    void resizeBox(int line, double leftMm, double widthMm);
    // An item's box (a code's, a photo's) moved or resized, millimetres from
    // the card's corner: written as decimals, as the file holds them, to a
    // hundredth of a millimetre; a value that lands where it already is
    // stays as typed. A width or height below 1 mm is 1 mm.
    void setItemBox(int item, double xMm, double yMm, double widthMm, double heightMm);
    // Moves an item by whole millimetres from where it is.
    void moveItemBy(int item, int dxMm, int dyMm);
    // An item's text (the value coded, or the picture's file) with its fields;
    // typing is one step per item, as a line's text is.
    void setItemText(int item, const QString &text);
    // A QR code's error correction (L, M, Q or H) and a picture's fit (fit or
    // fill), as written; none is the print job's default.
    void setItemLevel(int item, const QString &level);
    void setItemFit(int item, const QString &fit);
    // The item's box as the file gives it; a value that is not a number
    // counts as 0.
    static QRectF itemBoxMm(const TCardItem &item);

    bool canUndo() const { return m_done > 0; }
    bool canRedo() const { return m_done < m_steps.size(); }
    // What the next undo or redo does, in a few words.
    QString undoText() const;
    QString redoText() const;
    void undo();
    void redo();

    // Writes the keys that changed since the file was read. Throws Exception
    // while a main window is open on the file, since it writes its whole
    // layout when it closes, and EProfileWriteError when it cannot write.
    void save();
    // Reads the file again, forgetting the changes and their steps.
    void reload();
    // Reads another layout file in place of this one, as reload() does.
    void open(const QString &fileName);
    // Writes the layout to another file, edited from then on: this file's
    // bytes (none when there is none) with the changed keys applied, so that
    // other sections and keys come along. Refused as save() is while a main
    // window is open on that file; throws EProfileWriteError when it cannot
    // write.
    void saveAs(const QString &fileName);

    // The line whose number is out of 1..10 is a fault of the caller.
    static void checkLine(int line);
    // Likewise for an item out of 1..10.
    static void checkItem(int item);

signals:
    // The layout changed: by a step, an undo or redo, or a reload.
    void changed();
    // Undo, redo or whether the layout is saved changed.
    void stateChanged();

private:
    struct Step
    {
        QString text;
        TCardLayout before;
        TCardLayout after;
        QString mergeKey; // steps with the same key one after another are one
    };
    void apply(const QString &text, const TCardLayout &after, const QString &mergeKey = {});

    QString m_fileName;
    TCardLayout m_saved;
    TCardLayout m_layout;
    std::vector<Step> m_steps;
    size_t m_done = 0; // steps in effect
};
