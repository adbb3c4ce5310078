// Layouts by name in the merge window: 打开版式… edits and prints another
// layout file, named in the window's title and listed among the recent ones;
// 版式另存为… writes a copy with the changes and goes on with it, and is
// refused, with the file left alone, while velmora is open on the new name.
#include "Application.h"
#include "ChineseTexts.h"
#include "Gbk.h"
#include "LayoutEditor.h"
#include "LayoutEditorPane.h"
#include "LockHolder.h"
#include "MergeSettings.h"
#include "MergeWindow.h"
#include "ModalHelper.h"
#include "TestSupport.h"

#include <QMenu>
#include <QMessageBox>
#include <QToolButton>
#include <QtTest>

using TestSupport::readFile;
using TestSupport::writeFile;

namespace {

// The main window's format: GBK text.
const QByteArray Award =
    Gbk::encode(QStringLiteral("; 奖状\n[config]\nline02=1\nx02=40\ny02=50\nw02={姓名}\n"
                               "[theirs]\nk=v\n"));

// Reads the action texts in menu order. With no button or no menu it returns an empty list, so a
// comparison fails instead of the test crashing. Other actions in that menu would be listed too,
// so these tests require it to hold nothing but full layout paths.
QStringList recentInTheMenu(const MergeWindow &w)
{
    auto *open = w.layoutPane()->findChild<QToolButton *>(QStringLiteral("openLayoutButton"));
    QStringList files;
    if (open && open->menu())
        for (const QAction *action : open->menu()->actions())
            files << action->text();
    return files;
}

} // namespace

class TestNamedLayouts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void anOpenedLayoutIsEditedNamedAndListed();
    void savedAsACopyTheWindowGoesOnWithIt();
    void saveAsIsRefusedWhileVelmoraIsOpenOnTheNewName();

private:
    // Valid between init() and cleanup() alone: outside them m_config is null.
    QString path(const QString &name) const { return m_config->filePath(name); }

    // Kept for the whole run, because the tests compare titles and messages in Chinese.
    std::unique_ptr<Translations> m_windowTexts;
    std::unique_ptr<TestSupport::ConfigHome> m_config;
};

void TestNamedLayouts::initTestCase()
{
    QString problem;
    m_windowTexts = chineseTexts({QStringLiteral("mergeui"), QStringLiteral("layout")}, &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    Application::setTitle(QStringLiteral("『Velmora』V2.2"));
}

void TestNamedLayouts::init()
{
    m_config = std::make_unique<TestSupport::ConfigHome>();
    writeFile(path(QStringLiteral("velmini")), "[config]\nline02=1\nw02=main\n");
    writeFile(path(QStringLiteral("奖状.ini")), Award);
}

void TestNamedLayouts::cleanup()
{
    // Without this reset the next init() would construct its ConfigHome while the old one still
    // lived, and destroy the old one afterwards.
    m_config.reset();
}

void TestNamedLayouts::anOpenedLayoutIsEditedNamedAndListed()
{
    MergeWindow w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Velmora 批量套打"));
    const QString award = path(QStringLiteral("奖状.ini"));
    w.openLayout(award);
    QCOMPARE(w.layoutFileName(), award);
    QCOMPARE(w.layoutEditor()->fileName(), award);
    // The text is read through the window and X through the editor, so both must have switched to
    // the new file. The name also shows that the GBK bytes were decoded.
    QCOMPARE(w.layout().line(2).Text, QStringLiteral("{姓名}"));
    QCOMPARE(w.layoutEditor()->layout().line(2).X, QStringLiteral("40"));
    QCOMPARE(w.windowTitle(), QStringLiteral("奖状.ini — Velmora 批量套打"));
    // One entry after one openLayout(): the layout the window started with is not listed.
    QCOMPARE(recentInTheMenu(w), QStringList{award});

    // Back to velmora's own: the title is the program's alone, both listed.
    w.openLayout(path(QStringLiteral("velmini")));
    QCOMPARE(w.windowTitle(), QStringLiteral("Velmora 批量套打"));
    QCOMPARE(recentInTheMenu(w), QStringList({path(QStringLiteral("velmini")), award}));
    // A MergeSettings made here gives the same list, newest first, so the order is not held by the
    // menu alone.
    QCOMPARE(MergeSettings().recentLayouts(), recentInTheMenu(w));
}

void TestNamedLayouts::savedAsACopyTheWindowGoesOnWithIt()
{
    MergeWindow w;
    const QString award = path(QStringLiteral("奖状.ini"));
    const QString letter = path(QStringLiteral("聘书.ini"));
    w.openLayout(award);
    w.layoutEditor()->moveBy(2, 20, 10);
    w.saveLayoutAs(letter);
    // Built from the original bytes with two values replaced, so the comment, the [theirs] section
    // and the GBK text must all survive the save unchanged.
    QByteArray want = Award;
    want.replace("x02=40", "x02=60").replace("y02=50", "y02=60");
    QCOMPARE(readFile(letter), want);
    QCOMPARE(readFile(award), Award);
    QCOMPARE(w.layoutFileName(), letter);
    QCOMPARE(w.windowTitle(), QStringLiteral("聘书.ini — Velmora 批量套打"));
    QCOMPARE(recentInTheMenu(w), QStringList({letter, award}));
    QVERIFY(!w.layoutEditor()->isModified());
    QCOMPARE(w.layout().line(2).X, QStringLiteral("60"));
}

void TestNamedLayouts::saveAsIsRefusedWhileVelmoraIsOpenOnTheNewName()
{
    const QString letter = path(QStringLiteral("聘书.ini"));
    // The target exists with known contents, so that a refused save which still wrote something
    // would show.
    writeFile(letter, "[config]\n");
    MergeWindow w;
    w.openLayout(path(QStringLiteral("奖状.ini")));
    w.layoutEditor()->moveBy(2, 20, 10);
    LockHolder velmora(letter);
    // The lock must be confirmed as held before the save is tried, or the refusal would not be
    // tested.
    QCOMPARE(velmora.said(), QStringLiteral("held"));
    ModalHelper modal;
    QString report;
    // Set up before saveLayoutAs(), which shows the box; accepting it closes the box so that the
    // test can go on.
    modal.onNext<QMessageBox>([&report](QMessageBox *box) {
        report = box->text();
        box->accept();
    });
    w.saveLayoutAs(letter);
    QVERIFY(modal.fired());
    QVERIFY2(report.contains(QStringLiteral("请先关闭 Velmora")), qPrintable(report));
    QCOMPARE(readFile(letter), QByteArray("[config]\n"));
    QCOMPARE(w.layoutFileName(), path(QStringLiteral("奖状.ini")));
    QCOMPARE(w.windowTitle(), QStringLiteral("奖状.ini — Velmora 批量套打"));
    // The refusal loses nothing: the move is still there, unsaved, on the old layout.
    QVERIFY(w.layoutEditor()->isModified());
}

QTEST_MAIN(TestNamedLayouts)
#include "test_namedlayouts.moc"
