// A name centred in its box in the layout mode lands centred on the printed
// page: the box drawn by its handle and centred with the panel's keys, the
// layout saved, read back from the file and printed into a PDF file, and the
// word found where poppler reads it (pdftotext -bbox), within 0.2 mm of the
// middle of the box the file holds, for a short name and a long one.
#include "FaceNames.h"
#include "LayoutCanvas.h"
#include "LayoutEditor.h"
#include "LayoutEditorPane.h"
#include "LinePanel.h"
#include "PdfPages.h"
#include "PrintCard.h"
#include "Printer.h"
#include "Settings.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QMouseEvent>
#include <QtTest>
#include <cmath>

namespace {

constexpr double PointsPerMm = 72 / 25.4;
constexpr double ToleranceMm = 0.2;

} // namespace

class TestCentredPrint : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void aNameCentredInItsBoxPrintsCentred_data();
    void aNameCentredInItsBoxPrintsCentred();
};

void TestCentredPrint::initTestCase()
{
    FaceNames::install();
}

void TestCentredPrint::aNameCentredInItsBoxPrintsCentred_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("dpi");
    QTest::newRow("A name of two characters at 600 dpi") << QStringLiteral("李白") << 600;
    QTest::newRow("A name of four characters at 600 dpi") << QStringLiteral("欧阳修远") << 600;
    QTest::newRow("A Latin name at 300 dpi") << QStringLiteral("Wang") << 300;
}

void TestCentredPrint::aNameCentredInItsBoxPrintsCentred()
{
    QFETCH(QString, name);
    QFETCH(int, dpi);
    TestSupport::ConfigHome home;
    const QString file = home.filePath(QStringLiteral("velmini"));
    TestSupport::writeFile(file, "[config]\nline01=0\nline02=1\nx02=40\ny02=60\nw02=NAME\n"
                                 "fontname2=Arial\nfontsize2=24\n");
    LayoutEditor editor(file);
    LayoutEditorPane pane(editor);
    pane.resize(1200, 900);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    LayoutCanvas *canvas = pane.canvas();

    // Line 2 chosen, its box drawn out from the end of its text 60 mm on.
    QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->lineRect(2).center());
    QCOMPARE(canvas->selectedLine(), 2);
    const QPoint from = canvas->handleRect(LayoutCanvas::Handle::Right).center();
    const QPoint to = from + QPoint(int(std::lround(60 * canvas->dpi() / 25.4)), 0);
    QTest::mousePress(canvas, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, to, canvas->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(canvas, &move);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
    auto *align = pane.panel()->findChild<QComboBox *>(QStringLiteral("alignBox"));
    QVERIFY(align && align->isEnabled());
    align->setFocus();
    QTest::keyClick(align, Qt::Key_Home);
    QTest::keyClick(align, Qt::Key_Down); // 居中
    editor.setText(2, name);
    editor.save();

    // What the file holds is what prints.
    const TCardLayout saved = LoadLayout(file);
    QCOMPARE(saved.box(2).Align, QStringLiteral("centre"));
    bool ok = false;
    const double widthMm = saved.box(2).Width.toDouble(&ok);
    QVERIFY2(ok && widthMm > 60, qPrintable(saved.box(2).Width));
    const QString pdf = home.filePath(QStringLiteral("card.pdf"));
    QtPrinter printer;
    printer.qprinter().setOutputFileName(pdf);
    printer.qprinter().setResolution(dpi);
    PrintCard(saved, printer);

    const QList<TestSupport::PdfPage> pages = TestSupport::pdfWords(pdf);
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages.first().words.size(), 1);
    const TestSupport::PdfWord word = pages.first().words.first();
    QCOMPARE(word.text, name);
    // X counts from the printable area's left edge.
    const double left = printer.qprinter().pageLayout().margins(QPageLayout::Point).left();
    const double middle = left + (saved.line(2).X.toDouble() + widthMm / 2) * PointsPerMm;
    const double off = (word.cell.center().x() - middle) / PointsPerMm;
    QVERIFY2(std::abs(off) <= ToleranceMm,
             qPrintable(QStringLiteral("%1's middle %2 mm from the box's").arg(name).arg(off)));
}

QTEST_MAIN(TestCentredPrint)
#include "test_centredprint.moc"
