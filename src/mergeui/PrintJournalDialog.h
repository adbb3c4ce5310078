#pragma once

#include "PrintJournal.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

// 打印记录: the journal's runs, newest first, as a table of when, the data,
// where it went, the records and what came of them. A run whose records did
// not all come out may be chosen to go on with.
class PrintJournalDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PrintJournalDialog(const PrintJournal &journal, QWidget *parent = nullptr);

    // The run chosen with 继续打印, once the dialog is accepted.
    const JournalRun &chosenRun() const { return m_chosen; }

private:
    void showChoice();
    void resume();

    QList<JournalRun> m_runs; // newest first, as the table rows
    JournalRun m_chosen;
    QTableWidget *m_table = nullptr;
    QPushButton *m_resumeButton = nullptr;
};
