// The merge window and each of its dialogs as velmora-merge first shows
// them, on whatever X display and scale it is started with (test_windowsfit
// starts it on screens of several sizes): each window inside the screen's
// available area, every widget on it, and no label or button cut shorter
// than its text.
#include "Application.h"
#include "CalibrationDialog.h"
#include "Canvas.h"
#include "CardMerge.h"
#include "ChineseTexts.h"
#include "FaceNames.h"
#include "FontDialog.h"
#include "LayoutCanvas.h"
#include "LayoutEditorPane.h"
#include "MergePrintDialog.h"
#include "MergeSettings.h"
#include "MergeWindow.h"
#include "ModalHelper.h"
#include "PrintProgressDialog.h"
#include "PrintTarget.h"
#include "RecordingPrinter.h"
#include "TestSupport.h"

#include <QAbstractScrollArea>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>
#include <QtTest>

namespace {

// Milliseconds, the upper bound for a window to be exposed, for the print run to end and for its
// dialog to settle. Each wait ends as soon as its condition holds.
constexpr int Wait = 20000;

// A printer the dialogs can be shown for; nothing is printed on it.
class IdleTarget : public PrintTarget
{
public:
    PrinterDevice &device() override { return m_printer; }
    QString description() const override
    {
        return QStringLiteral("打印机 office-second-floor-colour-laser");
    }

private:
    // Owned here while device() hands out a reference, so a target has to outlive whatever prints
    // through it.
    RecordingPrinter m_printer;
};

// Names a widget so that it can be found from a line of the log: class, object name if it has one,
// and the text of a label or button. A label's text stops at 40 characters to keep a long message
// from filling the line.
QString nameOf(const QWidget *w)
{
    QString name = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        name += u' ' + w->objectName();
    if (const auto *label = qobject_cast<const QLabel *>(w))
        name += QStringLiteral(" \"%1\"").arg(label->text().left(40));
    if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        name += QStringLiteral(" \"%1\"").arg(button->text());
    return name;
}

// Whether the widget lies in a scrolled view: what it shows is clipped to
// the view, and may well reach past the screen's edge inside it.
bool scrolled(const QWidget *w)
{
    // Climbs the parents up to the window, looking for one that is the viewport of the scroll area
    // above it. Being a child of the scroll area is not enough: its scroll bars and the viewport
    // itself are not clipped by the viewport, so they are still checked.
    for (const QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (const auto *area = qobject_cast<const QAbstractScrollArea *>(p->parentWidget()))
            if (area->viewport() == p)
                return true;
    return false;
}

// Whether the text a label or button shows needs more room than it has.
QString cutShort(const QWidget *w)
{
    const QSize has = w->size();
    if (const auto *label = qobject_cast<const QLabel *>(w)) {
        // An Ignored horizontal policy means the label takes whatever width is left, regardless of
        // its text, so its size hint is no measure of what it needs.
        if (label->text().isEmpty() ||
            label->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored)
            return {};
        if (label->wordWrap()) {
            // A wrapped label's height depends on the width it really got, which its size hint
            // does not know. If the text needs 48 px at that width and the label is 32 px high,
            // the last line is lost and both numbers are reported.
            const int needs = label->heightForWidth(has.width());
            return needs > has.height()
                       ? QStringLiteral("wraps to %1 px in %2 px").arg(needs).arg(has.height())
                       : QString();
        }
    } else if (const auto *button = qobject_cast<const QAbstractButton *>(w)) {
        // An icon's button is as big as its toolbar makes it.
        if (button->text().isEmpty())
            return {};
    } else {
        // Other widgets are checked for their place only, since their size hint is a preference
        // and not the room a text needs.
        return {};
    }
    // One direction too small is enough: a hint of 90×25 in a button of 80×25 is reported, while a
    // button larger than its hint passes.
    const QSize needs = w->sizeHint();
    if (needs.width() <= has.width() && needs.height() <= has.height())
        return {};
    return QStringLiteral("needs %1×%2 px, has %3×%4 px")
        .arg(needs.width())
        .arg(needs.height())
        .arg(has.width())
        .arg(has.height());
}

// What does not fit of a window as it is shown now, one line each.
QStringList misfits(QWidget *window)
{
    QStringList out;
    QScreen *screen = window->screen();
    // The available area leaves out panels and docks where the desktop reports them, and the frame
    // takes in the title bar and borders. Comparing these two catches a window whose contents fit
    // but whose title bar does not.
    const QRect area = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    if (!area.contains(frame))
        out << QStringLiteral("%1: its frame %2,%3 %4×%5 is not inside the screen's %6×%7")
                   .arg(nameOf(window))
                   .arg(frame.x())
                   .arg(frame.y())
                   .arg(frame.width())
                   .arg(frame.height())
                   .arg(area.width())
                   .arg(area.height());
    // The search is recursive and also finds dialogs that have this window as parent, with all
    // their widgets. The test on w->window() below leaves those out, as each dialog is checked by
    // a call of its own. Hidden widgets and those without any area show nothing and are skipped as
    // well.
    const auto children = window->findChildren<QWidget *>();
    for (QWidget *w : children) {
        if (!w->isVisibleTo(window) || w->window() != window || scrolled(w) || w->size().isEmpty())
            continue;
        // A widget's own position is relative to its parent, so it is mapped to the screen
        // coordinates that the area is in. When the frame is off the screen, the widgets beyond
        // the edge are listed too, so one cause can give many lines.
        const QRect global(w->mapToGlobal(QPoint(0, 0)), w->size());
        if (!area.contains(global))
            out << QStringLiteral("%1: at %2,%3 %4×%5, off the screen")
                       .arg(nameOf(w))
                       .arg(global.x())
                       .arg(global.y())
                       .arg(global.width())
                       .arg(global.height());
        if (const QString cut = cutShort(w); !cut.isEmpty())
            out << QStringLiteral("%1: %2").arg(nameOf(w), cut);
    }
    return out;
}

// Shown as the user first sees it. The window manager frames and places
// it after it is exposed, so its place is looked at once it is inside the
// screen or a while has passed, and misfits() says where it stayed.
bool showAndWait(QWidget *w)
{
    w->show();
    // False only when the window never appeared, which stops the calling test. A window in the
    // wrong place still returns true and is left to misfits().
    if (!QTest::qWaitForWindowExposed(w, Wait))
        return false;
    const QRect area = w->screen()->availableGeometry();
    // Not found inside within the bound: misfits() says where it is.
    const bool placed = QTest::qWaitFor([&] { return area.contains(w->frameGeometry()); }, 5000);
    Q_UNUSED(placed);
    // Handles what the last move or resize queued, so the sizes read next come from a finished
    // layout.
    QApplication::processEvents();
    return true;
}

// Each misfit on a line of its own: a failure's message is cut short.
bool report(const QStringList &misfits)
{
    for (const QString &line : misfits)
        qWarning("%s", qPrintable(line));
    return misfits.isEmpty();
}

} // namespace

// Each test shows the main window first, brings up the dialog or mode it is about, collects
// misfits() and lets report() log them before it fails. Dialogs that block are measured from a
// ModalHelper handler while they are open. Qt Test calls init() and cleanup() around each data
// row, so no row sees the settings of another.
class WindowFitProbe : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void theMergeWindowFits_data();
    void theMergeWindowFits();
    void theLayoutModeFits_data();
    void theLayoutModeFits();
    void theFileDialogFitsWithItsColumns();
    void thePrintDialogFits();
    void theProgressDialogFitsAtTheEnd();
    void theCalibrationDialogFits_data();
    void theCalibrationDialogFits();
    void theFontDialogShowsAnEighteenPointSample();
    void anErrorReportFits();
    void theScanResolutionDialogFits();

private:
    // New for each data row. Without that, the window size one row saves would be there for the
    // rows after it.
    std::unique_ptr<TestSupport::ConfigHome> m_config;
    std::unique_ptr<Translations> m_texts;
};

void WindowFitProbe::initTestCase()
{
    QString problem;
    m_texts = chineseTexts(mergeWindowLibraries(), &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // As velmora-merge starts.
    FaceNames::install();
    // Nine points at 96 dots an inch are 9 × 96 / 72 = 12 pixels. The font decides the size hints
    // the checks compare with, so it is set before any window is built.
    QApplication::setFont(makeFont(QStringLiteral("宋体"), fontHeightForPoints(9, 96)));
    Application::setTitle(QStringLiteral("『Velmora』V2.2"));
    // Logged so that a misfit can be read against the screen the probe really had: at a scale of
    // 1.5, 1366×768 is about 910×512 here.
    qInfo("screen %dx%d available, %g device pixels a pixel",
          QGuiApplication::primaryScreen()->availableGeometry().width(),
          QGuiApplication::primaryScreen()->availableGeometry().height(),
          QGuiApplication::primaryScreen()->devicePixelRatio());
}

void WindowFitProbe::init()
{
    m_config = std::make_unique<TestSupport::ConfigHome>();
}

void WindowFitProbe::cleanup()
{
    // The test's windows are locals and already destroyed by now, so none of them outlives its
    // configuration.
    m_config.reset();
}

void WindowFitProbe::theMergeWindowFits_data()
{
    QTest::addColumn<QSize>("kept");
    // A default QSize is -1×-1 and not valid, so this row saves nothing and the window has no size
    // to restore.
    QTest::newRow("on its first run") << QSize();
    QTest::newRow("with the size it kept on a bigger monitor") << QSize(1800, 1000);
}

void WindowFitProbe::theMergeWindowFits()
{
    QFETCH(QSize, kept);
    if (kept.isValid()) {
        // Saved before the window is built, so that it is there to be found. 1800×1000 is larger
        // than the two small screens, where the window has to come up smaller than it was kept.
        MergeSettings settings;
        settings.setWindowSize(kept);
        settings.save();
    }
    MergeWindow w;
    QVERIFY(showAndWait(&w));
    const QStringList out = misfits(&w);
    QVERIFY2(report(out), "these do not fit");
}

void WindowFitProbe::theLayoutModeFits_data()
{
    QTest::addColumn<int>("item"); // selected, 0 for none
    QTest::newRow("with the line panel") << 0;
    QTest::newRow("with a QR code selected, its panel in the line panel's place") << 1;
}

void WindowFitProbe::theLayoutModeFits()
{
    QFETCH(int, item);
    // The file has to be in place before the window is made. Its item01 is the QR code selected
    // further down; with item 0 no file is written.
    if (item != 0)
        TestSupport::writeFile(m_config->filePath(QStringLiteral("velmini")),
                               "[velmora]\r\nitem01=qr\r\nitem01x=120\r\nitem01y=30\r\n"
                               "item01width=25\r\nitem01height=25\r\nitem01text={id}\r\n");
    // Declared before the window and so destroyed after it, because the window is handed only a
    // pointer.
    IdleTarget target;
    MergeWindow w;
    w.setPrintTarget(&target);
    QVERIFY(showAndWait(&w));
    // Switched on a window already shown and placed, as a user does it. The events that follow let
    // the layout make room for the panel before anything is measured.
    w.setLayoutMode(true);
    QApplication::processEvents();
    if (item != 0) {
        auto *canvas = w.findChild<LayoutCanvas *>();
        QVERIFY(canvas);
        canvas->selectItem(item);
        QApplication::processEvents();
        // Makes sure the item's panel has really come up. Otherwise the row would measure the line
        // panel again and pass.
        QVERIFY(w.findChild<QWidget *>(QStringLiteral("itemPanel"))->isVisible());
    }
    const QStringList out = misfits(&w);
    QVERIFY2(report(out), "these do not fit");
}

void WindowFitProbe::theFileDialogFitsWithItsColumns()
{
    MergeWindow w;
    QVERIFY(showAndWait(&w));
    QStringList out;
    ModalHelper modal;
    // Registered before chooseData(), which does not return until its dialog is closed. The
    // handler runs while the dialog is open and writes to the test's own list, which outlives it.
    modal.onNext<QFileDialog>([&out](QFileDialog *dialog) {
        QApplication::processEvents();
        // Measured first in the view the dialog opens with. The switch to the detail view comes
        // after, and its column faults are added to the same list.
        out = misfits(dialog);
        dialog->setViewMode(QFileDialog::Detail);
        QApplication::processEvents();
        for (QTreeView *view : dialog->findChildren<QTreeView *>()) {
            if (!view->isVisible())
                continue;
            const QHeaderView *header = view->header();
            int right = 0;
            for (int c = 0; c < header->count(); ++c) {
                if (header->isSectionHidden(c))
                    continue;
                // The right edge is the largest end of any visible column, since sections need not
                // lie in index order. Columns at 0, 200 and 260 with widths 200, 60 and 100 end at
                // 360, too far for a view 350 px wide.
                right =
                    std::max(right, header->sectionViewportPosition(c) + header->sectionSize(c));
                const QString caption = view->model()->headerData(c, Qt::Horizontal).toString();
                // The bare width of the caption, without the header's margins, so a column
                // reported here surely cuts letters off.
                const int needs = header->fontMetrics().horizontalAdvance(caption);
                if (header->sectionSize(c) < needs)
                    out << QStringLiteral("column \"%1\" is %2 px, its caption %3 px")
                               .arg(caption)
                               .arg(header->sectionSize(c))
                               .arg(needs);
            }
            if (right > view->viewport()->width())
                out << QStringLiteral("the columns end at %1 px in a view %2 px wide")
                           .arg(right)
                           .arg(view->viewport()->width());
        }
        // Closes the dialog, without which chooseData() would not return and the test would hang.
        dialog->reject();
    });
    w.chooseData();
    // If no dialog came up, the list would be empty and look like a success, so the handler must
    // have run.
    QVERIFY(modal.fired());
    QVERIFY2(report(out), "these do not fit");
}

void WindowFitProbe::thePrintDialogFits()
{
    MergeWindow w;
    QVERIFY(showAndWait(&w));
    MergePrintDialog dialog(200000, 1200, &w);
    dialog.setDestination([] { return QStringLiteral("打印机 office-second-floor-colour-laser"); });
    dialog.setPrinterSetup([](QWidget *) {});
    // A queue with trays, whose paper is not the layout's: every row shown.
    dialog.setPaperSources(
        [] {
            return QList<PaperSource>{
                {QStringLiteral("Auto"), QStringLiteral("自动"), true},
                {QStringLiteral("Tray1"), QStringLiteral("纸盒 1"), false},
                {QStringLiteral("Envelope"), QStringLiteral("Envelope Feeder (Rear, 10 envelopes)"),
                 false},
                {QStringLiteral("ManualFeed"), QStringLiteral("手动进纸"), false}};
        },
        [] { return QString(); });
    dialog.setPaperReport([] {
        // Letter in millimetres against A4: 5.9 wider and 17.6 shorter, a difference large enough
        // to bring up the warning row.
        const QSizeF letter(215.9, 279.4);
        return PaperReport{paperSizeText(letter), paperMismatch(letter, QSizeF(210, 297))};
    });
    QVERIFY(showAndWait(&dialog));
    // Both optional rows must be showing, or the dialog would be measured at less than its full
    // height.
    QVERIFY(dialog.findChild<QWidget *>(QStringLiteral("paperSourceBox"))->isVisible());
    QVERIFY(dialog.findChild<QWidget *>(QStringLiteral("paperWarningLabel"))->isVisible());
    const QStringList out = misfits(&dialog);
    QVERIFY2(report(out), "these do not fit");
}

void WindowFitProbe::theProgressDialogFitsAtTheEnd()
{
    MergeWindow w;
    QVERIFY(showAndWait(&w));
    RecordingPrinter printer;
    // Stands in for the print queue: each EndDoc adds a job, numbered 1 and then 2, and the
    // callback given to start() returns the list so far. It is declared before the dialog, which
    // reads it while it runs.
    QList<PrintJob> handed;
    printer.onCall = [&handed](const QString &entry) {
        if (entry == QLatin1String("EndDoc"))
            handed.append(PrintJob{int(handed.size()) + 1, QStringLiteral("office"), {}, {}});
    };
    TCardLayout layout;
    layout.line(1).Text = QStringLiteral("{姓名}");
    const CardMerge merge(layout, {QStringLiteral("姓名")});
    BatchOptions options;
    // Two records then make two jobs, so the list at the end has more than one entry to show.
    options.jobPerCard = true;
    PrintProgressDialog dialog(&w);
    dialog.start(
        merge, {{MergeValue{QStringLiteral("张三"), {}}}, {MergeValue{QStringLiteral("李四"), {}}}},
        printer, options, [&handed] { return handed; },
        [](const QList<PrintJob> &jobs) { return jobs; });
    QVERIFY(showAndWait(&dialog));
    // Runs the event loop while it waits, which the dialog needs to get on with its cards.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.running(), Wait);
    // The summary and the job list make it taller at the end, and a busy
    // window manager frames and places it again a while after: looked at
    // once it has settled, or where it stays after the bound.
    QStringList out;
    // Each round measures afresh and overwrites the list, so after the bound it holds only what
    // still does not fit, not the passing states before it.
    const bool settled = QTest::qWaitFor(
        [&] {
            out = misfits(&dialog);
            return out.isEmpty();
        },
        Wait);
    // report() stands first because && stops at a false left side: with settled in front, a
    // timeout would fail without logging a line.
    QVERIFY2(report(out) && settled, "these do not fit");
}

void WindowFitProbe::theCalibrationDialogFits_data()
{
    QTest::addColumn<bool>("calculated");
    QTest::newRow("as it opens, with the main window's warning") << false;
    QTest::newRow("with the offsets it worked out, three lines of them") << true;
}

void WindowFitProbe::theCalibrationDialogFits()
{
    QFETCH(bool, calculated);
    const QString layout = m_config->filePath(QStringLiteral("velmini"));
    TestSupport::writeFile(layout, "[config]\r\nxoffset=3\r\nyoffset=-2\r\n");
    IdleTarget target;
    MergeWindow w;
    QVERIFY(showAndWait(&w));
    CalibrationDialog dialog(
        target, layout, [] { return true; }, &w);
    QVERIFY(showAndWait(&dialog));
    // Worked out with the dialog already open, so the added lines have to find room in a window
    // that is placed.
    if (calculated) {
        // Typed key by key, so the text passes through the field's own input handling as a user's
        // would.
        QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("xA")), "24.5");
        QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("yA")), "19.25");
        dialog.calculate();
        QApplication::processEvents();
    }
    const QStringList out = misfits(&dialog);
    QVERIFY2(report(out), "these do not fit");
}

void WindowFitProbe::theFontDialogShowsAnEighteenPointSample()
{
    MergeWindow w;
    QVERIFY(showAndWait(&w));
    FontDialog dialog(&w);
    FontDescription d;
    d.size = 18;
    dialog.setDescription(d);
    QStringList out;
    ModalHelper modal;
    modal.onNext<FontDialog>([&out](FontDialog *shown) {
        QApplication::processEvents();
        out = misfits(shown);
        const QLabel *sample = shown->findChild<QLabel *>(QStringLiteral("sample"));
        // Measured from the font itself, because cutShort() passes over a label whose width policy
        // is Ignored. The font's full height is used and not that of the letters shown, and
        // contentsRect() leaves out the label's frame and margins.
        const QRect text = sample->fontMetrics().boundingRect(sample->text());
        if (text.width() > sample->contentsRect().width() ||
            sample->fontMetrics().height() > sample->contentsRect().height())
            out << QStringLiteral("the sample needs %1×%2 px, has %3×%4 px")
                       .arg(text.width())
                       .arg(sample->fontMetrics().height())
                       .arg(sample->contentsRect().width())
                       .arg(sample->contentsRect().height());
        shown->reject();
    });
    // Blocks until the handler above rejects the dialog, so the handler has to be registered
    // first.
    dialog.execute();
    QVERIFY(modal.fired());
    QVERIFY2(report(out), "these do not fit");
}

void WindowFitProbe::anErrorReportFits()
{
    MergeWindow w;
    QVERIFY(showAndWait(&w));
    QStringList out;
    ModalHelper modal;
    modal.onNext<QMessageBox>([&out](QMessageBox *box) {
        QApplication::processEvents();
        out = misfits(box);
        box->accept();
    });
    // Returns only when the box is closed, which the handler does after measuring it with this
    // long path in its text.
    Application::showException(Exception(
        QStringLiteral("无法读取 /home/office/文档/2026 年度/第二学期/三年级/荣誉证书名单（最终版）"
                       ".xlsx：文件不是 XLSX 工作簿")));
    QVERIFY(modal.fired());
    QVERIFY2(report(out), "these do not fit");
}

void WindowFitProbe::theScanResolutionDialogFits()
{
    // A scan that does not say its resolution, under a long file name.
    QImage picture(413, 585, QImage::Format_RGB32);
    // A new QImage holds uninitialised memory, so it is filled before it is saved.
    picture.fill(Qt::white);
    const QString scan =
        m_config->filePath(QStringLiteral("2026年度第二学期三年级荣誉证书空白底图（扫描件）.png"));
    QVERIFY(picture.save(scan));
    MergeWindow w;
    QVERIFY(showAndWait(&w));
    // The scan is set before chooseScanDpi() is called, since the question is about the scan in
    // use.
    w.useScan(scan);
    QStringList out;
    ModalHelper modal;
    modal.onNext<QInputDialog>([&out](QInputDialog *dialog) {
        QApplication::processEvents();
        out = misfits(dialog);
        dialog->reject();
    });
    w.chooseScanDpi();
    QVERIFY(modal.fired());
    QVERIFY2(report(out), "these do not fit");
}

// Widgets need a full QApplication, which this macro makes. The exit code is 0 only if no test
// failed, and the closing Totals line shows that the run got to its end; test_windowsfit checks
// both.
QTEST_MAIN(WindowFitProbe)
#include "windowfit_probe.moc"
