// Printing from the merge window in-process, on a recording printer: the
// print dialog's choices (all or selected records, one job or one per card,
// copies), a bad record refusing the print with the first reason while the
// dialog stays, the progress dialog's cancel stopping before the next page,
// a failing printer, and the summary following the print's CUPS jobs; the
// journal of print runs, shown as 打印记录 and continued from after a restart.
#include "Application.h"
#include "ChineseTexts.h"
#include "Gbk.h"
#include "MergePrintDialog.h"
#include "MergeWindow.h"
#include "ModalHelper.h"
#include "PrintJournalDialog.h"
#include "PrintProgressDialog.h"
#include "PrintTarget.h"
#include "RecordTableModel.h"
#include "RecordingPrinter.h"
#include "TestSupport.h"
#include "WidgetParts.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSemaphore>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>
#include <cmath>

using TestSupport::part;

namespace {

// Milliseconds, so 30 s, as the upper limit of the QTRY checks. Those macros keep running the
// event loop and stop as soon as their condition holds, so a generous limit costs time only when a
// check fails.
constexpr int Wait = 30000;

// The recording printer as the window's target.
class RecordingTarget : public PrintTarget
{
public:
    // Keeps a reference, not a copy, so the printer must outlive the target, and a test that
    // changes the printer's hooks changes what the window prints on.
    explicit RecordingTarget(RecordingPrinter &printer) : m_printer(printer) {}
    PrinterDevice &device() override { return m_printer; }
    QString description() const override { return QStringLiteral("测试打印机"); }
    QString outputFile() const override { return output; }
    // A target that names an output file has no queue. The tests set output to act as a PDF
    // printer and leave it empty to act as the queue "office", the name the expected job texts
    // carry.
    QString queueName() const override
    {
        return output.isEmpty() ? QStringLiteral("office") : QString();
    }
    QList<PrintJob> jobs() const override { return handed; }
    // Stands in for asking the print server. With no follow set, the jobs come back just as they
    // were handed in, so their states never change.
    QList<PrintJob> jobStates(const QList<PrintJob> &jobs) const override
    {
        return follow ? follow(jobs) : jobs;
    }
    QueueReport queueReport() const override { return report; }
    // Only notes the request and changes no job's state. A test that wants the cancel to take
    // effect lets its follow look into cancelled and report those jobs as Cancelled.
    void cancelJobs(const QList<PrintJob> &jobs) override { cancelled += jobs; }
    void holdDocument() override { ++holds; }

    // The file the printer writes, as a PDF target names it.
    QString output;
    // The queue as the print server would describe it, the jobs handed to
    // it, what it says of them, and what was asked of it.
    QueueReport report;
    QList<PrintJob> handed;
    std::function<QList<PrintJob>(const QList<PrintJob> &)> follow;
    QList<PrintJob> cancelled;
    int holds = 0;

private:
    RecordingPrinter &m_printer;
};

// What a dialog showed when it was dealt with.
struct Seen
{
    // The message box's text, or the progress dialog's summary label, depending on which helper
    // below filled it. The caption is likewise the window title of either one; rate and count are
    // set by closeWhenDone alone.
    QString text;
    QString caption;
    QString rate;
    QString count;
};

// Confirms the next error report, keeping what it said.
void confirmNextReport(ModalHelper &modal, Seen &seen)
{
    // This only registers the handler, so call it before the action that raises the box: a modal
    // box blocks that action until someone closes it. The Seen is captured by reference and must
    // live until the box has been handled.
    modal.onNext<QMessageBox>([&seen](QMessageBox *box) {
        seen.caption = box->windowTitle();
        seen.text = box->text();
        box->accept();
    });
}

// Waits in the progress dialog until its print has ended, keeps its summary
// and closes it.
void closeWhenDone(ModalHelper &modal, Seen &summary)
{
    // As with confirmNextReport, register this before the print starts. The summary is filled
    // while the dialog is up, so read it only after the helper has fired.
    modal.onNext<PrintProgressDialog>([&summary](PrintProgressDialog *progress) {
        // A failed check below must not leave the dialog up for ever.
        const std::unique_ptr<QDialog, void (*)(QDialog *)> closing(
            progress, [](QDialog *d) { d->done(QDialog::Rejected); });
        QTRY_VERIFY_WITH_TIMEOUT(!progress->running(), Wait);
        summary.text = part<QLabel>(progress, QStringLiteral("summaryLabel"))->text();
        summary.caption = progress->windowTitle();
        summary.rate = part<QLabel>(progress, QStringLiteral("rateLabel"))->text();
        summary.count = part<QLabel>(progress, QStringLiteral("progressLabel"))->text();
        // Once the print has ended, the button named cancelButton closes the dialog. While the
        // print runs, the same button cancels it, which is why the wait above has to come first.
        QTest::mouseClick(part<QPushButton>(progress, QStringLiteral("cancelButton")),
                          Qt::LeftButton);
    });
}

} // namespace

// Each test drives the real merge window through its dialogs and then compares what the recording
// printer noted. The dialogs are modal and block the click that opens them, so a test first
// registers ModalHelper handlers for what will come up, then presses the button, and checks
// fired() afterwards. Checks inside a handler return only from that handler; the test function
// itself goes on, with the failure recorded.
class TestMergePrint : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyRecordAsOneJob();
    void selectedRecordsOneJobEach_data();
    void selectedRecordsOneJobEach();
    void aBadRecordRefusesThePrintAndTheDialogStays();
    void nothingToPrintIsSaidBeforeTheDialog();
    void aPdfIsNotPrintedOverAFileInUse_data();
    void aPdfIsNotPrintedOverAFileInUse();
    void cancelStopsBeforeTheNextPage();
    void aFailingPrinterIsReportedWithWhatWentOut();
    void theSummaryFollowsThePrintsJobs();
    void warningsAreShownAndAskedAboutOnce_data();
    void warningsAreShownAndAskedAboutOnce();
    void aStoppedQueueIsShownAndAskedAbout_data();
    void aStoppedQueueIsShownAndAskedAbout();
    void aQueueThatTakesNoJobsRefusesThePrint();
    void aStoppedJobIsFollowedUntilItPrints();
    void cancelCancelsTheQueuedJobsAndResumePrintsTheRest();
    void reprintPrintsTheSelectedRecords();
    void aRunIsContinuedFromThePrintRunsAfterARestart();
    void aRunWhoseDataIsGoneIsNotContinued();
    void aSheetOfSeveralCardsStartsAtThePlaceChosen_data();
    void aSheetOfSeveralCardsStartsAtThePlaceChosen();

private:
    // Opens the class list; bad = which records get an X that is no number.
    void openClassList(const QSet<int> &bad = {});
    // Presses 打印 in the main window and deals with the print dialog.
    void print(const std::function<void(MergePrintDialog *)> &choose);

    std::unique_ptr<TestSupport::ConfigHome> m_config;
    // The window's own texts and the words for jobs' states, in Chinese.
    std::unique_ptr<Translations> m_windowTexts;
    // Rebuilt by init for each test or data row. Tests that need a fresh start, such as a restart
    // of the program or another layout, replace it themselves.
    std::unique_ptr<MergeWindow> m_window;
    // Declared before m_target because the target is built with a reference to it.
    RecordingPrinter m_printer;
    RecordingTarget m_target{m_printer};
};

void TestMergePrint::initTestCase()
{
    QString problem;
    // Kept in a member so that these translations last for all tests. The "merge" texts are left
    // out on purpose of this list: tests that expect Chinese from the merging library load them
    // for themselves, and the others see its English messages.
    m_windowTexts =
        chineseTexts({QStringLiteral("mergeui"), QStringLiteral("platform-gui")}, &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // The refusals and errors are expected to carry this title as their caption, so the tests
    // compare against the same string.
    Application::setTitle(QStringLiteral("『Velmora』V2.2"));
}

void TestMergePrint::init()
{
    // A new ConfigHome for each test or data row, so no layout, data file or journal carries over
    // from the one before.
    m_config = std::make_unique<TestSupport::ConfigHome>();
    // Each test's print runs in a journal of its own.
    qputenv("XDG_DATA_HOME", m_config->filePath(QStringLiteral("data")).toLocal8Bit());
    TestSupport::writeFile(m_config->filePath(QStringLiteral("velmini")),
                           "[config]\nline01=0\nline02=1\nx02={x}\ny02=60\nw02=" +
                               Gbk::encode(QStringLiteral("{姓名}")) + "\n");
    // Assigning a new printer drops the recorded calls, any failure set up and the onCall hook,
    // which may refer to locals of the previous test. The object stays the same one, so m_target's
    // reference still holds.
    m_printer = RecordingPrinter();
    m_target.report = {};
    m_target.handed.clear();
    // The previous test's follow may capture that test's locals by reference, so it must go before
    // anything asks for job states again. The output field is not reset here; the test that sets
    // it clears it itself.
    m_target.follow = {};
    m_target.cancelled.clear();
    m_target.holds = 0;
    m_window = std::make_unique<MergeWindow>();
    m_window->setPrintTarget(&m_target);
    m_window->show();
}

void TestMergePrint::cleanup()
{
    // The window goes first, while the target it was given and the configuration folder still
    // exist. Left to the members' own order of destruction, it would outlast m_target, which is
    // declared after it.
    m_window.reset();
    m_config.reset();
}

void TestMergePrint::openClassList(const QSet<int> &bad)
{
    const QStringList names{"张三", "李四", "王五", "赵六"};
    QString csv = QStringLiteral("姓名,x\n");
    for (int i = 0; i < names.size(); ++i)
        csv += names.at(i) +
               (bad.contains(i + 1) ? QStringLiteral(",abc\n") : QStringLiteral(",50\n"));
    const QString file = m_config->filePath(QStringLiteral("名单.csv"));
    TestSupport::writeFile(file, csv.toUtf8());
    m_window->openData(file);
    // Loading goes on after openData returns, so the row count means something only once loading()
    // is false.
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->loading(), Wait);
    QCOMPARE(m_window->model()->rowCount(), 4);
}

void TestMergePrint::print(const std::function<void(MergePrintDialog *)> &choose)
{
    ModalHelper dialog;
    // Registered before the click because the click does not return until the print dialog has
    // closed. By then a progress dialog opened from it has been dealt with too, so callers can
    // check their own helpers straight after print().
    dialog.onNext<MergePrintDialog>([choose](MergePrintDialog *d) { choose(d); });
    QTest::mouseClick(part<QPushButton>(m_window.get(), QStringLiteral("printButton")),
                      Qt::LeftButton);
    QVERIFY(dialog.fired());
}

void TestMergePrint::everyRecordAsOneJob()
{
    openClassList();
    ModalHelper progress;
    Seen summary;
    // Must be set up before print(): the progress dialog comes up while the click inside print()
    // is still waiting.
    closeWhenDone(progress, summary);
    QString where;
    print([&where](MergePrintDialog *d) {
        where = part<QLabel>(d, QStringLiteral("destinationLabel"))->text();
        QVERIFY(!part<QPushButton>(d, QStringLiteral("printerSetupButton"))->isVisible());
        // Enter prints, the dialog's default.
        QTest::keyClick(d, Qt::Key_Return);
    });
    QVERIFY(progress.fired());
    QCOMPARE(where, QStringLiteral("测试打印机"));
    QCOMPARE(m_printer.texts(), (QStringList{"张三", "李四", "王五", "赵六"}));
    QCOMPARE(m_printer.calls.count(QStringLiteral("BeginDoc")), 1);
    // BeginDoc opens the first page by itself, so four cards on a page each need only 4 - 1 = 3
    // NewPage calls.
    QCOMPARE(m_printer.calls.count(QStringLiteral("NewPage")), 3);
    QCOMPARE(m_printer.calls.count(QStringLiteral("EndDoc")), 1);
    QCOMPARE(summary.caption, QStringLiteral("打印结束"));
    // The time taken differs from run to run, so only the start of the summary is compared.
    QVERIFY2(summary.text.startsWith(QStringLiteral("已打印 4 张，用时 ")),
             qPrintable(summary.text));
    // The count that ran while sending says what became of the cards.
    QCOMPARE(summary.count, QStringLiteral("已打印 4 / 4 张"));
    // Nothing is left to wait for, and a rate of cards means nothing to a
    // clerk: the summary's time is all.
    QCOMPARE(summary.rate, QString());
}

void TestMergePrint::selectedRecordsOneJobEach_data()
{
    QTest::addColumn<int>("copies");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("one copy") << 1 << QStringList{"李四", "赵六"};
    QTest::newRow("two copies each") << 2 << QStringList{"李四", "李四", "赵六", "赵六"};
}

void TestMergePrint::selectedRecordsOneJobEach()
{
    QFETCH(int, copies);
    QFETCH(QStringList, texts);
    openClassList();
    auto *table = part<QTableView>(m_window.get(), QStringLiteral("recordTable"));
    // Rows count from 0, so this selects record 4 and then record 2. The expected texts have 李四
    // before 赵六: the print follows the order of the records, not the order of selection.
    for (int row : {3, 1})
        table->selectionModel()->select(m_window->model()->index(row, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ModalHelper progress;
    Seen summary;
    closeWhenDone(progress, summary);
    print([copies](MergePrintDialog *d) {
        auto *selected = part<QRadioButton>(d, QStringLiteral("selectedRecords"));
        QCOMPARE(selected->text(), QStringLiteral("所选记录（2 条）(&S)"));
        selected->setChecked(true);
        part<QRadioButton>(d, QStringLiteral("jobPerCard"))->setChecked(true);
        part<QSpinBox>(d, QStringLiteral("copies"))->setValue(copies);
        QTest::mouseClick(part<QPushButton>(d, QStringLiteral("printButton")), Qt::LeftButton);
    });
    QVERIFY(progress.fired());
    QCOMPARE(m_printer.texts(), texts);
    // A job for each card, its copies inside it.
    QCOMPARE(m_printer.calls.count(QStringLiteral("BeginDoc")), 2);
    QCOMPARE(m_printer.calls.count(QStringLiteral("EndDoc")), 2);
    // Within a job, each copy after the first needs a page of its own. Two copies give 2 * (2 - 1)
    // = 2 NewPage calls over the two jobs; one copy gives none.
    QCOMPARE(m_printer.calls.count(QStringLiteral("NewPage")), 2 * (copies - 1));
    // The summary counts printed cards, not records: two records in two copies are 4.
    QVERIFY2(summary.text.startsWith(QStringLiteral("已打印 %1 张").arg(2 * copies)),
             qPrintable(summary.text));
}

void TestMergePrint::aBadRecordRefusesThePrintAndTheDialogStays()
{
    // Two bad records, so that the test can tell that only the first one's reason is reported.
    openClassList({2, 4});
    auto *table = part<QTableView>(m_window.get(), QStringLiteral("recordTable"));
    // Row 2 is record 3, 王五, which is good. The selection is made before the dialog opens, yet the
    // first press below still covers all records, since selecting a row does not change the
    // dialog's starting choice here.
    table->selectionModel()->select(m_window->model()->index(2, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ModalHelper report, progress;
    Seen refusal, summary;
    bool stayed = false;
    print([&](MergePrintDialog *d) {
        // Registered inside the print dialog's handler, right before the press that raises the
        // box. That press returns only once the box has been accepted, so fired() and the dialog's
        // visibility can be read on the next lines.
        confirmNextReport(report, refusal);
        QTest::mouseClick(part<QPushButton>(d, QStringLiteral("printButton")), Qt::LeftButton);
        QVERIFY(report.fired());
        stayed = d->isVisible();
        // Only the good record: it prints.
        closeWhenDone(progress, summary);
        part<QRadioButton>(d, QStringLiteral("selectedRecords"))->setChecked(true);
        QTest::mouseClick(part<QPushButton>(d, QStringLiteral("printButton")), Qt::LeftButton);
    });
    QCOMPARE(refusal.caption, QStringLiteral("『Velmora』V2.2"));
    QCOMPARE(refusal.text,
             QStringLiteral("Record 2 (data line 3): 'abc' is not a valid integer value."));
    QVERIFY(stayed);
    QVERIFY(progress.fired());
    // Only the second attempt reached the printer; the refused one left no text behind, not even
    // that of the good record 1.
    QCOMPARE(m_printer.texts(), QStringList{"王五"});
}

void TestMergePrint::nothingToPrintIsSaidBeforeTheDialog()
{
    // The refusal is the session's, in merging's words.
    QString problem;
    // The returned object has to stay alive to the end of the test; the refusal is worded while it
    // exists. The window comes from init with no data file open, which is the case under test.
    const auto chinese = chineseTexts({QStringLiteral("merge")}, &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    ModalHelper report, dialog;
    Seen refusal;
    confirmNextReport(report, refusal);
    QTest::mouseClick(part<QPushButton>(m_window.get(), QStringLiteral("printButton")),
                      Qt::LeftButton);
    QVERIFY(report.fired());
    QCOMPARE(refusal.text, QStringLiteral("请先打开数据文件."));
    QVERIFY(m_printer.calls.isEmpty());
}

void TestMergePrint::aPdfIsNotPrintedOverAFileInUse_data()
{
    // The name the PDF is given, in the config folder, and what it is.
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("what");
    QTest::newRow("the data") << "名单.csv"
                              << "正在使用的数据文件";
    // The link has another name but leads to the same file, so comparing path strings would not be
    // enough to refuse it.
    QTest::newRow("the data through a link") << "链接.csv"
                                             << "正在使用的数据文件";
    QTest::newRow("the scan") << "底图.png"
                              << "预览所用的底图";
    QTest::newRow("the layout") << "velmini"
                                << "主窗口的版式文件";
}

void TestMergePrint::aPdfIsNotPrintedOverAFileInUse()
{
    QFETCH(QString, output);
    QFETCH(QString, what);
    openClassList();
    const QString scan = m_config->filePath(QStringLiteral("底图.png"));
    // The scan has to be a readable image file, as the window is told to use it below. Its content
    // does not matter to the test.
    QImage blank(60, 40, QImage::Format_RGB32);
    blank.fill(Qt::white);
    QVERIFY(blank.save(scan));
    m_window->useScan(scan, 100);
    QVERIFY(QFile::link(m_config->filePath(QStringLiteral("名单.csv")),
                        m_config->filePath(QStringLiteral("链接.csv"))));
    const QString pdf = m_config->filePath(output);
    // Read before the print is tried, so that the last check can show the file kept its bytes. For
    // the link, this reads the data file behind it.
    const QByteArray before = TestSupport::readFile(pdf);
    m_target.output = pdf;

    ModalHelper report;
    Seen refusal;
    bool stayed = false;
    print([&](MergePrintDialog *d) {
        confirmNextReport(report, refusal);
        QTest::keyClick(d, Qt::Key_Return);
        QVERIFY(report.fired());
        stayed = d->isVisible();
        // After the refusal the print dialog is still open, and print() would not return until it
        // is closed.
        d->reject();
    });
    // Cleared before the first check that could end the test early, because init does not reset it
    // and the next test would otherwise print to a file.
    m_target.output.clear();
    QCOMPARE(refusal.caption, QStringLiteral("『Velmora』V2.2"));
    QCOMPARE(refusal.text, QStringLiteral("不能打印到 %1：它是%2，打印会把它覆盖.").arg(pdf, what));
    QVERIFY(stayed);
    QVERIFY(m_printer.calls.isEmpty());
    QCOMPARE(TestSupport::readFile(pdf), before);
}

void TestMergePrint::cancelStopsBeforeTheNextPage()
{
    openClassList();
    // The printer holds the second card's text until the cancel is in.
    QSemaphore reached, proceed;
    // The hook runs where the pages are drawn, apart from the event loop: it can block on proceed
    // while the dialog goes on updating and takes the click.
    m_printer.onCall = [&](const QString &entry) {
        if (entry.endsWith(QStringLiteral(" 李四"))) {
            reached.release();
            proceed.acquire();
        }
    };
    ModalHelper progress;
    Seen summary;
    progress.onNext<PrintProgressDialog>([&](PrintProgressDialog *p) {
        // However this ends, the printer is let go.
        const std::unique_ptr<QSemaphore, void (*)(QSemaphore *)> letGo(
            &proceed, [](QSemaphore *s) { s->release(); });
        // Polled rather than acquired, since acquire would stop the event loop that keeps the
        // dialog alive. From here on the second card is being drawn and the printer is held.
        QTRY_VERIFY_WITH_TIMEOUT(reached.available() > 0, Wait);
        // Half the cards in far less than a minute: the rest in as little.
        QTRY_COMPARE_WITH_TIMEOUT(part<QLabel>(p, QStringLiteral("rateLabel"))->text(),
                                  QStringLiteral("还需不到 1 分钟"), Wait);
        QTest::mouseClick(part<QPushButton>(p, QStringLiteral("cancelButton")), Qt::LeftButton);
        // Still there: it closes only once it has said what went out.
        QVERIFY(p->isVisible());
        QVERIFY(p->running());
        // Only now may the second card finish. The cancel is already in, so the print stops before
        // the third card's page.
        proceed.release();
        QTRY_VERIFY_WITH_TIMEOUT(!p->running(), Wait);
        summary.text = part<QLabel>(p, QStringLiteral("summaryLabel"))->text();
        summary.rate = part<QLabel>(p, QStringLiteral("rateLabel"))->text();
        QVERIFY(p->outcome().cancelled);
        // The print has ended, so this second press closes the dialog instead of cancelling.
        QTest::mouseClick(part<QPushButton>(p, QStringLiteral("cancelButton")), Qt::LeftButton);
    });
    print([](MergePrintDialog *d) { QTest::keyClick(d, Qt::Key_Return); });
    QVERIFY(progress.fired());
    QCOMPARE(m_printer.texts(), (QStringList{"张三", "李四"}));
    // A cancelled print still ends its document properly, so the cards drawn before the cancel go
    // out.
    QCOMPARE(m_printer.calls.last(), QStringLiteral("EndDoc"));
    QCOMPARE(summary.text, QStringLiteral("已取消：取消前的 2 张已送出，其余 2 张没有打印。"));
    QCOMPARE(summary.rate, QString());
}

void TestMergePrint::aFailingPrinterIsReportedWithWhatWentOut()
{
    openClassList();
    // The first NewPage comes between card 1 and card 2, so exactly one card is out when the
    // printer fails.
    m_printer.failOn(QStringLiteral("NewPage"), QStringLiteral("The printer is out of paper"));
    // The error report may come up before the progress dialog is seen.
    ModalHelper progress, report;
    Seen summary, error;
    confirmNextReport(report, error);
    closeWhenDone(progress, summary);
    print([](MergePrintDialog *d) { QTest::keyClick(d, Qt::Key_Return); });
    QVERIFY(progress.fired());
    QCOMPARE(error.caption, QStringLiteral("『Velmora』V2.2"));
    // The error box ends the printer's reason with a full stop; the summary below quotes the same
    // reason without one.
    QCOMPARE(error.text, QStringLiteral("The printer is out of paper."));
    QCOMPARE(summary.text, QStringLiteral("打印失败：The printer is out of paper\n"
                                          "出错前的 1 张已送出，其余 3 张没有打印。"));
    // The page that could not start ended the document with the card before
    // it; nothing ends it a second time.
    QCOMPARE(m_printer.calls.last(), QStringLiteral("NewPage"));
    QCOMPARE(m_printer.calls.count(QStringLiteral("EndDoc")), 0);
}

void TestMergePrint::theSummaryFollowsThePrintsJobs()
{
    // Jobs of an earlier print are not this one's; this one's are followed
    // until CUPS is done with them.
    const PrintJob earlier{7, QStringLiteral("office"), PrintJob::State::Completed, {}};
    QList<PrintJob> handed{earlier};
    int asked = 0;
    // The first time it is asked, every job is still printing. From the second time on, job 8 is
    // completed and job 9 is stopped with a reason, so the final texts can appear only if the
    // dialog asks again.
    const auto follow = [&asked](const QList<PrintJob> &jobs) {
        QList<PrintJob> states = jobs;
        for (PrintJob &job : states) {
            job.state = asked == 0 ? PrintJob::State::Processing : PrintJob::State::Completed;
            if (job.id == 9 && asked > 0) {
                job.state = PrintJob::State::Stopped;
                job.reason = QStringLiteral("the printer is stopped");
            }
        }
        ++asked;
        return states;
    };
    RecordingPrinter printer;
    printer.onCall = [&handed](const QString &entry) {
        // A finished document becomes a job. The list already holds the earlier job, so the ids
        // come out as 8 + 1 - 1 = 8 and then 8 + 2 - 1 = 9.
        if (entry == QLatin1String("EndDoc"))
            handed.append(PrintJob{8 + int(handed.size()) - 1, QStringLiteral("office"), {}, {}});
    };
    TCardLayout layout;
    layout.line(1).Text = QStringLiteral("{姓名}");
    const CardMerge merge(layout, {QStringLiteral("姓名")});
    BatchOptions options;
    options.jobPerCard = true;
    PrintProgressDialog dialog;
    // Started directly, without the window or a modal loop, so the QTRY waits below are what keeps
    // the dialog's events running. The two callbacks tell it which jobs were handed over and how
    // they stand.
    dialog.start(
        merge, {{MergeValue{QStringLiteral("张三"), {}}}, {MergeValue{QStringLiteral("李四"), {}}}},
        printer, options, [&handed] { return handed; }, follow);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.running(), Wait);
    // The sending has ended by now, but the jobs are followed for longer. A stopped job does not
    // keep jobsFinished() from becoming true, as job 9 shows.
    QTRY_VERIFY_WITH_TIMEOUT(dialog.jobsFinished(), Wait);
    auto *list = part<QListWidget>(&dialog, QStringLiteral("jobList"));
    // Two and not three: job 7 was in the list before the print began and is left out.
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), QStringLiteral("作业 office-8：已打印"));
    QCOMPARE(list->item(1)->text(),
             QStringLiteral("作业 office-9：已停止（the printer is stopped）"));
    QVERIFY(asked >= 2);
}

void TestMergePrint::warningsAreShownAndAskedAboutOnce_data()
{
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QStringList>("printed");
    QTest::newRow("printed once the clerk says yes")
        << true << QStringList{"张三", "一等奖", "李四", "", "王五", "三等奖"};
    QTest::newRow("nothing printed when the clerk says no, and the print dialog stays")
        << false << QStringList{};
}

void TestMergePrint::warningsAreShownAndAskedAboutOnce()
{
    QFETCH(bool, answer);
    QFETCH(QStringList, printed);
    // The merging library's words too, as the program has them.
    QString problem;
    const auto mergeTexts = chineseTexts({QStringLiteral("merge")}, &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // Line 3's face is not installed; 李四 has no award, so his line 3
    // prints nothing, in no face.
    TestSupport::writeFile(m_config->filePath(QStringLiteral("velmini")),
                           "[config]\nline01=0\nline02=1\nx02=50\ny02=60\nw02=" +
                               Gbk::encode(QStringLiteral("{姓名}")) +
                               "\nline03=1\nx03=50\ny03=80\nfontname3=NoSuchFaceVelmora\nw03=" +
                               Gbk::encode(QStringLiteral("{奖项}")) + "\n");
    // The window made in init has already read the old layout, so it must be told to read the file
    // again.
    m_window->reloadLayout();
    const QString file = m_config->filePath(QStringLiteral("名单.csv"));
    TestSupport::writeFile(file,
                           QStringLiteral("姓名,奖项\n张三,一等奖\n李四,\n王五,三等奖\n").toUtf8());
    m_window->openData(file);
    // The records are checked for warnings after they have loaded, and that check also runs on its
    // own; the warnings are complete only when both flags are down.
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->loading() && !m_window->checking(), Wait);
    RecordTableModel *model = m_window->model();
    // The name of the replacement font depends on the machine, so the pattern accepts any.
    const QRegularExpression replaced(
        QStringLiteral("^第 3 行的字体 NoSuchFaceVelmora 未安装：改用 .+ 打印$"));
    const int column = model->problemColumn();
    QVERIFY2(replaced.match(model->data(model->index(0, column)).toString()).hasMatch(),
             qPrintable(model->data(model->index(0, column)).toString()));
    QCOMPARE(model->data(model->index(1, column)).toString(),
             QStringLiteral("第 3 行的字段 {奖项} 为空"));
    QVERIFY(replaced.match(model->warning(2)).hasMatch());
    // A warning does not make a record bad. Bad records refuse the print, as another test shows,
    // while these can still be printed once the question is answered.
    QCOMPARE(model->badCount(), qsizetype(0));
    QCOMPARE(model->data(model->index(1, 0), Qt::BackgroundRole).value<QBrush>().color(),
             QColor(255, 240, 196));
    QCOMPARE(part<QLabel>(m_window.get(), QStringLiteral("statusLabel"))->text(),
             QStringLiteral("名单.csv：共 3 条记录，其中 3 条有警告"));

    int asked = 0;
    QString question;
    bool dialogStayed = false;
    ModalHelper box;
    ModalHelper stays;
    // With No, the print dialog becomes the active one again once the question closes. Its second
    // handler therefore has to be registered before the click on No, and it closes the dialog so
    // that print() can return.
    box.onNext<QMessageBox>([&](QMessageBox *b) {
        ++asked;
        question = b->text();
        if (!answer)
            stays.onNext<MergePrintDialog>([&dialogStayed](MergePrintDialog *d) {
                dialogStayed = true;
                d->reject();
            });
        b->button(answer ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    ModalHelper progress;
    Seen summary;
    if (answer)
        closeWhenDone(progress, summary);
    print([](MergePrintDialog *d) { QTest::keyClick(d, Qt::Key_Return); });
    QVERIFY(box.fired());
    QCOMPARE(asked, 1);
    QVERIFY2(question.startsWith(
                 QStringLiteral("要打印的记录中有 3 条有警告，第一条是\n第 1 条记录（数据第 2 "
                                "行）：警告：第 3 行的字体 NoSuchFaceVelmora 未安装")),
             qPrintable(question));
    QVERIFY(question.endsWith(QStringLiteral("\n仍然打印吗？")));
    QCOMPARE(m_printer.texts(), printed);
    // With No, no progress dialog may come up at all, so nothing was started and then stopped.
    QCOMPARE(progress.fired(), answer);
    QCOMPARE(dialogStayed, !answer);
}

void TestMergePrint::aStoppedQueueIsShownAndAskedAbout_data()
{
    QTest::addColumn<bool>("answer");
    QTest::addColumn<int>("cards");
    QTest::newRow("sent to wait on the queue once the clerk says yes") << true << 4;
    QTest::newRow("nothing sent when the clerk says no") << false << 0;
}

void TestMergePrint::aStoppedQueueIsShownAndAskedAbout()
{
    QFETCH(bool, answer);
    QFETCH(int, cards);
    openClassList();
    // A stopped queue still takes jobs, so the window asks instead of refusing. A queue that does
    // not accept jobs is the next test's case.
    m_target.report.stopped = true;
    m_target.report.problems = QStringList{
        QStringLiteral("打印机已停止：准备好后请在打印机设置中启用它（cupsenable office）"),
        QStringLiteral("缺纸：请装纸")};
    QString shown, question;
    ModalHelper box;
    box.onNext<QMessageBox>([&](QMessageBox *b) {
        question = b->text();
        b->button(answer ? QMessageBox::Yes : QMessageBox::No)->click();
        if (!answer)
            // The print dialog stays for another printer; closed here.
            QTimer::singleShot(0, [] {
                if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                    d->reject();
            });
    });
    ModalHelper progress;
    Seen summary;
    if (answer)
        closeWhenDone(progress, summary);
    print([&shown](MergePrintDialog *d) {
        auto *state = part<QLabel>(d, QStringLiteral("queueStateLabel"));
        // Asked relative to the dialog, so a label that was hidden on purpose gives an empty
        // string and fails the comparison below.
        shown = state->isVisibleTo(d) ? state->text() : QString();
        QTest::keyClick(d, Qt::Key_Return);
    });
    QCOMPARE(shown, m_target.report.problems.join(u'\n'));
    QVERIFY(box.fired());
    QCOMPARE(question,
             m_target.report.problems.join(u'\n') +
                 QStringLiteral("\n这些卡片会在打印队列里等到打印机启用为止。仍然送出吗？"));
    QCOMPARE(m_printer.texts().size(), cards);
}

void TestMergePrint::aQueueThatTakesNoJobsRefusesThePrint()
{
    openClassList();
    // Unlike a stopped queue, this leaves the clerk no choice: a report comes up instead of a
    // question, and no card is sent.
    m_target.report.acceptingJobs = false;
    m_target.report.problems =
        QStringList{QStringLiteral("队列不接受作业：请让它重新接受作业（cupsaccept office）")};
    ModalHelper report;
    Seen seen;
    confirmNextReport(report, seen);
    bool stayed = false;
    print([&stayed](MergePrintDialog *d) {
        QTest::keyClick(d, Qt::Key_Return);
        // The key press returns only after the report has been accepted, so this shows whether the
        // dialog outlived the refusal.
        stayed = d->isVisible();
        d->reject();
    });
    QVERIFY(report.fired());
    QVERIFY(stayed);
    QCOMPARE(seen.text,
             QStringLiteral("打印机现在不接受作业：\n") + m_target.report.problems.first() + u'.');
    QVERIFY(m_printer.texts().isEmpty());
}

void TestMergePrint::aStoppedJobIsFollowedUntilItPrints()
{
    // The queue is stopped while the dialog follows the job; enabled, the
    // job prints, and the dialog must say so.
    bool enabled = false;
    int asked = 0;
    QList<PrintJob> handed;
    // Reads enabled through a reference, so the test can switch the queue on in the middle of the
    // following. Counting the calls shows whether the dialog keeps asking.
    const auto follow = [&](const QList<PrintJob> &jobs) {
        QList<PrintJob> states = jobs;
        for (PrintJob &job : states) {
            job.state = enabled ? PrintJob::State::Completed : PrintJob::State::Stopped;
            job.reason = enabled ? QString() : QStringLiteral("打印机已停止");
        }
        ++asked;
        return states;
    };
    RecordingPrinter printer;
    printer.onCall = [&handed](const QString &entry) {
        if (entry == QLatin1String("EndDoc"))
            handed.append(PrintJob{31, QStringLiteral("office"), {}, {}, 2});
    };
    TCardLayout layout;
    layout.line(1).Text = QStringLiteral("{姓名}");
    const CardMerge merge(layout, {QStringLiteral("姓名")});
    PrintProgressDialog dialog;
    dialog.start(
        merge, {{MergeValue{QStringLiteral("张三"), {}}}, {MergeValue{QStringLiteral("李四"), {}}}},
        printer, BatchOptions(), [&handed] { return handed; }, follow);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.running(), Wait);
    auto *list = part<QListWidget>(&dialog, QStringLiteral("jobList"));
    QTRY_COMPARE_WITH_TIMEOUT(list->count(), 1, Wait);
    QCOMPARE(list->item(0)->text(), QStringLiteral("作业 office-31：已停止（打印机已停止）"));
    // While its job is stopped, the summary says the cards were sent to the print server, not that
    // they were printed.
    QVERIFY2(part<QLabel>(&dialog, QStringLiteral("summaryLabel"))
                 ->text()
                 .startsWith(QStringLiteral("已送出 2 张给打印服务器，用时 ")),
             qPrintable(part<QLabel>(&dialog, QStringLiteral("summaryLabel"))->text()));
    // Still asked about while it is stopped.
    const int before = asked;
    // Two more calls are required, not one, so a question already on its way when before was read
    // cannot satisfy the check by itself.
    QTRY_VERIFY_WITH_TIMEOUT(asked > before + 1, Wait);
    // A stopped job may yet print, so it does not count as ended. Only the states after the queue
    // is enabled bring that about.
    QVERIFY(!dialog.jobsEnded());
    enabled = true;
    QTRY_COMPARE_WITH_TIMEOUT(list->item(0)->text(), QStringLiteral("作业 office-31：已打印"),
                              Wait);
    QVERIFY(dialog.jobsEnded());
    // -1 means that no record is left unprinted, so there is nothing to resume from.
    QCOMPARE(dialog.firstNotPrinted(), qsizetype(-1));
}

void TestMergePrint::cancelCancelsTheQueuedJobsAndResumePrintsTheRest()
{
    // The merging library's words too, as the program has them.
    QString problem;
    const auto mergeTexts = chineseTexts({QStringLiteral("merge")}, &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    openClassList();
    // A job per card; the printer holds 王五's card until the cancel is in.
    // The first job has printed; the others wait on the queue until cancelled.
    QSemaphore reached, proceed;
    // The ids run from 1 in the order the documents end. The printer is held at 王五 once only:
    // reached is never acquired, so its count stays above 0 and the resumed run, which prints 王五
    // again, is not held a second time.
    m_printer.onCall = [&](const QString &entry) {
        if (entry == QLatin1String("EndDoc"))
            m_target.handed.append(
                PrintJob{int(m_target.handed.size()) + 1, QStringLiteral("office"), {}, {}});
        if (entry.endsWith(QStringLiteral(" 王五")) && reached.available() == 0) {
            reached.release();
            proceed.acquire();
        }
    };
    // Job 1 has printed, and so have the jobs of the resumed run, whose ids are above 3. Jobs 2
    // and 3 keep the state they were handed in with until the cancel has been asked for them, so
    // without cancelJobs the wait for jobsEnded() would run out.
    m_target.follow = [this](const QList<PrintJob> &jobs) {
        QList<PrintJob> states = jobs;
        for (PrintJob &job : states) {
            job.pages = 1;
            job.pagesCompleted = 0;
            if (job.id == 1 || job.id > 3)
                job.state = PrintJob::State::Completed;
            else if (m_target.cancelled.contains(job))
                job.state = PrintJob::State::Cancelled;
        }
        return states;
    };
    QString records, resume;
    QStringList jobsShown;
    ModalHelper first, second;
    Seen resumed;
    first.onNext<PrintProgressDialog>([&](PrintProgressDialog *p) {
        const std::unique_ptr<QSemaphore, void (*)(QSemaphore *)> letGo(
            &proceed, [](QSemaphore *s) { s->release(); });
        QTRY_VERIFY_WITH_TIMEOUT(reached.available() > 0, Wait);
        QTest::mouseClick(part<QPushButton>(p, QStringLiteral("cancelButton")), Qt::LeftButton);
        // The printer goes on only after the cancel. 王五's document is the open one, so it still
        // ends and becomes job 3, while 赵六's is never begun.
        proceed.release();
        QTRY_VERIFY_WITH_TIMEOUT(!p->running(), Wait);
        // Ending the sending is not enough: which records came out, and from where to resume,
        // depends on the final states of the jobs.
        QTRY_VERIFY_WITH_TIMEOUT(p->jobsEnded(), Wait);
        records = part<QLabel>(p, QStringLiteral("recordsLabel"))->text();
        auto *button = part<QPushButton>(p, QStringLiteral("resumeButton"));
        resume = button->isVisible() ? button->text() : QString();
        auto *list = part<QListWidget>(p, QStringLiteral("jobList"));
        for (int i = 0; i < list->count(); ++i)
            jobsShown << list->item(i)->text();
        // Set up before the press on the resume button, as that press brings up another progress
        // dialog.
        closeWhenDone(second, resumed);
        QTest::mouseClick(button, Qt::LeftButton);
    });
    print([](MergePrintDialog *d) {
        part<QRadioButton>(d, QStringLiteral("jobPerCard"))->setChecked(true);
        QTest::keyClick(d, Qt::Key_Return);
    });
    QVERIFY(first.fired());
    // The document open at the cancel went out held; both queued jobs were
    // cancelled, the printed one was not.
    QVERIFY(m_target.holds >= 1);
    QCOMPARE(m_target.cancelled.size(), 2);
    QCOMPARE(m_target.cancelled.at(0).id, 2);
    QCOMPARE(m_target.cancelled.at(1).id, 3);
    QCOMPARE(jobsShown, (QStringList{"作业 office-1：已打印", "作业 office-2：已取消",
                                     "作业 office-3：已取消"}));
    // Records 2 and 3 were sent but their jobs were cancelled, and record 4 was never sent. All
    // three count as not printed, so the resumed run begins at record 2.
    QCOMPARE(records, QStringLiteral("已打印：第 1 条。\n没有打印：第 2–4 条。"));
    QCOMPARE(resume, QStringLiteral("从第 2 条继续(&O)"));
    // 从第 2 条继续: exactly the records that did not come out, once each.
    QVERIFY(second.fired());
    // The first three texts come from the cancelled run, the last three from the resumed one. 李四
    // and 王五 appear twice because their first jobs never printed.
    QCOMPARE(m_printer.texts(), (QStringList{"张三", "李四", "王五", "李四", "王五", "赵六"}));
}

void TestMergePrint::reprintPrintsTheSelectedRecords()
{
    openClassList();
    auto *table = part<QTableView>(m_window.get(), QStringLiteral("recordTable"));
    table->selectionModel()->select(m_window->model()->index(2, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ModalHelper dialog, progress;
    Seen summary;
    closeWhenDone(progress, summary);
    bool startsOnSelected = false;
    // Handled here rather than through print(), which presses the ordinary print button. The
    // dialog opened by this button starts on the selected records, so pressing Enter alone prints
    // record 3.
    dialog.onNext<MergePrintDialog>([&startsOnSelected](MergePrintDialog *d) {
        startsOnSelected = part<QRadioButton>(d, QStringLiteral("selectedRecords"))->isChecked();
        QTest::keyClick(d, Qt::Key_Return);
    });
    QTest::mouseClick(part<QPushButton>(m_window.get(), QStringLiteral("reprintButton")),
                      Qt::LeftButton);
    QVERIFY(dialog.fired());
    QVERIFY(startsOnSelected);
    QCOMPARE(m_printer.texts(), QStringList{"王五"});
}

void TestMergePrint::aRunIsContinuedFromThePrintRunsAfterARestart()
{
    // The journal's words for what came of a run.
    QString problem;
    const auto mergeTexts = chineseTexts({QStringLiteral("merge")}, &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    openClassList();
    // A card a job: the first printed, the print server cancelled the rest.
    m_printer.onCall = [this](const QString &entry) {
        if (entry == QLatin1String("EndDoc"))
            m_target.handed.append(
                PrintJob{int(m_target.handed.size()) + 1, QStringLiteral("office"), {}, {}});
    };
    // The server completes job 1 and cancels the others. The journal must take its result from
    // these states: the printer itself received all four cards.
    m_target.follow = [](const QList<PrintJob> &jobs) {
        QList<PrintJob> states = jobs;
        for (PrintJob &job : states) {
            job.pages = 1;
            job.pagesCompleted = job.id == 1 ? 1 : 0;
            job.state = job.id == 1 ? PrintJob::State::Completed : PrintJob::State::Cancelled;
        }
        return states;
    };
    ModalHelper first;
    first.onNext<PrintProgressDialog>([](PrintProgressDialog *p) {
        const std::unique_ptr<QDialog, void (*)(QDialog *)> closing(
            p, [](QDialog *d) { d->done(QDialog::Rejected); });
        QTRY_VERIFY_WITH_TIMEOUT(!p->running(), Wait);
        // The jobs' final states have to be in before the dialog closes, since the expected result
        // of 3 unprinted records rests on them.
        QTRY_VERIFY_WITH_TIMEOUT(p->jobsEnded(), Wait);
    });
    print([](MergePrintDialog *d) {
        part<QRadioButton>(d, QStringLiteral("jobPerCard"))->setChecked(true);
        QTest::keyClick(d, Qt::Key_Return);
    });
    QVERIFY(first.fired());
    QCOMPARE(m_printer.texts(), (QStringList{"张三", "李四", "王五", "赵六"}));

    // The window closed and opened again, on nothing: the run is in the journal.
    m_window = std::make_unique<MergeWindow>();
    m_window->setPrintTarget(&m_target);
    m_window->show();
    QVERIFY(m_window->dataFileName().isEmpty());
    // The follow above would cancel the continued run's jobs as well, and the old jobs are no
    // longer wanted in the list. The printer keeps its calls, so the last check sees the texts of
    // both runs.
    m_target.handed.clear();
    m_target.follow = {};
    QStringList row;
    bool resumable = false, onSelected = false;
    ModalHelper journal, dialog, progress;
    Seen summary;
    // The run is selected first, because whether it can be continued is read for the selected row.
    // The handlers for the print and progress dialogs are in place before the press, since those
    // dialogs follow from it.
    journal.onNext<PrintJournalDialog>([&](PrintJournalDialog *d) {
        auto *table = part<QTableWidget>(d, QStringLiteral("journalTable"));
        QCOMPARE(table->rowCount(), 1);
        for (int c = 0; c < table->columnCount(); ++c)
            row << table->item(0, c)->text();
        auto *resume = part<QPushButton>(d, QStringLiteral("resumeRunButton"));
        table->selectRow(0);
        resumable = resume->isEnabled();
        dialog.onNext<MergePrintDialog>([&onSelected](MergePrintDialog *p) {
            onSelected = part<QRadioButton>(p, QStringLiteral("selectedRecords"))->isChecked();
            QTest::keyClick(p, Qt::Key_Return);
        });
        closeWhenDone(progress, summary);
        QTest::mouseClick(resume, Qt::LeftButton);
    });
    QTest::mouseClick(part<QPushButton>(m_window.get(), QStringLiteral("journalButton")),
                      Qt::LeftButton);
    QVERIFY(journal.fired());
    // The first column is left out of the comparison. The rest are the data file, the queue, the
    // records and the result: 4 records less the 1 printed leaves 3.
    QCOMPARE(row.mid(1), (QStringList{"名单.csv", "office", "1–4", "3 条未打印"}));
    QVERIFY(resumable);
    // The window had no data open, so the run's file must be loaded before the print dialog can
    // come up. That may be after the journal button's click has returned, hence a wait instead of
    // a plain check.
    QTRY_VERIFY_WITH_TIMEOUT(dialog.fired(), Wait);
    QVERIFY(onSelected);
    QTRY_VERIFY_WITH_TIMEOUT(progress.fired(), Wait);
    // Exactly the records that did not come out, once each.
    QCOMPARE(m_printer.texts(),
             (QStringList{"张三", "李四", "王五", "赵六", "李四", "王五", "赵六"}));
}

void TestMergePrint::aRunWhoseDataIsGoneIsNotContinued()
{
    // The journal's words for what came of a run.
    QString problem;
    const auto mergeTexts = chineseTexts({QStringLiteral("merge")}, &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // A run cut short, as a killed program leaves it, over a file since removed.
    const QString gone = m_config->filePath(QStringLiteral("gone.csv"));
    JournalRun run;
    run.dataFile = gone;
    run.records = {1, 2};
    // Begun and never finished, which the journal then shows as 未完成. It is written under the data
    // folder set in init, where the window's journal dialog looks.
    PrintJournal().begin(run);
    QString result, message;
    ModalHelper journal, report;
    journal.onNext<PrintJournalDialog>([&](PrintJournalDialog *d) {
        auto *table = part<QTableWidget>(d, QStringLiteral("journalTable"));
        QCOMPARE(table->rowCount(), 1);
        // Column 4 holds the result, the same column that shows the number of unprinted records in
        // the test above.
        result = table->item(0, 4)->text();
        table->selectRow(0);
        report.onNext<QMessageBox>([&message](QMessageBox *box) {
            message = box->text();
            box->accept();
        });
        QTest::mouseClick(part<QPushButton>(d, QStringLiteral("resumeRunButton")), Qt::LeftButton);
    });
    QTest::mouseClick(part<QPushButton>(m_window.get(), QStringLiteral("journalButton")),
                      Qt::LeftButton);
    QVERIFY(journal.fired());
    QCOMPARE(result, QStringLiteral("未完成"));
    // The report may come up only after the journal dialog has gone, so it is waited for. It has
    // to name the missing file so the clerk knows what to look for.
    QTRY_VERIFY_WITH_TIMEOUT(report.fired(), Wait);
    QVERIFY2(message.contains(gone), qPrintable(message));
    QVERIFY(m_printer.texts().isEmpty());
}

void TestMergePrint::aSheetOfSeveralCardsStartsAtThePlaceChosen_data()
{
    QTest::addColumn<QByteArray>("ours");
    QTest::addColumn<int>("start");            // 0: no place to choose
    QTest::addColumn<QList<QPoint>>("places"); // mm of each card's place, from the first's
    QTest::addColumn<int>("pages");
    // Without a sheet every card has a page to itself and sits at the same spot, so all offsets
    // are zero and the four cards take four pages.
    QTest::newRow("without a sheet: a card a page, no place to choose")
        << QByteArray() << 0 << QList<QPoint>{{0, 0}, {0, 0}, {0, 0}, {0, 0}} << 4;
    QTest::newRow("business cards from place 3: the second row, then the third")
        << QByteArray("[velmora]\nsheet=a4-cards-90x54\n") << 3
        << QList<QPoint>{{0, 0}, {90, 0}, {0, 54}, {90, 54}} << 1;
    // Place 8 is the right column of row 4. Places 9 and 10 follow in row 5, at -90 and 0 across
    // and 54 down. The fourth card starts a new sheet at place 1, one column left and three rows
    // up: -90 and -3 * 54 = -162.
    QTest::newRow("business cards from place 8: three on the first sheet, one on the next")
        << QByteArray("[velmora]\nsheet=a4-cards-90x54\n") << 8
        << QList<QPoint>{{0, 0}, {-90, 54}, {0, 54}, {-90, -162}} << 2;
}

void TestMergePrint::aSheetOfSeveralCardsStartsAtThePlaceChosen()
{
    QFETCH(QByteArray, ours);
    QFETCH(int, start);
    QFETCH(QList<QPoint>, places);
    QFETCH(int, pages);
    TestSupport::writeFile(m_config->filePath(QStringLiteral("velmini")),
                           "[config]\nline01=0\nline02=1\nx02={x}\ny02=60\nw02=" +
                               Gbk::encode(QStringLiteral("{姓名}")) + "\n" + ours);
    // The window from init has read the layout without the sheet, so a new one is made after the
    // file has changed.
    m_window = std::make_unique<MergeWindow>();
    m_window->setPrintTarget(&m_target);
    m_window->show();
    openClassList();
    ModalHelper progress;
    Seen summary;
    closeWhenDone(progress, summary);
    print([start](MergePrintDialog *d) {
        auto *place = part<QSpinBox>(d, QStringLiteral("startPosition"));
        auto *jobPerCard = part<QRadioButton>(d, QStringLiteral("jobPerCard"));
        // The place to start at is offered only for a sheet of several cards. There a job per card
        // cannot be chosen, as several cards share a page.
        QCOMPARE(place->isVisible(), start > 0);
        QCOMPARE(jobPerCard->isEnabled(), start == 0);
        if (start > 0) {
            // Two columns of five rows make 10 places on the sheet.
            QCOMPARE(place->maximum(), 10);
            place->setValue(start);
        }
        QTest::mouseClick(part<QPushButton>(d, QStringLiteral("printButton")), Qt::LeftButton);
    });
    QVERIFY(progress.fired());
    QCOMPARE(m_printer.texts(), (QStringList{"张三", "李四", "王五", "赵六"}));
    QCOMPARE(m_printer.calls.count(QStringLiteral("BeginDoc")), 1);
    QCOMPARE(m_printer.calls.count(QStringLiteral("NewPage")), pages - 1);
    const QStringList drawn = m_printer.calls.filter(QStringLiteral("TextOut "));
    // A recorded entry has the form "TextOut x,y text", so the second part between spaces holds
    // the two pixel coordinates.
    const auto at = [&drawn](int k) {
        const QStringList xy = drawn.at(k).section(QLatin1Char(' '), 1, 1).split(QLatin1Char(','));
        return QPoint(xy.at(0).toInt(), xy.at(1).toInt());
    };
    // 600 dpi: a place's millimetres to pixels, each corner rounded on its own.
    const auto px = [](double mm) { return int(std::lround(mm * 600 / 25.4)); };
    // Places run across and then down, two to a row. For place 8, (8 - 1) % 2 = 1 gives x = 15 +
    // 90 = 105 mm, and (8 - 1) / 2 = 3 gives y = 13.5 + 162 = 175.5 mm. The margins fit A4: 2 * 15
    // + 2 * 90 = 210 and 2 * 13.5 + 5 * 54 = 297.
    const QPointF first =
        start > 0 ? QPointF(15 + ((start - 1) % 2) * 90, 13.5 + ((start - 1) / 2) * 54) : QPointF();
    for (int k = 0; k < 4; ++k) {
        const QPointF corner = first + QPointF(places.at(k));
        // Rounding the distance instead would be a pixel off. From place 8 to the next row, 175.5
        // mm gives 4146 and 229.5 mm gives 5421, which is 1275 apart, while 54 mm by itself rounds
        // to 1276.
        const QPoint moved(px(corner.x()) - px(first.x()), px(corner.y()) - px(first.y()));
        // Compared as distances from the first card, so the text's own position within the card,
        // the same for all four, cancels out.
        QCOMPARE(at(k) - at(0), moved);
    }
}

// Runs initTestCase once, and init and cleanup around every test, or around every row where a
// _data function supplies rows.
QTEST_MAIN(TestMergePrint)
#include "test_mergeprint.moc"
