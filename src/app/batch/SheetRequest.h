#pragma once

#include "SheetTemplate.h"

#include <QCommandLineOption>
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <optional>

class CommandLine;
class QPrinter;
struct TCardLayout;

// The sheet of several cards a run prints on: the layout's, or the one
// --sheet-template names (none: a card a page; the layout's cropmarks key
// still counts), from --start-position, with crop marks when --crop-marks
// asks for them.
struct SheetRequest
{
    Q_DECLARE_TR_FUNCTIONS(Batch)

public:
    QString templateName;   // as given; empty: the layout's
    int start = 0;          // 0 when not given
    bool cropMarks = false; // whatever the sheet says

    static QList<QCommandLineOption> options();
    // Throws EBadInput for a start position that is not a number.
    static SheetRequest read(const CommandLine &line);

    // The sheet for the layout, checked against its paper, with the start
    // position checked against it; none for a card a page. Throws EBadInput
    // (a start position without a sheet among them).
    std::optional<SheetTemplate> sheetFor(const TCardLayout &layout) const;
    int startOr1() const { return start > 0 ? start : 1; }
};

// A PDF file's page for the sheet: its paper, and no margins, so that every
// place lands where the template puts it from the paper's corner.
void useSheetPaper(QPrinter &pdf, const SheetTemplate &sheet);

// The names of the stationery, for the help: "a4-cards-90x54, ...".
QString stationeryNames();
