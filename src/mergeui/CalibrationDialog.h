#pragma once

#include "Calibration.h"
#include "CardLayout.h"
#include "PrintJob.h"

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

class PrintTarget;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// 校准打印机: prints the calibration sheet on the window's printer, shows
// where to measure, takes the measured centres of the crosses, shows the old
// and the new offsets and writes the new ones into the main window's layout
// file, those two keys alone: the batch printer's calibration, step by step.
// It warns when the main window runs, since that writes its own offsets back
// when it closes.
class CalibrationDialog : public QDialog
{
    Q_OBJECT
public:
    // Reads the layout file and asks the printer for its paper; throws
    // Exception when the sheet cannot be laid out on it.
    CalibrationDialog(PrintTarget &target, const QString &layoutFile,
                      std::function<bool()> mainWindowRunning, QWidget *parent = nullptr);

    const CalibrationSheet &sheet() const { return m_sheet; }
    const TCardLayout &layout() const { return m_layout; }
    // What 计算 gave last, while the fields are as they were then.
    const std::optional<OffsetCalibration> &result() const { return m_result; }

    // The steps, as the buttons run them; errors are thrown. A sheet handed
    // to CUPS is said to be printed only once its job has completed.
    void printSheet();
    void calculate();
    // Returns false when the user, warned that the main window runs, chose
    // not to write.
    bool writeOffsets();

signals:
    // The layout file now holds new offsets.
    void offsetsWritten();

private:
    QList<CrossMeasurement> measurements() const;
    void showDestination();
    void measurementsEdited();
    void showSheetPrinted();
    void saySheet(const QString &text);
    void followSheetJob();

    PrintTarget &m_target;
    QString m_layoutFile;
    std::function<bool()> m_mainWindowRunning;
    TCardLayout m_layout;
    CalibrationSheet m_sheet;
    std::optional<OffsetCalibration> m_result;
    QList<PrintJob> m_sheetJobs;

    QLabel *m_destination = nullptr;
    QLabel *m_paperNote = nullptr;
    std::array<QLineEdit *, 3> m_x{};
    std::array<QLineEdit *, 3> m_y{};
    QLabel *m_resultLabel = nullptr;
    QLabel *m_warning = nullptr;
    QPushButton *m_write = nullptr;
    QTimer *m_jobTimer = nullptr;
};
