// A run's card numbers ({序号}), lines left off when their fields are empty,
// and the items' values and faults, through the merge and the batch.
#include "CardMerge.h"
#include "Exception.h"
#include "MemorySource.h"
#include "MergeBatch.h"
#include "PrintCard.h"
#include "RecordingPrinter.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

const QStringList Header{"姓名", "学号", "奖项"};

TCardLayout layout(const QString &text)
{
    TCardLayout layout;
    for (TPrintLine &line : layout.Lines)
        line = TPrintLine();
    layout.line(2) = TPrintLine{true, "20", "30", text, {}};
    return layout;
}

MergeRecord record(const QStringList &values)
{
    MergeRecord r;
    for (const QString &v : values)
        r.append(MergeValue{v, {}});
    return r;
}

} // namespace

class TestCardNumbers : public QObject
{
    Q_OBJECT
private slots:
    void cardNumber_data();
    void cardNumber();
    void badCardNumbers_data();
    void badCardNumbers();
    void aFieldNamedLikeTheNumberIsTheField();
    void numbersFollowTheSelectionOnThePage();
    void emptyLineIsLeftOff_data();
    void emptyLineIsLeftOff();
    void leftOffLineIsNotWarnedAbout();
    void eachCardIsFilledAfresh_data();
    void eachCardIsFilledAfresh();
    void theCheckSeesEachCardsOwnLines_data();
    void theCheckSeesEachCardsOwnLines();
    void itemsTakeTheRecordsValues();
    void itemFaultsNameTheRecord();
};

void TestCardNumbers::cardNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("start");
    QTest::addColumn<qint64>("index");
    QTest::addColumn<QString>("printed");
    QTest::newRow("the first card of a run is number 1") << "No. {序号}"
                                                         << "" << qint64(0) << "No. 1";
    QTest::newRow("the tenth card from 1") << "{序号}"
                                           << "" << qint64(9) << "10";
    QTest::newRow("zeros up to four figures") << "证书编号 {序号:0001}"
                                              << "" << qint64(6) << "证书编号 0007";
    QTest::newRow("a start of 2026001 and six zeros: the number is longer, kept whole")
        << "{序号:000000}"
        << "2026001" << qint64(2) << "2026003";
    QTest::newRow("from 0, with the full-width braces") << "｛序号：000｝号"
                                                        << "0" << qint64(0) << "000号";
    QTest::newRow("beside a field") << "{姓名}-{序号:00}"
                                    << "5" << qint64(1) << "张三-06";
}

void TestCardNumbers::cardNumber()
{
    QFETCH(QString, text);
    QFETCH(QString, start);
    QFETCH(qint64, index);
    QFETCH(QString, printed);
    TCardLayout given = layout(text);
    given.SerialStart = start;
    const CardMerge merge(given, Header);
    QCOMPARE(merge.cardFor(record({"张三", "2026001", ""}), index).line(2).Text, printed);
}

void TestCardNumbers::badCardNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("message");
    QTest::newRow("a width that is not in figures")
        << "{序号:yyyy}"
        << ""
        << "The card number's width in line 2's text is written in figures, as {序号:0001}, "
           "not \"yyyy\"";
    QTest::newRow("a start that is no number")
        << "{序号}"
        << "A1"
        << "The first card's number (serialstart) must be a whole number from 0, not \"A1\"";
    QTest::newRow("a start below 0")
        << "{序号}"
        << "-3"
        << "The first card's number (serialstart) must be a whole number from 0, not \"-3\"";
}

void TestCardNumbers::badCardNumbers()
{
    QFETCH(QString, text);
    QFETCH(QString, start);
    QFETCH(QString, message);
    TCardLayout given = layout(text);
    given.SerialStart = start;
    try {
        CardMerge merge(given, Header);
        QFAIL("read");
    } catch (const Exception &e) {
        QCOMPARE(e.message(), message);
    }
}

void TestCardNumbers::aFieldNamedLikeTheNumberIsTheField()
{
    // A roster that numbers its own people keeps its numbers.
    const CardMerge merge(layout("{序号}"), {"姓名", "序号"});
    QCOMPARE(merge.cardFor(record({"张三", "A-17"}), 4).line(2).Text, QString("A-17"));
}

void TestCardNumbers::numbersFollowTheSelectionOnThePage()
{
    // Records 2 and 4 of four are the run's cards 1 and 2, from 100.
    TCardLayout given = layout("{姓名} {序号:0000}");
    given.SerialStart = "100";
    const CardMerge merge(given, Header);
    MemorySource source = MemorySource::texts(
        Header, {{"甲", "1", ""}, {"乙", "2", ""}, {"丙", "3", ""}, {"丁", "4", ""}});
    RecordingPrinter printer;
    BatchOptions twice;
    twice.copies = 2;
    PrintBatch(merge, source, RecordSelection::parse("2,4"), printer, twice, [] {});
    QCOMPARE(printer.texts(), (QStringList{"乙 0100", "乙 0100", "丁 0101", "丁 0101"}));
}

void TestCardNumbers::emptyLineIsLeftOff_data()
{
    QTest::addColumn<bool>("skip");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("a line whose only field is empty is left off when the layout says so")
        << true << QStringList{"张三", "", ""} << QStringList{"张三"};
    QTest::newRow("the same line prints its label when the layout does not say so")
        << false << QStringList{"张三", "", ""} << QStringList{"张三", "奖项："};
    QTest::newRow("a line with one of its fields filled prints")
        << true << QStringList{"张三", "", "一等奖"} << QStringList{"张三", "奖项：一等奖"};
    QTest::newRow("blanks count as empty")
        << true << QStringList{"张三", "", "  "} << QStringList{"张三"};
}

void TestCardNumbers::emptyLineIsLeftOff()
{
    QFETCH(bool, skip);
    QFETCH(QStringList, values);
    QFETCH(QStringList, texts);
    TCardLayout given = layout("{姓名}");
    given.line(3) = TPrintLine{true, "20", "40", "奖项：{奖项}", {}};
    given.SkipEmpty.at(2) = skip;
    const CardMerge merge(given, Header);
    RecordingPrinter printer;
    PrintCard(merge.cardFor(record(values)), printer);
    QStringList drawn = printer.texts();
    QCOMPARE(drawn, texts);
}

void TestCardNumbers::leftOffLineIsNotWarnedAbout()
{
    TCardLayout given = layout("{姓名}");
    given.line(3) = TPrintLine{true, "20", "40", "奖项：{奖项}", {}};
    given.line(4) = TPrintLine{true, "20", "50", "{学号}", {}};
    given.SkipEmpty.at(2) = true;
    const CardMerge merge(given, Header);
    MemorySource source = MemorySource::texts(Header, {{"张三", "", ""}});
    RecordingPrinter printer;
    QStringList warnings;
    const BatchCheck check = CheckBatch(
        merge, source, RecordSelection(), printer, [](const QString &) {},
        [&](const QString &line) { warnings << line; });
    // Line 4 may not be left off: its empty field is still said. (The test
    // printer draws each face under its own name, 宋体 here, which is the
    // name the Song stand-in is listed under: no face warning.)
    QCOMPARE(warnings.filter("field"),
             QStringList{"Record 1 (data line 2): warning: Line 4's field {学号} is empty"});
    QCOMPARE(check.warnings, warnings.size());
    QCOMPARE(warnings.filter("is not installed").size(), 0);
}

void TestCardNumbers::eachCardIsFilledAfresh_data()
{
    QTest::addColumn<QList<QStringList>>("records");
    QTest::newRow("a line left off one card prints on the next")
        << QList<QStringList>{{"张三", "", ""}, {"李四", "2026002", "一等奖"}};
    QTest::newRow("a line printed on one card is left off the next as the layout has it")
        << QList<QStringList>{{"张三", "2026001", "一等奖"}, {"李四", "", ""}};
    QTest::newRow("items and offsets take each record's values, none of the last one's")
        << QList<QStringList>{{"张三", "2026001", "一等奖"}, {"", "7", ""}, {"王五", "", "三等奖"}};
}

void TestCardNumbers::eachCardIsFilledAfresh()
{
    QFETCH(QList<QStringList>, records);
    TCardLayout given = layout("{姓名}");
    given.line(3) = TPrintLine{true, "{学号}", "40", "奖项：{奖项}", {}};
    given.SkipEmpty.at(2) = true;
    given.XOffset = QStringLiteral("{学号}");
    given.item(1) = TCardItem{"qr", "10", "10", "20", "20", "{学号}/{序号:000}", "", ""};
    const CardMerge merge(given, Header);
    TCardLayout card = merge.layout();
    for (qint64 i = 0; i < records.size(); ++i) {
        const MergeRecord r = record(records.at(i));
        merge.fillCard(card, r, i);
        QCOMPARE(card, merge.cardFor(r, i));
    }
}

void TestCardNumbers::theCheckSeesEachCardsOwnLines_data()
{
    QTest::addColumn<QList<QStringList>>("records");
    QTest::addColumn<QStringList>("bad");
    // Line 3 starts 190 mm and two of line 2's average widths in (4672 pixels); its six
    // characters of 90 pixels end at 5211, 412 pixels past the area's last, 4799.
    const QString past = "Line 3 runs 17.4 mm past the printable area's right edge and is cut "
                         "off there: \"奖项：一等奖\"";
    QTest::newRow("a line left off the first card is checked on the second")
        << QList<QStringList>{{"张三", "", ""}, {"李四", "", "一等奖"}}
        << QStringList{"Record 2 (data line 3): " + past};
    QTest::newRow("a line checked on the first card is left off the second")
        << QList<QStringList>{{"张三", "", "一等奖"}, {"李四", "", ""}}
        << QStringList{"Record 1 (data line 2): " + past};
}

void TestCardNumbers::theCheckSeesEachCardsOwnLines()
{
    QFETCH(QList<QStringList>, records);
    QFETCH(QStringList, bad);
    TCardLayout given = layout("{姓名}");
    given.line(3) = TPrintLine{true, "190", "40", "奖项：{奖项}", {}};
    given.SkipEmpty.at(2) = true;
    const CardMerge merge(given, Header);
    MemorySource source = MemorySource::texts(Header, records);
    RecordingPrinter printer;
    QStringList found;
    const BatchCheck check = CheckBatch(
        merge, source, RecordSelection(), printer, [&](const QString &line) { found << line; },
        [](const QString &) {});
    QCOMPARE(found, bad);
    QCOMPARE(check.bad, 1);
}

void TestCardNumbers::itemsTakeTheRecordsValues()
{
    TCardLayout given = layout("{姓名}");
    given.item(1) = TCardItem{"qr", "10", "10", "20", "20", "{学号}/{序号:000}", "", ""};
    given.item(2) = TCardItem{"photo", "40", "10", "20", "20", "照片/{学号}.jpg", "", ""};
    const CardMerge merge(given, Header);
    const TCardLayout card = merge.cardFor(record({"张三", "2026007", ""}), 2);
    QCOMPARE(card.item(1).Text, QString("2026007/003"));
    QCOMPARE(card.item(2).Text, QString("照片/2026007.jpg"));
}

void TestCardNumbers::itemFaultsNameTheRecord()
{
    TCardLayout given = layout("{姓名}");
    given.item(3) = TCardItem{"ean13", "10", "10", "40", "20", "{学号}", "", ""};
    given.item(4) = TCardItem{"photo", "60", "10", "20", "20", "照片/{学号}.jpg", "", ""};
    given.DataFolder = QStringLiteral("/nonexistent/roster");
    const CardMerge merge(given, Header);
    MemorySource source =
        MemorySource::texts(Header, {{"甲", "5901234123457", ""}, {"乙", "59012341234X7", ""}});
    RecordingPrinter printer;
    QStringList bad;
    const BatchCheck check = CheckBatch(
        merge, source, RecordSelection(), printer, [&](const QString &line) { bad << line; },
        [](const QString &) {});
    QCOMPARE(check.bad, 2);
    QCOMPARE(bad, (QStringList{"Record 1 (data line 2): Item 4's picture "
                               "/nonexistent/roster/照片/5901234123457.jpg does not exist",
                               "Record 2 (data line 3): Item 3's EAN-13 barcode cannot code "
                               "\"59012341234X7\": an EAN-13 is 12 or 13 digits",
                               "Record 2 (data line 3): Item 4's picture "
                               "/nonexistent/roster/照片/59012341234X7.jpg does not exist"}));
}

QTEST_MAIN(TestCardNumbers)
#include "test_cardnumbers.moc"
