// The check of each card as it will come out, on a printer that measures:
// the lines past each edge of the printable area, characters no face has,
// texts too long for their boxes, and the warnings for empty fields and for
// a face drawn by another, each with its record and line.
#include "CardCheck.h"
#include "CardLayout.h"
#include "CardMerge.h"
#include "FaceNames.h"
#include "MemorySource.h"
#include "MergeBatch.h"
#include "PrintCard.h"
#include "RecordingPrinter.h"
#include "SheetTemplate.h"

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(TLineBox)
Q_DECLARE_METATYPE(TCardItem)

class TestCardCheck : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { FaceNames::install(); }
    void oneLine_data();
    void oneLine();
    void aCharacterNoFaceHas();
    void warningsAndTheRecordsTheyBelongTo();
    void strictCountsTheWarnings();
    void eachCardIsCheckedAtItsPlaceOnTheSheet_data();
    void eachCardIsCheckedAtItsPlaceOnTheSheet();
    void anItemPastThePrintableArea_data();
    void anItemPastThePrintableArea();
    void anItemOffItsCardOnASheet_data();
    void anItemOffItsCardOnASheet();
    void aLineOffItsCardOnASheet_data();
    void aLineOffItsCardOnASheet();
    void eachLineIsMeasuredInTheFontOfThePage_data();
    void eachLineIsMeasuredInTheFontOfThePage();

private:
    QTemporaryDir m_photos;
};

namespace {

const QStringList Header{"姓名", "奖项"};
const QString Face = QStringLiteral("Liberation Sans");

// RecordingPrinter at 600 dpi with a printable area of 4800 x 6600 pixels
// (203.2 x 279.4 mm) and a top margin of 100: a text is 10 pixels per point
// for each character wide and 12 per point high. A line without a box is
// shifted by two average widths of the initial font, 186 pixels.
RecordingPrinter measuring()
{
    RecordingPrinter printer;
    printer.missing = QStringLiteral("𪚥");
    return printer;
}

// What a check of the records on the measuring printer calls bad, and
// whether it says the batch may print.
struct Checked
{
    QStringList bad;
    bool ok = false;
};

Checked checkOf(const TCardLayout &layout, RecordSource &source, const BatchOptions &placing = {})
{
    RecordingPrinter printer = measuring();
    Checked checked;
    const BatchCheck check = CheckBatch(
        CardMerge(layout, Header), source, RecordSelection(), printer,
        [&](const QString &line) { checked.bad << line; }, [](const QString &) {}, nullptr,
        placing);
    checked.ok = check.ok();
    return checked;
}

} // namespace

void TestCardCheck::oneLine_data()
{
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<QString>("text");
    QTest::addColumn<TLineBox>("box");
    QTest::addColumn<QStringList>("bad");

    const QString r = QStringLiteral("Record 1 (data line 2): ");
    QTest::newRow("a line well inside") << "20"
                                        << "20"
                                        << "{姓名}" << TLineBox() << QStringList();
    // 4488 + 186 + 700 pixels ends at 5373, 574 past the last column, 4799.
    QTest::newRow("past the right edge")
        << "190"
        << "20"
        << "全国青少年" << TLineBox()
        << QStringList{r + "Line 1 runs 24.3 mm past the printable area's right edge and is cut "
                           "off there: \"全国青少年\""};
    // -354 + 186 = -168.
    QTest::newRow("past the left edge")
        << "-15"
        << "20"
        << "{姓名}" << TLineBox()
        << QStringList{r + "Line 1 runs 7.1 mm past the printable area's left edge and is cut "
                           "off there: \"张三\""};
    // Y 0 is 100 pixels above the printable area.
    QTest::newRow("past the top edge")
        << "20"
        << "0"
        << "{姓名}" << TLineBox()
        << QStringList{r + "Line 1 runs 4.2 mm past the printable area's top edge and is cut "
                           "off there: \"张三\""};
    // 6614 - 100 + 168 pixels high ends at 6681, 82 below the last row.
    QTest::newRow("past the bottom edge")
        << "20"
        << "280"
        << "{姓名}" << TLineBox()
        << QStringList{r + "Line 1 runs 3.5 mm past the printable area's bottom edge and is cut "
                           "off there: \"张三\""};
    QTest::newRow("past two edges at once")
        << "-15"
        << "0"
        << "{姓名}" << TLineBox()
        << QStringList{r + "Line 1 runs 7.1 mm past the printable area's left edge and is cut "
                           "off there: \"张三\"",
                       r + "Line 1 runs 4.2 mm past the printable area's top edge and is cut "
                           "off there: \"张三\""};
    QTest::newRow("wholly beyond the printable area")
        << "300"
        << "20"
        << "{姓名}" << TLineBox()
        << QStringList{r + "Line 1 lies wholly outside the printable area and will not print: "
                           "\"张三\""};
    QTest::newRow("a box too narrow, and no shrinking")
        << "20"
        << "20"
        << "全国青少年" << TLineBox{"20", "centre", "", ""}
        << QStringList{r + "Line 1 is 29.6 mm wide, longer than its box of 20.0 mm, and may "
                           "not shrink: \"全国青少年\""};
    QTest::newRow("a box too narrow even at the least size")
        << "20"
        << "20"
        << "全国青少年" << TLineBox{"20", "left", "shrink", "12"}
        << QStringList{r + "Line 1 is 25.4 mm wide even at its least size of 12 points, and its "
                           "box is 20.0 mm: \"全国青少年\""};
    QTest::newRow("a text that shrinks into its box")
        << "20"
        << "20"
        << "全国青少年" << TLineBox{"20", "left", "shrink", "6"} << QStringList();
    // The box at 4252, 945 wide; the name of 280 centred at 4584, ends at 4863.
    QTest::newRow("a name centred in a box that runs past the right edge")
        << "180"
        << "20"
        << "{姓名}" << TLineBox{"40", "centre", "", ""}
        << QStringList{r + "Line 1 runs 2.7 mm past the printable area's right edge and is cut "
                           "off there: \"张三\""};
    QTest::newRow("a bad box value is the print job's error")
        << "20"
        << "20"
        << "{姓名}" << TLineBox{"40", "middle", "", ""}
        << QStringList{r + "Line 1's alignment (align01) must be left, centre or right, not "
                           "\"middle\""};
}

void TestCardCheck::oneLine()
{
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(QString, text);
    QFETCH(TLineBox, box);
    QFETCH(QStringList, bad);

    TCardLayout layout;
    layout.line(1) = TPrintLine{true, x, y, text, {Face, 14}};
    layout.box(1) = box;
    MemorySource source = MemorySource::texts(Header, {{"张三", "一等奖"}});
    RecordingPrinter printer = measuring();
    QStringList badLines, warnings;
    const BatchCheck check = CheckBatch(
        CardMerge(layout, Header), source, RecordSelection(), printer,
        [&](const QString &line) { badLines << line; },
        [&](const QString &line) { warnings << line; });
    QCOMPARE(badLines, bad);
    QCOMPARE(warnings, QStringList());
    QCOMPARE(check.bad, bad.isEmpty() ? 0 : 1);
    QCOMPARE(check.ok(), bad.isEmpty());
    // Measured only: nothing was drawn, no document opened.
    QVERIFY(printer.texts().isEmpty());
    QVERIFY(!printer.calls.contains("BeginDoc"));
}

void TestCardCheck::aCharacterNoFaceHas()
{
    TCardLayout layout;
    layout.line(1).Enabled = false;
    layout.line(2) = TPrintLine{true, "20", "20", "{姓名}同学", {Face, 14}};
    MemorySource source = MemorySource::texts(Header, {{"张三", ""}, {"王𪚥𪚥", ""}});
    RecordingPrinter printer = measuring();
    QStringList bad;
    CheckBatch(
        CardMerge(layout, Header), source, RecordSelection(), printer,
        [&](const QString &line) { bad << line; }, [](const QString &) {});
    // Once per character, with its code and the faces tried: the line's own
    // first, then every other installed one.
    QVERIFY2(bad.size() == 1, qPrintable(bad.join(u'\n')));
    const QString line = bad.first();
    const QString start =
        QStringLiteral("Record 2 (data line 3): Line 2 has 𪚥 (U+2A6A5), which no "
                       "installed face can draw (tried Liberation Sans, ");
    QVERIFY2(line.startsWith(start), qPrintable(line));
    QVERIFY2(line.endsWith(QStringLiteral("): \"王𪚥𪚥同学\"")), qPrintable(line));
    QVERIFY2(line.contains(QLatin1String("WenQuanYi Zen Hei")), qPrintable(line));
    QCOMPARE(line.count(QLatin1String("Liberation Sans,")), 1);
}

void TestCardCheck::warningsAndTheRecordsTheyBelongTo()
{
    // Line 1's face is not installed; lines 2 and 3 use it too; record 2 has no
    // name, record 3 neither name nor prize.
    TCardLayout layout;
    layout.line(1) = TPrintLine{true, "20", "20", "{姓名}", {"华文行楷", 14}};
    layout.line(2) = TPrintLine{true, "20", "40", "荣获{奖项}", {"华文行楷", 14}};
    layout.line(3) = TPrintLine{true, "20", "60", "｛姓名｝同学", {"华文行楷", 14}};
    layout.line(4) = TPrintLine{false, "20", "80", "{姓名}", {Face, 14}};
    MemorySource source =
        MemorySource::texts(Header, {{"张三", "一等奖"}, {"", "二等奖"}, {" ", ""}});
    RecordingPrinter printer = measuring();
    printer.drawnAs = QStringLiteral("DejaVu Sans");
    QStringList bad, warnings;
    const BatchCheck check = CheckBatch(
        CardMerge(layout, Header), source, RecordSelection(), printer,
        [&](const QString &line) { bad << line; }, [&](const QString &line) { warnings << line; });
    QCOMPARE(bad, QStringList());
    const QStringList expected{
        "Warning: Line 1's face 华文行楷 is not installed: DejaVu Sans is drawn in its place",
        "Record 2 (data line 3): warning: Line 1's field {姓名} is empty",
        "Record 2 (data line 3): warning: Line 3's field {姓名} is empty",
        "Record 3 (data line 4): warning: Line 1's field {姓名} is empty",
        "Record 3 (data line 4): warning: Line 2's field {奖项} is empty",
        "Record 3 (data line 4): warning: Line 3's field {姓名} is empty"};
    // The face once for the batch, with the first record's card.
    QCOMPARE(warnings.mid(1), expected.mid(1));
    QCOMPARE(warnings.first(), expected.first());
    QCOMPARE(check.warnings, qint64(expected.size()));
    QVERIFY(check.ok());
}

void TestCardCheck::strictCountsTheWarnings()
{
    // A card with an error and a warning: bad once, the warning counted apart.
    TCardLayout layout;
    layout.line(1) = TPrintLine{true, "300", "20", "{姓名}", {Face, 14}};
    layout.line(2) = TPrintLine{true, "20", "40", "{奖项}", {Face, 14}};
    MemorySource source = MemorySource::texts(Header, {{"张三", ""}, {"李四", "二等奖"}});
    RecordingPrinter printer = measuring();
    QStringList bad, warnings;
    const BatchCheck check = CheckBatch(
        CardMerge(layout, Header), source, RecordSelection(), printer,
        [&](const QString &line) { bad << line; }, [&](const QString &line) { warnings << line; });
    QCOMPARE(check.selected, qint64(2));
    QCOMPARE(check.bad, qint64(2));
    QCOMPARE(check.warnings, qint64(1));
    QCOMPARE(warnings,
             QStringList{"Record 1 (data line 2): warning: Line 2's field {奖项} is empty"});
}

void TestCardCheck::eachCardIsCheckedAtItsPlaceOnTheSheet_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("copies");
    QTest::addColumn<QStringList>("bad");

    // Labels of 99.1 x 67.7 mm (2341 pixels wide): the left column's corner
    // 4.65 mm (110 pixels) in, the right one's 106.25 mm (2510), so that the
    // right column's cards run past the printable area. The line at 69 mm
    // (1630) and 186 for the shift, 500 wide: it ends at 2425 on the left,
    // inside its card, and at 4825 on the right, 26 pixels past the last
    // column, 4799, and still inside its card.
    const QString past = QStringLiteral("Line 1 runs 1.1 mm past the printable area's right edge "
                                        "and is cut off there: \"张三一等奖\"");
    QTest::newRow("a card in the left column fits") << 1 << 1 << 1 << QStringList();
    QTest::newRow("the same card in the right column runs past the right edge")
        << 1 << 2 << 1 << QStringList{"Record 1 (data line 2): " + past};
    QTest::newRow("the second record takes the right column")
        << 2 << 1 << 1 << QStringList{"Record 2 (data line 3): " + past};
    QTest::newRow("the first record's second copy takes the right column")
        << 1 << 1 << 2 << QStringList{"Record 1 (data line 2): " + past};
    QTest::newRow("from the last place the second record starts the next sheet on the left")
        << 2 << 8 << 1 << QStringList{"Record 1 (data line 2): " + past};
}

void TestCardCheck::eachCardIsCheckedAtItsPlaceOnTheSheet()
{
    QFETCH(int, records);
    QFETCH(int, start);
    QFETCH(int, copies);
    QFETCH(QStringList, bad);

    TCardLayout layout;
    layout.line(1) = TPrintLine{true, "69", "20", "{姓名}{奖项}", {Face, 10}};
    MemorySource source =
        MemorySource::texts(Header, QList<QStringList>(records, {"张三", "一等奖"}));
    BatchOptions placing;
    placing.sheet = *StationeryNamed("a4-labels-99.1x67.7");
    placing.start = start;
    placing.copies = copies;
    const Checked checked = checkOf(layout, source, placing);
    QCOMPARE(checked.bad, bad);
    QCOMPARE(checked.ok, bad.isEmpty());
}

void TestCardCheck::anItemPastThePrintableArea_data()
{
    QTest::addColumn<TCardItem>("item");
    QTest::addColumn<QString>("xOffset");
    QTest::addColumn<QStringList>("bad");

    // The box from dots(x + offset), dots(y) - 100 at 600 dpi; a 20 mm side
    // is 472 pixels, the last column 4799, the last row 6599.
    const QString r = QStringLiteral("Record 1 (data line 2): ");
    const TCardItem qr{"qr", "20", "20", "20", "20", "{姓名}", "", ""};
    QTest::newRow("a QR code well inside") << qr << "0" << QStringList();
    TCardItem right = qr;
    right.X = QStringLiteral("190"); // 4488 + 472 ends at 4959
    QTest::newRow("a QR code past the right edge")
        << right << "0"
        << QStringList{r + "Item 1's QR code runs 6.8 mm past the printable area's right edge "
                           "and is cut off there: \"张三\""};
    TCardItem left = qr;
    left.X = QStringLiteral("-5"); // -118
    QTest::newRow("a QR code past the left edge")
        << left << "0"
        << QStringList{r + "Item 1's QR code runs 5.0 mm past the printable area's left edge "
                           "and is cut off there: \"张三\""};
    TCardItem top = qr;
    top.Y = QStringLiteral("2"); // 47 - 100
    QTest::newRow("a QR code past the top edge, above the top margin")
        << top << "0"
        << QStringList{r + "Item 1's QR code runs 2.2 mm past the printable area's top edge "
                           "and is cut off there: \"张三\""};
    TCardItem bottom = qr;
    bottom.Y = QStringLiteral("270"); // 6378 - 100 + 496 ends at 6773
    bottom.Height = QStringLiteral("21");
    QTest::newRow("a QR code past the bottom edge")
        << bottom << "0"
        << QStringList{r + "Item 1's QR code runs 7.4 mm past the printable area's bottom edge "
                           "and is cut off there: \"张三\""};
    TCardItem corner = qr;
    corner.X = QStringLiteral("-5");
    corner.Y = QStringLiteral("2");
    QTest::newRow("a QR code past two edges at once")
        << corner << "0"
        << QStringList{r + "Item 1's QR code runs 5.0 mm past the printable area's left edge "
                           "and is cut off there: \"张三\"",
                       r + "Item 1's QR code runs 2.2 mm past the printable area's top edge "
                           "and is cut off there: \"张三\""};
    TCardItem beyond = qr;
    beyond.X = QStringLiteral("250");
    QTest::newRow("a QR code wholly beyond the printable area")
        << beyond << "0"
        << QStringList{r + "Item 1's QR code lies wholly outside the printable area and will "
                           "not print: \"张三\""};
    QTest::newRow("an offset of 12 mm pushes a QR code at 180 mm past the right edge")
        << TCardItem{"qr", "180", "20", "20", "20", "{姓名}", "", ""} << "12"
        << QStringList{r + "Item 1's QR code runs 8.8 mm past the printable area's right edge "
                           "and is cut off there: \"张三\""};
    QTest::newRow("the same QR code with no offset fits")
        << TCardItem{"qr", "180", "20", "20", "20", "{姓名}", "", ""} << "0" << QStringList();
    // 709 pixels wide from 4488: ends at 5196.
    QTest::newRow("a Code 128 barcode past the right edge")
        << TCardItem{"code128", "190", "60", "30", "10", "ABC123", "", ""} << "0"
        << QStringList{r + "Item 1's Code 128 barcode runs 16.8 mm past the printable area's "
                           "right edge and is cut off there: \"ABC123\""};
    QTest::newRow("a photo past the left edge")
        << TCardItem{"photo", "-3", "20", "25", "30", "a.png", "", "fill"} << "0"
        << QStringList{r + "Item 1's photo runs 3.0 mm past the printable area's left edge and "
                           "is cut off there: \"a.png\""};
}

void TestCardCheck::anItemPastThePrintableArea()
{
    QFETCH(TCardItem, item);
    QFETCH(QString, xOffset);
    QFETCH(QStringList, bad);

    QVERIFY(m_photos.isValid());
    QImage picture(40, 50, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QVERIFY(picture.save(m_photos.filePath("a.png")));
    TCardLayout layout;
    layout.line(1) = TPrintLine{true, "20", "150", "{姓名}", {Face, 14}};
    layout.item(1) = item;
    layout.XOffset = xOffset;
    layout.DataFolder = m_photos.path();
    MemorySource source = MemorySource::texts(Header, {{"张三", "一等奖"}});
    const Checked checked = checkOf(layout, source);
    QCOMPARE(checked.bad, bad);
    QCOMPARE(checked.ok, bad.isEmpty());
}

void TestCardCheck::anItemOffItsCardOnASheet_data()
{
    QTest::addColumn<TCardItem>("item");
    QTest::addColumn<int>("start");
    QTest::addColumn<QStringList>("bad");

    // Business cards of 90 x 54 mm: the left column's corner 15 mm in
    // (354 pixels), the right one's 105 mm (2480), the first row's 13.5 mm.
    const QString r = QStringLiteral("Record 1 (data line 2): ");
    QTest::newRow("a QR code inside its card")
        << TCardItem{"qr", "60", "10", "20", "20", "{姓名}", "", ""} << 1 << QStringList();
    QTest::newRow("a QR code ending on its card's right edge")
        << TCardItem{"qr", "70", "10", "20", "20", "{姓名}", "", ""} << 1 << QStringList();
    QTest::newRow("a QR code 10 mm past its card's right edge, on the next card")
        << TCardItem{"qr", "80", "10", "20", "20", "{姓名}", "", ""} << 1
        << QStringList{r + "Item 1's QR code runs 10.0 mm past its card's right edge and would "
                           "print on the sheet beside the card: \"张三\""};
    QTest::newRow("a QR code 2 mm above its card, on the card above or the margin")
        << TCardItem{"qr", "10", "-2", "20", "20", "{姓名}", "", ""} << 1
        << QStringList{r + "Item 1's QR code runs 2.0 mm past its card's top edge and would "
                           "print on the sheet beside the card: \"张三\""};
    QTest::newRow("a QR code past its card's bottom edge")
        << TCardItem{"qr", "10", "40", "20", "20.5", "{姓名}", "", ""} << 1
        << QStringList{r + "Item 1's QR code runs 6.5 mm past its card's bottom edge and would "
                           "print on the sheet beside the card: \"张三\""};
    // 2480 + 1890 + 472 ends at 4841, 42 past the last column.
    QTest::newRow("in the right column the same QR code also runs past the printable area")
        << TCardItem{"qr", "80", "10", "20", "20", "{姓名}", "", ""} << 2
        << QStringList{r + "Item 1's QR code runs 1.8 mm past the printable area's right edge "
                           "and is cut off there: \"张三\"",
                       r + "Item 1's QR code runs 10.0 mm past its card's right edge and would "
                           "print on the sheet beside the card: \"张三\""};
}

void TestCardCheck::anItemOffItsCardOnASheet()
{
    QFETCH(TCardItem, item);
    QFETCH(int, start);
    QFETCH(QStringList, bad);

    TCardLayout layout;
    layout.line(1) = TPrintLine{true, "5", "5", "{姓名}", {Face, 14}};
    layout.item(1) = item;
    MemorySource source = MemorySource::texts(Header, {{"张三", "一等奖"}});
    BatchOptions placing;
    placing.sheet = *StationeryNamed("a4-cards-90x54");
    placing.start = start;
    const Checked checked = checkOf(layout, source, placing);
    QCOMPARE(checked.bad, bad);
    QCOMPARE(checked.ok, bad.isEmpty());
}

void TestCardCheck::aLineOffItsCardOnASheet_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<TLineBox>("box");
    QTest::addColumn<QString>("xOffset");
    QTest::addColumn<QString>("yOffset");
    QTest::addColumn<QStringList>("bad");

    // Business cards of 90 x 54 mm (2126 x 1276 pixels): the left column's
    // corner 15 mm in (354), the right one's 105 mm (2480), the first row's
    // 13.5 mm (319), which is 219 in the printable area. Line 1 is the name,
    // 280 x 168 pixels, shifted 186 right of its X when it has no box; line 2
    // sits inside the card in every row.
    const QString cards = QStringLiteral("a4-cards-90x54");
    const QString r = QStringLiteral("Record 1 (data line 2): ");
    const auto off = [&r](const QString &mm, const QString &edge) {
        return r + QStringLiteral("Line 1 runs %1 mm past its card's %2 edge and would print on "
                                  "the sheet beside the card: \"张三\"")
                       .arg(mm, edge);
    };
    QTest::newRow("a name inside its card") << cards << 1 << "40"
                                            << "20" << TLineBox() << "0"
                                            << "0" << QStringList();
    // 354 + 1654 + 186 + 280 ends at 2473, the card's last column 2479.
    QTest::newRow("a name ending just inside its card's right edge") << cards << 1 << "70"
                                                                     << "20" << TLineBox() << "0"
                                                                     << "0" << QStringList();
    // 354 + 1772 + 186 + 280 ends at 2591, 112 past.
    QTest::newRow("a name past its card's right edge, on the card beside it")
        << cards << 1 << "75"
        << "20" << TLineBox() << "0"
        << "0" << QStringList{off("4.7", "right")};
    // 354 - 236 + 186 starts at 304, 50 before the card's first column.
    QTest::newRow("a name past its card's left edge, in the sheet's margin")
        << cards << 1 << "-10"
        << "20" << TLineBox() << "0"
        << "0" << QStringList{off("2.1", "left")};
    // 319 - 100 - 71 starts at 148, 71 above the card's first row, 219.
    QTest::newRow("a name past its card's top edge") << cards << 1 << "40"
                                                     << "-3" << TLineBox() << "0"
                                                     << "0" << QStringList{off("3.0", "top")};
    // 319 - 100 + 1181 + 168 ends at 1567, 73 below the card's last row, 1494.
    QTest::newRow("a name past its card's bottom edge, on the card below")
        << cards << 1 << "40"
        << "50" << TLineBox() << "0"
        << "0" << QStringList{off("3.1", "bottom")};
    // 2480 + 2008 + 186 + 280 ends at 4953: 154 past the printable area's
    // last column, 4799, and 348 past the card's, 4605.
    QTest::newRow("in the right column a name past both the printable area and its card")
        << cards << 2 << "85"
        << "20" << TLineBox() << "0"
        << "0"
        << QStringList{r + "Line 1 runs 6.5 mm past the printable area's right edge and is cut "
                           "off there: \"张三\"",
                       off("14.7", "right")};
    QTest::newRow("in the second row the same name past its card's bottom edge")
        << cards << 3 << "40"
        << "50" << TLineBox() << "0"
        << "0" << QStringList{off("3.1", "bottom")};
    // The offsets move the card with its lines: 3 mm more of X is 71 pixels
    // for both, the name still 112 past.
    QTest::newRow("offsets move the card and its lines alike")
        << cards << 1 << "75"
        << "20" << TLineBox() << "3"
        << "2" << QStringList{off("4.7", "right")};
    // -4 mm of X is -94 pixels: the card's corner at 260, the name's
    // 354 - 213 + 186 at 327, which is left of the card where it would be
    // without the offset.
    QTest::newRow("a negative offset moves the card left with its line")
        << cards << 1 << "-5"
        << "20" << TLineBox() << "-4"
        << "5" << QStringList();
    // The box at 1771, 945 wide, runs 236 past the card; the name centred in
    // it starts at 2103 and ends at 2382: the ink is what prints.
    QTest::newRow("a box past its card with the name centred inside the card")
        << cards << 1 << "60"
        << "20" << TLineBox{"40", "centre", "", ""} << "0"
        << "0" << QStringList();
    // Right-aligned in the same box it ends at 2715, 236 past.
    QTest::newRow("the same box with the name set to its right end")
        << cards << 1 << "60"
        << "20" << TLineBox{"40", "right", "", ""} << "0"
        << "0" << QStringList{off("10.0", "right")};
    QTest::newRow("a line that does not print at all is said once")
        << cards << 1 << "300"
        << "20" << TLineBox() << "0"
        << "0"
        << QStringList{r + "Line 1 lies wholly outside the printable area and will not print: "
                           "\"张三\""};
    QTest::newRow("without a sheet a card is the page, and the same name fits")
        << QString() << 1 << "75"
        << "20" << TLineBox() << "0"
        << "0" << QStringList();
}

void TestCardCheck::aLineOffItsCardOnASheet()
{
    QFETCH(QString, sheet);
    QFETCH(int, start);
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(TLineBox, box);
    QFETCH(QString, xOffset);
    QFETCH(QString, yOffset);
    QFETCH(QStringList, bad);

    TCardLayout layout;
    layout.XOffset = xOffset;
    layout.YOffset = yOffset;
    layout.line(1) = TPrintLine{true, x, y, "{姓名}", {Face, 14}};
    layout.box(1) = box;
    layout.line(2) = TPrintLine{true, "10", "30", "{奖项}", {Face, 14}};
    MemorySource source = MemorySource::texts(Header, {{"张三", "一等奖"}});
    BatchOptions placing;
    if (!sheet.isEmpty())
        placing.sheet = *StationeryNamed(sheet);
    placing.start = start;
    const Checked checked = checkOf(layout, source, placing);
    QCOMPARE(checked.bad, bad);
    QCOMPARE(checked.ok, bad.isEmpty());
}

void TestCardCheck::eachLineIsMeasuredInTheFontOfThePage_data()
{
    // Cards checked in turn by one check, each line "face:size".
    QTest::addColumn<QList<QStringList>>("cards");
    QTest::newRow("a line without a face keeps the last one's face at its own size")
        << QList<QStringList>{{"甲体:10", ":20", "乙:10", ":20", "丙丙:12"}};
    QTest::newRow("one face at several sizes, back and forth")
        << QList<QStringList>{{"甲体:10", "甲体:20", "甲体:10", "甲体:30", "乙:10"}};
    QTest::newRow("a second card with the first one's fonts in another order")
        << QList<QStringList>{{"甲体:10", "乙:20", "丙丙:12"},
                              {"乙:20", "甲体:10", ":12", "乙:20"}};
}

void TestCardCheck::eachLineIsMeasuredInTheFontOfThePage()
{
    QFETCH(QList<QStringList>, cards);
    RecordingPrinter measured = measuring();
    CardCheck check(measured);
    for (const QStringList &fonts : cards) {
        // Every line starts 170 mm in: each runs past the right edge by as much
        // as its shift (the font before it) and its width (its own) say.
        TCardLayout card;
        for (int n = 1; n <= TCardLayout::LineCount; ++n)
            card.line(n).Enabled = false;
        for (int n = 1; n <= fonts.size(); ++n) {
            const QStringList font = fonts.at(n - 1).split(':');
            card.line(n) = TPrintLine{true,
                                      "170",
                                      QString::number(20 * n),
                                      "一二三四五六",
                                      {font.at(0), font.at(1).toInt()}};
        }
        RecordingPrinter page = measuring();
        PrintCard(card, page);
        // Pixels past the last column, 4799, by the page's own cells: a text
        // is ten pixels per point of its size for each character wide.
        QStringList expected;
        int size = 0;
        for (const QString &entry : std::as_const(page.calls)) {
            if (entry.startsWith("size "))
                size = entry.section(' ', 1).toInt();
            if (entry.startsWith("TextOut "))
                expected << QString::number(entry.section(' ', 1, 1).section(',', 0, 0).toInt() +
                                            size * 10 * 6 - 1 - 4799);
        }
        QStringList found;
        for (const LineFinding &finding : check.check(card))
            if (finding.kind == LineFinding::Kind::PastEdge)
                found << QString::number(qRound(finding.mm / (25.4 / 600)));
        QCOMPARE(found, expected);
    }
}

QTEST_MAIN(TestCardCheck)
#include "test_cardcheck.moc"
