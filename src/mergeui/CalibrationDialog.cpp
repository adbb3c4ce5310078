/*
 * Leads the user from a printed sheet of crosses to new print offsets in a layout file.
 * printSheet() rereads the layout and prints with it, followSheetJob() polls the jobs that came of
 * it, calculate() works out offsets from the typed measurements and the layout read last, and
 * writeOffsets() saves them. m_result links the last two steps: calculate() sets it, and printing
 * a sheet, editing a measurement or writing drops it again. The write button is enabled only while
 * there is a result.
 */
#include "CalibrationDialog.h"

#include "Application.h"
#include "Exception.h"
#include "FileNames.h"
#include "Named.h"
#include "PrintTarget.h"
#include "Settings.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Up to two decimals with a sign: +0.4, -1.25, 0.
QString signedMm(double value)
{
    const double rounded = std::round(value * 100) / 100;
    // -0.004 rounds to a negative zero, which equals 0 and so is shown without its sign.
    if (rounded == 0)
        return QStringLiteral("0");
    // QString::number() writes the minus itself; only the plus has to be added.
    return (rounded > 0 ? QStringLiteral("+") : QString()) + QString::number(rounded, 'g', 12);
}

// Millimetres as typed, with a decimal point or comma.
std::optional<double> millimetres(QString text)
{
    // "12,5" reads as 12.5, while "1,234.5" becomes "1.234.5" and is refused rather than misread.
    text = text.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// Where to measure: a sheet with its three crosses, and for A the two
// distances, from the left edge and from the top edge to the cross's centre.
class MeasureDiagram : public QWidget
{
public:
    MeasureDiagram(const CalibrationSheet &sheet, QWidget *parent) : QWidget(parent), m_sheet(sheet)
    {
        setObjectName(QStringLiteral("measureDiagram"));
        setMinimumSize(220, 300);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QSizeF paper = m_sheet.sheet().size;
        // The smaller ratio fits the whole paper in with 10 pixels free on each side. For a widget
        // of 220 by 300 and paper of 210 by 297 mm, the width allows 200/210 = 0.952 and the
        // height 280/297 = 0.943, so 0.943 pixels per millimetre is used.
        const double scale =
            std::min((width() - 20) / paper.width(), (height() - 20) / paper.height());
        const QPointF origin(10, 10);
        // From millimetres on the paper to pixels in the widget. At a scale of 0.943, a point 20
        // mm from the left edge is drawn at about 10 + 18.9 = 28.9.
        const auto at = [&](QPointF mm) { return origin + mm * scale; };
        p.fillRect(QRectF(origin, paper * scale), Qt::white);
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(QRectF(origin, paper * scale));
        const double arm = CalibrationSheet::ArmMm * scale;
        for (const CalibrationCross &cross : m_sheet.crosses()) {
            const QPointF c = at(QPointF(cross.nominal));
            p.setPen(QPen(Qt::black, 2));
            p.drawLine(c - QPointF(arm, 0), c + QPointF(arm, 0));
            p.drawLine(c - QPointF(0, arm), c + QPointF(0, arm));
            p.drawText(c + QPointF(arm * 0.4, arm * 1.2), QString(cross.name));
        }
        // The two distances of A, in the colour of a ruler's marks.
        const QPointF a = at(QPointF(m_sheet.crosses()[0].nominal));
        p.setPen(QPen(QColor(200, 30, 30), 1.5, Qt::DashLine));
        p.drawLine(QPointF(origin.x(), a.y()), a);
        p.drawLine(QPointF(a.x(), origin.y()), a);
        p.setPen(QColor(200, 30, 30));
        p.drawText(QRectF(origin.x(), a.y() + 2, a.x() - origin.x(), 16), Qt::AlignCenter,
                   QStringLiteral("X"));
        p.drawText(QRectF(a.x() + 4, origin.y(), 20, a.y() - origin.y()), Qt::AlignVCenter,
                   QStringLiteral("Y"));
    }

private:
    // A reference to the dialog's own sheet, not a copy: when showDestination() assigns another
    // sheet, the next paint draws that one.
    const CalibrationSheet &m_sheet;
};

// The constructor and showDestination() both get their sheet here, so replacing it after a change
// of printer cannot lose the MeasuredIn setting.
CalibrationSheet sheetFor(const PrintTarget &target, QString *note)
{
    CalibrationSheet sheet(target.sheet(note));
    sheet.setMeasuredIn(CalibrationSheet::MeasuredIn::Window);
    return sheet;
}

} // namespace

CalibrationDialog::CalibrationDialog(PrintTarget &target, const QString &layoutFile,
                                     std::function<bool()> running, QWidget *parent)
    : QDialog(parent), m_target(target), m_layoutFile(layoutFile),
      m_mainWindowRunning(std::move(running)), m_layout(LoadLayout(layoutFile)), m_sheet([&] {
          // The sheet must exist before the body runs, which reads its crosses for the diagram and
          // the labels. This note is dropped: showDestination(), called at the end of the
          // constructor, asks for it again and shows it.
          QString note;
          return sheetFor(target, &note);
      }())
{
    setObjectName(QStringLiteral("CalibrationDialog"));
    setWindowTitle(tr("Calibrate the printer"));
    auto *columns = new QHBoxLayout(this);
    auto *picture = new QVBoxLayout;
    picture->addWidget(new QLabel(
        tr("X from the paper's left edge,\nY from its top edge,\nboth to the centre of a cross."),
        this));
    picture->addWidget(new MeasureDiagram(m_sheet, this), 1);
    columns->addLayout(picture);
    auto *steps = new QVBoxLayout;
    columns->addLayout(steps, 1);

    auto *first =
        new QLabel(tr("Step 1: print the calibration sheet on the printer to be calibrated. It has "
                      "three crosses, A, B and C, each with where it should be."),
                   this);
    first->setWordWrap(true);
    steps->addWidget(first);
    auto *printRow = new QHBoxLayout;
    m_destination = named(new QLabel(this), QStringLiteral("destinationLabel"));
    m_destination->setWordWrap(true);
    printRow->addWidget(m_destination, 1);
    if (m_target.canSetUp()) {
        auto *setup = named(new QPushButton(tr("Printer s&etup…"), this),
                            QStringLiteral("printerSetupButton"));
        // Push buttons in a QDialog are auto-default, so Enter would press whichever has the
        // focus. It is turned off for each button but Calculate.
        setup->setAutoDefault(false);
        connect(setup, &QPushButton::clicked, this, [this] {
            Application::dispatch([this] {
                m_target.setUp(this);
                // Setup may have changed the printer or its paper, so the label, the sheet and the
                // note are fetched anew.
                showDestination();
            });
        });
        printRow->addWidget(setup);
    }
    auto *print = named(new QPushButton(tr("&Print the calibration sheet"), this),
                        QStringLiteral("printSheetButton"));
    print->setAutoDefault(false);
    connect(print, &QPushButton::clicked, this,
            [this] { Application::dispatch([this] { printSheet(); }); });
    printRow->addWidget(print);
    steps->addLayout(printRow);
    m_paperNote = named(new QLabel(this), QStringLiteral("paperNote"));
    m_paperNote->setWordWrap(true);
    steps->addWidget(m_paperNote);

    auto *second =
        new QLabel(tr("Step 2: with a ruler, measure the distance from each cross's centre to the "
                      "paper's left edge (X) and top edge (Y) in millimetres; decimals are fine. "
                      "Measure one cross at least; all three is most accurate."),
                   this);
    second->setWordWrap(true);
    steps->addWidget(second);
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("X (mm)"), this), 0, 1);
    grid->addWidget(new QLabel(tr("Y (mm)"), this), 0, 2);
    // m_x[i] and m_y[i] belong to crosses()[i]; measurements() relies on the same order when it
    // pairs the typed numbers with the names.
    for (int i = 0; i < 3; ++i) {
        const CalibrationCross &cross = m_sheet.crosses()[size_t(i)];
        // Alt and the cross's letter goes to its X; Tab to its Y.
        auto *label = new QLabel(tr("Cross &%1 (should be at X %2, Y %3)")
                                     .arg(cross.name)
                                     .arg(cross.nominal.x())
                                     .arg(cross.nominal.y()),
                                 this);
        grid->addWidget(label, i + 1, 0);
        m_x[size_t(i)] = named(new QLineEdit(this), QStringLiteral("x%1").arg(cross.name));
        m_y[size_t(i)] = named(new QLineEdit(this), QStringLiteral("y%1").arg(cross.name));
        label->setBuddy(m_x[size_t(i)]);
        for (QLineEdit *edit : {m_x[size_t(i)], m_y[size_t(i)]}) {
            // textEdited comes from the user's typing and not from setText(), so only a change
            // made by hand drops a result.
            connect(edit, &QLineEdit::textEdited, this, &CalibrationDialog::measurementsEdited);
            grid->addWidget(edit, i + 1, edit == m_x[size_t(i)] ? 1 : 2);
        }
    }
    steps->addLayout(grid);

    auto *buttons = new QHBoxLayout;
    auto *calculate =
        named(new QPushButton(tr("&Calculate"), this), QStringLiteral("calculateButton"));
    // Enter calculates: nothing is printed or written by it.
    calculate->setDefault(true);
    // calculate() and writeOffsets() throw for the user's mistakes, so the slots run them inside
    // Application::dispatch(). followSheetJob(), connected to the timer directly, has to catch for
    // itself.
    connect(calculate, &QPushButton::clicked, this,
            [this] { Application::dispatch([this] { this->calculate(); }); });
    buttons->addWidget(calculate);
    m_write =
        named(new QPushButton(tr("&Write to the layout"), this), QStringLiteral("writeButton"));
    m_write->setAutoDefault(false);
    m_write->setEnabled(false);
    connect(m_write, &QPushButton::clicked, this,
            [this] { Application::dispatch([this] { writeOffsets(); }); });
    buttons->addWidget(m_write);
    buttons->addStretch(1);
    auto *close = named(new QPushButton(tr("Close"), this), QStringLiteral("closeButton"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(close);

    m_resultLabel = named(new QLabel(this), QStringLiteral("resultLabel"));
    m_resultLabel->setWordWrap(true);
    m_resultLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_resultLabel->setText(
        tr("Offsets now: X %1 mm, Y %2 mm").arg(m_layout.XOffset, m_layout.YOffset));
    steps->addWidget(m_resultLabel);
    m_warning = named(new QLabel(this), QStringLiteral("mainWindowWarning"));
    m_warning->setWordWrap(true);
    m_warning->setStyleSheet(QStringLiteral("color: #a00000"));
    m_warning->setText(
        tr("Velmora's main window is running: when it closes it writes its own offsets back to the "
           "layout file, over the new ones written here. Close the main window before writing, or "
           "enter the new offsets in the main window after writing."));
    // The function may be empty, and then no warning is shown. writeOffsets() asks again, since
    // the main window can be opened or closed while this dialog is up.
    m_warning->setVisible(m_mainWindowRunning && m_mainWindowRunning());
    steps->addWidget(m_warning);
    steps->addStretch(1);
    steps->addLayout(buttons);
    m_jobTimer = new QTimer(this);
    // The timer runs only while a sheet's jobs are followed: printSheet() starts it, and
    // followSheetJob() stops it once they have ended or cannot be asked about.
    m_jobTimer->setInterval(JobPollMs);
    connect(m_jobTimer, &QTimer::timeout, this, &CalibrationDialog::followSheetJob);
    showDestination();
}

void CalibrationDialog::showDestination()
{
    m_destination->setText(tr("Print to: %1").arg(m_target.description()));
    QString note;
    // The new sheet replaces the old one for everything that follows: it is the one printed, drawn
    // in the diagram and handed to CalibrateOffsets().
    m_sheet = sheetFor(m_target, &note);
    m_paperNote->setText(note);
    m_paperNote->setVisible(!note.isEmpty());
    update();
}

void CalibrationDialog::printSheet()
{
    // The layout as the file holds it now: the sheet must carry the offsets
    // the measurements are worked out from.
    m_layout = LoadLayout(m_layoutFile);
    // Checked before printing, as output that goes to a file must not land on the layout that the
    // offsets are to be saved in.
    refuseOutputOver(m_target.outputFile(), {{m_layoutFile, tr("the main window's layout file")}});
    // A sheet printed earlier is no longer followed; its end would otherwise be reported as that
    // of the new one.
    m_jobTimer->stop();
    m_target.recordJobs();
    const qsizetype jobsBefore = m_target.jobs().size();
    m_sheet.print(m_layout, m_target.device());
    // The target's list can hold jobs from before, so only those added by this print are taken:
    // with 2 before and 3 after, mid(2) leaves the third.
    m_sheetJobs = m_target.jobs().mid(jobsBefore);
    // Offsets worked out before this sheet do not belong to it and must not be written any more.
    m_result.reset();
    m_write->setEnabled(false);
    // With no job to follow, the sheet counts as printed as soon as print() returns.
    if (m_sheetJobs.isEmpty()) {
        showSheetPrinted();
        return;
    }
    // Handed to CUPS is not printed yet: the job may still be stopped or
    // aborted, and crosses measured then would be of no sheet.
    m_resultLabel->setText(
        tr("The calibration sheet has gone to the printer; waiting for it to be printed…"));
    m_jobTimer->start();
}

void CalibrationDialog::showSheetPrinted()
{
    saySheet(tr("The calibration sheet is printed, with offsets X %1 mm, Y %2 mm.")
                 .arg(m_layout.XOffset, m_layout.YOffset));
}

void CalibrationDialog::saySheet(const QString &text)
{
    // Offsets worked out while the job was under way stay on view; what
    // became of the sheet goes below them.
    if (m_result)
        m_resultLabel->setText(m_resultLabel->text() + u'\n' + text);
    else
        m_resultLabel->setText(text);
}

// Called at every tick of the timer. It replaces the jobs with their newest states and, once all
// have ended, reports either the first that was not printed or that the sheet is done.
void CalibrationDialog::followSheetJob()
{
    try {
        m_sheetJobs = m_target.jobStates(m_sheetJobs);
    } catch (const Exception &e) {
        // Stopped before the message, or the same failure would be added to the label at every
        // tick.
        m_jobTimer->stop();
        saySheet(tr("Cannot ask about the print jobs: %1").arg(e.message()));
        return;
    }
    // A single job still open keeps the timer going, so a failed one is reported only after the
    // others have ended too.
    if (!allFinished(m_sheetJobs))
        return;
    m_jobTimer->stop();
    for (const PrintJob &job : m_sheetJobs) {
        if (job.printed())
            continue;
        saySheet(tr("The calibration sheet was not printed: job %1-%2 %3.")
                     .arg(job.queue)
                     .arg(job.id)
                     .arg(jobStateText(job)));
        return;
    }
    showSheetPrinted();
}

// The crosses measured, in the sheet's order, from none to three. A cross with both fields blank
// is left out, one with a single field filled throws, and an empty list is left for
// CalibrateOffsets() to deal with.
QList<CrossMeasurement> CalibrationDialog::measurements() const
{
    QList<CrossMeasurement> list;
    for (size_t i = 0; i < 3; ++i) {
        const QChar name = m_sheet.crosses()[i].name;
        const QString x = m_x[i]->text().trimmed(), y = m_y[i]->text().trimmed();
        if (x.isEmpty() && y.isEmpty())
            continue;
        if (x.isEmpty() || y.isEmpty())
            throw Exception(tr("Cross %1 needs both X and Y").arg(name));
        const std::optional<double> mx = millimetres(x), my = millimetres(y);
        // The message quotes the field that could not be read: Y when X is a number, else X. With
        // "abc" and "def" it names "abc".
        if (!mx || !my)
            throw Exception(
                tr("\"%2\" of cross %1 is not a number of millimetres").arg(name, mx ? y : x));
        list << CrossMeasurement{name, QPointF(*mx, *my)};
    }
    return list;
}

void CalibrationDialog::measurementsEdited()
{
    // A result belongs to the numbers it was worked out from.
    m_result.reset();
    m_write->setEnabled(false);
}

void CalibrationDialog::calculate()
{
    // Cleared before the work, so that when measurements() or CalibrateOffsets() throws, no
    // earlier result is left to be written.
    m_result.reset();
    m_write->setEnabled(false);
    const OffsetCalibration result = CalibrateOffsets(m_sheet, m_layout, measurements());
    m_result = result;
    // Each chained arg() fills the lowest place marker left, so the calls must stay in the order
    // of %1 to %4; the last call fills %5 and %6 together.
    m_resultLabel->setText(tr("Old offsets: X %1 mm, Y %2 mm\nNew offsets: X %3 mm, Y %4 mm\nLeft "
                              "after rounding to whole millimetres: X %5 mm, Y %6 mm (the lines "
                              "come out this much to the right and down)")
                               .arg(result.oldX)
                               .arg(result.oldY)
                               .arg(result.newX)
                               .arg(result.newY)
                               .arg(signedMm(result.errorX()), signedMm(result.errorY())));
    m_write->setEnabled(true);
}

// True once the offsets are in the file, false when the user decides against it; without a result
// it throws.
bool CalibrationDialog::writeOffsets()
{
    if (!m_result)
        throw Exception(tr("Calculate the new offsets first"));
    // Asked at the moment of writing, as the answer may have changed since the dialog opened; the
    // warning label is brought into line with it.
    const bool running = m_mainWindowRunning && m_mainWindowRunning();
    m_warning->setVisible(running);
    if (running) {
        QMessageBox ask(QMessageBox::Warning, Application::title(),
                        m_warning->text() + QStringLiteral("\n\n") + tr("Write all the same?"),
                        QMessageBox::Yes | QMessageBox::No, this);
        ask.setObjectName(QStringLiteral("mainWindowRunningQuestion"));
        // Enter pressed in haste writes nothing, and closing the box is no Yes either.
        ask.setDefaultButton(QMessageBox::No);
        ask.button(QMessageBox::Yes)->setText(tr("Write all the same"));
        ask.button(QMessageBox::No)->setText(tr("Do not write"));
        if (ask.exec() != QMessageBox::Yes)
            return false;
    }
    SaveOffsets(QString::number(m_result->newX), QString::number(m_result->newY), m_layoutFile);
    m_layout = LoadLayout(m_layoutFile);
    // The file's name; where it lives is in the tooltip.
    m_resultLabel->setText(m_resultLabel->text() + u'\n' +
                           tr("Written to %1.").arg(QFileInfo(m_layoutFile).fileName()));
    m_resultLabel->setToolTip(QFileInfo(m_layoutFile).absoluteFilePath());
    // The result is used up: writing again takes another calculate().
    m_result.reset();
    m_write->setEnabled(false);
    // Emitted last, when the file is saved and the dialog's state settled, so a receiver can read
    // the layout file at once.
    emit offsetsWritten();
    return true;
}
