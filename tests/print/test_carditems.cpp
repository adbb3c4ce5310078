// The items beyond the lines: how the print job reads them, where their
// modules and pictures go on the printer's dots, and what the check finds.
#include "CardItems.h"
#include "CardLayout.h"
#include "CardLayouts.h"
#include "PrintCard.h"
#include "RecordingPrinter.h"

#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// An item at 10 mm across and 20 mm down, 20 mm square unless a test gives another size. The
// expected dots in the tests below are worked out from this position.
TCardItem item(const QString &kind, const QString &text, const QString &width = "20",
               const QString &height = "20")
{
    // The fields go by position: kind, X, Y, width, height, text, then the QR level and the
    // photo's fit. The last two stay empty here, which the job accepts.
    return TCardItem{kind, "10", "20", width, height, text, "", ""};
}

// The rectangles of a FillRects entry.
QList<QRect> filled(const QString &entry)
{
    QList<QRect> rects;
    // The colour at the head of an entry is not taken for a rectangle: in " 0,0,0" a comma follows
    // the second number where the pattern needs a space. Coordinates are read as unsigned digits,
    // so a negative one would not match.
    static const QRegularExpression rect(QStringLiteral(" (\\d+),(\\d+) (\\d+)x(\\d+)"));
    for (auto it = rect.globalMatch(entry); it.hasNext();) {
        const auto m = it.next();
        rects << QRect(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                       m.captured(4).toInt());
    }
    return rects;
}

} // namespace

// Lets the enum travel in a QVariant, which is how a test's data table hands the kind column to
// QFETCH. The macro has to stand at global scope, outside the namespace above.
Q_DECLARE_METATYPE(ItemFault::Kind)

class TestCardItems : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs a slot ending in _data with the slot of the same name without the ending, and
    // runs the latter once per row. Renaming one of a pair means renaming the other.
    void valuesThePrintJobRefuses_data();
    void valuesThePrintJobRefuses();
    void qrModulesLandOnWholeDots_data();
    void qrModulesLandOnWholeDots();
    void aBoxTooSmallForOneDotAModuleIsAnError();
    void photoKeepsItsProportions_data();
    void photoKeepsItsProportions();
    void photoFileIsFoundInTheDataFolder_data();
    void photoFileIsFoundInTheDataFolder();
    void photoIsDrawnFromItsFile();
    void faultsTheCheckFinds_data();
    void faultsTheCheckFinds();
};

void TestCardItems::valuesThePrintJobRefuses_data()
{
    // One field in each row is bad, so the message can only be about that field. The 4 and the
    // item04 in the messages come from the slot the test below puts the item in.
    QTest::addColumn<TCardItem>("given");
    QTest::addColumn<QString>("message");
    QTest::newRow("a kind the program does not have")
        << TCardItem{"datamatrix", "1", "1", "5", "5", "x", "", ""}
        << "Item 4's kind (item04) must be qr, code128, ean13 or photo, not \"datamatrix\"";
    QTest::newRow("a width of no millimetres")
        << TCardItem{"qr", "1", "1", "0", "5", "x", "", ""}
        << "Item 4's item04width must be a number of millimetres above 0, not \"0\"";
    QTest::newRow("an X that is not a number")
        << TCardItem{"qr", "left", "1", "5", "5", "x", "", ""}
        << "Item 4's item04x must be a number of millimetres, not \"left\"";
    QTest::newRow("a QR level beyond H")
        << TCardItem{"qr", "1", "1", "5", "5", "x", "X", ""}
        << "Item 4's error correction (item04level) must be L, M, Q or H, not \"X\"";
    QTest::newRow("a photo that would be stretched")
        << TCardItem{"photo", "1", "1", "5", "5", "x.jpg", "", "stretch"}
        << "Item 4's fit (item04fit) must be fit or fill, not \"stretch\"";
}

void TestCardItems::valuesThePrintJobRefuses()
{
    QFETCH(TCardItem, given);
    QFETCH(QString, message);
    TCardLayout layout = CardLayouts::emptyLayout();
    layout.item(4) = given;
    RecordingPrinter printer;
    // Caught by hand rather than with Qt's macro because the wording of the message is what is
    // compared. QFAIL leaves the test at once if the job gets through without an exception.
    try {
        PrintCard(layout, printer);
        QFAIL("printed");
    } catch (const Exception &e) {
        QCOMPARE(e.message(), message);
    }
    // The page is still ended, as after a line that fails.
    QCOMPARE(printer.calls.last(), QString("EndDoc"));
}

void TestCardItems::qrModulesLandOnWholeDots_data()
{
    // The module is the largest whole number of dots that fits 21 times into the box, and what is
    // left over is halved. At 600 dpi 472 / 21 gives 22, 472 - 462 leaves 10, and the symbol
    // starts 5 dots in, at 241, 377. At 300 dpi 5 dots are left, halved to 2: 118 + 2 = 120 and
    // 136 + 2 = 138.
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("module");
    QTest::addColumn<QRect>("symbol");
    // Item at 10, 20 mm, 20 mm square; the top margin of 100 dots is off Y.
    // 600 dpi: 236, 472 - 100 and 472 dots; 21 modules of 22 dots, centred.
    QTest::newRow("at 600 dpi, 22 dots a module") << 600 << 22 << QRect(241, 377, 462, 462);
    // 300 dpi: 118, 236 - 100 and 236 dots; 11 dots a module.
    QTest::newRow("at 300 dpi, 11 dots a module") << 300 << 11 << QRect(120, 138, 231, 231);
}

void TestCardItems::qrModulesLandOnWholeDots()
{
    QFETCH(int, dpi);
    QFETCH(int, module);
    QFETCH(QRect, symbol);
    TCardLayout layout = CardLayouts::emptyLayout();
    // Ten digits fit the smallest QR code, 21 modules a side, at any error correction level, so
    // the expected sizes do not hang on the level the job picks.
    layout.item(1) = item("qr", "2026000123");
    RecordingPrinter printer;
    printer.dpiX = printer.dpiY = dpi;
    PrintCard(layout, printer);
    // The whole symbol has to arrive in one call, not one call per module.
    const QStringList fills = printer.calls.filter(QRegularExpression("^FillRects"));
    QCOMPARE(fills.size(), 1);
    QVERIFY(fills.first().startsWith("FillRects color 0,0,0 "));
    // Dark modules side by side in a row are joined into one rectangle. The order counts too, as
    // the first rectangle must be the top-left one.
    const QList<QRect> rects = filled(fills.first());
    // The top-left finder's first row is seven modules, the code's first.
    QCOMPARE(rects.first(), QRect(symbol.topLeft(), QSize(7 * module, module)));
    // Each rectangle is one module high and a whole number of modules wide, and starts on the
    // module grid. A module rounded to a different number of dots than its neighbours would break
    // one of the remainders.
    for (const QRect &r : rects) {
        QVERIFY(symbol.contains(r));
        QCOMPARE((r.left() - symbol.left()) % module, 0);
        QCOMPARE((r.top() - symbol.top()) % module, 0);
        QCOMPARE(r.width() % module, 0);
        QCOMPARE(r.height(), module);
    }
    // The bottom-left finder's last row: seven dark modules.
    QVERIFY(rects.contains(QRect(symbol.left(), symbol.bottom() + 1 - module, 7 * module, module)));
}

void TestCardItems::aBoxTooSmallForOneDotAModuleIsAnError()
{
    TCardLayout layout = CardLayouts::emptyLayout();
    // At 600 dpi 1 mm is 24 dots, while a hundred digits need at least 29 modules a side, so no
    // module can have a whole dot.
    layout.item(2) = item("qr", QString(100, u'7'), "1", "1");
    RecordingPrinter printer;
    QVERIFY_THROWS_EXCEPTION(EItemFault, PrintCard(layout, printer));
    // The error has to come before any drawing, so that no part of a symbol reaches the page.
    QVERIFY(printer.calls.filter(QRegularExpression("^FillRects")).isEmpty());
}

void TestCardItems::photoKeepsItsProportions_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<bool>("fill");
    QTest::addColumn<QRect>("target");
    QTest::addColumn<QRectF>("source");
    // The scale is 1 here, as the height fits exactly, and (600 - 300) / 2 = 150 dots stay free on
    // either side.
    QTest::newRow("a portrait photo fits a wider box, centred across")
        << QSize(300, 400) << QRect(0, 0, 600, 400) << false << QRect(150, 0, 300, 400)
        << QRectF(0, 0, 300, 400);
    // The width decides: 320 / 640 halves the picture to 320 x 240, and Y is 10 + (600 - 240) / 2
    // = 190.
    QTest::newRow("a landscape photo fits a tall box, centred down")
        << QSize(640, 480) << QRect(10, 10, 320, 600) << false << QRect(10, 190, 320, 240)
        << QRectF(0, 0, 640, 480);
    // Filling keeps the box whole and cuts the source instead: a square box takes 300 x 300 of the
    // picture, starting (400 - 300) / 2 = 50 pixels down.
    QTest::newRow("a portrait photo fills a square box: its middle, top and bottom cut")
        << QSize(300, 400) << QRect(0, 0, 600, 600) << true << QRect(0, 0, 600, 600)
        << QRectF(0, 50, 300, 300);
    // The full width is kept and 390 * 827 / 591 = 545.74 pixels of the height, so 10.63 are cut
    // at the top and as much at the bottom.
    QTest::newRow("a passport photo of 33 x 48 fills a box of 25 x 35 mm at 600 dpi")
        << QSize(390, 567) << QRect(0, 0, 591, 827) << true << QRect(0, 0, 591, 827)
        << QRectF(0, 10.63, 390, 545.74);
}

void TestCardItems::photoKeepsItsProportions()
{
    QFETCH(QSize, picture);
    QFETCH(QRect, box);
    QFETCH(bool, fill);
    QFETCH(QRect, target);
    QFETCH(QRectF, source);
    const PhotoPlacement placed = PlacePhoto(picture, box, fill);
    // The target is in whole dots and must match exactly. The source may fall between pixels, so
    // it is compared with a tolerance that also admits rounding to the nearest pixel.
    QCOMPARE(placed.target, target);
    QVERIFY2(std::abs(placed.source.x() - source.x()) < 0.6 &&
                 std::abs(placed.source.y() - source.y()) < 0.6 &&
                 std::abs(placed.source.width() - source.width()) < 0.6 &&
                 std::abs(placed.source.height() - source.height()) < 0.6,
             qPrintable(QString("%1,%2 %3x%4")
                            .arg(placed.source.x())
                            .arg(placed.source.y())
                            .arg(placed.source.width())
                            .arg(placed.source.height())));
    // What is drawn keeps the picture's proportions to 0.5 %.
    const double drawn = double(placed.target.width()) / placed.target.height();
    const double shown = placed.source.width() / placed.source.height();
    QVERIFY2(std::abs(drawn / shown - 1) < 0.005, qPrintable(QString::number(drawn / shown)));
    QVERIFY(box.contains(placed.target));
}

void TestCardItems::photoFileIsFoundInTheDataFolder_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("file"); // under the folder, or empty: refused
    QTest::newRow("a photo in a folder beside the data") << "照片/2026001.jpg"
                                                         << "照片/2026001.jpg";
    QTest::newRow("a Windows name with backslashes") << "照片\\2026001.jpg"
                                                     << "照片/2026001.jpg";
    QTest::newRow("a way down and back up that stays inside") << "a/../b.png"
                                                              << "b.png";
    QTest::newRow("a value that climbs out of the data's folder is refused") << "../x.jpg"
                                                                             << "";
    QTest::newRow("an absolute name is refused") << "/etc/passwd"
                                                 << "";
    QTest::newRow("an empty name is refused") << ""
                                              << "";
}

void TestCardItems::photoFileIsFoundInTheDataFolder()
{
    QFETCH(QString, text);
    QFETCH(QString, file);
    // The folder need not exist, since the rows expect a path or a refusal from the name alone.
    const QString folder = QStringLiteral("/srv/roster");
    CardItemSpec spec;
    // The number has to come back in the fault, so that a message can name the item.
    spec.n = 3;
    spec.kind = ItemKind::Photo;
    spec.text = text;
    if (!file.isEmpty()) {
        QCOMPARE(PhotoFile(spec, folder), folder + "/" + file);
        return;
    }
    try {
        PhotoFile(spec, folder);
        QFAIL("found");
    } catch (const EItemFault &e) {
        QCOMPARE(e.fault().kind, ItemFault::Kind::OutsideFolder);
        QCOMPARE(e.fault().item, 3);
    }
}

void TestCardItems::photoIsDrawnFromItsFile()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("照片"));
    const QString file = dir.filePath("照片/7.png");
    // The pixels are never set; only the size of 300 x 400 enters the expected placement.
    QVERIFY(QImage(300, 400, QImage::Format_RGB32).save(file));
    TCardLayout layout = CardLayouts::emptyLayout();
    layout.DataFolder = dir.path();
    layout.item(5) = TCardItem{"photo", "10", "20", "30", "20", "照片/7.png", "", ""};
    RecordingPrinter printer;
    PrintCard(layout, printer);
    // Box: 236, 472 - 100, 709 x 472 dots; the photo fits its height.
    const int width = int(std::lround(300 * 472 / 400.0));
    // The height of 472 dots gives a width of 354, and X is 236 + 355 / 2 = 413 in whole dots. The
    // source is the entire picture, as an empty fit cuts nothing.
    QVERIFY(printer.calls.contains(QString("DrawPicture %1,372 %2x472 %3 from 0.00,0.00 "
                                           "300.00x400.00")
                                       .arg(236 + (709 - width) / 2)
                                       .arg(width)
                                       .arg(file)));
}

void TestCardItems::faultsTheCheckFinds_data()
{
    QTest::addColumn<TCardItem>("given");
    QTest::addColumn<ItemFault::Kind>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("letters in an EAN")
        << item("ean13", "ABC123456789", "40") << ItemFault::Kind::NotCodable << "ABC123456789";
    // The first twelve digits call for a check digit of 7, not 8.
    QTest::newRow("an EAN whose check digit is wrong")
        << item("ean13", "5901234123458", "40") << ItemFault::Kind::NotCodable << "5901234123458";
    QTest::newRow("an empty value for a QR code")
        << item("qr", "") << ItemFault::Kind::NotCodable << "";
    // At 600 dpi 8 mm is 189 dots. Three hundred letters need at least 61 modules a side, leaving
    // three dots a module at most, so the check asks for more than the single dot printing needs.
    QTest::newRow("a long address in a QR code of 8 mm")
        << item("qr", QString(300, u'x'), "8", "8") << ItemFault::Kind::TooDense
        << QString(300, u'x');
    // Thirty letters with start, check and stop make 365 modules. In 472 dots each gets one whole
    // dot, which is again too fine for the check.
    QTest::newRow("a Code 128 of 30 characters in 20 mm")
        << item("code128", QString(30, u'x'), "20", "8") << ItemFault::Kind::TooDense
        << QString(30, u'x');
    QTest::newRow("a photo that is not there")
        << item("photo", "照片/none.jpg") << ItemFault::Kind::MissingPicture << "照片/none.jpg";
    QTest::newRow("a photo that is no picture")
        << item("photo", "照片/text.jpg") << ItemFault::Kind::UnreadablePicture << "照片/text.jpg";
    QTest::newRow("a photo outside the data's folder")
        << item("photo", "../elsewhere.jpg") << ItemFault::Kind::OutsideFolder
        << "../elsewhere.jpg";
}

void TestCardItems::faultsTheCheckFinds()
{
    QFETCH(TCardItem, given);
    QFETCH(ItemFault::Kind, kind);
    QFETCH(QString, text);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("照片"));
    // Named like a picture but holding text, so that the file is found and only reading it as an
    // image fails. It is closed before the check so that its bytes are on disk.
    QFile notAPicture(dir.filePath("照片/text.jpg"));
    QVERIFY(notAPicture.open(QIODevice::WriteOnly));
    notAPicture.write("name,number\n");
    notAPicture.close();
    TCardLayout layout = CardLayouts::emptyLayout();
    layout.DataFolder = dir.path();
    // A good item before it is not found at fault.
    layout.item(1) = item("qr", "2026000123");
    layout.item(6) = given;
    RecordingPrinter printer;
    printer.calls.clear();
    // The check runs without BeginDoc, so reading the resolution may leave entries in the log.
    // That is why the end of this test looks for drawing entries only, not for an empty log.
    const QList<ItemFault> faults = CardItemFaults(layout, printer);
    QCOMPARE(faults.size(), 1);
    QCOMPARE(faults.first().item, 6);
    QCOMPARE(faults.first().kind, kind);
    // These two kinds report the full path that was tried. The others, a photo outside the folder
    // included, report the value as it was given.
    const bool isFile =
        kind == ItemFault::Kind::MissingPicture || kind == ItemFault::Kind::UnreadablePicture;
    QCOMPARE(faults.first().text, isFile ? dir.filePath(text) : text);
    // Nothing is drawn, and no picture read for it.
    QVERIFY(
        printer.calls.filter(QRegularExpression("^(FillRects|DrawPicture|BeginDoc)")).isEmpty());
}

// The class with Q_OBJECT is declared in a .cpp file, so its moc output has to be included here,
// after the class.
QTEST_MAIN(TestCardItems)
#include "test_carditems.moc"
