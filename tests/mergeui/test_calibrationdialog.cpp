// 校准打印机 in-process, on a printer simulated on a raster page that moves
// what it prints by a known amount: the sheet it prints, the crosses found on
// the page by their pixels and typed in, the old and new offsets, and the two
// keys written into the layout file with every other byte kept; a sheet on a
// queue said to be printed only once its job completed; a scaled
// page refused, fields that are no measurement, and the warning when the main
// window runs.
#include "Application.h"
#include "CalibrationDialog.h"
#include "ChineseTexts.h"
#include "FaceNames.h"
#include "MergeWindow.h"
#include "ModalHelper.h"
#include "Pixels.h"
#include "PrintTarget.h"
#include "RasterPrinter.h"
#include "TestSupport.h"
#include "Typing.h"
#include "WidgetParts.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using TestSupport::part;
using TestSupport::readFile;

namespace {

// Ten pixels a millimetre.
constexpr int Dpi = 254;

// The same margin goes on all four sides. With 12 points it is 12 / 72 × 25.4 = 4.2 mm, about 42
// pixels at Dpi, and that corner is where sheetOut() puts the page back on the paper.
PaperSheet a4WithMargin(double points)
{
    return PaperSheet::fromPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                  QMarginsF(points, points, points, points),
                                                  QPageLayout::Point));
}

// A printer on raster pages whose paper is A4 with 12-point margins.
class RasterTarget : public PrintTarget
{
public:
    // The raster page is only as large as the printable area, so what the printer draws starts at
    // that area's corner and not at the paper's edge. sheetOut() adds the margins again, because a
    // ruler on real paper measures from the edge.
    RasterTarget()
        : m_paper(a4WithMargin(12)),
          m_printer(Dpi, m_paper.printablePixels(Dpi).size(), m_paper.printablePixels(Dpi).top())
    {}
    PrinterDevice &device() override { return m_printer; }
    QString description() const override { return QStringLiteral("模拟的打印机"); }
    QString outputFile() const override { return output; }
    PaperSheet sheet(QString *note) const override
    {
        *note = QString();
        return m_paper;
    }

    // The last page as it comes out of a printer that moves it by shift
    // (tenths of a millimetre) and scales it by scale.
    QImage sheetOut(QPoint shift, double scale = 1) const
    {
        // A page must have been printed already: last() on an empty list is not allowed.
        QImage page = m_printer.pages().last();
        // The scaling is done about the printable area's corner, before the shift. The fast
        // transformation takes the nearest pixel, so the thin lines of a cross stay black or white
        // and are not blended into grey.
        if (scale != 1)
            page = page.scaled(page.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        // This is the whole sheet, margins included, so a position found on it divided by ten is
        // millimetres from the paper's edge. A new QImage holds undefined pixels, which is why it
        // is filled before the page is drawn.
        QImage out(m_paper.pixelSize(Dpi), QImage::Format_RGB32);
        out.fill(Qt::white);
        // At Dpi a pixel is a tenth of a millimetre, so shift is added as it is: QPoint(30, -20)
        // moves the page 3 mm right and 2 mm up. The painter is a temporary and has finished with
        // the image before it is returned.
        QPainter(&out).drawImage(m_paper.printablePixels(Dpi).topLeft() + shift, page);
        return out;
    }
    int pages() const { return int(m_printer.pages().size()); }

    // With a queue behind it, each page printed once the jobs are recorded
    // is a CUPS job of queue 模拟, in jobState when asked.
    void recordJobs() override { m_recordFrom = m_recordFrom < 0 ? pages() : m_recordFrom; }
    QList<PrintJob> jobs() const override
    {
        QList<PrintJob> jobs;
        // Job numbers are page numbers: recorded at 0 pages and printed once, the list holds job
        // 1, which the dialog shows as 模拟-1. Without a queue, or before recordJobs(), the loop
        // does not start and the list is empty.
        for (int id = m_recordFrom + 1; onQueue && m_recordFrom >= 0 && id <= pages(); ++id)
            jobs << PrintJob{id, QStringLiteral("模拟"), PrintJob::State::Pending, {}};
        return jobs;
    }
    QList<PrintJob> jobStates(const QList<PrintJob> &jobs) const override
    {
        // The jobs asked about come back in the same order, all with the one state and reason the
        // test has set. The fields are read at each call, so a test can end a job after the dialog
        // has begun to wait for it.
        QList<PrintJob> states = jobs;
        for (PrintJob &job : states) {
            job.state = jobState;
            job.reason = jobReason;
        }
        return states;
    }
    bool onQueue = false;
    // Processing is the state a job starts in, so the dialog has to wait until a test changes it.
    PrintJob::State jobState = PrintJob::State::Processing;
    QString jobReason;

    // The file the printer writes, as a PDF target names it.
    QString output;

private:
    // Must stay declared before m_printer, whose initialiser in the constructor reads it; members
    // are built in the order of declaration.
    PaperSheet m_paper;
    RasterPrinter m_printer;
    // -1 means that recordJobs() was not called yet. Zero is a real mark, set when nothing had
    // been printed at that time.
    int m_recordFrom = -1;
};

// As an editor left it: CRLF, a foreign section, keys the program never writes.
const QByteArray Layout = "[config]\r\nxoffset=2\r\nyoffset=-1\r\nline01=1\r\nw01=velmora\r\n"
                          "[printer]\r\nnote = kept as it is \r\n";

void type(CalibrationDialog &d, const char *field, const QString &text)
{
    typeInto(part<QLineEdit>(&d, QLatin1String(field)), text);
}

void click(CalibrationDialog &d, const char *button)
{
    QTest::mouseClick(part<QPushButton>(&d, QLatin1String(button)), Qt::LeftButton);
}

QString text(CalibrationDialog &d, const char *label)
{
    return part<QLabel>(&d, QLatin1String(label))->text();
}

// Types each cross's centre found on the page into its fields.
void typeCrosses(CalibrationDialog &d, const QImage &out)
{
    // The 10 is pixels per millimetre, in step with Dpi, so the centres come back in the unit the
    // fields take.
    const QMap<QChar, QPointF> found = TestSupport::crossCentres(out, 10);
    // QMap keeps its keys sorted, so the order compared is fixed. A failed QCOMPARE leaves only
    // this helper, not the test that called it: the test is marked failed but runs on with empty
    // fields.
    QCOMPARE(found.keys(), (QList<QChar>{'A', 'B', 'C'}));
    for (auto it = found.cbegin(); it != found.cend(); ++it) {
        // The field names are built from the cross's letter, as xA and yA for A. QString::number
        // writes a point as the decimal sign whatever the locale, and keeps six significant
        // digits, far finer than a pixel here.
        type(d, qPrintable(QStringLiteral("x%1").arg(it.key())), QString::number(it->x()));
        type(d, qPrintable(QStringLiteral("y%1").arg(it.key())), QString::number(it->y()));
    }
}

// A copy of what a message box said, since the box itself cannot be read once it has been
// accepted.
struct Report
{
    QString caption;
    QString text;
};

// Call it before the click that raises the box: a modal box holds up that click until it is
// closed, so the answer has to be waiting. The report is filled through a reference and must
// outlive the box.
void confirmNextReport(ModalHelper &modal, Report &report)
{
    modal.onNext<QMessageBox>([&report](QMessageBox *box) {
        report.caption = box->windowTitle();
        report.text = box->text();
        box->accept();
    });
}

} // namespace

// Each test drives the dialog as a user would: print the sheet, type where the crosses landed,
// calculate, write. init() and cleanup() run around every data row, so a row starts with a fresh
// layout file and a printer without pages, and nothing written by one row reaches the next.
class TestCalibrationDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void aShiftedPageGivesTheOffsetsThatUndoIt_data();
    void aShiftedPageGivesTheOffsetsThatUndoIt();
    void aSheetOnAQueueIsPrintedWhenItsJobCompletes_data();
    void aSheetOnAQueueIsPrintedWhenItsJobCompletes();
    void offsetsWorkedOutBeforeTheJobEndsStayOnView();
    void aScaledPageIsRefusedAndNothingWritten();
    void theSheetIsNotPrintedOverTheLayoutFile();
    void fieldsThatAreNoMeasurement_data();
    void fieldsThatAreNoMeasurement();
    void aChangedMeasurementMustBeCalculatedAgain();
    void whenTheMainWindowRunsTheUserIsAsked_data();
    void whenTheMainWindowRunsTheUserIsAsked();
    void theMergeWindowReadsTheNewOffsets();

private:
    // Usable only between init() and cleanup(), while m_config exists. The merge window is not
    // given this path; it finds the file through the configuration folder.
    QString layoutPath() const { return m_config->filePath(QStringLiteral("velmini")); }

    // Made anew for each row, unlike m_windowTexts, which is loaded once and kept for the whole
    // run.
    std::unique_ptr<TestSupport::ConfigHome> m_config;
    std::unique_ptr<RasterTarget> m_target;
    // The dialog's texts and the words for jobs' states, in Chinese.
    std::unique_ptr<Translations> m_windowTexts;
};

void TestCalibrationDialog::initTestCase()
{
    QString problem;
    m_windowTexts =
        chineseTexts({QStringLiteral("mergeui"), QStringLiteral("platform-gui")}, &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    FaceNames::install();
    // The captions of message boxes are compared with this title further down.
    Application::setTitle(QStringLiteral("『Velmora』V2.2"));
}

void TestCalibrationDialog::init()
{
    m_config = std::make_unique<TestSupport::ConfigHome>();
    TestSupport::writeFile(layoutPath(), Layout);
    m_target = std::make_unique<RasterTarget>();
}

void TestCalibrationDialog::cleanup()
{
    // The dialogs and windows that refer to the target are locals of the tests, so they are gone
    // by now.
    m_target.reset();
    m_config.reset();
}

void TestCalibrationDialog::aShiftedPageGivesTheOffsetsThatUndoIt_data()
{
    QTest::addColumn<QPoint>("shift"); // the printer's own, in tenths of a millimetre
    QTest::addColumn<QPoint>("offsets");
    // Whatever the sheet was printed with (2, -1): the shift and the left
    // margin of 4.2 mm that the job's X counts from, undone.
    QTest::newRow("3 mm right and 2 mm up") << QPoint(30, -20) << QPoint(-7, 2);
    // Worked through: X is -(-0.4 + 4.2) = -3.8, rounded to -4, and Y is -1.6, rounded to -2. In
    // the row above X is -(3 + 4.2) = -7.2, rounded to -7, and Y is exactly 2.
    QTest::newRow("0.4 mm left and 1.6 mm down") << QPoint(-4, 16) << QPoint(-4, -2);
}

void TestCalibrationDialog::aShiftedPageGivesTheOffsetsThatUndoIt()
{
    QFETCH(QPoint, shift);
    QFETCH(QPoint, offsets);
    // The last argument answers whether the main window is running. Here it says no, so the
    // warning stays hidden and writing asks no question.
    CalibrationDialog d(*m_target, layoutPath(), [] { return false; });
    // isVisible() is false for a child of a hidden window, so the check on the warning label means
    // something only once the dialog is shown.
    d.show();
    QVERIFY(text(d, "destinationLabel").contains(QStringLiteral("模拟的打印机")));
    QVERIFY(!part<QLabel>(&d, "mainWindowWarning")->isVisible());
    click(d, "printSheetButton");
    QCOMPARE(m_target->pages(), 1);
    // With onQueue false there is no job to wait for, and the dialog reports the sheet as printed
    // at once.
    QCOMPARE(text(d, "resultLabel"),
             QStringLiteral("校准页已打印，用的偏移是 X 2 毫米，Y -1 毫米。"));
    // The sheet tells its reader to type into this window, not the command
    // line's A=X,Y.
    QCOMPARE(d.sheet().card(d.layout()).line(7).Text,
             QStringLiteral("Then type what you measured into the X and Y boxes of the window "
                            "Calibrate the printer"));
    typeCrosses(d, m_target->sheetOut(shift));
    // Measurements alone are not enough to write; the button waits for a calculation that
    // succeeded.
    QVERIFY(!part<QPushButton>(&d, "writeButton")->isEnabled());
    click(d, "calculateButton");
    QVERIFY(d.result());
    QCOMPARE(QPoint(d.result()->newX, d.result()->newY), offsets);
    QVERIFY2(
        text(d, "resultLabel")
            .startsWith(
                QStringLiteral("原来的偏移：X 2 毫米，Y -1 毫米\n新的偏移：X %1 毫米，Y %2 毫米\n")
                    .arg(offsets.x())
                    .arg(offsets.y())),
        qPrintable(text(d, "resultLabel")));
    // Text is what moves, not lines drawn.
    QVERIFY2(text(d, "resultLabel").endsWith(QStringLiteral("（各行文字会偏右、偏下这么多）")),
             qPrintable(text(d, "resultLabel")));

    // The spy must exist before the click, as it records only signals sent after it was made.
    QSignalSpy written(&d, &CalibrationDialog::offsetsWritten);
    click(d, "writeButton");
    QCOMPARE(written.size(), 1);
    QByteArray expected = Layout;
    // The old value and the line end are part of the search, so just this line is changed. The
    // comparison then covers the rest byte for byte: the CRLF ends, the [printer] section and the
    // blank at the end of its note.
    expected.replace("xoffset=2\r\n", "xoffset=" + QByteArray::number(offsets.x()) + "\r\n");
    expected.replace("yoffset=-1\r\n", "yoffset=" + QByteArray::number(offsets.y()) + "\r\n");
    QCOMPARE(readFile(layoutPath()), expected);
    QVERIFY2(text(d, "resultLabel").endsWith(QStringLiteral("\n已写入 velmini。")),
             qPrintable(text(d, "resultLabel")));
    QCOMPARE(part<QLabel>(&d, "resultLabel")->toolTip(), layoutPath());

    // Printed again, on the same printer: each cross within rounding of its place.
    click(d, "printSheetButton");
    // The second sheet is printed with the offsets just written, and the same shift is applied to
    // it. A cross now lands at the old error plus the new offset: 3 + 4.2 - 7 = 0.2 mm in the
    // first row.
    const QMap<QChar, QPointF> landed = TestSupport::crossCentres(m_target->sheetOut(shift), 10);
    for (const CalibrationCross &cross : d.sheet().crosses()) {
        // A cross missing from the page gives (0, 0) here, so it shows up as a large distance
        // instead of being passed over.
        const QPointF off = landed.value(cross.name) - QPointF(cross.nominal);
        // Offsets are whole millimetres, so up to half of one can remain. The second row comes
        // nearest to that, with Y at 1.6 - 2 = -0.4 mm.
        QVERIFY2(qAbs(off.x()) <= 0.5 && qAbs(off.y()) <= 0.5,
                 qPrintable(
                     QStringLiteral("%1 off by %2, %3").arg(cross.name).arg(off.x()).arg(off.y())));
    }
}

void TestCalibrationDialog::aSheetOnAQueueIsPrintedWhenItsJobCompletes_data()
{
    QTest::addColumn<PrintJob::State>("state");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("said");
    // The sentence is the same as for a printer without a queue; only the moment it appears
    // differs.
    QTest::newRow("the job completed: the sheet is printed")
        << PrintJob::State::Completed << QString()
        << QStringLiteral("校准页已打印，用的偏移是 X 2 毫米，Y -1 毫米。");
    QTest::newRow("the job waits on a stopped printer")
        << PrintJob::State::Stopped << QStringLiteral("the printer is stopped: out of cards")
        << QStringLiteral(
               "校准页没有打印出来：作业 模拟-1 已停止（the printer is stopped: out of cards）。");
    QTest::newRow("CUPS aborted the job")
        << PrintJob::State::Aborted << QStringLiteral("job-aborted-by-system")
        << QStringLiteral("校准页没有打印出来：作业 模拟-1 已中止（job-aborted-by-system）。");
}

void TestCalibrationDialog::aSheetOnAQueueIsPrintedWhenItsJobCompletes()
{
    QFETCH(PrintJob::State, state);
    QFETCH(QString, reason);
    QFETCH(QString, said);
    // Set before printing, so that the page about to be printed is listed as a job.
    m_target->onQueue = true;
    CalibrationDialog d(*m_target, layoutPath(), [] { return false; });
    d.show();
    click(d, "printSheetButton");
    QCOMPARE(m_target->pages(), 1);
    QCOMPARE(text(d, "resultLabel"), QStringLiteral("校准页已交给打印机，正在等它打印完…"));
    // Changed only after the waiting text was seen. Nothing is clicked from here on: the dialog
    // has to learn of the new state by asking the target again.
    m_target->jobState = state;
    m_target->jobReason = reason;
    // The macro runs the event loop while it retries, which lets the dialog's own checks happen,
    // and gives up after ten seconds.
    QTRY_COMPARE_WITH_TIMEOUT(text(d, "resultLabel"), said, 10000);
}

void TestCalibrationDialog::offsetsWorkedOutBeforeTheJobEndsStayOnView()
{
    m_target->onQueue = true;
    CalibrationDialog d(*m_target, layoutPath(), [] { return false; });
    d.show();
    click(d, "printSheetButton");
    // The job is still Processing, yet the page can be measured and calculated: the dialog does
    // not lock its fields while it waits.
    typeCrosses(d, m_target->sheetOut(QPoint(30, -20)));
    click(d, "calculateButton");
    QVERIFY(d.result());
    // Kept so that the later comparison proves the job's failure is added below the offsets, on a
    // line of its own, and does not replace them.
    const QString worked = text(d, "resultLabel");
    QVERIFY2(worked.startsWith(QStringLiteral("原来的偏移：")), qPrintable(worked));
    m_target->jobState = PrintJob::State::Stopped;
    m_target->jobReason = QStringLiteral("out of cards");
    QTRY_COMPARE_WITH_TIMEOUT(
        text(d, "resultLabel"),
        worked + QStringLiteral("\n校准页没有打印出来：作业 模拟-1 已停止（out of cards）。"),
        10000);
    // The failed job does not withdraw the calculated result, which can still be written.
    QVERIFY(part<QPushButton>(&d, "writeButton")->isEnabled());
}

void TestCalibrationDialog::aScaledPageIsRefusedAndNothingWritten()
{
    CalibrationDialog d(*m_target, layoutPath(), [] { return false; });
    d.show();
    click(d, "printSheetButton");
    // At 0.97 a length of 100 mm comes out as 97 mm, an error that grows across the page and that
    // no single pair of offsets can undo. The first test shows that a shift alone is accepted.
    typeCrosses(d, m_target->sheetOut(QPoint(10, 10), 0.97));
    ModalHelper modal;
    Report report;
    confirmNextReport(modal, report);
    click(d, "calculateButton");
    QVERIFY(modal.fired());
    QCOMPARE(report.caption, QStringLiteral("『Velmora』V2.2"));
    QVERIFY2(report.text.contains(QStringLiteral("scaling the page")), qPrintable(report.text));
    // A refused calculation leaves no result behind, and so nothing for the write button to use.
    QVERIFY(!d.result());
    QVERIFY(!part<QPushButton>(&d, "writeButton")->isEnabled());
    QCOMPARE(readFile(layoutPath()), Layout);
}

void TestCalibrationDialog::theSheetIsNotPrintedOverTheLayoutFile()
{
    // A PDF chosen by the layout's own name would replace the offsets the
    // calibration is about to correct.
    m_target->output = layoutPath();
    CalibrationDialog d(*m_target, layoutPath(), [] { return false; });
    d.show();
    ModalHelper modal;
    Report report;
    confirmNextReport(modal, report);
    click(d, "printSheetButton");
    QVERIFY(modal.fired());
    QCOMPARE(
        report.text,
        QStringLiteral("不能打印到 %1：它是主窗口的版式文件，打印会把它覆盖.").arg(layoutPath()));
    // The refusal comes before the printer is used, so not even a page is begun.
    QCOMPARE(m_target->pages(), 0);
    QCOMPARE(readFile(layoutPath()), Layout);
}

void TestCalibrationDialog::fieldsThatAreNoMeasurement_data()
{
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<QString>("message");
    // Plain literals may stand in the rows: Qt Test turns them into QString, reading them as
    // UTF-8. Only cross A is filled in, and the messages name it or none, so the empty fields of B
    // and C are no error.
    QTest::newRow("X without Y") << "21.5"
                                 << ""
                                 << "十字 A 要同时填写 X 和 Y.";
    QTest::newRow("not a number") << "21.5"
                                  << "abc"
                                  << "十字 A 的“abc”不是毫米数.";
    QTest::newRow("nothing measured")
        << ""
        << ""
        << "No cross was measured: give at least one, as in A=21.5,19.";
}

void TestCalibrationDialog::fieldsThatAreNoMeasurement()
{
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(QString, message);
    CalibrationDialog d(*m_target, layoutPath(), [] { return false; });
    d.show();
    type(d, "xA", x);
    type(d, "yA", y);
    ModalHelper modal;
    Report report;
    confirmNextReport(modal, report);
    // Enter calculates.
    QTest::keyClick(part<QLineEdit>(&d, "yA"), Qt::Key_Return);
    QVERIFY(modal.fired());
    QCOMPARE(report.text, message);
    // Return must not also close the dialog, as it would through a default button that accepts,
    // nor print a sheet.
    QVERIFY(d.isVisible());
    QCOMPARE(m_target->pages(), 0);
}

void TestCalibrationDialog::aChangedMeasurementMustBeCalculatedAgain()
{
    CalibrationDialog d(*m_target, layoutPath(), [] { return false; });
    d.show();
    click(d, "printSheetButton");
    typeCrosses(d, m_target->sheetOut(QPoint(30, -20)));
    click(d, "calculateButton");
    QVERIFY(part<QPushButton>(&d, "writeButton")->isEnabled());
    // One edited field is enough to drop the result, so offsets that no longer match the fields
    // cannot be written.
    type(d, "xB", QStringLiteral("190"));
    QVERIFY(!d.result());
    QVERIFY(!part<QPushButton>(&d, "writeButton")->isEnabled());
}

void TestCalibrationDialog::whenTheMainWindowRunsTheUserIsAsked_data()
{
    QTest::addColumn<bool>("writeAnyway");
    QTest::newRow("not written") << false;
    QTest::newRow("written anyway") << true;
}

void TestCalibrationDialog::whenTheMainWindowRunsTheUserIsAsked()
{
    QFETCH(bool, writeAnyway);
    CalibrationDialog d(*m_target, layoutPath(), [] { return true; });
    d.show();
    // The probe answers yes, so the warning is there from the start, before anything is printed.
    QVERIFY(part<QLabel>(&d, "mainWindowWarning")->isVisible());
    click(d, "printSheetButton");
    typeCrosses(d, m_target->sheetOut(QPoint(30, -20)));
    click(d, "calculateButton");
    ModalHelper modal;
    QString asked, caption;
    modal.onNext<QMessageBox>([&](QMessageBox *box) {
        asked = box->text();
        caption = box->windowTitle();
        // The handler presses a real button and does not just close the box, because the answer
        // decides whether the file is written.
        box->button(writeAnyway ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    QSignalSpy written(&d, &CalibrationDialog::offsetsWritten);
    click(d, "writeButton");
    QVERIFY(modal.fired());
    QCOMPARE(caption, QStringLiteral("『Velmora』V2.2"));
    QVERIFY2(asked.startsWith(QStringLiteral("Velmora 主窗口正在运行")), qPrintable(asked));
    QCOMPARE(written.size(), writeAnyway ? 1 : 0);
    // The file may equal the old layout only if the user said no. This works because the
    // calculated offsets, -7 and 2, differ from the 2 and -1 in the file.
    QCOMPARE(readFile(layoutPath()) == Layout, !writeAnyway);
}

void TestCalibrationDialog::theMergeWindowReadsTheNewOffsets()
{
    // Built after init() has written the file, so its layout starts with the old offsets.
    MergeWindow w;
    w.setPrintTarget(m_target.get());
    // Without a running main window no question comes up on writing; the one handler below is
    // meant for the calibration dialog alone.
    w.setMainWindowProbe([] { return false; });
    w.show();
    QCOMPARE(w.layout().XOffset, QStringLiteral("2"));
    ModalHelper modal;
    // The whole calibration runs inside this handler, while the click on calibrateButton has not
    // returned. The last step closes the dialog, and without it that click would wait on.
    modal.onNext<CalibrationDialog>([this](CalibrationDialog *d) {
        click(*d, "printSheetButton");
        typeCrosses(*d, m_target->sheetOut(QPoint(30, -20)));
        click(*d, "calculateButton");
        click(*d, "writeButton");
        click(*d, "closeButton");
    });
    QTest::mouseClick(part<QPushButton>(&w, QStringLiteral("calibrateButton")), Qt::LeftButton);
    QVERIFY(modal.fired());
    // The window has taken up the new offsets by the time the dialog is closed, with no restart,
    // and its label below shows the same values.
    QCOMPARE(w.layout().XOffset, QStringLiteral("-7"));
    QCOMPARE(w.layout().YOffset, QStringLiteral("2"));
    QVERIFY(part<QLabel>(&w, QStringLiteral("layoutLabel"))
                ->text()
                .endsWith(QStringLiteral("偏移 X -7 毫米，Y 2 毫米")));
}

// The class is declared in a .cpp file, so its moc output has to be included at the end for
// Q_OBJECT to link.
QTEST_MAIN(TestCalibrationDialog)
#include "test_calibrationdialog.moc"
