#include "MergePrintDialog.h"

#include "Application.h"
#include "Exception.h"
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
    setWindowTitle(tr("Print"));
    auto *column = new QVBoxLayout(this);

    auto *range = new QGroupBox(tr("Records to print"), this);
    auto *rangeLayout = new QVBoxLayout(range);
    m_all = named(new QRadioButton(tr("&All records (%1)").arg(count(allRecords)), range),
                  QStringLiteral("allRecords"));
    m_selected =
        named(new QRadioButton(tr("&Selected records (%1)").arg(count(selectedRecords)), range),
              QStringLiteral("selectedRecords"));
    m_selected->setEnabled(selectedRecords > 0);
    m_all->setChecked(true);
    rangeLayout->addWidget(m_all);
    rangeLayout->addWidget(m_selected);
    column->addWidget(range);

    auto *where = new QGroupBox(tr("Print to"), this);
    auto *whereLayout = new QHBoxLayout(where);
    m_destination = named(new QLabel(where), QStringLiteral("destinationLabel"));
    m_destination->setWordWrap(true);
    auto *whereColumn = new QVBoxLayout;
    whereColumn->addWidget(m_destination);
    m_queueState = named(new QLabel(where), QStringLiteral("queueStateLabel"));
    m_queueState->setWordWrap(true);
    m_queueState->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_queueState->setStyleSheet(QStringLiteral("color: #a00000"));
    m_queueState->hide();
    whereColumn->addWidget(m_queueState);
    whereLayout->addLayout(whereColumn, 1);
    m_setupButton =
        named(new QPushButton(tr("Printer s&etup…"), where), QStringLiteral("printerSetupButton"));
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

    auto *jobs = new QGroupBox(tr("Print jobs"), this);
    auto *jobsLayout = new QFormLayout(jobs);
    m_oneJob =
        named(new QRadioButton(tr("&One job for all cards"), jobs), QStringLiteral("oneJob"));
    m_jobPerCard =
        named(new QRadioButton(tr("A &job for each card, for printers fed by hand"), jobs),
              QStringLiteral("jobPerCard"));
    m_oneJob->setChecked(true);
    jobsLayout->addRow(m_oneJob);
    jobsLayout->addRow(m_jobPerCard);
    m_copies = named(new QSpinBox(jobs), QStringLiteral("copies"));
    m_copies->setRange(1, 99);
    jobsLayout->addRow(tr("&Copies of each card:"), m_copies);
    column->addWidget(jobs);

    auto *buttons = new QDialogButtonBox(this);
    m_print = named(buttons->addButton(tr("&Print"), QDialogButtonBox::AcceptRole),
                    QStringLiteral("printButton"));
    m_print->setDefault(true);
    QPushButton *cancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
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

void MergePrintDialog::setQueueReport(std::function<QueueReport()> report)
{
    m_report = std::move(report);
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

void MergePrintDialog::setConfirmation(std::function<bool(const PrintChoice &)> confirm)
{
    m_confirm = std::move(confirm);
}

PrintChoice MergePrintDialog::choice() const
{
    PrintChoice c;
    c.selectedOnly = m_selected->isChecked();
    c.options.copies = m_copies->value();
    c.options.jobPerCard = m_jobPerCard->isChecked();
    return c;
}

void MergePrintDialog::chooseSelected()
{
    if (m_selected->isEnabled())
        m_selected->setChecked(true);
}

void MergePrintDialog::showDestination()
{
    m_destination->setText(m_describe ? m_describe() : QString());
    QString state;
    if (m_report) {
        try {
            state = m_report().problems.join(u'\n');
        } catch (const Exception &e) {
            // Said where the state would be: the print itself will say it again.
            state = e.message();
        }
    }
    m_queueState->setText(state);
    m_queueState->setVisible(!state.isEmpty());
}

void MergePrintDialog::printPressed()
{
    Application::dispatch([this] {
        if (m_validate)
            m_validate(choice());
        if (m_confirm && !m_confirm(choice()))
            return;
        accept();
    });
}
