#include "PrinterSetupDialog.h"

#include "Printer.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPushButton>

void execPrinterSetupDialog(QWidget *parent)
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
