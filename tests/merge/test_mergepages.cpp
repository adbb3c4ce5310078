// Merged pages on a 600 dpi raster printer: page k of a batch is, pixel for
// pixel, the page the main window prints when the record's values are typed
// into the layout; copies, one job per card, and what a failing card leaves.
#include "CardLayout.h"
#include "CardMerge.h"
#include "Exception.h"
#include "FaceNames.h"
#include "Ink.h"
#include "MemorySource.h"
#include "MergeBatch.h"
#include "PrintCard.h"
#include "RasterPrinter.h"

#include <QtTest>

class TestMergePages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { FaceNames::install(); }

    void pageIsTheMainWindowsPrintOfTheSameTexts_data();
    void pageIsTheMainWindowsPrintOfTheSameTexts();
    void selectedRecordsOnly();
    void copiesFollowTheirCard();
    void oneDocumentOrOnePerCard_data();
    void oneDocumentOrOnePerCard();
    void failingCardEndsTheDocumentWithThePagesBefore();
    void pageThatCannotStartEndsTheBatchWithItsOwnError();
    void noCardBeginsNothing();
};

namespace {

constexpr int Dpi = 600;
const QSize Printable(2835, 2126); // 120 x 90 mm
constexpr int TopMargin = 300;
const QColor Paper(200, 200, 200);

const QStringList Header{"姓名", "奖项", "日期", "x"};

MemorySource students()
{
    return MemorySource::texts(Header, {{"张三", "一等奖", "2024-06-30", "40"},
                                        {"欧阳明月", "二等奖", "2024-07-01", "45"},
                                        {"Li Si", "三等奖", "2025-01-05", "50"},
                                        {"王五", "", "2025-12-31", "55"}});
}

// A certificate: the title, the name at a position from the data, the prize
// and the date in Chinese; line 1 in the surface's initial font's neighbourhood,
// the others far from it, so that a shift measured on the wrong font shows.
TCardLayout certificate()
{
    TCardLayout layout;
    for (TPrintLine &line : layout.Lines)
        line = TPrintLine();
    layout.line(1) = TPrintLine{true, "20", "15", "荣誉证书 {{No.}}", {"宋体", 24}};
    layout.line(2) = TPrintLine{true, "{x}", "40", "{姓名} 同学", {"黑体", 20}};
    layout.line(4) = TPrintLine{true, "30", "60", "荣获{奖项}", {"Arial", 14}};
    layout.line(7) = TPrintLine{true, "60", "80", "{日期:yyyy年M月d日}", {"宋体", 12}};
    layout.YOffset = "-2";
    return layout;
}

// The same layout as a user types each record into the main window.
TCardLayout typed(const QString &name, const QString &prize, const QString &date, const QString &x)
{
    TCardLayout layout = certificate();
    layout.line(1).Text = "荣誉证书 {No.}";
    layout.line(2).X = x;
    layout.line(2).Text = name + " 同学";
    layout.line(4).Text = "荣获" + prize;
    layout.line(7).Text = date;
    return layout;
}

// Line 3 alone, in a font far from the surface's initial one: a page that did
// not start from that font would be shifted.
TCardLayout lineThreeAlone()
{
    TCardLayout layout;
    for (TPrintLine &line : layout.Lines)
        line = TPrintLine();
    layout.line(3) = TPrintLine{true, "50", "50", "{姓名}", {"Arial", 20}};
    return layout;
}

QList<QImage> batchPages(const TCardLayout &layout, MemorySource source,
                         const RecordSelection &selection = {}, const BatchOptions &options = {})
{
    const CardMerge merge(layout, source.header());
    RasterPrinter printer(Dpi, Printable, TopMargin, Paper);
    PrintBatch(merge, source, selection, printer, options, [] {});
    return printer.pages();
}

// What the main window prints, one Print after another on the run's printer.
QList<QImage> mainWindowPages(const QList<TCardLayout> &layouts)
{
    RasterPrinter printer(Dpi, Printable, TopMargin, Paper);
    for (const TCardLayout &layout : layouts)
        PrintCard(layout, printer);
    return printer.pages();
}

// The pages of a printer that writes down its documents.
class CountingPrinter : public RasterPrinter
{
public:
    CountingPrinter() : RasterPrinter(Dpi, Printable, TopMargin, Paper) {}
    QStringList calls;
    void BeginDoc() override
    {
        calls << "BeginDoc";
        RasterPrinter::BeginDoc();
    }
    void NewPage() override
    {
        calls << "NewPage";
        RasterPrinter::NewPage();
    }
    void EndDoc() override
    {
        calls << "EndDoc";
        RasterPrinter::EndDoc();
    }
};

// A printer whose device refuses to start a page, as a full disk stops a PDF
// file: the renderer ends the document itself.
class FullPrinter : public CountingPrinter
{
public:
    int pagesStarted = 0;
    int failingPage = 0; // the page that cannot start, from 2

protected:
    void startNextPage(QPainter &painter) override
    {
        if (++pagesStarted + 1 == failingPage)
            throw Exception("Unable to write to cards.pdf");
        CountingPrinter::startNextPage(painter);
    }
};

} // namespace

void TestMergePages::pageIsTheMainWindowsPrintOfTheSameTexts_data()
{
    QTest::addColumn<TCardLayout>("layout");
    QTest::addColumn<QList<TCardLayout>>("typedLayouts");
    QTest::newRow("a certificate with Chinese names, prizes and dates")
        << certificate()
        << QList<TCardLayout>{typed("张三", "一等奖", "2024年6月30日", "40"),
                              typed("欧阳明月", "二等奖", "2024年7月1日", "45"),
                              typed("Li Si", "三等奖", "2025年1月5日", "50"),
                              typed("王五", "", "2025年12月31日", "55")};
    QList<TCardLayout> alone;
    for (const char *name : {"张三", "欧阳明月", "Li Si", "王五"}) {
        TCardLayout layout = lineThreeAlone();
        layout.line(3).Text = QString::fromUtf8(name);
        alone << layout;
    }
    QTest::newRow("a line whose font is far from the surface's initial one")
        << lineThreeAlone() << alone;
}

void TestMergePages::pageIsTheMainWindowsPrintOfTheSameTexts()
{
    QFETCH(TCardLayout, layout);
    QFETCH(QList<TCardLayout>, typedLayouts);
    const QList<QImage> pages = batchPages(layout, students());
    const QList<QImage> expected = mainWindowPages(typedLayouts);
    QCOMPARE(pages.size(), 4);
    QCOMPARE(expected.size(), 4);
    for (int k = 0; k < pages.size(); ++k) {
        QVERIFY2(!Ink::inkOf(expected.at(k), Paper).isNull(), qPrintable(QString::number(k)));
        if (pages.at(k) != expected.at(k)) {
            pages.at(k).save(QStringLiteral("merged-page-%1.png").arg(k + 1));
            expected.at(k).save(QStringLiteral("main-window-page-%1.png").arg(k + 1));
            QFAIL(qPrintable(QStringLiteral("page %1 differs; pictures saved").arg(k + 1)));
        }
        // Each record's page shows its own texts.
        if (k > 0)
            QVERIFY(pages.at(k) != pages.at(k - 1));
    }
}

void TestMergePages::selectedRecordsOnly()
{
    const QList<QImage> pages =
        batchPages(lineThreeAlone(), students(), RecordSelection::parse("2,4-"));
    TCardLayout second = lineThreeAlone(), fourth = lineThreeAlone();
    second.line(3).Text = "欧阳明月";
    fourth.line(3).Text = "王五";
    QVERIFY(pages == mainWindowPages({second, fourth}));
}

void TestMergePages::copiesFollowTheirCard()
{
    BatchOptions options;
    options.copies = 2;
    const QList<QImage> pages =
        batchPages(lineThreeAlone(), students(), RecordSelection::parse("1-2"), options);
    TCardLayout first = lineThreeAlone(), second = lineThreeAlone();
    first.line(3).Text = "张三";
    second.line(3).Text = "欧阳明月";
    QVERIFY(pages == mainWindowPages({first, first, second, second}));
}

void TestMergePages::oneDocumentOrOnePerCard_data()
{
    QTest::addColumn<bool>("jobPerCard");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("one job") << false << QStringList{"BeginDoc", "NewPage", "NewPage", "NewPage",
                                                     "NewPage",  "NewPage", "EndDoc"};
    QTest::newRow("a job per card, with its copies")
        << true << QStringList{"BeginDoc", "NewPage",  "EndDoc",  "BeginDoc", "NewPage",
                               "EndDoc",   "BeginDoc", "NewPage", "EndDoc"};
}

void TestMergePages::oneDocumentOrOnePerCard()
{
    QFETCH(bool, jobPerCard);
    QFETCH(QStringList, calls);
    MemorySource source = students();
    const CardMerge merge(lineThreeAlone(), source.header());
    CountingPrinter printer;
    int pagesDone = 0;
    BatchOptions options;
    options.copies = 2;
    options.jobPerCard = jobPerCard;
    PrintBatch(merge, source, RecordSelection::parse("1-3"), printer, options,
               [&] { ++pagesDone; });
    QCOMPARE(printer.calls, calls);
    QCOMPARE(pagesDone, 6);
    QCOMPARE(printer.pages().size(), 6);
}

void TestMergePages::failingCardEndsTheDocumentWithThePagesBefore()
{
    // A batch that was not checked: record 2's X is not a whole number.
    MemorySource source = MemorySource::texts({"姓名", "x"}, {{"张三", "40"}, {"李四", "4.5"}});
    TCardLayout layout = lineThreeAlone();
    layout.line(3).X = "{x}";
    const CardMerge merge(layout, source.header());
    CountingPrinter printer;
    try {
        PrintBatch(merge, source, {}, printer, {}, [] {});
        QFAIL("printed a position that is not a whole number");
    } catch (const Exception &e) {
        QCOMPARE(e.message(), QStringLiteral("'4.5' is not a valid integer value"));
    }
    QCOMPARE(printer.calls, (QStringList{"BeginDoc", "NewPage", "EndDoc"}));
    TCardLayout first = lineThreeAlone();
    first.line(3).X = "40";
    first.line(3).Text = "张三";
    QCOMPARE(printer.pages().size(), 2);
    QVERIFY(printer.pages().first() == mainWindowPages({first}).first());
    QVERIFY(!printer.printing());
}

void TestMergePages::pageThatCannotStartEndsTheBatchWithItsOwnError()
{
    MemorySource source = students();
    const CardMerge merge(lineThreeAlone(), source.header());
    FullPrinter printer;
    printer.failingPage = 3;
    try {
        PrintBatch(merge, source, {}, printer, {}, [] {});
        QFAIL("printed on after a page could not start");
    } catch (const Exception &e) {
        // Nothing said after it: no document is left to end.
        QCOMPARE(e.message(), QStringLiteral("Unable to write to cards.pdf"));
    }
    QCOMPARE(printer.calls, (QStringList{"BeginDoc", "NewPage", "NewPage"}));
    QVERIFY(!printer.printing());
}

void TestMergePages::noCardBeginsNothing()
{
    MemorySource source = students();
    const CardMerge merge(lineThreeAlone(), source.header());
    CountingPrinter printer;
    PrintBatch(merge, source, RecordSelection::parse("9-"), printer, {}, [] {});
    QVERIFY(printer.calls.isEmpty());
    QVERIFY(printer.pages().isEmpty());
}

QTEST_MAIN(TestMergePages)
#include "test_mergepages.moc"
