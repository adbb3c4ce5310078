// The layout as the merge window edits it: moves snapped to whole
// millimetres, every change undone and redone, and a save that writes only
// the keys that changed, refused while a main window is open on the file.
#include "LayoutEditor.h"

#include "Exception.h"
#include "Gbk.h"
#include "LockHolder.h"
#include "TestSupport.h"

#include <QSignalSpy>
#include <QtTest>
#include <functional>

using TestSupport::ConfigHome;
using TestSupport::readFile;
using TestSupport::writeFile;

using Edit = std::function<void(LayoutEditor &)>;
// Lets Qt carry an Edit in a QVariant, which is how addColumn() and QFETCH pass the edits from the
// data rows to the tests. It has to stand outside any namespace and before the first use.
Q_DECLARE_METATYPE(Edit)

namespace {

// A layout as a clerk's file may hold it: a comment, blanks around a value, a
// position typed in hex, keys missing (their defaults), and a section of
// someone else's after ours.
const QByteArray Fixture = "; the clerk's certificate\n"
                           "[config]\n"
                           "xoffset = 3 \n"
                           "yoffset=-2\n"
                           "line02=1\n"
                           "x02=0x10\n"
                           "y02=40\n"
                           "w02={name}\n"
                           "\n"
                           "[velmora]\n"
                           "box02=60\n";

// The same file with a QR code of the id and a photo in our section, their
// measures in the forms a clerk types: decimals, a whole number, zeros.
const QByteArray WithItems = Fixture + "item01=qr\n"
                                       "item01x=12.5\n"
                                       "item01y=40\n"
                                       "item01width=20\n"
                                       "item01height=20\n"
                                       "item01text={id}\n"
                                       "item02=photo\n"
                                       "item02x=150\n"
                                       "item02y=040.00\n"
                                       "item02width=30\n"
                                       "item02height=40\n"
                                       "item02text=p/{id}.jpg\n";

// Builds a wanted file from a fixture by changing the first occurrence of from; the file is taken
// by value, so the fixture itself stays as it is. A text that is not found ends the run, because
// otherwise the unchanged fixture would pass for the wanted result after someone edits it.
QByteArray replaced(QByteArray file, const QByteArray &from, const QByteArray &to)
{
    const qsizetype at = file.indexOf(from);
    if (at < 0)
        qFatal("'%s' is not in the fixture", from.constData());
    return file.replace(at, from.size(), to);
}

} // namespace

// Most tests follow one path: an editor reads m_file, one or more edits change its layout in
// memory, and save() brings the difference to disk, where the bytes are compared. Qt Test calls
// init() and cleanup() around every test and every data row, so each starts with a new home and an
// unedited Fixture.
class TestLayoutEditor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void moves_data();
    void moves();
    void everyChangeIsUndoneAndRedone_data();
    void everyChangeIsUndoneAndRedone();
    void boxesDraggedSnapToHalfMillimetres_data();
    void boxesDraggedSnapToHalfMillimetres();
    void aFileWithoutOurSectionGainsOnlyTheKeysSet_data();
    void aFileWithoutOurSectionGainsOnlyTheKeysSet();
    void typingIsOneStep();
    void aChangeAfterUndoDropsTheRedo();
    void saveWritesOnlyTheKeysThatChanged_data();
    void saveWritesOnlyTheKeysThatChanged();
    void itemsMovedAndResizedWriteTheirKeysAsTheFileHoldsThem_data();
    void itemsMovedAndResizedWriteTheirKeysAsTheFileHoldsThem();
    void undoneToTheStartAfterASaveTheFileIsAsItWas();
    void saveIsRefusedWhileAMainWindowIsOpenOnTheFile();
    void inkClearedFromAFileThatPrintsInColoursIsGreen();
    void reloadForgetsTheChanges();
    void saveAsCopiesTheFileAndAppliesTheChangedKeys_data();
    void saveAsCopiesTheFileAndAppliesTheChangedKeys();
    void saveAsIsRefusedWhileAMainWindowIsOpenOnTheNewFile();
    void openReadsAnotherLayoutAndForgetsTheSteps();

private:
    // Owns the folder the test's files lie in; m_file is a path inside it and of use only while
    // this lives.
    std::unique_ptr<ConfigHome> m_home;
    QString m_file;
};

// The home has to exist before filePath() is asked for a name in it, and the file before a test
// builds its editor, which reads the file in its constructor.
void TestLayoutEditor::init()
{
    m_home = std::make_unique<ConfigHome>();
    m_file = m_home->filePath(QStringLiteral("velmini"));
    writeFile(m_file, Fixture);
}

// Destroys the old home before init() builds the next. Left to the assignment there, the new one
// would be built while the old one still lived, since make_unique runs first.
void TestLayoutEditor::cleanup()
{
    m_home.reset();
}

void TestLayoutEditor::moves_data()
{
    // Positions are texts throughout, because the layout keeps them as typed: "0x10" and "16" are
    // the same place but not the same value here.
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("wantX");
    QTest::addColumn<QString>("wantY");

    QTest::newRow("A drag to 30.4, 20.6 mm lands on the nearest whole millimetres, 30 and 21")
        << "0"
        << "0" << Edit([](LayoutEditor &e) { e.moveTo(2, 30.4, 20.6); }) << "30"
        << "21";
    QTest::newRow("Half a millimetre rounds away from zero on both sides of the edge")
        << "0"
        << "0" << Edit([](LayoutEditor &e) { e.moveTo(2, 12.5, -2.5); }) << "13"
        << "-3";
    QTest::newRow("A move by 20 right and 10 down from 15, 40 lands on 35, 50")
        << "15"
        << "40" << Edit([](LayoutEditor &e) { e.moveBy(2, 20, 10); }) << "35"
        << "50";
    // 0x10 is 16. The drop at 16.2, 39.8 snaps to 16 and 40, the numbers already held, so neither
    // text is rewritten.
    QTest::newRow("A position typed as 0x10 stays as typed when the line is dropped where it is")
        << "0x10"
        << "40" << Edit([](LayoutEditor &e) { e.moveTo(2, 16.2, 39.8); }) << "0x10"
        << "40";
    // The sum 16 + 1 is a new number, so the hex form is given up for plain decimal.
    QTest::newRow("A position typed as 0x10 moved by 1 mm is written as 17")
        << "0x10"
        << "40" << Edit([](LayoutEditor &e) { e.moveBy(2, 1, 0); }) << "17"
        << "40";
    QTest::newRow("A move left past the sheet's edge gives a negative position")
        << "5"
        << "5" << Edit([](LayoutEditor &e) { e.moveBy(2, -10, 0); }) << "-5"
        << "5";
    // The text "abc" is read as 0 and 0 + 3 gives 3, while the Y beside it is a number and goes
    // from 7 to 8.
    QTest::newRow("A position that is not a number counts as 0 when the line is moved")
        << "abc"
        << "7" << Edit([](LayoutEditor &e) { e.moveBy(2, 3, 1); }) << "3"
        << "8";
    // setPosition() takes texts, not numbers: nothing is snapped, trimmed or converted, unlike
    // with moveTo() and moveBy().
    QTest::newRow("Positions typed in the panel are kept as typed, hex and blanks alike")
        << "0"
        << "0" << Edit([](LayoutEditor &e) { e.setPosition(2, "0x1E", " 7"); }) << "0x1E"
        << " 7";
}

void TestLayoutEditor::moves()
{
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(Edit, edit);
    writeFile(m_file, "[config]\nx02=" + x.toUtf8() + "\ny02=" + y.toUtf8() + "\n");
    LayoutEditor editor(m_file);
    edit(editor);
    QFETCH(QString, wantX);
    QFETCH(QString, wantY);
    QCOMPARE(editor.layout().line(2).X, wantX);
    QCOMPARE(editor.layout().line(2).Y, wantY);
    // Nothing else of the layout moved.
    TCardLayout others = editor.layout();
    others.line(2) = editor.saved().line(2);
    QCOMPARE(others, editor.saved());
}

// Each edit has to change Fixture's layout and be exactly one step, since the test undoes once and
// then expects nothing left to undo. The text is what the editor calls that step.
void TestLayoutEditor::everyChangeIsUndoneAndRedone_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("undoText");

    QTest::newRow("Line 1's print box cleared")
        << Edit([](LayoutEditor &e) { e.setEnabled(1, false); }) << "Do not print line 1";
    QTest::newRow("Line 4's print box ticked")
        << Edit([](LayoutEditor &e) { e.setEnabled(4, true); }) << "Print line 4";
    QTest::newRow("Line 1's text changed")
        << Edit([](LayoutEditor &e) { e.setText(1, "{name}"); }) << "Text of line 1";
    QTest::newRow("Line 10's font changed") << Edit([](LayoutEditor &e) {
        e.setFont(10, {"黑体", 22});
    }) << "Font of line 10";
    QTest::newRow("Line 2 dragged")
        << Edit([](LayoutEditor &e) { e.moveTo(2, 70, 90); }) << "Move line 2";
    QTest::newRow("Line 2 moved by an arrow key")
        << Edit([](LayoutEditor &e) { e.moveBy(2, 0, -1); }) << "Move line 2";
    QTest::newRow("The offsets typed")
        << Edit([](LayoutEditor &e) { e.setOffsets("-4", "6"); }) << "Offsets";
    QTest::newRow("Line 2's box centred and set to shrink in the panel")
        << Edit([](LayoutEditor &e) {
               // The four texts are the width, the alignment, the fit and the least size, which
               // the file holds under box, align, fit and minsize. All four are set in one step.
               e.setBox(2, {"60", "centre", "shrink", "8"});
           })
        << "Box of line 2";
    // The left edge is given as 16, which is where 0x10 puts the line, so only the width changes,
    // from 60 to 75.
    QTest::newRow("Line 2's box widened by its handle")
        << Edit([](LayoutEditor &e) { e.resizeBox(2, 16, 75); }) << "Box of line 2";
    QTest::newRow("The lines set to print in their fonts' colours")
        << Edit([](LayoutEditor &e) { e.setFontInk(true); }) << "Print in the fonts' colours";
    QTest::newRow("Line 3's font and colour chosen in the font dialog")
        << Edit([](LayoutEditor &e) {
               // The font and the colour go in with one call, so a single undo takes both back.
               e.setFont(3, {"黑体", 22}, "#c00000");
           })
        << "Font of line 3";
    QTest::newRow("Line 5 given a box by its handle")
        << Edit([](LayoutEditor &e) { e.resizeBox(5, 0, 30.5); }) << "Box of line 5";
}

// The width snaps to halves of a millimetre but the left edge to whole ones. For 72.3 the double
// is 144.6, rounded to 145 and halved to 72.5; for 72.2 it is 144.4, which gives 72.
void TestLayoutEditor::boxesDraggedSnapToHalfMillimetres_data()
{
    QTest::addColumn<double>("leftMm");
    QTest::addColumn<double>("widthMm");
    QTest::addColumn<QString>("wantX");
    QTest::addColumn<QString>("wantWidth");

    // Line 2 stands at X 0x10 (16) with a box 60 mm wide.
    QTest::newRow("A right edge dragged to 72.3 mm wide gives a box of 72.5 mm")
        << 16.0 << 72.3 << "0x10"
        << "72.5";
    QTest::newRow("A right edge dragged to 72.2 mm wide gives a box of 72 mm")
        << 16.0 << 72.2 << "0x10"
        << "72";
    // The two values snap separately: 10.6 goes to 11 and 65.4 to 65.5. The right edge was at 16 +
    // 60 = 76 and is now at 76.5, so it is not held fixed while the left one is dragged.
    QTest::newRow("A left edge dragged 5.4 mm left moves X to 11, whole, and widens the box")
        << 10.6 << 65.4 << "11"
        << "65.5";
    // Rounding alone would make 0.1 a width of 0, so the least width of 0.5 takes over.
    QTest::newRow("A box dragged narrower than half a millimetre is half a millimetre")
        << 16.0 << 0.1 << "0x10"
        << "0.5";
    // 16.2 snaps to 16 and 60.1 to 60, both the numbers already there, so the texts are left alone
    // as in a move that goes nowhere.
    QTest::newRow("A box dropped at the width it had stays as it was, hex X and all")
        << 16.2 << 60.1 << "0x10"
        << "60";
}

void TestLayoutEditor::boxesDraggedSnapToHalfMillimetres()
{
    QFETCH(double, leftMm);
    QFETCH(double, widthMm);
    LayoutEditor editor(m_file);
    editor.resizeBox(2, leftMm, widthMm);
    QTEST(editor.layout().line(2).X, "wantX");
    QTEST(editor.layout().box(2).Width, "wantWidth");
    // The rest of the box and the other lines stay as they were.
    TCardLayout others = editor.layout();
    others.line(2).X = editor.saved().line(2).X;
    others.box(2).Width = editor.saved().box(2).Width;
    QCOMPARE(others, editor.saved());
}

// The second column is what is expected below a new [velmora] heading; an empty one means the file
// must not change at all, heading included.
void TestLayoutEditor::aFileWithoutOurSectionGainsOnlyTheKeysSet_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QByteArray>("added");

    // The left edge of 30 equals this file's x02, so nothing in [config] is touched and the width
    // is the only key.
    QTest::newRow("A box drawn by its handle adds the section with its width alone")
        << Edit([](LayoutEditor &e) { e.resizeBox(2, 30, 45.5); }) << QByteArray("box02=45.5\n");
    QTest::newRow("A box typed with its alignment adds those two keys, not fit or least size")
        << Edit([](LayoutEditor &e) {
               // Empty texts stand for values not set, so no fit07 or minsize07 is written.
               e.setBox(7, {"80", "right", "", ""});
           })
        << QByteArray("box07=80\nalign07=right\n");
    QTest::newRow("Boxes of two lines are written line by line in the lines' order")
        << Edit([](LayoutEditor &e) {
               e.setBox(9, {"20", "", "shrink", "7"});
               e.setBox(3, {"50", "centre", "", ""});
           })
        << QByteArray("box03=50\nalign03=centre\nbox09=20\nfit09=shrink\nminsize09=7\n");
    // What counts is the layout at the time of saving, not the steps taken. The box is empty again
    // as it was read, so there is nothing to write and no section to add.
    QTest::newRow("A box set and taken away again writes nothing") << Edit([](LayoutEditor &e) {
        e.setBox(2, {"60", "", "", ""});
        e.setBox(2, {});
    }) << QByteArray();
}

void TestLayoutEditor::aFileWithoutOurSectionGainsOnlyTheKeysSet()
{
    // A section of someone else's stands last, which shows that ours is added at the very end of
    // the file and that theirs keeps its bytes.
    const QByteArray file = "[config]\nline02=1\nx02=30\ny02=40\n\n[theirs]\nkey=1\n";
    writeFile(m_file, file);
    QFETCH(Edit, edit);
    LayoutEditor editor(m_file);
    edit(editor);
    editor.save();
    QFETCH(QByteArray, added);
    QCOMPARE(readFile(m_file), added.isEmpty() ? file : file + "[velmora]\n" + added);
    // Read back, the boxes are the ones edited.
    QCOMPARE(LayoutEditor(m_file).layout(), editor.layout());
}

void TestLayoutEditor::everyChangeIsUndoneAndRedone()
{
    QFETCH(Edit, edit);
    LayoutEditor editor(m_file);
    // A copy, not a reference, because the editor's layout changes under the edits and both states
    // are compared again after undo and redo.
    const TCardLayout start = editor.layout();
    // Set up before the edit so that it counts one signal for each change: 1 after the edit, and 3
    // once undo and redo have each sent theirs.
    QSignalSpy changed(&editor, &LayoutEditor::changed);

    edit(editor);
    const TCardLayout after = editor.layout();
    // Without a real change the checks on undo and redo below would prove nothing.
    QVERIFY(after != start);
    QVERIFY(editor.isModified());
    QFETCH(QString, undoText);
    QCOMPARE(editor.undoText(), undoText);
    QCOMPARE(changed.count(), 1);

    editor.undo();
    QCOMPARE(editor.layout(), start);
    // Back at the layout that was read, the editor is unmodified even though a step remains to be
    // redone: modified means different from what was saved, not that something was done.
    QVERIFY(!editor.isModified());
    QVERIFY(!editor.canUndo());
    QVERIFY(editor.canRedo());

    editor.redo();
    QCOMPARE(editor.layout(), after);
    QVERIFY(!editor.canRedo());
    QCOMPARE(changed.count(), 3);
}

void TestLayoutEditor::typingIsOneStep()
{
    LayoutEditor editor(m_file);
    for (const char *typed : {"{", "{n", "{na", "{nam", "{name}"})
        editor.setText(3, QString::fromUtf8(typed));
    editor.setText(4, "x");
    editor.undo();
    QCOMPARE(editor.layout().line(3).Text, QStringLiteral("{name}"));
    editor.undo();
    QCOMPARE(editor.layout().line(3).Text, editor.saved().line(3).Text);
    QVERIFY(!editor.canUndo());
}

void TestLayoutEditor::aChangeAfterUndoDropsTheRedo()
{
    LayoutEditor editor(m_file);
    editor.moveBy(2, 1, 0);
    editor.moveBy(2, 1, 0);
    editor.undo();
    editor.setEnabled(5, true);
    QVERIFY(!editor.canRedo());
    QCOMPARE(editor.layout().line(2).X, QStringLiteral("17"));
    editor.undo();
    editor.undo();
    QCOMPARE(editor.layout(), editor.saved());
}

// Each row gives the whole file expected, byte for byte, so the comment, the blank lines and the
// untouched keys are checked along with the change.
void TestLayoutEditor::saveWritesOnlyTheKeysThatChanged_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QByteArray>("want");

    // 0x10 is 16, and 16 + 20 makes 36; Y goes from 40 to 50. Both keys exist and are rewritten in
    // their places.
    QTest::newRow("Line 2 moved 20 mm right and 10 down rewrites x02 and y02 where they stand")
        << Edit([](LayoutEditor &e) { e.moveBy(2, 20, 10); })
        << replaced(replaced(Fixture, "x02=0x10", "x02=36"), "y02=40", "y02=50");
    // A key that is missing goes after the last key of [config], before the blank line that parts
    // it from the next section.
    QTest::newRow("Line 1's print box cleared adds line01=0 after the section's last key")
        << Edit([](LayoutEditor &e) { e.setEnabled(1, false); })
        << replaced(Fixture, "w02={name}\n", "w02={name}\nline01=0\n");
    QTest::newRow("A text changed rewrites its own key alone")
        << Edit([](LayoutEditor &e) { e.setText(2, "{name} {class}"); })
        << replaced(Fixture, "w02={name}", "w02={name} {class}");
    // The font's keys carry the line number without a leading zero, fontname2 and not fontname02,
    // unlike x02 or box02.
    QTest::newRow("A font changed writes its face and size, nothing of the other lines")
        << Edit([](LayoutEditor &e) {
               e.setFont(2, {"Arial", 14});
           })
        << replaced(Fixture, "w02={name}\n", "w02={name}\nfontname2=Arial\nfontsize2=14\n");
    // The text replaced here includes the blank after the 3, so the wanted line ends right after
    // the 5. yoffset is handed over with the value it already has and is not written.
    QTest::newRow("An offset changed loses the blanks around its old value, the other stays")
        << Edit([](LayoutEditor &e) { e.setOffsets("5", "-2"); })
        << replaced(Fixture, "xoffset = 3 ", "xoffset=5");
    QTest::newRow("A change undone writes nothing") << Edit([](LayoutEditor &e) {
        e.moveBy(2, 20, 10);
        e.undo();
    }) << Fixture;
    QTest::newRow("A box widened by its handle rewrites box02 in our section alone")
        << Edit([](LayoutEditor &e) { e.resizeBox(2, 16, 72.5); })
        << replaced(Fixture, "box02=60", "box02=72.5");
    QTest::newRow("A box centred and set to shrink adds align02 and fit02 after box02")
        << Edit([](LayoutEditor &e) {
               e.setBox(2, {"60", "centre", "shrink", ""});
           })
        << replaced(Fixture, "box02=60\n", "box02=60\nalign02=centre\nfit02=shrink\n");
    QTest::newRow("The fonts' colours ticked adds ink=font to our section")
        << Edit([](LayoutEditor &e) { e.setFontInk(true); })
        << replaced(Fixture, "box02=60\n", "box02=60\nink=font\n");
    // Without an ink key the colours are off, so clearing brings back what was read and no key is
    // added. Where the file already has the key, it is rewritten as ink=green instead, as a later
    // test shows.
    QTest::newRow("Ticked and cleared again writes nothing") << Edit([](LayoutEditor &e) {
        e.setFontInk(true);
        e.setFontInk(false);
    }) << Fixture;
    // One call writes to two sections: the face and size belong to [config], the colour to
    // [velmora].
    QTest::newRow("A font's colour writes the font's keys and colour02 in our section")
        << Edit([](LayoutEditor &e) {
               e.setFont(2, {"Arial", 14}, "#c00000");
           })
        << replaced(
               replaced(Fixture, "w02={name}\n", "w02={name}\nfontname2=Arial\nfontsize2=14\n"),
               "box02=60\n", "box02=60\ncolour02=#c00000\n");
    // The key stays in the file with nothing after the equals sign; it is not removed.
    QTest::newRow("A box's width cleared leaves its key empty, which is no box")
        << Edit([](LayoutEditor &e) { e.setBox(2, {}); })
        << replaced(Fixture, "box02=60", "box02=");
    // The edit hands over the very texts the file holds, so there is no difference to write and
    // 0x10 is not turned into 16.
    QTest::newRow("A line moved away and back by hand keeps its hex as typed")
        << Edit([](LayoutEditor &e) { e.setPosition(2, "0x10", "40"); }) << Fixture;
}

void TestLayoutEditor::saveWritesOnlyTheKeysThatChanged()
{
    QFETCH(Edit, edit);
    LayoutEditor editor(m_file);
    edit(editor);
    editor.save();
    QFETCH(QByteArray, want);
    QCOMPARE(readFile(m_file), want);
    QVERIFY(!editor.isModified());
    // After a save the layout just written is the new base that later changes are measured
    // against.
    QCOMPARE(editor.saved(), editor.layout());
}

// Items are placed more finely than lines: moveItemBy() adds to the value as it is, and
// setItemBox() takes X, Y, width and height in millimetres. The step is called a move when only
// the place changes, and a resize as soon as a side does.
void TestLayoutEditor::itemsMovedAndResizedWriteTheirKeysAsTheFileHoldsThem_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("step"); // the undo text
    QTest::addColumn<QByteArray>("want");

    // 12.5 + 20 gives 32.5; a line would have been snapped to a whole millimetre.
    QTest::newRow("The QR code moved 20 mm right and 10 down keeps its half millimetre")
        << WithItems << Edit([](LayoutEditor &e) { e.moveItemBy(1, 20, 10); }) << "Move item 1"
        << replaced(replaced(WithItems, "item01x=12.5", "item01x=32.5"), "item01y=40",
                    "item01y=50");
    QTest::newRow("The QR code moved 1 mm left by a key rewrites its X alone")
        << WithItems << Edit([](LayoutEditor &e) { e.moveItemBy(1, -1, 0); }) << "Move item 1"
        << replaced(WithItems, "item01x=12.5", "item01x=11.5");
    // Y is moved by 0, so its number is the same and 040.00 is not rewritten as 40.
    QTest::newRow("The photo moved across keeps its Y as typed")
        << WithItems << Edit([](LayoutEditor &e) { e.moveItemBy(2, 5, 0); }) << "Move item 2"
        << replaced(WithItems, "item02x=150", "item02x=155");
    QTest::newRow("The QR code widened by a handle rewrites its width alone")
        << WithItems << Edit([](LayoutEditor &e) { e.setItemBox(1, 12.5, 40, 25.5, 20); })
        << "Resize item 1" << replaced(WithItems, "item01width=20", "item01width=25.5");
    // The opposite corner stays put: 150 + 30 and 146 + 34 are both 180, and 40 + 40 and 38 + 42
    // are both 80. All four values change, so all four keys are rewritten.
    QTest::newRow("The photo's top-left corner dragged moves X and Y and resizes it")
        << WithItems << Edit([](LayoutEditor &e) { e.setItemBox(2, 146, 38, 34, 42); })
        << "Resize item 2"
        << replaced(replaced(replaced(replaced(WithItems, "item02x=150", "item02x=146"),
                                      "item02y=040.00", "item02y=38"),
                             "item02width=30", "item02width=34"),
                    "item02height=40", "item02height=42");
    // 12.3456 is rounded to 12.35. The other three numbers are those already held, so the step
    // counts as a move.
    QTest::newRow("A place is written to a hundredth of a millimetre")
        << WithItems << Edit([](LayoutEditor &e) { e.setItemBox(1, 12.3456, 40, 20, 20); })
        << "Move item 1" << replaced(WithItems, "item01x=12.5", "item01x=12.35");
    QTest::newRow("A side narrowed below 1 mm is 1 mm")
        << WithItems << Edit([](LayoutEditor &e) { e.setItemBox(1, 12.5, 40, 0.2, 20); })
        << "Resize item 1" << replaced(WithItems, "item01width=20", "item01width=1");
    // With its one step undone the editor has no undo text, hence the empty name.
    QTest::newRow("An item moved and undone writes nothing")
        << WithItems << Edit([](LayoutEditor &e) {
               e.moveItemBy(1, 20, 10);
               e.undo();
           })
        << "" << WithItems;
    QTest::newRow("A line moved in a file with items leaves every item key as it is")
        << WithItems << Edit([](LayoutEditor &e) { e.moveBy(2, 20, 10); }) << "Move line 2"
        << replaced(replaced(WithItems, "x02=0x10", "x02=36"), "y02=40", "y02=50");
    QTest::newRow("A file without items gains no item key when a line is moved")
        << Fixture << Edit([](LayoutEditor &e) { e.moveBy(2, 20, 10); }) << "Move line 2"
        << replaced(replaced(Fixture, "x02=0x10", "x02=36"), "y02=40", "y02=50");
}

void TestLayoutEditor::itemsMovedAndResizedWriteTheirKeysAsTheFileHoldsThem()
{
    QFETCH(QByteArray, file);
    QFETCH(Edit, edit);
    QFETCH(QString, step);
    QFETCH(QByteArray, want);
    writeFile(m_file, file);
    LayoutEditor editor(m_file);
    edit(editor);
    // Asked before the save and the undoing below, while the edit is still the latest step.
    QCOMPARE(editor.undoText(), step);
    editor.save();
    QCOMPARE(readFile(m_file), want);
    // Read back, the file holds the layout edited.
    QCOMPARE(LayoutEditor(m_file).layout(), editor.layout());
    // And undone to the start and saved, the file is as it was.
    while (editor.canUndo())
        editor.undo();
    // Saving keeps the steps, so the edit can still be taken back afterwards. They bring back the
    // texts as typed, 040.00 for the photo's Y and not 40, or the bytes compared next would
    // differ.
    editor.save();
    QCOMPARE(readFile(m_file), file);
}

void TestLayoutEditor::undoneToTheStartAfterASaveTheFileIsAsItWas()
{
    writeFile(m_file, TestSupport::dataFile(QStringLiteral("settings-example.ini")));
    // Taken before any edit, so that the last comparison is with the file's own bytes.
    const QByteArray original = readFile(m_file);
    LayoutEditor editor(m_file);
    editor.moveBy(2, 20, 10);
    editor.setText(2, QStringLiteral("{姓名}"));
    editor.setEnabled(1, false);
    editor.save();
    // Makes sure the first save did write something; otherwise finding the original at the end
    // would mean nothing.
    QVERIFY(readFile(m_file) != original);

    while (editor.canUndo())
        editor.undo();
    // The layout is the one first read, but the file now holds the edited one. The editor
    // therefore counts as modified, and the next save has the old values to write.
    QVERIFY(editor.isModified());
    editor.save();
    QCOMPARE(readFile(m_file), original);
}

void TestLayoutEditor::saveIsRefusedWhileAMainWindowIsOpenOnTheFile()
{
    LayoutEditor editor(m_file);
    editor.moveBy(2, 20, 10);
    {
        // Plays the main window, and holds the file until the end of this inner block. The check
        // on the next line makes sure the lock is really taken before the save is tried.
        LockHolder window(m_file);
        QCOMPARE(window.said(), QStringLiteral("held"));
        try {
            editor.save();
            QFAIL("saved while a main window was open on the file");
        } catch (const Exception &e) {
            QVERIFY2(e.message().contains(QStringLiteral("Close velmora first")),
                     qPrintable(e.message()));
        }
        // A refused save leaves both sides alone: the file keeps its bytes and the editor its
        // changes, so the same edit can be saved once the window is gone.
        QCOMPARE(readFile(m_file), Fixture);
        QVERIFY(editor.isModified());
    }
    // The window closed: the same changes save.
    editor.save();
    QCOMPARE(readFile(m_file),
             replaced(replaced(Fixture, "x02=0x10", "x02=36"), "y02=40", "y02=50"));
}

// The value Font is written with a capital and still counts as font. Clearing it rewrites the key
// in place as ink=green, and the line's colour stays in the file although it is no longer printed.
void TestLayoutEditor::inkClearedFromAFileThatPrintsInColoursIsGreen()
{
    writeFile(m_file, "[config]\nline02=1\n[velmora]\nink=Font\ncolour02=#c00000\n");
    LayoutEditor editor(m_file);
    QVERIFY(editor.printsFontInk());
    editor.setFontInk(false);
    QVERIFY(!editor.printsFontInk());
    editor.save();
    QCOMPARE(readFile(m_file),
             QByteArray("[config]\nline02=1\n[velmora]\nink=green\ncolour02=#c00000\n"));
}

void TestLayoutEditor::reloadForgetsTheChanges()
{
    LayoutEditor editor(m_file);
    editor.moveBy(2, 20, 10);
    // Someone else changes the file after the editor has read it. The new text has to show after
    // the reload, while X goes back from the moved 36 to the file's 0x10.
    writeFile(m_file, replaced(Fixture, "w02={name}", "w02={class}"));
    editor.reload();
    QCOMPARE(editor.layout().line(2).Text, QStringLiteral("{class}"));
    QCOMPARE(editor.layout().line(2).X, QStringLiteral("0x10"));
    QVERIFY(!editor.isModified());
    QVERIFY(!editor.canUndo());
}

void TestLayoutEditor::saveAsCopiesTheFileAndAppliesTheChangedKeys_data()
{
    QTest::addColumn<QByteArray>("there"); // the new file before, empty for none
    QTest::newRow("A new file 奖状.ini is the old one's bytes with the move and the box applied")
        << QByteArray();
    QTest::newRow("A file that was there is replaced by the copy, nothing of it kept")
        << QByteArray("[config]\nx02=99\n[old]\nkey=gone\n");
}

// The copy is made from the old file's bytes, comment and blank lines included, with the changed
// keys put in. In the row where the new file already exists, its x02=99 and its [old] section must
// both be gone.
void TestLayoutEditor::saveAsCopiesTheFileAndAppliesTheChangedKeys()
{
    const QString other = m_home->filePath(QStringLiteral("奖状.ini"));
    QFETCH(QByteArray, there);
    if (!there.isEmpty())
        writeFile(other, there);
    LayoutEditor editor(m_file);
    editor.moveBy(2, 20, 10);
    editor.setBox(2, {"60", "centre", "", ""});
    editor.saveAs(other);
    QCOMPARE(readFile(other),
             replaced(replaced(replaced(Fixture, "x02=0x10", "x02=36"), "y02=40", "y02=50"),
                      "box02=60\n", "box02=60\nalign02=centre\n"));
    // The old file as it was; the editor goes on with the new one.
    QCOMPARE(readFile(m_file), Fixture);
    QCOMPARE(editor.fileName(), other);
    QVERIFY(!editor.isModified());
    // The move starts from the 36 just saved, so 37 must end up in the new file. The old one is
    // checked once more to show that a plain save() no longer goes there.
    editor.moveBy(2, 1, 0);
    editor.save();
    QCOMPARE(readFile(m_file), Fixture);
    QCOMPARE(LayoutEditor(other).layout().line(2).X, QStringLiteral("37"));
}

void TestLayoutEditor::saveAsIsRefusedWhileAMainWindowIsOpenOnTheNewFile()
{
    const QString other = m_home->filePath(QStringLiteral("聘书.ini"));
    writeFile(other, "[config]\nline02=0\n");
    LayoutEditor editor(m_file);
    editor.moveBy(2, 20, 10);
    // Here the lock is on the file to be written, not on the one being edited, and it lasts to the
    // end of the test.
    LockHolder window(other);
    QCOMPARE(window.said(), QStringLiteral("held"));
    try {
        editor.saveAs(other);
        QFAIL("saved as a file a main window was open on");
    } catch (const Exception &e) {
        QVERIFY2(e.message().contains(QStringLiteral("Close velmora first")),
                 qPrintable(e.message()));
    }
    QCOMPARE(readFile(other), QByteArray("[config]\nline02=0\n"));
    // The editor changes its file name only when the save succeeds; after a refusal it still
    // belongs to the old file and its move is still unsaved.
    QCOMPARE(editor.fileName(), m_file);
    QVERIFY(editor.isModified());
    // The lock on the other file is no refusal for this one.
    editor.save();
    QCOMPARE(LayoutEditor(m_file).layout().line(2).X, QStringLiteral("36"));
}

void TestLayoutEditor::openReadsAnotherLayoutAndForgetsTheSteps()
{
    const QString other = m_home->filePath(QStringLiteral("聘书.ini"));
    // The file is written in GBK, so finding {职务} in the layout shows that the Chinese text is
    // decoded on reading.
    writeFile(other, Gbk::encode(QStringLiteral("[config]\nline03=1\nw03={职务}\n[velmora]\n"
                                                "box03=70\n")));
    LayoutEditor editor(m_file);
    editor.moveBy(2, 20, 10);
    // Set up after the move, so the one signal counted is the one open() sends.
    QSignalSpy changed(&editor, &LayoutEditor::changed);
    editor.open(other);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(editor.fileName(), other);
    QCOMPARE(editor.layout().line(3).Text, QStringLiteral("{职务}"));
    QCOMPARE(editor.layout().box(3).Width, QStringLiteral("70"));
    // The move was never saved, and open() drops it together with its step instead of carrying it
    // over to the new file.
    QVERIFY(!editor.isModified());
    QVERIFY(!editor.canUndo());
}

// The tests need an event loop's application object but no windows, so they run without a display.
QTEST_GUILESS_MAIN(TestLayoutEditor)
#include "test_layouteditor.moc"
