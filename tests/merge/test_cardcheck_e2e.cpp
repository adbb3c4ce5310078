// velmora-batch's check against what reaches a PDF page: a table of lines
// (past each edge, inside, a character no installed face has and a rare one
// they have, a face that is not installed, an empty field, a box too narrow
// even shrunk, names centred and right-aligned in their boxes) checked by
// the real program, and printed by the same print job into PDF files whose
// words poppler measures. Every line the check passes lies inside the
// printable area on the page; every one it flags is cut off there.
#include "BatchRun.h"
#include "CardLayout.h"
#include "FaceNames.h"
#include "Gbk.h"
#include "PdfPages.h"
#include "PrintCard.h"
#include "Printer.h"
#include "Settings.h"
#include "TestSupport.h"

#include <QPageLayout>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using TestSupport::PdfPage;
using TestSupport::Ran;
using TestSupport::runBatch;

class TestCardCheckE2e : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void theCheckFlagsExactlyTheLinesThePageCuts();
    void boxesOnThePrintedPage();
    void warningsPrintUnlessStrict();
    void itemsPastThePrintableAreaOrOffTheirCard();
    void aLineOffItsCardOnASheet();
    void facesAreWarnedOfAlikeInEveryLanguage_data();
    void facesAreWarnedOfAlikeInEveryLanguage();

private:
    QTemporaryDir m_dir;
};

namespace {

constexpr double PointsPerMm = 72 / 25.4;

QString binary()
{
    return QString::fromLocal8Bit(qgetenv("VELMORA_BATCH_BINARY"));
}

// Line N's keys, for a layout file.
QString line(int n, const QString &x, const QString &y, const QString &text,
             const QString &face = QStringLiteral("宋体"), int size = 14)
{
    const QString nn = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    return QStringLiteral("line%1=1\nx%1=%2\ny%1=%3\nw%1=%4\nfontname%5=%6\nfontsize%5=%7\n")
        .arg(nn, x, y, text)
        .arg(n)
        .arg(face)
        .arg(size);
}

void writeLayout(const QString &path, const QString &config, const QString &ours = {})
{
    TestSupport::writeFile(path, Gbk::encode(QStringLiteral("[config]\nxoffset=0\nyoffset=0\n") +
                                             config + QStringLiteral("[velmora]\n") + ours));
}

// The lines of the table, each a line of the card, and the record's fields.
const QString Table = line(1, "20", "20", QStringLiteral("内侧的一行")) +
                      line(2, "190", "40", QStringLiteral("超出右边的一行文字")) +
                      line(3, "-12", "60", QStringLiteral("超出左边的一行文字")) +
                      line(4, "20", "1", QStringLiteral("超出上边")) +
                      line(5, "20", "292", QStringLiteral("超出下边")) +
                      line(6, "30", "100", QStringLiteral("{姓名}"), QStringLiteral("黑体"), 20) +
                      line(7, "30", "120", QStringLiteral("{备注}")) +
                      line(8, "30", "140", QStringLiteral("{奖项}"), QStringLiteral("黑体"), 18) +
                      line(9, "30", "160", QStringLiteral("{奖项}"), QStringLiteral("黑体"), 18);
const QString TableBoxes = QStringLiteral("box06=60\nalign06=centre\n"
                                          "box08=60\nfit08=shrink\nminsize08=8\n"
                                          "box09=15\nfit09=shrink\nminsize09=12\n");

const QByteArray TableCsv = "姓名,奖项,备注\n"
                            "张三,全国青少年科技创新大赛一等奖,龘\n"
                            "欧阳明月,一等奖,王𪚥\n";

// Record k's card as the main window prints it: the same print job, into a
// PDF file of the same paper as velmora-batch's --pdf.
PdfPage printedPage(const TCardLayout &card, const QString &file, QRectF &printable)
{
    QtPrinter printer;
    printer.qprinter().setOutputFileName(file);
    printable = printer.qprinter().pageLayout().paintRect(QPageLayout::Point);
    PrintCard(card, printer);
    const QList<PdfPage> pages = TestSupport::pdfWords(file);
    return pages.size() == 1 ? pages.first() : PdfPage();
}

TCardLayout cardOf(const TCardLayout &layout, const QStringList &values)
{
    TCardLayout card = layout;
    const QStringList fields{"{姓名}", "{奖项}", "{备注}"};
    for (TPrintLine &l : card.Lines)
        for (int f = 0; f < fields.size(); ++f)
            l.Text.replace(fields.at(f), values.at(f));
    return card;
}

} // namespace

void TestCardCheckE2e::initTestCase()
{
    FaceNames::install();
    QVERIFY2(QFileInfo(binary()).isExecutable(), "VELMORA_BATCH_BINARY");
    QVERIFY(m_dir.isValid());
    writeLayout(m_dir.filePath("table.ini"), Table, TableBoxes);
    TestSupport::writeFile(m_dir.filePath("table.csv"), TableCsv);
}

void TestCardCheckE2e::theCheckFlagsExactlyTheLinesThePageCuts()
{
    const Ran ran = runBatch({"check", "--layout", m_dir.filePath("table.ini"), "--data",
                              m_dir.filePath("table.csv"), "--pdf", m_dir.filePath("card.pdf")},
                             QProcessEnvironment::systemEnvironment());
    QCOMPARE(ran.exitCode, 1);

    // Which lines of which record the check flags, and why.
    QMap<int, QMap<int, QString>> flagged;
    const QRegularExpression bad("^Record (\\d) \\(data line \\d\\): Line (\\d+) (.*)$");
    for (const QString &l : ran.out.split(u'\n', Qt::SkipEmptyParts)) {
        const auto m = bad.match(l);
        if (m.hasMatch() && !m.captured(3).startsWith(QLatin1String("has ")))
            flagged[m.captured(1).toInt()][m.captured(2).toInt()] = m.captured(3);
    }
    for (int record = 1; record <= 2; ++record) {
        const QMap<int, QString> &lines = flagged.value(record);
        QVERIFY2(lines.value(2).startsWith("runs ") && lines.value(2).contains("right edge"),
                 qPrintable(ran.out));
        QVERIFY2(lines.value(3).contains("left edge"), qPrintable(ran.out));
        QVERIFY2(lines.value(4).contains("top edge"), qPrintable(ran.out));
        QVERIFY2(lines.value(5).contains("bottom edge"), qPrintable(ran.out));
        // Even at 12 points the long prize is wider than its 15 mm box; the
        // short one fits.
        QVERIFY2(record == 2 || lines.value(9).contains("even at its least size of 12 points, "
                                                        "and its box is 15.0 mm"),
                 qPrintable(ran.out));
        QVERIFY2(record == 1 || !lines.contains(9), qPrintable(ran.out));
        for (int n : {1, 6, 7, 8})
            QVERIFY2(!lines.contains(n), qPrintable(QString::number(n) + ": " + ran.out));
    }
    // The rare character no face has, named with its code, in record 2 only;
    // 龘 is one the installed faces have.
    QVERIFY2(ran.out.contains(QStringLiteral("Record 2 (data line 3): Line 7 has 𪚥 (U+2A6A5), "
                                             "which no installed face can draw (tried ")),
             qPrintable(ran.out));
    QVERIFY2(!ran.out.contains(QStringLiteral("龘 (U+")), qPrintable(ran.out));
    QVERIFY2(ran.out.trimmed().endsWith("2 record(s) checked, 2 bad"), qPrintable(ran.out));

    // On the page each line the check passes lies inside the printable area,
    // and each one it flags for an edge runs past it.
    const TCardLayout layout = LoadLayout(m_dir.filePath("table.ini"));
    const QList<QStringList> records{{"张三", "全国青少年科技创新大赛一等奖", "龘"},
                                     {"欧阳明月", "一等奖", "王𪚥"}};
    for (int record = 1; record <= 2; ++record) {
        const TCardLayout card = cardOf(layout, records.at(record - 1));
        QRectF printable;
        const PdfPage page =
            printedPage(card, m_dir.filePath(QStringLiteral("page%1.pdf").arg(record)), printable);
        QVERIFY(printable.isValid());
        for (int n = 1; n <= 9; ++n) {
            // Too long for its box, and a character with no glyph: the
            // faults of these two are not the edges.
            if (n == 9 || (n == 7 && record == 2))
                continue;
            // Poppler leaves out the characters beyond the page's own edges, so
            // a line is the words of its text, and cut when some are missing.
            const QString text = card.line(n).Text;
            QRectF cell;
            qsizetype characters = 0;
            for (const TestSupport::PdfWord &word : page.words) {
                // Y is from the sheet's top edge; lines are 20 mm apart.
                const double y = card.line(n).Y.toDouble() * PointsPerMm;
                if (word.text.size() < std::min<qsizetype>(2, text.size()) ||
                    !text.contains(word.text) || qAbs(word.cell.top() - y) > 8 * PointsPerMm)
                    continue;
                cell = cell.isNull() ? word.cell : cell.united(word.cell);
                characters += word.text.size();
            }
            QVERIFY2(characters > 0, qPrintable(text));
            const bool inside = printable.contains(cell) && characters == text.size();
            const bool cut = flagged.value(record).contains(n);
            QVERIFY2(inside != cut, qPrintable(QStringLiteral("record %1 line %2 at %3,%4-%5,%6")
                                                   .arg(record)
                                                   .arg(n)
                                                   .arg(cell.left())
                                                   .arg(cell.top())
                                                   .arg(cell.right())
                                                   .arg(cell.bottom())));
        }
    }
}

void TestCardCheckE2e::boxesOnThePrintedPage()
{
    // The lines that pass, printed by velmora-batch itself: names of two and
    // four characters centred, and right-aligned, in boxes of 60 mm; a long
    // prize shrunk into its box, a short one left as it is.
    const QString path = m_dir.filePath("boxes.ini");
    writeLayout(path,
                line(1, "30", "100", QStringLiteral("{姓名}"), QStringLiteral("黑体"), 20) +
                    line(2, "30", "120", QStringLiteral("{姓名}"), QStringLiteral("宋体"), 16) +
                    line(3, "30", "140", QStringLiteral("{奖项}"), QStringLiteral("黑体"), 18),
                QStringLiteral("box01=60\nalign01=centre\nbox02=60.5\nalign02=right\n"
                               "box03=50\nfit03=shrink\nminsize03=8\n"));
    const QString pdf = m_dir.filePath("boxes.pdf");
    const Ran ran =
        runBatch({"print", "--layout", path, "--data", m_dir.filePath("table.csv"), "--pdf", pdf},
                 QProcessEnvironment::systemEnvironment());
    QVERIFY2(ran.exitCode == 0, qPrintable(ran.describe()));
    const QList<PdfPage> pages = TestSupport::pdfWords(pdf);
    QCOMPARE(pages.size(), 2);

    QtPrinter printer;
    printer.qprinter().setOutputFileName(m_dir.filePath("unused.pdf"));
    const double left = printer.qprinter().pageLayout().paintRect(QPageLayout::Point).left();
    const auto x = [left](double mm) { return left + mm * PointsPerMm; };
    const double tolerance = 0.2 * PointsPerMm;
    for (const PdfPage &page : pages) {
        QCOMPARE(page.words.size(), 3);
        const QRectF centred = page.words.at(0).cell, right = page.words.at(1).cell,
                     shrunk = page.words.at(2).cell;
        QVERIFY2(qAbs(centred.center().x() - x(60)) <= tolerance,
                 qPrintable(QStringLiteral("%1: middle %2, box's %3")
                                .arg(page.words.at(0).text)
                                .arg(centred.center().x())
                                .arg(x(60))));
        QVERIFY2(qAbs(right.right() - x(90.5)) <= tolerance,
                 qPrintable(QStringLiteral("%1: right end %2, box's %3")
                                .arg(page.words.at(1).text)
                                .arg(right.right())
                                .arg(x(90.5))));
        QVERIFY2(shrunk.left() >= x(30) - tolerance && shrunk.right() <= x(80) + tolerance,
                 qPrintable(QStringLiteral("%1: %2-%3, box %4-%5")
                                .arg(page.words.at(2).text)
                                .arg(shrunk.left())
                                .arg(shrunk.right())
                                .arg(x(30))
                                .arg(x(80))));
    }
    // The long prize came out smaller than the short one, which kept its 18 points.
    QVERIFY(pages.at(0).words.at(2).cell.height() < pages.at(1).words.at(2).cell.height() * 0.8);
    QVERIFY(qAbs(pages.at(1).words.at(2).cell.height() -
                 pages.at(1).words.at(0).cell.height() * 18 / 20) < 1);
}

void TestCardCheckE2e::warningsPrintUnlessStrict()
{
    // A face that is not installed and an empty field: warnings that print.
    const QString path = m_dir.filePath("warn.ini");
    writeLayout(path, line(1, "30", "100", QStringLiteral("{姓名}"), QStringLiteral("华文行楷")) +
                          line(2, "30", "120", QStringLiteral("荣获{奖项}")));
    const QString csv = m_dir.filePath("warn.csv");
    TestSupport::writeFile(csv, "姓名,奖项\n张三,\n李四,二等奖\n");
    const QString pdf = m_dir.filePath("warn.pdf");
    const auto env = QProcessEnvironment::systemEnvironment();

    const Ran check = runBatch({"check", "--layout", path, "--data", csv}, env);
    QVERIFY2(check.exitCode == 0, qPrintable(check.describe()));
    const QStringList lines = check.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    QVERIFY2(lines.at(0).startsWith(QStringLiteral("Warning: Line 1's face 华文行楷 is not "
                                                   "installed: ")) &&
                 lines.at(0).endsWith(" is drawn in its place"),
             qPrintable(check.out));
    QCOMPARE(lines.at(1), QStringLiteral("Record 1 (data line 2): warning: Line 2's field {奖项} "
                                         "is empty"));
    QCOMPARE(lines.at(2), QStringLiteral("2 record(s) checked, 0 bad, warnings: 2"));

    const Ran printed = runBatch({"print", "--layout", path, "--data", csv, "--pdf", pdf}, env);
    QVERIFY2(printed.exitCode == 0, qPrintable(printed.describe()));
    QVERIFY2(printed.err.contains("velmora-batch: Record 1 (data line 2): warning: Line 2's field "
                                  "{奖项} is empty"),
             qPrintable(printed.err));
    QCOMPARE(TestSupport::pdfWords(pdf).size(), 2);

    QFile::remove(pdf);
    const Ran strict =
        runBatch({"print", "--layout", path, "--data", csv, "--pdf", pdf, "--strict"}, env);
    QCOMPARE(strict.exitCode, 1);
    QVERIFY2(
        strict.err.trimmed().endsWith("velmora-batch: Nothing printed: 2 warning(s), and --strict"),
        qPrintable(strict.err));
    QVERIFY(!QFile::exists(pdf));
    const Ran strictCheck = runBatch({"check", "--layout", path, "--data", csv, "--strict"}, env);
    QCOMPARE(strictCheck.exitCode, 1);
}

void TestCardCheckE2e::itemsPastThePrintableAreaOrOffTheirCard()
{
    // Three QR codes of the 学号: past the right edge, above the top margin,
    // and well inside.
    const QString path = m_dir.filePath("items.ini");
    const QString item = QStringLiteral("item0%1=qr\nitem0%1x=%2\nitem0%1y=%3\nitem0%1width=20\n"
                                        "item0%1height=20\nitem0%1text={学号}\n");
    writeLayout(path, line(1, "20", "100", QStringLiteral("{姓名}")),
                item.arg(1).arg("195", "30") + item.arg(2).arg("20", "50") +
                    item.arg(3).arg("60", "1"));
    const QString csv = m_dir.filePath("items.csv");
    TestSupport::writeFile(csv, "姓名,学号\n张三,S001\n");
    const auto env = QProcessEnvironment::systemEnvironment();
    const Ran ran = runBatch(
        {"check", "--layout", path, "--data", csv, "--pdf", m_dir.filePath("items.pdf")}, env);
    QCOMPARE(ran.exitCode, 1);

    // The PDF's printable area, in millimetres: X counts from its left edge,
    // Y from the paper's top.
    QtPrinter printer;
    printer.qprinter().setOutputFileName(m_dir.filePath("unused.pdf"));
    const QRectF area = printer.qprinter().pageLayout().paintRect(QPageLayout::Millimeter);
    QVERIFY(area.top() > 1);
    QMap<int, QPair<QString, double>> flagged;
    const QRegularExpression bad(QStringLiteral(
        "^Record 1 \\(data line 2\\): Item (\\d+)'s QR code runs (\\d+\\.\\d) mm past the "
        "printable area's (\\w+) edge and is cut off there: \"S001\"$"));
    for (const QString &l : ran.out.split(u'\n', Qt::SkipEmptyParts))
        if (const auto m = bad.match(l); m.hasMatch())
            flagged[m.captured(1).toInt()] = {m.captured(3), m.captured(2).toDouble()};
    QCOMPARE(flagged.keys(), (QList<int>{1, 3}));
    QCOMPARE(flagged[1].first, QStringLiteral("right"));
    QVERIFY2(qAbs(flagged[1].second - (195 + 20 - area.width())) <= 0.15, qPrintable(ran.out));
    QCOMPARE(flagged[3].first, QStringLiteral("top"));
    QVERIFY2(qAbs(flagged[3].second - (area.top() - 1)) <= 0.15, qPrintable(ran.out));
    QVERIFY2(ran.out.trimmed().endsWith("1 record(s) checked, 1 bad"), qPrintable(ran.out));
    // Nothing is printed of a card the check refuses.
    const QString pdf = m_dir.filePath("items-printed.pdf");
    const Ran printed = runBatch({"print", "--layout", path, "--data", csv, "--pdf", pdf}, env);
    QCOMPARE(printed.exitCode, 1);
    QVERIFY2(printed.err.contains("Item 1's QR code runs "), qPrintable(printed.err));
    QVERIFY(!QFile::exists(pdf));

    // Moved inside, the same codes pass.
    writeLayout(path, line(1, "20", "100", QStringLiteral("{姓名}")),
                item.arg(1).arg("150", "30") + item.arg(2).arg("20", "50") +
                    item.arg(3).arg("60", "30"));
    const Ran inside = runBatch(
        {"check", "--layout", path, "--data", csv, "--pdf", m_dir.filePath("items.pdf")}, env);
    QVERIFY2(inside.exitCode == 0, qPrintable(inside.describe()));

    // On a sheet of business cards a code that runs past its card's right
    // edge would print on the card beside it, though the paper has room.
    writeLayout(path, line(1, "5", "5", QStringLiteral("{姓名}")),
                QStringLiteral("sheet=a4-cards-90x54\n") + item.arg(1).arg("80", "10"));
    const Ran sheet = runBatch(
        {"check", "--layout", path, "--data", csv, "--pdf", m_dir.filePath("items.pdf")}, env);
    QCOMPARE(sheet.exitCode, 1);
    QVERIFY2(sheet.out.contains(QStringLiteral(
                 "Record 1 (data line 2): Item 1's QR code runs 10.0 mm past its card's right "
                 "edge and would print on the sheet beside the card: \"S001\"")),
             qPrintable(sheet.describe()));
    QVERIFY2(!sheet.out.contains("printable area"), qPrintable(sheet.out));
}

void TestCardCheckE2e::aLineOffItsCardOnASheet()
{
    // Business cards of 90 mm: line 2 starts 70 mm in and runs on to the
    // card beside it, though the paper has room; line 1 is inside.
    const QString path = m_dir.filePath("sheetlines.ini");
    const QString text = QStringLiteral("超出卡片的一行");
    const QString config = line(1, "5", "5", QStringLiteral("{姓名}")) + line(2, "70", "20", text);
    writeLayout(path, config, QStringLiteral("sheet=a4-cards-90x54\n"));
    const QString csv = m_dir.filePath("sheetlines.csv");
    TestSupport::writeFile(csv, "姓名\n张三\n");
    const Ran ran = runBatch(
        {"check", "--layout", path, "--data", csv, "--pdf", m_dir.filePath("sheetlines.pdf")},
        QProcessEnvironment::systemEnvironment());
    QCOMPARE(ran.exitCode, 1);
    const QRegularExpression off(
        QStringLiteral("^Record 1 \\(data line 2\\): Line 2 runs (\\d+\\.\\d) mm past its "
                       "card's right edge and would print on the sheet beside the card: \"%1\"$")
            .arg(text));
    QStringList flagged;
    double mm = 0;
    for (const QString &l : ran.out.split(u'\n', Qt::SkipEmptyParts)) {
        if (!l.startsWith(QLatin1String("Record ")))
            continue;
        flagged << l;
        if (const auto m = off.match(l); m.hasMatch())
            mm = m.captured(1).toDouble();
    }
    QCOMPARE(flagged.size(), 1);
    QVERIFY2(mm > 0, qPrintable(ran.describe()));

    // The same line on a card a page: its words end as far past 90 mm from
    // the card's corner, the printable area's, as the check says, within
    // what a glyph's cell holds beyond its ink.
    // Line 1 stays: its face is what line 2 is shifted by.
    const TCardLayout card = LoadLayout(path);
    QRectF printable;
    const PdfPage page = printedPage(card, m_dir.filePath("sheetlines-page.pdf"), printable);
    QRectF cell;
    for (const TestSupport::PdfWord &word : page.words)
        if (text.contains(word.text))
            cell = cell.isNull() ? word.cell : cell.united(word.cell);
    QVERIFY(!cell.isNull());
    const double past = (cell.right() - printable.left()) / PointsPerMm - 90;
    QVERIFY2(qAbs(mm - past) <= 1.0,
             qPrintable(QStringLiteral("%1 said, %2 on the page").arg(mm).arg(past)));

    // Without the sheet the card is the page, and the same line fits on it.
    writeLayout(path, config);
    const Ran alone = runBatch(
        {"check", "--layout", path, "--data", csv, "--pdf", m_dir.filePath("sheetlines.pdf")},
        QProcessEnvironment::systemEnvironment());
    QVERIFY2(alone.exitCode == 0, qPrintable(alone.describe()));
}

void TestCardCheckE2e::facesAreWarnedOfAlikeInEveryLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("face");
    QTest::addColumn<bool>("warned");
    // Under a Chinese locale the font system names a family in Chinese
    // (文泉驿正黑), which is still the face 黑体 stands for.
    for (const char *locale : {"C.UTF-8", "zh_CN.UTF-8"}) {
        for (const char *face : {"宋体", "黑体", "SimHei", "Arial"})
            QTest::addRow("%s under %s is its stand-in, no warning", face, locale)
                << QString::fromLatin1(locale) << QString::fromUtf8(face) << false;
        QTest::addRow("a face that is not installed under %s is warned of", locale)
            << QString::fromLatin1(locale) << QStringLiteral("华文行楷") << true;
    }
}

void TestCardCheckE2e::facesAreWarnedOfAlikeInEveryLanguage()
{
    QFETCH(QString, locale);
    QFETCH(QString, face);
    QFETCH(bool, warned);
    const QString path = m_dir.filePath("stand-in.ini");
    writeLayout(path, line(1, "30", "100", QStringLiteral("{姓名} Zhang"), face));
    const QString csv = m_dir.filePath("stand-in.csv");
    TestSupport::writeFile(csv, "姓名\n张三\n");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LANG", locale);
    env.insert("LC_ALL", locale);
    const Ran check = runBatch({"check", "--layout", path, "--data", csv}, env);
    QVERIFY2(check.exitCode == 0, qPrintable(check.describe()));
    // The count, in either language, after the face's warning if there is one.
    QVERIFY2(check.out.count(u'\n') == (warned ? 2 : 1) && check.out.contains(face) == warned,
             qPrintable(check.out));
}

QTEST_MAIN(TestCardCheckE2e)
#include "test_cardcheck_e2e.moc"
