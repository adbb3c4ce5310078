#pragma once

#include "MergeBatch.h"
#include "PrintTarget.h"

#include <QDialog>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

// What the user chose to print.
struct PrintChoice
{
    bool selectedOnly = false;
    BatchOptions options;
    // The key of the queue's paper source to print from; empty leaves it to
    // the queue (a file, or a queue with one source or none).
    QString paperSource;
};

// The paper the queue has loaded, in words ("A4 210 × 297 mm"), and what to
// warn of when it is not the layout's; empty when there is nothing to say.
struct PaperReport
{
    QString paper;
    QString warning;
};

// The print dialog of the merge window: all records or the selected ones,
// where they go (with the main window's printer setup), one job or a job per
// card, and copies. Enter prints, here only.
class MergePrintDialog : public QDialog
{
    Q_OBJECT
public:
    MergePrintDialog(qsizetype allRecords, qsizetype selectedRecords, QWidget *parent = nullptr);

    // Where the cards go, in words, asked anew after each printer setup.
    void setDestination(std::function<QString()> describe);
    // The state of the queue the cards go to, shown under it and asked anew
    // after each printer setup.
    void setQueueReport(std::function<QueueReport()> report);
    // The queue's paper sources, and the key of the one chosen on it before
    // (empty when none was: its default is offered); asked anew after each
    // printer setup. They are offered only when there is a choice.
    void setPaperSources(std::function<QList<PaperSource>()> sources,
                         std::function<QString()> chosenBefore);
    // The queue's paper and its warning, asked anew after each printer setup.
    void setPaperReport(std::function<PaperReport()> report);
    // What 打印设置 does; without it the button is hidden.
    void setPrinterSetup(std::function<void(QWidget *parent)> setup);
    // Runs when 打印 is pressed: an Exception keeps the dialog open and goes
    // to the error report.
    void setValidator(std::function<void(const PrintChoice &)> validate);
    // Runs after the validator: asks whatever must be asked before the
    // print; false keeps the dialog open.
    void setConfirmation(std::function<bool(const PrintChoice &)> confirm);

    // The layout's sheet of several cards: the place of the first sheet to
    // start at, for a sheet partly used already; no job per card then.
    void setSheet(const SheetTemplate &sheet);

    PrintChoice choice() const;
    // Starts on the selected records, for a reprint of them.
    void chooseSelected();

private:
    void printPressed();
    void showDestination();
    // The sources and the paper of the queue as it is now; what could not
    // be asked, said.
    QStringList showPaper();

    std::function<QString()> m_describe;
    std::function<QueueReport()> m_report;
    std::function<void(QWidget *)> m_setup;
    std::function<void(const PrintChoice &)> m_validate;
    std::function<bool(const PrintChoice &)> m_confirm;
    QRadioButton *m_all = nullptr;
    QRadioButton *m_selected = nullptr;
    QLabel *m_destination = nullptr;
    QLabel *m_queueState = nullptr;
    QPushButton *m_setupButton = nullptr;
    std::function<QList<PaperSource>()> m_sources;
    std::function<QString()> m_chosenBefore;
    std::function<PaperReport()> m_paper;
    QLabel *m_paperCaption = nullptr;
    QLabel *m_paperLabel = nullptr;
    QLabel *m_sourceCaption = nullptr;
    QComboBox *m_paperSource = nullptr;
    QLabel *m_paperWarning = nullptr;
    QRadioButton *m_oneJob = nullptr;
    QRadioButton *m_jobPerCard = nullptr;
    QSpinBox *m_copies = nullptr;
    std::optional<SheetTemplate> m_sheet;
    QSpinBox *m_startPosition = nullptr;
    QPushButton *m_print = nullptr;
};
