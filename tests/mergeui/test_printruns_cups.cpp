// Print runs of the merge window on a real print server (a private CUPS
// with a PDF queue), in-process with the program's own printer: a queue
// stopped with cupsdisable is said in the print dialog and asked about, and
// its job is shown stopped, then printed once cupsenable lets it go; a print
// cancelled halfway cancels what is still queued, so that its remaining
// pages never print, says which records came out, and 从第 N 条继续 prints
// exactly the records that did not.
#include "Application.h"
#include "ChineseTexts.h"
#include "Gbk.h"
#include "MergePrintDialog.h"
#include "MergeWindow.h"
#include "ModalHelper.h"
#include "PdfPages.h"
#include "PrintProgressDialog.h"
#include "PrivateCups.h"
#include "QtPrintTarget.h"
#include "RecordTableModel.h"
#include "TestSupport.h"
#include "WidgetParts.h"

#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using TestSupport::part;

namespace {

constexpr int Wait = 60000;

QString nameOf(int record)
{
    return QStringLiteral("N%1").arg(record, 4, 10, QLatin1Char('0'));
}

// Record numbers as the window says them: "1", "2–40".
QString range(int first, int last)
{
    return first == last ? QString::number(first) : QStringLiteral("%1–%2").arg(first).arg(last);
}

// What the window must say when the first `printed` of the records came out.
QString recordsSaid(int printed, int records)
{
    QStringList parts;
    if (printed > 0)
        parts << QStringLiteral("已打印：第 %1 条。").arg(range(1, printed));
    if (printed < records)
        parts << QStringLiteral("没有打印：第 %1 条。").arg(range(printed + 1, records));
    return parts.join(u'\n');
}

QStringList jobTexts(PrintProgressDialog *dialog)
{
    QStringList texts;
    auto *list = part<QListWidget>(dialog, QStringLiteral("jobList"));
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// The program's printer, counting how often the window asks about its jobs.
class CountingTarget : public QtPrintTarget
{
public:
    QList<PrintJob> jobStates(const QList<PrintJob> &jobs) const override
    {
        ++asked;
        return QtPrintTarget::jobStates(jobs);
    }
    mutable int asked = 0;
};

} // namespace

class TestPrintRunsCups : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void aStoppedQueueIsAskedAboutAndItsJobFollowedUntilItPrints();
    void aCancelHalfwayLeavesTheRestUnprintedAndTheResumePrintsIt_data();
    void aCancelHalfwayLeavesTheRestUnprintedAndTheResumePrintsIt();

private:
    void openRecords(int count);
    // The names on the pages the server says printed: every page of a
    // completed job, the pages it counts of one cancelled on the way.
    QStringList printedNames(const QList<PrintJob> &jobs);

    std::unique_ptr<TestSupport::PrivateCups> m_cups;
    std::unique_ptr<Translations> m_texts;
    std::unique_ptr<TestSupport::ConfigHome> m_config;
    std::unique_ptr<CountingTarget> m_target;
    std::unique_ptr<MergeWindow> m_window;
};

void TestPrintRunsCups::initTestCase()
{
    m_cups = std::make_unique<TestSupport::PrivateCups>();
    QVERIFY2(m_cups->started(), qPrintable(m_cups->error()));
    // Before the program's printer is first made: it starts on this server.
    m_cups->useInThisProcess();
    QString problem;
    m_texts = chineseTexts({QStringLiteral("mergeui"), QStringLiteral("merge"),
                            QStringLiteral("platform-gui"), QStringLiteral("platform-printing")},
                           &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    Application::setTitle(QStringLiteral("『Velmora』V2.2"));
}

void TestPrintRunsCups::init()
{
    m_config = std::make_unique<TestSupport::ConfigHome>();
    TestSupport::writeFile(m_config->filePath(QStringLiteral("velmini")),
                           "[config]\nline01=0\nline02=1\nx02=40\ny02=60\nfontname2=DejaVu "
                           "Sans\nfontsize2=20\nw02=" +
                               Gbk::encode(QStringLiteral("{姓名}")) + "\n");
    m_target = std::make_unique<CountingTarget>();
    m_window = std::make_unique<MergeWindow>();
    m_window->setPrintTarget(m_target.get());
    m_window->show();
}

void TestPrintRunsCups::cleanup()
{
    m_window.reset();
    m_target.reset();
    m_config.reset();
    // However a test ended, the next finds the queue taking and printing jobs.
    QVERIFY2(m_cups->run(QStringLiteral("cupsenable"), {m_cups->queue()}),
             qPrintable(m_cups->error()));
    QVERIFY2(m_cups->run(QStringLiteral("cancel"), {QStringLiteral("-a"), m_cups->queue()}),
             qPrintable(m_cups->error()));
    QVERIFY2(m_cups->waitIdle(), qPrintable(m_cups->error()));
    QFile::remove(m_cups->jobFile());
}

void TestPrintRunsCups::openRecords(int count)
{
    QByteArray csv = QStringLiteral("姓名\n").toUtf8();
    for (int n = 1; n <= count; ++n)
        csv += nameOf(n).toUtf8() + "\n";
    const QString file = m_config->filePath(QStringLiteral("list.csv"));
    TestSupport::writeFile(file, csv);
    m_window->openData(file);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->loading() && !m_window->checking(), Wait);
    QCOMPARE(m_window->model()->rowCount(), count);
}

QStringList TestPrintRunsCups::printedNames(const QList<PrintJob> &jobs)
{
    QStringList names;
    for (const PrintJob &job : jobs) {
        const QMap<QString, QString> attributes = m_cups->jobAttributes(job.id);
        const QList<TestSupport::PdfPage> pages =
            TestSupport::pdfWords(m_cups->jobDocument(job.id));
        const qsizetype printed =
            attributes.value(QStringLiteral("job-state")) == QLatin1String("completed")
                ? pages.size()
                : attributes.value(QStringLiteral("job-impressions-completed")).toInt();
        for (qsizetype k = 0; k < printed && k < pages.size(); ++k)
            for (const TestSupport::PdfWord &word : pages.at(k).words)
                names << word.text;
    }
    return names;
}

void TestPrintRunsCups::aStoppedQueueIsAskedAboutAndItsJobFollowedUntilItPrints()
{
    openRecords(3);
    QVERIFY2(m_cups->run(QStringLiteral("cupsdisable"), {m_cups->queue()}),
             qPrintable(m_cups->error()));
    QString shown, question;
    ModalHelper dialog, box, progress;
    dialog.onNext<MergePrintDialog>([&shown](MergePrintDialog *d) {
        auto *state = part<QLabel>(d, QStringLiteral("queueStateLabel"));
        shown = state->isVisibleTo(d) ? state->text() : QString();
        QTest::keyClick(d, Qt::Key_Return);
    });
    box.onNext<QMessageBox>([&question](QMessageBox *b) {
        question = b->text();
        b->button(QMessageBox::Yes)->click();
    });
    QStringList whileStopped, onceEnabled;
    QString summary;
    progress.onNext<PrintProgressDialog>(
        [&](PrintProgressDialog *p) {
            const std::unique_ptr<QDialog, void (*)(QDialog *)> closing(
                p, [](QDialog *d) { d->done(QDialog::Rejected); });
            QTRY_VERIFY_WITH_TIMEOUT(!p->running(), Wait);
            summary = part<QLabel>(p, QStringLiteral("summaryLabel"))->text();
            QTRY_VERIFY_WITH_TIMEOUT(jobTexts(p).size() == 1 &&
                                         jobTexts(p).first().contains(QStringLiteral("已停止")),
                                     Wait);
            whileStopped = jobTexts(p);
            // Still followed while it waits, not given up on as done.
            const int before = m_target->asked;
            QTRY_VERIFY_WITH_TIMEOUT(m_target->asked >= before + 2, Wait);
            QVERIFY2(m_cups->run(QStringLiteral("cupsenable"), {m_cups->queue()}),
                     qPrintable(m_cups->error()));
            // Followed on: the same dialog says it printed.
            QTRY_VERIFY_WITH_TIMEOUT(p->jobsEnded(), Wait);
            onceEnabled = jobTexts(p);
        },
        Wait);
    QTest::mouseClick(part<QPushButton>(m_window.get(), QStringLiteral("printButton")),
                      Qt::LeftButton);
    QVERIFY(dialog.fired());
    const QString stopped =
        QStringLiteral("打印机已停止：准备好后请在打印机设置中启用它（cupsenable %1）")
            .arg(m_cups->queue());
    QVERIFY2(shown.startsWith(stopped), qPrintable(shown));
    QVERIFY(box.fired());
    QVERIFY2(question.startsWith(stopped) &&
                 question.endsWith(
                     QStringLiteral("这些卡片会在打印队列里等到打印机启用为止。仍然送出吗？")),
             qPrintable(question));
    QVERIFY(progress.fired());
    QVERIFY2(summary.startsWith(QStringLiteral("已送出 3 张给打印服务器")), qPrintable(summary));
    QCOMPARE(whileStopped.size(), 1);
    QVERIFY2(QRegularExpression(
                 QStringLiteral("^作业 %1-\\d+：已停止（打印机已停止）$").arg(m_cups->queue()))
                 .match(whileStopped.first())
                 .hasMatch(),
             qPrintable(whileStopped.first()));
    QCOMPARE(onceEnabled.size(), 1);
    QVERIFY2(onceEnabled.first().endsWith(QStringLiteral("：已打印")),
             qPrintable(onceEnabled.first()));
    QVERIFY2(m_cups->waitIdle(), qPrintable(m_cups->error()));
    const QList<TestSupport::PdfPage> pages = TestSupport::pdfWords(m_cups->jobFile());
    QCOMPARE(pages.size(), 3);
    QCOMPARE(pages.at(2).words.first().text, nameOf(3));
}

void TestPrintRunsCups::aCancelHalfwayLeavesTheRestUnprintedAndTheResumePrintsIt_data()
{
    QTest::addColumn<bool>("jobPerCard");
    // Enough cards that the print is still running when 取消 is pressed:
    // one job draws thousands a second, a job each a few dozen.
    QTest::addColumn<int>("records");
    QTest::newRow("one job for all cards: the half-made job is cancelled whole") << false << 3000;
    QTest::newRow("a job for each card: the jobs still queued are cancelled") << true << 40;
}

void TestPrintRunsCups::aCancelHalfwayLeavesTheRestUnprintedAndTheResumePrintsIt()
{
    QFETCH(bool, jobPerCard);
    QFETCH(int, records);
    openRecords(records);
    QList<PrintJob> firstJobs, resumedJobs;
    QString recordsText, resumeText;
    bool jobFileAfterCancel = true;
    ModalHelper dialog, first, second;
    dialog.onNext<MergePrintDialog>([jobPerCard](MergePrintDialog *d) {
        part<QRadioButton>(d, jobPerCard ? QStringLiteral("jobPerCard") : QStringLiteral("oneJob"))
            ->setChecked(true);
        QTest::keyClick(d, Qt::Key_Return);
    });
    first.onNext<PrintProgressDialog>(
        [&](PrintProgressDialog *p) {
            const std::unique_ptr<QDialog, void (*)(QDialog *)> closing(
                p, [](QDialog *d) { d->done(QDialog::Rejected); });
            // Halfway: some cards sent, the print still running.
            const QRegularExpression sent(QStringLiteral("^正在送出 (\\d+) / "));
            const auto cardsSent = [&] {
                return sent.match(part<QLabel>(p, QStringLiteral("progressLabel"))->text())
                    .captured(1)
                    .toInt();
            };
            QTRY_VERIFY_WITH_TIMEOUT(cardsSent() >= 5 || !p->running(), Wait);
            QVERIFY2(p->running(), "the print ended before it could be cancelled");
            QTest::mouseClick(part<QPushButton>(p, QStringLiteral("cancelButton")), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!p->running() && p->jobsEnded(), Wait);
            QVERIFY2(m_cups->waitIdle(), qPrintable(m_cups->error()));
            jobFileAfterCancel = QFile::exists(m_cups->jobFile());
            firstJobs = p->jobs();
            recordsText = part<QLabel>(p, QStringLiteral("recordsLabel"))->text();
            auto *resume = part<QPushButton>(p, QStringLiteral("resumeButton"));
            resumeText = resume->isVisible() ? resume->text() : QString();
            second.onNext<PrintProgressDialog>(
                [&](PrintProgressDialog *again) {
                    const std::unique_ptr<QDialog, void (*)(QDialog *)> closingAgain(
                        again, [](QDialog *d) { d->done(QDialog::Rejected); });
                    QTRY_VERIFY_WITH_TIMEOUT(!again->running() && again->jobsEnded(), Wait);
                    resumedJobs = again->jobs();
                },
                Wait);
            QTest::mouseClick(resume, Qt::LeftButton);
        },
        Wait);
    QTest::mouseClick(part<QPushButton>(m_window.get(), QStringLiteral("printButton")),
                      Qt::LeftButton);
    QVERIFY(dialog.fired());
    QVERIFY(first.fired());
    QVERIFY(!firstJobs.isEmpty());

    // What CUPS printed before the cancel is what the window says came out.
    const QStringList before = printedNames(firstJobs);
    QStringList expectedBefore;
    for (int n = 1; n <= before.size(); ++n)
        expectedBefore << nameOf(n);
    QCOMPARE(before, expectedBefore);
    QVERIFY2(before.size() < records, "nothing was left to cancel");
    QCOMPARE(recordsText, recordsSaid(int(before.size()), records));
    QCOMPARE(resumeText, QStringLiteral("从第 %1 条继续(&O)").arg(before.size() + 1));
    if (!jobPerCard) {
        // The one job was cancelled before any of it printed.
        QCOMPARE(before.size(), 0);
        QVERIFY(!jobFileAfterCancel);
    }
    for (const PrintJob &job : firstJobs) {
        const QMap<QString, QString> attributes = m_cups->jobAttributes(job.id);
        const QString state = attributes.value(QStringLiteral("job-state"));
        QVERIFY2(state == QLatin1String("completed") || state == QLatin1String("canceled"),
                 qPrintable(state));
    }

    // 从第 N 条继续: the rest, each once, in order.
    QVERIFY(second.fired());
    QVERIFY2(m_cups->waitIdle(), qPrintable(m_cups->error()));
    QStringList all;
    for (int n = 1; n <= records; ++n)
        all << nameOf(n);
    QCOMPARE(before + printedNames(resumedJobs), all);
    if (!jobPerCard)
        QCOMPARE(TestSupport::pdfWords(m_cups->jobFile()).size(), records);
}

QTEST_MAIN(TestPrintRunsCups)
#include "test_printruns_cups.moc"
