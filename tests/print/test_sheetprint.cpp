// Cards on sheets of several, against a printer that records the calls:
// each card where its place puts it, as the card alone would print moved by
// the place's corner; a new page when a sheet is full; the places before a
// start position left empty; the crop marks, moved by the offsets; and a
// card that fails, which ends the document with the cards before it.
#include "CardLayout.h"
#include "CardLayouts.h"
#include "Exception.h"
#include "PrintCard.h"
#include "RecordingPrinter.h"
#include "SheetPrint.h"
#include "SheetTemplate.h"

#include <QRegularExpression>
#include <QtTest>
#include <cmath>

// Feeds numbered cards through PrintCardsOnSheets into a RecordingPrinter and checks the list of
// call strings it leaves. The cards come from a callback that fills in the next card and returns
// true, or returns false when there are no more. drawn() turns the recorded calls back into texts
// with page and position, and aloneAt() prints the same card on a fresh printer to give the
// position it is measured from. Crop marks are compared call by call as whole strings. Each test
// makes its own printer, so no calls carry over from one to another.
class TestSheetPrint : public QObject
{
    Q_OBJECT
private slots:
    void cardsLandAtTheirPlaces_data();
    void cardsLandAtTheirPlaces();
    void copiesTakePlacesOneAfterTheOther();
    void cropMarks_data();
    void cropMarks();
    void failingCardEndsTheDocumentWithTheCardsBefore();
    void noCardBeginsNothing();
};

using CardLayouts::emptyLayout;
using CardLayouts::enable;

namespace {

using Origins = QList<QPointF>;

// A card whose one line says which card it is, at 7, 5 mm, with the offsets.
TCardLayout numberedCard(int n, const QString &xOffset = "0", const QString &yOffset = "0")
{
    TCardLayout card = emptyLayout();
    // The number follows a prefix of exactly one character; copiesTakePlacesOneAfterTheOther gets
    // it back with mid(1), so a longer prefix would break that test.
    enable(card, 1, "7", "5", QStringLiteral("卡%1").arg(n));
    card.XOffset = xOffset;
    card.YOffset = yOffset;
    return card;
}

// Where the card prints its line alone on a page.
QPoint aloneAt(const TCardLayout &card)
{
    // A new printer for each call, so the result holds nothing left by an earlier card, such as a
    // font. Comparing a later card of a sheet with it therefore also shows that the cards before
    // it did not shift it.
    RecordingPrinter alone;
    alone.BeginDoc();
    PrintCardPage(card, alone);
    static const QRegularExpression textOut(QStringLiteral("^TextOut (-?\\d+),(-?\\d+) "));
    for (const QString &call : alone.calls)
        if (const QRegularExpressionMatch m = textOut.match(call); m.hasMatch())
            return QPoint(m.captured(1).toInt(), m.captured(2).toInt());
    // qFatal ends the whole test run and does not return, which is why no value follows it.
    qFatal("the card drew nothing");
}

// Millimetres to the nearest pixel at 600 dpi: 15 mm is 354.33, so 354, and 13.5 mm is 318.9, so
// 319.
int px(double mm)
{
    return int(std::lround(mm * 600 / 25.4));
}

// Each text drawn with the page it is on (1 up) and where.
struct Drawn
{
    int page;
    QPoint at;
    QString text;
};

// Pages are counted from the calls that start one: BeginDoc makes the count 1 and each NewPage
// adds 1, so a text recorded before BeginDoc would show as page 0. The last group of the pattern
// takes the rest of the call, so a text may hold spaces.
QList<Drawn> drawn(const QStringList &calls)
{
    QList<Drawn> found;
    int page = 0;
    static const QRegularExpression textOut(QStringLiteral("^TextOut (-?\\d+),(-?\\d+) (.*)$"));
    for (const QString &call : calls) {
        if (call == QLatin1String("BeginDoc") || call == QLatin1String("NewPage"))
            ++page;
        else if (const QRegularExpressionMatch m = textOut.match(call); m.hasMatch())
            found.append(
                {page, QPoint(m.captured(1).toInt(), m.captured(2).toInt()), m.captured(3)});
    }
    return found;
}

// Returns a copy, so a test may change the template, as the failing-card test does with cropMarks.
// An unknown name ends the run.
SheetTemplate stationery(const QString &name)
{
    const SheetTemplate *sheet = StationeryNamed(name);
    if (!sheet)
        qFatal("no stationery %s", qPrintable(name));
    return *sheet;
}

// Goes through ReadSheetTemplate with the values as strings, all in millimetres but the counts.
// The result is dereferenced directly, so the arguments must describe a sheet that
// ReadSheetTemplate accepts.
SheetTemplate handSheet(const QString &paper, int columns, int rows, double width, double height,
                        double left, double top)
{
    TCardSheet given;
    given.Paper = paper;
    given.Columns = QString::number(columns);
    given.Rows = QString::number(rows);
    given.CardWidth = QString::number(width);
    given.CardHeight = QString::number(height);
    given.MarginLeft = QString::number(left);
    given.MarginTop = QString::number(top);
    given.CropMarks = QStringLiteral("yes");
    return *ReadSheetTemplate(given);
}

} // namespace

// Lets a SheetTemplate be a column of the data tables, for addColumn and QFETCH. It specialises a
// Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(SheetTemplate)

void TestSheetPrint::cardsLandAtTheirPlaces_data()
{
    QTest::addColumn<SheetTemplate>("sheet");
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<int>>("pages");
    QTest::addColumn<Origins>("origins"); // mm, one a card

    const SheetTemplate cards = stationery("a4-cards-90x54");
    QTest::newRow("eleven business cards fill a sheet row by row and start a second")
        << cards << 1 << QList<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2}
        << Origins{{15, 13.5},  {105, 13.5},  {15, 67.5},  {105, 67.5},  {15, 121.5}, {105, 121.5},
                   {15, 175.5}, {105, 175.5}, {15, 229.5}, {105, 229.5}, {15, 13.5}};
    // Places count from 1, row by row. Place 4 on two columns is the second of the second row: 15
    // + 90 = 105 mm across and 13.5 + 54 = 67.5 mm down.
    QTest::newRow("from place 4, three cards take places 4, 5 and 6")
        << cards << 4 << QList<int>{1, 1, 1} << Origins{{105, 67.5}, {15, 121.5}, {105, 121.5}};
    QTest::newRow("from the last place, the second card is at the first of a new sheet")
        << cards << 10 << QList<int>{1, 2} << Origins{{105, 229.5}, {15, 13.5}};
    // The step across is the label plus the gap, 63.5 + 2.54 = 66.04 mm, giving 7.21, 73.25 and
    // 139.29. Rows have no gap, so the fourth label is at 15.15 + 38.1 = 53.25 mm.
    QTest::newRow("labels of 63.5 mm with 2.54 mm gaps, three across")
        << stationery("a4-labels-63.5x38.1") << 1 << QList<int>{1, 1, 1, 1}
        << Origins{{7.21, 15.15}, {73.25, 15.15}, {139.29, 15.15}, {7.21, 53.25}};
}

void TestSheetPrint::cardsLandAtTheirPlaces()
{
    QFETCH(SheetTemplate, sheet);
    QFETCH(int, start);
    QFETCH(QList<int>, pages);
    QFETCH(Origins, origins);

    RecordingPrinter printer;
    int given = 0;
    const auto next = [&](TCardLayout &card) {
        if (given == origins.size())
            return false;
        card = numberedCard(++given);
        return true;
    };
    // With one copy of each card, the last argument must be called once a card.
    int done = 0;
    PrintCardsOnSheets(next, printer, sheet, start, 1, [&] { ++done; });
    QCOMPARE(done, origins.size());
    QCOMPARE(printer.calls.first(), QStringLiteral("BeginDoc"));
    QCOMPARE(printer.calls.last(), QStringLiteral("EndDoc"));
    // BeginDoc opens the first page by itself, so two pages need one NewPage. This takes the last
    // entry of pages as the highest.
    QCOMPARE(printer.calls.count("NewPage"), pages.last() - 1);

    const QList<Drawn> texts = drawn(printer.calls);
    QCOMPARE(texts.size(), origins.size());
    for (qsizetype k = 0; k < origins.size(); ++k) {
        const QPoint alone = aloneAt(numberedCard(int(k + 1)));
        // The corner is rounded to pixels on its own and then added, so a card keeps the same
        // pixels in every place. Rounding a sum of millimetres can differ by one: 7 + 105 mm is
        // 2646 pixels, but 165 + 2480 is 2645.
        const QPoint expected = alone + QPoint(px(origins[k].x()), px(origins[k].y()));
        QCOMPARE(texts[k].text, QStringLiteral("卡%1").arg(k + 1));
        QCOMPARE(texts[k].page, pages[k]);
        QCOMPARE(texts[k].at, expected);
    }
}

void TestSheetPrint::copiesTakePlacesOneAfterTheOther()
{
    RecordingPrinter printer;
    int given = 0;
    const auto next = [&](TCardLayout &card) {
        if (given == 2)
            return false;
        card = numberedCard(++given);
        return true;
    };
    PrintCardsOnSheets(next, printer, stationery("a4-labels-99.1x67.7"), 6, 3, [] {});
    // Eight places: 6, 7 and 8 for the first card's copies, then a new sheet.
    const QList<Drawn> texts = drawn(printer.calls);
    // The callback hands out each card once and the three copies come from the printing, so all
    // copies of a card come before the next card. The start place holds for the first sheet only;
    // the second begins at place 1.
    const QStringList order{"卡1", "卡1", "卡1", "卡2", "卡2", "卡2"};
    QCOMPARE(texts.size(), order.size());
    // Place 6 is the second of the third row: 4.65 + 99.1 + a gap of 2.5 = 106.25 mm across, 13.1
    // + 2 x 67.7 = 148.5 mm down.
    const Origins places{{106.25, 148.5}, {4.65, 216.2},  {106.25, 216.2},
                         {4.65, 13.1},    {106.25, 13.1}, {4.65, 80.8}};
    const QList<int> pages{1, 1, 1, 2, 2, 2};
    for (qsizetype k = 0; k < texts.size(); ++k) {
        QCOMPARE(texts[k].text, order[k]);
        QCOMPARE(texts[k].page, pages[k]);
        const QPoint alone = aloneAt(numberedCard(order[k].mid(1).toInt()));
        QCOMPARE(texts[k].at, alone + QPoint(px(places[k].x()), px(places[k].y())));
    }
}

void TestSheetPrint::cropMarks_data()
{
    QTest::addColumn<SheetTemplate>("sheet");
    QTest::addColumn<int>("xOffset");
    QTest::addColumn<int>("yOffset");
    QTest::addColumn<QStringList>("lines");

    // 600 dpi, the sheet's top 100 pixels above the printable area; marks
    // 0.2 mm (4 pixels) wide, 5 mm long, 1 mm off the cards.
    const SheetTemplate one = handSheet("200x100", 1, 1, 100, 50, 50, 25);
    // The top edge is at 25 mm, pixel 591, less 100 = 491. The marks above it run from 19 mm (449
    // - 100 = 349) to 24 mm (567 - 100 = 467), leaving the 1 mm gap.
    QTest::newRow("one card: two marks on each of its four edges")
        << one << 0 << 0
        << QStringList{"DrawLine 1181,349 1181,467 width 4 color 0,0,0",
                       "DrawLine 1181,1695 1181,1813 width 4 color 0,0,0",
                       "DrawLine 3543,349 3543,467 width 4 color 0,0,0",
                       "DrawLine 3543,1695 3543,1813 width 4 color 0,0,0",
                       "DrawLine 1039,491 1157,491 width 4 color 0,0,0",
                       "DrawLine 3567,491 3685,491 width 4 color 0,0,0",
                       "DrawLine 1039,1672 1157,1672 width 4 color 0,0,0",
                       "DrawLine 3567,1672 3685,1672 width 4 color 0,0,0"};
    // The offset is added in millimetres before rounding. The right edge goes to 152 mm, 3590.55,
    // so 3591; adding a rounded 2 mm (47) to 3543 would give 3590.
    QTest::newRow("the offsets move the marks with the cards")
        << one << 2 << 1
        << QStringList{"DrawLine 1228,372 1228,491 width 4 color 0,0,0",
                       "DrawLine 1228,1719 1228,1837 width 4 color 0,0,0",
                       "DrawLine 3591,372 3591,491 width 4 color 0,0,0",
                       "DrawLine 3591,1719 3591,1837 width 4 color 0,0,0",
                       "DrawLine 1087,514 1205,514 width 4 color 0,0,0",
                       "DrawLine 3614,514 3732,514 width 4 color 0,0,0",
                       "DrawLine 1087,1695 1205,1695 width 4 color 0,0,0",
                       "DrawLine 3614,1695 3732,1695 width 4 color 0,0,0"};
    // Three upright edges, at 50, 100 and 150 mm, and two level ones, with two marks each: ten
    // lines. Drawing the common edge at 100 mm once for each card would give twelve.
    QTest::newRow("cards edge to edge share the marks of their common edge")
        << handSheet("200x100", 2, 1, 50, 40, 50, 30) << 0 << 0
        << QStringList{"DrawLine 1181,467 1181,585 width 4 color 0,0,0",
                       "DrawLine 1181,1577 1181,1695 width 4 color 0,0,0",
                       "DrawLine 2362,467 2362,585 width 4 color 0,0,0",
                       "DrawLine 2362,1577 2362,1695 width 4 color 0,0,0",
                       "DrawLine 3543,467 3543,585 width 4 color 0,0,0",
                       "DrawLine 3543,1577 3543,1695 width 4 color 0,0,0",
                       "DrawLine 1039,609 1157,609 width 4 color 0,0,0",
                       "DrawLine 3567,609 3685,609 width 4 color 0,0,0",
                       "DrawLine 1039,1554 1157,1554 width 4 color 0,0,0",
                       "DrawLine 3567,1554 3685,1554 width 4 color 0,0,0"};
    QTest::newRow("labels that fill the sheet leave no margin for a mark")
        << stationery("a4-labels-70x42.3") << 0 << 0 << QStringList();
}

void TestSheetPrint::cropMarks()
{
    QFETCH(SheetTemplate, sheet);
    QFETCH(int, xOffset);
    QFETCH(int, yOffset);
    QFETCH(QStringList, lines);
    RecordingPrinter printer;
    printer.BeginDoc();
    // Drops the BeginDoc call, so that only the marks are left to compare.
    printer.calls.clear();
    PrintCropMarks(sheet, printer, xOffset, yOffset);
    QCOMPARE(printer.calls, lines);
}

void TestSheetPrint::failingCardEndsTheDocumentWithTheCardsBefore()
{
    RecordingPrinter printer;
    int given = 0;
    const auto next = [&](TCardLayout &card) {
        // The third card gets an X that is not a whole number. A fourth would still be handed out,
        // so printing that went on past the error would show up in the texts.
        card = numberedCard(++given);
        if (given == 3)
            card.line(1).X = QStringLiteral("1.5");
        return given <= 4;
    };
    SheetTemplate sheet = stationery("a4-cards-90x54");
    sheet.cropMarks = true;
    try {
        PrintCardsOnSheets(next, printer, sheet, 1, 1, [] {});
        QFAIL("no error");
    } catch (const Exception &e) {
        QCOMPARE(e.message(), QStringLiteral("'1.5' is not a valid integer value"));
    }
    QCOMPARE(printer.calls.last(), QStringLiteral("EndDoc"));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(printer.texts(), (QStringList{"卡1", "卡2"}));
    // The sheet's marks were drawn once, before its first card.
    const qsizetype firstMark = printer.calls.indexOf(QRegularExpression("DrawLine .*"));
    // A missing mark gives -1, which would pass the comparison below, so it is ruled out first.
    // indexOf matches the whole string, hence the trailing .* in its patterns, while filter finds
    // a match anywhere and needs the ^.
    QVERIFY(firstMark >= 0);
    QVERIFY(firstMark < printer.calls.indexOf(QRegularExpression("TextOut .*")));
    // Two columns edge to edge have 3 upright edges and five rows have 6 level ones, two marks
    // each: 18 lines. A second drawing of the marks would double that.
    QCOMPARE(printer.calls.filter(QRegularExpression("^DrawLine ")).size(), 2 * 3 + 2 * 6);
}

void TestSheetPrint::noCardBeginsNothing()
{
    RecordingPrinter printer;
    PrintCardsOnSheets([](TCardLayout &) { return false; }, printer, stationery("a4-cards-90x54"),
                       1, 1, [] {});
    // Not even BeginDoc and EndDoc: the first card has to be there before the document is opened,
    // or an empty job would print a blank sheet.
    QCOMPARE(printer.calls, QStringList());
}

// Runs without a GUI application, which is enough because the printer here only records calls and
// draws no fonts or images.
QTEST_GUILESS_MAIN(TestSheetPrint)
#include "test_sheetprint.moc"
