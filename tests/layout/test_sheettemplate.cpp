// Sheets of several cards: where each place's corner lies, from the
// stationery's published measures and from keys written by hand; which
// sheet and place each card of a run takes from a start position; and the
// templates refused, with their numbers.
#include "SheetTemplate.h"

#include <QtTest>

// Qt Test runs each test slot once, or, where a slot of the same name ending in _data exists, once
// for every row that one adds. The expected corners are written out as numbers, so a mistake in
// the template's arithmetic cannot hide in them.
class TestSheetTemplate : public QObject
{
    Q_OBJECT
private slots:
    void noKeysNoSheet();
    void originOfEachPlace_data();
    void originOfEachPlace();
    void cardsOfARunFromAStartPosition_data();
    void cardsOfARunFromAStartPosition();
    void everyStationeryFitsItsPaper();
    void cardsOffThePaperAreRefusedWithTheNumbers_data();
    void cardsOffThePaperAreRefusedWithTheNumbers();
    void valuesThatAreNotMeasuresAreRefused_data();
    void valuesThatAreNotMeasuresAreRefused();
    void startPositionMustBeAPlaceOfTheSheet_data();
    void startPositionMustBeAPlaceOfTheSheet();
};

// addColumn and QFETCH handle a row's cells through Qt's meta-types, so TCardSheet is declared as
// one. The macro specialises a Qt template and therefore has to stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(TCardSheet)

namespace {

// Sets the name alone, so every measure comes from the stationery unless the caller then writes a
// key over it.
TCardSheet named(const QString &name)
{
    TCardSheet sheet;
    sheet.Name = name;
    return sheet;
}

// Sets just the four keys a grid cannot do without, as the texts a layout would hold. With the
// rest left empty, the rows below expect A4 paper, pitches equal to the card's size and a centred
// grid. An empty argument counts as a missing key.
TCardSheet byHand(const QString &rows, const QString &columns, const QString &width,
                  const QString &height)
{
    TCardSheet sheet;
    sheet.Rows = rows;
    sheet.Columns = columns;
    sheet.CardWidth = width;
    sheet.CardHeight = height;
    return sheet;
}

// For templates that have to be readable. QVERIFY cannot be used in a function that returns a
// value, so a missing sheet ends the whole program through qFatal. An ESheetError is not caught
// here and passes on to the caller.
SheetTemplate read(const TCardSheet &given)
{
    const std::optional<SheetTemplate> sheet = ReadSheetTemplate(given);
    if (!sheet)
        qFatal("no sheet");
    return *sheet;
}

} // namespace

void TestSheetTemplate::noKeysNoSheet()
{
    // Without any key the reader returns an empty optional and does not throw: having no sheet is
    // a valid answer, unlike a sheet that is only half described.
    QVERIFY(!ReadSheetTemplate(TCardSheet()).has_value());
    // Crop marks alone do not make a sheet: they ask for its grid.
    TCardSheet crops;
    crops.CropMarks = QStringLiteral("yes");
    QVERIFY_THROWS_EXCEPTION(ESheetError, ReadSheetTemplate(crops));
}

void TestSheetTemplate::originOfEachPlace_data()
{
    QTest::addColumn<TCardSheet>("given");
    // Places count from 0, along a row first and then down. With 2 columns, place 4 is row 4 / 2 =
    // 2, column 4 % 2 = 0, so its y is 13.5 + 2 x 54 = 121.5.
    QTest::addColumn<int>("place");
    QTest::addColumn<QPointF>("origin");

    // Business cards, 2 across and 5 down, 15 mm and 13.5 mm in, edge to edge.
    QTest::newRow("the first business card sits in the top-left corner of the grid")
        << named("a4-cards-90x54") << 0 << QPointF(15, 13.5);
    // The name in capitals has to find the same stationery as the lower-case one in the other
    // rows.
    QTest::newRow("the second business card is beside the first, a card's width on")
        << named("A4-Cards-90x54") << 1 << QPointF(105, 13.5);
    QTest::newRow("the fifth business card starts the third row")
        << named("a4-cards-90x54") << 4 << QPointF(15, 121.5);
    QTest::newRow("the tenth business card is the bottom right one")
        << named("a4-cards-90x54") << 9 << QPointF(105, 229.5);
    QTest::newRow("the last 70 x 42.3 label is at the bottom right, 0.45 mm from the top")
        << named("a4-labels-70x42.3") << 20 << QPointF(140, 254.25);
    QTest::newRow("the fifth 70 x 42.3 label is the middle of the second row")
        << named("a4-labels-70x42.3") << 4 << QPointF(70, 42.75);
    QTest::newRow("the eighth 99.1 x 67.7 label is the right one of the fourth row")
        << named("a4-labels-99.1x67.7") << 7 << QPointF(106.25, 216.2);
    // The pitch across is card plus gap, 63.5 + 2.54 = 66.04 mm. Place 5 is in column 2, so x is
    // 7.21 + 2 x 66.04 = 139.29.
    QTest::newRow("the sixth 63.5 x 38.1 label is the third of the second row, 2.54 mm gaps")
        << named("a4-labels-63.5x38.1") << 5 << QPointF(139.29, 53.25);
    QTest::newRow("the second badge is 95 mm right of the first, 17.5 mm in")
        << named("a4-badges-80x50") << 1 << QPointF(112.5, 23.5);

    // Centring halves what the grid leaves free: (210 - 2 x 80) / 2 = 25 mm at the left and (297 -
    // 3 x 40) / 2 = 88.5 mm at the top. Place 5, row 2 and column 1, then lies at 25 + 80 = 105
    // and 88.5 + 2 x 40 = 168.5.
    QTest::newRow("a grid written by hand is centred on A4, its cards edge to edge")
        << byHand("3", "2", "80", "40") << 5 << QPointF(105, 168.5);
    TCardSheet pitched = byHand("4", "2", "90", "50");
    pitched.PitchX = "100";
    pitched.PitchY = "60";
    pitched.MarginLeft = "5";
    pitched.MarginTop = "10";
    QTest::newRow("a grid written by hand with its pitches and margins")
        << pitched << 3 << QPointF(105, 70);
    // A5 is 148 x 210 mm, so the margins are (148 - 100) / 2 = 24 and (210 - 100) / 2 = 55, and
    // the second row starts at 55 + 50 = 105.
    TCardSheet a5 = byHand("2", "1", "100", "50");
    a5.Paper = "a5";
    QTest::newRow("a grid on A5 is centred on A5") << a5 << 1 << QPointF(24, 105);
    TCardSheet ownPaper = byHand("1", "1", "100", "60");
    ownPaper.Paper = "200 x 100";
    QTest::newRow("a paper given by its size in millimetres") << ownPaper << 0 << QPointF(50, 20);
    TCardSheet lowered = named("a4-cards-90x54");
    lowered.MarginTop = "20";
    QTest::newRow("a margin written by hand over the stationery's moves only that margin")
        << lowered << 2 << QPointF(15, 74);
    // The left margin stays at 4.65 mm, giving 4.65 + 105 = 109.65. Centring the grid again for
    // the wider pitch would move both columns.
    TCardSheet wider = named("a4-labels-99.1x38.1");
    wider.PitchX = "105";
    QTest::newRow("a pitch written by hand over the stationery's keeps its margins")
        << wider << 1 << QPointF(109.65, 15.15);
}

void TestSheetTemplate::originOfEachPlace()
{
    QFETCH(TCardSheet, given);
    QFETCH(int, place);
    QFETCH(QPointF, origin);
    const SheetTemplate sheet = read(given);
    // The corners are compared only for a template that passes its own check; a refusal here would
    // throw and fail the row.
    sheet.check();
    const QPointF found = sheet.origin(place);
    // Sums such as 0.45 + 6 x 42.3 are not exact in binary, hence the tolerance, which is far
    // below anything a printer could show.
    QVERIFY2(qAbs(found.x() - origin.x()) < 1e-9 && qAbs(found.y() - origin.y()) < 1e-9,
             qPrintable(QStringLiteral("%1, %2").arg(found.x()).arg(found.y())));
    QCOMPARE(sheet.cardRect(place).size(), sheet.card);
}

void TestSheetTemplate::cardsOfARunFromAStartPosition_data()
{
    // start counts from 1, as the user gives it, while card, sheet and place count from 0. The
    // last two columns are totals: the cards in the run and the sheets they need.
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("card");
    QTest::addColumn<int>("sheet");
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("cards");
    QTest::addColumn<int>("sheets");

    // Ten business cards a sheet.
    QTest::newRow("from the first place, the first card takes it") << 1 << 0 << 0 << 0 << 1 << 1;
    QTest::newRow("from the first place, the tenth card fills the sheet")
        << 1 << 9 << 0 << 9 << 10 << 1;
    QTest::newRow("from the first place, the eleventh card starts a second sheet")
        << 1 << 10 << 1 << 0 << 11 << 2;
    QTest::newRow("from place 4, the first card leaves three places empty")
        << 4 << 0 << 0 << 3 << 1 << 1;
    QTest::newRow("from place 4, the seventh card fills the sheet") << 4 << 6 << 0 << 9 << 7 << 1;
    // Start 4 skips 3 places, so card 7 takes place 3 + 7 = 10 of the run: sheet 10 / 10 = 1,
    // place 10 % 10 = 0. The skipped places count on the first sheet only.
    QTest::newRow("from place 4, the eighth card starts the second sheet at its first place")
        << 4 << 7 << 1 << 0 << 8 << 2;
    QTest::newRow("from the last place, the second card is on the second sheet")
        << 10 << 1 << 1 << 0 << 2 << 2;
    QTest::newRow("from the first place, card 25 is the fifth of the third sheet")
        << 1 << 24 << 2 << 4 << 25 << 3;
}

void TestSheetTemplate::cardsOfARunFromAStartPosition()
{
    QFETCH(int, start);
    QFETCH(int, card);
    QFETCH(int, sheet);
    QFETCH(int, place);
    QFETCH(int, cards);
    QFETCH(int, sheets);
    const SheetTemplate cardSheet = read(named("a4-cards-90x54"));
    // The parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(cardSheet.placeOf(card, start), (SheetPlace{sheet, place}));
    QCOMPARE(cardSheet.sheetsFor(cards, start), qint64(sheets));
    // A run of no cards needs no sheet whatever the start. Rounding up the skipped places alone
    // would give 1 for start 4.
    QCOMPARE(cardSheet.sheetsFor(0, start), qint64(0));
}

void TestSheetTemplate::everyStationeryFitsItsPaper()
{
    // Keeps the loop from passing on an empty table.
    QVERIFY(Stationery().size() >= 5);
    QStringList names;
    for (const SheetTemplate &sheet : Stationery()) {
        try {
            sheet.check();
        } catch (const ESheetError &e) {
            QFAIL(qPrintable(sheet.name + QStringLiteral(": ") + e.message()));
        }
        QVERIFY2(!names.contains(sheet.name), qPrintable(sheet.name));
        names << sheet.name;
        // Compares addresses: the lookup has to ignore case and return the table's own entry, not
        // a copy of it.
        QCOMPARE(StationeryNamed(sheet.name.toUpper()), &sheet);
        QCOMPARE(sheet.paper, QSizeF(210, 297));
    }
}

void TestSheetTemplate::cardsOffThePaperAreRefusedWithTheNumbers_data()
{
    QTest::addColumn<TCardSheet>("given");
    QTest::addColumn<QString>("message");

    // The right edge is 5 + 2 x 70 + 70 = 215 mm, past the 210 mm of A4.
    TCardSheet wide = byHand("1", "3", "70", "40");
    wide.MarginLeft = "5";
    QTest::newRow("three columns of 70 mm from a margin of 5 mm run past A4's right edge")
        << wide
        << "The sheet's cards do not fit its paper (210 × 297 mm): 3 columns of 70 mm at a pitch "
           "of 70 mm from a left margin of 5 mm end at 215 mm";
    TCardSheet eightDown = named("a4-labels-99.1x67.7");
    eightDown.Rows = "8";
    QTest::newRow("eight rows of 67.7 mm labels run far past A4's bottom edge")
        << eightDown
        << "The sheet's cards do not fit its paper (210 × 297 mm): 8 rows of 67.7 mm at a pitch "
           "of 67.7 mm from a top margin of 13.1 mm end at 554.7 mm";
    // Another paper does not move the stationery's margins. The top one stays at 13.5 mm, so five
    // rows end at 13.5 + 5 x 54 = 283.5 mm, below Letter's 279.4.
    TCardSheet letter = named("a4-cards-90x54");
    letter.Paper = "Letter";
    QTest::newRow("business cards of A4 on Letter paper end below it")
        << letter
        << "The sheet's cards do not fit its paper (215.9 × 279.4 mm): 5 rows of 54 mm at a "
           "pitch of 54 mm from a top margin of 13.5 mm end at 283.5 mm";
    // Centring gives (210 - 240) / 2 = -15 mm, so it is the first corner that is reported and not
    // the far edge.
    QTest::newRow("a grid written by hand wider than the paper is centred off it")
        << byHand("1", "2", "120", "54")
        << "The sheet's cards do not fit its paper (210 × 297 mm): the first card's corner is at "
           "-15, 121.5 mm, off the paper";
    // At a pitch of 80 mm the two cards span 170 mm and would fit on A4, so nothing but the
    // overlap can cause the refusal.
    TCardSheet overlapping = byHand("1", "2", "90", "54");
    overlapping.PitchX = "80";
    QTest::newRow("cards closer than their width overlap")
        << overlapping << "The sheet's cards overlap: 90 mm wide at a pitch of 80 mm across";
    TCardSheet overlappingDown = byHand("3", "1", "90", "54");
    overlappingDown.PitchY = "50.5";
    QTest::newRow("cards closer than their height overlap")
        << overlappingDown << "The sheet's cards overlap: 54 mm high at a pitch of 50.5 mm down";
}

void TestSheetTemplate::cardsOffThePaperAreRefusedWithTheNumbers()
{
    QFETCH(TCardSheet, given);
    QFETCH(QString, message);
    // Stands outside the try block because reading has to succeed here: whether the cards fit is
    // judged by check(), not by the reader.
    const SheetTemplate sheet = read(given);
    try {
        sheet.check();
        QFAIL("not refused");
    } catch (const ESheetError &e) {
        QCOMPARE(e.message(), message);
    }
}

void TestSheetTemplate::valuesThatAreNotMeasuresAreRefused_data()
{
    QTest::addColumn<TCardSheet>("given");
    QTest::addColumn<QString>("message");

    // Built from the table in its own order, so the expected message follows when a stationery is
    // added.
    QString names;
    for (const SheetTemplate &sheet : Stationery())
        names += (names.isEmpty() ? "" : ", ") + sheet.name;
    QTest::newRow("a name the table does not have, answered with the names it has")
        << named("a4-cards-85x55")
        << "There is no sheet template \"a4-cards-85x55\"; there are " + names;
    QTest::newRow("a grid written by hand without the card's height")
        << byHand("2", "2", "50", "")
        << "A sheet written by hand needs sheetrows, sheetcolumns, cardwidth and cardheight; "
           "cardheight is missing";
    QTest::newRow("rows in words") << byHand("two", "2", "50", "30")
                                   << "The sheet's sheetrows must be a whole number from 1 to "
                                      "100, not \"two\"";
    QTest::newRow("no columns") << byHand("2", "0", "50", "30")
                                << "The sheet's sheetcolumns must be a whole number from 1 to "
                                   "100, not \"0\"";
    QTest::newRow("a card of negative width")
        << byHand("2", "2", "-3", "30")
        << "The sheet's cardwidth must be a number of millimetres above 0, not \"-3\"";
    // A margin may be 0, unlike a card's width, and its decimal sign is a point whatever the
    // locale.
    TCardSheet badMargin = named("a4-cards-90x54");
    badMargin.MarginLeft = "1,5";
    QTest::newRow("a margin with a decimal comma")
        << badMargin
        << "The sheet's marginleft must be a number of millimetres from 0, not "
           "\"1,5\"";
    TCardSheet badPaper = named("a4-cards-90x54");
    badPaper.Paper = "B9";
    QTest::newRow("a paper the program does not know")
        << badPaper
        << "The sheet's paper must be A3, A4, A5, B5, Letter, Legal or a width x height in mm "
           "such as 210x297, not \"B9\"";
    TCardSheet badCrops = named("a4-cards-90x54");
    badCrops.CropMarks = "maybe";
    QTest::newRow("crop marks neither yes nor no")
        << badCrops << "The sheet's cropmarks must be yes or no, not \"maybe\"";
}

void TestSheetTemplate::valuesThatAreNotMeasuresAreRefused()
{
    QFETCH(TCardSheet, given);
    QFETCH(QString, message);
    try {
        // The reader itself has to throw, before there is a template to call check() on.
        ReadSheetTemplate(given);
        QFAIL("not refused");
    } catch (const ESheetError &e) {
        QCOMPARE(e.message(), message);
    }
}

void TestSheetTemplate::startPositionMustBeAPlaceOfTheSheet_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("taken");
    QTest::newRow("the first place") << 1 << true;
    QTest::newRow("the last of ten places") << 10 << true;
    QTest::newRow("place 11 of ten") << 11 << false;
    QTest::newRow("place 0") << 0 << false;
}

void TestSheetTemplate::startPositionMustBeAPlaceOfTheSheet()
{
    QFETCH(int, start);
    QFETCH(bool, taken);
    const SheetTemplate sheet = read(named("a4-cards-90x54"));
    try {
        sheet.checkStart(start);
        // Reached only when checkStart() accepts the position, so a start outside 1 to 10 that
        // gets through fails here; a valid one that is refused fails in the handler.
        QVERIFY(taken);
    } catch (const ESheetError &e) {
        QVERIFY2(!taken, qPrintable(e.message()));
        QCOMPARE(e.message(),
                 QStringLiteral("The start position must be a place of the sheet, 1 to 10, not %1")
                     .arg(start));
    }
}

// Runs with a QCoreApplication and needs no display.
QTEST_GUILESS_MAIN(TestSheetTemplate)
#include "test_sheettemplate.moc"
