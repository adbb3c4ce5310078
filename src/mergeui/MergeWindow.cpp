#include "MergeWindow.h"

#include "Application.h"
#include "Exception.h"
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
#include <QLabel>
#include <QLocale>
#include <QMimeData>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr QSize DefaultSize(960, 640);

template <typename Widget> Widget *named(Widget *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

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
    return QStringLiteral("Velmora 批量套打");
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
      m_opener([](const QString &fileName) { return openRecordSource(fileName); })
{
    setObjectName(QStringLiteral("MergeWindow"));
    m_model = new RecordTableModel(this);
    m_loader = new RecordLoader(this);
    connect(m_loader, &RecordLoader::headerRead, this, &MergeWindow::headerRead);
    connect(m_loader, &RecordLoader::recordsRead, this,
            [this](const QList<MergeRecord> &records, const QList<qint64> &lines) {
                m_model->append(records, lines);
                recordsRead();
            });
    connect(m_loader, &RecordLoader::finished, this, &MergeWindow::readFinished);
    connect(m_loader, &RecordLoader::failed, this, &MergeWindow::readFailed);
    buildWindow();
    m_layoutFile = mainWindowLayoutFile();
    m_layout = LoadLayout(m_layoutFile);
    showLayout();
    showStatus();
}

MergeWindow::~MergeWindow()
{
    // The reading thread must not outlive the objects it posts to.
    m_loader->stop();
}

void MergeWindow::buildWindow()
{
    setWindowTitle(mergeWindowTitle());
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
    m_model->reset({});
    setWindowTitle(QStringLiteral("%1 — %2").arg(file.fileName(), mergeWindowTitle()));
    m_loader->start([opener = m_opener, name = m_dataFile] { return opener(name); });
    m_fieldsLabel->clear();
    showStatus();
}

void MergeWindow::headerRead(const QStringList &header)
{
    m_model->reset(header);
    m_fieldsLabel->setText(QStringLiteral("字段：%1").arg(header.join(QStringLiteral("，"))));
}

void MergeWindow::recordsRead()
{
    if (!m_columnsSized) {
        // Once, from the first records: later ones would only make the
        // columns jump while the user reads them.
        m_columnsSized = true;
        m_table->resizeColumnsToContents();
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
    m_model->reset({});
    m_fieldsLabel->clear();
    showStatus();
    Application::showException(Exception(message));
}

void MergeWindow::reloadLayout()
{
    m_layout = LoadLayout(m_layoutFile);
    showLayout();
}

void MergeWindow::showLayout()
{
    const QString where = QFileInfo::exists(m_layoutFile)
                              ? m_layoutFile
                              : QStringLiteral("%1（文件不存在，使用默认版式）").arg(m_layoutFile);
    m_layoutLabel->setText(QStringLiteral("版式：%1\n%2").arg(where, layoutSummary(m_layout)));
}

void MergeWindow::showStatus()
{
    QString text;
    const QString name = QFileInfo(m_dataFile).fileName();
    if (m_dataFile.isEmpty())
        text = QStringLiteral("请打开数据文件（CSV、TSV、XLSX 或 ODS），或把文件拖到窗口里。");
    else if (m_readFailed)
        text = QStringLiteral("%1 读取失败").arg(name);
    else if (loading())
        text =
            QStringLiteral("正在读取 %1：已读 %2 条记录…").arg(name, count(m_model->recordCount()));
    else
        text = QStringLiteral("%1：共 %2 条记录").arg(name, count(m_model->recordCount()));
    m_status->setText(text);
}

void MergeWindow::closeEvent(QCloseEvent *event)
{
    m_loader->stop();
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
