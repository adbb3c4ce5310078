// The layout mode's item panel in-process: a selected item's kind, box, text
// and its kind's own choice shown beside the card; what is typed changes the
// layout in one step, the canvas follows and the file is saved with only the
// keys that changed; a value that is no number or no size is refused; a
// line selected again brings the line's panel back.
#include "FaceNames.h"
#include "Gbk.h"
#include "ItemPanel.h"
#include "LayoutCanvas.h"
#include "LayoutEditor.h"
#include "LayoutEditorPane.h"
#include "LinePanel.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <cmath>

using TestSupport::ConfigHome;
using TestSupport::readFile;
using TestSupport::writeFile;

namespace {

// Tests compare the saved file with this text byte for byte, so the order of the keys and the
// spelling of the values matter. The half millimetre in item01x and the small q in item01level are
// there to show that a value keeps the form the file gave it. The rows of the tests repeat keys
// from here and have to change along with it.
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
                          "item01level=q\n"
                          "item02=code128\n"
                          "item02x=20\n"
                          "item02y=100\n"
                          "item02width=50\n"
                          "item02height=15\n"
                          "item02text=NO-{id}\n"
                          "item03=photo\n"
                          "item03x=140\n"
                          "item03y=30\n"
                          "item03width=30\n"
                          "item03height=40\n"
                          "item03text=照片/{学号}.png\n"
                          "item03fit=fill\n";

// The file as the main window writes it, in GBK.
QByteArray gbk(const QByteArray &utf8)
{
    // The literals are UTF-8, so they are decoded to a QString first; encoding the raw bytes would
    // garble 照片 and 学号.
    return Gbk::encode(QString::fromUtf8(utf8));
}

// Works on its own copy, so Layout stays as it is, and changes only the first place where from
// occurs.
QByteArray replaced(QByteArray file, const QByteArray &from, const QByteArray &to)
{
    const qsizetype at = file.indexOf(from);
    // Stops the whole program, because a row whose key is no longer in Layout would otherwise
    // compare against the wrong file.
    if (at < 0)
        qFatal("'%s' is not in the layout", from.constData());
    return file.replace(at, from.size(), to);
}

// Enters a value as a user does: the old text is selected so that the first key replaces it, and
// Return at the end commits the edit. Without the Return the panel would not yet have been told to
// take the value.
void type(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    // With no characters to type, nothing would replace the selection, so Delete clears it.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        // Key by key, Chinese ones too, which keyClicks takes only in Latin-1.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace

// Each test, and each row of one, starts from a freshly written layout file with its own editor
// and pane, so edits and undo steps do not carry over. The tests act through clicks and keys on
// the pane, then compare the panel, the canvas, the editor and the saved bytes.
class TestItemPanel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { FaceNames::install(); }
    void init();
    void cleanup();

    void theFieldsShowTheSelectedItemsValues_data();
    void theFieldsShowTheSelectedItemsValues();
    void whatIsTypedChangesTheLayoutTheCanvasAndTheFile_data();
    void whatIsTypedChangesTheLayoutTheCanvasAndTheFile();
    void theKindsChoiceIsWrittenAsTheFileHoldsIt_data();
    void theKindsChoiceIsWrittenAsTheFileHoldsIt();
    void aBadValueIsRefused_data();
    void aBadValueIsRefused();
    void selectingALineOrAnItemSwitchesThePanel();

private:
    // An inch is 25.4 mm, so at 96 dpi 12 mm is 45.35 and gives 45 pixels.
    int pixels(double mm) const { return int(std::lround(mm * m_pane->canvas()->dpi() / 25.4)); }
    // Selects an item by clicking the middle of its box on the canvas. Items count from 1, as in
    // the file's keys.
    void clickItem(int item);
    // Finds a widget of the item panel by type and object name. It ends the program if there is
    // none, so callers use the result without checking it.
    template <typename Widget> Widget *field(const char *name) const;

    std::unique_ptr<ConfigHome> m_home;
    QString m_file;
    std::unique_ptr<LayoutEditor> m_editor;
    // Built on a reference to *m_editor, so it is declared after the editor and has to be
    // destroyed before it.
    std::unique_ptr<LayoutEditorPane> m_pane;
};

void TestItemPanel::init()
{
    m_home = std::make_unique<ConfigHome>();
    m_file = m_home->filePath(QStringLiteral("velmini"));
    // Written before the editor is created, which is given nothing but the path.
    writeFile(m_file, gbk(Layout));
    m_editor = std::make_unique<LayoutEditor>(m_file);
    m_pane = std::make_unique<LayoutEditorPane>(*m_editor);
    m_pane->resize(1200, 900);
    m_pane->show();
    // The tests send mouse clicks and ask whether widgets are visible, and both need a window that
    // is really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_pane.get()));
}

void TestItemPanel::cleanup()
{
    // The reverse of init(): the pane refers to the editor, and the editor's file lies in the home
    // folder, so neither loses what it uses while it still exists.
    m_pane.reset();
    m_editor.reset();
    m_home.reset();
}

void TestItemPanel::clickItem(int item)
{
    // A null box means the canvas did not draw the item. Its centre would then be no real place to
    // click, so this is checked first.
    const QRect box = m_pane->canvas()->itemRect(item);
    QVERIFY2(!box.isNull(), "the item is drawn");
    QTest::mouseClick(m_pane->canvas(), Qt::LeftButton, {}, box.center());
    // Also shows that nothing else lies on top of the item's centre and took the click.
    QCOMPARE(m_pane->canvas()->selectedItem(), item);
}

template <typename Widget> Widget *TestItemPanel::field(const char *name) const
{
    auto *widget = m_pane->itemPanel()->findChild<Widget *>(QLatin1String(name));
    if (!widget)
        qFatal("The item panel has no %s", name);
    return widget;
}

void TestItemPanel::theFieldsShowTheSelectedItemsValues_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("box"); // X, Y, width, height as the file holds them
    QTest::addColumn<QString>("text");
    // One column serves both combo boxes, as an item shows at most one of them.
    QTest::addColumn<QString>("choice"); // the kind's own choice shown, empty for none

    QTest::newRow("A QR code shows its half millimetre and its error correction, q shown as Q")
        << 1 << "QR code (item 1)" << QStringList{"100.5", "30", "25", "25"} << "{id}"
        << "Q";
    QTest::newRow("A Code 128 barcode has no choice of its own")
        << 2 << "Code 128 (item 2)" << QStringList{"20", "100", "50", "15"} << "NO-{id}"
        << "";
    QTest::newRow("A photo shows its file named by a field and that it fills its box")
        << 3 << "Photo (item 3)" << QStringList{"140", "30", "30", "40"}
        << QString::fromUtf8("照片/{学号}.png") << "Fill: the whole box";
}

void TestItemPanel::theFieldsShowTheSelectedItemsValues()
{
    QFETCH(int, item);
    QFETCH(QString, choice);
    clickItem(item);
    QCOMPARE(m_pane->currentPanel(), m_pane->itemPanel());
    QTEST(field<QLabel>("itemKind")->text(), "kind");
    QTEST(QStringList({field<QLineEdit>("itemX")->text(), field<QLineEdit>("itemY")->text(),
                       field<QLineEdit>("itemWidth")->text(),
                       field<QLineEdit>("itemHeight")->text()}),
          "box");
    QTEST(field<QLineEdit>("itemText")->text(), "text");
    auto *level = field<QComboBox>("itemLevel");
    auto *fit = field<QComboBox>("itemFit");
    // Joins the texts of the boxes that are visible. None visible gives an empty string, as
    // expected for the barcode, and both at once would give a joined text that matches no row.
    QString shown;
    if (level->isVisible())
        shown += level->currentText();
    if (fit->isVisible())
        shown += fit->currentText();
    QCOMPARE(shown, choice);
}

void TestItemPanel::whatIsTypedChangesTheLayoutTheCanvasAndTheFile_data()
{
    QTest::addColumn<QByteArray>("name"); // the field typed in
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("key"); // the key as the file held it, and as saved
    QTest::addColumn<QByteArray>("saved");
    // Whole millimetres only, so the 12.25 mm of the first row is given as 12. At 96 dpi the
    // missing quarter is about 0.9 pixel, which the tolerance of 2 pixels takes in.
    QTest::addColumn<QPoint>("moved"); // the item's box on the canvas, mm: corner moved by
    QTest::addColumn<QSize>("grown");  // and size grown by

    QTest::newRow("X typed as 112.75 moves the code 12.25 mm right, written as the drag writes")
        << QByteArray("itemX") << "112.75" << QByteArray("item01x=100.5")
        << QByteArray("item01x=112.75") << QPoint(12, 0) << QSize(0, 0);
    QTest::newRow("Y typed with spaces around it is written as a number")
        << QByteArray("itemY") << " 45 " << QByteArray("item01y=30") << QByteArray("item01y=45")
        << QPoint(0, 15) << QSize(0, 0);
    QTest::newRow("Width typed as 35.0 is written 35")
        << QByteArray("itemWidth") << "35.0" << QByteArray("item01width=25")
        << QByteArray("item01width=35") << QPoint(0, 0) << QSize(10, 0);
    // Here key and saved are the same, which tells the test that no undo step may come of it.
    QTest::newRow("Height typed as 25.00, the size it has, leaves the key as the file holds it")
        << QByteArray("itemHeight") << "25.00" << QByteArray("item01height=25")
        << QByteArray("item01height=25") << QPoint(0, 0) << QSize(0, 0);
    QTest::newRow("Text typed with a Chinese field")
        << QByteArray("itemText") << QString::fromUtf8("{学号}") << QByteArray("item01text={id}")
        << QByteArray("item01text={学号}") << QPoint(0, 0) << QSize(0, 0);
}

void TestItemPanel::whatIsTypedChangesTheLayoutTheCanvasAndTheFile()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, typed);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, saved);
    QFETCH(QPoint, moved);
    QFETCH(QSize, grown);
    clickItem(1);
    // Taken before typing, so the check is on how far the box moved and grew and needs no
    // knowledge of where the card lies on the canvas.
    const QRect before = m_pane->canvas()->itemRect(1);
    type(field<QLineEdit>(name.constData()), typed);

    const QRect after = m_pane->canvas()->itemRect(1);
    // Each edge may be off by 2 pixels, because positions and sizes are rounded to pixels
    // separately.
    QVERIFY2(qAbs(after.left() - before.left() - pixels(moved.x())) <= 2 &&
                 qAbs(after.top() - before.top() - pixels(moved.y())) <= 2 &&
                 qAbs(after.width() - before.width() - pixels(grown.width())) <= 2 &&
                 qAbs(after.height() - before.height() - pixels(grown.height())) <= 2,
             qPrintable(QStringLiteral("the canvas drew the item at %1,%2 %3x%4, from %5,%6 %7x%8")
                            .arg(after.left())
                            .arg(after.top())
                            .arg(after.width())
                            .arg(after.height())
                            .arg(before.left())
                            .arg(before.top())
                            .arg(before.width())
                            .arg(before.height())));
    // Compares only the end, so the label may carry something before the item's text.
    if (name == "itemText")
        QVERIFY(m_pane->canvas()->itemLabel(1).endsWith(typed));
    m_pane->save();
    // The whole file is compared, so a key rewritten without need would fail the test as much as a
    // wrong value.
    QCOMPARE(readFile(m_file), gbk(replaced(Layout, key, saved)));
    // The edit is one step, however many keys it took: one undo is the file as it was.
    if (key != saved) {
        // If the edit had been stored as several steps, canUndo() would still be true after this
        // single undo, and the check below would fail.
        QVERIFY(m_editor->canUndo());
        m_editor->undo();
    }
    QVERIFY(!m_editor->canUndo());
    // The expected text is what follows the equals sign in the key, so "item01x=100.5" gives
    // "100.5". In the row without a change, the typed "25.00" has to turn back into the file's
    // "25".
    QCOMPARE(field<QLineEdit>(name.constData())->text(),
             QString::fromUtf8(key.mid(key.indexOf('=') + 1)));
    m_pane->save();
    QCOMPARE(readFile(m_file), gbk(Layout));
}

void TestItemPanel::theKindsChoiceIsWrittenAsTheFileHoldsIt_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QByteArray>("name");
    // Counts down the list from 0: L, M, Q, H for the error correction, so H is 3, and fit is
    // first for the photo.
    QTest::addColumn<int>("index"); // the choice made
    QTest::addColumn<QByteArray>("file");

    QTest::newRow("H chosen for the QR code is written H")
        << 1 << QByteArray("itemLevel") << 3 << replaced(Layout, "item01level=q", "item01level=H");
    // Passing through L and M changes the value on the way, and coming back to Q has to restore
    // the file's small q, so the expected file is Layout itself.
    QTest::newRow("Q chosen again by way of L and M, where the file holds q, writes q back")
        << 1 << QByteArray("itemLevel") << 2 << Layout;
    QTest::newRow("Fit chosen for the photo is written fit")
        << 3 << QByteArray("itemFit") << 0 << replaced(Layout, "item03fit=fill", "item03fit=fit");
}

void TestItemPanel::theKindsChoiceIsWrittenAsTheFileHoldsIt()
{
    QFETCH(int, item);
    QFETCH(QByteArray, name);
    QFETCH(int, index);
    clickItem(item);
    auto *box = field<QComboBox>(name.constData());
    QVERIFY(box->isVisible());
    box->setFocus();
    // The first choice, then down to the one wanted, as the keys choose.
    QTest::keyClick(box, Qt::Key_Home);
    // For index 0 the loop does not run, as Home has already chosen the first entry.
    for (int i = 0; i < index; ++i)
        QTest::keyClick(box, Qt::Key_Down);
    // Checks that the keys reached the wanted entry before the file is compared, so a miscounted
    // index is not mistaken for a wrong save.
    QCOMPARE(box->currentIndex(), index);
    m_pane->save();
    QFETCH(QByteArray, file);
    QCOMPARE(readFile(m_file), gbk(file));
}

void TestItemPanel::aBadValueIsRefused_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("typed");
    // What the field goes back to after the refusal: the value from the file.
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("problem");

    QTest::newRow("Letters for X") << QByteArray("itemX") << "12mm"
                                   << "100.5"
                                   << "\"12mm\" is not a number of millimetres";
    QTest::newRow("Y left empty") << QByteArray("itemY") << ""
                                  << "30"
                                  << "\"\" is not a number of millimetres";
    // This and the next row are proper numbers, refused only because a size has to be more than 0,
    // so their message differs from the one for text that is no number.
    QTest::newRow("A negative width") << QByteArray("itemWidth") << "-5"
                                      << "25"
                                      << "A width or height must be more than 0 mm, not -5";
    QTest::newRow("A height of 0") << QByteArray("itemHeight") << "0"
                                   << "25"
                                   << "A width or height must be more than 0 mm, not 0";
}

void TestItemPanel::aBadValueIsRefused()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, typed);
    clickItem(1);
    auto *edit = field<QLineEdit>(name.constData());
    type(edit, typed);
    // A refused value must change nothing: the layout still equals the saved one, there is no step
    // to undo, and the field shows the old value again.
    QCOMPARE(m_editor->layout(), m_editor->saved());
    QVERIFY(!m_editor->canUndo());
    QTEST(edit->text(), "held");
    QTEST(m_pane->itemPanel()->problem(), "problem");
    // A good value after it is taken, and the reason goes.
    type(edit, QStringLiteral("31"));
    // 31 is valid in each field tested and differs from the values held there (100.5, 30 and 25),
    // so taking it has to create an undo step.
    QVERIFY(m_editor->canUndo());
    QCOMPARE(m_pane->itemPanel()->problem(), QString());
}

void TestItemPanel::selectingALineOrAnItemSwitchesThePanel()
{
    LayoutCanvas *canvas = m_pane->canvas();
    // With nothing selected yet, the pane starts on the line panel.
    QCOMPARE(m_pane->currentPanel(), m_pane->panel());
    clickItem(3);
    QCOMPARE(m_pane->currentPanel(), m_pane->itemPanel());
    QCOMPARE(field<QLineEdit>("itemX")->text(), QStringLiteral("140"));

    // Clicks a line while an item is selected, so the item's panel has to give way to the line's.
    QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->lineRect(2).center());
    QCOMPARE(canvas->selectedLine(), 2);
    QCOMPARE(m_pane->currentPanel(), m_pane->panel());
    auto *lineX = m_pane->panel()->findChild<QLineEdit *>(QStringLiteral("lineX"));
    QVERIFY(lineX && lineX->isVisible());
    QCOMPARE(lineX->text(), QStringLiteral("30"));

    clickItem(2);
    QCOMPARE(m_pane->currentPanel(), m_pane->itemPanel());
    QCOMPARE(field<QLineEdit>("itemX")->text(), QStringLiteral("20"));
    // Item 2 is a barcode without an error correction choice, so the box must be hidden although
    // the item panel is the one shown.
    QVERIFY(!field<QComboBox>("itemLevel")->isVisible());
    QVERIFY(!lineX->isVisible());

    // A click where nothing is leaves no item selected and the line panel to choose in.
    QTest::mouseClick(canvas, Qt::LeftButton, {},
                      canvas->lineRect(2).center() + QPoint(0, pixels(25)));
    QCOMPARE(canvas->selectedItem(), 0);
    QCOMPARE(m_pane->currentPanel(), m_pane->panel());
}

// As the class with Q_OBJECT is declared in this source file, its generated meta-object code is
// included after it.
QTEST_MAIN(TestItemPanel)
#include "test_itempanel.moc"
