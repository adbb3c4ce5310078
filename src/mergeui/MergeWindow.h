#pragma once

#include "CardLayout.h"
#include "DatabaseDialog.h"
#include "FileNames.h"
#include "MergeBatch.h"
#include "MergeSession.h"
#include "MergeSettings.h"
#include "PrintJournal.h"
#include "RecordSource.h"

#include <QMainWindow>
#include <QString>
#include <functional>
#include <optional>

class HeaderRowBar;
class LayoutEditor;
class LayoutEditorPane;
class PreviewPane;
class QFileSystemWatcher;
class QStackedWidget;
class QTimer;
class PrintTarget;
struct SheetTemplate;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QTableView;
class RecordTableModel;

// The merge-printing window: a merge session shown as a table of the data
// file's records and the layout they fill in (the main window's own, from
// its file), with the commands that open the data and read the layout
// again. Errors go to the standard error report; the window carries on.
class MergeWindow : public QMainWindow
{
    Q_OBJECT
public:
    using SourceOpener = MergeSession::SourceOpener;

    explicit MergeWindow(QWidget *parent = nullptr);
    ~MergeWindow() override;

    void setSourceOpener(SourceOpener opener) { m_session->setSourceOpener(std::move(opener)); }
    // Where the cards go; printing is refused until there is a target.
    void setPrintTarget(PrintTarget *target) { m_target = target; }
    // How the calibration finds out whether the main window runs; by
    // default, whether it holds the lock beside its layout file.
    void setMainWindowProbe(std::function<bool()> probe) { m_mainWindowProbe = std::move(probe); }

    // Starts reading a data file into the table, in place of what it holds.
    void openData(const QString &fileName);
    // Asks for a data file and opens it.
    void chooseData();
    // 打开数据库…: asks for a database and its table or query, and opens it.
    void chooseDatabase();
    // Reads a database's records into the table as a data file's are; the
    // password, if any, is held in memory only.
    void openDatabase(const DatabaseChoice &choice, const QString &password = {});
    // Opens a database of the recent-data menu again, asking for its password
    // first when the server wants one.
    void reopenDatabase(const DatabaseChoice &choice);
    // Reads the main window's layout file again.
    void reloadLayout();
    // Edits and prints another layout file from now on (打开版式…); asks
    // first when the layout has changes that are not saved.
    void openLayout(const QString &fileName);
    // Saves the layout as another file and goes on with that one
    // (版式另存为…); a refusal or failure goes to the standard error report.
    void saveLayoutAs(const QString &fileName);
    // Ask for the file first.
    void chooseLayout();
    void chooseLayoutToSaveAs();
    // Asks what to print and prints it, with its progress and summary.
    void printRecords();
    // 重打: the same, starting on the records selected in the table.
    void reprintSelected();
    // The print dialog, on all records or the selected ones.
    void printRecordsFrom(bool selected);
    // Prints the rows, which the print dialog has let through, and goes on
    // from the first that did not come out when the user asks to.
    void printRows(QList<int> rows, const BatchOptions &options);
    // 打印记录: the journal of print runs, from which one may be continued.
    void showJournal();
    // Goes on with a run of the journal, even one of an earlier start of the
    // program: its data and layout opened again, and once the data is read,
    // the records that did not come out selected and offered to print.
    void resumeRun(const JournalRun &run);
    // 校准打印机: the calibration dialog; what it writes is read again.
    void calibrate();
    // Asks for a scan of the blank card and lays it under the preview.
    void chooseScan();
    // Asks for the scan's resolution, for one laid to fit the paper or
    // scanned at another than its file says.
    void chooseScanDpi();
    // Lays the scan under the preview; dpi 0 takes the file's own, or fits
    // the paper when the file has none. Throws Exception when it cannot be
    // read.
    void useScan(const QString &fileName, double dpi = 0);

    // The data, the layout and the rules the window shows.
    const MergeSession &session() const { return *m_session; }
    const TCardLayout &layout() const { return m_session->layout(); }
    QString layoutFileName() const { return m_session->layoutFile(); }
    QString dataFileName() const { return m_session->dataFile(); }
    RecordTableModel *model() const { return m_session->records(); }
    PreviewPane *preview() const { return m_preview; }
    // The layout as it is edited in the layout mode, and that mode.
    LayoutEditor *layoutEditor() const { return m_editor; }
    LayoutEditorPane *layoutPane() const { return m_editorPane; }
    // Shows the layout mode in place of the preview, or the preview again.
    void setLayoutMode(bool on);
    bool layoutMode() const;
    // Whether a data file is still being read.
    bool loading() const { return m_session->loading(); }
    // Whether the records are being checked against a layout read again.
    bool checking() const { return m_session->checking(); }
    // Every row, or the selected ones.
    QList<int> allRows() const;
    QList<int> selectedRows() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void buildWindow();
    QWidget *buildCommands();
    QWidget *buildLayoutRow();
    void dataOpened();
    // The recent data files in their menu; the button only when there are any.
    void showRecentData();
    void headerRead(const QStringList &header);
    void recordsRead();
    void readDone();
    void readFailed(const QString &message);
    void showLayout();
    void layoutFileSwitched(const QString &fileName);
    QWidget *buildPreviewSide();
    // The editor's layout changed: the records, the preview and the canvas
    // follow it.
    void layoutEdited();
    // The layout file changed on disk.
    void layoutFileChanged();
    void watchLayoutFile();
    // Whether unsaved changes may go; asks when there are any.
    bool mayDropLayoutChanges(const QString &question);
    // The card the layout mode shows for a layout: the current record's.
    TCardLayout currentCardOf(const TCardLayout &layout) const;
    int currentRow() const;
    void showStatus();
    void showTitle();
    // How the title and status name the data: a file's name, a database's
    // table and name.
    QString dataName() const;
    // Shows the current record's card, or the layout itself without data.
    void showPreview();
    // The sheet of several cards the record at row is on.
    void showSheetPreview(const SheetTemplate &sheet, int row);
    // The scan remembered from the last run, once a preview is first drawn.
    void restoreScan();
    // Whether the target's queue may be printed on: a queue that refuses
    // jobs throws Exception, one that is stopped asks first.
    bool mayPrintOn(const PrintTarget &target);
    // Asks once whether records with warnings may print; true when there
    // are none among the rows.
    bool mayPrintWarned(const QList<int> &rows);
    // The files a print to PDF must not replace.
    QList<FileInUse> filesInUse() const;

    MergeSettings m_settings;
    MergeSession *m_session = nullptr;
    PrintTarget *m_target = nullptr;
    std::function<bool()> m_mainWindowProbe;
    bool m_scanRestored = false;
    QString m_scanNote;
    bool m_columnsSized = false;
    // The database the records come from, empty for a file.
    QString m_databaseName;
    // The records of a journal's run to select once the data is read.
    QList<qint64> m_resumeRecords;

    QPushButton *m_openButton = nullptr;
    QPushButton *m_recentButton = nullptr;
    QMenu *m_recentMenu = nullptr;
    QPushButton *m_printButton = nullptr;
    QPushButton *m_reprintButton = nullptr;
    QPushButton *m_reloadButton = nullptr;
    QLabel *m_layoutLabel = nullptr;
    QLabel *m_fieldsLabel = nullptr;
    HeaderRowBar *m_headerRowBar = nullptr;
    QLabel *m_problemLabel = nullptr;
    QSplitter *m_splitter = nullptr;
    QTableView *m_table = nullptr;
    PreviewPane *m_preview = nullptr;
    LayoutEditor *m_editor = nullptr;
    LayoutEditorPane *m_editorPane = nullptr;
    QStackedWidget *m_previewStack = nullptr;
    QPushButton *m_layoutModeButton = nullptr;
    QPushButton *m_scanDpiButton = nullptr;
    // The resolution the scan under the preview is drawn at.
    double m_scanDpi = 0;
    QFileSystemWatcher *m_watcher = nullptr;
    QTimer *m_layoutFileTimer = nullptr;
    bool m_askingAboutLayoutFile = false;
    // The file's layout the user kept the window's changes over.
    std::optional<TCardLayout> m_keptOver;
    QLabel *m_status = nullptr;
};

// The window's title.
QString mergeWindowTitle();
// The libraries whose messages the window shows, its own last: a program
// that shows it keeps their Translations.
QStringList mergeWindowLibraries();
// The main window's layout file, found as the program named velmora finds
// it, whatever this program is called.
QString mainWindowLayoutFile();
// What the layout prints, in one line: its enabled lines and the offset.
QString layoutSummary(const TCardLayout &layout);
