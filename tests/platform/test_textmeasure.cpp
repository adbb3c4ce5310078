// The printer's measure of text: a width worked out from the glyphs' own
// advances, where the face's shaping tables leave them alone, is the width
// Qt's shaping gives; kerned pairs, ligatures, marks and fallback faces are
// shaped. Characters no face has, and the family that draws a face.
#include "FaceNames.h"
#include "RasterPrinter.h"
#include "ShapingTables.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QRawFont>
#include <QtTest>

class TestTextMeasure : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { FaceNames::install(); }
    void widthIsTheShapedWidth_data();
    void widthIsTheShapedWidth();
    void manyNamesInEveryFace();
    void whatShapingMayChange_data();
    void whatShapingMayChange();
    void undrawableCharacters();
    void drawnFamily();
};

namespace {

constexpr int Dpi = 1200;

RasterPrinter page()
{
    return RasterPrinter(Dpi, QSize(200, 200), 0);
}

// What Qt's own shaping makes of the text in the printer's font.
int shapedWidth(const RasterPrinter &printer, const QString &text)
{
    QImage device(1, 1, QImage::Format_RGB32);
    const int dotsPerMetre = int(Dpi / 0.0254 + 0.5);
    device.setDotsPerMeterX(dotsPerMetre);
    device.setDotsPerMeterY(dotsPerMetre);
    return QFontMetrics(printer.deviceFont(), &device).horizontalAdvance(text);
}

} // namespace

void TestTextMeasure::widthIsTheShapedWidth_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("text");
    QTest::newRow("a long prize in the Song face")
        << "宋体" << 18 << "全国青少年科技创新大赛一等奖";
    QTest::newRow("a name in the Hei face") << "黑体" << 20 << "欧阳明月";
    QTest::newRow("a date of digits and Han") << "宋体" << 12 << "2024年6月30日";
    QTest::newRow("full-width punctuation") << "楷体" << 14 << "“三好学生”，（优秀）！";
    QTest::newRow("a number in Arial") << "Arial" << 10 << "NO.2024000001";
    QTest::newRow("kerned pairs in Arial") << "Arial" << 14 << "AVAVA Wolf To Tyrone";
    QTest::newRow("ligatures in DejaVu Sans") << "DejaVu Sans" << 12 << "office fish flat";
    QTest::newRow("Han in a Latin face, from a fallback") << "Arial" << 14 << "张三 Li Si";
    QTest::newRow("a combining mark") << "DejaVu Sans" << 14 << "cafe\u0301 No\u0308el";
    QTest::newRow("a character beyond the BMP") << "宋体" << 14 << "王𠀀明";
    QTest::newRow("a soft hyphen") << "Arial" << 14 << "Velmo\u00ADra";
    QTest::newRow("the empty text") << "宋体" << 14 << "";
}

void TestTextMeasure::widthIsTheShapedWidth()
{
    QFETCH(QString, face);
    QFETCH(int, size);
    QFETCH(QString, text);
    RasterPrinter printer = page();
    printer.setFontName(face);
    printer.setFontSize(size);
    QCOMPARE(printer.textWidth(text), shapedWidth(printer, text));
    // And again, from what was kept.
    QCOMPARE(printer.textWidth(text), shapedWidth(printer, text));
}

void TestTextMeasure::manyNamesInEveryFace()
{
    // Names of two to four characters drawn from a few hundred, at the sizes
    // of a certificate, in each of the faces a layout names.
    const QString surnames =
        QStringLiteral("王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹"
                       "欧阳司马诸葛");
    const QString given =
        QStringLiteral("伟芳娜敏静丽强磊军洋勇艳杰娟涛明超秀霞平刚桂英华玉兰萍红鹏飞"
                       "建国文辉力永健世广志义兴良海山仁波宁贵福生龙元全胜学祥才发");
    QRandomGenerator random(20261219);
    QStringList names;
    for (int i = 0; i < 300; ++i) {
        QString name = surnames.at(random.bounded(surnames.size()));
        for (int k = random.bounded(1, 4); k > 0; --k)
            name += given.at(random.bounded(given.size()));
        names << name;
    }
    RasterPrinter printer = page();
    for (const char *face : {"宋体", "黑体", "楷体", "Arial", "DejaVu Sans"}) {
        for (const int size : {9, 14, 20, 28}) {
            printer.setFontName(QString::fromUtf8(face));
            printer.setFontSize(size);
            for (const QString &name : std::as_const(names))
                QVERIFY2(printer.textWidth(name) == shapedWidth(printer, name),
                         qPrintable(QStringLiteral("%1 at %2: %3").arg(face).arg(size).arg(name)));
        }
    }
}

void TestTextMeasure::whatShapingMayChange_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("pair");
    QTest::addColumn<bool>("firstTouched");
    QTest::addColumn<bool>("kerned");
    QTest::newRow("Arial kerns A and V") << "Liberation Sans"
                                         << "AV" << false << true;
    QTest::newRow("Arial kerns T and o") << "Liberation Sans"
                                         << "To" << false << true;
    QTest::newRow("Arial leaves two digits alone") << "Liberation Sans"
                                                   << "20" << false << false;
    QTest::newRow("DejaVu Sans starts a ligature at f") << "DejaVu Sans"
                                                        << "fi" << true << true;
    QTest::newRow("the Song face leaves its Han alone") << "AR PL UMing CN"
                                                        << "一等" << false << false;
    QTest::newRow("the Hei face has no lookups at all") << "WenQuanYi Zen Hei"
                                                        << "张三" << false << false;
}

void TestTextMeasure::whatShapingMayChange()
{
    QFETCH(QString, family);
    QFETCH(QString, pair);
    QFETCH(bool, firstTouched);
    QFETCH(bool, kerned);
    QFont font(family);
    font.setPixelSize(200);
    const QRawFont raw = QRawFont::fromFont(font);
    QVERIFY2(FaceNames::withoutFoundry(raw.familyName()) == family, qPrintable(raw.familyName()));
    const QList<quint32> glyphs = raw.glyphIndexesForString(pair);
    QCOMPARE(glyphs.size(), 2);
    const ShapingTables tables(raw);
    QCOMPARE(tables.touches(glyphs.at(0)), firstTouched);
    QCOMPARE(tables.touches(glyphs.at(0)) || tables.kerns(glyphs.at(0), glyphs.at(1)), kerned);
    // Knowing nothing of a face means shaping everything.
    QVERIFY(ShapingTables().touches(glyphs.at(1)));
    QVERIFY(ShapingTables().kerns(glyphs.at(1), glyphs.at(0)));
}

void TestTextMeasure::undrawableCharacters()
{
    RasterPrinter printer = page();
    printer.setFontName("黑体");
    printer.setFontSize(14);
    // 龘 is in the Hei face; 𪚥 (U+2A6A5) in no face of the tests; Latin
    // comes from the face, and a space has nothing to draw.
    QCOMPARE(printer.undrawable(QStringLiteral("龘 Li")), QList<char32_t>());
    QCOMPARE(printer.undrawable(QStringLiteral("王𪚥明𪚥")), QList<char32_t>{0x2A6A5});
    // In a Latin face, Han comes from a fallback face and is drawn.
    printer.setFontName("Arial");
    QCOMPARE(printer.undrawable(QStringLiteral("张三")), QList<char32_t>());
}

void TestTextMeasure::drawnFamily()
{
    RasterPrinter printer = page();
    printer.setFontSize(14);
    printer.setFontName("宋体");
    QCOMPARE(printer.drawnFamily(), QStringLiteral("AR PL UMing CN"));
    printer.setFontName("Arial");
    QCOMPARE(printer.drawnFamily(), QStringLiteral("Liberation Sans"));
    // A face that is not installed is drawn by another.
    printer.setFontName("华文行楷");
    QVERIFY(!printer.drawnFamily().isEmpty());
    QVERIFY(printer.drawnFamily() != QStringLiteral("华文行楷"));
}

QTEST_MAIN(TestTextMeasure)
#include "test_textmeasure.moc"
