#pragma once

#include "CardLayout.h"

#include <QString>
#include <QStringList>

class ProfileFileSystem;

// The settings file that keeps the card layout between runs: one section
// "config" of 64 keys, GBK text, in the user's configuration directory.
// What the card has beyond them lives in a section of our own, "velmora",
// written by hand or by the merge window's layout mode: per line NN (01..10)
// boxNN (the box's width in mm), alignNN (left, centre or right), fitNN (none
// or shrink), minsizeNN (points), colourNN (#rrggbb) and skipemptyNN (1: a
// line whose fields are all empty is left off); ink (font: lines print in
// their fonts' colours; else dark green); per item NN (01..10) itemNN (its
// kind) and itemNNx, itemNNy, itemNNwidth, itemNNheight, itemNNtext,
// itemNNlevel, itemNNfit; serialstart, the first card's number in a run; and
// a sheet of several cards: sheet (a stationery's name), sheetpaper,
// sheetrows, sheetcolumns, cardwidth, cardheight, pitchx, pitchy, margintop,
// marginleft, cropmarks (see CardSheet.h). The main window reads it with the
// layout and keeps it as it keeps any other section, byte for byte:
// SaveLayout writes only the 64 keys.

// The bare settings file name for the running executable.
QString SettingsFileName();

// The name rule on its own: the executable's file name after the last '/',
// '\' or ':', ASCII letters lower-cased, its last three characters replaced by
// "ini" (so "velmora.exe" gives "velmora.ini" and "velmora" gives "velmini").
QString SettingsFileNameFor(const QString &executablePath);

// Where a bare settings file name lives on disk.
QString SettingsFilePath(const QString &bareName);

// The section of our own.
QString ExtrasSection();

// Reads the layout and the boxes; a missing file, section or key gives the
// defaults.
TCardLayout LoadLayout(const QString &fileName);

// Writes all 64 keys; throws EProfileWriteError ("Unable to write to <fileName>")
// and leaves the previous file as it was when the file cannot be written.
void SaveLayout(const TCardLayout &layout, const QString &fileName);
// The same through the given file-system calls, which a test can make fail.
void SaveLayout(const TCardLayout &layout, const QString &fileName, ProfileFileSystem &fileSystem);

// Writes the two offset keys alone, by the same atomic save: every other byte
// of the file stays as it was. Throws EProfileWriteError as SaveLayout does.
void SaveOffsets(const QString &xOffset, const QString &yOffset, const QString &fileName);
void SaveOffsets(const QString &xOffset, const QString &yOffset, const QString &fileName,
                 ProfileFileSystem &fileSystem);

// The keys whose text differs between two layouts, in writing order.
QStringList ChangedKeys(const TCardLayout &before, const TCardLayout &after);

// Writes the keys whose text differs between the layout as the file holds it
// (before) and the edited one (after), those of our own section included, by
// the same atomic save: every other byte stays as it was, and nothing changed
// writes nothing. Throws
// EProfileWriteError as SaveLayout does.
void SaveChangedKeys(const TCardLayout &before, const TCardLayout &after, const QString &fileName);
void SaveChangedKeys(const TCardLayout &before, const TCardLayout &after, const QString &fileName,
                     ProfileFileSystem &fileSystem);
