// Decoding the pictures through libjpeg: full scale, 24-bit colour, fatal
// library errors as "JPEG error #<code>", early end of data only a warning.
#include "JpegImage.h"
#include "TestSupport.h"

#include <QFile>
#include <QtTest>

#include <cstdio>

#include <jpeglib.h>

#include <jerror.h>

class TestJpegImage : public QObject
{
    Q_OBJECT
private slots:
    void decodesAtFullScaleTo24Bit_data();
    void decodesAtFullScaleTo24Bit();
    void fatalErrorsCarryTheMessageCode_data();
    void fatalErrorsCarryTheMessageCode();
    void truncatedStreamOnlyWarns();
    void sizeComesFromTheHeaderAlone();
    void errorIsAnException();
};

namespace {

QByteArray fixture(const char *name)
{
    QFile f(TestSupport::dataPath(QString::fromLatin1(name)));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return f.readAll();
}

// Offset of the first byte after the marker's two bytes.
qsizetype segment(const QByteArray &jpeg, uchar marker)
{
    const QByteArray m{"\xff", 1};
    const qsizetype at = jpeg.indexOf(m + char(marker));
    if (at < 0)
        qFatal("marker %02x not found", marker);
    return at + 2;
}

bool near(QRgb got, QRgb want, int tolerance = 6)
{
    return qAbs(qRed(got) - qRed(want)) <= tolerance &&
           qAbs(qGreen(got) - qGreen(want)) <= tolerance &&
           qAbs(qBlue(got) - qBlue(want)) <= tolerance;
}

} // namespace

void TestJpegImage::decodesAtFullScaleTo24Bit_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QRgb>("colour");
    const QString quadrants = QStringLiteral("jpeg-quadrants.jpg");
    QTest::newRow("red corner") << quadrants << QSize(16, 16) << QPoint(2, 2) << qRgb(255, 0, 0);
    QTest::newRow("green corner") << quadrants << QSize(16, 16) << QPoint(13, 2) << qRgb(0, 255, 0);
    QTest::newRow("blue corner") << quadrants << QSize(16, 16) << QPoint(2, 13) << qRgb(0, 0, 255);
    QTest::newRow("white corner") << quadrants << QSize(16, 16) << QPoint(13, 13)
                                  << qRgb(255, 255, 255);
    // One component in the stream, still three in the picture.
    QTest::newRow("greyscale") << QStringLiteral("jpeg-grey.jpg") << QSize(24, 16) << QPoint(20, 10)
                               << qRgb(0x50, 0x50, 0x50);
}

void TestJpegImage::decodesAtFullScaleTo24Bit()
{
    QFETCH(QString, file);
    QFETCH(QSize, size);
    QFETCH(QPoint, at);
    QFETCH(QRgb, colour);
    const QImage image = JpegImage::decode(fixture(file.toLatin1().constData()));
    QCOMPARE(image.size(), size);
    QCOMPARE(image.format(), QImage::Format_RGB888);
    QCOMPARE(image.depth(), 24);
    QVERIFY2(near(image.pixel(at), colour),
             qPrintable(QStringLiteral("pixel %1").arg(image.pixel(at), 8, 16)));
}

void TestJpegImage::fatalErrorsCarryTheMessageCode_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<int>("code");

    const QByteArray good = fixture("jpeg-quadrants.jpg");
    QTest::newRow("empty") << QByteArray() << int(JERR_INPUT_EMPTY);
    QTest::newRow("not a JPEG") << QByteArray("GIF89a, not a JPEG stream") << int(JERR_NO_SOI);

    // The frame header: length (2), precision (1), height (2), width (2), components.
    const qsizetype sof = segment(good, 0xc0);
    QByteArray precision = good;
    precision[sof + 2] = 12;
    QTest::newRow("12-bit samples") << precision << int(JERR_BAD_PRECISION);

    QByteArray noWidth = good;
    noWidth[sof + 5] = 0;
    noWidth[sof + 6] = 0;
    QTest::newRow("zero width") << noWidth << int(JERR_EMPTY_IMAGE);

    // A few hundred bytes may claim a picture of 12 GB; it is refused before
    // anything of that size is allocated.
    QByteArray huge = good;
    huge[sof + 3] = huge[sof + 5] = char(0xff);
    huge[sof + 4] = huge[sof + 6] = char(0xdc);
    QTest::newRow("65500 x 65500") << huge << int(JERR_IMAGE_TOO_BIG);
    QByteArray justTooBig = good; // 9460 x 9460 x 3 bytes is just over 256 MiB
    justTooBig[sof + 3] = justTooBig[sof + 5] = char(9460 >> 8);
    justTooBig[sof + 4] = justTooBig[sof + 6] = char(9460 & 0xff);
    QTest::newRow("just over 256 MiB") << justTooBig << int(JERR_IMAGE_TOO_BIG);

    QByteArray lossless = good;
    lossless[sof - 1] = char(0xc7); // a differential lossless frame
    QTest::newRow("unsupported frame") << lossless << int(JERR_SOF_UNSUPPORTED);

    QByteArray noTable = good;
    noTable[sof + 10] = 3; // the first component's quantisation table: never defined
    QTest::newRow("missing quantisation table") << noTable << int(JERR_NO_QUANT_TABLE);
}

void TestJpegImage::fatalErrorsCarryTheMessageCode()
{
    QFETCH(QByteArray, stream);
    QFETCH(int, code);
    try {
        JpegImage::decode(stream);
        QFAIL("decoding did not fail");
    } catch (const EJPEG &e) {
        QCOMPARE(e.messageCode(), code);
        QCOMPARE(e.message(), QStringLiteral("JPEG error #%1").arg(code));
    }
}

void TestJpegImage::truncatedStreamOnlyWarns()
{
    QTest::ignoreMessage(QtWarningMsg, "JPEG: Premature end of JPEG file");
    const QImage image = JpegImage::decode(fixture("jpeg-truncated.jpg"));
    QCOMPARE(image.size(), QSize(64, 64));
    // What was there is decoded; the rest is the library's grey.
    QVERIFY(near(image.pixel(0, 0), qRgb(200, 50, 50)));
    QVERIFY(near(image.pixel(63, 63), qRgb(128, 128, 128), 1));
}

void TestJpegImage::sizeComesFromTheHeaderAlone()
{
    // Even for a picture too big to decode.
    {
        QByteArray huge = fixture("jpeg-quadrants.jpg");
        const qsizetype sof = segment(huge, 0xc0);
        huge[sof + 3] = huge[sof + 5] = char(0xff);
        huge[sof + 4] = huge[sof + 6] = char(0xdc);
        QCOMPARE(JpegImage::readSize(huge), QSize(65500, 65500));
    }

    const QByteArray quadrants = fixture("jpeg-quadrants.jpg");
    // Everything after the header gone: the size is known, the pixels are not.
    const QByteArray headerOnly = quadrants.left(segment(quadrants, 0xda) + 12);
    QCOMPARE(JpegImage::readSize(headerOnly), QSize(16, 16));

    JpegImage picture(quadrants);
    QCOMPARE(picture.size(), QSize(16, 16));
    QVERIFY(!picture.isDecoded());
    QCOMPARE(picture.image().size(), QSize(16, 16));
    QVERIFY(picture.isDecoded());
    // Decoded once: later calls hand out the same pixels.
    const uchar *first = picture.image().constBits();
    QCOMPARE(picture.image().constBits(), first);
}

void TestJpegImage::errorIsAnException()
{
    JpegImage broken(QByteArray("\xff\xd8\xff", 3));
    QTest::ignoreMessage(QtWarningMsg, "JPEG: Premature end of JPEG file");
    try {
        (void)broken.size();
        QFAIL("a stream without a header has no size");
    } catch (const Exception &e) {
        QCOMPARE(e.message(), QStringLiteral("JPEG error #%1").arg(int(JERR_NO_IMAGE)));
        QCOMPARE(QString::fromUtf8(e.what()), e.message());
    }
    QVERIFY(!broken.isDecoded());
}

QTEST_GUILESS_MAIN(TestJpegImage)
#include "test_jpegimage.moc"
