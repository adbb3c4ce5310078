// The merge window on a class list with a title above its field names
// (tests/data/header/make-header.py writes it, as a spreadsheet saves it):
// the title is passed over and the window says so, and 表头行 reads the data
// again from the row the user chooses.
#include "Application.h"
#include "ChineseTexts.h"
#include "GeneratedSource.h"
#include "MergeWindow.h"
#include "ModalHelper.h"
#include "RecordTableModel.h"
#include "Settings.h"
#include "TestSupport.h"
#include "WidgetParts.h"

#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QSpinBox>
#include <QtTest>

using TestSupport::part;

namespace {

// The ending goes in without its dot: "xlsx" gives header/title.xlsx. The path is made absolute
// because the error text checked further down starts with it.
QString titleFile(const QString &ending)
{
    return QFileInfo(TestSupport::dataPath(QStringLiteral("header/title.") + ending))
        .absoluteFilePath();
}

// Found by object name, so renaming the label in the window breaks these tests at run time, not
// when compiling.
QLabel *titleNote(MergeWindow &w)
{
    return part<QLabel>(&w, QStringLiteral("titleRowLabel"));
}

QSpinBox *headerRowBox(MergeWindow &w)
{
    return part<QSpinBox>(&w, QStringLiteral("headerRowBox"));
}

// Rows are read from top to bottom, so comparing the list checks the number and order of the
// records as well as their names.
QStringList firstColumn(MergeWindow &w)
{
    QStringList texts;
    for (int row = 0; row < w.model()->rowCount(); ++row)
        texts << w.model()->data(w.model()->index(row, 0)).toString();
    return texts;
}

} // namespace

class TestMergeWindowHeader : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs initTestCase() once, but init() and cleanup() around each test function and
    // around each data row of one.
    void initTestCase();
    void init();
    void cleanup();
    void aTitleRowIsPassedOverAndSaid_data();
    void aTitleRowIsPassedOverAndSaid();
    void anotherHeaderRowReadsTheDataAgain();
    void aFileWithoutATitleShowsRowOne();

private:
    void openAndWait(MergeWindow &w, const QString &file);

    // Made anew in init() and dropped in cleanup(), so settings don't pass from one test to the
    // next.
    std::unique_ptr<TestSupport::ConfigHome> m_config;
    // Kept for the whole run, as the tests compare the window's Chinese texts.
    std::unique_ptr<Translations> m_windowTexts;
};

void TestMergeWindowHeader::initTestCase()
{
    QString problem;
    m_windowTexts = chineseTexts({QStringLiteral("mergeui")}, &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    Application::setTitle(QStringLiteral("『Velmora』V2.2"));
}

// The settings file is written here because the tests construct their windows only after init()
// has returned.
void TestMergeWindowHeader::init()
{
    m_config = std::make_unique<TestSupport::ConfigHome>();
    TestSupport::writeFile(m_config->filePath(QStringLiteral("velmini")),
                           "[config]\nline02=1\nx02=50\ny02=60\n");
}

void TestMergeWindowHeader::cleanup()
{
    m_config.reset();
}

// Loading may still be going on when openData() returns, so this runs the event loop until it
// ends, for at most 30 seconds.
void TestMergeWindowHeader::openAndWait(MergeWindow &w, const QString &file)
{
    w.openData(file);
    QTRY_VERIFY_WITH_TIMEOUT(!w.loading(), 30000);
}

void TestMergeWindowHeader::aTitleRowIsPassedOverAndSaid_data()
{
    // The column names must match the QFETCH names in the test.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QStringList>("names");
    const QString titled = QStringLiteral("字段：姓名，学校，奖项，日期");
    const QStringList students{"张三", "李四", "王五"};
    QTest::newRow("an XLSX workbook saved by an office suite")
        << titleFile(QStringLiteral("xlsx")) << titled << students;
    QTest::newRow("an ODS spreadsheet saved by an office suite")
        << titleFile(QStringLiteral("ods")) << titled << students;
    QTest::newRow("a CSV file as a spreadsheet exports it")
        << titleFile(QStringLiteral("csv")) << titled << students;
    // Saved on its second sheet, the title merged across, rows hidden
    // (tests/data/visible/make-visible.py): the rows Calc shows.
    const QString listed = QStringLiteral("字段：姓名，班级，生日，分数，得分率");
    // 钱二 stands twice because two rows carry that name and both must be kept.
    const QStringList shown{"张三", "李四", "赵六", "吴九", "钱二", "钱二"};
    for (const char *ending : {"xlsx", "ods", "xls"})
        QTest::addRow("a list Calc saved as .%s, with rows hidden and filtered out", ending)
            << QFileInfo(TestSupport::dataPath(QStringLiteral("visible/visible.") +
                                               QLatin1StringView(ending)))
                   .absoluteFilePath()
            << listed << shown;
}

void TestMergeWindowHeader::aTitleRowIsPassedOverAndSaid()
{
    QFETCH(QString, file);
    QFETCH(QString, fields);
    QFETCH(QStringList, names);
    MergeWindow w;
    // isVisible() is false for a child of a window that isn't shown, so the checks on the note
    // need this.
    w.show();
    openAndWait(w, file);
    QCOMPARE(part<QLabel>(&w, QStringLiteral("fieldsLabel"))->text(), fields);
    QCOMPARE(firstColumn(w), names);
    QVERIFY(titleNote(w)->isVisible());
    QCOMPARE(titleNote(w)->text(), QStringLiteral("第 1 行是标题，表头取第 2 行"));
    QVERIFY(headerRowBox(w)->isEnabled());
    // Rows count from 1: the title is row 1, the field names row 2.
    QCOMPARE(headerRowBox(w)->value(), 2);
}

void TestMergeWindowHeader::anotherHeaderRowReadsTheDataAgain()
{
    MergeWindow w;
    w.show();
    openAndWait(w, titleFile(QStringLiteral("xlsx")));

    // Row 3 names the fields by the first record's values; two records are left.
    headerRowBox(w)->setValue(3);
    // The old read left three rows, and loading may not have begun yet. Waiting for two rows as
    // well proves that the new read is done.
    QTRY_VERIFY_WITH_TIMEOUT(!w.loading() && w.model()->rowCount() == 2, 30000);
    QCOMPARE(w.model()->header(), (QStringList{"张三", "第一中学", "一等奖", "2026/1/5"}));
    QCOMPARE(firstColumn(w), (QStringList{"李四", "王五"}));
    QCOMPARE(headerRowBox(w)->value(), 3);
    QVERIFY(!titleNote(w)->isVisible());

    // Row 1, the title, as the header: the row of names below it overruns it.
    ModalHelper modal;
    QString text;
    // Set up before the row changes, so that a handler is ready to close the message box. The text
    // is copied out because the box is gone by the time it is compared.
    modal.onNext<QMessageBox>([&text](QMessageBox *box) {
        text = box->text();
        box->accept();
    });
    headerRowBox(w)->setValue(1);
    QTRY_VERIFY_WITH_TIMEOUT(modal.fired(), 30000);
    // The title fills only A1, so the header has one field, and B2 is the first value with no
    // field above it.
    QCOMPARE(text, titleFile(QStringLiteral("xlsx")) +
                       QStringLiteral(", sheet title, cell B2: a value beyond the header's 1 "
                                      "fields."));
    // The two records of the read before must not stay in the table.
    QCOMPARE(w.model()->rowCount(), 0);
    // The row can be chosen again after a read that failed.
    QVERIFY(headerRowBox(w)->isEnabled());
    QCOMPARE(headerRowBox(w)->value(), 1);

    headerRowBox(w)->setValue(2);
    // The failed read left no rows, so three rows can only come from this read.
    QTRY_VERIFY_WITH_TIMEOUT(!w.loading() && w.model()->rowCount() == 3, 30000);
    QCOMPARE(w.model()->header(), (QStringList{"姓名", "学校", "奖项", "日期"}));
    // Asked for, the row is no title passed over.
    QVERIFY(!titleNote(w)->isVisible());

    // Another file is looked at afresh.
    openAndWait(w, titleFile(QStringLiteral("csv")));
    QCOMPARE(w.model()->rowCount(), 3);
    // Three rows and header row 2 also held before this file was opened. The note coming back is
    // what shows that the earlier choice was dropped.
    QVERIFY(titleNote(w)->isVisible());
    QCOMPARE(headerRowBox(w)->value(), 2);
}

void TestMergeWindowHeader::aFileWithoutATitleShowsRowOne()
{
    MergeWindow w;
    w.show();
    // With no file open there is no row to choose.
    QVERIFY(!headerRowBox(w)->isEnabled());
    // The opener ignores the path and supplies two fields and four records, so 名单.csv need not
    // exist. It must be set before the file is opened.
    w.setSourceOpener([](const QString &) {
        return std::make_unique<GeneratedSource>(
            QStringList{QStringLiteral("姓名"), QStringLiteral("班级")}, 4);
    });
    openAndWait(w, QStringLiteral("/data/名单.csv"));
    QCOMPARE(w.model()->rowCount(), 4);
    QVERIFY(headerRowBox(w)->isEnabled());
    QCOMPARE(headerRowBox(w)->value(), 1);
    QVERIFY(!titleNote(w)->isVisible());
}

QTEST_MAIN(TestMergeWindowHeader)
#include "test_mergewindow_header.moc"
