// What a pasted megabyte costs the main window: the paste itself, and then
// each key typed into that line and into another one, each with the repaint
// the user waits for.
#include "Unit1.h"
#include "Unit4.h"

#include <QClipboard>
#include <QLineEdit>
#include <QtTest>
#include <benchmark/benchmark.h>

namespace {

QString megabyte()
{
    const QString chinese = QStringLiteral("荣誉证书优秀学员");
    QString text;
    for (int i = 0; i < (1 << 19); ++i)
        text += chinese.at(i % chinese.size());
    return text; // 1 MiB in GBK
}

void pasteInto(QLineEdit *edit)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

void BM_PasteMegabyte(benchmark::State &state)
{
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        state.SkipWithError("the window was not shown");
    QApplication::clipboard()->setText(megabyte());
    for (auto _ : state) {
        pasteInto(form.wEdit[1]);
        form.repaint();
    }
}
BENCHMARK(BM_PasteMegabyte)->Unit(benchmark::kMillisecond)->Iterations(5);

// A key into the line that holds the megabyte, and a key into another line.
void BM_KeyAfterMegabyte(benchmark::State &state, bool sameLine)
{
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        state.SkipWithError("the window was not shown");
    QApplication::clipboard()->setText(megabyte());
    pasteInto(form.wEdit[1]);
    QLineEdit *target = sameLine ? form.wEdit[1] : form.zEdit[1];
    target->setFocus();
    for (auto _ : state) {
        QTest::keyClick(target, Qt::Key_A);
        QTest::keyClick(target, Qt::Key_Backspace);
        form.repaint();
    }
}
BENCHMARK_CAPTURE(BM_KeyAfterMegabyte, same_line, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeyAfterMegabyte, other_line, false)->Unit(benchmark::kMillisecond);

} // namespace
