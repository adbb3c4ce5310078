#pragma once

class QWidget;

// Printer setup (PrinterSetupDialog1): the system print dialog, shown modally
// on the run's printer, for choosing its queue or a PDF file, the paper and
// the orientation. OK keeps the choice for every later print of the run and
// prints nothing; Cancel changes nothing. Returns when the dialog closes.
void execPrinterSetupDialog(QWidget *parent);
