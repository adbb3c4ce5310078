#pragma once

#include "PaperSheet.h"

#include <QString>

class QtPrinter;

// The sheet a preview or a calibration is worked out on: the paper loaded in
// the named queue, or in the default one, and its printable area as the
// queue's driver gives it.
struct QueuePaper
{
    PaperSheet sheet;
    // When no queue could be asked: why, and that A4 stands in.
    QString note;
};

// Throws Exception when the named queue cannot be asked; without a name, a
// missing server or default queue gives A4 with 12-point margins and a note.
QueuePaper queuePaper(const QString &queue);

// The sheet of the printer's page as it stands (a queue's, or a PDF file's).
PaperSheet sheetOf(const QtPrinter &printer);
