/*
 * Asks what to print, where and in which jobs, and returns the answers as a PrintChoice. The
 * dialog knows nothing of printers itself: the caller hands in functions that describe the queue,
 * its paper and its sources, and showDestination calls them again whenever one is set or the
 * printer setup returns. Pressing Print runs the caller's validator, then its confirmation, and
 * closes the dialog only when both let it through. A sheet template adds a starting place and
 * rules out one job per card.
 */
#include "MergePrintDialog.h"

#include "Application.h"
#include "Exception.h"
#include "Named.h"

#include <QComboBox>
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

// Digits are grouped as in China whatever the system's locale is, so 12345 reads "12,345".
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
    // Radio buttons exclude one another among siblings with the same parent. Giving this pair the
    // range group as parent, and the job pair the jobs group, keeps the two choices independent.
    m_all = named(new QRadioButton(tr("&All records (%1)").arg(count(allRecords)), range),
                  QStringLiteral("allRecords"));
    m_selected =
        named(new QRadioButton(tr("&Selected records (%1)").arg(count(selectedRecords)), range),
              QStringLiteral("selectedRecords"));
    // With nothing selected this choice cannot be made, and chooseSelected relies on the disabled
    // state to leave "All records" checked.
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
    // Stays hidden until setPrinterSetup supplies a function, so the handler below has no click to
    // answer while m_setup is empty.
    m_setupButton->hide();
    // The refresh follows the setup because the user may have changed the queue or its paper
    // there. If the setup throws, the refresh is skipped.
    connect(m_setupButton, &QPushButton::clicked, this, [this] {
        Application::dispatch([this] {
            m_setup(this);
            showDestination();
        });
    });
    whereLayout->addWidget(m_setupButton);
    // The queue's paper and where it comes from, on one line under the
    // queue: a low screen has no room for two.
    auto *paperRow = new QHBoxLayout;
    m_paperCaption = new QLabel(tr("Paper:"), where);
    m_paperLabel = named(new QLabel(where), QStringLiteral("paperLabel"));
    m_paperLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_paperSource = named(new QComboBox(where), QStringLiteral("paperSourceBox"));
    m_sourceCaption = new QLabel(tr("Pape&r source:"), where);
    m_sourceCaption->setBuddy(m_paperSource);
    paperRow->addWidget(m_paperCaption);
    paperRow->addWidget(m_paperLabel);
    paperRow->addStretch(1);
    paperRow->addWidget(m_sourceCaption);
    paperRow->addWidget(m_paperSource);
    whereColumn->addLayout(paperRow);
    m_paperWarning = named(new QLabel(where), QStringLiteral("paperWarningLabel"));
    m_paperWarning->setWordWrap(true);
    m_paperWarning->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_paperWarning->setStyleSheet(QStringLiteral("color: #a00000"));
    whereColumn->addWidget(m_paperWarning);
    // The paper widgets start hidden and showPaper reveals those that have something to say. The
    // list's type is spelled out because the pointers are of different classes.
    for (QWidget *hidden : std::initializer_list<QWidget *>{
             m_paperCaption, m_paperLabel, m_sourceCaption, m_paperSource, m_paperWarning})
        hidden->hide();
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
    m_startPosition = named(new QSpinBox(jobs), QStringLiteral("startPosition"));
    jobsLayout->addRow(tr("S&tart at place:"), m_startPosition);
    // The starting place has a meaning only on a sheet of several places, so the field and its
    // caption stay hidden until setSheet is called.
    jobsLayout->labelForField(m_startPosition)->hide();
    m_startPosition->hide();
    column->addWidget(jobs);

    auto *buttons = new QDialogButtonBox(this);
    m_print = named(buttons->addButton(tr("&Print"), QDialogButtonBox::AcceptRole),
                    QStringLiteral("printButton"));
    // Enter prints from anywhere in the dialog where no other widget takes the key; the other push
    // buttons are kept from becoming the default.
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

// This setter and the three after it each refresh the whole display, so they can be called in any
// order. The functions set so far run again each time: with this one set first and the others
// following, describe is called four times before the dialog opens.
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

// The second function returns the key of the source used before, which showPaper looks up among
// the keys the first one lists.
void MergePrintDialog::setPaperSources(std::function<QList<PaperSource>()> sources,
                                       std::function<QString()> chosenBefore)
{
    m_sources = std::move(sources);
    m_chosenBefore = std::move(chosenBefore);
    showDestination();
}

void MergePrintDialog::setPaperReport(std::function<PaperReport()> report)
{
    m_paper = std::move(report);
    showDestination();
}

// An empty function hides the button again.
void MergePrintDialog::setPrinterSetup(std::function<void(QWidget *)> setup)
{
    m_setup = std::move(setup);
    m_setupButton->setVisible(bool(m_setup));
}

// The function returns nothing, so it refuses a choice by throwing; printPressed then gets no
// further and the dialog stays open.
void MergePrintDialog::setValidator(std::function<void(const PrintChoice &)> validate)
{
    m_validate = std::move(validate);
}

void MergePrintDialog::setConfirmation(std::function<bool(const PrintChoice &)> confirm)
{
    m_confirm = std::move(confirm);
}

void MergePrintDialog::setSheet(const SheetTemplate &sheet)
{
    m_sheet = sheet;
    // Places count from 1. For a sheet of 8 the field accepts 1 to 8 and reads "3 of 8 on the
    // sheet" when 3 is chosen.
    m_startPosition->setRange(1, sheet.places());
    m_startPosition->setSuffix(tr(" of %1 on the sheet").arg(sheet.places()));
    m_startPosition->show();
    // The form layout is local to the constructor, so it is reached here through the group box
    // that holds the field.
    if (auto *form = qobject_cast<QFormLayout *>(m_startPosition->parentWidget()->layout()))
        form->labelForField(m_startPosition)->show();
    // The single job is checked before the other button is disabled; in a different case "A job
    // for each card" could stay checked with no way for the user to see it as a choice.
    m_oneJob->setChecked(true);
    m_jobPerCard->setEnabled(false);
}

PrintChoice MergePrintDialog::choice() const
{
    PrintChoice c;
    c.options.sheet = m_sheet;
    // Without a sheet the field was never given a range, so the start is fixed at 1 and its value
    // is not read.
    c.options.start = m_sheet ? m_startPosition->value() : 1;
    c.selectedOnly = m_selected->isChecked();
    c.options.copies = m_copies->value();
    c.options.jobPerCard = m_jobPerCard->isChecked();
    // Asks isHidden, not isVisible: the latter is false for every child once the dialog is closed,
    // and the chosen source would be lost. A box hidden by showPaper, with fewer than two sources
    // to choose from, leaves paperSource at its default.
    if (!m_paperSource->isHidden())
        c.paperSource = m_paperSource->currentData().toString();
    return c;
}

void MergePrintDialog::chooseSelected()
{
    if (m_selected->isEnabled())
        m_selected->setChecked(true);
}

// Problems from the queue report come first, then those from reading the paper. A message already
// listed is not repeated, so a queue that fails all three calls with the same text gives one line,
// and with no problems the label is hidden.
void MergePrintDialog::showDestination()
{
    m_destination->setText(m_describe ? m_describe() : QString());
    QStringList said;
    if (m_report) {
        try {
            said = m_report().problems;
        } catch (const Exception &e) {
            // Said where the state would be: the print itself will say it again.
            said << e.message();
        }
    }
    for (const QString &problem : showPaper())
        if (!said.contains(problem))
            said << problem;
    const QString state = said.join(u'\n');
    m_queueState->setText(state);
    m_queueState->setVisible(!state.isEmpty());
}

// Fills the paper row and returns the messages of failed calls instead of showing them, so that
// showDestination can merge them with its own. The sources and the paper are caught separately,
// and a failure of one still lets the other be shown.
QStringList MergePrintDialog::showPaper()
{
    QStringList problems;
    QList<PaperSource> sources;
    if (m_sources) {
        try {
            sources = m_sources();
        } catch (const Exception &e) {
            problems << e.message();
        }
    }
    // The box is rebuilt at each refresh, as another queue may offer other sources. The queue's
    // default is selected first and the earlier choice then overrides it: with sources A and B, B
    // the default and A used before, the index goes to 1 and then to 0.
    m_paperSource->clear();
    for (const PaperSource &source : std::as_const(sources)) {
        m_paperSource->addItem(source.name, source.key);
        if (source.isDefault)
            m_paperSource->setCurrentIndex(m_paperSource->count() - 1);
    }
    // The choice of before, while the queue still has it.
    if (m_chosenBefore && sources.size() > 1)
        if (const int before = m_paperSource->findData(m_chosenBefore()); before >= 0)
            m_paperSource->setCurrentIndex(before);
    // A single source leaves nothing to choose, so box and caption appear from two on.
    m_sourceCaption->setVisible(sources.size() > 1);
    m_paperSource->setVisible(sources.size() > 1);

    // If the call below throws, this stays as constructed and nothing from an earlier refresh
    // remains on display.
    PaperReport paper;
    if (m_paper) {
        try {
            paper = m_paper();
        } catch (const Exception &e) {
            problems << e.message();
        }
    }
    m_paperLabel->setText(paper.paper);
    m_paperCaption->setVisible(!paper.paper.isEmpty());
    m_paperLabel->setVisible(!paper.paper.isEmpty());
    m_paperWarning->setText(paper.warning);
    m_paperWarning->setVisible(!paper.warning.isEmpty());
    return problems;
}

void MergePrintDialog::printPressed()
{
    Application::dispatch([this] {
        // Both functions get a choice read from the widgets at that moment. The confirmation comes
        // second, so the user is not asked about a choice the validator refuses.
        if (m_validate)
            m_validate(choice());
        // A refused confirmation leaves the dialog open with its settings, ready to be changed and
        // printed again.
        if (m_confirm && !m_confirm(choice()))
            return;
        accept();
    });
}
