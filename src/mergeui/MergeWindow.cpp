#include "MergeWindow.h"

#include "Application.h"
#include "CalibrationDialog.h"
#include "Exception.h"
#include "FileNames.h"
#include "MergeBatch.h"
#include "MergePrintDialog.h"
#include "Named.h"
#include "PreviewPane.h"
#include "PrintProgressDialog.h"
#include "PrintTarget.h"
#include "RecordChecker.h"
#include "RecordLoader.h"
#include "RecordTableModel.h"
#include "Settings.h"

#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLocale>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTranslator>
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

// Why a record cannot be printed with the merge, as the table shows it.
RecordCheck problemsWith(CardMerge merge)
{
    return [merge = std::move(merge)](const MergeRecord &record) {
        return RecordProblem(merge, record);
    };
}

} // namespace

QString mergeWindowTitle()
{
    return QStringLiteral("Velmora 批量套打");
}

bool loadMergeTranslations()
{
    // Owned by the application object, which the messages never outlive.
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral(":/velmora-merge/merge_zh_CN.qm"))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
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
    const QString lines =
        enabled.isEmpty() ? QStringLiteral("没有启用的行")
                          : QStringLiteral("启用第 %1 行").arg(enabled.join(QStringLiteral("、")));
    return QStringLiteral("%1；偏移 X %2 毫米，Y %3 毫米")
        .arg(lines, layout.XOffset, layout.YOffset);
}

QStringList dataFilePatterns()
{
    return {QStringLiteral("*.csv"), QStringLiteral("*.tsv"), QStringLiteral("*.txt"),
            QStringLiteral("*.xlsx"), QStringLiteral("*.ods")};
}

MergeWindow::MergeWindow(QWidget *parent)
    : QMainWindow(parent),
      m_opener([](const QString &fileName) { return openRecordSource(fileName); }),
      m_mainWindowProbe([this] { return mainWindowRunning(m_layoutFile); })
{
    setObjectName(QStringLiteral("MergeWindow"));
    m_model = new RecordTableModel(this);
    m_loader = new RecordLoader(this);
    connect(m_loader, &RecordLoader::headerRead, this, &MergeWindow::headerRead);
    connect(m_loader, &RecordLoader::recordsRead, this,
            [this](const QList<MergeRecord> &records, const QList<qint64> &lines,
                   const QList<QString> &problems) {
                m_model->append(records, lines, problems);
                recordsRead();
            });
    connect(m_loader, &RecordLoader::finished, this, &MergeWindow::readFinished);
    connect(m_loader, &RecordLoader::failed, this, &MergeWindow::readFailed);
    m_checker = new RecordChecker(this);
    connect(m_checker, &RecordChecker::checked, this, [this](const QList<QString> &problems) {
        m_model->setProblems(problems, m_checker->check());
        showStatus();
    });
    buildWindow();
    m_layoutFile = mainWindowLayoutFile();
    m_layout = LoadLayout(m_layoutFile);
    showLayout();
    showStatus();
}

MergeWindow::~MergeWindow()
{
    // The threads must not outlive the objects they post to.
    m_loader->stop();
    m_checker->stop();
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
    column->addWidget(m_fieldsLabel);
    m_problemLabel = named(new QLabel(central), QStringLiteral("problemLabel"));
    m_problemLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_problemLabel->setWordWrap(true);
    m_problemLabel->setStyleSheet(QStringLiteral("color: #a00000"));
    m_problemLabel->hide();
    column->addWidget(m_problemLabel);

    m_splitter = named(new QSplitter(Qt::Horizontal, central), QStringLiteral("splitter"));
    m_table = named(new QTableView(m_splitter), QStringLiteral("recordTable"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(true);
    // Every row one line high: a view that measured each of 100,000 rows
    // would stall as they arrive.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_splitter->addWidget(m_table);
    m_preview = new PreviewPane(m_splitter);
    m_splitter->addWidget(m_preview);
    m_splitter->setStretchFactor(0, 3);
    m_splitter->setStretchFactor(1, 2);
    connect(m_preview, &PreviewPane::scanWanted, this,
            [this] { Application::dispatch([this] { chooseScan(); }); });
    // Moving through the table shows each record's card at once.
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showPreview(); });
    column->addWidget(m_splitter, 1);
    setCentralWidget(central);

    m_status = named(new QLabel(this), QStringLiteral("statusLabel"));
    statusBar()->addWidget(m_status, 1);
}

QWidget *MergeWindow::buildCommands()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_openButton = named(new QPushButton(QStringLiteral("打开数据(&O)…"), row),
                         QStringLiteral("openDataButton"));
    m_openButton->setToolTip(
        QStringLiteral("打开 CSV、TSV、XLSX 或 ODS 数据文件；也可以把文件拖到窗口里"));
    m_openButton->setAutoDefault(false);
    connect(m_openButton, &QPushButton::clicked, this,
            [this] { Application::dispatch([this] { chooseData(); }); });
    layout->addWidget(m_openButton);
    m_printButton =
        named(new QPushButton(QStringLiteral("打印(&P)…"), row), QStringLiteral("printButton"));
    m_printButton->setToolTip(QStringLiteral("打印全部记录或所选记录，每条记录一张卡片"));
    m_printButton->setAutoDefault(false);
    connect(m_printButton, &QPushButton::clicked, this,
            [this] { Application::dispatch([this] { printRecords(); }); });
    layout->addWidget(m_printButton);
    auto *calibrate = named(new QPushButton(QStringLiteral("校准打印机(&C)…"), row),
                            QStringLiteral("calibrateButton"));
    calibrate->setToolTip(
        QStringLiteral("打印一张校准页，量出打印机的偏移，并写入 Velmora 的版式文件"));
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
    m_reloadButton =
        named(new QPushButton(QStringLiteral("重新载入(&R)"), row), QStringLiteral("reloadButton"));
    m_reloadButton->setToolTip(QStringLiteral("在 Velmora 主窗口保存版式之后，重新读取版式文件"));
    m_reloadButton->setAutoDefault(false);
    connect(m_reloadButton, &QPushButton::clicked, this,
            [this] { Application::dispatch([this] { reloadLayout(); }); });
    layout->addWidget(m_reloadButton);
    return row;
}

bool MergeWindow::loading() const
{
    return m_loader->running();
}

bool MergeWindow::checking() const
{
    return m_checker->running();
}

void MergeWindow::chooseData()
{
    QFileDialog dialog(this, QStringLiteral("打开数据"), m_settings.dataFolder());
    dialog.setObjectName(QStringLiteral("openDataDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("数据文件 (%1)").arg(dataFilePatterns().join(u' ')),
                           QStringLiteral("所有文件 (*)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    openData(dialog.selectedFiles().constFirst());
}

void MergeWindow::openData(const QString &fileName)
{
    const QFileInfo file(fileName);
    m_dataFile = file.absoluteFilePath();
    m_readFailed = false;
    m_columnsSized = false;
    m_settings.setDataFolder(file.absolutePath());
    m_layoutProblem.clear();
    // A check of the records being replaced must not reach the new ones.
    m_checker->stop();
    m_model->reset({});

    // The records are checked as they are read, against the layout as it is
    // now; 重新载入 during the read starts it again.
    m_loader->start([opener = m_opener, name = m_dataFile] { return opener(name); },
                    [layout = m_layout](const QStringList &header) {
                        return problemsWith(CardMerge(layout, header));
                    });
    m_fieldsLabel->clear();
    showStatus();
}

void MergeWindow::headerRead(const QStringList &header)
{
    m_model->reset(header);
    m_fieldsLabel->setText(QStringLiteral("字段：%1").arg(header.join(QStringLiteral("，"))));
    checkRecords();
}

void MergeWindow::checkRecords()
{
    m_checker->stop();
    m_layoutProblem.clear();
    m_merge.reset();
    if (m_model->header().isEmpty()) {
        m_model->setCheck({});
        return;
    }
    try {
        m_merge.emplace(m_layout, m_model->header());
        RecordCheck check = problemsWith(*m_merge);
        // The records already in the table are checked off the window's
        // thread; until then they keep what the old layout found.
        if (m_model->recordCount() == 0)
            m_model->setCheck(std::move(check));
        else
            m_checker->start(m_model->records(), std::move(check));
    } catch (const Exception &e) {
        // A field the data lacks: no record can be printed, and each would
        // say the same.
        m_layoutProblem = e.message();
        m_model->setCheck({});
    }
    showStatus();
}

void MergeWindow::showPreview()
{
    restoreScan();
    QString paperNote;
    if (m_target)
        m_preview->setSheet(m_target->sheet(&paperNote));
    m_preview->setNote(
        QStringList{m_scanNote, paperNote}.filter(QRegularExpression(".")).join(u'\n'));
    if (!m_layoutProblem.isEmpty()) {
        m_preview->showMessage(m_layoutProblem);
        return;
    }
    if (m_model->recordCount() == 0) {
        m_preview->showCard(m_layout, QStringLiteral("版式本身（没有数据）"));
        return;
    }
    const QModelIndex current = m_table->selectionModel()->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    const QString title = QStringLiteral("第 %1 条记录").arg(row + 1);
    if (!m_merge) {
        m_preview->showMessage(title);
        return;
    }
    try {
        m_preview->showCard(m_merge->cardFor(m_model->record(row)), title);
    } catch (const Exception &e) {
        // A date field that is not a date: the card cannot be drawn.
        m_preview->showMessage(QStringLiteral("%1不能打印：%2").arg(title, e.message()));
    }
}

void MergeWindow::calibrate()
{
    if (!m_target)
        throw Exception(QStringLiteral("没有可用的打印机"));
    CalibrationDialog dialog(*m_target, m_layoutFile, m_mainWindowProbe, this);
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
        m_scanNote = QStringLiteral("上次的底图不能用：%1").arg(e.message());
    }
}

void MergeWindow::chooseScan()
{
    const QString last = m_settings.scanFile();
    QFileDialog dialog(this, QStringLiteral("打开底图"),
                       last.isEmpty() ? m_settings.dataFolder() : QFileInfo(last).absolutePath());
    dialog.setObjectName(QStringLiteral("openScanDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(
        {QStringLiteral("卡片扫描图 (*.png *.jpg *.jpeg)"), QStringLiteral("所有文件 (*)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString file = dialog.selectedFiles().constFirst();
    m_scanRestored = true;
    try {
        useScan(file);
    } catch (const EScanWithoutResolution &) {
        bool ok = false;
        const int dpi = QInputDialog::getInt(
            this, QStringLiteral("底图的分辨率"),
            QStringLiteral("这个文件没有记下扫描时的分辨率。\n请输入扫描分辨率（每英寸点数）："),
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
    m_preview->setScan(std::move(scan));
    m_settings.setScanFile(QFileInfo(fileName).absoluteFilePath(), dpi);
    m_scanNote.clear();
}

QList<int> MergeWindow::allRows() const
{
    QList<int> rows(m_model->rowCount());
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

QString MergeWindow::dataRefusal() const
{
    if (m_dataFile.isEmpty())
        return QStringLiteral("请先打开数据文件");
    if (loading())
        return QStringLiteral("数据文件还没有读完");
    if (m_readFailed)
        return QStringLiteral("数据文件没有读成功，请改正后重新打开");
    if (checking())
        return QStringLiteral("正在按重新载入的版式检查记录，请稍候");
    if (!m_layoutProblem.isEmpty())
        return m_layoutProblem;
    if (m_model->recordCount() == 0)
        return QStringLiteral("数据文件里没有记录");
    return {};
}

QString MergeWindow::printRefusal(const QList<int> &rows) const
{
    if (const QString refusal = dataRefusal(); !refusal.isEmpty())
        return refusal;
    if (rows.isEmpty())
        return QStringLiteral("没有要打印的记录");
    const int bad = m_model->firstBad(rows);
    if (bad < 0)
        return {};
    return RecordProblemLine(bad + 1, m_model->dataLine(bad), m_model->problem(bad));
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
        m_table->selectionModel()->setCurrentIndex(m_model->index(0, 0),
                                                   QItemSelectionModel::NoUpdate);
    }
    showStatus();
}

void MergeWindow::readFinished()
{
    showStatus();
}

void MergeWindow::readFailed(const QString &message)
{
    // Half a file is no batch to print from: the table is emptied.
    m_readFailed = true;
    m_layoutProblem.clear();
    // A check of the records being replaced must not reach the new ones.
    m_checker->stop();
    m_model->reset({});
    m_fieldsLabel->clear();
    showStatus();
    m_preview->showMessage(QStringLiteral("没有可预览的记录。"));
    Application::showException(Exception(message));
}

void MergeWindow::printRecords()
{
    if (const QString refusal = dataRefusal(); !refusal.isEmpty())
        throw Exception(refusal);
    if (!m_target)
        throw Exception(QStringLiteral("没有可用的打印机"));
    PrintTarget &target = *m_target;
    MergePrintDialog dialog(m_model->recordCount(), selectedRows().size(), this);
    dialog.setDestination([&target] { return target.description(); });
    if (target.canSetUp())
        dialog.setPrinterSetup([&target](QWidget *parent) { target.setUp(parent); });
    QList<int> rows;
    dialog.setValidator([this, &rows, &target](const PrintChoice &choice) {
        rows = choice.selectedOnly ? selectedRows() : allRows();
        if (const QString refusal = printRefusal(rows); !refusal.isEmpty())
            throw Exception(refusal);
        refuseOutputOver(target.outputFile(), filesInUse());
    });
    if (dialog.exec() != QDialog::Accepted)
        return;

    QList<MergeRecord> records;
    records.reserve(rows.size());
    for (int row : rows)
        records.append(m_model->record(row));
    const CardMerge merge(m_layout, m_model->header());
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
    return {{m_dataFile, QStringLiteral("正在使用的数据文件")},
            {m_preview->hasScan() ? m_settings.scanFile() : QString(),
             QStringLiteral("预览所用的底图")},
            {m_layoutFile, QStringLiteral("主窗口的版式文件")}};
}

void MergeWindow::reloadLayout()
{
    m_layout = LoadLayout(m_layoutFile);
    showLayout();
    if (loading()) {
        // The records read so far were checked against the old layout.
        openData(m_dataFile);
        return;
    }
    checkRecords();
    if (m_model->recordCount() > 0 || m_preview->hasScan())
        showPreview();
}

void MergeWindow::showLayout()
{
    const QString where = QFileInfo::exists(m_layoutFile)
                              ? m_layoutFile
                              : QStringLiteral("%1（文件不存在，使用默认版式）").arg(m_layoutFile);
    m_layoutLabel->setText(QStringLiteral("版式：%1\n%2").arg(where, layoutSummary(m_layout)));
}

void MergeWindow::showTitle()
{
    // The taskbar says whether the data is read, and which data it is.
    const QString name = QFileInfo(m_dataFile).fileName();
    if (m_dataFile.isEmpty())
        setWindowTitle(mergeWindowTitle());
    else if (loading())
        setWindowTitle(QStringLiteral("正在读取 %1 — %2").arg(name, mergeWindowTitle()));
    else
        setWindowTitle(QStringLiteral("%1 — %2").arg(name, mergeWindowTitle()));
}

void MergeWindow::showStatus()
{
    showTitle();
    QString text;
    const QString name = QFileInfo(m_dataFile).fileName();
    const qsizetype records = m_model->recordCount();
    const qsizetype bad = m_model->badCount();
    if (m_dataFile.isEmpty())
        text = QStringLiteral("请打开数据文件（CSV、TSV、XLSX 或 ODS），或把文件拖到窗口里。");
    else if (m_readFailed)
        text = QStringLiteral("%1 读取失败").arg(name);
    else if (loading())
        text = QStringLiteral("正在读取 %1：已读 %2 条记录…").arg(name, count(records));
    else if (checking())
        text = QStringLiteral("%1：共 %2 条记录，正在按新的版式检查…").arg(name, count(records));
    else
        text = QStringLiteral("%1：共 %2 条记录").arg(name, count(records));
    // While checking, the count is the old layout's.
    const bool counted = bad > 0 && !checking();
    if (counted)
        text += QStringLiteral("，其中 %1 条有误").arg(count(bad));
    m_status->setText(text);

    QString problem = m_layoutProblem;
    if (problem.isEmpty() && counted) {
        const int first = m_model->firstBad();
        problem = QStringLiteral("有误的记录不能打印，第一条是 ") +
                  RecordProblemLine(first + 1, m_model->dataLine(first), m_model->problem(first));
    }
    m_problemLabel->setText(problem);
    m_problemLabel->setVisible(!problem.isEmpty());
}

void MergeWindow::closeEvent(QCloseEvent *event)
{
    m_loader->stop();
    m_checker->stop();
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
