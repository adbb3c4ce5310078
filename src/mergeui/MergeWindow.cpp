/*
 * Runs the window that reads records from a file or a database, previews them as cards and prints
 * them. MergeSession holds the records and the layout they are merged with, and its signals drive
 * the table, the labels and the preview; LayoutEditor holds the layout being edited, which
 * layoutEdited() passes on to the session. Printing goes from printRecordsFrom(), which asks and
 * checks, to printRows(), which prints, keeps the journal and goes round again for a resumed rest.
 * Printing and calibrating need m_target to be set and throw without it. Settings change in memory
 * as the user works and are written to disk when the window closes.
 */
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
#include "PrintJournalDialog.h"
#include "PrintProgressDialog.h"
#include "PrintTarget.h"
#include "RecordTableModel.h"
#include "Settings.h"
#include "WindowFit.h"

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
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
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

// Groups the digits by a fixed locale, whatever the system's is: 12345 becomes 12,345.
QString count(qint64 n)
{
    return QLocale(QLocale::Chinese, QLocale::China).toString(n);
}

// The one local file a drag carries, or an empty string.
QString droppedFile(const QMimeData *mime)
{
    // Several files at once count as none, since the window holds one set of data;
    // dragEnterEvent() then does not accept the drag.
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

// The probe reads m_session when it is called, not when it is made, so it can be set up here
// before the session exists.
MergeWindow::MergeWindow(QWidget *parent)
    : QMainWindow(parent),
      m_mainWindowProbe([this] { return LayoutLock::isTaken(m_session->layoutFile()); })
{
    setObjectName(QStringLiteral("MergeWindow"));
    // The session comes first: the editor takes its path from it, and buildWindow() needs both,
    // for the table's model and the editor pane.
    m_session = new MergeSession(mainWindowLayoutFile(), this);
    m_editor = new LayoutEditor(m_session->layoutFile(), this);
    connect(m_editor, &LayoutEditor::changed, this, &MergeWindow::layoutEdited);
    m_watcher = new QFileSystemWatcher(this);
    // One save is several events (the file, its folder, a rename): the file
    // is looked at once they have settled.
    m_layoutFileTimer = new QTimer(this);
    m_layoutFileTimer->setSingleShot(true);
    // Starting a timer that is running restarts it, so events at 0, 40 and 80 ms lead to a single
    // look at the file at 180 ms.
    m_layoutFileTimer->setInterval(100);
    connect(m_layoutFileTimer, &QTimer::timeout, this, &MergeWindow::layoutFileChanged);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, m_layoutFileTimer,
            qOverload<>(&QTimer::start));
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, m_layoutFileTimer,
            qOverload<>(&QTimer::start));
    watchLayoutFile();
    // These slots use widgets that buildWindow() makes further down. No data is opened in between,
    // so the order does no harm; opening data from this constructor would have to wait until after
    // buildWindow().
    connect(m_session, &MergeSession::dataOpened, this, &MergeWindow::dataOpened);
    connect(m_session, &MergeSession::headerRead, this, &MergeWindow::headerRead);
    connect(m_session, &MergeSession::recordsAdded, this, &MergeWindow::recordsRead);
    connect(m_session, &MergeSession::readFinished, this, &MergeWindow::readDone);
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
    // Reads the same data again with another header row. This goes to the session directly and not
    // through openData(), which would clear the source options of a database and put the name into
    // the recent files.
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
    // Setting a model gives the view a new selection model, so the connection to currentRowChanged
    // below has to come after this line.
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
    // The preview side is built with m_splitter as its parent, and it creates m_preview and
    // m_editorPane, which the connections below use. It must stay between the two.
    m_splitter->addWidget(buildPreviewSide());
    // Width gained by the window is shared 3 to 2: of 100 more pixels the table gets about 60 and
    // the preview side 40.
    m_splitter->setStretchFactor(0, 3);
    m_splitter->setStretchFactor(1, 2);
    connect(m_preview, &PreviewPane::scanWanted, this,
            [this] { Application::dispatch([this] { chooseScan(); }); });
    // Moving through the table shows each record's card at once.
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        // The preview is out of sight in layout mode, so the canvas alone follows the row;
        // setLayoutMode(false) brings the preview up to date on return.
        if (layoutMode())
            m_editorPane->canvas()->redraw();
        else
            showPreview();
    });
    column->addWidget(m_splitter, 1);
    setCentralWidget(central);

    m_status = named(new QLabel(this), QStringLiteral("statusLabel"));
    statusBar()->addWidget(m_status, 1);
    // A size kept from a bigger monitor shrinks to this one too.
    const QSize size = m_settings.windowSize();
    fitToScreen(this, size.isValid() ? size : DefaultSize);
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
    m_scanDpiButton =
        named(new QPushButton(tr("Scan resolut&ion…"), side), QStringLiteral("scanDpiButton"));
    m_scanDpiButton->setToolTip(tr("Gives the resolution the scan of the card was made at"));
    m_scanDpiButton->setAutoDefault(false);
    // Stays hidden until useScan() has loaded a scan whose resolution can be changed.
    m_scanDpiButton->hide();
    connect(m_scanDpiButton, &QPushButton::clicked, this,
            [this] { Application::dispatch([this] { chooseScanDpi(); }); });
    auto *modeRow = new QHBoxLayout;
    modeRow->addWidget(m_layoutModeButton);
    modeRow->addStretch(1);
    modeRow->addWidget(m_scanDpiButton);
    column->addLayout(modeRow);
    m_previewStack = named(new QStackedWidget(side), QStringLiteral("previewStack"));
    m_preview = new PreviewPane(m_previewStack);
    // The first page added to a stack becomes the current one, so the window starts with the
    // preview and layoutMode() is false.
    m_previewStack->addWidget(m_preview);
    m_editorPane = new LayoutEditorPane(*m_editor, m_previewStack);
    m_previewStack->addWidget(m_editorPane);
    column->addWidget(m_previewStack, 1);
    connect(m_layoutModeButton, &QPushButton::toggled, this, &MergeWindow::setLayoutMode);
    connect(m_editorPane, &LayoutEditorPane::showFieldNamesChanged, m_editorPane->canvas(),
            &LayoutCanvas::redraw);
    // The canvas hands over the layout as it stands there and gets back the card of the current
    // record, so it needs to know nothing of the table or the session.
    m_editorPane->canvas()->setCardOf(
        [this](const TCardLayout &layout) { return currentCardOf(layout); });
    m_editorPane->setRecentLayouts(m_settings.recentLayouts());
    // An empty name asks for the file dialog; otherwise the name is that of the layout to open at
    // once.
    connect(m_editorPane, &LayoutEditorPane::openLayoutRequested, this,
            [this](const QString &file) {
                if (file.isEmpty())
                    chooseLayout();
                else
                    openLayout(file);
            });
    connect(m_editorPane, &LayoutEditorPane::saveLayoutAsRequested, this,
            &MergeWindow::chooseLayoutToSaveAs);
    return side;
}

void MergeWindow::setLayoutMode(bool on)
{
    // After a click the button is already in this state and setChecked() emits nothing. A direct
    // call with the other state toggles the button, which enters this method once more with the
    // same value and goes no further.
    m_layoutModeButton->setChecked(on);
    m_previewStack->setCurrentWidget(on ? static_cast<QWidget *>(m_editorPane) : m_preview);
    // The card needs the room the table takes.
    m_table->setVisible(!on);
    if (on) {
        // Layout mode may be entered before the preview has been drawn, so the last scan is loaded
        // here too; useScan() gives it to the canvas as well as to the preview.
        restoreScan();
        // sheet() reports on the paper through this argument. The note is dropped here and shown
        // by showPreview(). Without a target the canvas keeps the sheet it has.
        QString paperNote;
        if (m_target)
            m_editorPane->canvas()->setSheet(m_target->sheet(&paperNote));
        m_editorPane->panel()->setFields(m_session->records()->header());
        m_editorPane->canvas()->redraw();
        m_editorPane->canvas()->setFocus();
    } else {
        // Rows chosen and lines edited in layout mode did not reach the preview, so it is drawn
        // anew.
        showPreview();
    }
}

bool MergeWindow::layoutMode() const
{
    // The page on show is itself the state; there is no separate flag that could disagree with it.
    return m_previewStack->currentWidget() == m_editorPane;
}

int MergeWindow::currentRow() const
{
    const QModelIndex current = m_table->selectionModel()->currentIndex();
    // With no current row this is row 0, which exists only if there are records: a caller checks
    // recordCount() before it reads the record, as currentCardOf() does.
    return current.isValid() ? current.row() : 0;
}

TCardLayout MergeWindow::currentCardOf(const TCardLayout &layout) const
{
    const RecordTableModel &records = *m_session->records();
    // With field names wanted, or no record to fill in, the card is the bare layout.
    if (m_editorPane->showsFieldNames() || records.recordCount() == 0)
        return layout;
    // The photos lie beside the data, as for the session's own cards.
    TCardLayout beside = layout;
    // The session has no merge at times; the folder is then left empty.
    beside.DataFolder = m_session->merge() ? m_session->merge()->layout().DataFolder : QString();
    // Merged from the layout handed in rather than with the session's own merge, so the canvas
    // shows the record in the very layout it is drawing.
    return CardMerge(beside, records.header()).cardFor(records.record(currentRow()), currentRow());
}

void MergeWindow::layoutEdited()
{
    // A new layout sets the session checking its records against it again, so one equal to what it
    // has is not passed on.
    if (m_session->layout() != m_editor->layout())
        m_session->setLayout(m_editor->layout());
    showLayout();
    // The preview waits while it is hidden or while records are still being read. With neither
    // records nor a scan it is left as it is.
    if (!layoutMode() && !loading() && (model()->recordCount() > 0 || m_preview->hasScan()))
        showPreview();
}

void MergeWindow::watchLayoutFile()
{
    // A save replaces the file, which ends a watch on it: the folder is
    // watched as well, and the file again whenever it is there.
    const QString file = m_session->layoutFile();
    const QString folder = QFileInfo(file).absolutePath();
    // A path that does not exist cannot be watched, and one already on the list is not added a
    // second time. This makes the method fit to be called after every event.
    if (QFileInfo::exists(folder) && !m_watcher->directories().contains(folder))
        m_watcher->addPath(folder);
    if (QFileInfo::exists(file) && !m_watcher->files().contains(file))
        m_watcher->addPath(file);
}

void MergeWindow::layoutFileChanged()
{
    // Comes before the early returns: a save that replaced the file has ended the watch on it, and
    // that holds even if its content turns out to need no action.
    watchLayoutFile();
    // The question below runs an event loop of its own, in which the timer can fire again. The
    // flag keeps a second question from opening on top of the first.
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
            // Remembers the content the user declined. Later events with that same content pass
            // quietly, while a file changed once more differs from it and is asked about again.
            m_keptOver = onDisk;
            return;
        }
    }
    m_keptOver.reset();
    m_editor->reload();
}

bool MergeWindow::mayDropLayoutChanges(const QString &question)
{
    // The question is put only if there are changes to lose; true means the caller may go on.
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
    // What a button starts reports failure by throwing an Exception, which must not leave a Qt
    // slot. Application::dispatch() catches it, so the other buttons of this row run their work
    // through it too.
    connect(m_openButton, &QPushButton::clicked, this,
            [this] { Application::dispatch([this] { chooseData(); }); });
    layout->addWidget(m_openButton);
    auto *database = named(new QPushButton(tr("Open a database… (&K)"), row),
                           QStringLiteral("openDatabaseButton"));
    database->setToolTip(
        tr("Reads the records from a table or a query of an SQLite file, a PostgreSQL "
           "or a MySQL/MariaDB server"));
    database->setAutoDefault(false);
    connect(database, &QPushButton::clicked, this,
            [this] { Application::dispatch([this] { chooseDatabase(); }); });
    layout->addWidget(database);
    m_recentButton =
        named(new QPushButton(tr("Rec&ent data"), row), QStringLiteral("recentDataButton"));
    m_recentButton->setToolTip(tr("Opens one of the data files opened last"));
    m_recentButton->setAutoDefault(false);
    m_recentMenu = named(new QMenu(m_recentButton), QStringLiteral("recentDataMenu"));
    m_recentMenu->setToolTipsVisible(true);
    m_recentButton->setMenu(m_recentMenu);
    layout->addWidget(m_recentButton);
    // Needs both the menu and its button, and hides the button again if there is nothing to offer.
    showRecentData();
    m_printButton = named(new QPushButton(tr("&Print…"), row), QStringLiteral("printButton"));
    m_printButton->setToolTip(
        tr("Prints all records or the selected ones, a card for each record"));
    m_printButton->setAutoDefault(false);
    connect(m_printButton, &QPushButton::clicked, this,
            [this] { Application::dispatch([this] { printRecords(); }); });
    layout->addWidget(m_printButton);
    m_reprintButton =
        named(new QPushButton(tr("Reprin&t selected…"), row), QStringLiteral("reprintButton"));
    m_reprintButton->setToolTip(
        tr("Prints the records selected in the table again: a jammed card, or those that did "
           "not come out"));
    m_reprintButton->setAutoDefault(false);
    connect(m_reprintButton, &QPushButton::clicked, this,
            [this] { Application::dispatch([this] { reprintSelected(); }); });
    layout->addWidget(m_reprintButton);
    auto *journal =
        named(new QPushButton(tr("Print r&uns…"), row), QStringLiteral("journalButton"));
    journal->setToolTip(tr("The print runs so far, and what came of each; one whose records did "
                           "not all come out can be continued"));
    journal->setAutoDefault(false);
    connect(journal, &QPushButton::clicked, this,
            [this] { Application::dispatch([this] { showJournal(); }); });
    layout->addWidget(journal);
    auto *calibrate = named(new QPushButton(tr("&Calibrate the printer…"), row),
                            QStringLiteral("calibrateButton"));
    calibrate->setToolTip(tr("Prints a calibration sheet, measures the printer's offsets and "
                             "writes them into Velmora's layout file"));
    calibrate->setAutoDefault(false);
    // The local button hides the method of the same name here, which is why the lambda calls
    // this->calibrate().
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
    // The last file is offered again, in its folder.
    const QStringList recent = m_settings.recentDataFiles();
    if (!recent.isEmpty() && QFileInfo::exists(recent.constFirst()))
        dialog.selectFile(recent.constFirst());
    // Nothing has been changed up to here, so a cancelled dialog leaves the data on show as it
    // was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    openData(dialog.selectedFiles().constFirst());
}

void MergeWindow::chooseDatabase()
{
    // Filled in from the last database opened. The password comes out of the dialog beside the
    // choice, not as a part of it.
    DatabaseDialog dialog(
        {m_settings.databaseAddress(), m_settings.databaseTable(), m_settings.databaseQuery()},
        this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    openDatabase(dialog.choice(), dialog.password());
}

void MergeWindow::openDatabase(const DatabaseChoice &choice, const QString &password)
{
    // An address of no known format is taken for a file name and made absolute, so that the stored
    // entry still leads to the file when the program is next started from another folder.
    const QString address = dataFormatOf(choice.address)
                                ? choice.address
                                : QFileInfo(choice.address).absoluteFilePath();
    // Stored before the reading is tried: a database that cannot be reached now is still offered
    // next time, and its details need not be typed again.
    m_settings.setDatabase(address, choice.table, choice.query);
    m_settings.addRecentDatabase({address, choice.table, choice.query});
    showRecentData();
    RecordSourceOptions options;
    options.table = choice.table;
    options.query = choice.query;
    options.password = password;
    // Has to come before openData(), which starts the reading that these options are for.
    m_session->setSourceOptions(options);
    // Set ahead of openData() as well: dataOpened() leads through showStatus() to dataName(),
    // which prefers this name to that of a file.
    m_databaseName = databaseTitle({address, choice.table, choice.query});
    m_headerRowBar->reset(true);
    m_session->openData(address);
}

void MergeWindow::openData(const QString &fileName)
{
    // A database's table, query and password do not carry over to a file.
    m_session->setSourceOptions({});
    // With this name empty dataName() falls back to the file's own name. Left set, the title would
    // go on naming the last database.
    m_databaseName.clear();
    m_settings.setDataFolder(QFileInfo(fileName).absolutePath());
    // Kept as an absolute path, so a file opened by a relative name and again by its full one is a
    // single entry.
    m_settings.addRecentDataFile(QFileInfo(fileName).absoluteFilePath());
    showRecentData();
    m_headerRowBar->reset(true);
    m_session->openData(fileName);
}

void MergeWindow::showRecentData()
{
    m_recentMenu->clear();
    for (const QString &file : m_settings.recentDataFiles()) {
        // One moved or deleted since is not offered.
        if (!QFileInfo::exists(file))
            continue;
        QAction *action = m_recentMenu->addAction(QFileInfo(file).fileName());
        action->setToolTip(file);
        // Both lambdas take a copy of the name, as the loop's reference is gone by the time the
        // user picks the entry.
        connect(action, &QAction::triggered, this,
                [this, file] { Application::dispatch([this, file] { openData(file); }); });
    }
    // Starts as true if no file was added, so a menu of databases alone begins without a line.
    // With two files and two databases a single line is drawn, before the first database.
    bool separated = m_recentMenu->isEmpty();
    for (const DatabaseChoice &choice : m_settings.recentDatabases()) {
        // An SQLite file moved or deleted since is not offered either.
        const DataFormat *format = dataFormatOf(choice.address);
        // A format without schemes is one kept in a file, whose existence can be tested here. The
        // address of a server is offered untested.
        if ((!format || format->schemes.isEmpty()) && !QFileInfo::exists(choice.address))
            continue;
        if (!separated)
            m_recentMenu->addSeparator();
        separated = true;
        QAction *action = m_recentMenu->addAction(databaseTitle(choice));
        action->setToolTip(choice.query.isEmpty() ? choice.address
                                                  : choice.address + u'\n' + choice.query);
        connect(action, &QAction::triggered, this, [this, choice] {
            Application::dispatch([this, choice] { reopenDatabase(choice); });
        });
    }
    m_recentButton->setVisible(!m_recentMenu->isEmpty());
}

void MergeWindow::reopenDatabase(const DatabaseChoice &choice)
{
    // Connected first, here, so that a password the server asks for is asked
    // in the window rather than reported as a failure of the reading.
    QString password;
    // The password comes back through the last argument. A false result ends the reopening before
    // the settings or the session are touched.
    if (!tablesAskingPassword(this, databaseConnectionOf(choice.address), password))
        return;
    openDatabase(choice, password);
}

void MergeWindow::dataOpened()
{
    // Lets recordsRead() fit the columns once more, for the new data.
    m_columnsSized = false;
    m_fieldsLabel->clear();
    // The fields of the data before must not be on offer until headerRead() brings the new ones.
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
    // Has to run first, because it may load the scan or set m_scanNote, which goes into the note
    // below.
    restoreScan();
    QString paperNote;
    if (m_target)
        m_preview->setSheet(m_target->sheet(&paperNote));
    // The pattern matches a text with at least one character, so empty notes drop out and a single
    // note is shown without a blank line beside it.
    m_preview->setNote(
        QStringList{m_scanNote, paperNote}.filter(QRegularExpression(".")).join(u'\n'));
    const MergeSession &session = *m_session;
    // From here on the cases go from the general to the particular: a layout that cannot be used,
    // no records, records without a merge yet, and last the card of the current row.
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
        // Made even if a sheet is shown in its place: a current record that cannot be drawn throws
        // here and gets its message in both cases.
        const TCardLayout card = session.merge()->cardFor(session.records()->record(row), row);
        if (const std::optional<SheetTemplate> sheet = ReadSheetTemplate(session.layout().Sheet)) {
            sheet->check();
            showSheetPreview(*sheet, row);
            return;
        }
        m_preview->showCard(card, title);
    } catch (const Exception &e) {
        // A date field that is not a date: the card cannot be drawn.
        m_preview->showMessage(tr("%1 cannot be printed: %2").arg(title, e.message()));
    }
}

void MergeWindow::showSheetPreview(const SheetTemplate &sheet, int row)
{
    // The sheet the record is on when the records fill sheets from the first
    // place, with the records beside it. One that cannot be printed leaves
    // its place empty, and is named.
    const MergeSession &session = *m_session;
    const int places = sheet.places();
    // Integer division rounds down to the start of a sheet and needs at least one place. With 10
    // places and row 23, first is 20; with 26 records in all, end is 26, so the last sheet is
    // partly filled.
    const int first = row / places * places;
    const int end = int(std::min<qint64>(session.records()->recordCount(), qint64(first) + places));
    QList<std::pair<int, TCardLayout>> cards;
    QStringList faults;
    for (int r = first; r < end; ++r) {
        const MergeRecord &record = session.records()->record(r);
        // The record is tested before its card is made, so one bad neighbour does not take the
        // whole sheet's preview away. Places count from 0 on the sheet: row 23 with first 20 lies
        // in place 3.
        if (const QString problem = RecordProblem(*session.merge(), record); !problem.isEmpty())
            faults << tr("Record %1 cannot be printed: %2").arg(r + 1).arg(problem);
        else
            cards.append({r - first, session.merge()->cardFor(record, r)});
    }
    // Numbers for the user count from 1. As end is one past the last row counted from 0, it is
    // already the last record's number: the example above reads "Record 24, on sheet 3 (records 21
    // to 26)".
    const QString title = tr("Record %1, on sheet %2 (records %3 to %4)")
                              .arg(row + 1)
                              .arg(first / places + 1)
                              .arg(first + 1)
                              .arg(end);
    m_preview->showSheet(sheet, cards, (QStringList{title} << faults).join(u'\n'));
}

void MergeWindow::calibrate()
{
    if (!m_target)
        throw Exception(tr("No printer to print on"));
    // The offsets are those of the paper's path through the printer: the
    // sheet goes, on plain paper, through the tray kept for the cards, before
    // any run as after one, and the run's next dialog chooses again.
    const QString kept = m_settings.paperSource(m_target->queueName());
    // The printer is asked for its sources only if there is a remembered tray to look for among
    // them.
    const QList<PaperSource> sources =
        kept.isEmpty() ? QList<PaperSource>() : m_target->paperSources();
    // The tray may have gone from the queue since it was remembered; an empty key then leaves the
    // choice to the queue.
    const bool offered =
        std::any_of(sources.cbegin(), sources.cend(),
                    [&kept](const PaperSource &source) { return source.key == kept; });
    m_target->usePaperSource(offered ? kept : QString());
    // Puts the choice back when this method is left, whether the dialog ends or something throws.
    const auto trayOfTheSheet = qScopeGuard([this] { m_target->usePaperSource(QString()); });
    CalibrationDialog dialog(*m_target, m_session->layoutFile(), m_mainWindowProbe, this);
    // The dialog writes to the layout file, so the window reads it again. reloadLayout() still
    // asks first if there are unsaved changes.
    connect(&dialog, &CalibrationDialog::offsetsWritten, this, [this] { reloadLayout(); });
    dialog.exec();
}

void MergeWindow::restoreScan()
{
    if (m_scanRestored)
        return;
    // Set before the attempt, so a scan that cannot be loaded is tried once and not again with
    // each preview.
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
    if (!last.isEmpty() && QFileInfo::exists(last))
        dialog.selectFile(last);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // Counts as the restoring, too: otherwise showPreview() below could go on to load the
    // remembered scan.
    m_scanRestored = true;
    useScan(dialog.selectedFiles().constFirst());
    showPreview();
}

void MergeWindow::chooseScanDpi()
{
    const QString file = m_settings.scanFile();
    // Both are needed: a remembered file that failed to load is not under the preview, and has no
    // resolution to change.
    if (file.isEmpty() || !m_preview->hasScan())
        throw Exception(tr("Choose a scan of the blank card first"));
    bool ok = false;
    const int dpi = QInputDialog::getInt(
        this, tr("Resolution of the scan"),
        tr("The resolution %1 was scanned at (dots per inch):").arg(QFileInfo(file).fileName()),
        qRound(m_scanDpi), CardPreview::LowestDpi, CardPreview::HighestDpi, 1, &ok);
    // On cancel getInt() returns the starting value, so ok is what tells a cancelled dialog from
    // an accepted one.
    if (!ok)
        return;
    useScan(file, dpi);
    showPreview();
}

// Loads a scan for both the preview and the canvas. A dpi above 0 is the user's word; 0 leaves the
// resolution to the file or, failing that, to the paper. Callers draw the preview themselves
// afterwards.
void MergeWindow::useScan(const QString &fileName, double dpi)
{
    bool fitted = false;
    // Loaded into a local first: if that throws, the canvas, the preview and the settings all keep
    // the scan they had.
    CardScan loaded;
    if (dpi > 0) {
        loaded = CardScan::load(fileName, dpi);
    } else {
        // A clerk seldom knows a scan's resolution: one the file does not
        // say is taken from the paper, which the scan of a whole card fills.
        QString paperNote;
        const QSizeF paper = m_target ? m_target->sheet(&paperNote).size : PaperSheet::a4().size;
        loaded = CardScan::loadOnPaper(fileName, paper, &fitted);
    }
    // Read before the scan is moved from in the next statement. The canvas and the preview then
    // share one constant copy of the image.
    m_scanDpi = loaded.dpiX;
    auto scan = std::make_shared<const CardScan>(std::move(loaded));
    m_editorPane->canvas()->setScan(scan);
    m_preview->setScan(std::move(scan));
    // Stores the resolution as it was given, not the one found. A 0 stays 0, so the next start
    // works it out again from the file or the paper.
    m_settings.setScanFile(QFileInfo(fileName).absoluteFilePath(), dpi);
    m_scanNote = fitted ? tr("%1 does not say at what resolution it was scanned: it is laid to "
                             "fit the paper, at %2 dpi. Scan resolution… gives its own.")
                              .arg(QFileInfo(fileName).fileName())
                              .arg(qRound(m_scanDpi))
                        : QString();
    m_scanDpiButton->show();
}

QList<int> MergeWindow::allRows() const
{
    // The list is made with its full length and then numbered: three records give 0, 1, 2.
    QList<int> rows(model()->rowCount());
    std::iota(rows.begin(), rows.end(), 0);
    return rows;
}

QList<int> MergeWindow::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : m_table->selectionModel()->selectedRows())
        rows << index.row();
    // The selection model lists rows in no promised order; sorted, the cards come out in the order
    // of the table.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void MergeWindow::recordsRead()
{
    // True for the first batch after an opening, since dataOpened() clears the flag. Setting the
    // current index inside also emits currentRowChanged, which is what draws the first record's
    // card.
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
    // The window is brought up to date before the error is shown, so the user does not read the
    // message over stale contents.
    showStatus();
    m_preview->showMessage(tr("No records to preview."));
    Application::showException(Exception(message));
}

void MergeWindow::printRecords()
{
    printRecordsFrom(false);
}

void MergeWindow::reprintSelected()
{
    if (selectedRows().isEmpty())
        throw Exception(tr("Select the records to print again in the table first"));
    printRecordsFrom(true);
}

// Asks what to print and prints it. Refusals are thrown, and the dialog's callbacks hold
// references to rows and to the target, both of which outlive the dialog's exec().
void MergeWindow::printRecordsFrom(bool selected)
{
    // A refusal converts to true if there is a reason not to print. This one concerns the data as
    // a whole; the chosen rows are tested by the validator.
    if (const PrintRefusal refusal = m_session->dataRefusal())
        throw Exception(refusal.windowText());
    if (!m_target)
        throw Exception(tr("No printer to print on"));
    PrintTarget &target = *m_target;
    MergePrintDialog dialog(model()->recordCount(), selectedRows().size(), this);
    if (selected)
        dialog.chooseSelected();
    // A sheet whose cards do not fit its paper is said before the dialog.
    const std::optional<SheetTemplate> sheet = ReadSheetTemplate(m_session->layout().Sheet);
    if (sheet) {
        sheet->check();
        dialog.setSheet(*sheet);
    }
    // Given as functions and not as values, because the printer setup inside the dialog can change
    // each of the answers.
    dialog.setDestination([&target] { return target.description(); });
    dialog.setQueueReport([&target] { return target.queueReport(); });
    dialog.setPaperSources([&target] { return target.paperSources(); },
                           [this, &target] { return m_settings.paperSource(target.queueName()); });
    // The layout keeps no paper but its sheet's: a card a page is laid out
    // on A4.
    const QSizeF layoutPaper = sheet ? sheet->paper : PaperSheet::a4().size;
    dialog.setPaperReport([&target, layoutPaper] {
        // A target without a queue has no loaded paper to report, and an empty report shows
        // nothing.
        if (target.queueName().isEmpty())
            return PaperReport{};
        QString note;
        const QSizeF paper = target.sheet(&note).size;
        // Without a printer to ask there is no paper of its own to show.
        if (!note.isEmpty())
            return PaperReport{};
        return PaperReport{paperSizeText(paper), paperMismatch(paper, layoutPaper)};
    });
    if (target.canSetUp())
        dialog.setPrinterSetup([&target](QWidget *parent) { target.setUp(parent); });
    QList<int> rows;
    // Runs before the confirmation and fills rows, which the confirmation and the printing then
    // use. So the rows that are printed are the very ones that were checked. The last test keeps
    // the output from being written over a file the window works with.
    dialog.setValidator([this, &rows, &target](const PrintChoice &choice) {
        rows = choice.selectedOnly ? selectedRows() : allRows();
        if (const PrintRefusal refusal = m_session->printRefusal(rows))
            throw Exception(refusal.windowText());
        refuseOutputOver(target.outputFile(), filesInUse());
    });
    // The printer's state is asked about first; a No there ends the matter without the question
    // about warnings.
    dialog.setConfirmation([this, &rows, &target](const PrintChoice &) {
        return mayPrintOn(target) && mayPrintWarned(rows);
    });
    if (dialog.exec() != QDialog::Accepted)
        return;

    const PrintChoice choice = dialog.choice();
    // The tray must be set before printRows() starts, and the guard below lives until that has
    // returned or thrown.
    target.usePaperSource(choice.paperSource);
    // The tray is this run's: what the window prints next chooses its own.
    const auto trayOfTheRun = qScopeGuard([&target] { target.usePaperSource(QString()); });
    // An empty key means no choice was made, so it does not wipe the tray remembered for this
    // queue.
    if (!choice.paperSource.isEmpty())
        m_settings.setPaperSource(target.queueName(), choice.paperSource);
    printRows(rows, choice.options);
}

// Prints the rows and, if the user resumes a print that broke off, goes round again with those
// left. The list is taken by value because it is shortened on the way. Each round is a journal run
// of its own.
void MergeWindow::printRows(QList<int> rows, const BatchOptions &options)
{
    PrintTarget &target = *m_target;
    target.recordJobs();
    while (!rows.isEmpty()) {
        // Asked before each print: the layout may have been read again
        // while the last one ran.
        if (const PrintRefusal refusal = m_session->printRefusal(rows))
            throw Exception(refusal.windowText());
        // Fetched in each round, as a layout read again may have given the session another merge.
        // The dialog below works with it until exec() returns.
        const CardMerge &merge = *m_session->merge();
        QList<qint64> numbers;
        // The journal and the progress dialog count records from 1, so row 0 is record 1.
        // readDone() takes the 1 off again when a run is continued.
        for (int row : std::as_const(rows))
            numbers << row + 1;
        JournalRun run;
        run.dataFile = QFileInfo(m_session->dataFile()).absoluteFilePath();
        run.layoutFile = m_session->layoutFile();
        run.records = numbers;
        run.pdfFile = target.outputFile();
        run.queue = target.queueName();
        // A journal that cannot be written is said; the cards still print.
        const PrintJournal journal;
        // A run whose beginning was not written is not ended either, since the journal has no
        // entry to complete.
        bool journalled = false;
        try {
            journal.begin(run);
            journalled = true;
        } catch (const Exception &e) {
            Application::showException(e);
        }
        PrintProgressDialog progress(this);
        progress.setRecordNumbers(numbers);
        progress.setJobCanceller(
            [&target](const QList<PrintJob> &jobs) { target.cancelJobs(jobs); });
        progress.setDocumentHolder([&target] { target.holdDocument(); });
        // The lambdas reach the target by reference, which holds because exec() returns before
        // this method goes on.
        progress.start(
            merge, m_session->recordsOf(rows), target.device(), options,
            [&target] { return target.jobs(); },
            [&target](const QList<PrintJob> &jobs) { return target.jobStates(jobs); });
        progress.exec();
        // The result is written down before the resume is looked at, so the journal has it even if
        // the user continues at once or the next round is refused.
        run.setOutcome(progress.fates(), progress.jobs());
        run.error = progress.outcome().error;
        if (journalled) {
            try {
                journal.end(run);
            } catch (const Exception &e) {
                Application::showException(e);
            }
        }
        // firstNotPrinted() is a place in this round's list, not a row of the table, and negative
        // if nothing is left. With rows 4 to 9 and a result of 2, mid(2) leaves rows 6 to 9, and
        // the next round counts from 6.
        if (!progress.resumeChosen() || progress.firstNotPrinted() < 0)
            return;
        // 从第 N 条继续: the rest of the same print, asked about as the print was.
        rows = rows.mid(progress.firstNotPrinted());
        // The printer is asked about again because its state may be why the print broke off. The
        // warnings are not, as the user has already accepted them for these rows.
        if (!mayPrintOn(target))
            return;
    }
}

void MergeWindow::showJournal()
{
    PrintJournalDialog dialog{PrintJournal(), this};
    if (dialog.exec() != QDialog::Accepted)
        return;
    resumeRun(dialog.chosenRun());
}

void MergeWindow::resumeRun(const JournalRun &run)
{
    if (run.dataFile.isEmpty() || !QFileInfo::exists(run.dataFile))
        throw Exception(
            tr("The data file of that print is no longer there:\n%1").arg(run.dataFile));
    // A run that recorded no layout file is continued with the layout now open. Otherwise the
    // layout is switched before the data is opened, so the records are read for the right card.
    if (!run.layoutFile.isEmpty() && run.layoutFile != m_session->layoutFile()) {
        if (!QFileInfo::exists(run.layoutFile))
            throw Exception(
                tr("The layout file of that print is no longer there:\n%1").arg(run.layoutFile));
        openLayout(run.layoutFile);
        // The user kept the layout's changes: that is no longer the run's card.
        if (m_session->layoutFile() != run.layoutFile)
            return;
    }
    // Set before openData(), because readDone() looks for it when the reading ends and selects
    // these records.
    m_resumeRecords = run.missing();
    openData(run.dataFile);
}

void MergeWindow::readDone()
{
    showStatus();
    if (m_resumeRecords.isEmpty())
        return;
    // Takes the numbers and empties the member in one step, so a later ordinary opening selects
    // nothing and starts no print.
    const QList<qint64> numbers = std::exchange(m_resumeRecords, {});
    QItemSelection rows;
    const int count = model()->recordCount();
    // The file may have changed since the run, so numbers outside the table are passed over.
    // Record 3 is row 2.
    for (qint64 number : numbers)
        if (number >= 1 && number <= count)
            rows.select(model()->index(int(number - 1), 0), model()->index(int(number - 1), 0));
    // The Rows flag widens each single cell to its whole row. selectedRows() reports only rows
    // that are selected entirely, and the print depends on it.
    m_table->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect |
                                                QItemSelectionModel::Rows);
    if (!rows.isEmpty())
        m_table->scrollTo(rows.first().topLeft());
    // Asked as any reprint is, after the read's own signals are through.
    QTimer::singleShot(0, this, [this] {
        Application::dispatch([this] {
            // By the time the timer fires the selection may be empty, for one because none of the
            // numbers fitted.
            if (!selectedRows().isEmpty())
                printRecordsFrom(true);
        });
    });
}

bool MergeWindow::mayPrintOn(const PrintTarget &target)
{
    // Asked now: the printer may have been seen to since the dialog opened.
    const QueueReport report = target.queueReport();
    const QString problems = report.problems.join(u'\n');
    // There are three outcomes: a queue that takes no jobs throws, one that takes jobs and is
    // running returns true without a word, and a stopped one is left to the user.
    if (!report.acceptingJobs)
        throw Exception(tr("The printer takes no jobs now:\n%1").arg(problems));
    if (!report.stopped)
        return true;
    QMessageBox box(QMessageBox::Warning, mergeWindowTitle(),
                    tr("%1\nThe cards would wait in the print queue until the printer is enabled. "
                       "Send them anyway?")
                        .arg(problems),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setObjectName(QStringLiteral("stoppedQueueQuestion"));
    // Enter answers No, so jobs are not left waiting in the queue by a careless key press.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool MergeWindow::mayPrintWarned(const QList<int> &rows)
{
    const RecordTableModel &table = *model();
    const int first = table.firstWarned(rows);
    // A negative result means that none of these rows has a warning.
    if (first < 0)
        return true;
    // Counts among the rows to print and not in the whole table, so the number can be lower than
    // the one in the status line.
    const qsizetype warned = std::count_if(
        rows.cbegin(), rows.cend(), [&table](int row) { return !table.warning(row).isEmpty(); });
    const QString question =
        tr("%n record(s) to print have warnings; the first is\n%1\nPrint them anyway?", nullptr,
           int(warned))
            .arg(RecordWarningLine(first + 1, table.dataLine(first), table.warning(first)));
    QMessageBox box(QMessageBox::Warning, mergeWindowTitle(), question,
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setObjectName(QStringLiteral("warningsQuestion"));
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

// What a print to a file must not write over. The scan counts while it is loaded; a remembered one
// that is not under the preview gives an empty name.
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
    // The editor and the session each hold the layout, so both read the file before the labels and
    // the preview are drawn from them.
    m_editor->reload();
    m_session->reloadLayout();
    showLayout();
    if (!loading() && (model()->recordCount() > 0 || m_preview->hasScan()))
        showPreview();
}

void MergeWindow::openLayout(const QString &fileName)
{
    if (!mayDropLayoutChanges(tr("The layout has changes that are not saved. Open another "
                                 "layout and lose them?")))
        return;
    // If open() throws, the switch below is not reached, and the session, the watcher and the
    // settings stay with the old file. resumeRun() tells from the session's path whether the
    // layout was changed.
    m_editor->open(fileName);
    layoutFileSwitched(fileName);
}

void MergeWindow::saveLayoutAs(const QString &fileName)
{
    bool saved = false;
    // Application::dispatch() keeps a failure to itself, so the flag, set as the last step, is
    // what shows that the file was written.
    Application::dispatch([&] {
        m_editor->saveAs(fileName);
        saved = true;
    });
    if (saved)
        layoutFileSwitched(fileName);
}

void MergeWindow::layoutFileSwitched(const QString &fileName)
{
    const QString old = m_session->layoutFile();
    // Ends the watch on the old file. Its folder stays watched; an event from there leads to a
    // look at the new file and, if that is unchanged, to nothing more.
    if (m_watcher->files().contains(old))
        m_watcher->removePath(old);
    // The declined content belonged to the old file and must not silence a change in the new one.
    m_keptOver.reset();
    // Comes before the calls below, which take the path from the session: the watch, the label and
    // the title.
    m_session->setLayoutFile(fileName);
    watchLayoutFile();
    m_settings.addRecentLayout(fileName);
    m_editorPane->setRecentLayouts(m_settings.recentLayouts());
    showLayout();
    showTitle();
    if (!loading() && (model()->recordCount() > 0 || m_preview->hasScan()))
        showPreview();
}

void MergeWindow::chooseLayout()
{
    const QString file = QFileDialog::getOpenFileName(
        this, tr("Open layout"), QFileInfo(m_session->layoutFile()).absolutePath(),
        tr("Layouts (*.ini);;All files (*)"));
    // A cancelled dialog gives an empty name, and the layout stays.
    if (!file.isEmpty())
        openLayout(file);
}

void MergeWindow::chooseLayoutToSaveAs()
{
    const QString file = QFileDialog::getSaveFileName(
        this, tr("Save layout as"), QFileInfo(m_session->layoutFile()).absolutePath(),
        tr("Layouts (*.ini);;All files (*)"));
    if (!file.isEmpty())
        saveLayoutAs(file);
}

void MergeWindow::showLayout()
{
    // The file's name; where it lives is in the tooltip.
    const QString file = m_session->layoutFile();
    const QString name = QFileInfo(file).fileName();
    const QString where = QFileInfo::exists(file)
                              ? name
                              : tr("%1 (no such file: the default layout is used)").arg(name);
    // Both texts go in with one call: chained calls would take a "%2" within the file's name for
    // the next place to fill.
    m_layoutLabel->setText(tr("Layout: %1\n%2").arg(where, layoutSummary(m_session->layout())));
    m_layoutLabel->setToolTip(file);
}

void MergeWindow::showTitle()
{
    // The taskbar says whether the data is read, and which data it is.
    // A layout other than the main window's is named after the data.
    const QString data = m_session->dataFile();
    const QString name = dataName();
    const QString layout = m_session->layoutFile();
    // Compared as files and not as text, so another spelling of the main window's path still
    // counts as that file. With another layout the full title reads, for example, "cards.csv —
    // club.ini — Velmora merge printing".
    const QString program =
        QFileInfo(layout) == QFileInfo(mainWindowLayoutFile())
            ? mergeWindowTitle()
            : QStringLiteral("%1 — %2").arg(QFileInfo(layout).fileName(), mergeWindowTitle());
    if (data.isEmpty())
        setWindowTitle(program);
    else if (loading())
        setWindowTitle(tr("Reading %1 — %2").arg(name, program));
    else
        setWindowTitle(QStringLiteral("%1 — %2").arg(name, program));
}

QString MergeWindow::dataName() const
{
    return m_databaseName.isEmpty() ? QFileInfo(m_session->dataFile()).fileName() : m_databaseName;
}

void MergeWindow::showStatus()
{
    showTitle();
    QString text;
    const MergeSession &session = *m_session;
    const RecordTableModel &table = *session.records();
    const QString file = dataName();
    // Which sheet a workbook's records come from: the one it was saved on.
    const QString name =
        session.sheetName().isEmpty() ? file : tr("%1, sheet %2").arg(file, session.sheetName());
    const qsizetype records = table.recordCount();
    const qsizetype bad = table.badCount();
    const qsizetype warned = table.warnedCount();
    // The order of the cases matters: a failed reading is told from an empty table here, and the
    // plain count is given only once nothing is being read or checked.
    if (session.dataFile().isEmpty())
        text =
            tr("Open a data file (%1), or drop one on the window.").arg(orList(dataFormatNames()));
    else if (session.readFailed())
        text = tr("%1 could not be read").arg(file); // the message names the sheet
    else if (loading())
        text = tr("Reading %1: %2 record(s) so far…").arg(name, count(records));
    else if (checking())
        text =
            tr("%1: %2 record(s), being checked against the new layout…").arg(name, count(records));
    else
        text = tr("%1: %2 record(s)").arg(name, count(records));
    // While checking, the count is the old layout's.
    const bool counted = bad > 0 && !checking();
    // The parts are added to the same sentence, as in "cards.csv: 1,200 record(s), 3 of them bad,
    // 2 with warnings".
    if (counted)
        text += tr(", %1 of them bad").arg(count(bad));
    if (warned > 0 && !checking())
        text += tr(", %1 with warnings").arg(count(warned));
    m_status->setText(text);

    QString problem = session.layoutProblem();
    // A problem of the layout takes precedence, since it concerns all the records; a bad record is
    // named only without one.
    if (problem.isEmpty() && counted) {
        const int first = table.firstBad();
        // first is a row counted from 0, while dataLine() gives its place in the data, so both are
        // told to the user.
        problem = tr("Bad records cannot be printed; the first is ") +
                  RecordProblemLine(first + 1, table.dataLine(first), table.problem(first));
    }
    m_problemLabel->setText(problem);
    // Hidden when empty, so that it takes no room above the table.
    m_problemLabel->setVisible(!problem.isEmpty());
}

void MergeWindow::closeEvent(QCloseEvent *event)
{
    // Settled before anything is stopped or stored: with Cancel the window goes on as it was,
    // including a reading under way.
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
            // The save failed and dispatch() has dealt with the error. The window stays open, as
            // closing would lose the changes the user wanted kept.
            if (!saved) {
                event->ignore();
                return;
            }
        }
    }
    m_session->stop();
    // The size goes into the settings before they are written. A failure to write them is caught
    // by dispatch() and does not keep the window from closing.
    m_settings.setWindowSize(size());
    Application::dispatch([this] { m_settings.save(); });
    QMainWindow::closeEvent(event);
}

void MergeWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // Qt sends the drop only to a widget that accepted the drag on entering, so what is not
    // accepted here does not reach dropEvent().
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MergeWindow::dropEvent(QDropEvent *event)
{
    const QString file = droppedFile(event->mimeData());
    if (file.isEmpty())
        return;
    event->acceptProposedAction();
    // An exception must not leave an event handler either, so the opening runs through dispatch()
    // as it does for the buttons.
    Application::dispatch([this, file] { openData(file); });
}
