// velmora-batch on a class list with a title above its field names
// (tests/data/header/make-header.py writes it, as a spreadsheet saves it):
// --header-row reads the names from the row given, without it the title is
// refused with the option to give, and dates typed as text print as dates.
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

// Runs the batch program on one class list kept as CSV, XLSX and ODS, whose first row is a title
// and whose second row names the fields. The tests that succeed take the same arguments through
// check, print and preview and read the printed words back from the PDF. The others compare the
// whole error text for header rows that cannot be used, or that are given without data. The card
// layout is written once into a temporary folder before them.
class TestHeaderRowE2e : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void printsFromTheRowGiven_data();
    void printsFromTheRowGiven();
    void refusesWhatItCannotRead_data();
    void refusesWhatItCannotRead();
    void needsData_data();
    void needsData();

private:
    // Gives the path used both as the --data argument and in the expected messages, so the two
    // agree to the letter.
    static QString data(const QString &name)
    {
        return TestSupport::dataPath(QStringLiteral("header/") + name);
    }

    // Holds card.ini, written by initTestCase, and the PDFs and pictures of the runs; it goes when
    // the test object does.
    QTemporaryDir m_dir;
};

// A card of three lines: the name, the school (whose name in the file has a
// blank after it) and the date in words.
const QString LayoutText = QStringLiteral("[config]\n"
                                          "xoffset=0\nyoffset=0\n"
                                          "line01=1\nline02=1\nline03=1\n"
                                          "x01=20\ny01=20\nw01={姓名}\n"
                                          "x02=20\ny02=40\nw02={学校}\n"
                                          "x03=20\ny03=60\nw03={日期:yyyy年M月d日}\n"
                                          "fontname1=宋体\nfontsize1=16\n"
                                          "fontname2=宋体\nfontsize2=16\n"
                                          "fontname3=宋体\nfontsize3=16\n");

const QString NoPrinter = QStringLiteral(
    "velmora-batch: No CUPS printer to ask for its paper: A4 with margins of 12 points (4.2 mm) "
    "stands in for it\n");

void TestHeaderRowE2e::initTestCase()
{
    FaceNames::install();
    // The later tests take card.ini from this folder, so this must come before them; Qt Test sees
    // to that by the name initTestCase.
    TestSupport::prepareBatchFolder(m_dir, LayoutText);
}

void TestHeaderRowE2e::printsFromTheRowGiven_data()
{
    // The file is the only column: whatever the format, the records and the printed words must be
    // the same.
    QTest::addColumn<QString>("file");
    QTest::newRow("a CSV file as a spreadsheet exports it") << "title.csv";
    QTest::newRow("an XLSX workbook saved by an office suite") << "title.xlsx";
    QTest::newRow("an ODS spreadsheet saved by an office suite") << "title.ods";
}

void TestHeaderRowE2e::printsFromTheRowGiven()
{
    QFETCH(QString, file);
    // Row 2 names the fields, so the records start at row 3. The CSV file has 5 rows, which leaves
    // 3 records, the count check must report.
    const QStringList arguments{
        "--layout", m_dir.filePath("card.ini"), "--data", data(file), "--header-row", "2"};
    const Ran check = runBatch(QStringList{"check"} + arguments, pdfOnlyEnvironment(m_dir));
    QVERIFY2(check.exitCode == 0, qPrintable(check.describe()));
    QCOMPARE(check.out, QStringLiteral("3 record(s) checked, 0 bad\n"));

    // completeBaseName drops only the last suffix, so title.csv, title.xlsx and title.ods share
    // title.pdf, each run writing over the one before. That is why print's exit code is tested
    // before the PDF is read.
    const QString pdf = m_dir.filePath(QFileInfo(file).completeBaseName() + ".pdf");
    const Ran print = runBatch(QStringList{"print"} + arguments + QStringList{"--pdf", pdf},
                               pdfOnlyEnvironment(m_dir));
    QVERIFY2(print.exitCode == 0, qPrintable(print.describe()));
    const QList<PdfPage> pages = TestSupport::pdfWords(pdf);
    // M and d print without a leading zero, so January 5 is 1月5日, while December 18 keeps both of
    // its two-figure numbers.
    const QList<QStringList> expected{{"张三", "第一中学", "2026年1月5日"},
                                      {"李四", "第二中学", "2026年12月18日"},
                                      {"王五", "第三中学", "2026年3月8日"}};
    // Compared first, since a failure here returns before the loop asks for a page past the end.
    QCOMPARE(pages.size(), expected.size());
    for (qsizetype k = 0; k < expected.size(); ++k) {
        QStringList words;
        for (const auto &word : pages.at(k).words)
            words << word.text;
        QCOMPARE(words, expected.at(k));
    }

    const QString png = m_dir.filePath(QFileInfo(file).completeBaseName() + ".png");
    // Records are numbered from 1 without the title and header rows: record 3 is the last one, in
    // row 5 of the file.
    const Ran preview =
        runBatch(QStringList{"preview"} + arguments + QStringList{"--record", "3", "-o", png},
                 pdfOnlyEnvironment(m_dir));
    QVERIFY2(preview.exitCode == 0, qPrintable(preview.describe()));
    // QFileInfo gives size 0 for a file that does not exist, so this one test covers both no
    // picture and an empty one.
    QVERIFY(QFileInfo(png).size() > 0);
}

void TestHeaderRowE2e::refusesWhatItCannotRead_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("err"); // %1 is the data file

    // With no option given, a single value in row 1 above the names in row 2 is refused, and the
    // message gives the row to ask for.
    QTest::newRow("a CSV file's title without --header-row")
        << "title.csv" << QStringList()
        << "velmora-batch: %1: row 1 holds only \"2026 届学生获奖名单\", which looks like a title "
           "above the field names in row 2; give --header-row 2 to read the field names from "
           "there\n";
    // A workbook's message also names the sheet, here itself called title.
    QTest::newRow("an XLSX workbook's title without --header-row")
        << "title.xlsx" << QStringList()
        << "velmora-batch: %1, sheet title: row 1 holds only \"2026 届学生获奖名单\", which "
           "looks like a title above the field names in row 2; give --header-row 2 to read the "
           "field names from there\n";
    // Asking for row 1 outright turns the title check off: the title becomes the only field name,
    // and the run then stops at the layout's first field, 姓名.
    QTest::newRow("--header-row 1 reads the title as the header, which names none of the layout's "
                  "fields")
        << "title.xlsx" << QStringList{"--header-row", "1"}
        << "velmora-batch: Records from the sheet \"title\" of %1\n"
           "velmora-batch: Unknown field {姓名} in line 1's text; the data's fields are: 2026 "
           "届学生获奖名单\n";
    // Row 9 is compared with the rows the file has: 5, made up of title, names and three records.
    QTest::newRow("a row past the end of a CSV file")
        << "title.csv" << QStringList{"--header-row", "9"}
        << "velmora-batch: %1 has only 5 rows: no row 9 to name the fields\n";
    QTest::newRow("a row past the end of a sheet")
        << "title.ods" << QStringList{"--header-row", "9"}
        << "velmora-batch: %1, sheet title: no row 9 to name the fields: the sheet's last row "
           "with a value is row 5\n";
    // A Chinese numeral is not taken as a number, even though 二 means 2. The message is about the
    // option alone, so it holds no %1.
    QTest::newRow("a row that is no number")
        << "title.csv" << QStringList{"--header-row", "二"}
        << "velmora-batch: --header-row takes a row's number from 1, not \"二\"\n";
    QTest::newRow("row 0") << "title.csv" << QStringList{"--header-row", "0"}
                           << "velmora-batch: --header-row takes a row's number from 1, not "
                              "\"0\"\n";
}

void TestHeaderRowE2e::refusesWhatItCannotRead()
{
    QFETCH(QString, file);
    QFETCH(QStringList, options);
    QFETCH(QString, err);
    const QString pdf = m_dir.filePath("refused.pdf");
    // The header is read before a record is judged or printed, so both commands must refuse with
    // the same words.
    for (const QString command : {"check", "print"}) {
        QStringList arguments{command, "--layout", m_dir.filePath("card.ini"), "--data",
                              data(file)};
        if (command == QLatin1StringView("print"))
            arguments << "--pdf" << pdf;
        const Ran ran = runBatch(arguments + options, pdfOnlyEnvironment(m_dir));
        QCOMPARE(ran.exitCode, 1);
        // Not even check's count of records appears, because the run ends before there are records
        // to count.
        QCOMPARE(ran.out, QString());
        // arg() warns when a text has no place marker, so the path is put in only where the row's
        // message has %1.
        QCOMPARE(ran.err, err.contains(u"%1") ? err.arg(data(file)) : err);
        QVERIFY(!QFileInfo::exists(pdf));
    }
}

// None of the rows gives --layout either; the message about --header-row must still be the one
// that is reported.
void TestHeaderRowE2e::needsData_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("print") << QStringList{"print", "--pdf", "x.pdf"};
    QTest::newRow("check") << QStringList{"check"};
    QTest::newRow("preview") << QStringList{"preview", "-o", "x.png"};
}

// A header row of no data is a mistake in the command, not a row to ignore.
void TestHeaderRowE2e::needsData()
{
    QFETCH(QStringList, arguments);
    const Ran ran =
        runBatch(arguments + QStringList{"--header-row", "2"}, pdfOnlyEnvironment(m_dir));
    QCOMPARE(ran.exitCode, 1);
    // The whole of standard error is compared, so no second complaint may follow.
    QCOMPARE(ran.err, QStringLiteral("velmora-batch: --header-row needs --data\n"));
}

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included after it.
QTEST_MAIN(TestHeaderRowE2e)
#include "test_headerrow_e2e.moc"
