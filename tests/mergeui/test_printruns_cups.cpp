// Print runs of the merge window on a real print server (a private CUPS
// with a PDF queue), in-process with the program's own printer: a queue
// stopped with cupsdisable is said in the print dialog and asked about, and
// its job is shown stopped, then printed once cupsenable lets it go; a print
// cancelled halfway cancels what is still queued, so that its remaining
// pages never print, says which records came out, and 从第 N 条继续 prints
// exactly the records that did not. The print dialog offers the queue's
// trays, sends the one chosen with the job and keeps it for the queue, and
// shows the queue's paper with a warning when the layout prints on another;
// the calibration sheet goes through the tray kept for the cards, before a
// run as after one.
#include "Application.h"
#include "CalibrationDialog.h"
#include "ChineseTexts.h"
#include "Gbk.h"
#include "MergePrintDialog.h"
#include "MergeWindow.h"
#include "ModalHelper.h"
#include "PdfPages.h"
#include "PrintCard.h"
#include "PrintProgressDialog.h"
#include "Printer.h"
#include "PrivateCups.h"
#include "QtPrintTarget.h"
#include "RecordTableModel.h"
#include "TestSupport.h"
#include "WidgetParts.h"

#include <QComboBox>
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

// The program's printer, counting how often the window asks about its jobs;
// its printer setup points it at the next queue a test names.
class CountingTarget : public QtPrintTarget
{
public:
    void setUp(QWidget *) override { Printer().useQueue(nextQueue); }
    QString nextQueue;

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
    void theQueuesTraysAreOfferedAndTheChosenOneGoesWithTheJob();
    void theCalibrationSheetGoesThroughTheCardsTray();
    void theQueuesPaperIsShownAndAnotherThanTheLayoutsWarnedOf_data();
    void theQueuesPaperIsShownAndAnotherThanTheLayoutsWarnedOf();

private:
    void openRecords(int count);
    // A queue of the trays.ppd driver, with the defaults given in place of
    // the driver's ("PageSize=Letter"); false, with the server's error, when
    // it cannot be made.
    bool addTraysQueue(const QString &name, const QStringList &defaults);
    // Prints the records from the print dialog, after choose has set it, and
    // returns the jobs handed to CUPS, ended.
    QList<PrintJob> printFromDialog(const std::function<void(MergePrintDialog *)> &choose);
    // The window anew, on a layout of one text line and these keys besides.
    void restartWindow(const QByteArray &keys);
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
    m_texts =
        chineseTexts({QStringLiteral("mergeui"), QStringLiteral("merge"), QStringLiteral("sheet"),
                      QStringLiteral("platform-gui"), QStringLiteral("platform-printing")},
                     &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    Application::setTitle(QStringLiteral("『Velmora』V2.2"));
}

void TestPrintRunsCups::init()
{
    m_config = std::make_unique<TestSupport::ConfigHome>();
    m_target = std::make_unique<CountingTarget>();
    restartWindow({});
}

void TestPrintRunsCups::restartWindow(const QByteArray &keys)
{
    m_window.reset();
    TestSupport::writeFile(m_config->filePath(QStringLiteral("velmini")),
                           "[config]\nline01=0\nline02=1\nx02=40\ny02=60\nfontname2=DejaVu "
                           "Sans\nfontsize2=20\nw02=" +
                               Gbk::encode(QStringLiteral("{姓名}")) + "\n" + keys);
    m_window = std::make_unique<MergeWindow>();
    m_window->setPrintTarget(m_target.get());
    m_window->show();
}

bool TestPrintRunsCups::addTraysQueue(const QString &name, const QStringList &defaults)
{
    QStringList arguments{QStringLiteral("-p"),
                          name,
                          QStringLiteral("-E"),
                          QStringLiteral("-v"),
                          QStringLiteral("file://%1/out/%2.pdf").arg(m_cups->directory(), name),
                          QStringLiteral("-P"),
                          TestSupport::dataPath(QStringLiteral("printing/trays.ppd"))};
    for (const QString &option : defaults)
        arguments << QStringLiteral("-o") << option;
    return m_cups->run(QStringLiteral("lpadmin"), arguments);
}

QList<PrintJob>
TestPrintRunsCups::printFromDialog(const std::function<void(MergePrintDialog *)> &choose)
{
    QList<PrintJob> jobs;
    ModalHelper dialog, progress;
    dialog.onNext<MergePrintDialog>(choose);
    progress.onNext<PrintProgressDialog>(
        [&jobs](PrintProgressDialog *p) {
            const std::unique_ptr<QDialog, void (*)(QDialog *)> closing(
                p, [](QDialog *d) { d->done(QDialog::Rejected); });
            QTRY_VERIFY_WITH_TIMEOUT(!p->running() && p->jobsEnded(), Wait);
            jobs = p->jobs();
        },
        Wait);
    QTest::mouseClick(part<QPushButton>(m_window.get(), QStringLiteral("printButton")),
                      Qt::LeftButton);
    if (!dialog.fired() || !progress.fired())
        qWarning("the print dialog or its progress did not come up");
    return jobs;
}

void TestPrintRunsCups::cleanup()
{
    m_window.reset();
    // The next test prints on the server's own queue, on its paper.
    Printer().useQueue(m_cups->queue());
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
    QString summary, count;
    progress.onNext<PrintProgressDialog>(
        [&](PrintProgressDialog *p) {
            const std::unique_ptr<QDialog, void (*)(QDialog *)> closing(
                p, [](QDialog *d) { d->done(QDialog::Rejected); });
            QTRY_VERIFY_WITH_TIMEOUT(!p->running(), Wait);
            summary = part<QLabel>(p, QStringLiteral("summaryLabel"))->text();
            count = part<QLabel>(p, QStringLiteral("progressLabel"))->text();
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
    // Handed over, not yet printed: the count says so once it stops.
    QCOMPARE(count, QStringLiteral("已送出 3 / 3 张"));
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

void TestPrintRunsCups::theQueuesTraysAreOfferedAndTheChosenOneGoesWithTheJob()
{
    // Its administrator made the first tray the default, not the driver's
    // automatic choice.
    QVERIFY2(addTraysQueue(QStringLiteral("trays"), {QStringLiteral("InputSlot=Tray1")}),
             qPrintable(m_cups->error()));
    openRecords(2);
    Printer().useQueue(QStringLiteral("trays"));
    const auto sourceBox = [](MergePrintDialog *d) {
        return part<QComboBox>(d, QStringLiteral("paperSourceBox"));
    };
    const auto offered = [&sourceBox](MergePrintDialog *d) {
        QStringList names;
        if (sourceBox(d)->isVisibleTo(d))
            for (int i = 0; i < sourceBox(d)->count(); ++i)
                names << sourceBox(d)->itemText(i);
        return names;
    };

    // The driver's trays in our words, the queue's default first chosen; the second
    // tray chosen goes with the job, and nothing of the manual feed.
    QStringList firstOffer;
    QString firstChosen;
    const QList<PrintJob> first = printFromDialog([&](MergePrintDialog *d) {
        firstOffer = offered(d);
        firstChosen = sourceBox(d)->currentText();
        sourceBox(d)->setCurrentIndex(sourceBox(d)->findText(QStringLiteral("纸盒 2")));
        QTest::keyClick(d, Qt::Key_Return);
    });
    QCOMPARE(firstOffer, (QStringList{QStringLiteral("自动"), QStringLiteral("纸盒 1"),
                                      QStringLiteral("纸盒 2"), QStringLiteral("Photo Drawer"),
                                      QStringLiteral("手动进纸")}));
    QCOMPARE(firstChosen, QStringLiteral("纸盒 1"));
    QCOMPARE(first.size(), 1);
    QMap<QString, QString> attributes = m_cups->jobAttributes(first.first().id);
    QCOMPARE(attributes.value(QStringLiteral("job-state")), QStringLiteral("completed"));
    QCOMPARE(attributes.value(QStringLiteral("InputSlot")), QStringLiteral("Tray2"));
    QVERIFY(!attributes.contains(QStringLiteral("ManualFeed")));

    // The next print on the queue starts on that tray. Set up for a queue
    // without trays, the dialog offers none and the job names none; back on
    // the trays, the manual feed is chosen.
    QString secondChosen, withoutTrays, backOn;
    bool boxWithoutTrays = true;
    m_target->nextQueue = m_cups->queue();
    const QList<PrintJob> second = printFromDialog([&](MergePrintDialog *d) {
        secondChosen = sourceBox(d)->currentText();
        QTest::mouseClick(part<QPushButton>(d, QStringLiteral("printerSetupButton")),
                          Qt::LeftButton);
        boxWithoutTrays = sourceBox(d)->isVisibleTo(d);
        withoutTrays = part<QLabel>(d, QStringLiteral("destinationLabel"))->text();
        QTest::keyClick(d, Qt::Key_Return);
    });
    QCOMPARE(secondChosen, QStringLiteral("纸盒 2"));
    QVERIFY(!boxWithoutTrays);
    QVERIFY2(withoutTrays.endsWith(m_cups->queue()), qPrintable(withoutTrays));
    QCOMPARE(second.size(), 1);
    QCOMPARE(second.first().queue, m_cups->queue());
    attributes = m_cups->jobAttributes(second.first().id);
    QCOMPARE(attributes.value(QStringLiteral("job-state")), QStringLiteral("completed"));
    QVERIFY2(!attributes.contains(QStringLiteral("InputSlot")),
             qPrintable(attributes.value(QStringLiteral("InputSlot"))));

    m_target->nextQueue = QStringLiteral("trays");
    const QList<PrintJob> third = printFromDialog([&](MergePrintDialog *d) {
        QTest::mouseClick(part<QPushButton>(d, QStringLiteral("printerSetupButton")),
                          Qt::LeftButton);
        backOn = sourceBox(d)->isVisibleTo(d) ? sourceBox(d)->currentText() : QString();
        sourceBox(d)->setCurrentIndex(sourceBox(d)->findText(QStringLiteral("手动进纸")));
        QTest::keyClick(d, Qt::Key_Return);
    });
    QCOMPARE(backOn, QStringLiteral("纸盒 2"));
    QCOMPARE(third.size(), 1);
    attributes = m_cups->jobAttributes(third.first().id);
    QCOMPARE(attributes.value(QStringLiteral("ManualFeed")).toLower(), QStringLiteral("true"));
    QVERIFY(!attributes.contains(QStringLiteral("InputSlot")));

    // Kept in the window's settings: the next run starts on it.
    restartWindow({});
    openRecords(2);
    QString nextRun;
    ModalHelper again;
    again.onNext<MergePrintDialog>([&](MergePrintDialog *d) {
        nextRun = sourceBox(d)->isVisibleTo(d) ? sourceBox(d)->currentText() : QString();
        d->reject();
    });
    QTest::mouseClick(part<QPushButton>(m_window.get(), QStringLiteral("printButton")),
                      Qt::LeftButton);
    QVERIFY(again.fired());
    QCOMPARE(nextRun, QStringLiteral("手动进纸"));
}

void TestPrintRunsCups::theCalibrationSheetGoesThroughTheCardsTray()
{
    // The cards go through the manual feed, whose offsets the sheet must
    // measure; the queue's own default is the first tray.
    QVERIFY2(addTraysQueue(QStringLiteral("plain"), {QStringLiteral("InputSlot=Tray1")}),
             qPrintable(m_cups->error()));
    openRecords(1);
    Printer().useQueue(QStringLiteral("plain"));
    const QList<PrintJob> cards = printFromDialog([](MergePrintDialog *d) {
        auto *box = part<QComboBox>(d, QStringLiteral("paperSourceBox"));
        box->setCurrentIndex(box->findText(QStringLiteral("手动进纸")));
        QTest::keyClick(d, Qt::Key_Return);
    });
    QCOMPARE(cards.size(), 1);
    QCOMPARE(m_cups->jobAttributes(cards.first().id).value(QStringLiteral("ManualFeed")).toLower(),
             QStringLiteral("true"));

    // After the run, and in a window started anew before any run, the sheet
    // takes the same path.
    const auto calibrationSheet = [this] {
        QList<PrintJob> sheet;
        ModalHelper calibration;
        calibration.onNext<CalibrationDialog>(
            [this, &sheet](CalibrationDialog *d) {
                const std::unique_ptr<QDialog, void (*)(QDialog *)> closing(
                    d, [](QDialog *dialog) { dialog->done(QDialog::Rejected); });
                const qsizetype before = m_target->jobs().size();
                QTest::mouseClick(part<QPushButton>(d, QStringLiteral("printSheetButton")),
                                  Qt::LeftButton);
                QTRY_VERIFY_WITH_TIMEOUT(m_target->jobs().size() > before, Wait);
                sheet = m_target->jobs().mid(before);
            },
            Wait);
        QTest::mouseClick(part<QPushButton>(m_window.get(), QStringLiteral("calibrateButton")),
                          Qt::LeftButton);
        if (!calibration.fired() || sheet.size() != 1 || !m_cups->waitIdle())
            return QMap<QString, QString>();
        return m_cups->jobAttributes(sheet.first().id);
    };
    for (const bool anew : {false, true}) {
        if (anew) {
            // The program's printer outlives the window here: as a program
            // started anew, it has no tray chosen.
            restartWindow({});
            Printer().useQueue(QStringLiteral("plain"));
            Printer().useMediaSourceNamed(QString());
        }
        const QMap<QString, QString> attributes = calibrationSheet();
        QCOMPARE(attributes.value(QStringLiteral("job-state")), QStringLiteral("completed"));
        QCOMPARE(attributes.value(QStringLiteral("ManualFeed")).toLower(), QStringLiteral("true"));
        QVERIFY2(!attributes.contains(QStringLiteral("InputSlot")),
                 qPrintable(attributes.value(QStringLiteral("InputSlot"))));
    }

    // Nothing of it stays on the printer: a document after the dialog goes
    // where the queue puts it.
    Printer().recordJobs();
    const qsizetype before = Printer().jobs().size();
    PrintDocument(Printer(), [] { Printer().TextOut(0, 0, QStringLiteral("plain")); });
    QCOMPARE(Printer().jobs().size(), before + 1);
    QVERIFY2(m_cups->waitIdle(), qPrintable(m_cups->error()));
    const QMap<QString, QString> after = m_cups->jobAttributes(Printer().jobs().last().id);
    QVERIFY(!after.contains(QStringLiteral("ManualFeed")));
}

void TestPrintRunsCups::theQueuesPaperIsShownAndAnotherThanTheLayoutsWarnedOf_data()
{
    QTest::addColumn<QString>("queuePaper");
    QTest::addColumn<QByteArray>("layoutKeys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("warning");
    const QByteArray letterSheet =
        "[velmora]\nsheetpaper=Letter\nsheetrows=2\nsheetcolumns=1\ncardwidth=90\n"
        "cardheight=50\n";
    QTest::newRow("an A4 queue and a card a page: nothing to warn of")
        << "A4" << QByteArray() << "A4 210 × 297 毫米" << QString();
    QTest::newRow("a Letter queue and a card a page, laid out on A4: warned of")
        << "Letter" << QByteArray() << "Letter 216 × 279 毫米"
        << "打印机装的是 Letter 216 × 279 毫米 的纸，而版面印在 A4 210 × 297 毫米 上";
    QTest::newRow("a Letter queue and a sheet on Letter: nothing to warn of")
        << "Letter" << letterSheet << "Letter 216 × 279 毫米" << QString();
    QTest::newRow("an A4 queue and a sheet on Letter: warned of")
        << "A4" << letterSheet << "A4 210 × 297 毫米"
        << "打印机装的是 A4 210 × 297 毫米 的纸，而版面印在 Letter 216 × 279 毫米 上";
}

void TestPrintRunsCups::theQueuesPaperIsShownAndAnotherThanTheLayoutsWarnedOf()
{
    QFETCH(QString, queuePaper);
    QFETCH(QByteArray, layoutKeys);
    QFETCH(QString, shown);
    QFETCH(QString, warning);
    const QString queue = QStringLiteral("paper-") + queuePaper;
    QVERIFY2(addTraysQueue(queue, {QStringLiteral("PageSize=") + queuePaper}),
             qPrintable(m_cups->error()));
    restartWindow(layoutKeys);
    openRecords(1);
    Printer().useQueue(queue);
    QString paper, warned;
    bool paperVisible = false;
    ModalHelper dialog;
    dialog.onNext<MergePrintDialog>([&](MergePrintDialog *d) {
        auto *label = part<QLabel>(d, QStringLiteral("paperLabel"));
        paperVisible = label->isVisibleTo(d);
        paper = label->text();
        auto *warningLabel = part<QLabel>(d, QStringLiteral("paperWarningLabel"));
        warned = warningLabel->isVisibleTo(d) ? warningLabel->text() : QString();
        d->reject();
    });
    QTest::mouseClick(part<QPushButton>(m_window.get(), QStringLiteral("printButton")),
                      Qt::LeftButton);
    QVERIFY(dialog.fired());
    QVERIFY(paperVisible);
    QCOMPARE(paper, shown);
    QCOMPARE(warned, warning);
}

QTEST_MAIN(TestPrintRunsCups)
#include "test_printruns_cups.moc"
