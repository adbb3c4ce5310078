// velmora-batch printing badges with a QR code and a photo each, ten to an
// A4 sheet, into a PDF file: every card's place rasterised at 600 dpi, its QR
// code read back with zbarimg as its own record's value, the code's modules
// centred on the box the card's corner and the item's position give to
// within 0.1 mm, and the record's own photo in its card's photo box.
#include "BatchRun.h"
#include "CodeReader.h"
#include "FaceNames.h"
#include "PdfPages.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using TestSupport::pdfOnlyEnvironment;
using TestSupport::Ran;
using TestSupport::readCodes;
using TestSupport::runBatch;

namespace {

constexpr int Dpi = 600;
constexpr double PxPerMm = Dpi / 25.4;
constexpr double ToleranceMm = 0.1;
constexpr int Records = 10;

// The QR box (22 mm square, 52 mm in and 6 mm down on the card) and the
// photo box (20 x 26 mm at 6, 6 mm), both as the layout below writes them.
const QRectF QrBox(52, 6, 22, 22);
const QRectF PhotoBox(6, 6, 20, 26);

const QByteArray Layout = "[config]\nxoffset=0\nyoffset=0\n"
                          "line01=1\nx01=28\ny01=36\nw01={name}\n"
                          "fontname1=Arial\nfontsize1=10\n"
                          "[velmora]\nsheet=a4-badges-80x50\n"
                          "item01=qr\nitem01x=52\nitem01y=6\nitem01width=22\n"
                          "item01height=22\nitem01text={id}\nitem01level=M\n"
                          "item02=photo\nitem02x=6\nitem02y=6\nitem02width=20\n"
                          "item02height=26\nitem02text=photos/{id}.png\nitem02fit=fill\n";

// Of different lengths, so that the codes are of different sizes.
QString recordId(int k)
{
    return QStringLiteral("BADGE-%1%2")
        .arg(k, 3, 10, QLatin1Char('0'))
        .arg(k % 3 == 0 ? "-VISITOR-PASS" : "");
}

// A plain colour of its own for each record's photo.
QColor photoColour(int k)
{
    return QColor::fromHsv(k * 36 % 360, 200, 230);
}

// The rectangle of pixels of the page's mm rectangle at Dpi.
QRect pixelsOf(const QRectF &mm)
{
    return QRect(int(std::floor(mm.left() * PxPerMm)), int(std::floor(mm.top() * PxPerMm)),
                 int(std::ceil(mm.width() * PxPerMm)), int(std::ceil(mm.height() * PxPerMm)));
}

// Page page (from 1) of the PDF file, only the crop rectangle, at Dpi and
// without antialiasing, written to png; null when poppler fails.
QImage renderPlace(const QString &pdf, int page, const QRect &crop, const QString &png)
{
    if (!TestSupport::renderPdfPageTo(pdf, page, Dpi, png, crop, false))
        return {};
    return QImage(png).convertToFormat(QImage::Format_RGB32);
}

// The bounding box of the dark pixels of the picture, in mm from its corner
// at origin (mm of the page).
QRectF darkBox(const QImage &picture, const QPointF &originMm)
{
    int left = picture.width(), top = picture.height(), right = -1, bottom = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return {};
    return QRectF(originMm + QPointF(left, top) / PxPerMm,
                  QSizeF(right + 1 - left, bottom + 1 - top) / PxPerMm);
}

} // namespace

class TestBadgeSheetE2e : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyCodeAndPhotoOnItsCard_data();
    void everyCodeAndPhotoOnItsCard();
    void theReadmesBadgeSheet();
    void theReadmesExamTicket();

private:
    QTemporaryDir m_dir;
};

void TestBadgeSheetE2e::initTestCase()
{
    FaceNames::install();
    QVERIFY2(QFileInfo(qEnvironmentVariable("VELMORA_BATCH_BINARY")).isExecutable(),
             "VELMORA_BATCH_BINARY");
    QVERIFY2(!QStandardPaths::findExecutable("zbarimg").isEmpty(), "zbarimg (zbar-tools)");
    QVERIFY(m_dir.isValid());
    QDir dir(m_dir.path());
    QVERIFY(dir.mkdir("config") && dir.mkdir("photos"));
    TestSupport::writeFile(m_dir.filePath("badge.ini"), Layout);
    QByteArray csv = "id,name\n";
    for (int k = 1; k <= Records; ++k) {
        csv += recordId(k).toUtf8() + ",Person " + QByteArray::number(k) + "\n";
        QImage photo(120, 160, QImage::Format_RGB32);
        photo.fill(photoColour(k));
        QVERIFY(photo.save(m_dir.filePath("photos/" + recordId(k) + ".png")));
    }
    TestSupport::writeFile(m_dir.filePath("staff.csv"), csv);
}

void TestBadgeSheetE2e::everyCodeAndPhotoOnItsCard_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("pages");
    QTest::newRow("ten badges fill one sheet from its first place, two across and five down")
        << 1 << 1;
    QTest::newRow("from start position 3 the last two badges go to the second sheet's first "
                  "places")
        << 3 << 2;
}

void TestBadgeSheetE2e::everyCodeAndPhotoOnItsCard()
{
    QFETCH(int, start);
    QFETCH(int, pages);
    const QString pdf = m_dir.filePath("sheet.pdf");
    QFile::remove(pdf);
    const Ran ran = runBatch({"print", "--layout", m_dir.filePath("badge.ini"), "--data",
                              m_dir.filePath("staff.csv"), "--start-position",
                              QString::number(start), "--pdf", pdf},
                             pdfOnlyEnvironment(m_dir));
    QVERIFY2(ran.exitCode == 0, qPrintable(ran.describe()));

    for (int k = 1; k <= Records; ++k) {
        // The places of the stationery's published measures: 80 x 50 mm
        // cards 95 mm apart across, from 17.5 mm in and 23.5 mm down.
        const int place = (start - 1 + k - 1) % 10;
        const int page = (start - 1 + k - 1) / 10 + 1;
        QVERIFY(page <= pages);
        const QPointF corner(17.5 + place % 2 * 95, 23.5 + place / 2 * 50);
        const QString what =
            QStringLiteral("record %1 at place %2 of sheet %3").arg(k).arg(place + 1).arg(page);

        // The QR box with a margin round it, and nothing else of the card in it.
        const QRectF qrMm = QrBox.translated(corner);
        const QRect qrCrop = pixelsOf(qrMm.adjusted(-2, -2, 2, 2));
        const QString qrPng = m_dir.filePath(QStringLiteral("qr-%1.png").arg(k));
        const QImage qr = renderPlace(pdf, page, qrCrop, qrPng);
        QVERIFY2(!qr.isNull(), qPrintable(what));
        QCOMPARE(readCodes(qrPng), QStringList{"QR-Code:" + recordId(k)});
        const QRectF symbol = darkBox(qr, QPointF(qrCrop.topLeft()) / PxPerMm);
        QVERIFY2(!symbol.isNull(), qPrintable(what));
        const QPointF off = symbol.center() - qrMm.center();
        QVERIFY2(qAbs(off.x()) <= ToleranceMm && qAbs(off.y()) <= ToleranceMm,
                 qPrintable(what + QStringLiteral(": the code's middle is off by %1, %2 mm")
                                       .arg(off.x())
                                       .arg(off.y())));
        // Whole dots make the symbol a little smaller than its box, never larger.
        QVERIFY2(
            qrMm.adjusted(-ToleranceMm, -ToleranceMm, ToleranceMm, ToleranceMm).contains(symbol) &&
                symbol.width() > 0.85 * qrMm.width(),
            qPrintable(what + QStringLiteral(": the code is %1 x %2 mm")
                                  .arg(symbol.width())
                                  .arg(symbol.height())));

        // The photo box's middle in the record's own colour.
        const QRectF photoMm = PhotoBox.translated(corner);
        const QRect photoCrop = pixelsOf(QRectF(photoMm.center() - QPointF(1, 1), QSizeF(2, 2)));
        const QImage photo = renderPlace(pdf, page, photoCrop,
                                         m_dir.filePath(QStringLiteral("photo-%1.png").arg(k)));
        QVERIFY2(!photo.isNull(), qPrintable(what));
        const QColor found = photo.pixelColor(photo.width() / 2, photo.height() / 2);
        const QColor wanted = photoColour(k);
        QVERIFY2(qAbs(found.red() - wanted.red()) <= 8 &&
                     qAbs(found.green() - wanted.green()) <= 8 &&
                     qAbs(found.blue() - wanted.blue()) <= 8,
                 qPrintable(what + QStringLiteral(": the photo box shows %1, not %2")
                                       .arg(found.name(), wanted.name())));
    }
}

void TestBadgeSheetE2e::theReadmesBadgeSheet()
{
    // As the README runs it, from the repository's folder.
    const QString docs = qEnvironmentVariable("VELMORA_DOCS");
    const QString pdf = m_dir.filePath("badge-sheet.pdf");
    const Ran ran = runBatch({"print", "--layout", docs + "/badge-sheet.ini", "--data",
                              docs + "/badges.csv", "--pdf", pdf},
                             pdfOnlyEnvironment(m_dir));
    QVERIFY2(ran.exitCode == 0, qPrintable(ran.describe()));
    const QList<TestSupport::PdfPage> pages = TestSupport::pdfWords(pdf);
    QCOMPARE(pages.size(), 1);
    const QStringList names{"林晓雨", "周子涵", "陈思远", "王一鸣", "赵欣然",
                            "孙浩然", "吴佳怡", "郑宇航", "刘诗涵", "黄俊杰"};
    constexpr double PointsPerMm = 72 / 25.4;
    for (int k = 0; k < names.size(); ++k) {
        const QRectF place(QPointF(17.5 + k % 2 * 95, 23.5 + k / 2 * 50) * PointsPerMm,
                           QSizeF(80, 50) * PointsPerMm);
        const auto word =
            std::find_if(pages.first().words.begin(), pages.first().words.end(),
                         [&](const TestSupport::PdfWord &w) { return w.text == names.at(k); });
        QVERIFY2(word != pages.first().words.end(), qPrintable(names.at(k)));
        QVERIFY2(place.contains(word->cell), qPrintable(names.at(k)));
    }
    // Every badge's QR code, read off the whole sheet at 600 dpi (past the
    // size Qt reads a PNG file to: zbarimg alone reads it).
    const QString png = m_dir.filePath("badge-sheet.png");
    renderPlace(pdf, 1, QRect(0, 0, 4961, 7016), png);
    QVERIFY(QFileInfo::exists(png));
    QStringList wanted;
    for (int k = 1; k <= 10; ++k)
        wanted << QStringLiteral("QR-Code:20260100%1").arg(k, 2, 10, QLatin1Char('0'));
    QCOMPARE(readCodes(png), wanted);
}

void TestBadgeSheetE2e::theReadmesExamTicket()
{
    const QString docs = qEnvironmentVariable("VELMORA_DOCS");
    const QString pdf = m_dir.filePath("ticket.pdf");
    const Ran ran = runBatch({"print", "--layout", docs + "/exam-ticket.ini", "--data",
                              docs + "/exam-tickets.csv", "--records", "1", "--pdf", pdf},
                             pdfOnlyEnvironment(m_dir));
    QVERIFY2(ran.exitCode == 0, qPrintable(ran.describe()));
    const QList<TestSupport::PdfPage> pages = TestSupport::pdfWords(pdf);
    QCOMPARE(pages.size(), 1);
    QStringList words;
    for (const TestSupport::PdfWord &word : pages.first().words)
        words << word.text;
    const QString text = words.join(' ');
    for (const char *wanted : {"林晓雨", "2026010001", "202606150101", "第一考场（教学楼A101）"})
        QVERIFY2(text.contains(QString::fromUtf8(wanted)), qPrintable(text));
    const QString png = m_dir.filePath("ticket.png");
    QVERIFY(!renderPlace(pdf, 1, QRect(0, 0, 4252, 2835), png).isNull());
    QCOMPARE(readCodes(png), (QStringList{"CODE-128:202606150101", "QR-Code:202606150101"}));
}

QTEST_MAIN(TestBadgeSheetE2e)
#include "test_badgesheet_e2e.moc"
