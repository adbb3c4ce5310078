// velmora-batch on workbooks whose cells have number formats
// (tests/data/formats/make-formats.py writes them): each card prints a value
// as the sheet shows it, {field:raw} the value in its plain form, and an ID
// number stored as a number, which has lost its last digits, makes the check
// name the records and prints nothing.
#include "BatchRun.h"
#include "FaceNames.h"
#include "PdfPages.h"
#include "TestSupport.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using TestSupport::pdfOnlyEnvironment;
using TestSupport::PdfPage;
using TestSupport::Ran;
using TestSupport::runBatch;

// Runs the batch program's check and print commands on two workbooks and compares exit codes,
// output streams and printed words with texts written out here. The set-up step puts the layout in
// one temporary folder; the tests after it read the layout from there and send their PDFs there.
// One test reads the words back from a PDF, page by page. The other runs once per data row, for
// check and for print, and expects a refusal and no PDF.
class TestFormatsE2e : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cellsPrintAsTheSheetShowsThem();
    void numberThatLostItsDigitsPrintsNothing_data();
    void numberThatLostItsDigitsPrintsNothing();

private:
    QString workbook(const QString &name) const
    {
        return TestSupport::dataPath(QStringLiteral("formats/") + name);
    }

    // Shared by the tests and removed with the test object: it holds the card.ini they read and
    // the PDFs they ask for.
    QTemporaryDir m_dir;
};

// A card of three lines: the person, the formatted cell, and its plain form.
const QString LayoutText = QStringLiteral("[config]\n"
                                          "xoffset=0\nyoffset=0\n"
                                          "line01=1\nline02=1\nline03=1\n"
                                          "x01=20\ny01=20\nw01={Row}\n"
                                          "x02=20\ny02=40\nw02={Shown}\n"
                                          "x03=20\ny03=60\nw03={Shown:raw}\n"
                                          "fontname1=宋体\nfontsize1=16\n"
                                          "fontname2=宋体\nfontsize2=16\n"
                                          "fontname3=宋体\nfontsize3=16\n");

void TestFormatsE2e::initTestCase()
{
    FaceNames::install();
    // Qt Test calls initTestCase before the tests, which depend on it: they pass card.ini from
    // this folder to --layout.
    TestSupport::prepareBatchFolder(m_dir, LayoutText);
}

void TestFormatsE2e::cellsPrintAsTheSheetShowsThem()
{
    // Both commands get the same layout and data, so check judges the very records that print then
    // puts on pages.
    const QStringList data{"--layout", m_dir.filePath("card.ini"), "--data",
                           workbook("certificates.xlsx")};
    const Ran check = runBatch(QStringList{"check"} + data, pdfOnlyEnvironment(m_dir));
    QVERIFY2(check.exitCode == 0, qPrintable(check.describe()));
    QCOMPARE(check.out, QStringLiteral("4 record(s) checked, 0 bad\n"));

    const QString pdf = m_dir.filePath("certificates.pdf");
    const Ran print = runBatch(QStringList{"print"} + data + QStringList{"--pdf", pdf},
                               pdfOnlyEnvironment(m_dir));
    QVERIFY2(print.exitCode == 0, qPrintable(print.describe()));
    const QList<PdfPage> pages = TestSupport::pdfWords(pdf);
    // One page per record. A failed QCOMPARE returns from the test, so the loop below cannot ask
    // for a page that is not there.
    QCOMPARE(pages.size(), 4);
    // One list per record, its words in the order of the layout's lines: Row, Shown, Shown:raw.
    // The zeros of 000123 belong to the number format, so its plain form is 123; the plain form of
    // 13:45 gains the seconds.
    const QList<QStringList> expected{{"张三", "¥1,234.50", "1234.5"},
                                      {"李四", "2026年12月18日", "2026-12-18"},
                                      {"王五", "13:45", "13:45:00"},
                                      {"赵六", "000123", "123"}};
    for (int k = 0; k < 4; ++k) {
        QStringList words;
        for (const auto &word : pages.at(k).words)
            words << word.text;
        // Whole lists are compared, so an extra word, another order or a date split in two fails
        // as well.
        QCOMPARE(words, expected.at(k));
    }
}

void TestFormatsE2e::numberThatLostItsDigitsPrintsNothing_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    const QString tail = QStringLiteral(
        ", which has more than 15 digits: the spreadsheet keeps only 15, so its last digits are "
        "lost. Format the column as text in the spreadsheet and type the numbers again\n");
    const QString bad =
        "Record 1 (data line 2): The field {Shown} in line 2's text holds the number "
        "110101200001011000" +
        tail +
        "Record 2 (data line 3): The field {Shown} in line 2's text holds the number "
        "440106200801011260" +
        tail;
    // Which sheet is read comes first.
    const QString sheet =
        "velmora-batch: Records from the sheet \"Formats\" of " + workbook("id-number.xlsx") + "\n";
    QTest::newRow("check names each record, the field and the number")
        << "check" << bad + "2 record(s) checked, 2 bad\n"
        << sheet + QStringLiteral(
                       "velmora-batch: No CUPS printer to ask for its paper: A4 with margins "
                       "of 12 points (4.2 mm) stands in for it\n");
    // print names the same records on standard error, where each line carries the program's name.
    // replace() changes its string in place, so it works on a copy of bad; sheet stays out of it,
    // since its "Records" already follows a prefix.
    QTest::newRow("print stops before the first page")
        << "print" << QString()
        << sheet + QString(bad).replace("Record", "velmora-batch: Record") +
               "velmora-batch: Nothing printed: 2 record(s) cannot be printed\n";
}

void TestFormatsE2e::numberThatLostItsDigitsPrintsNothing()
{
    QFETCH(QString, command);
    QFETCH(QString, out);
    QFETCH(QString, err);

    const QString pdf = m_dir.filePath("id.pdf");
    QStringList arguments{command, "--layout", m_dir.filePath("card.ini"), "--data",
                          workbook("id-number.xlsx")};
    if (command == QLatin1StringView("print"))
        arguments << "--pdf" << pdf;
    const Ran ran = runBatch(arguments, pdfOnlyEnvironment(m_dir));
    QCOMPARE(ran.exitCode, 1);
    QCOMPARE(ran.out, out);
    QCOMPARE(ran.err, err);
    // A refused run must not leave even an empty PDF behind.
    QVERIFY(!QFileInfo::exists(pdf));
}

QTEST_GUILESS_MAIN(TestFormatsE2e)
#include "test_formats_e2e.moc"
