// velmora-batch prints a batch of badges with QR codes, barcodes, photos and
// card numbers into a PDF file; the page is rasterised at 600 dpi and every
// code read back with zbarimg must be its record's value.
#include "BatchRun.h"
#include "CodeReader.h"
#include "FaceNames.h"
#include "Gbk.h"
#include "PdfPages.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using TestSupport::pdfOnlyEnvironment;
using TestSupport::Ran;
using TestSupport::readCodes;
using TestSupport::runBatch;

namespace {

// The roster, the number of pages and the last card number depend on this: counting from 41, card
// 100 is 0140, which the test below has written out.
constexpr int Records = 100;

// A badge: the name, the card's number, a QR code and a Code 128 of the
// student number, an EAN-13 of the library number, and the photo.
const QString Layout = QStringLiteral("[config]\n"
                                      "xoffset=0\nyoffset=0\n"
                                      "line01=0\nline02=1\nline03=1\n"
                                      "x02=20\ny02=75\nw02={姓名}\n"
                                      "x03=20\ny03=85\nw03=No. {序号:0000}\n"
                                      "fontname2=宋体\nfontsize2=14\n"
                                      "fontname3=宋体\nfontsize3=10\n"
                                      "[velmora]\n"
                                      "serialstart=41\n"
                                      "item01=qr\nitem01x=20\nitem01y=20\nitem01width=30\n"
                                      "item01height=30\nitem01text={学号}\nitem01level=Q\n"
                                      "item02=code128\nitem02x=60\nitem02y=20\nitem02width=70\n"
                                      "item02height=15\nitem02text={学号}\n"
                                      "item03=ean13\nitem03x=60\nitem03y=40\nitem03width=40\n"
                                      "item03height=20\nitem03text={书号}\n"
                                      "item04=photo\nitem04x=140\nitem04y=20\nitem04width=25\n"
                                      "item04height=35\nitem04text=照片/{学号}.png\n"
                                      "item04fit=fill\n");

QString studentNumber(int k)
{
    // Capitals, digits and signs, and a longer one now and then, so that the
    // codes are of several sizes.
    return QStringLiteral("VM-2026-%1%2")
        .arg(k, 4, 10, QLatin1Char('0'))
        .arg(k % 7 == 0 ? "-EXAM+B" : "");
}

// Twelve digits; the print job works out the thirteenth.
QString libraryNumber(int k)
{
    // Record 1 gives 69 and 1000007919, that is 691000007919. The second part must stay at ten
    // digits, or the number is no longer twelve long.
    return QStringLiteral("69%1").arg(qint64(1000000000) + k * 7919, 10, 10, QLatin1Char('0'));
}

// The EAN check digit, written out here from the symbology's rule: weights
// 1, 3, 1, 3... from the left.
QString withCheckDigit(const QString &twelve)
{
    // For 691000007919 the sum is 6 + 27 + 1 + 7 + 27 + 1 + 27 = 96, so the check digit is 4.
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += twelve.at(i).digitValue() * (i % 2 == 0 ? 1 : 3);
    // The outer remainder turns the 10 that comes from a sum ending in 0 into a 0.
    return twelve + QString::number((10 - sum % 10) % 10);
}

} // namespace

// initTestCase writes the badge layout, the roster and the photos once into m_dir. The first test
// prints them all; the second uses the same layout and photos with faulty data of its own; the
// last has a layout of its own and no data.
class TestCodesE2e : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyCodeReadsAsItsRecord();
    void checkNamesTheRecordOfABadCode();
    void numberedCardsWithoutData_data();
    void numberedCardsWithoutData();

private:
    QTemporaryDir m_dir;
};

void TestCodesE2e::initTestCase()
{
    FaceNames::install();
    QVERIFY2(QFileInfo(qEnvironmentVariable("VELMORA_BATCH_BINARY")).isExecutable(),
             "VELMORA_BATCH_BINARY");
    // Looked for beforehand, so that a missing tool is reported by name and not as a hundred
    // unreadable codes.
    QVERIFY2(!QStandardPaths::findExecutable("zbarimg").isEmpty(), "zbarimg (zbar-tools)");
    QVERIFY(m_dir.isValid());
    QDir dir(m_dir.path());
    QVERIFY(dir.mkdir("config") && dir.mkdir("照片"));
    // The layout is stored in GBK and the roster below in UTF-8, so the batch has to read each in
    // its own encoding.
    TestSupport::writeFile(m_dir.filePath("card.ini"), Gbk::encode(Layout));
    QString csv = QStringLiteral("姓名,学号,书号\n");
    for (int k = 1; k <= Records; ++k) {
        csv += QStringLiteral("学生%1,%2,%3\n").arg(k).arg(studentNumber(k), libraryNumber(k));
        // A portrait of its own for each: a head and shoulders in a colour.
        QImage photo(120, 160, QImage::Format_RGB32);
        // Steps of 37 degrees share no factor with 360, so no two of the hundred photos have the
        // same hue.
        photo.fill(QColor::fromHsv(k * 37 % 360, 60, 230));
        QPainter painter(&photo);
        painter.setBrush(QColor(70, 70, 90));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRect(35, 25, 50, 60));
        // The ellipse reaches down to 205 in an image 160 high; what is left of it looks like
        // shoulders.
        painter.drawEllipse(QRect(10, 95, 100, 110));
        // The painter has to let go of the image before it is saved.
        painter.end();
        QVERIFY(photo.save(m_dir.filePath("照片/" + studentNumber(k) + ".png")));
    }
    TestSupport::writeFile(m_dir.filePath("roster.csv"), csv.toUtf8());
}

void TestCodesE2e::everyCodeReadsAsItsRecord()
{
    const QString pdf = m_dir.filePath("badges.pdf");
    const Ran ran = runBatch({"print", "--layout", m_dir.filePath("card.ini"), "--data",
                              m_dir.filePath("roster.csv"), "--pdf", pdf},
                             pdfOnlyEnvironment(m_dir));
    QVERIFY2(ran.exitCode == 0, qPrintable(ran.describe()));

    // The badge's part of each page, 600 dpi: 180 x 70 mm from the corner.
    QProcess render;
    // 180 mm at 600 dpi are 4252 pixels and 70 mm are 1654. That takes in all the codes and the
    // photo, which ends at 165 mm across and 55 mm down, but not the two text lines at 75 and 85
    // mm.
    render.start("pdftoppm", {"-r", "600", "-gray", "-png", "-x", "0", "-y", "0", "-W", "4252",
                              "-H", "1654", pdf, m_dir.filePath("page")});
    QVERIFY(render.waitForFinished(600000) && render.exitCode() == 0);
    // pdftoppm pads the page numbers with zeros to one width, so the order of names is the order
    // of pages.
    const QStringList pages = QDir(m_dir.path()).entryList({"page-*.png"}, QDir::Files, QDir::Name);
    QCOMPARE(pages.size(), Records);
    for (int k = 1; k <= Records; ++k) {
        QStringList wanted{"CODE-128:" + studentNumber(k),
                           "EAN-13:" + withCheckDigit(libraryNumber(k)),
                           "QR-Code:" + studentNumber(k)};
        // Sorted, so that the order in which the codes stand on the badge does not matter. The
        // whole lists are compared: a code too many fails as well as one missing.
        wanted.sort();
        QCOMPARE(readCodes(m_dir.filePath(pages.at(k - 1))), wanted);
    }
    // The card numbers run from the layout's first.
    const QList<TestSupport::PdfPage> words = TestSupport::pdfWords(pdf);
    QCOMPARE(words.size(), Records);
    // The layout has a space after "No.", so the number is a word of its own, filled up to four
    // digits.
    QVERIFY(std::any_of(words.first().words.begin(), words.first().words.end(),
                        [](const TestSupport::PdfWord &w) { return w.text == "0041"; }));
    QVERIFY(std::any_of(words.last().words.begin(), words.last().words.end(),
                        [](const TestSupport::PdfWord &w) { return w.text == "0140"; }));
}

void TestCodesE2e::checkNamesTheRecordOfABadCode()
{
    // Letters in the EAN of record 2, and the photo of record 3 missing.
    QString csv = QStringLiteral("姓名,学号,书号\n");
    csv += QStringLiteral("甲,%1,%2\n").arg(studentNumber(1), libraryNumber(1));
    // Thirteen characters, so the length is right and only the letter can be the reason for the
    // refusal.
    csv += QStringLiteral("乙,%1,69A0000000001\n").arg(studentNumber(2));
    csv += QStringLiteral("丙,VM-NO-PHOTO,%1\n").arg(libraryNumber(3));
    TestSupport::writeFile(m_dir.filePath("bad.csv"), csv.toUtf8());
    const QString pdf = m_dir.filePath("bad.pdf");
    const Ran ran = runBatch({"print", "--layout", m_dir.filePath("card.ini"), "--data",
                              m_dir.filePath("bad.csv"), "--pdf", pdf},
                             pdfOnlyEnvironment(m_dir));
    QCOMPARE(ran.exitCode, 1);
    QVERIFY2(ran.err.contains("Record 2 (data line 3): Item 3's EAN-13 barcode cannot code "
                              "\"69A0000000001\": an EAN-13 is 12 or 13 digits"),
             qPrintable(ran.describe()));
    QVERIFY2(ran.err.contains("Record 3 (data line 4): Item 4's picture " +
                              m_dir.filePath("照片/VM-NO-PHOTO.png") + " does not exist"),
             qPrintable(ran.describe()));
    // Record 1 is good, yet it must not be printed when others in the batch are bad.
    QVERIFY(!QFileInfo::exists(pdf));
}

void TestCodesE2e::numberedCardsWithoutData_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("numbers");
    QTest::newRow("three certificates from the layout's 41")
        << QStringList{"--count", "3"} << QStringList{"No.0041", "No.0042", "No.0043"};
    // The option must win over the serialstart=41 in the layout.
    QTest::newRow("two from 2026, given on the command line")
        << QStringList{"--count", "2", "--serial-start", "2026"}
        << QStringList{"No.2026", "No.2027"};
}

void TestCodesE2e::numberedCardsWithoutData()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, numbers);
    // A certificate of a number and the number's QR code, and nothing else.
    const QString layout = QStringLiteral("[config]\nline01=0\nline02=1\nx02=20\ny02=20\n"
                                          "w02=No.{序号:0000}\n[velmora]\nserialstart=41\n"
                                          "item01=qr\nitem01x=20\nitem01y=30\nitem01width=20\n"
                                          "item01height=20\nitem01text=CERT-{序号}\n");
    TestSupport::writeFile(m_dir.filePath("numbered.ini"), Gbk::encode(layout));
    const QString pdf = m_dir.filePath("numbered.pdf");
    // Both rows print to this name; with the old file gone, the pages read below can only be this
    // run's.
    QFile::remove(pdf);
    const Ran ran = runBatch(
        QStringList{"print", "--layout", m_dir.filePath("numbered.ini"), "--pdf", pdf} + options,
        pdfOnlyEnvironment(m_dir));
    QVERIFY2(ran.exitCode == 0, qPrintable(ran.describe()));
    const QList<TestSupport::PdfPage> pages = TestSupport::pdfWords(pdf);
    QCOMPARE(pages.size(), numbers.size());
    for (qsizetype k = 0; k < pages.size(); ++k) {
        // There is no space in "No.0041", so it is read as one word, and it must be the only one
        // on its page.
        QCOMPARE(pages.at(k).words.size(), 1);
        QCOMPARE(pages.at(k).words.first().text, numbers.at(k));
    }
    // Each page's QR code holds its own number.
    QProcess render;
    // 1500 pixels at 600 dpi are 63.5 mm, enough for the code, which ends at 40 mm across and 50
    // mm down.
    render.start("pdftoppm", {"-r", "600", "-gray", "-png", "-x", "0", "-y", "0", "-W", "1500",
                              "-H", "1500", pdf, m_dir.filePath("numbered")});
    QVERIFY(render.waitForFinished(120000) && render.exitCode() == 0);
    const QStringList files =
        QDir(m_dir.path()).entryList({"numbered-*.png"}, QDir::Files, QDir::Name);
    QCOMPARE(files.size(), numbers.size());
    for (qsizetype k = 0; k < files.size(); ++k) {
        // The code's text has no format for the number, so it holds no leading zeros: "No.0041"
        // loses its first three characters, 0041 becomes 41, and the code must read CERT-41.
        QCOMPARE(readCodes(m_dir.filePath(files.at(k))),
                 QStringList{"QR-Code:CERT-" + QString::number(numbers.at(k).mid(3).toInt())});
        // The next row prints fewer pages; an image left from this one would be counted with its
        // own.
        QFile::remove(m_dir.filePath(files.at(k)));
    }
}

QTEST_MAIN(TestCodesE2e)
#include "test_codes_e2e.moc"
