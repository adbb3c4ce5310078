// The layout mode's items in-process: a QR code and a photo of the layout's
// own section outlined dashed and named on the card, a click selecting one, a
// drag and the arrow keys moving it by whole millimetres, a corner handle
// resizing it, each one step, and the file saved with the keys the move
// changed and nothing else.
#include "FaceNames.h"
#include "LayoutCanvas.h"
#include "LayoutEditor.h"
#include "LayoutEditorPane.h"
#include "PrintCard.h"
#include "TestSupport.h"

#include <QMouseEvent>
#include <QtTest>
#include <cmath>

using TestSupport::ConfigHome;
using TestSupport::readFile;
using TestSupport::writeFile;
using Corner = LayoutCanvas::Corner;
// Lets QTest::addColumn<Corner> and QFETCH carry a Corner through QVariant. The macro specialises
// a template in the global namespace, so it has to stand outside the unnamed namespace below.
Q_DECLARE_METATYPE(Corner)

namespace {

// The boxes are clear of one another, so a click at a centre can hit one item alone: the QR code
// covers X 100.5 to 125.5 and Y 30 to 55, the photo X 140 to 170 and Y 30 to 70. Item 1's half
// millimetre shows whether a move keeps fractions. Saved files are compared with these bytes, so
// the order and spelling of the keys are part of the test.
const QByteArray Layout = "[config]\n"
                          "line01=1\n"
                          "x01=20\n"
                          "y01=20\n"
                          "w01=HELLO\n"
                          "line02=1\n"
                          "x02=30\n"
                          "y02=60\n"
                          "w02={name}\n"
                          "[velmora]\n"
                          "item01=qr\n"
                          "item01x=100.5\n"
                          "item01y=30\n"
                          "item01width=25\n"
                          "item01height=25\n"
                          "item01text={id}\n"
                          "item02=photo\n"
                          "item02x=140\n"
                          "item02y=30\n"
                          "item02width=30\n"
                          "item02height=40\n"
                          "item02text=p/{id}.jpg\n";

// Works on its own copy of file and changes the first match alone, so from has to be long enough
// to be unique: "item02y=30" is, while "y=30" would hit item 1. Absent text aborts the run, since
// an expectation left unchanged could pass for a save that wrote nothing.
QByteArray replaced(QByteArray file, const QByteArray &from, const QByteArray &to)
{
    const qsizetype at = file.indexOf(from);
    if (at < 0)
        qFatal("'%s' is not in the layout", from.constData());
    return file.replace(at, from.size(), to);
}

// The ItemColour of the canvas: the items' own outline.
bool isItemColour(QRgb c)
{
    // Eight either way on each channel admits slight blending and no more: red 192 to 208, green
    // 102 to 118, blue 0 to 8. A pixel half blended with white, about 228, 183, 128, is not
    // counted.
    return qAbs(qRed(c) - 200) <= 8 && qAbs(qGreen(c) - 110) <= 8 && qBlue(c) <= 8;
}

} // namespace

// init() writes Layout into a fresh home and opens an editor and a pane on it for each data row,
// so no selection or undo step is carried over from the row before. The cases send mouse and key
// events to the canvas and read the outcome from the canvas's rectangles, from the editor's
// layout() set against saved(), and from the file itself.
class TestLayoutCanvasItems : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this once, ahead of the first init(), so the install is done before a pane
    // exists.
    void initTestCase() { FaceNames::install(); }
    void init();
    void cleanup();

    void eachItemIsOutlinedDashedWhereTheJobPutsItAndNamed();
    void aClickSelectsTheItemUnderIt_data();
    void aClickSelectsTheItemUnderIt();
    void aDragMovesAnItemByWholeMillimetres_data();
    void aDragMovesAnItemByWholeMillimetres();
    void arrowKeysMoveTheSelectedItemByOneMillimetre_data();
    void arrowKeysMoveTheSelectedItemByOneMillimetre();
    void aCornerHandleResizesTheItem_data();
    void aCornerHandleResizesTheItem();
    void aMovedItemIsSavedAndUndoneToTheFileAsItWas();

private:
    // Turns a distance on paper into the mouse's pixels, rounding to the nearest: at 96 dpi 20 mm
    // is 75.6, so 76. It asks the canvas for its dpi and so works only between init() and
    // cleanup(), not in a _data() function.
    int pixels(double mm) const { return int(std::lround(mm * m_pane->canvas()->dpi() / 25.4)); }
    void drag(const QPoint &from, const QPoint &to, QString *shown = nullptr);

    // Declared in the order they depend on one another: the editor works on a file in m_home, the
    // pane on *m_editor. Members are destroyed in reverse, so the order holds even without
    // cleanup().
    std::unique_ptr<ConfigHome> m_home;
    QString m_file;
    std::unique_ptr<LayoutEditor> m_editor;
    std::unique_ptr<LayoutEditorPane> m_pane;
};

// The file has to be there before the editor is made on it, and the editor before the pane. The
// wait for exposure gives the canvas its real size before a case reads rectangles from it; if it
// fails, Qt Test does not run the case.
void TestLayoutCanvasItems::init()
{
    m_home = std::make_unique<ConfigHome>();
    m_file = m_home->filePath(QStringLiteral("velmini"));
    writeFile(m_file, Layout);
    m_editor = std::make_unique<LayoutEditor>(m_file);
    m_pane = std::make_unique<LayoutEditorPane>(*m_editor);
    m_pane->resize(1200, 900);
    m_pane->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pane.get()));
}

void TestLayoutCanvasItems::cleanup()
{
    // The pane goes first, while the editor it was given still exists, and the home last, once
    // nothing works on its file.
    m_pane.reset();
    m_editor.reset();
    m_home.reset();
}

// Plays a whole drag in one call. When shown is given it receives the canvas's text from the
// middle of the drag, which is gone once the button is up.
void TestLayoutCanvasItems::drag(const QPoint &from, const QPoint &to, QString *shown)
{
    LayoutCanvas *canvas = m_pane->canvas();
    QTest::mousePress(canvas, Qt::LeftButton, {}, from);
    // A move changes no button, hence NoButton, but has to report the left one as held, or it
    // would be mere hovering. sendEvent() returns after the canvas has handled it, so dragText()
    // can be read straight away.
    QMouseEvent moveEvent(QEvent::MouseMove, to, canvas->mapToGlobal(to), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &moveEvent);
    if (shown)
        *shown = canvas->dragText();
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
}

void TestLayoutCanvasItems::eachItemIsOutlinedDashedWhereTheJobPutsItAndNamed()
{
    LayoutCanvas *canvas = m_pane->canvas();
    // Checked first, so that a card that could not be made is reported by its own message and not
    // as a misplaced box.
    QCOMPARE(canvas->problem(), QString());
    const int dpi = canvas->dpi();
    // The page lies at the sheet's corner less the offsets (none here), and
    // X and Y count from it; the top margin of A4 is taken off Y and added
    // back by the page's place, so each box is at its X and Y on the sheet.
    const struct
    {
        int item;
        double x, y, width, height;
        QString label;
    } items[] = {{1, 100.5, 30, 25, 25, QStringLiteral("QR {id}")},
                 {2, 140, 30, 30, 40, QStringLiteral("Photo p/{id}.jpg")}};
    // One picture serves both items. It is indexed below with the canvas's own coordinates, which
    // fits as long as a widget pixel is one picture pixel.
    const QImage shot = canvas->grab().toImage();
    for (const auto &item : items) {
        const QRect box = canvas->itemRect(item.item);
        QVERIFY2(!box.isNull(), qPrintable(item.label));
        const auto dots = [dpi](double mm) { return int(std::lround(mm * dpi / 25.4)); };
        // At 96 dpi item 1's X of 100.5 mm is 379.8 dots, so its left edge is expected 380 past
        // the ruler. The place may be a pixel off, as it is put together from parts that can be
        // rounded singly; the size, 94 dots for 25 mm, may not.
        QVERIFY2(std::abs(box.left() - (LayoutCanvas::RulerSize + dots(item.x))) <= 1,
                 qPrintable(item.label));
        QVERIFY2(std::abs(box.top() - (LayoutCanvas::RulerSize + dots(item.y))) <= 1,
                 qPrintable(item.label));
        QCOMPARE(box.size(), QSize(dots(item.width), dots(item.height)));
        QCOMPARE(canvas->itemLabel(item.item), item.label);
        // Dashed: along its bottom edge the outline's colour comes and goes.
        int on = 0, changes = 0;
        bool last = false;
        for (int x = box.left(); x < box.right(); ++x) {
            const bool here = isItemColour(shot.pixel(x, box.bottom()));
            on += here;
            // The first pixel has no neighbour to the left and is not counted as a change.
            changes += x > box.left() && here != last;
            last = here;
        }
        // For a box 94 pixels wide, more than 31 and fewer than 84 have to be coloured: a missing
        // outline fails the first bound, a solid one the second.
        QVERIFY2(
            on > box.width() / 3 && on < box.width() * 9 / 10,
            qPrintable(QStringLiteral("%1: %2 of %3").arg(item.label).arg(on).arg(box.width())));
        // Six changes are at least three dashes with gaps, so a line drawn over half the edge in
        // one piece does not pass.
        QVERIFY2(changes >= 6, qPrintable(QStringLiteral("%1: %2").arg(item.label).arg(changes)));
    }
    // No item is selected at first: no corner handles.
    QCOMPARE(canvas->selectedItem(), 0);
    QVERIFY(canvas->itemHandleRect(Corner::BottomRight).isNull());
}

void TestLayoutCanvasItems::aClickSelectsTheItemUnderIt_data()
{
    QTest::addColumn<int>("item"); // whose box is clicked in, 0 for line 2's text
    QTest::addColumn<int>("selectedItem");
    QTest::addColumn<int>("selectedLine");
    QTest::newRow("A click in the QR code's box selects item 1") << 1 << 1 << 0;
    QTest::newRow("A click in the photo's box selects item 2") << 2 << 2 << 0;
    QTest::newRow("A click on line 2 after an item selects the line and no item") << 0 << 0 << 2;
}

void TestLayoutCanvasItems::aClickSelectsTheItemUnderIt()
{
    QFETCH(int, item);
    LayoutCanvas *canvas = m_pane->canvas();
    canvas->selectItem(item == 1 ? 2 : 1);
    const QPoint at = item ? canvas->itemRect(item).center() : canvas->lineRect(2).center();
    QTest::mouseClick(canvas, Qt::LeftButton, {}, at);
    QTEST(canvas->selectedItem(), "selectedItem");
    QTEST(canvas->selectedLine(), "selectedLine");
    // A click is no step.
    QVERIFY(!m_editor->canUndo());
    // The selected item has a handle on each corner.
    if (canvas->selectedItem() != 0) {
        const QRect box = canvas->itemRect(item);
        // QRect's bottomRight() is the last pixel inside: a box at 0 and 94 wide ends at 93, its
        // true edge at 94. Hence the added pixel here and none at the top left.
        QCOMPARE(canvas->itemHandleRect(Corner::TopLeft).center(), box.topLeft());
        QCOMPARE(canvas->itemHandleRect(Corner::BottomRight).center(),
                 box.bottomRight() + QPoint(1, 1));
    }
}

void TestLayoutCanvasItems::aDragMovesAnItemByWholeMillimetres_data()
{
    QTest::addColumn<double>("dxMm");
    QTest::addColumn<double>("dyMm");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    // The whole millimetres are added to X as it stands, not snapped to a grid: 100.5 and 20 give
    // 120.5.
    QTest::newRow("20 mm right and 10 mm down keeps the half millimetre") << 20.0 << 10.0 << "120.5"
                                                                          << "40";
    // At 96 dpi the mouse moves 20 and 10 pixels, which are 5.29 and 2.65 mm and round to 5 and 3.
    QTest::newRow("5.4 mm left and 2.6 mm up moves by 5 and 3 whole millimetres")
        << -5.4 << -2.6 << "95.5"
        << "27";
    QTest::newRow("Less than half a millimetre leaves it as it was") << 0.3 << -0.3 << "100.5"
                                                                     << "30";
}

void TestLayoutCanvasItems::aDragMovesAnItemByWholeMillimetres()
{
    QFETCH(double, dxMm);
    QFETCH(double, dyMm);
    QFETCH(QString, x);
    QFETCH(QString, y);
    LayoutCanvas *canvas = m_pane->canvas();
    const QRect before = canvas->itemRect(1);
    const QPoint from = before.center();
    QString shown;
    drag(from, from + QPoint(pixels(dxMm), pixels(dyMm)), &shown);
    // While dragging its place and size are shown.
    QCOMPARE(shown, QStringLiteral("X %1 mm, Y %2 mm, 25 x 25 mm").arg(x, y));
    QCOMPARE(canvas->dragText(), QString());
    QCOMPARE(canvas->selectedItem(), 1);
    // Compared as text, since this is what a save writes: "40", not "40.0".
    QCOMPARE(m_editor->layout().item(1).X, x);
    QCOMPARE(m_editor->layout().item(1).Y, y);
    QCOMPARE(m_editor->layout().item(1).Width, QStringLiteral("25"));
    QCOMPARE(m_editor->layout().item(1).Height, QStringLiteral("25"));
    // One step, or none for no move; the photo stays.
    QCOMPARE(m_editor->canUndo(), x != QLatin1String("100.5"));
    QCOMPARE(m_editor->layout().item(2), m_editor->saved().item(2));
    // The box follows, as the job places it.
    const int dpi = canvas->dpi();
    const auto dots = [dpi](double mm) { return int(std::lround(mm * dpi / 25.4)); };
    // Both places are rounded before they are subtracted, as the canvas rounds places and not
    // distances. At 96 dpi X 120.5 is dot 455 and X 100.5 dot 380, 75 apart, while 20 mm by itself
    // would round to 76.
    QCOMPARE(canvas->itemRect(1).topLeft() - before.topLeft(),
             QPoint(dots(x.toDouble()) - dots(100.5), dots(y.toDouble()) - dots(30)));
}

void TestLayoutCanvasItems::arrowKeysMoveTheSelectedItemByOneMillimetre_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::newRow("Left") << int(Qt::Key_Left) << "99.5"
                          << "30";
    QTest::newRow("Right") << int(Qt::Key_Right) << "101.5"
                           << "30";
    QTest::newRow("Up") << int(Qt::Key_Up) << "100.5"
                        << "29";
    QTest::newRow("Down") << int(Qt::Key_Down) << "100.5"
                          << "31";
}

void TestLayoutCanvasItems::arrowKeysMoveTheSelectedItemByOneMillimetre()
{
    QFETCH(int, key);
    LayoutCanvas *canvas = m_pane->canvas();
    // The click only selects and is no step, so the undo text read at the end can come from the
    // key alone.
    QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->itemRect(1).center());
    QCOMPARE(canvas->selectedItem(), 1);
    QTest::keyClick(canvas, Qt::Key(key));
    QTEST(m_editor->layout().item(1).X, "x");
    QTEST(m_editor->layout().item(1).Y, "y");
    // The lines stay where they are.
    QCOMPARE(m_editor->layout().Lines, m_editor->saved().Lines);
    QCOMPARE(m_editor->undoText(), QStringLiteral("Move item 1"));
}

void TestLayoutCanvasItems::aCornerHandleResizesTheItem_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<Corner>("corner");
    QTest::addColumn<double>("dxMm");
    QTest::addColumn<double>("dyMm");
    QTest::addColumn<QStringList>("box"); // x, y, width, height as the file holds them
    QTest::newRow("The QR code's bottom-right corner 5 mm out makes it 30 mm square")
        << 1 << Corner::BottomRight << 5.0 << 5.0 << QStringList{"100.5", "30", "30", "30"};
    // X and Y grow by 4 while both sides shrink by 4, so the far corner stays: 104.5 + 21 is 125.5
    // and 34 + 21 is 55, as before.
    QTest::newRow("Its top-left corner 4 mm in keeps the bottom-right corner")
        << 1 << Corner::TopLeft << 4.0 << 4.0 << QStringList{"104.5", "34", "21", "21"};
    QTest::newRow("The photo's top-right corner 6 mm right and 10 mm up")
        << 2 << Corner::TopRight << 6.0 << -10.0 << QStringList{"140", "20", "36", "50"};
    // A width of 30 less 45 would be negative. It is held at 1, and X follows from the right edge,
    // which stays at 170: 170 - 1 is 169.
    QTest::newRow("Its bottom-left corner dragged past the other side stops at 1 mm")
        << 2 << Corner::BottomLeft << 45.0 << 0.0 << QStringList{"169", "30", "1", "40"};
}

void TestLayoutCanvasItems::aCornerHandleResizesTheItem()
{
    QFETCH(int, item);
    QFETCH(Corner, corner);
    QFETCH(double, dxMm);
    QFETCH(double, dyMm);
    QFETCH(QStringList, box);
    LayoutCanvas *canvas = m_pane->canvas();
    // Handles exist for the selected item alone, so without this the rectangle asked for next
    // would be null.
    canvas->selectItem(item);
    const QRect square = canvas->itemHandleRect(corner);
    QVERIFY(!square.isNull());
    const QPoint from = square.center();
    QString shown;
    drag(from, from + QPoint(pixels(dxMm), pixels(dyMm)), &shown);
    QCOMPARE(shown, QStringLiteral("X %1 mm, Y %2 mm, %3 x %4 mm")
                        .arg(box.at(0), box.at(1), box.at(2), box.at(3)));
    const TCardItem &now = m_editor->layout().item(item);
    // The extra parentheses keep the commas inside the braces from being read as further arguments
    // of the macro.
    QCOMPARE((QStringList{now.X, now.Y, now.Width, now.Height}), box);
    QCOMPARE(m_editor->undoText(), QStringLiteral("Resize item %1").arg(item));
    // The box drawn is the new one.
    const int dpi = canvas->dpi();
    const auto dots = [dpi](double mm) { return int(std::lround(mm * dpi / 25.4)); };
    QCOMPARE(canvas->itemRect(item).size(),
             QSize(dots(box.at(2).toDouble()), dots(box.at(3).toDouble())));
    // A single undo has to bring back place and size together, so a corner that changes all four
    // values is still one step.
    m_editor->undo();
    QCOMPARE(m_editor->layout().item(item), m_editor->saved().item(item));
}

void TestLayoutCanvasItems::aMovedItemIsSavedAndUndoneToTheFileAsItWas()
{
    LayoutCanvas *canvas = m_pane->canvas();
    const QPoint from = canvas->itemRect(2).center();
    drag(from, from + QPoint(pixels(20), pixels(-10)));
    m_pane->save();
    // The whole file is compared, so a key reordered, reformatted or added anywhere else would
    // show.
    QCOMPARE(readFile(m_file),
             replaced(replaced(Layout, "item02x=140", "item02x=160"), "item02y=30", "item02y=20"));
    // Moved back by the keys, it writes what the file held at first.
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(canvas, Qt::Key_Left);
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(canvas, Qt::Key_Down);
    m_pane->save();
    QCOMPARE(readFile(m_file), Layout);
    // And undone to the start, so does that.
    while (m_editor->canUndo())
        m_editor->undo();
    // The loop above empties the history however many steps the keys made, passing through the
    // moved state on its way back to the start.
    m_pane->save();
    QCOMPARE(readFile(m_file), Layout);
}

// Supplies a main() with the QApplication that widgets need. The .moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestLayoutCanvasItems)
#include "test_layoutcanvasitems.moc"
