// A paper's size in words, and the warning when the printer's paper is not
// the layout's: the named papers either way up and rounded as drivers round
// them, any other by its millimetres.
#include "PaperSheet.h"

#include <QtTest>

// Table-driven checks of paperSizeText and paperMismatch: Qt Test runs each test slot once for
// every row its _data slot adds, and the slot fetches the columns by name. The rows pin the exact
// words, so a change to the wording or the rounding of either function shows up here. Sizes are in
// millimetres, width first.
class TestPaperSheet : public QObject
{
    Q_OBJECT
private slots:
    void paperSizeInWords_data();
    void paperSizeInWords();
    void anotherPaperIsWarnedOf_data();
    void anotherPaperIsWarnedOf();
};

void TestPaperSheet::paperSizeInWords_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QString>("text");
    QTest::newRow("A4 by its name and millimetres") << QSizeF(210, 297) << "A4 210 × 297 mm";
    // A point is 25.4/72 mm, so 595 points are about 209.9 mm; the name must survive that
    // difference, and the width still reads 210.
    QTest::newRow("A4 as a driver gives it in points (595 × 842), to the nearest millimetre")
        << QSizeF(209.9, 297.0) << "A4 210 × 297 mm";
    QTest::newRow("Letter, whose inches are no whole millimetres")
        << QSizeF(215.9, 279.4) << "Letter 216 × 279 mm";
    QTest::newRow("A4 on its side keeps its name, its sides as they are")
        << QSizeF(297, 210) << "A4 297 × 210 mm";
    QTest::newRow("Legal, longer than Letter") << QSizeF(215.9, 355.6) << "Legal 216 × 356 mm";
    QTest::newRow("A5") << QSizeF(148, 210) << "A5 148 × 210 mm";
    QTest::newRow("a photo paper without a name of ours, by its millimetres")
        << QSizeF(101.6, 152.4) << "102 × 152 mm";
    // Bounds the tolerance from the other side: 0.1 mm off keeps the name, 2 mm off loses it.
    QTest::newRow("two millimetres off A4 is not A4") << QSizeF(212, 297) << "212 × 297 mm";
}

void TestPaperSheet::paperSizeInWords()
{
    QFETCH(QSizeF, size);
    QFETCH(QString, text);
    QCOMPARE(paperSizeText(size), text);
}

void TestPaperSheet::anotherPaperIsWarnedOf_data()
{
    QTest::addColumn<QSizeF>("printer");
    QTest::addColumn<QSizeF>("layout");
    QTest::addColumn<QString>("warning");
    // An empty text stands for no warning; QCOMPARE takes a null and an empty QString as equal.
    QTest::newRow("the same paper: nothing to say")
        << QSizeF(210, 297) << QSizeF(210, 297) << QString();
    QTest::newRow("A4 from a driver in points is the layout's A4")
        << QSizeF(209.9, 297.0) << QSizeF(210, 297) << QString();
    QTest::newRow("Letter loaded for a layout on A4")
        << QSizeF(215.9, 279.4) << QSizeF(210, 297)
        << "The printer has Letter 216 × 279 mm paper, and the layout prints on A4 210 × 297 mm";
    // The name alone does not settle a match: both are A4, but swapped sides still warn.
    QTest::newRow("A4 on its side for a layout on A4 upright")
        << QSizeF(297, 210) << QSizeF(210, 297)
        << "The printer has A4 297 × 210 mm paper, and the layout prints on A4 210 × 297 mm";
    QTest::newRow("a sheet of its own size on A4")
        << QSizeF(210, 297) << QSizeF(200, 280)
        << "The printer has A4 210 × 297 mm paper, and the layout prints on 200 × 280 mm";
}

void TestPaperSheet::anotherPaperIsWarnedOf()
{
    QFETCH(QSizeF, printer);
    QFETCH(QSizeF, layout);
    QFETCH(QString, warning);
    QCOMPARE(paperMismatch(printer, layout), warning);
}

QTEST_GUILESS_MAIN(TestPaperSheet)
#include "test_papersheet.moc"
