// The print support module: the run's printer and the Printer setup dialog.
#include "PrintSupport.h"
#include "Printer.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPushButton>
#include <type_traits>

namespace {

PrinterDevice &printer()
{
    return Printer();
}

QPrinter &qprinter()
{
    return Printer().qprinter();
}

void setup(QWidget *parent)
{
    QPrintDialog dialog(&Printer().qprinter(), parent);
    dialog.setObjectName(QStringLiteral("PrinterSetupDialog1"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    // OK only keeps the choice for later prints, so neither the title nor the
    // button may promise a print, as Qt's own "Print" texts would.
    dialog.setWindowTitle(QStringLiteral("打印设置"));
    if (auto *buttons = dialog.findChild<QDialogButtonBox *>()) {
        if (QPushButton *ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("确定"));
    }
    dialog.exec();
}

QString outputFile()
{
    return Printer().qprinter().outputFileName();
}

QString queueName()
{
    return Printer().qprinter().printerName();
}

void recordJobs()
{
    Printer().recordJobs();
}

QList<PrintJob> jobs()
{
    return Printer().jobs();
}

QList<PrintJob> states(const QList<PrintJob> &jobs)
{
    return jobStates(jobs);
}

constexpr PrintSupport::Module module{&printer,   &qprinter,   &setup, &outputFile,
                                      &queueName, &recordJobs, &jobs,  &states};

} // namespace

extern "C" Q_DECL_EXPORT const PrintSupport::Module *velmoraPrintSupport()
{
    return &module;
}

static_assert(std::is_same_v<decltype(velmoraPrintSupport), PrintSupport::ModuleEntryFunction>);
