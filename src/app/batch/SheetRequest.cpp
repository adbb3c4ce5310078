/*
 * Turns the sheet options of the command line into the template a run prints on. read() only
 * parses and checks the start position's lower bound; sheetFor() then needs the layout to choose
 * between its sheet, a named one and none, and checks the result. useSheetPaper() gives a PDF
 * printer that template's paper.
 */
#include "SheetRequest.h"

#include "CardLayout.h"
#include "CommandLine.h"
#include "CommandSupport.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QStringList>

QString stationeryNames()
{
    QStringList names;
    for (const SheetTemplate &sheet : Stationery())
        names << sheet.name;
    return names.join(QStringLiteral(", "));
}

QList<QCommandLineOption> SheetRequest::options()
{
    return {
        {QStringLiteral("sheet-template"),
         tr("Several cards on a sheet of this stationery (%1), or none for a card a page "
            "(default: the layout's sheet, if it has one).")
             .arg(stationeryNames()),
         tr("name")},
        {QStringLiteral("crop-marks"), tr("Crop marks around the sheet's cards.")},
        {QStringLiteral("start-position"),
         tr("The place of the first sheet the first card goes to, from 1, row by row: for a "
            "sheet partly used already (default: 1)."),
         tr("n")},
    };
}

SheetRequest SheetRequest::read(const CommandLine &line)
{
    SheetRequest r;
    // A name of spaces alone becomes empty, and so means the layout's sheet.
    r.templateName = line.value(QStringLiteral("sheet-template")).trimmed();
    r.cropMarks = line.isSet(QStringLiteral("crop-marks"));
    if (line.isSet(QStringLiteral("start-position"))) {
        bool ok = false;
        r.start = line.value(QStringLiteral("start-position")).toInt(&ok);
        // "abc", "0" and "-2" are all refused, which leaves 0 free to mean that no position was
        // given.
        if (!ok || r.start < 1)
            throw EBadInput(tr("--start-position takes a place on the sheet from 1, not \"%1\"")
                                .arg(line.value(QStringLiteral("start-position"))));
    }
    return r;
}

std::optional<SheetTemplate> SheetRequest::sheetFor(const TCardLayout &layout) const
{
    std::optional<SheetTemplate> sheet;
    try {
        if (templateName.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0)
            sheet.reset();
        else if (!templateName.isEmpty()) {
            TCardSheet named;
            named.Name = templateName;
            // Only the name replaces the layout's sheet; its crop marks setting carries over.
            named.CropMarks = layout.Sheet.CropMarks;
            sheet = ReadSheetTemplate(named);
        } else {
            sheet = ReadSheetTemplate(layout.Sheet);
        }
        if (sheet) {
            // The option can add crop marks but not take away those the template already has.
            sheet->cropMarks = sheet->cropMarks || cropMarks;
            sheet->check();
            // Checked inside the try, so that an ESheetError here also reaches the caller as
            // EBadInput.
            sheet->checkStart(startOr1());
        }
    } catch (const ESheetError &e) {
        throw EBadInput(e.message());
    }
    // Tests start itself, not startOr1(), so even an explicit position of 1 is refused without a
    // sheet. When both options are given, the message names --start-position.
    if (!sheet && (start > 0 || cropMarks))
        throw EBadInput(tr("%1 is for a sheet of several cards: give --sheet-template, or a "
                           "sheet in the layout")
                            .arg(start > 0 ? QStringLiteral("--start-position")
                                           : QStringLiteral("--crop-marks")));
    return sheet;
}

void useSheetPaper(QPrinter &pdf, const SheetTemplate &sheet)
{
    pdf.setPageLayout(QPageLayout(QPageSize(sheet.paper, QPageSize::Millimeter),
                                  QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter));
}
