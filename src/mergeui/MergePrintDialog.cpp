#include "MergePrintDialog.h"

#include "Application.h"
#include "Named.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QString count(qint64 n)
{
    return QLocale(QLocale::Chinese, QLocale::China).toString(n);
}

} // namespace

MergePrintDialog::MergePrintDialog(qsizetype allRecords, qsizetype selectedRecords, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("MergePrintDialog"));
    setWindowTitle(QStringLiteral("打印"));
    auto *column = new QVBoxLayout(this);

    auto *range = new QGroupBox(QStringLiteral("打印哪些记录"), this);
    auto *rangeLayout = new QVBoxLayout(range);
    m_all = named(
        new QRadioButton(QStringLiteral("全部记录（%1 条）(&A)").arg(count(allRecords)), range),
        QStringLiteral("allRecords"));
    m_selected =
        named(new QRadioButton(QStringLiteral("所选记录（%1 条）(&S)").arg(count(selectedRecords)),
                               range),
              QStringLiteral("selectedRecords"));
    m_selected->setEnabled(selectedRecords > 0);
    m_all->setChecked(true);
    rangeLayout->addWidget(m_all);
    rangeLayout->addWidget(m_selected);
    column->addWidget(range);

    auto *where = new QGroupBox(QStringLiteral("打印到"), this);
    auto *whereLayout = new QHBoxLayout(where);
    m_destination = named(new QLabel(where), QStringLiteral("destinationLabel"));
    m_destination->setWordWrap(true);
    whereLayout->addWidget(m_destination, 1);
    m_setupButton = named(new QPushButton(QStringLiteral("打印设置(&E)…"), where),
                          QStringLiteral("printerSetupButton"));
    m_setupButton->setAutoDefault(false);
    m_setupButton->hide();
    connect(m_setupButton, &QPushButton::clicked, this, [this] {
        Application::dispatch([this] {
            m_setup(this);
            showDestination();
        });
    });
    whereLayout->addWidget(m_setupButton);
    column->addWidget(where);

    auto *jobs = new QGroupBox(QStringLiteral("打印作业"), this);
    auto *jobsLayout = new QFormLayout(jobs);
    m_oneJob = named(new QRadioButton(QStringLiteral("所有卡片一个作业(&O)"), jobs),
                     QStringLiteral("oneJob"));
    m_jobPerCard =
        named(new QRadioButton(QStringLiteral("每张卡片一个作业，用于手动送纸的打印机(&J)"), jobs),
              QStringLiteral("jobPerCard"));
    m_oneJob->setChecked(true);
    jobsLayout->addRow(m_oneJob);
    jobsLayout->addRow(m_jobPerCard);
    m_copies = named(new QSpinBox(jobs), QStringLiteral("copies"));
    m_copies->setRange(1, 99);
    jobsLayout->addRow(QStringLiteral("每张卡片打印份数(&C)："), m_copies);
    column->addWidget(jobs);

    auto *buttons = new QDialogButtonBox(this);
    m_print = named(buttons->addButton(QStringLiteral("打印(&P)"), QDialogButtonBox::AcceptRole),
                    QStringLiteral("printButton"));
    m_print->setDefault(true);
    QPushButton *cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setAutoDefault(false);
    // The print button checks first; only then does the dialog close.
    connect(m_print, &QPushButton::clicked, this, [this] { printPressed(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
    m_print->setFocus();
}

void MergePrintDialog::setDestination(std::function<QString()> describe)
{
    m_describe = std::move(describe);
    showDestination();
}

void MergePrintDialog::setPrinterSetup(std::function<void(QWidget *)> setup)
{
    m_setup = std::move(setup);
    m_setupButton->setVisible(bool(m_setup));
}

void MergePrintDialog::setValidator(std::function<void(const PrintChoice &)> validate)
{
    m_validate = std::move(validate);
}

PrintChoice MergePrintDialog::choice() const
{
    PrintChoice c;
    c.selectedOnly = m_selected->isChecked();
    c.options.copies = m_copies->value();
    c.options.jobPerCard = m_jobPerCard->isChecked();
    return c;
}

void MergePrintDialog::showDestination()
{
    m_destination->setText(m_describe ? m_describe() : QString());
}

void MergePrintDialog::printPressed()
{
    Application::dispatch([this] {
        if (m_validate)
            m_validate(choice());
        accept();
    });
}
