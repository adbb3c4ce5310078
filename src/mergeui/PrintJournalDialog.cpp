/*
 * Lists the runs of a print journal and lets one be picked to go on with. The constructor reads
 * the runs once into m_runs and fills the table from it in the same order, so a table row is also
 * an index into m_runs. A change of selection goes to showChoice(), which enables the button, and
 * the button to resume(), which stores the run and accepts the dialog.
 */
#include "PrintJournalDialog.h"

#include "Named.h"
#include "PrintedRecords.h"
#include "WindowFit.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

PrintJournalDialog::PrintJournalDialog(const PrintJournal &journal, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("printJournalDialog"));
    setWindowTitle(tr("Print runs"));
    // What the journal complains of while reading is shown above the table, next to the runs it
    // could still give.
    QStringList warnings;
    m_runs = journal.runs(&warnings);
    // The last run is the one a clerk looks for.
    std::reverse(m_runs.begin(), m_runs.end());

    auto *column = new QVBoxLayout(this);
    if (!warnings.isEmpty()) {
        auto *note =
            named(new QLabel(warnings.join(u'\n'), this), QStringLiteral("journalWarnings"));
        note->setWordWrap(true);
        column->addWidget(note);
    }
    // Sorting by column must stay off: it would move rows away from their runs in m_runs.
    m_table = named(new QTableWidget(int(m_runs.size()), 5, this), QStringLiteral("journalTable"));
    m_table->setHorizontalHeaderLabels(
        {tr("Time"), tr("Data"), tr("Printer"), tr("Records"), tr("Result")});
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < m_runs.size(); ++row) {
        const JournalRun &run = m_runs.at(row);
        // The column shows the bare file name to stay narrow; the full path is in the tool tip,
        // set below for column 1.
        const QString data =
            run.dataFile.isEmpty() ? QString() : QFileInfo(run.dataFile).fileName();
        const QStringList cells{run.started.toString(QStringLiteral("yyyy-MM-dd HH:mm")), data,
                                run.destination(), recordRanges(run.records), run.result()};
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells.at(c));
            if (c == 1)
                item->setToolTip(run.dataFile);
            m_table->setItem(row, c, item);
        }
    }
    // After the filling, as the widths are taken from the cells' contents.
    m_table->resizeColumnsToContents();
    column->addWidget(m_table, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    m_resumeButton =
        named(buttons->addButton(tr("&Continue printing"), QDialogButtonBox::ActionRole),
              QStringLiteral("resumeRunButton"));
    m_resumeButton->setToolTip(
        tr("Opens the run's data and layout and selects the records that did not come out"));
    // Nothing is selected yet; showChoice() enables it.
    m_resumeButton->setEnabled(false);
    // Closing this way leaves m_chosen as it was made, so chosenRun() counts only after an accept.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_resumeButton, &QPushButton::clicked, this, &PrintJournalDialog::resume);
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &PrintJournalDialog::showChoice);
    column->addWidget(buttons);
    fitToScreen(this, QSize(720, 420));
}

void PrintJournalDialog::showChoice()
{
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    // The count is tested first, since first() needs a row. A run that came out whole leaves the
    // button disabled.
    m_resumeButton->setEnabled(rows.size() == 1 && m_runs.at(rows.first().row()).incomplete());
}

void PrintJournalDialog::resume()
{
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    if (rows.size() != 1)
        return;
    // Copied before accept(), so the choice is in place when the caller learns of it.
    m_chosen = m_runs.at(rows.first().row());
    accept();
}
