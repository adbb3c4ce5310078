// The layout mode's widgets in-process: a click on a line selects it, a drag
// moves it by whole millimetres showing X and Y meanwhile, the arrow keys by
// one; the panel writes what is typed as typed, inserts a field at the text's
// cursor and clears line 1's print box; undo and redo buttons follow.
#include "Canvas.h"
#include "Exception.h"
#include "FaceNames.h"
#include "LayoutCanvas.h"
#include "LayoutEditor.h"
#include "LayoutEditorPane.h"
#include "LinePanel.h"
#include "PrintCard.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QtTest>
#include <cmath>

using TestSupport::ConfigHome;
using TestSupport::writeFile;

// The canvas and the panel are two views of one LayoutEditor. A case acts on one of them, or on
// the editor itself, and then checks the editor's layout and often the other view, so it also
// covers the way a change travels between them. init() and cleanup() run around each data row, so
// rows share no selection, undo history or file.
class TestLayoutEditorPane : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void aClickSelectsTheLineUnderIt_data();
    void aClickSelectsTheLineUnderIt();
    void aDragMovesByWholeMillimetres_data();
    void aDragMovesByWholeMillimetres();
    void arrowKeysMoveTheSelectedLineByOneMillimetre_data();
    void arrowKeysMoveTheSelectedLineByOneMillimetre();
    void aHandleDragResizesTheBox_data();
    void aHandleDragResizesTheBox();
    void theBoxIsDrawnWhereTheJobPutsIt();
    void thePanelSetsTheBox_data();
    void thePanelSetsTheBox();
    void theInkBoxSetsTheFontsColours();
    void aFieldIsInsertedAtTheTextsCursor();
    void theFieldsRowsDoNotOverlap_data();
    void theFieldsRowsDoNotOverlap();
    void aFieldDraggedOntoTheTextGoesWhereItIsDropped();
    void aFieldDroppedOnALineIsAddedToItsText_data();
    void aFieldDroppedOnALineIsAddedToItsText();
    void typedPositionsStayAsTypedAndLineOneCanBeCleared();
    void undoAndRedoFollowTheEditor();
    void theLinesShowTheRecordsValuesOrTheFieldNames();

private:
    // Used for the distances the mouse travels. Where the job places things is worked out with
    // MmToDevice() in the checks, so the two conversions are kept apart.
    int pixels(double mm) const { return int(std::lround(mm * m_pane->canvas()->dpi() / 25.4)); }

    // The pane is given *m_editor and the editor a file in m_home, so they are declared in that
    // order and destroyed in the reverse.
    std::unique_ptr<ConfigHome> m_home;
    std::unique_ptr<LayoutEditor> m_editor;
    std::unique_ptr<LayoutEditorPane> m_pane;
};

void TestLayoutEditorPane::init()
{
    m_home = std::make_unique<ConfigHome>();
    const QString file = m_home->filePath(QStringLiteral("velmini"));
    writeFile(file, "[config]\nline01=1\nx01=20\ny01=20\nw01=HELLO\nline02=1\nx02=30\n"
                    "y02=60\nw02={name}\nfontname2=Arial\nfontsize2=20\n");
    m_editor = std::make_unique<LayoutEditor>(file);
    m_pane = std::make_unique<LayoutEditorPane>(*m_editor);
    m_pane->resize(1200, 900);
    m_pane->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pane.get()));
}

void TestLayoutEditorPane::cleanup()
{
    // The pane is released before the editor it works on, and the editor before the folder that
    // holds its file.
    m_pane.reset();
    m_editor.reset();
    m_home.reset();
}

void TestLayoutEditorPane::aClickSelectsTheLineUnderIt_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QPoint>("offset"); // from the middle of the line's cell
    QTest::addColumn<int>("selected");
    QTest::newRow("A click in line 2's text selects line 2") << 2 << QPoint(0, 0) << 2;
    QTest::newRow("A click in line 1's text selects line 1") << 1 << QPoint(0, 0) << 1;
    // The offset is in pixels, 151 being 40 mm at 96 dpi. Qt Test fills the table before init()
    // has made a pane, so pixels() cannot be asked here.
    QTest::newRow("A click 40 mm below line 2, where nothing prints, selects none")
        << 2 << QPoint(0, 151) << 0;
}

void TestLayoutEditorPane::aClickSelectsTheLineUnderIt()
{
    QFETCH(int, line);
    QFETCH(QPoint, offset);
    LayoutCanvas *canvas = m_pane->canvas();
    canvas->selectLine(3);
    const QRect cell = canvas->lineRect(line);
    QVERIFY(!cell.isNull());
    QTest::mouseClick(canvas, Qt::LeftButton, {}, cell.center() + offset);
    QTEST(canvas->selectedLine(), "selected");
    // The panel has to follow a line that is selected. What it shows when none is selected is left
    // open.
    if (canvas->selectedLine() > 0)
        QCOMPARE(m_pane->panel()->line(), canvas->selectedLine());
}

void TestLayoutEditorPane::aDragMovesByWholeMillimetres_data()
{
    QTest::addColumn<double>("dxMm");
    QTest::addColumn<double>("dyMm");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::newRow("20 mm right and 10 mm down") << 20.0 << 10.0 << "50"
                                                << "70";
    // At 96 dpi these are 20 and 10 pixels, or 5.29 and 2.65 mm, so the line moves by 5 and 3: 30
    // - 5 is 25 and 60 - 3 is 57.
    QTest::newRow("A drag of 5.4 mm left and 2.6 mm up lands on whole millimetres")
        << -5.4 << -2.6 << "25"
        << "57";
    // One pixel each way at 96 dpi is 0.26 mm, which rounds to no move at all.
    QTest::newRow("Less than half a millimetre leaves the line as it was") << 0.3 << -0.3 << "30"
                                                                           << "60";
}

void TestLayoutEditorPane::aDragMovesByWholeMillimetres()
{
    QFETCH(double, dxMm);
    QFETCH(double, dyMm);
    LayoutCanvas *canvas = m_pane->canvas();
    const QRect before = canvas->lineRect(2);
    const QPoint from = before.center();
    const QPoint to = from + QPoint(pixels(dxMm), pixels(dyMm));
    QTest::mousePress(canvas, Qt::LeftButton, {}, from);
    // Built by hand so that the left button is reported as held while none changes. sendEvent() is
    // synchronous, so the drag's text can be checked on return, before the release ends it.
    QMouseEvent moveEvent(QEvent::MouseMove, to, canvas->mapToGlobal(to), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &moveEvent);
    QFETCH(QString, x);
    QFETCH(QString, y);
    // While dragging the place is shown and nothing is a step yet.
    QCOMPARE(canvas->dragText(), QStringLiteral("X %1 mm, Y %2 mm").arg(x, y));
    // The step is made when the button is let go, so a long drag does not fill the history with
    // its stages.
    QCOMPARE(m_editor->canUndo(), false);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
    QCOMPARE(canvas->dragText(), QString());
    QCOMPARE(m_editor->layout().line(2).X, x);
    QCOMPARE(m_editor->layout().line(2).Y, y);
    // The cell follows by the whole millimetres, as the job places them.
    const int dpi = canvas->dpi();
    // The difference of two converted places, not the conversion of the difference: each is
    // rounded for itself, and the two ways can disagree by a dot.
    QCOMPARE(canvas->lineRect(2).topLeft() - before.topLeft(),
             QPoint(MmToDevice(x.toInt(), dpi) - MmToDevice(30, dpi),
                    MmToDevice(y.toInt(), dpi) - MmToDevice(60, dpi)));
}

void TestLayoutEditorPane::arrowKeysMoveTheSelectedLineByOneMillimetre_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::newRow("Left") << int(Qt::Key_Left) << "29"
                          << "60";
    QTest::newRow("Right") << int(Qt::Key_Right) << "31"
                           << "60";
    QTest::newRow("Up") << int(Qt::Key_Up) << "30"
                        << "59";
    QTest::newRow("Down") << int(Qt::Key_Down) << "30"
                          << "61";
}

void TestLayoutEditorPane::arrowKeysMoveTheSelectedLineByOneMillimetre()
{
    QFETCH(int, key);
    LayoutCanvas *canvas = m_pane->canvas();
    canvas->selectLine(2);
    QTest::keyClick(canvas, Qt::Key(key));
    QTEST(m_editor->layout().line(2).X, "x");
    QTEST(m_editor->layout().line(2).Y, "y");
    // Without a selection the keys move nothing.
    m_editor->undo();
    // The undo before this brings the layout back to the saved one, so the comparison with saved()
    // below catches a key that moves any line while none is selected.
    canvas->selectLine(0);
    QTest::keyClick(canvas, Qt::Key(key));
    QCOMPARE(m_editor->layout(), m_editor->saved());
}

using Handle = LayoutCanvas::Handle;
// Needed for the Handle column of the next table, and placed ahead of it because the
// specialisation has to be seen before its first use.
Q_DECLARE_METATYPE(LayoutCanvas::Handle)

void TestLayoutEditorPane::aHandleDragResizesTheBox_data()
{
    QTest::addColumn<QString>("width"); // line 2's box, at X 30
    QTest::addColumn<Handle>("handle");
    QTest::addColumn<double>("dxMm");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("wantWidth");
    QTest::addColumn<QString>("shown");

    // The width goes by half millimetres: at 96 dpi 12.5 mm is 47 pixels, or 12.44 mm, which comes
    // to 12.5 again and makes 40 into 52.5.
    QTest::newRow("The right handle dragged 12.5 mm right widens a 40 mm box to 52.5 mm")
        << "40" << Handle::Right << 12.5 << "30"
        << "52.5"
        << "X 30 mm, box 52.5 mm wide";
    QTest::newRow("The right handle dragged 10 mm left narrows it to 30 mm")
        << "40" << Handle::Right << -10.0 << "30"
        << "30"
        << "X 30 mm, box 30 mm wide";
    // The right edge is X plus width, 30 + 40 before and 25 + 45 after, 70 both times.
    QTest::newRow("The left handle dragged 5 mm left moves X to 25 and keeps the right edge")
        << "40" << Handle::Left << -5.0 << "25"
        << "45"
        << "X 25 mm, box 45 mm wide";
    // The box held here is 40.5 wide, so its right edge is 70.5. With X at 38 that leaves 32.5,
    // the half millimetre kept.
    QTest::newRow("The left handle dragged 8 mm right moves X to 38 and narrows the box to 32")
        << "40.5" << Handle::Left << 8.0 << "38"
        << "32.5"
        << "X 38 mm, box 32.5 mm wide";
}

void TestLayoutEditorPane::aHandleDragResizesTheBox()
{
    QFETCH(QString, width);
    QFETCH(Handle, handle);
    QFETCH(double, dxMm);
    // This is an undo step of its own, below the one the drag makes. The values are width,
    // alignment, fit and least size.
    m_editor->setBox(2, {width, "centre", "", ""});
    LayoutCanvas *canvas = m_pane->canvas();
    canvas->selectLine(2);
    const QRect box = canvas->boxRect(2);
    QVERIFY(!box.isNull());
    const QRect square = canvas->handleRect(handle);
    QVERIFY(!square.isNull());
    // The handle sits on the box's edge.
    QCOMPARE(square.center().x(), handle == Handle::Left ? box.left() : box.right() + 1);

    const QPoint from = square.center();
    const QPoint to = from + QPoint(pixels(dxMm), 0);
    QTest::mousePress(canvas, Qt::LeftButton, {}, from);
    QMouseEvent moveEvent(QEvent::MouseMove, to, canvas->mapToGlobal(to), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &moveEvent);
    QTEST(canvas->dragText(), "shown");
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);

    QTEST(m_editor->layout().line(2).X, "x");
    QTEST(m_editor->layout().box(2).Width, "wantWidth");
    // The drag may change X and the width and has to leave Y and the alignment alone.
    QCOMPARE(m_editor->layout().line(2).Y, QStringLiteral("60"));
    QCOMPARE(m_editor->layout().box(2).Align, QStringLiteral("centre"));
    // One step, undone to the box as it was.
    m_editor->undo();
    // One undo has to restore width and X together, although the left handle changes both. It ends
    // at the box that setBox() gave, not at no box.
    QCOMPARE(m_editor->layout().box(2).Width, width);
    QCOMPARE(m_editor->layout().line(2).X, QStringLiteral("30"));
}

void TestLayoutEditorPane::theBoxIsDrawnWhereTheJobPutsIt()
{
    LayoutCanvas *canvas = m_pane->canvas();
    canvas->selectLine(2);
    // Without a box, a handle at the text's end and none on the left.
    QVERIFY(canvas->boxRect(2).isNull());
    // With no box there is no left edge to pull, so this handle is null while the right one
    // exists.
    QVERIFY(canvas->handleRect(Handle::Left).isNull());
    const QRect square = canvas->handleRect(Handle::Right);
    // Taken from the text's cell, the only extent the line has until it is given a box.
    QCOMPARE(square.center().x(), canvas->lineRect(2).right() + 1);

    // Dragged out, it draws a box from X 30 to where the button is let go.
    const QPoint from = square.center();
    const QPoint to = from + QPoint(pixels(25), 0);
    QTest::mousePress(canvas, Qt::LeftButton, {}, from);
    QMouseEvent moveEvent(QEvent::MouseMove, to, canvas->mapToGlobal(to), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &moveEvent);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
    // Pulling the handle is enough to make the box; none was set beforehand.
    QVERIFY(!m_editor->layout().box(2).empty());
    const QRect box = canvas->boxRect(2);
    QVERIFY(!box.isNull());
    const int dpi = canvas->dpi();
    // Its left edge is X 30 on the sheet, its right edge where the pointer
    // let go, to the half millimetre.
    QCOMPARE(box.left(), LayoutCanvas::RulerSize + MmToDevice(30, dpi));
    // Rounding to half a millimetre can move the edge by up to 0.25 mm. At 96 dpi that is one
    // pixel, and one more is allowed for rounding to pixels, so two in all.
    QVERIFY2(std::abs(box.right() + 1 - to.x()) <= pixels(0.25) + 1,
             qPrintable(
                 QStringLiteral("box ends at %1, pointer at %2").arg(box.right() + 1).arg(to.x())));
    // As wide as the box the file holds.
    QCOMPARE(box.width(),
             int(std::llround(m_editor->layout().box(2).Width.toDouble() * dpi / 25.4)));
    // A centred text sits in its middle.
    m_editor->setBox(2, {m_editor->layout().box(2).Width, "centre", "", ""});
    const QRect cell = canvas->lineRect(2);
    // An odd remainder cannot be split evenly between the two sides, hence the one pixel of slack.
    QVERIFY2(std::abs(cell.center().x() - canvas->boxRect(2).center().x()) <= 1,
             qPrintable(QStringLiteral("text's middle %1, box's %2")
                            .arg(cell.center().x())
                            .arg(canvas->boxRect(2).center().x())));
}

void TestLayoutEditorPane::thePanelSetsTheBox_data()
{
    QTest::addColumn<QString>("held"); // line 2's box width in the file
    QTest::addColumn<QString>("width");
    // An index into the combo box. -1 leaves the box untouched, which is not the same as choosing
    // item 0.
    QTest::addColumn<int>("align"); // the item chosen, -1 for none
    QTest::addColumn<int>("fit");
    QTest::addColumn<QString>("minSize");
    QTest::addColumn<QStringList>("want"); // width, alignment, fit, least size

    QTest::newRow("A width typed gives the line a box of its own, the rest left unset")
        << ""
        << "55" << -1 << -1 << "" << QStringList{"55", "", "", ""};
    // Item 1 of the alignment box is stored as "centre" and item 1 of the fit box as "shrink", the
    // words the layout uses whatever the box displays.
    QTest::newRow("Centred and shrinking to 8 points at least, as the print job reads them")
        << ""
        << "55" << 1 << 1 << "8" << QStringList{"55", "centre", "shrink", "8"};
    // Item 0 stands for the default and is stored as empty text, so picking it adds no value to
    // the layout.
    QTest::newRow("Left and no shrinking chosen where nothing was set stay unset")
        << ""
        << "55" << 0 << 0 << "" << QStringList{"55", "", "", ""};
    // The width equals the one held and is not typed again, so the alignment has to be set on the
    // box already there.
    QTest::newRow("Right chosen for a box that has one")
        << "40"
        << "40" << 2 << -1 << "" << QStringList{"40", "right", "", ""};
    // Alignment, fit and size are chosen first and the width cleared after, so the row shows that
    // clearing drops values that were set, not just ones that were empty.
    QTest::newRow("A width cleared takes the whole box away")
        << "40"
        << "" << 1 << 1 << "7" << QStringList{"", "", "", ""};
}

void TestLayoutEditorPane::thePanelSetsTheBox()
{
    QFETCH(QString, held);
    QFETCH(QString, width);
    QFETCH(int, align);
    QFETCH(int, fit);
    QFETCH(QString, minSize);
    if (!held.isEmpty())
        m_editor->setBox(2, {held, "", "", ""});
    m_pane->canvas()->selectLine(2);
    LinePanel *panel = m_pane->panel();
    // The widgets are found by object name, so renaming one in the panel makes findChild() return
    // null and the check below stop the case.
    auto *widthEdit = panel->findChild<QLineEdit *>(QStringLiteral("boxWidth"));
    auto *alignBox = panel->findChild<QComboBox *>(QStringLiteral("alignBox"));
    auto *fitBox = panel->findChild<QComboBox *>(QStringLiteral("fitBox"));
    auto *minSizeEdit = panel->findChild<QLineEdit *>(QStringLiteral("minSize"));
    QVERIFY(widthEdit && alignBox && fitBox && minSizeEdit);
    QCOMPARE(widthEdit->text(), held);
    // Without a width the rest has nothing to act on.
    QCOMPARE(alignBox->isEnabled(), !held.isEmpty());

    // Types as a user would: the old text is selected and overwritten, and Return commits it.
    // Empty text needs the Delete key, since keyClicks() with nothing to type would leave the
    // selection as it was.
    const auto type = [](QLineEdit *edit, const QString &text) {
        edit->setFocus();
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    };
    const auto choose = [](QComboBox *box, int index) {
        // A disabled box would not take the keys, so it is skipped and its value stays whatever
        // the layout has.
        if (index < 0 || !box->isEnabled())
            return;
        box->setFocus();
        // The first item, then down to the one wanted, as the keys choose.
        QTest::keyClick(box, Qt::Key_Home);
        // Home has put the box on item 0, so index presses of Down end on the item wanted,
        // whichever one was current before.
        for (int i = 0; i < index; ++i)
            QTest::keyClick(box, Qt::Key_Down);
    };
    // A width is typed first, a cleared one last, after the rest was set.
    if (!width.isEmpty() && width != held)
        type(widthEdit, width);
    // After the width, because alignBox is disabled as long as the line has none and the choice
    // would be skipped.
    choose(alignBox, align);
    choose(fitBox, fit);
    if (minSizeEdit->isEnabled() && !minSize.isEmpty())
        type(minSizeEdit, minSize);
    // Last, so that there is something for the cleared width to take away.
    if (width.isEmpty() && !held.isEmpty())
        type(widthEdit, width);

    const TLineBox &box = m_editor->layout().box(2);
    QTEST(QStringList({box.Width, box.Align, box.Fit, box.MinSize}), "want");
    QCOMPARE(alignBox->isEnabled(), !box.Width.isEmpty());
    // The box has to show the layout's state, so in the row that clears the width it returns to
    // item 0 although item 1 was chosen.
    QCOMPARE(fitBox->currentIndex(), box.Fit == QLatin1String("shrink") ? 1 : 0);
}

void TestLayoutEditorPane::theInkBoxSetsTheFontsColours()
{
    auto *ink = m_pane->panel()->findChild<QCheckBox *>(QStringLiteral("fontInkBox"));
    QVERIFY(ink);
    QVERIFY(!ink->isChecked());
    // Same face and size as in the file; only the colour is new. The ink box is still unchecked,
    // so the colour must not show yet.
    m_editor->setFont(2, {"Arial", 20}, "#c00000");
    const auto inkOfLine2 = [this] {
        const QImage card = m_pane->canvas()->grab().toImage();
        QSet<QRgb> colours;
        const QRect cell = m_pane->canvas()->lineRect(2);
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                colours.insert(card.pixel(x, y) & 0xffffff);
        return colours;
    };
    QVERIFY(inkOfLine2().contains(qRgb(0, 128, 0) & 0xffffff));
    QTest::mouseClick(ink, Qt::LeftButton);
    QCOMPARE(m_editor->layout().Ink, QStringLiteral("font"));
    // The card shows what prints: line 2 in its font's red now.
    QVERIFY(inkOfLine2().contains(qRgb(0xc0, 0, 0) & 0xffffff));
    // The green has to be gone as well: finding red alone would also pass if both were drawn.
    QVERIFY(!inkOfLine2().contains(qRgb(0, 128, 0) & 0xffffff));
    QTest::mouseClick(ink, Qt::LeftButton);
    // Unchecking returns the setting to empty, as it was before the first click, and does not
    // store a word for the default.
    QCOMPARE(m_editor->layout().Ink, QString());
    QVERIFY(!ink->isChecked());
}

void TestLayoutEditorPane::aFieldIsInsertedAtTheTextsCursor()
{
    LinePanel *panel = m_pane->panel();
    panel->setFields({QStringLiteral("姓名"), QStringLiteral("班级")});
    m_pane->canvas()->selectLine(1);
    auto *text = panel->findChild<QLineEdit *>(QStringLiteral("lineText"));
    auto *fields = panel->findChild<QListWidget *>(QStringLiteral("fieldList"));
    QVERIFY(text && fields);
    // Set after the line is selected, as that is what puts HELLO into the field.
    text->setCursorPosition(2); // HE|LLO
    const QListWidgetItem *item = fields->item(1);
    // Sent to the viewport, which is where an item view receives its mouse events and whose
    // coordinates visualItemRect() uses.
    QTest::mouseClick(fields->viewport(), Qt::LeftButton, {},
                      fields->visualItemRect(item).center());
    // The layout already holds the new text although Return was not pressed, so an inserted field
    // is committed at once.
    QCOMPARE(m_editor->layout().line(1).Text, QStringLiteral("HE{班级}LLO"));
    QCOMPARE(text->text(), QStringLiteral("HE{班级}LLO"));
}

namespace {

// A field from the list as a drag carries it.
std::unique_ptr<QMimeData> dragged(QListWidget *fields, int row)
{
    // The list's model builds the data, as it does for a real drag from an item view, so the test
    // cannot drift from the formats the list offers. mimeData() hands over ownership, and the
    // pointer may be null.
    return std::unique_ptr<QMimeData>(fields->model()->mimeData({fields->model()->index(row, 0)}));
}

// Drops the data on the widget at point, as a drag that ends there does.
bool drop(QWidget *widget, const QPoint &point, const QMimeData *data)
{
    // The events go straight to the widget in the order a drag brings them. A real QDrag would run
    // a loop of its own until the mouse is let go.
    QDragEnterEvent enter(point, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    // A widget that turns down the enter or the move is never sent the drop, so false means
    // refused at whichever stage came first.
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(point, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    if (!move.isAccepted())
        return false;
    QDropEvent dropped(point, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &dropped);
    return dropped.isAccepted();
}

} // namespace

void TestLayoutEditorPane::theFieldsRowsDoNotOverlap_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("The example certificate's five Chinese fields")
        << QStringList{"姓名", "学年", "荣誉", "编号", "日期"};
    QTest::newRow("Latin and Chinese fields mixed, the Chinese ones drawn by a fallback face")
        << QStringList{"name", "班级", "Award", "获奖日期", "no"};
}

void TestLayoutEditorPane::theFieldsRowsDoNotOverlap()
{
    QFETCH(QStringList, fields);
    LinePanel *panel = m_pane->panel();
    auto *list = panel->findChild<QListWidget *>(QStringLiteral("fieldList"));
    QVERIFY(list);
    // velmora-merge's own face, as its main() sets it for every widget.
    FaceNames::install();
    // Set before the fields are filled in, so the rows are laid out for the face under test.
    list->setFont(makeFont(QStringLiteral("宋体"), fontHeightForPoints(9, 96)));
    panel->setFields(fields);
    // The list lays its rows out when it next draws.
    QTRY_VERIFY(list->visualItemRect(list->item(fields.size() - 1)).bottom() > 0);
    // The viewport alone is drawn, without the list's frame, so its picture has the same
    // coordinates as visualItemRect().
    const QImage image = list->viewport()->grab().toImage();
    // Each run of pixel rows that hold ink is one field's text; rows that
    // overlap run into one another. A row leaves room above and below its
    // ink, or its neighbour's ink touches it, as a Song face's glyphs, which
    // fill their whole height, did.
    QList<std::pair<int, int>> bands;
    // Ink on rows 3 to 14 and 19 to 30 gives the bands {3, 14} and {19, 30}. Were the second text
    // to start at row 15, there would be one band, {3, 26}, and the count would fall short.
    bool inBand = false;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        // A grey below 160 counts as ink, so pale smoothing does not join two rows. One such pixel
        // settles the row and ends the scan.
        for (int x = 0; x < image.width() && !ink; ++x)
            ink = qGray(image.pixel(x, y)) < 160;
        if (ink && !inBand)
            bands.append({y, y});
        // Moves the end of the open band down; for a band opened on this row it changes nothing.
        if (ink)
            bands.last().second = y;
        inBand = ink;
    }
    // Has to hold before bands is indexed by row below. It also asks for field names without a
    // blank pixel row right across their glyphs, as such a gap would split one text into two
    // bands.
    QCOMPARE(bands.size(), fields.size());
    for (int row = 0; row < fields.size(); ++row) {
        const QRect item = list->visualItemRect(list->item(row));
        // Both comparisons are strict, so at least one clear pixel row is left above and below the
        // ink within its own row.
        QVERIFY2(item.top() < bands[row].first && bands[row].second < item.bottom(),
                 qPrintable(QStringLiteral("%1's ink on rows %2 to %3, its row %4 to %5")
                                .arg(fields[row])
                                .arg(bands[row].first)
                                .arg(bands[row].second)
                                .arg(item.top())
                                .arg(item.bottom())));
    }
}

void TestLayoutEditorPane::aFieldDraggedOntoTheTextGoesWhereItIsDropped()
{
    LinePanel *panel = m_pane->panel();
    panel->setFields({QStringLiteral("姓名"), QStringLiteral("班级")});
    m_pane->canvas()->selectLine(1);
    auto *text = panel->findChild<QLineEdit *>(QStringLiteral("lineText"));
    auto *fields = panel->findChild<QListWidget *>(QStringLiteral("fieldList"));
    QVERIFY(text && fields);
    const std::unique_ptr<QMimeData> data = dragged(fields, 1);
    QVERIFY(data);
    QCOMPARE(data->text(), QStringLiteral("{班级}"));
    // Dropped between HE and LLO, wherever the cursor was.
    QPoint between;
    // Tries each x along the field's middle until the cursor position there is 2. isNull() can
    // tell that nothing was found yet because a point found has half the height as its y and so is
    // not 0, 0.
    for (int x = 0; x < text->width() && between.isNull(); ++x)
        if (text->cursorPositionAt(QPoint(x, text->height() / 2)) == 2)
            between = QPoint(x, text->height() / 2);
    QVERIFY(!between.isNull());
    // The cursor is put at the end on purpose: a drop that went by the cursor would give
    // HELLO{班级}.
    text->setCursorPosition(5);
    QVERIFY(drop(text, between, data.get()));
    QCOMPARE(text->text(), QStringLiteral("HE{班级}LLO"));
    QCOMPARE(m_editor->layout().line(1).Text, QStringLiteral("HE{班级}LLO"));
    QCOMPARE(m_editor->undoText(), QStringLiteral("Text of line 1"));
}

void TestLayoutEditorPane::aFieldDroppedOnALineIsAddedToItsText_data()
{
    QTest::addColumn<QPoint>("offset"); // from the middle of line 2's cell
    QTest::addColumn<QString>("line1");
    QTest::addColumn<QString>("line2");
    QTest::newRow("Dropped on line 2's text, the field ends it") << QPoint(0, 0) << "HELLO"
                                                                 << "{name}{班级}";
    // As in the table of clicks, 151 pixels are 40 mm at 96 dpi, written out because no canvas
    // exists yet.
    QTest::newRow("Dropped 40 mm below it, where nothing prints, it is taken by none")
        << QPoint(0, 151) << "HELLO"
        << "{name}";
}

void TestLayoutEditorPane::aFieldDroppedOnALineIsAddedToItsText()
{
    QFETCH(QPoint, offset);
    LinePanel *panel = m_pane->panel();
    panel->setFields({QStringLiteral("姓名"), QStringLiteral("班级")});
    auto *fields = panel->findChild<QListWidget *>(QStringLiteral("fieldList"));
    const std::unique_ptr<QMimeData> data = dragged(fields, 1);
    LayoutCanvas *canvas = m_pane->canvas();
    // The result is left aside, since one row expects the drop to be taken and the other to be
    // refused. The texts below tell them apart.
    drop(canvas, canvas->lineRect(2).center() + offset, data.get());
    QTEST(m_editor->layout().line(1).Text, "line1");
    QTEST(m_editor->layout().line(2).Text, "line2");
    // There is a step only if the field was taken, and then the line it went to has to be the
    // selected one.
    if (m_editor->canUndo())
        QCOMPARE(canvas->selectedLine(), 2);
    // Plain text from elsewhere is no field, and the card takes none of it.
    QMimeData plain;
    plain.setText(QStringLiteral("{姓名}"));
    // The text has the same form as a field's, braces included, so the canvas has to tell them
    // apart by something other than the text.
    QVERIFY(!drop(canvas, canvas->lineRect(2).center(), &plain));
}

void TestLayoutEditorPane::typedPositionsStayAsTypedAndLineOneCanBeCleared()
{
    LinePanel *panel = m_pane->panel();
    m_pane->canvas()->selectLine(1);
    auto *x = panel->findChild<QLineEdit *>(QStringLiteral("lineX"));
    auto *print = panel->findChild<QCheckBox *>(QStringLiteral("printBox"));
    QVERIFY(x && print);
    // Selects the old X so that the typing replaces it and is not added to it.
    x->selectAll();
    QTest::keyClicks(x, QStringLiteral("0x10"));
    QTest::keyClick(x, Qt::Key_Return);
    // Kept character for character: it is not turned into 16 or rejected.
    QCOMPARE(m_editor->layout().line(1).X, QStringLiteral("0x10"));
    QVERIFY(print->isChecked());
    QTest::mouseClick(print, Qt::LeftButton);
    QCOMPARE(m_editor->layout().line(1).Enabled, false);
    // No longer printed, it has no cell on the card.
    QVERIFY(m_pane->canvas()->lineRect(1).isNull());
}

void TestLayoutEditorPane::undoAndRedoFollowTheEditor()
{
    auto *undo = m_pane->findChild<QPushButton *>(QStringLiteral("undoButton"));
    auto *redo = m_pane->findChild<QPushButton *>(QStringLiteral("redoButton"));
    QVERIFY(undo && redo);
    QVERIFY(!undo->isEnabled());
    // Done on the editor and not through the pane, so the buttons have to react to the editor's
    // changes and not just to their own clicks.
    m_editor->moveBy(2, 1, 0);
    QVERIFY(undo->isEnabled());
    QCOMPARE(undo->toolTip(), QStringLiteral("Move line 2"));
    QTest::mouseClick(undo, Qt::LeftButton);
    QCOMPARE(m_editor->layout(), m_editor->saved());
    QVERIFY(redo->isEnabled());
    QTest::mouseClick(redo, Qt::LeftButton);
    // 30 and the one millimetre of moveBy(), brought back by redo.
    QCOMPARE(m_editor->layout().line(2).X, QStringLiteral("31"));
}

void TestLayoutEditorPane::theLinesShowTheRecordsValuesOrTheFieldNames()
{
    LayoutCanvas *canvas = m_pane->canvas();
    // The width of "{name}" as drawn before a card function is set, the measure for both parts of
    // the case.
    const int names = canvas->lineRect(2).width();
    // A record whose name is much longer than "{name}".
    canvas->setCardOf([](const TCardLayout &layout) {
        // The function fills in a copy, so the record's value reaches the drawing while the
        // editor's layout keeps "{name}".
        TCardLayout card = layout;
        card.line(2).Text = QStringLiteral("A VERY LONG NAME INDEED");
        return card;
    });
    // Twice is a loose bound: 23 characters stand against 6, so the result does not hang on the
    // widths of single letters.
    QVERIFY2(
        canvas->lineRect(2).width() > 2 * names,
        qPrintable(QStringLiteral("%1 against %2").arg(canvas->lineRect(2).width()).arg(names)));
    QVERIFY(canvas->problem().isEmpty());
    // A record that cannot fill the texts: they show as they are, with why.
    canvas->setCardOf([](const TCardLayout &) -> TCardLayout {
        // The body only throws, so the lambda has to name its return type; deduced, it would be
        // void. The canvas has to catch this, or the exception would leave setCardOf() and fail
        // the case.
        throw Exception(QStringLiteral("no field 'name'"));
    });
    // Back to the width of "{name}", so the long text of the earlier function is not left on the
    // card.
    QCOMPARE(canvas->lineRect(2).width(), names);
    QCOMPARE(canvas->problem(), QStringLiteral("no field 'name'"));
}

QTEST_MAIN(TestLayoutEditorPane)
#include "test_layouteditorpane.moc"
