#pragma once

#include "CardLayout.h"
#include "CardMerge.h"
#include "FileNames.h"
#include "MergeSettings.h"
#include "RecordSource.h"

#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class PreviewPane;
class PrintTarget;
class RecordChecker;
class QLabel;
class QPushButton;
class QSplitter;
class QTableView;
class RecordLoader;
class RecordTableModel;

// The merge-printing window: a data file's records in a table, the layout
// they fill in (the main window's own, from its file), and the commands that
// open the data and read the layout again. Errors go to the standard error
// report; the window carries on.
class MergeWindow : public QMainWindow
{
    Q_OBJECT
public:
    // How a data file becomes records; openRecordSource unless a test says.
    using SourceOpener = std::function<std::unique_ptr<RecordSource>(const QString &fileName)>;

    explicit MergeWindow(QWidget *parent = nullptr);
    ~MergeWindow() override;

    void setSourceOpener(SourceOpener opener) { m_opener = std::move(opener); }
    // Where the cards go; printing is refused until there is a target.
    void setPrintTarget(PrintTarget *target) { m_target = target; }
    // How the calibration finds out whether the main window runs; by
    // default, whether it holds the lock beside its layout file.
    void setMainWindowProbe(std::function<bool()> probe) { m_mainWindowProbe = std::move(probe); }

    // Starts reading a data file into the table, in place of what it holds.
    void openData(const QString &fileName);
    // Asks for a data file and opens it.
    void chooseData();
    // Reads the main window's layout file again.
    void reloadLayout();
    // Asks what to print and prints it, with its progress and summary.
    void printRecords();
    // 校准打印机: the calibration dialog; what it writes is read again.
    void calibrate();
    // Asks for a scan of the blank card, and its resolution when the file
    // has none, and lays it under the preview.
    void chooseScan();
    // Lays the scan under the preview; dpi 0 takes the file's own. Throws
    // Exception (EScanWithoutResolution) when it cannot be read.
    void useScan(const QString &fileName, double dpi = 0);

    const TCardLayout &layout() const { return m_layout; }
    QString layoutFileName() const { return m_layoutFile; }
    QString dataFileName() const { return m_dataFile; }
    RecordTableModel *model() const { return m_model; }
    PreviewPane *preview() const { return m_preview; }
    // Whether a data file is still being read.
    bool loading() const;
    // Whether the records are being checked against a layout read again.
    bool checking() const;
    // Why the rows (of the model) cannot be printed now, in the words the
    // user is shown: the data is not read, the layout names a field the data
    // lacks, or the first bad record; an empty string when they can.
    QString printRefusal(const QList<int> &rows) const;
    // The same for the data as a whole, whatever rows are chosen.
    QString dataRefusal() const;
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
    void headerRead(const QStringList &header);
    void recordsRead();
    void readFinished();
    void readFailed(const QString &message);
    void showLayout();
    void showStatus();
    void showTitle();
    // Checks every record against the layout as it is now.
    void checkRecords();
    // Shows the current record's card, or the layout itself without data.
    void showPreview();
    // The scan remembered from the last run, once a preview is first drawn.
    void restoreScan();
    // The files a print to PDF must not replace.
    QList<FileInUse> filesInUse() const;

    MergeSettings m_settings;
    SourceOpener m_opener;
    PrintTarget *m_target = nullptr;
    std::function<bool()> m_mainWindowProbe;
    TCardLayout m_layout;
    QString m_layoutFile;
    QString m_dataFile;
    bool m_readFailed = false;
    // Why no record of the data can be printed with this layout.
    QString m_layoutProblem;
    std::optional<CardMerge> m_merge;
    bool m_scanRestored = false;
    QString m_scanNote;
    bool m_columnsSized = false;

    RecordTableModel *m_model = nullptr;
    RecordLoader *m_loader = nullptr;
    RecordChecker *m_checker = nullptr;
    QPushButton *m_openButton = nullptr;
    QPushButton *m_printButton = nullptr;
    QPushButton *m_reloadButton = nullptr;
    QLabel *m_layoutLabel = nullptr;
    QLabel *m_fieldsLabel = nullptr;
    QLabel *m_problemLabel = nullptr;
    QSplitter *m_splitter = nullptr;
    QTableView *m_table = nullptr;
    PreviewPane *m_preview = nullptr;
    QLabel *m_status = nullptr;
};

// The window's title.
QString mergeWindowTitle();
// Puts the merge library's messages into Chinese for the rest of the run;
// false when they cannot be loaded.
bool loadMergeTranslations();
// The main window's layout file, found as the program named velmora finds
// it, whatever this program is called.
QString mainWindowLayoutFile();
// What the layout prints, in one line: its enabled lines and the offset.
QString layoutSummary(const TCardLayout &layout);
