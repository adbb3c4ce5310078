// One ten-line card job into a PDF file through the program's printer, next
// to a plain QPrinter + QPainter program drawing the same ten texts at the
// same points. bench/print-ratio reports how many times slower the job is.
#include "FaceNames.h"
#include "PrintCard.h"
#include "Printer.h"
#include "TenLineCard.h"

#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Dpi = 600;

QString pdfFile()
{
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("card.pdf"));
}

void BM_PrintCardToPdf(benchmark::State &state)
{
    const TCardLayout layout = tenLineCard();
    QtPrinter printer;
    printer.qprinter().setOutputFileName(pdfFile());
    printer.qprinter().setResolution(Dpi);
    for (auto _ : state)
        PrintCard(layout, printer);
}

void BM_PlainQPainterToPdf(benchmark::State &state)
{
    const TCardLayout layout = tenLineCard();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(pdfFile());
    printer.setResolution(Dpi);
    for (auto _ : state) {
        QPainter painter(&printer);
        painter.setPen(QColor(0, 128, 0));
        for (const TPrintLine &line : layout.Lines) {
            QFont font(FaceNames::resolve(line.Font.Name));
            font.setPixelSize(line.Font.Size * Dpi / 72);
            painter.setFont(font);
            painter.drawText(
                QPoint(line.X.toInt() * Dpi * 10 / 254, line.Y.toInt() * Dpi * 10 / 254),
                line.Text);
        }
    }
}

} // namespace

BENCHMARK(BM_PrintCardToPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainQPainterToPdf)->Unit(benchmark::kMillisecond);
