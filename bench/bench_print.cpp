// One ten-line card job into a PDF file through the program's printer, next
// to a plain QPrinter + QPainter program drawing the same ten texts at the
// same points. bench/print-ratio reports how many times slower the job is.
#include "CardLayout.h"
#include "FaceNames.h"
#include "PrintCard.h"
#include "Printer.h"

#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Dpi = 600;

TCardLayout tenLines()
{
    TCardLayout layout;
    const QString faces[] = {QStringLiteral("宋体"), QStringLiteral("黑体"),
                             QStringLiteral("Arial")};
    for (int n = 1; n <= TCardLayout::LineCount; ++n) {
        TPrintLine &line = layout.line(n);
        line.Enabled = true;
        line.X = QString::number(20 + n);
        line.Y = QString::number(15 * n);
        line.Text = QStringLiteral("第%1行 Velmora 证书套打 line %1").arg(n);
        line.Font.Name = faces[n % 3];
        line.Font.Size = 9 + n;
    }
    layout.XOffset = QStringLiteral("3");
    layout.YOffset = QStringLiteral("-2");
    return layout;
}

QString pdfFile()
{
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("card.pdf"));
}

void BM_PrintCardToPdf(benchmark::State &state)
{
    const TCardLayout layout = tenLines();
    QtPrinter printer;
    printer.qprinter().setOutputFileName(pdfFile());
    printer.qprinter().setResolution(Dpi);
    for (auto _ : state)
        PrintCard(layout, printer);
}

void BM_PlainQPainterToPdf(benchmark::State &state)
{
    const TCardLayout layout = tenLines();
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
