#include "MergeWindow.h"

#include "Application.h"
#include "CalibrationDialog.h"
#include "DataFormats.h"
#include "Exception.h"
#include "FileNames.h"
#include "HeaderRowBar.h"
#include "LayoutCanvas.h"
#include "LayoutEditor.h"
#include "LayoutEditorPane.h"
#include "LayoutLock.h"
#include "LinePanel.h"
#include "MergeBatch.h"
#include "MergePrintDialog.h"
#include "Named.h"
#include "PreviewPane.h"
#include "PrintProgressDialog.h"
#include "PrintTarget.h"
#include "RecordTableModel.h"
#include "Settings.h"

#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

namespace {

constexpr QSize DefaultSize(1100, 700);

QString count(qint64 n)
{
    return QLocale(QLocale::Chinese, QLocale::China).toString(n);
}

// The one local file a drag carries, or an empty string.
QString droppedFile(const QMimeData *mime)
{
    if (!mime || !mime->hasUrls() || mime->urls().size() != 1)
        return {};
    const QUrl url = mime->urls().constFirst();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

} // namespace

QString mergeWindowTitle()
{
    return MergeWindow::tr("Velmora merge printing");
}

QStringList mergeWindowLibraries()
{
    return {QStringLiteral("platform-gui"), QStringLiteral("layout"), QStringLiteral("records"),
            QStringLiteral("merge"),        QStringLiteral("sheet"),  QStringLiteral("mergeui")};
}

QString mainWindowLayoutFile()
{
    return SettingsFilePath(SettingsFileNameFor(QStringLiteral("velmora")));
}

QString layoutSummary(const TCardLayout &layout)
{
    QStringList enabled;
    for (int n = 1; n <= TCardLayout::LineCount; ++n)
        if (layout.line(n).Enabled)
            enabled << QString::number(n);
    const QString numbers = enabled.join(MergeWindow::tr(", ", "between numbers of lines"));
    const QString lines = enabled.isEmpty() ? MergeWindow::tr("No lines enabled")
                                            : MergeWindow::tr("Lines %1 enabled").arg(numbers);
    return MergeWindow::tr("%1; offset X %2 mm, Y %3 mm")
        .arg(lines, layout.XOffset, layout.YOffset);
}

MergeWindow::MergeWindow(QWidget *parent)
    : QMainWindow(parent),
      m_mainWindowProbe([this] { return LayoutLock::isTaken(m_session->layoutFile()); })
{
    setObjectName(QStringLiteral("MergeWindow"));
    m_session = new MergeSession(mainWindowLayoutFile(), this);
    m_editor = new LayoutEditor(m_session->layoutFile(), this);
    connect(m_editor, &LayoutEditor::changed, this, &MergeWindow::layoutEdited);
    m_watcher = new QFileSystemWatcher(this);
    // One save is several events (the file, its folder, a rename): the file
    // is looked at once they have settled.
    m_layoutFileTimer = new QTimer(this);
    m_layoutFileTimer->setSingleShot(true);
    m_layoutFileTimer->setInterval(100);
    connect(m_layoutFileTimer, &QTimer::timeout, this, &MergeWindow::layoutFileChanged);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, m_layoutFileTimer,
            qOverload<>(&QTimer::start));
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, m_layoutFileTimer,
            qOverload<>(&QTimer::start));
    watchLayoutFile();
    connect(m_session, &MergeSession::dataOpened, this, &MergeWindow::dataOpened);
    connect(m_session, &MergeSession::headerRead, this, &MergeWindow::headerRead);
    connect(m_session, &MergeSession::recordsAdded, this, &MergeWindow::recordsRead);
    connect(m_session, &MergeSession::readFinished, this, &MergeWindow::showStatus);
    connect(m_session, &MergeSession::readError, this, &MergeWindow::readFailed);
    connect(m_session, &MergeSession::problemsChanged, this, &MergeWindow::showStatus);
    buildWindow();
    showLayout();
    showStatus();
}

MergeWindow::~MergeWindow()
{
    // Nothing of the session's work may reach the widgets as they go.
    m_session->stop();
}

void MergeWindow::buildWindow()
{
    setAcceptDrops(true);
    const QSize size = m_settings.windowSize();
    resize(size.isValid() ? size : DefaultSize);

    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->addWidget(buildCommands());
    column->addWidget(buildLayoutRow());
    m_fieldsLabel = named(new QLabel(central), QStringLiteral("fieldsLabel"));
    m_fieldsLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_headerRowBar = new HeaderRowBar(central);
    auto *fieldsRow = new QHBoxLayout;
    fieldsRow->addWidget(m_fieldsLabel, 1);
    fieldsRow->addWidget(m_headerRowBar);
    column->addLayout(fieldsRow);
    connect(m_session, &MergeSession::headerPlaced, m_headerRowBar, &HeaderRowBar::showPlace);
    connect(m_headerRowBar, &HeaderRowBar::rowChosen, this,
            [this](qint64 row) { m_session->openData(m_session->dataFile(), row); });
    m_problemLabel = named(new QLabel(central), QStringLiteral("problemLabel"));
    m_problemLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_problemLabel->setWordWrap(true);
    m_problemLabel->setStyleSheet(QStringLiteral("color: #a00000"));
    m_problemLabel->hide();
    column->addWidget(m_problemLabel);

    m_splitter = named(new QSplitter(Qt::Horizontal, central), QStringLiteral("splitter"));
    m_table = named(new QTableView(m_splitter), QStringLiteral("recordTable"));
    m_table->setModel(m_session->records());
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(true);
    // Every row one line high: a view that measured each of 100,000 rows
    // would stall as they arrive.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_splitter->addWidget(m_table);
    m_splitter->addWidget(buildPreviewSide());
    m_splitter->setStretchFactor(0, 3);
    m_splitter->setStretchFactor(1, 2);
    connect(m_preview, &PreviewPane::scanWanted, this,
            [this] { Application::dispatch([this] { chooseScan(); }); });
    // Moving through the table shows each record's card at once.
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (layoutMode())
            m_editorPane->canvas()->redraw();
        else
            showPreview();
    });
    column->addWidget(m_splitter, 1);
    setCentralWidget(central);

    m_status = named(new QLabel(this), QStringLiteral("statusLabel"));
    statusBar()->addWidget(m_status, 1);
}

QWidget *MergeWindow::buildPreviewSide()
{
    auto *side = new QWidget(m_splitter);
    auto *column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    m_layoutModeButton =
        named(new QPushButton(tr("&Layout"), side), QStringLiteral("layoutModeButton"));
    m_layoutModeButton->setCheckable(true);
    m_layoutModeButton->setAutoDefault(false);
    m_layoutModeButton->setToolTip(tr("Lay the lines out over the card: drag them, or select "
                                      "one and set it beside the card"));
    auto *modeRow = new QHBoxLayout;
    modeRow->addWidget(m_layoutModeButton);
    modeRow->addStretch(1);
    column->addLayout(modeRow);
    m_previewStack = named(new QStackedWidget(side), QStringLiteral("previewStack"));
    m_preview = new PreviewPane(m_previewStack);
    m_previewStack->addWidget(m_preview);
    m_editorPane = new LayoutEditorPane(*m_editor, m_previewStack);
    m_previewStack->addWidget(m_editorPane);
    column->addWidget(m_previewStack, 1);
    connect(m_layoutModeButton, &QPushButton::toggled, this, &MergeWindow::setLayoutMode);
    connect(m_editorPane, &LayoutEditorPane::showFieldNamesChanged, m_editorPane->canvas(),
            &LayoutCanvas::redraw);
    m_editorPane->canvas()->setCardOf(
        [this](const TCardLayout &layout) { return currentCardOf(layout); });
    return side;
}

void MergeWindow::setLayoutMode(bool on)
{
    m_layoutModeButton->setChecked(on);
    m_previewStack->setCurrentWidget(on ? static_cast<QWidget *>(m_editorPane) : m_preview);
    // The card needs the room the table takes.
    m_table->setVisible(!on);
    if (on) {
        restoreScan();
        QString paperNote;
        if (m_target)
            m_editorPane->canvas()->setSheet(m_target->sheet(&paperNote));
        m_editorPane->panel()->setFields(m_session->records()->header());
        m_editorPane->canvas()->redraw();
        m_editorPane->canvas()->setFocus();
    } else {
        showPreview();
    }
}

bool MergeWindow::layoutMode() const
{
    return m_previewStack->currentWidget() == m_editorPane;
}

int MergeWindow::currentRow() const
{
    const QModelIndex current = m_table->selectionModel()->currentIndex();
    return current.isValid() ? current.row() : 0;
}

TCardLayout MergeWindow::currentCardOf(const TCardLayout &layout) const
{
    const RecordTableModel &records = *m_session->records();
    if (m_editorPane->showsFieldNames() || records.recordCount() == 0)
        return layout;
    return CardMerge(layout, records.header()).cardFor(records.record(currentRow()));
}

void MergeWindow::layoutEdited()
{
    if (m_session->layout() != m_editor->layout())
        m_session->setLayout(m_editor->layout());
    showLayout();
    if (!layoutMode() && !loading() && (model()->recordCount() > 0 || m_preview->hasScan()))
        showPreview();
}

void MergeWindow::watchLayoutFile()
{
    // A save replaces the file, which ends a watch on it: the folder is
    // watched as well, and the file again whenever it is there.
    const QString file = m_session->layoutFile();
    const QString folder = QFileInfo(file).absolutePath();
    if (QFileInfo::exists(folder) && !m_watcher->directories().contains(folder))
        m_watcher->addPath(folder);
    if (QFileInfo::exists(file) && !m_watcher->files().contains(file))
        m_watcher->addPath(file);
}

void MergeWindow::layoutFileChanged()
{
    watchLayoutFile();
    if (m_askingAboutLayoutFile)
        return;
    const TCardLayout onDisk = LoadLayout(m_session->layoutFile());
    // Our own save, a change that leaves the layout as it is, or one the
    // user chose to keep the window's changes over.
    if (onDisk == m_editor->saved() || (m_keptOver && onDisk == *m_keptOver))
        return;
    if (m_editor->isModified()) {
        m_askingAboutLayoutFile = true;
        const bool reload =
            QMessageBox::question(this, mergeWindowTitle(),
                                  tr("The layout file was changed by another program. Read it "
                                     "again and lose the changes made here?")) == QMessageBox::Yes;
        m_askingAboutLayoutFile = false;
        if (!reload) {
            m_keptOver = onDisk;
            return;
        }
    }
    m_keptOver.reset();
    m_editor->reload();
}

bool MergeWindow::mayDropLayoutChanges(const QString &question)
{
    return !m_editor->isModified() ||
           QMessageBox::question(this, mergeWindowTitle(), question) == QMessageBox::Yes;
}

QWidget *MergeWindow::buildCommands()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_openButton = named(new QPushButton(tr("&Open data…"), row), QStringLiteral("openDataButton"));
    m_openButton->setToolTip(tr("Opens a %1 data file; a file dropped on the window opens too")
                                 .arg(orList(dataFormatNames())));
    m_openButton->setAutoDefault(false);
    connect(m_openButton, &QPushButton::clicked, this,
            [this] { Application::dispatch([this] { chooseData(); }); });
    layout->addWidget(m_openButton);
    m_printButton = named(new QPushButton(tr("&Print…"), row), QStringLiteral("printButton"));
    m_printButton->setToolTip(
        tr("Prints all records or the selected ones, a card for each record"));
    m_printButton->setAutoDefault(false);
    connect(m_printButton, &QPushButton::clicked, this,
            [this] { Application::dispatch([this] { printRecords(); }); });
    layout->addWidget(m_printButton);
    auto *calibrate = named(new QPushButton(tr("&Calibrate the printer…"), row),
                            QStringLiteral("calibrateButton"));
    calibrate->setToolTip(tr("Prints a calibration sheet, measures the printer's offsets and "
                             "writes them into Velmora's layout file"));
    calibrate->setAutoDefault(false);
    connect(calibrate, &QPushButton::clicked, this,
            [this] { Application::dispatch([this] { this->calibrate(); }); });
    layout->addWidget(calibrate);
    layout->addStretch(1);
    return row;
}

QWidget *MergeWindow::buildLayoutRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_layoutLabel = named(new QLabel(row), QStringLiteral("layoutLabel"));
    m_layoutLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_layoutLabel->setWordWrap(true);
    layout->addWidget(m_layoutLabel, 1);
    m_reloadButton = named(new QPushButton(tr("&Reload"), row), QStringLiteral("reloadButton"));
    m_reloadButton->setToolTip(
        tr("Reads the layout file again, after Velmora's main window has saved the layout"));
    m_reloadButton->setAutoDefault(false);
    connect(m_reloadButton, &QPushButton::clicked, this,
            [this] { Application::dispatch([this] { reloadLayout(); }); });
    layout->addWidget(m_reloadButton);
    return row;
}

void MergeWindow::chooseData()
{
    QFileDialog dialog(this, tr("Open data"), m_settings.dataFolder());
    dialog.setObjectName(QStringLiteral("openDataDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(
        {tr("Data files (%1)").arg(dataFilePatterns().join(u' ')), tr("All files (*)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    openData(dialog.selectedFiles().constFirst());
}

void MergeWindow::openData(const QString &fileName)
{
    m_settings.setDataFolder(QFileInfo(fileName).absolutePath());
    m_headerRowBar->reset(true);
    m_session->openData(fileName);
}

void MergeWindow::dataOpened()
{
    m_columnsSized = false;
    m_fieldsLabel->clear();
    m_editorPane->panel()->setFields({});
    if (layoutMode())
        m_editorPane->canvas()->redraw();
    showStatus();
}

void MergeWindow::headerRead(const QStringList &header)
{
    m_fieldsLabel->setText(tr("Fields: %1").arg(header.join(tr(", ", "between names of fields"))));
    m_editorPane->panel()->setFields(header);
}

void MergeWindow::showPreview()
{
    restoreScan();
    QString paperNote;
    if (m_target)
        m_preview->setSheet(m_target->sheet(&paperNote));
    m_preview->setNote(
        QStringList{m_scanNote, paperNote}.filter(QRegularExpression(".")).join(u'\n'));
    const MergeSession &session = *m_session;
    if (!session.layoutProblem().isEmpty()) {
        m_preview->showMessage(session.layoutProblem());
        return;
    }
    if (session.records()->recordCount() == 0) {
        m_preview->showCard(session.layout(), tr("The layout itself (no data)"));
        return;
    }
    const QModelIndex current = m_table->selectionModel()->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    const QString title = tr("Record %1").arg(row + 1);
    if (!session.merge()) {
        m_preview->showMessage(title);
        return;
    }
    try {
        m_preview->showCard(session.merge()->cardFor(session.records()->record(row)), title);
    } catch (const Exception &e) {
        // A date field that is not a date: the card cannot be drawn.
        m_preview->showMessage(tr("%1 cannot be printed: %2").arg(title, e.message()));
    }
}

void MergeWindow::calibrate()
{
    if (!m_target)
        throw Exception(tr("No printer to print on"));
    CalibrationDialog dialog(*m_target, m_session->layoutFile(), m_mainWindowProbe, this);
    connect(&dialog, &CalibrationDialog::offsetsWritten, this, [this] { reloadLayout(); });
    dialog.exec();
}

void MergeWindow::restoreScan()
{
    if (m_scanRestored)
        return;
    m_scanRestored = true;
    const QString file = m_settings.scanFile();
    if (file.isEmpty())
        return;
    try {
        useScan(file, m_settings.scanDpi());
    } catch (const Exception &e) {
        // Said beside the preview, not in a box: the user asked for nothing.
        m_scanNote = tr("The last scan cannot be used: %1").arg(e.message());
    }
}

void MergeWindow::chooseScan()
{
    const QString last = m_settings.scanFile();
    QFileDialog dialog(this, tr("Open scan"),
                       last.isEmpty() ? m_settings.dataFolder() : QFileInfo(last).absolutePath());
    dialog.setObjectName(QStringLiteral("openScanDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({tr("Scans of cards (*.png *.jpg *.jpeg)"), tr("All files (*)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString file = dialog.selectedFiles().constFirst();
    m_scanRestored = true;
    try {
        useScan(file);
    } catch (const EScanWithoutResolution &) {
        bool ok = false;
        const int dpi =
            QInputDialog::getInt(this, tr("Resolution of the scan"),
                                 tr("This file does not say at what resolution it was "
                                    "scanned.\nThe scan's resolution (dots per inch):"),
                                 300, CardPreview::LowestDpi, CardPreview::HighestDpi, 1, &ok);
        if (!ok)
            return;
        useScan(file, dpi);
    }
    showPreview();
}

void MergeWindow::useScan(const QString &fileName, double dpi)
{
    auto scan = std::make_shared<const CardScan>(
        CardScan::load(fileName, dpi > 0 ? std::optional<double>(dpi) : std::nullopt));
    m_editorPane->canvas()->setScan(scan);
    m_preview->setScan(std::move(scan));
    m_settings.setScanFile(QFileInfo(fileName).absoluteFilePath(), dpi);
    m_scanNote.clear();
}

QList<int> MergeWindow::allRows() const
{
    QList<int> rows(model()->rowCount());
    std::iota(rows.begin(), rows.end(), 0);
    return rows;
}

QList<int> MergeWindow::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : m_table->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void MergeWindow::recordsRead()
{
    if (!m_columnsSized) {
        // Once, from the first records: later ones would only make the
        // columns jump while the user reads them.
        m_columnsSized = true;
        m_table->resizeColumnsToContents();
        // The first record is previewed, not selected: a print of the
        // selected records is something the user chooses.
        m_table->selectionModel()->setCurrentIndex(model()->index(0, 0),
                                                   QItemSelectionModel::NoUpdate);
        // The first record's values in place of the field names.
        if (layoutMode())
            m_editorPane->canvas()->redraw();
    }
    showStatus();
}

void MergeWindow::readFailed(const QString &message)
{
    // The session has emptied the table: half a file is no batch.
    m_fieldsLabel->clear();
    showStatus();
    m_preview->showMessage(tr("No records to preview."));
    Application::showException(Exception(message));
}

void MergeWindow::printRecords()
{
    if (const PrintRefusal refusal = m_session->dataRefusal())
        throw Exception(refusal.windowText());
    if (!m_target)
        throw Exception(tr("No printer to print on"));
    PrintTarget &target = *m_target;
    MergePrintDialog dialog(model()->recordCount(), selectedRows().size(), this);
    dialog.setDestination([&target] { return target.description(); });
    if (target.canSetUp())
        dialog.setPrinterSetup([&target](QWidget *parent) { target.setUp(parent); });
    QList<int> rows;
    dialog.setValidator([this, &rows, &target](const PrintChoice &choice) {
        rows = choice.selectedOnly ? selectedRows() : allRows();
        if (const PrintRefusal refusal = m_session->printRefusal(rows))
            throw Exception(refusal.windowText());
        refuseOutputOver(target.outputFile(), filesInUse());
    });
    if (dialog.exec() != QDialog::Accepted)
        return;

    // Printable rows: the data is read and checked, the layout fits it.
    const CardMerge &merge = *m_session->merge();
    const QList<MergeRecord> records = m_session->recordsOf(rows);
    PrintProgressDialog progress(this);
    PrinterDevice &printer = target.device();
    target.recordJobs();
    progress.start(
        merge, records, printer, dialog.choice().options, [&target] { return target.jobs(); },
        [&target](const QList<PrintJob> &jobs) { return target.jobStates(jobs); });
    progress.exec();
}

QList<FileInUse> MergeWindow::filesInUse() const
{
    return {{m_session->dataFile(), tr("the data file in use")},
            {m_preview->hasScan() ? m_settings.scanFile() : QString(),
             tr("the scan under the preview")},
            {m_session->layoutFile(), tr("the main window's layout file")}};
}

void MergeWindow::reloadLayout()
{
    if (!mayDropLayoutChanges(tr("The layout has changes that are not saved. Read the layout "
                                 "file again and lose them?")))
        return;
    m_editor->reload();
    m_session->reloadLayout();
    showLayout();
    if (!loading() && (model()->recordCount() > 0 || m_preview->hasScan()))
        showPreview();
}

void MergeWindow::showLayout()
{
    const QString file = m_session->layoutFile();
    const QString where = QFileInfo::exists(file)
                              ? file
                              : tr("%1 (no such file: the default layout is used)").arg(file);
    m_layoutLabel->setText(tr("Layout: %1\n%2").arg(where, layoutSummary(m_session->layout())));
}

void MergeWindow::showTitle()
{
    // The taskbar says whether the data is read, and which data it is.
    const QString data = m_session->dataFile();
    const QString name = QFileInfo(data).fileName();
    if (data.isEmpty())
        setWindowTitle(mergeWindowTitle());
    else if (loading())
        setWindowTitle(tr("Reading %1 — %2").arg(name, mergeWindowTitle()));
    else
        setWindowTitle(QStringLiteral("%1 — %2").arg(name, mergeWindowTitle()));
}

void MergeWindow::showStatus()
{
    showTitle();
    QString text;
    const MergeSession &session = *m_session;
    const RecordTableModel &table = *session.records();
    const QString name = QFileInfo(session.dataFile()).fileName();
    const qsizetype records = table.recordCount();
    const qsizetype bad = table.badCount();
    if (session.dataFile().isEmpty())
        text =
            tr("Open a data file (%1), or drop one on the window.").arg(orList(dataFormatNames()));
    else if (session.readFailed())
        text = tr("%1 could not be read").arg(name);
    else if (loading())
        text = tr("Reading %1: %2 record(s) so far…").arg(name, count(records));
    else if (checking())
        text =
            tr("%1: %2 record(s), being checked against the new layout…").arg(name, count(records));
    else
        text = tr("%1: %2 record(s)").arg(name, count(records));
    // While checking, the count is the old layout's.
    const bool counted = bad > 0 && !checking();
    if (counted)
        text += tr(", %1 of them bad").arg(count(bad));
    m_status->setText(text);

    QString problem = session.layoutProblem();
    if (problem.isEmpty() && counted) {
        const int first = table.firstBad();
        problem = tr("Bad records cannot be printed; the first is ") +
                  RecordProblemLine(first + 1, table.dataLine(first), table.problem(first));
    }
    m_problemLabel->setText(problem);
    m_problemLabel->setVisible(!problem.isEmpty());
}

void MergeWindow::closeEvent(QCloseEvent *event)
{
    if (m_editor->isModified()) {
        const auto answer = QMessageBox::question(
            this, mergeWindowTitle(), tr("The layout has changes that are not saved. Save them?"),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        if (answer == QMessageBox::Cancel) {
            event->ignore();
            return;
        }
        if (answer == QMessageBox::Save) {
            bool saved = false;
            Application::dispatch([&] {
                m_editor->save();
                saved = true;
            });
            if (!saved) {
                event->ignore();
                return;
            }
        }
    }
    m_session->stop();
    m_settings.setWindowSize(size());
    Application::dispatch([this] { m_settings.save(); });
    QMainWindow::closeEvent(event);
}

void MergeWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MergeWindow::dropEvent(QDropEvent *event)
{
    const QString file = droppedFile(event->mimeData());
    if (file.isEmpty())
        return;
    event->acceptProposedAction();
    Application::dispatch([this, file] { openData(file); });
}
