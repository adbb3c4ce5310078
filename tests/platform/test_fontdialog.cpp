// The font dialog: what it opens on, what OK keeps and what Cancel leaves.
#include "FaceNames.h"
#include "FontDialog.h"
#include "ModalHelper.h"
#include "Typing.h"
#include "WidgetParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QtTest>

using TestSupport::part;

namespace {

// Finds the line edit by its object name and passes it to the typeInto that takes the edit itself.
void typeInto(QWidget *dialog, const char *name, const QString &text)
{
    typeInto(part<QLineEdit>(dialog, name), text);
}

// Picks face, size, bold italic, underline, strike-out and red in the dialog.
void chooseEverything(QWidget *d, const QString &face, const QString &size)
{
    typeInto(d, "faceEdit", face);
    typeInto(d, "sizeEdit", size);
    // Rows count from 0; the fourth style is bold italic, which a test below reads back as 粗斜体.
    part<QListWidget>(d, "styleList")->setCurrentRow(3);
    part<QCheckBox>(d, "underline")->setChecked(true);
    part<QCheckBox>(d, "strikeOut")->setChecked(true);
    auto *color = part<QComboBox>(d, "color");
    // findText gives -1 for a text that is not there, which would leave the box without a choice.
    // The red picked here is expected back as 255, 0, 0.
    color->setCurrentIndex(color->findText(QStringLiteral("红色")));
}

void press(QWidget *d, const char *button)
{
    // A real click, so that a disabled button does not respond, just as for a user.
    QTest::mouseClick(part<QPushButton>(d, button), Qt::LeftButton);
}

// The names in the order of the list, with repeats kept, so that a test can count how often one
// appears.
QStringList listedFaces(QWidget *d)
{
    auto *list = part<QListWidget>(d, "faceList");
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

// The face the list shows selected; empty when none is.
QString selectedFace(QWidget *d)
{
    const QList<QListWidgetItem *> selected = part<QListWidget>(d, "faceList")->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

// Clicks the face in the list, as a user picks it.
void pickFace(QWidget *d, const QString &name)
{
    auto *list = part<QListWidget>(d, "faceList");
    const QList<QListWidgetItem *> items = list->findItems(name, Qt::MatchExactly);
    // Stops the whole run. QVERIFY would merely return from this helper, and the test would go on
    // with a face that was not picked.
    if (items.isEmpty())
        qFatal("the face list has no %s", qPrintable(name));
    // Scrolled to first, because the rectangle below is relative to the viewport and a click
    // outside the visible part would miss the item.
    list->scrollToItem(items.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(items.first()).center());
}

QStringList charsetsShown(QWidget *d)
{
    auto *box = part<QComboBox>(d, "charset");
    QStringList names;
    for (int i = 0; i < box->count(); ++i)
        names << box->itemText(i);
    return names;
}

// The locale the dialogs follow, for one test; the previous one comes back
// however the test ends.
class LocaleForTest
{
public:
    // The body runs after m_previous has been initialised, so the old default is already saved
    // when it is replaced.
    explicit LocaleForTest(const QLocale &locale) { QLocale::setDefault(locale); }
    ~LocaleForTest() { QLocale::setDefault(m_previous); }
    // A copy would put the previous locale back a second time, possibly in the middle of another
    // test.
    LocaleForTest(const LocaleForTest &) = delete;
    LocaleForTest &operator=(const LocaleForTest &) = delete;

private:
    // A default-constructed QLocale takes the default locale of that moment, which here is the one
    // before the change.
    QLocale m_previous;
};

} // namespace

// The tests share one shape. execute() blocks while the dialog is open, so the handler has to be
// registered with onNext before it. The handler works the widgets, copies what they show into
// local variables and closes the dialog by a button; the comparisons follow once execute() has
// returned true for OK or false for Cancel.
class TestFontDialog : public QObject
{
    Q_OBJECT
private slots:
    // Done once, before the first test makes a dialog.
    void initTestCase() { FaceNames::install(); }

    void startsOnTheDesignFont()
    {
        FontDialog dialog;
        const FontDescription &d = dialog.description();
        QCOMPARE(d.name, QStringLiteral("宋体"));
        QCOMPARE(d.size, 9);
        QCOMPARE(d.charset, GB2312_CHARSET);
        QVERIFY(!d.bold && !d.italic && !d.underline && !d.strikeOut);
        // The starting colour is the palette's text colour, not a fixed black, so it follows the
        // desktop theme.
        QCOMPARE(d.color, QApplication::palette().color(QPalette::WindowText));
    }

    void opensOnItsDescription()
    {
        FontDialog dialog;
        ModalHelper modal;
        QString face, size, style;
        bool effects = false;
        // No charset the test expects is -1, so a handler that did not run cannot pass unnoticed.
        int charset = -1;
        modal.onNext<FontDialog>([&](FontDialog *d) {
            face = part<QLineEdit>(d, "faceEdit")->text();
            size = part<QLineEdit>(d, "sizeEdit")->text();
            style = part<QLineEdit>(d, "styleEdit")->text();
            // isVisible() is true only while the window around the widget is shown, so this has to
            // be read inside the handler.
            effects = part<QGroupBox>(d, "effects")->isVisible() &&
                      part<QCheckBox>(d, "underline")->isVisible() &&
                      part<QComboBox>(d, "color")->isVisible();
            charset = part<QComboBox>(d, "charset")->currentData().toInt();
            press(d, "cancelButton");
        });
        QVERIFY(!dialog.execute());
        QVERIFY(modal.fired());
        QCOMPARE(face, QStringLiteral("宋体"));
        QCOMPARE(size, QStringLiteral("9"));
        QCOMPARE(style, QStringLiteral("常规"));
        QVERIFY(effects);
        QCOMPARE(charset, int(GB2312_CHARSET));
    }

    void listsEveryFamilyOnceWithoutItsFoundry()
    {
        // Qt tells apart the two files of each URW face by their foundries.
        QVERIFY(QFontDatabase::families().contains(QStringLiteral("C059 [urw]")));
        // Both files must be installed, or the single C059 checked below would prove nothing about
        // merging.
        QVERIFY(QFontDatabase::families().contains(QStringLiteral("C059 [UKWN]")));
        FontDialog dialog;
        ModalHelper modal;
        QStringList listed;
        modal.onNext<FontDialog>([&](FontDialog *d) {
            listed = listedFaces(d);
            press(d, "cancelButton");
        });
        QVERIFY(!dialog.execute());
        QVERIFY(modal.fired());
        QVERIFY(!listed.isEmpty());
        QCOMPARE(listed.count(QStringLiteral("C059")), 1);
        QCOMPARE(listed.count(QStringLiteral("Nimbus Sans")), 1);
        for (const QString &name : std::as_const(listed)) {
            // A bracket would be the start of a foundry left in the name.
            QVERIFY2(!name.contains(u'['), qPrintable(name));
            QCOMPARE(listed.count(name), 1);
        }
        // A copy, because the loop shortens the name.
        for (QString family : QFontDatabase::families()) {
            // Qt marks these as private to the system, so the list is not required to offer them.
            if (QFontDatabase::isPrivateFamily(family))
                continue;
            // For "C059 [urw]" the bracket part starts at 4, which leaves "C059". Without one
            // indexOf gives -1, and left(-1) returns the whole name.
            family = family.left(family.indexOf(QStringLiteral(" ["))); // all when none
            QVERIFY2(listed.contains(family), qPrintable(family));
        }
        QVERIFY(listed.contains(QStringLiteral("DejaVu Sans")));
    }

    void listsTheWindowsFacesThatHaveAFamily()
    {
        FontDialog dialog;
        ModalHelper modal;
        QStringList listed;
        modal.onNext<FontDialog>([&](FontDialog *d) {
            listed = listedFaces(d);
            press(d, "cancelButton");
        });
        QVERIFY(!dialog.execute());
        QVERIFY(modal.fired());
        for (const char16_t *face :
             {u"宋体", u"新宋体", u"黑体", u"MS Sans Serif", u"Microsoft Sans Serif", u"Arial",
              u"Times New Roman", u"Courier New"})
            QVERIFY2(listed.contains(QString::fromUtf16(face)), qPrintable(listed.join(", ")));
        // The Kai face is not installed here: 楷体 would print in some other face.
        QVERIFY(!listed.contains(QStringLiteral("楷体")));
        // Other spellings of a listed face select it rather than stand beside it.
        for (const char *face : {"SimSun", "NSimSun", "SimHei", "MS Shell Dlg"})
            QVERIFY2(!listed.contains(QLatin1String(face)), face);
    }

    void opensWithItsFaceSelected_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("selected");
        // In these rows the first text is the name stored in the dialog and the second is the list
        // entry expected to be selected.
        QTest::newRow("the design font") << QStringLiteral("宋体") << QStringLiteral("宋体");
        QTest::newRow("another Windows face") << QStringLiteral("黑体") << QStringLiteral("黑体");
        QTest::newRow("an English spelling") << QStringLiteral("SimSun") << QStringLiteral("宋体");
        QTest::newRow("another case") << QStringLiteral("simhei") << QStringLiteral("黑体");
        QTest::newRow("a dialog face")
            << QStringLiteral("MS Shell Dlg") << QStringLiteral("MS Sans Serif");
        QTest::newRow("an installed family")
            << QStringLiteral("Liberation Serif") << QStringLiteral("Liberation Serif");
        QTest::newRow("with a foundry") << QStringLiteral("C059 [urw]") << QStringLiteral("C059");
        // Expects the list to show the English name, so the default locale of the run must not be
        // a Chinese one, under which the entry would read differently.
        QTest::newRow("its Chinese name")
            << QStringLiteral("文泉驿正黑") << QStringLiteral("WenQuanYi Zen Hei");
        // An empty second text means that no entry is selected.
        QTest::newRow("a Windows face without a family") << QStringLiteral("楷体") << QString();
        QTest::newRow("not installed") << QStringLiteral("Velmora Missing Face") << QString();
    }

    void opensWithItsFaceSelected()
    {
        QFETCH(QString, stored);
        QFETCH(QString, selected);
        FontDialog dialog;
        dialog.setFaceName(stored);
        ModalHelper modal;
        QString shown, edit;
        modal.onNext<FontDialog>([&](FontDialog *d) {
            // Read apart from the edit: the list may select an equivalent entry, or none, while
            // the edit keeps the stored spelling.
            shown = selectedFace(d);
            edit = part<QLineEdit>(d, "faceEdit")->text();
            press(d, "cancelButton");
        });
        QVERIFY(!dialog.execute());
        QVERIFY(modal.fired());
        QCOMPARE(shown, selected);
        QCOMPARE(edit, stored); // the name itself, as stored
    }

    void aWindowsFaceCanBePickedAgain()
    {
        FontDialog dialog;
        ModalHelper modal;
        QString sampleFamily;
        QStringList charsets;
        modal.onNext<FontDialog>([&](FontDialog *d) {
            // Moves the selection away first, so that the click on 宋体 is a real change and not a
            // click on the face already selected.
            pickFace(d, QStringLiteral("DejaVu Serif"));
            pickFace(d, QStringLiteral("宋体"));
            // QFontInfo tells which family is really used for drawing, not the one asked for. For
            // 宋体 this is the installed AR PL UMing CN.
            sampleFamily = QFontInfo(part<QLabel>(d, "sample")->font()).family();
            charsets = charsetsShown(d);
            press(d, "okButton");
        });
        QVERIFY(dialog.execute());
        QVERIFY(modal.fired());
        // The Windows name is what is kept, although the sample is drawn with another family.
        QCOMPARE(dialog.faceName(), QStringLiteral("宋体"));
        QCOMPARE(sampleFamily, QStringLiteral("AR PL UMing CN"));
        QVERIFY(charsets.contains(QStringLiteral("中文 GB2312")));
    }

    void keepsNoFoundry_data()
    {
        QTest::addColumn<QString>("stored");
        // An empty text here or in the next column means that the handler skips that step.
        QTest::addColumn<QString>("picked"); // from the list
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("picked") << QStringLiteral("宋体") << QStringLiteral("C059") << QString()
                                << QStringLiteral("C059");
        QTest::newRow("typed") << QStringLiteral("宋体") << QString()
                               << QStringLiteral("Nimbus Roman [UKWN]")
                               << QStringLiteral("Nimbus Roman");
        // Neither picked nor typed: pressing OK by itself is enough to drop the foundry from P052
        // [urw].
        QTest::newRow("stored, then OK")
            << QStringLiteral("P052 [urw]") << QString() << QString() << QStringLiteral("P052");
    }

    void keepsNoFoundry()
    {
        QFETCH(QString, stored);
        QFETCH(QString, picked);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        FontDialog dialog;
        dialog.setFaceName(stored);
        ModalHelper modal;
        modal.onNext<FontDialog>([&](FontDialog *d) {
            if (!picked.isEmpty())
                pickFace(d, picked);
            if (!typed.isEmpty())
                typeInto(d, "faceEdit", typed);
            press(d, "okButton");
        });
        // Accepted in each row, so what is compared below is the name OK stored.
        QVERIFY(dialog.execute());
        QVERIFY(modal.fired());
        QCOMPARE(dialog.faceName(), kept);
    }

    void familiesShowTheLocalesNames_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("listed");
        QTest::newRow("Simplified Chinese")
            << QLocale(QLocale::Chinese, QLocale::China) << QStringLiteral("文泉驿正黑");
        QTest::newRow("Traditional Chinese")
            << QLocale(QLocale::Chinese, QLocale::Taiwan) << QStringLiteral("文泉驛正黑");
        // Singapore goes with the simplified name, as China does.
        QTest::newRow("Chinese of Singapore")
            << QLocale(QLocale::Chinese, QLocale::Singapore) << QStringLiteral("文泉驿正黑");
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates)
                                 << QStringLiteral("WenQuanYi Zen Hei");
    }

    void familiesShowTheLocalesNames()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, listed);
        // Comes before the dialog, so that the dialog is made under this locale. Being destroyed
        // in reverse order, the dialog is gone when the old locale returns.
        const LocaleForTest inLocale(locale);
        FontDialog dialog;
        dialog.setFaceName(QStringLiteral("WenQuanYi Zen Hei"));
        ModalHelper modal;
        QStringList faces, charsets;
        QString shown;
        modal.onNext<FontDialog>([&](FontDialog *d) {
            faces = listedFaces(d);
            // Read before the click below, so it shows what the stored English name selected by
            // itself.
            shown = selectedFace(d);
            // Picks the entry that is already selected. The click still counts as a choice, so OK
            // keeps the name shown instead of the stored one.
            pickFace(d, listed);
            charsets = charsetsShown(d);
            press(d, "okButton");
        });
        QVERIFY(dialog.execute());
        QVERIFY(modal.fired());
        QCOMPARE(faces.count(listed), 1);
        // One comparison for both cases: the English name must be listed in the English row and
        // absent in the Chinese ones, where the local name replaces it.
        QCOMPARE(faces.contains(QStringLiteral("WenQuanYi Zen Hei")),
                 listed == QStringLiteral("WenQuanYi Zen Hei"));
        QCOMPARE(shown, listed); // the stored name selects the family under any of its names
        QCOMPARE(dialog.faceName(), listed); // the name picked is the name kept
        QVERIFY(charsets.contains(QStringLiteral("中文 GB2312")));
        // Families with no name in the language keep theirs; Windows faces too.
        QVERIFY(faces.contains(QStringLiteral("DejaVu Sans")));
        QVERIFY(faces.contains(QStringLiteral("宋体")));
    }

    void keepsTheStoredNameUnlessAnotherIsPicked()
    {
        const LocaleForTest inChinese(QLocale(QLocale::Chinese, QLocale::China));
        FontDialog dialog;
        dialog.setFaceName(QStringLiteral("WenQuanYi Zen Hei"));
        ModalHelper modal;
        modal.onNext<FontDialog>([](FontDialog *d) {
            // Only the size is touched. The list shows the family under its Chinese name here, and
            // OK must not write that name over the stored English one.
            typeInto(d, "sizeEdit", QStringLiteral("12"));
            press(d, "okButton");
        });
        QVERIFY(dialog.execute());
        QVERIFY(modal.fired());
        QCOMPARE(dialog.faceName(), QStringLiteral("WenQuanYi Zen Hei"));
        QCOMPARE(dialog.size(), 12);
    }

    void okKeepsTheWholeChoice()
    {
        FontDialog dialog;
        ModalHelper modal;
        modal.onNext<FontDialog>([](FontDialog *d) {
            // Changes each part of the description that is compared below, so that one OK has to
            // carry them together.
            chooseEverything(d, QStringLiteral("DejaVu Serif"), QStringLiteral("14"));
            press(d, "okButton");
        });
        QVERIFY(dialog.execute());
        QVERIFY(modal.fired());
        const FontDescription &d = dialog.description();
        QCOMPARE(d.name, QStringLiteral("DejaVu Serif"));
        QCOMPARE(d.size, 14);
        QVERIFY(d.bold && d.italic && d.underline && d.strikeOut);
        // The colour box offers names; the description holds the colour itself.
        QCOMPARE(d.color, QColor(255, 0, 0));

        // Reopened, it shows all of it again.
        QString face, size, style;
        bool underline = false, strikeOut = false;
        QString color;
        // The same dialog object is executed again, so what it shows comes from the description
        // the first OK stored.
        modal.onNext<FontDialog>([&](FontDialog *d) {
            face = part<QLineEdit>(d, "faceEdit")->text();
            size = part<QLineEdit>(d, "sizeEdit")->text();
            style = part<QLineEdit>(d, "styleEdit")->text();
            underline = part<QCheckBox>(d, "underline")->isChecked();
            strikeOut = part<QCheckBox>(d, "strikeOut")->isChecked();
            // The name of the colour has to be found again from the stored value.
            color = part<QComboBox>(d, "color")->currentText();
            press(d, "cancelButton");
        });
        QVERIFY(!dialog.execute());
        QVERIFY(modal.fired());
        QCOMPARE(face, QStringLiteral("DejaVu Serif"));
        QCOMPARE(size, QStringLiteral("14"));
        QCOMPARE(style, QStringLiteral("粗斜体"));
        QVERIFY(underline && strikeOut);
        QCOMPARE(color, QStringLiteral("红色"));
    }

    void cancelChangesNothing()
    {
        FontDialog dialog;
        // Starts from the defaults and changes several fields, so that a dialog falling back to
        // its defaults on Cancel would be noticed as well.
        FontDescription before = dialog.description();
        before.name = QStringLiteral("黑体");
        before.size = 14;
        before.italic = true;
        before.charset = ANSI_CHARSET;
        dialog.setDescription(before);
        ModalHelper modal;
        modal.onNext<FontDialog>([](FontDialog *d) {
            // Face, size, style, effects and colour chosen here all differ from the stored ones,
            // so a change that leaked through would show in the comparison.
            chooseEverything(d, QStringLiteral("DejaVu Sans Mono"), QStringLiteral("30"));
            press(d, "cancelButton");
        });
        QVERIFY(!dialog.execute());
        QVERIFY(modal.fired());
        QCOMPARE(dialog.description(), before);

        // Closing by the window's close box is a Cancel too.
        modal.onNext<FontDialog>([](FontDialog *d) {
            typeInto(d, "faceEdit", QStringLiteral("DejaVu Sans Mono"));
            // An edit is pending when the window closes, and it must be dropped just as the Cancel
            // button drops it.
            d->close();
        });
        QVERIFY(!dialog.execute());
        QCOMPARE(dialog.description(), before);
    }

    void sizeIsTakenToTheNearestWholePoint_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("kept");
        QTest::newRow("whole") << QStringLiteral("12") << 12;
        QTest::newRow("below half") << QStringLiteral("10.4") << 10;
        QTest::newRow("above half") << QStringLiteral("10.6") << 11;
        // A half goes up: 10.5 becomes 11.
        QTest::newRow("half") << QStringLiteral("10.5") << 11;
        // The smallest kind of size still accepted: 0.5 rounds to 1, whereas 0.4 would round to 0.
        QTest::newRow("half a point is a point") << QStringLiteral("0.5") << 1;
        // Sizes are not held to a largest value, nor to those in the list.
        QTest::newRow("large, not limited") << QStringLiteral("400") << 400;
    }

    void sizeIsTakenToTheNearestWholePoint()
    {
        QFETCH(QString, typed);
        QFETCH(int, kept);
        FontDialog dialog;
        ModalHelper modal;
        modal.onNext<FontDialog>([&](FontDialog *d) {
            typeInto(d, "sizeEdit", typed);
            press(d, "okButton");
        });
        QVERIFY(dialog.execute());
        QVERIFY(modal.fired());
        QCOMPARE(dialog.size(), kept);
        // Typing a size must leave the face alone.
        QCOMPARE(dialog.faceName(), QStringLiteral("宋体"));
    }

    void faceNeedNotBeInstalled()
    {
        FontDialog dialog;
        ModalHelper modal;
        modal.onNext<FontDialog>([](FontDialog *d) {
            // Typed into the edit, which takes a free name; OK must not insist on a face from the
            // list.
            typeInto(d, "faceEdit", QStringLiteral("楷体_GB2312"));
            press(d, "okButton");
        });
        QVERIFY(dialog.execute());
        QCOMPARE(dialog.faceName(), QStringLiteral("楷体_GB2312"));
    }

    void okNeedsAFaceAndASize()
    {
        FontDialog dialog;
        ModalHelper modal;
        // Each starts as the opposite of what is expected, so a value that was not set makes the
        // test fail.
        bool okWithoutFace = true, okWithoutSize = true, okWithBoth = false;
        modal.onNext<FontDialog>([&](FontDialog *d) {
            auto *ok = part<QPushButton>(d, "okButton");
            typeInto(d, "faceEdit", QString());
            okWithoutFace = ok->isEnabled();
            // The face is put back before the size is emptied, so that the missing size is the
            // sole reason for the disabled button.
            typeInto(d, "faceEdit", QStringLiteral("DejaVu Sans"));
            typeInto(d, "sizeEdit", QString());
            okWithoutSize = ok->isEnabled();
            typeInto(d, "sizeEdit", QStringLiteral("8"));
            okWithBoth = ok->isEnabled();
            press(d, "cancelButton");
        });
        QVERIFY(!dialog.execute());
        QVERIFY(modal.fired());
        QVERIFY(!okWithoutFace);
        QVERIFY(!okWithoutSize);
        QVERIFY(okWithBoth);
    }

    void okNeedsASizeOfAPointOrMore_data()
    {
        QTest::addColumn<QString>("typed");
        // These rows stay below the half point at which rounding would give 1.
        QTest::newRow("0.4 rounds to no points") << QStringLiteral("0.4");
        QTest::newRow("0") << QStringLiteral("0");
        QTest::newRow("0.0") << QStringLiteral("0.0");
        // A text that may appear while a number is being typed but is no number yet.
        QTest::newRow("a point alone") << QStringLiteral(".");
    }

    void okNeedsASizeOfAPointOrMore()
    {
        // Neither the button nor the Return key takes such a size.
        QFETCH(QString, typed);
        FontDialog dialog;
        ModalHelper modal;
        bool okEnabled = true;
        modal.onNext<FontDialog>([&](FontDialog *d) {
            typeInto(d, "sizeEdit", typed);
            okEnabled = part<QPushButton>(d, "okButton")->isEnabled();
            // Return in a line edit normally presses the default button of a dialog, a second way
            // to accept that does not go through the mouse.
            QTest::keyClick(part<QLineEdit>(d, "sizeEdit"), Qt::Key_Return);
            // If Return was refused the dialog is still open and has to be closed here, or
            // execute() would not return. If Return was wrongly taken, execute() returns true and
            // the test fails.
            if (d->isVisible())
                press(d, "cancelButton");
        });
        QVERIFY(!dialog.execute());
        QVERIFY(modal.fired());
        QVERIFY(!okEnabled);
        // Still the 9 that a new dialog starts with.
        QCOMPARE(dialog.size(), 9);
    }

    void sizeOfNoPointsOpensOnTheDefault_data()
    {
        QTest::addColumn<int>("stored");
        QTest::newRow("0") << 0;
        // A negative size is treated like 0: neither is a size in points to show.
        QTest::newRow("-12") << -12;
    }

    void sizeOfNoPointsOpensOnTheDefault()
    {
        // It shows 9, which OK then keeps; Cancel leaves the size it holds.
        QFETCH(int, stored);
        FontDialog dialog;
        dialog.setSize(stored);
        ModalHelper modal;
        QString shown;
        bool okEnabled = false;
        modal.onNext<FontDialog>([&](FontDialog *d) {
            // The substitute is only shown at this stage; the description still holds the stored
            // value.
            shown = part<QLineEdit>(d, "sizeEdit")->text();
            okEnabled = part<QPushButton>(d, "okButton")->isEnabled();
            press(d, "cancelButton");
        });
        QVERIFY(!dialog.execute());
        QVERIFY(modal.fired());
        QCOMPARE(shown, QStringLiteral("9"));
        QVERIFY(okEnabled);
        // Cancel must not write the shown 9 back: with -12 stored, -12 remains.
        QCOMPARE(dialog.size(), stored);

        // Opened again with the odd size still stored. OK without an edit now takes the 9 shown.
        modal.onNext<FontDialog>([&](FontDialog *d) { press(d, "okButton"); });
        QVERIFY(dialog.execute());
        QCOMPARE(dialog.size(), 9);
    }

    void pickingFromTheListsFillsTheEdits()
    {
        FontDialog dialog;
        ModalHelper modal;
        modal.onNext<FontDialog>([](FontDialog *d) {
            auto *faces = part<QListWidget>(d, "faceList");
            // Sets the current item in code rather than by a click, so the dialog has to react to
            // the change of selection itself. first() needs the face to be listed.
            faces->setCurrentItem(
                faces->findItems(QStringLiteral("Liberation Sans"), Qt::MatchExactly).first());
            auto *sizes = part<QListWidget>(d, "sizeList");
            // An exact match, so that 20 is not taken for a longer text that contains it.
            sizes->setCurrentItem(sizes->findItems(QStringLiteral("20"), Qt::MatchExactly).first());
            press(d, "okButton");
        });
        QVERIFY(dialog.execute());
        // The edits are not read here: what OK stored shows that the picked entries reached the
        // description.
        QCOMPARE(dialog.faceName(), QStringLiteral("Liberation Sans"));
        QCOMPARE(dialog.size(), 20);
    }

    void charsetsFollowTheFace()
    {
        FontDialog dialog;
        ModalHelper modal;
        QStringList chinese, latin;
        modal.onNext<FontDialog>([&](FontDialog *d) {
            // The same box is read twice, before and after the face changes, because the dialog
            // refills its entries for the new face.
            auto *box = part<QComboBox>(d, "charset");
            for (int i = 0; i < box->count(); ++i)
                chinese << box->itemText(i);
            // Typing the face is enough to change the charsets; nothing has to be picked from the
            // list.
            typeInto(d, "faceEdit", QStringLiteral("Liberation Sans"));
            for (int i = 0; i < box->count(); ++i)
                latin << box->itemText(i);
            // Looked up after the change of face, as positions from the earlier entries may no
            // longer fit.
            box->setCurrentIndex(box->findText(QStringLiteral("西方")));
            press(d, "okButton");
        });
        QVERIFY(dialog.execute());
        QVERIFY(chinese.contains(QStringLiteral("中文 GB2312")));
        QVERIFY(latin.contains(QStringLiteral("西方")));
        // The entry 西方 stands for ANSI_CHARSET, which replaces the GB2312 charset the dialog
        // started with.
        QCOMPARE(dialog.description().charset, ANSI_CHARSET);
    }
};

// Makes a full QApplication, which widgets and the palette need.
QTEST_MAIN(TestFontDialog)
#include "test_fontdialog.moc"
