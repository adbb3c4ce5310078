// The merge window in-process: the layout it shows is the main window's,
// read from its file and read again on 重新载入; data files open from the
// file dialog or a drop and fill the table; what it remembers goes to a file
// of its own, and the main window's file is never written.
#include "../records/SheetMaker.h"
#include "Application.h"
#include "CardMerge.h"
#include "CardPreview.h"
#include "ChineseTexts.h"
#include "ClassList.h"
#include "Gbk.h"
#include "GeneratedSource.h"
#include "LayoutEditor.h"
#include "MergeSettings.h"
#include "MergeWindow.h"
#include "ModalHelper.h"
#include "Pixels.h"
#include "PreviewPane.h"
#include "RecordTableModel.h"
#include "Settings.h"
#include "TestSupport.h"
#include "WidgetParts.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <cmath>

using TestSupport::part;
using TestSupport::readFile;

namespace {

// As the main window and an editor leave it: GBK text, CRLF, a section of
// someone else's.
const QByteArray LayoutFile = "[config]\r\nxoffset=3\r\nyoffset=-2\r\nline01=1\r\nline02=1\r\n"
                              "x02=50\r\ny02=60\r\nw02=" +
                              Gbk::encode(QStringLiteral("{姓名}")) + "\r\n[other]\r\nkept=yes\r\n";

// Reads the label afresh on each call, so a test sees the text as it stands now; a text taken
// before a click has to be asked for again.
QString label(MergeWindow &w, const char *name)
{
    return part<QLabel>(&w, QLatin1String(name))->text();
}

// Reads made-up records for any file name: 姓名 and 班级, count of them.
MergeWindow::SourceOpener generated(qint64 count, qint64 failAt = 0)
{
    // The file name is ignored, so a test can open a path such as /data/名单.csv that need not
    // exist. count and failAt are captured by value because the window keeps the opener after this
    // function has returned.
    return [count, failAt](const QString &) {
        return std::make_unique<GeneratedSource>(
            QStringList{QStringLiteral("姓名"), QStringLiteral("班级")}, count, failAt);
    };
}

// The text of the next error report, which it then confirms.
void recordNextReport(ModalHelper &modal, QString &caption, QString &text)
{
    // Register this before the action that fails: the report is modal, and accept() is what lets
    // the window's code go on. caption and text are held by reference, so they must live until the
    // report has come.
    modal.onNext<QMessageBox>([&caption, &text](QMessageBox *box) {
        caption = box->windowTitle();
        text = box->text();
        box->accept();
    });
}

// Plays a drag as Qt does: first the enter event, then the drop, but only if the target accepted
// the enter. accepted therefore tells the answer to the enter event; a refusing widget is never
// sent a drop.
void drop(QWidget *target, const QList<QUrl> &urls, bool *accepted)
{
    // Both events only point at mime, which lives on this stack frame. That is why they go out
    // with sendEvent, which returns after they are handled, and not with postEvent.
    QMimeData mime;
    mime.setUrls(urls);
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    *accepted = enter.isAccepted();
    if (!*accepted)
        return;
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &dropped);
}

} // namespace

// Each test builds its own MergeWindow, after init() has laid out a new configuration folder with
// LayoutFile in it. A test that wants another layout rewrites or removes that file, before
// building the window if the window is to start with it. What two runs of the program share is
// tested with two windows, one after the other, in the same folder.
class TestMergeWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsTheMainWindowsLayoutAndItsFile();
    void aSheetOfSeveralCardsIsPreviewedWhole();
    void aMissingLayoutFileGivesTheDefaults();
    void reloadReadsTheFileAgain();
    void theLayoutFileChangedOnDiskIsReadAgainWhenNothingIsUnsaved();
    void theLayoutFileChangedOnDiskAsksBeforeUnsavedChangesGo_data();
    void theLayoutFileChangedOnDiskAsksBeforeUnsavedChangesGo();
    void anEditedLayoutOutlivesNewData();
    void openedDataFillsTheTable();
    void aFileThatCannotBeReadIsReported();
    void aDroppedFileOpens();
    void dropsOfAnythingButOneFileAreRefused_data();
    void dropsOfAnythingButOneFileAreRefused();
    void theFileDialogStartsInTheLastDataFolder();
    void sizeAndDataFolderAreRemembered();
    void theMainWindowsFileIsNeverWritten();
    void badRecordsAreMarkedAndCounted();
    void aFieldTheDataLacksIsSaidOnceAboveTheTable();
    void reloadChecksTheRecordsAgain();
    void movingThroughTheTableUpdatesThePreview();
    void aScanWithoutResolutionFitsThePaperUntilOneIsGiven();
    void theLastDataFilesAreOfferedAgain();
    void aFirstRunOffersNoRecentData();
    void theButtonsShownTogetherHaveTheirOwnKeys();
    void aRememberedScanThatIsGoneIsSaid();
    // With the messages of the libraries below in Chinese too, as the
    // program shows them.
    void theMergeMessagesAreInChinese();
    void aBadDataFileIsReportedInChinese_data();
    void aBadDataFileIsReportedInChinese();
    void theStatusLineNamesTheSheetRead();

private:
    // Valid only between init() and cleanup(), while m_config is set. The file name is the one
    // initTestCase() checks against SettingsFileNameFor().
    QString layoutPath() const { return m_config->filePath(QStringLiteral("velmini")); }
    // A CSV file of four records, the second and fourth with an X that is not
    // a whole number, and a layout that prints 姓名 at X.
    void openAndWait(MergeWindow &w, const QString &file);

    // Made anew for each test, so that settings saved by one window reach later windows of the
    // same test but no other test.
    std::unique_ptr<TestSupport::ConfigHome> m_config;
    // The window's own texts, in Chinese; those of the libraries below it in
    // their English source texts unless a test asks for more.
    std::unique_ptr<Translations> m_windowTexts;
};

void TestMergeWindow::initTestCase()
{
    // problem is checked before any test runs: without the Chinese texts nearly every expected
    // string below would differ, and the cause would be hard to see.
    QString problem;
    m_windowTexts = chineseTexts({QStringLiteral("mergeui")}, &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // The caption of error reports, as aFileThatCannotBeReadIsReported() expects it. The window's
    // own title does not use it.
    Application::setTitle(QStringLiteral("『Velmora』V2.2"));
    // Ties the name in layoutPath() to the rule of the program: should the rule change, this fails
    // first instead of the layout tests.
    QCOMPARE(SettingsFileNameFor(QStringLiteral("/usr/bin/velmora")), QStringLiteral("velmini"));
}

void TestMergeWindow::init()
{
    // The file has to be in place before a test builds its window, since the window has its layout
    // as soon as it is constructed.
    m_config = std::make_unique<TestSupport::ConfigHome>();
    TestSupport::writeFile(layoutPath(), LayoutFile);
}

void TestMergeWindow::cleanup()
{
    // QtTest calls this after a failed test too. The windows are locals of the test functions, so
    // they are gone before their folder is.
    m_config.reset();
}

void TestMergeWindow::showsTheMainWindowsLayoutAndItsFile()
{
    MergeWindow w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Velmora 批量套打"));
    QCOMPARE(w.layoutFileName(), layoutPath());
    // The whole layout is compared with what LoadLayout() gives, and then one text with a literal:
    // two readings that got the GBK bytes wrong in the same way would still equal each other.
    QCOMPARE(w.layout(), LoadLayout(layoutPath()));
    QCOMPARE(w.layout().line(2).Text, QStringLiteral("{姓名}"));
    // From LayoutFile: line01 and line02 are 1, xoffset is 3 and yoffset is -2.
    QCOMPARE(label(w, "layoutLabel"),
             QStringLiteral("版式：velmini\n启用第 1、2 行；偏移 X 3 毫米，Y -2 毫米"));
    // The name on view, the whole path in the tooltip.
    QCOMPARE(part<QLabel>(&w, QStringLiteral("layoutLabel"))->toolTip(), layoutPath());
}

void TestMergeWindow::aMissingLayoutFileGivesTheDefaults()
{
    // init() has written the file, so it must go before the window is built.
    QVERIFY(QFile::remove(layoutPath()));
    MergeWindow w;
    QCOMPARE(w.layout(), TCardLayout());
    QCOMPARE(
        label(w, "layoutLabel"),
        QStringLiteral(
            "版式：velmini（文件不存在，使用默认版式）\n启用第 1 行；偏移 X 0 毫米，Y 0 毫米"));
    QCOMPARE(part<QLabel>(&w, QStringLiteral("layoutLabel"))->toolTip(), layoutPath());
    // Falling back to the defaults must not create the file either.
    QVERIFY(!QFile::exists(layoutPath()));
}

void TestMergeWindow::reloadReadsTheFileAgain()
{
    MergeWindow w;
    // What the main window writes when it closes.
    TestSupport::writeFile(layoutPath(), "[config]\nxoffset=0\nyoffset=5\nline01=0\nline03=1\n");
    // The window still has the offset from LayoutFile: nothing has let it handle the change on
    // disk yet, so the new value below comes with the click.
    QCOMPARE(w.layout().YOffset, QStringLiteral("-2"));
    QTest::mouseClick(part<QPushButton>(&w, QStringLiteral("reloadButton")), Qt::LeftButton);
    QCOMPARE(w.layout().YOffset, QStringLiteral("5"));
    QVERIFY(!w.layout().line(1).Enabled);
    QVERIFY(w.layout().line(3).Enabled);
    QVERIFY(
        label(w, "layoutLabel").endsWith(QStringLiteral("启用第 3 行；偏移 X 0 毫米，Y 5 毫米")));
}

void TestMergeWindow::openedDataFillsTheTable()
{
    MergeWindow w;
    // Set before openData(), which uses the opener to start reading.
    w.setSourceOpener(generated(5000));
    w.openData(QStringLiteral("/data/名单.csv"));
    // openData() returns while the reading is still under way; the end of it is seen only once the
    // event loop runs, which QTRY below sees to. Until then the title says what is being read.
    QVERIFY(w.loading());
    QCOMPARE(w.windowTitle(), QStringLiteral("正在读取 名单.csv — Velmora 批量套打"));
    // The 30 seconds are a limit for slow machines, not a wait: QTRY goes on as soon as the
    // condition holds.
    QTRY_VERIFY_WITH_TIMEOUT(!w.loading(), 30000);
    QCOMPARE(w.windowTitle(), QStringLiteral("名单.csv — Velmora 批量套打"));
    auto *table = part<QTableView>(&w, QStringLiteral("recordTable"));
    QCOMPARE(table->model(), w.model());
    QCOMPARE(w.model()->rowCount(), 5000);
    // Model rows count from 0 and generated records from 1, so row 4999 is record 5000. Checking
    // the last one shows that the end of the data arrived in its place.
    QCOMPARE(w.model()->data(w.model()->index(4999, 1)).toString(),
             GeneratedSource::valueOf(5000, QStringLiteral("班级")));
    QCOMPARE(label(w, "fieldsLabel"), QStringLiteral("字段：姓名，班级"));
    QCOMPARE(label(w, "statusLabel"), QStringLiteral("名单.csv：共 5,000 条记录"));
}

void TestMergeWindow::theLayoutFileChangedOnDiskIsReadAgainWhenNothingIsUnsaved()
{
    MergeWindow w;
    w.show();
    // The main window saves line 2 at 77 mm, in its own replace-and-rename.
    const QString temporary = layoutPath() + QStringLiteral(".new");
    // The new text is written beside the file and then renamed over it, so the path comes to name
    // a different file. A watch tied to the old file would see nothing after that.
    TestSupport::writeFile(temporary, "[config]\nline02=1\nx02=77\n");
    // std::rename and not QFile::rename, which refuses to replace a file that exists.
    QVERIFY(std::rename(QFile::encodeName(temporary), QFile::encodeName(layoutPath())) == 0);
    // Once the editor has the new value the window must have it too, so layout() is compared below
    // without waiting again. Nor may a reload count as an edit: isModified() has to stay false, or
    // the next change on disk would raise a question.
    QTRY_COMPARE_WITH_TIMEOUT(w.layoutEditor()->layout().line(2).X, QStringLiteral("77"), 30000);
    QCOMPARE(w.layout().line(2).X, QStringLiteral("77"));
    QVERIFY(!w.layoutEditor()->isModified());
    // The watch outlives the rename: a second save is seen too.
    TestSupport::writeFile(temporary, "[config]\nline02=1\nx02=78\n");
    QVERIFY(std::rename(QFile::encodeName(temporary), QFile::encodeName(layoutPath())) == 0);
    QTRY_COMPARE_WITH_TIMEOUT(w.layout().line(2).X, QStringLiteral("78"), 30000);
}

void TestMergeWindow::theLayoutFileChangedOnDiskAsksBeforeUnsavedChangesGo_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("x");
    QTest::newRow("Yes reads the file and the changes go") << int(QMessageBox::Yes) << "88";
    QTest::newRow("No keeps the changes") << int(QMessageBox::No) << "5";
}

void TestMergeWindow::theLayoutFileChangedOnDiskAsksBeforeUnsavedChangesGo()
{
    QFETCH(int, answer);
    MergeWindow w;
    w.show();
    // This edit is the unsaved change; without one the window would read the file again without
    // asking.
    w.layoutEditor()->setPosition(2, QStringLiteral("5"), QStringLiteral("5"));
    ModalHelper modal;
    QString asked;
    // Registered before the file is written, as the question comes from within the event loop. The
    // handler clicks the real button, so the window gets its answer the way a user gives it.
    modal.onNext<QMessageBox>([&](QMessageBox *box) {
        asked = box->text();
        box->button(QMessageBox::StandardButton(answer))->click();
    });
    // Written in place this time, not renamed over as in the test before: both ways of saving have
    // to be noticed.
    TestSupport::writeFile(layoutPath(), "[config]\nline02=1\nx02=88\n");
    QTRY_VERIFY_WITH_TIMEOUT(modal.fired(), 30000);
    QVERIFY2(asked.contains(QStringLiteral("放弃这里所做的修改")), qPrintable(asked));
    QFETCH(QString, x);
    // The handler runs while the question is still open, and the window acts on the answer only
    // after it closes, hence another QTRY.
    QTRY_COMPARE_WITH_TIMEOUT(w.layoutEditor()->layout().line(2).X, x, 30000);
    QCOMPARE(w.layout().line(2).X, x);
}

void TestMergeWindow::anEditedLayoutOutlivesNewData()
{
    MergeWindow w;
    w.setSourceOpener(generated(3));
    // Edited before any data is open. Loading records must neither read the layout file again,
    // which would bring back X 50, nor mark the edit as saved.
    w.layoutEditor()->setPosition(2, QStringLiteral("44"), QStringLiteral("5"));
    w.openData(QStringLiteral("/data/名单.csv"));
    QTRY_VERIFY_WITH_TIMEOUT(!w.loading(), 30000);
    QCOMPARE(w.layout().line(2).X, QStringLiteral("44"));
    QVERIFY(w.layoutEditor()->isModified());
}

void TestMergeWindow::aFileThatCannotBeReadIsReported()
{
    MergeWindow w;
    w.show();
    // The source fails partway, at 500 of 1000, so the window has to deal with a reading that
    // began well.
    w.setSourceOpener(generated(1000, 500));
    ModalHelper modal;
    QString caption, text;
    recordNextReport(modal, caption, text);
    w.openData(QStringLiteral("/data/data.csv"));
    QTRY_VERIFY_WITH_TIMEOUT(modal.fired(), 30000);
    // The title set in initTestCase().
    QCOMPARE(caption, QStringLiteral("『Velmora』V2.2"));
    QCOMPARE(text, QStringLiteral("data.csv: line 1000: an unmatched quote."));
    // Half a file is no batch: the table is empty.
    QCOMPARE(w.model()->rowCount(), 0);
    QCOMPARE(w.model()->columnCount(), 0);
    QCOMPARE(label(w, "statusLabel"), QStringLiteral("data.csv 读取失败"));
    // The field names go together with the records; a header left from a failed file would suggest
    // that its data is there.
    QCOMPARE(label(w, "fieldsLabel"), QString());
}

void TestMergeWindow::aDroppedFileOpens()
{
    MergeWindow w;
    w.setSourceOpener(generated(3));
    bool accepted = false;
    // The file need not exist, as the generated source stands behind any name.
    drop(&w, {QUrl::fromLocalFile(QStringLiteral("/data/班级名单.xlsx"))}, &accepted);
    QVERIFY(accepted);
    // The name is known as soon as the drop has been handled; the three records follow when the
    // reading is done.
    QCOMPARE(w.dataFileName(), QStringLiteral("/data/班级名单.xlsx"));
    QTRY_COMPARE_WITH_TIMEOUT(w.model()->rowCount(), 3, 30000);
}

void TestMergeWindow::dropsOfAnythingButOneFileAreRefused_data()
{
    QTest::addColumn<QList<QUrl>>("urls");
    // The window holds the data of one file, so it would have to pick one of the two.
    QTest::newRow("two files") << QList<QUrl>{QUrl::fromLocalFile("/data/a.csv"),
                                              QUrl::fromLocalFile("/data/b.csv")};
    // A URL, but not a local file, so there is no path to open.
    QTest::newRow("a web address") << QList<QUrl>{QUrl("https://www.velmora.example.com/a.csv")};
    QTest::newRow("nothing") << QList<QUrl>{};
}

void TestMergeWindow::dropsOfAnythingButOneFileAreRefused()
{
    QFETCH(QList<QUrl>, urls);
    MergeWindow w;
    w.setSourceOpener(generated(3));
    // Starts as true, so that a false below can only come from the enter event.
    bool accepted = true;
    drop(&w, urls, &accepted);
    QVERIFY(!accepted);
    // Being refused leaves no trace: no file name taken over and no reading started.
    QVERIFY(w.dataFileName().isEmpty());
    QVERIFY(!w.loading());
}

void TestMergeWindow::theFileDialogStartsInTheLastDataFolder()
{
    QTemporaryDir data;
    const QString file = QDir(data.path()).filePath(QStringLiteral("名单.csv"));
    // A real file, because the dialog further down has to select it; the generated source alone
    // would not need one.
    TestSupport::writeFile(file, "姓名\n张三\n");
    {
        MergeWindow w;
        w.setSourceOpener(generated(1));
        w.openData(file);
        // Closed without waiting for the reading to end: the folder is to be remembered from the
        // opening, not from a finished load.
        w.close();
    }
    MergeWindow w;
    // Two records here against one in the first window, so the row count at the end shows that
    // this window did the reading.
    w.setSourceOpener(generated(2));
    ModalHelper modal;
    QString folder;
    QStringList filters;
    // The dialog is modal: the click on the button below returns only after this handler has
    // closed it, so the handler must be in place first.
    modal.onNext<QFileDialog>([&](QFileDialog *dialog) {
        folder = dialog->directory().absolutePath();
        filters = dialog->nameFilters();
        dialog->selectFile(file);
        // accept() is protected in QFileDialog but is a slot, so it can be called by name.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    QTest::mouseClick(part<QPushButton>(&w, QStringLiteral("openDataButton")), Qt::LeftButton);
    QVERIFY(modal.fired());
    QCOMPARE(folder, QDir(data.path()).absolutePath());
    QCOMPARE(
        filters.first(),
        QStringLiteral(
            "数据文件 (*.csv *.tsv *.txt *.xlsx *.xlsm *.ods *.xls *.et *.db *.sqlite *.sqlite3)"));
    QCOMPARE(w.dataFileName(), file);
    QTRY_COMPARE_WITH_TIMEOUT(w.model()->rowCount(), 2, 30000);
}

void TestMergeWindow::sizeAndDataFolderAreRemembered()
{
    {
        MergeWindow w;
        w.setSourceOpener(generated(1));
        // An odd size that no default is likely to match.
        w.resize(777, 555);
        w.openData(QStringLiteral("/srv/证书/名单.csv"));
        w.close();
    }
    // A file of its own in the configuration folder.
    QCOMPARE(MergeSettings::filePath(), m_config->filePath("velmora/velmora-merge.conf"));
    QVERIFY(QFile::exists(MergeSettings::filePath()));
    MergeWindow w;
    // The size is there from construction on, before the window is shown.
    QCOMPARE(w.size(), QSize(777, 555));
    // The folder part of /srv/证书/名单.csv, kept although no such folder need exist here.
    QCOMPARE(MergeSettings().dataFolder(), QStringLiteral("/srv/证书"));
}

void TestMergeWindow::theMainWindowsFileIsNeverWritten()
{
    // The time is compared as well as the bytes: a rewrite with the same content would leave the
    // bytes equal.
    const QDateTime written = QFileInfo(layoutPath()).lastModified();
    {
        MergeWindow w;
        w.setSourceOpener(generated(10));
        w.show();
        w.openData(QStringLiteral("/data/名单.csv"));
        QTRY_VERIFY_WITH_TIMEOUT(!w.loading(), 30000);
        QTest::mouseClick(part<QPushButton>(&w, QStringLiteral("reloadButton")), Qt::LeftButton);
        w.close();
    }
    QCOMPARE(readFile(layoutPath()), LayoutFile);
    QCOMPARE(QFileInfo(layoutPath()).lastModified(), written);
    // Nothing else beside it but the window's own folder.
    QCOMPARE(TestSupport::entries(m_config->path()),
             (QStringList{QStringLiteral("velmini"), QStringLiteral("velmora")}));
}

// Opens with the window's own reader unless the test has set another opener. If the time runs out,
// QTRY records the failure and returns from this helper only; the calling test goes on with its
// next line.
void TestMergeWindow::openAndWait(MergeWindow &w, const QString &file)
{
    w.openData(file);
    QTRY_VERIFY_WITH_TIMEOUT(!w.loading(), 30000);
}

void TestMergeWindow::badRecordsAreMarkedAndCounted()
{
    // Called before the window is built, because it puts a layout in place along with the data;
    // the window would otherwise start with LayoutFile.
    const QString file = TestSupport::writeClassList(*m_config);
    MergeWindow w;
    openAndWait(w, file);
    RecordTableModel *model = w.model();
    QCOMPARE(model->rowCount(), 4);
    QCOMPARE(model->badCount(), qsizetype(2));
    QCOMPARE(model->problem(1), QStringLiteral("'abc' is not a valid integer value"));
    QCOMPARE(model->problem(3), QStringLiteral("'12.5' is not a valid integer value"));
    QCOMPARE(model->problem(0), QString());
    QCOMPARE(model->data(model->index(1, 0), Qt::ToolTipRole).toString(), model->problem(1));
    QCOMPARE(label(w, "statusLabel"), QStringLiteral("名单.csv：共 4 条记录，其中 2 条有误"));
    // isVisibleTo() and not isVisible(): this window is never shown, and isVisible() is false for
    // every child of a hidden window.
    QVERIFY(part<QLabel>(&w, QStringLiteral("problemLabel"))->isVisibleTo(&w));
    QCOMPARE(label(w, "problemLabel"),
             QStringLiteral("有误的记录不能打印，第一条是 Record 2 (data "
                            "line 3): 'abc' is not a valid integer value"));
}

void TestMergeWindow::aFieldTheDataLacksIsSaidOnceAboveTheTable()
{
    const QString file = TestSupport::writeClassList(*m_config);
    // Replaces the layout that writeClassList() has just written, so it must come after that call
    // and before the window is built.
    TestSupport::writeFile(
        layoutPath(), "[config]\nline02=1\nw02=" + Gbk::encode(QStringLiteral("{单位}")) + "\n");
    MergeWindow w;
    openAndWait(w, file);
    // The wrong name is in the layout and would fail every record alike. It is therefore reported
    // once, with the fields there are, and the status line counts no bad records.
    const QString problem =
        QStringLiteral("Unknown field {单位} in line 2's text; the data's fields are: 姓名, x");
    QCOMPARE(label(w, "problemLabel"), problem);
    // The records themselves are not to blame.
    QCOMPARE(label(w, "statusLabel"), QStringLiteral("名单.csv：共 4 条记录"));
}

void TestMergeWindow::reloadChecksTheRecordsAgain()
{
    const QString file = TestSupport::writeClassList(*m_config);
    MergeWindow w;
    w.show();
    openAndWait(w, file);
    QCOMPARE(w.model()->badCount(), qsizetype(2));
    // The user fixes the layout in the main window, which saves it.
    TestSupport::writeFile(layoutPath(), "[config]\nline02=1\nx02=40\ny02=60\nw02=" +
                                             Gbk::encode(QStringLiteral("{姓名}")) + "\n");
    // The new layout has a plain 40 for X in place of the field, so 'abc' and '12.5' are no longer
    // used and the count of bad records falls from 2 to 0 without the data being opened again.
    QTest::mouseClick(part<QPushButton>(&w, QStringLiteral("reloadButton")), Qt::LeftButton);
    // Checked off the window's thread, which says so meanwhile.
    QVERIFY(w.checking());
    // Read right after the click, before the event loop can bring the result of the check.
    QCOMPARE(label(w, "statusLabel"), QStringLiteral("名单.csv：共 4 条记录，正在按新的版式检查…"));
    QTRY_VERIFY_WITH_TIMEOUT(!w.checking(), 30000);
    QCOMPARE(w.model()->badCount(), qsizetype(0));
    // isVisible() will do here, as the window itself is shown.
    QVERIFY(!part<QLabel>(&w, QStringLiteral("problemLabel"))->isVisible());
    QCOMPARE(label(w, "statusLabel"), QStringLiteral("名单.csv：共 4 条记录"));
}

void TestMergeWindow::movingThroughTheTableUpdatesThePreview()
{
    const QString file = TestSupport::writeClassList(*m_config);
    MergeWindow w;
    w.show();
    openAndWait(w, file);
    PreviewPane *preview = w.preview();
    // The first record at once, without selecting it.
    QTRY_VERIFY_WITH_TIMEOUT(!preview->drawing() && !preview->image().isNull(), 30000);
    // The title counts records from 1, while the model's rows start at 0.
    QCOMPARE(preview->title(), QStringLiteral("第 1 条记录"));
    auto *table = part<QTableView>(&w, QStringLiteral("recordTable"));
    QVERIFY(table->selectionModel()->selectedRows().isEmpty());

    // Down two rows with the keyboard: record 3, as the batch preview draws it.
    table->setFocus();
    // Two presses lead from record 1 to record 3 because the first row is already the current one,
    // though it is not selected.
    QTest::keyClick(table, Qt::Key_Down);
    QTest::keyClick(table, Qt::Key_Down);
    // The title follows the key at once; the picture comes later, so only the picture is waited
    // for.
    QCOMPARE(preview->title(), QStringLiteral("第 3 条记录"));
    QTRY_VERIFY_WITH_TIMEOUT(!preview->drawing(), 30000);
    const CardMerge merge(w.layout(), w.model()->header());
    // Drawn at the resolution the pane chose for itself: the images are compared pixel by pixel,
    // and any other resolution would give another size.
    const CardPreview reference(PaperSheet::a4(), preview->imageDpi());
    QCOMPARE(preview->image(), reference.draw(merge.cardFor(w.model()->record(2))).image);

    // A bad record says why instead.
    QTest::keyClick(table, Qt::Key_Down);
    QCOMPARE(preview->title(), QStringLiteral("第 4 条记录"));
    QTRY_VERIFY_WITH_TIMEOUT(!preview->drawing(), 30000);
    // The fourth record's X is 12.5: a number, but not a whole one.
    QCOMPARE(preview->message(),
             QStringLiteral("这张卡片不能打印：'12.5' is not a valid integer value"));
}

void TestMergeWindow::aSheetOfSeveralCardsIsPreviewedWhole()
{
    TestSupport::writeFile(layoutPath(), "[config]\nline01=0\nline02=1\nx02={x}\ny02=10\nw02=" +
                                             Gbk::encode(QStringLiteral("{姓名}")) +
                                             "\n[velmora]\nsheet=a4-cards-90x54\n");
    const QString file = m_config->filePath(QStringLiteral("名单.csv"));
    // The second record's X is no number, so place 2 must stay empty while the third card keeps
    // its own place and does not move up.
    TestSupport::writeFile(file, QStringLiteral("姓名,x\n张三,10\n李四,abc\n王五,10\n").toUtf8());
    MergeWindow w;
    w.show();
    openAndWait(w, file);
    PreviewPane *preview = w.preview();
    QTRY_VERIFY_WITH_TIMEOUT(!preview->drawing(), 30000);
    QVERIFY2(!preview->image().isNull(), qPrintable(preview->title() + " / " + preview->message()));
    QCOMPARE(preview->title(),
             QStringLiteral("第 1 条记录，在第 1 张版纸上（第 1 至 3 条记录）\n"
                            "第 2 条记录不能打印：'abc' is not a valid integer value"));
    // The whole A4 sheet; the first and third places hold their cards, the
    // second (its record bad) and the rest are empty.
    const double pxPerMm = preview->imageDpi() / 25.4;
    QCOMPARE(preview->image().width(), int(std::lround(210 * pxPerMm)));
    const QImage &sheet = preview->image();
    for (int place = 0; place < 10; ++place) {
        // The ten cards are centred on the page: (210 - 2 * 90) / 2 = 15 mm is left at the side
        // and (297 - 5 * 54) / 2 = 13.5 mm at the top. place / 2 is a whole-number division that
        // gives the row: place 2 is column 0, row 1, so it starts at 15 mm and 67.5 mm. The two
        // pixels added keep the count off the card's edge.
        const int left = int((15 + place % 2 * 90) * pxPerMm) + 2;
        const int top = int((13.5 + place / 2 * 54) * pxPerMm) + 2;
        int ink = 0;
        // Only 86 by 50 mm of the 90 by 54 are looked at, so that rounding does not bring in
        // pixels of the neighbouring card.
        for (int y = top; y < top + int(50 * pxPerMm); ++y)
            for (int x = left; x < left + int(86 * pxPerMm); ++x) {
                const QRgb c = sheet.pixel(x, y);
                // Counts pixels that are clearly green, the colour looked for as the card's ink.
                // White, grey and black have equal channels and do not count.
                ink += qGreen(c) > qRed(c) + 40 && qGreen(c) > qBlue(c) + 40;
            }
        // Works both ways: ink missing from places 0 and 2 fails, and so does ink in any other
        // place.
        QVERIFY2((ink > 0) == (place == 0 || place == 2),
                 qPrintable(QStringLiteral("place %1: %2").arg(place + 1).arg(ink)));
    }
}

void TestMergeWindow::aScanWithoutResolutionFitsThePaperUntilOneIsGiven()
{
    const QString file = TestSupport::writeClassList(*m_config);
    // A4's shape at 50 dpi, in a file that does not say so.
    QImage picture(413, 585, QImage::Format_RGB32);
    // A pale colour of its own, so that a pixel of the scan can be told from white paper below.
    picture.fill(qRgb(250, 240, 200));
    const QString scan = m_config->filePath(QStringLiteral("底图.png"));
    TestSupport::writeFile(
        scan, TestSupport::withoutPngResolution(TestSupport::encodedPicture(picture, "png", 96)));
    {
        MergeWindow w;
        w.show();
        openAndWait(w, file);
        auto *dpiButton = part<QPushButton>(&w, QStringLiteral("scanDpiButton"));
        // With no scan there is no resolution to set, so the button is hidden.
        QVERIFY(!dpiButton->isVisible());
        // Nothing is asked but the file: the scan is laid on the paper (A4,
        // with no printer to ask) as large as it goes.
        ModalHelper files;
        files.onNext<QFileDialog>([&scan](QFileDialog *dialog) {
            dialog->selectFile(scan);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        QTest::mouseClick(part<QPushButton>(&w, QStringLiteral("scanButton")), Qt::LeftButton);
        QVERIFY(files.fired());
        QVERIFY(w.preview()->hasScan());
        // 413 pixels over 210 mm (8.27 inches) and 585 over 297 mm (11.69 inches) both round to 50
        // dpi.
        QCOMPARE(w.preview()->note(),
                 QStringLiteral("底图.png 没有注明扫描分辨率：已按纸张大小摆放，为 50 dpi。"
                                "用“底图分辨率…”可以指定它的分辨率。"));
        QTRY_VERIFY_WITH_TIMEOUT(!w.preview()->drawing() && !w.preview()->image().isNull(), 30000);
        // The paper's colour where the card has no ink: the scan is under it.
        QCOMPARE(w.preview()->image().pixel(5, 5), qRgb(250, 240, 200));
        // The fitted value is not kept as if someone had given it: 0 in the settings means that no
        // resolution is known.
        QCOMPARE(MergeSettings().scanDpi(), 0.0);

        // The clerk who knows better gives the resolution.
        QVERIFY(dpiButton->isVisible());
        ModalHelper resolution;
        int offered = 0;
        // The dialog starts from the fitted 50, which is read before it is overwritten with 100.
        resolution.onNext<QInputDialog>([&offered](QInputDialog *input) {
            offered = input->intValue();
            input->setIntValue(100);
            input->accept();
        });
        QTest::mouseClick(dpiButton, Qt::LeftButton);
        QVERIFY(resolution.fired());
        QCOMPARE(offered, 50);
        // The note asked for a resolution; now that there is one, it goes.
        QCOMPARE(w.preview()->note(), QString());
        w.close();
    }
    // Read from the saved settings after the window has closed.
    QCOMPARE(MergeSettings().scanFile(), scan);
    QCOMPARE(MergeSettings().scanDpi(), 100.0);
    // The next run lays it under the first preview by itself, at that
    // resolution.
    MergeWindow w;
    w.show();
    openAndWait(w, file);
    // No dialog is answered in this second run: the file and its 100 dpi come from the settings,
    // and with a known resolution there is nothing to note.
    QVERIFY(w.preview()->hasScan());
    QCOMPARE(w.preview()->note(), QString());
}

void TestMergeWindow::theLastDataFilesAreOfferedAgain()
{
    QTemporaryDir data;
    QStringList files;
    for (const char *name : {"一班.csv", "二班.csv", "三班.csv"}) {
        // Real files, since a recent file that no longer exists is left out of the menu.
        files << QDir(data.path()).filePath(QString::fromUtf8(name));
        TestSupport::writeFile(files.last(), "姓名\n张三\n");
    }
    {
        MergeWindow w;
        w.setSourceOpener(generated(1));
        // The first opened twice counts once, as the newest.
        for (const QString &file : {files[0], files[1], files[2], files[0]})
            w.openData(file);
        w.close();
    }
    // One moved away since is not offered.
    QVERIFY(QFile::remove(files[1]));
    MergeWindow w;
    w.setSourceOpener(generated(3));
    w.show();
    auto *button = part<QPushButton>(&w, QStringLiteral("recentDataButton"));
    QVERIFY(button->isVisible());
    QStringList names, tips;
    for (const QAction *action : button->menu()->actions()) {
        names << action->text();
        tips << action->toolTip();
    }
    // Opened in the order 1, 2, 3, 1, so from the newest back they are 1, 3, 2. With the second
    // file removed, 1 and 3 remain. The menu shows the bare name and the tooltip the whole path,
    // which tells apart files of the same name.
    QCOMPARE(names, (QStringList{"一班.csv", "三班.csv"}));
    QCOMPARE(tips, (QStringList{files[0], files[2]}));
    // The second entry, 三班.csv. Opening it makes it the newest, which is what the dialog below has
    // to offer.
    button->menu()->actions().at(1)->trigger();
    QCOMPARE(w.dataFileName(), files[2]);
    QTRY_COMPARE_WITH_TIMEOUT(w.model()->rowCount(), 3, 30000);

    // The file dialog offers the last one, in its folder.
    ModalHelper modal;
    QStringList selected;
    // Rejected after looking, so nothing further is opened.
    modal.onNext<QFileDialog>([&selected](QFileDialog *dialog) {
        selected = dialog->selectedFiles();
        dialog->reject();
    });
    // Returns only when the dialog has closed, so selected is filled by the time it is compared.
    w.chooseData();
    QVERIFY(modal.fired());
    QCOMPARE(selected, QStringList{files[2]});
}

void TestMergeWindow::theButtonsShownTogetherHaveTheirOwnKeys()
{
    // Two buttons with one Alt key: the key presses whichever Qt finds first.
    MergeWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // From the Alt letter to the text of the button that has it, so that a clash can name both
    // buttons.
    QMap<QChar, QString> owner;
    for (QAbstractButton *button : w.findChildren<QAbstractButton *>()) {
        // Hidden buttons are left out: the rule is about those on view at the same time.
        if (!button->isVisible())
            continue;
        const QString text = button->text();
        const qsizetype amp = text.indexOf(u'&');
        // Passes over texts without an ampersand, and those that end in one, where no letter
        // follows.
        if (amp < 0 || amp + 1 >= text.size())
            continue;
        // Alt+o and Alt+O are the same key.
        const QChar key = text.at(amp + 1).toUpper();
        QVERIFY2(!owner.contains(key), qPrintable(owner.value(key) + " / " + text));
        owner.insert(key, text);
    }
    // Guards against an empty success: if no buttons with keys were found, the loop would have
    // nothing to complain about.
    QVERIFY(owner.size() > 3);
}

void TestMergeWindow::aFirstRunOffersNoRecentData()
{
    MergeWindow w;
    // Shown first, since every child of a window that is not shown counts as invisible and the
    // check would prove nothing.
    w.show();
    QVERIFY(!part<QPushButton>(&w, QStringLiteral("recentDataButton"))->isVisible());
}

void TestMergeWindow::aRememberedScanThatIsGoneIsSaid()
{
    const QString file = TestSupport::writeClassList(*m_config);
    {
        // Plays an earlier run: the settings are saved before the window is built and reads them.
        // The 0 says that no resolution was given.
        MergeSettings settings;
        settings.setScanFile(m_config->filePath(QStringLiteral("gone.png")), 0);
        settings.save();
    }
    MergeWindow w;
    w.show();
    openAndWait(w, file);
    QVERIFY(!w.preview()->hasScan());
    // Said in the preview's note and not in a message box, which would stop the user at each start
    // for a picture the cards can do without.
    QVERIFY2(w.preview()->note().startsWith(QStringLiteral("上次的底图不能用：")),
             qPrintable(w.preview()->note()));
    QVERIFY(w.preview()->note().contains(QStringLiteral("gone.png")));
    // The card is still shown, on white.
    QTRY_VERIFY_WITH_TIMEOUT(!w.preview()->drawing() && !w.preview()->image().isNull(), 30000);
}

void TestMergeWindow::theMergeMessagesAreInChinese()
{
    QString problem;
    // Kept in a local for the length of the test: when it goes, the other tests see the libraries'
    // English texts again.
    const auto chinese = chineseTexts(mergeWindowLibraries(), &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    const QString file = TestSupport::writeClassList(*m_config);
    MergeWindow w;
    openAndWait(w, file);
    // Asked about all four rows, the refusal names the first bad one. The part about the value
    // itself stays in English, as the expected text shows.
    QCOMPARE(w.session().printRefusal(w.allRows()).windowText(),
             QStringLiteral("第 2 条记录（数据第 3 行）：'abc' is not a valid integer value"));
    QCOMPARE(
        label(w, "problemLabel"),
        QStringLiteral("有误的记录不能打印，第一条是 第 2 条记录（数据第 3 行）：'abc' is not a "
                       "valid integer value"));
}

void TestMergeWindow::aBadDataFileIsReportedInChinese_data()
{
    QTest::addColumn<QString>("file");    // in tests/data/merge
    QTest::addColumn<QString>("message"); // @ is the file's full name

    // In this row and the next two the extension promises one format and the content is another;
    // the message has to say what the file looks like, not only that it failed.
    QTest::newRow("a text file named .xlsx")
        << "notzip.xlsx" << QStringLiteral("@：不是 XLSX 工作簿（该文件不是 zip 压缩包）");
    QTest::newRow("an OpenDocument file named .xlsx")
        << "spreadsheet.xlsx"
        << QStringLiteral("@：不是 XLSX 工作簿（压缩包里没有工作簿；看起来是 OpenDocument 文件）");
    QTest::newRow("a workbook named .ods")
        << "workbook.ods"
        << QStringLiteral("@：不是 ODS 电子表格（压缩包里没有 content.xml；看起来是 XLSX 工作簿）");
    // A zip archive keeps its directory at the end, so that is what a file cut short lacks.
    QTest::newRow("a workbook cut in half")
        << "truncated.xlsx" << QStringLiteral("@：zip 压缩包不完整或已损坏（缺少末尾的目录）");
    QTest::newRow("an empty workbook file") << "empty.xlsx" << QStringLiteral("@：文件是空的");
    // The string table has 2 entries and the cell asks for number 99.
    QTest::newRow("a cell that names a string the workbook lacks")
        << "faults.xlsx"
        << QStringLiteral("@，工作表 badindex，单元格 A2：共享字符串“99”不在字符串表中（表中共有 2 "
                          "个）");
    QTest::newRow("a spreadsheet's header naming a field twice")
        << "faults.ods"
        << QStringLiteral("@，工作表 duplicate，单元格 C1：表头中字段“Name”出现了两次（单元格 A1 "
                          "中也有）");
    QTest::newRow("a sheet that unpacks a hundredfold")
        << "bomb.xlsx"
        << QStringLiteral(
               "@：xl/worksheets/sheet1.xml 解压后超过压缩大小的 100 倍（是 zip 炸弹？）");
    // An entity can be defined through others, so a few short lines may unfold into an enormous
    // text. The refusal comes at the declaration, before anything is expanded.
    QTest::newRow("entities that could expand without end")
        << "entities.xlsx"
        << QStringLiteral("@：xl/sharedStrings.xml 含有文档类型声明，不予读取（其中的实体可能无限"
                          "展开）");
    QTest::newRow("a picture named .csv")
        << "binary.csv" << QStringLiteral("@ 不是文本文件：其中有二进制数据");
    QTest::newRow("a workbook named .csv")
        << "sheet-renamed.csv"
        << QStringLiteral(
               "@ 不是文本文件，而是 ZIP 压缩包（也许是换了扩展名的 .xlsx 或 .ods 表格）");
    QTest::newRow("a CSV header naming a field twice")
        << "header-duplicate.csv"
        << QStringLiteral("@，第 1 行：表头中“奖项”出现了两次（第 2 和第 4 个字段）");
    // The line named is the one where the quote opens, as that is where the user has to look, and
    // not the end of the file.
    QTest::newRow("a quote that is never closed")
        << "unterminated-quote.csv"
        << QStringLiteral("@，第 3 行：引号括起的字段没有结束（在这一行开始的引号一直没有闭合）");
    QTest::newRow("a line with more values than the header")
        << "too-many-values.csv" << QStringLiteral("@，第 3 行：有 3 个值，但表头只有 2 个字段");
    QTest::newRow("a kind of file no reader takes")
        << "名单.json"
        << QStringLiteral(
               "@：本程序不能读取这种数据文件（能读取的是 .csv、.tsv、.txt、.xlsx、.xlsm、"
               ".ods、.xls、.et、.db、.sqlite 和 .sqlite3 文件）");
}

// Through the window's own reader, on its reading thread, as a user opens
// the file.
void TestMergeWindow::aBadDataFileIsReportedInChinese()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    QString problem;
    const auto chinese = chineseTexts(mergeWindowLibraries(), &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // Made absolute because the message gives the file's full name, which takes the place of @
    // below.
    const QString path =
        QFileInfo(TestSupport::dataPath(QStringLiteral("merge/") + file)).absoluteFilePath();
    MergeWindow w;
    w.show();
    ModalHelper modal;
    QString caption, text;
    recordNextReport(modal, caption, text);
    w.openData(path);
    QTRY_VERIFY_WITH_TIMEOUT(modal.fired(), 30000);
    // The report ends every message with a full stop.
    QCOMPARE(text, QString(message).replace(u'@', path) + u'.');
    QCOMPARE(w.model()->rowCount(), 0);
    // The status line has the bare file name, unlike the report with its whole path.
    QCOMPARE(label(w, "statusLabel"),
             QStringLiteral("%1 读取失败").arg(QFileInfo(path).fileName()));
}

void TestMergeWindow::theStatusLineNamesTheSheetRead()
{
    // Called for the layout it writes; its data file is not opened here.
    TestSupport::writeClassList(*m_config);
    // One sheet row with a single cell in column A. The text stands in the cell itself, so no
    // table of shared strings is needed. name goes into the XML as it is and must not contain < or
    // &.
    const auto row = [](int number, const char *name) {
        const QByteArray r = QByteArray::number(number);
        return "<row r=\"" + r + "\"><c r=\"A" + r + "\" t=\"inlineStr\"><is><t>" + name +
               "</t></is></c></row>";
    };
    // Left on its second sheet, whose row 3 is hidden.
    QByteArray roster = row(1, "姓名") + row(2, "张三") + row(3, "李四") + row(4, "王五");
    // Searches for exactly the text row() builds; if that changes, this must follow, or row 3
    // stays visible.
    roster.replace("<row r=\"3\">", "<row r=\"3\" hidden=\"1\">");
    const QString file = m_config->filePath(QStringLiteral("班级.xlsx"));
    // activeTab counts from 0, so 1 is the second sheet, 名单.
    TestSupport::writeFile(
        file, SheetMaker::xlsx(
                  {.sheets = {{"旧表", row(1, "名字")}, {"名单", roster}},
                   .workbookExtra = "<bookViews><workbookView activeTab=\"1\"/></bookViews>"}));
    MergeWindow w;
    openAndWait(w, file);
    // Of the four rows the first is the header and the third is hidden, which leaves 张三 and 王五.
    // The sheet is named because the workbook has another that was not read.
    QCOMPARE(label(w, "statusLabel"), QStringLiteral("班级.xlsx，工作表 名单：共 2 条记录"));
}

// Supplies main() with a QApplication, which the widgets need. The .moc file is included below
// because the class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TestMergeWindow)
#include "test_mergewindow.moc"
