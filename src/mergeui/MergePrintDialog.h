#pragma once

#include "MergeBatch.h"
#include "PrintTarget.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

// What the user chose to print.
struct PrintChoice
{
    bool selectedOnly = false;
    BatchOptions options;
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
    // What 打印设置 does; without it the button is hidden.
    void setPrinterSetup(std::function<void(QWidget *parent)> setup);
    // Runs when 打印 is pressed: an Exception keeps the dialog open and goes
    // to the error report.
    void setValidator(std::function<void(const PrintChoice &)> validate);
    // Runs after the validator: asks whatever must be asked before the
    // print; false keeps the dialog open.
    void setConfirmation(std::function<bool(const PrintChoice &)> confirm);

    PrintChoice choice() const;
    // Starts on the selected records, for a reprint of them.
    void chooseSelected();

private:
    void printPressed();
    void showDestination();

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
    QRadioButton *m_oneJob = nullptr;
    QRadioButton *m_jobPerCard = nullptr;
    QSpinBox *m_copies = nullptr;
    QPushButton *m_print = nullptr;
};
