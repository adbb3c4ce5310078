// The main window's toolbar glyphs and the program icon as drawn, read the way
// the program reads them.
#include "Glyph.h"
#include "Unit1.h"
#include "Unit4.h" // Unit1.h holds a QPointer to it

#include <QSet>
#include <QtTest>

class TestUnit1Glyphs : public QObject
{
    Q_OBJECT
private slots:
    // First, before anything else here reads a picture the usual way.
    void loadingTakesNoImagePlugin()
    {
        for (const char *name : {"printer-setup.xpm", "font.xpm", "print.xpm", "about.xpm",
                                 "exit.xpm", "velmora-32.xpm"}) {
            const QString path = QStringLiteral(":/velmora/") + QLatin1StringView(name);
            QVERIFY2(!Glyph::load(path).isNull(), name);
        }
        // Probing by content would have loaded every image plugin (and the
        // SVG library) into the process.
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        QVERIFY(!mapped.isEmpty());
        QVERIFY2(!mapped.contains("/imageformats/"), "an image plugin was loaded");
        QVERIFY(!mapped.contains("libQt6Svg"));
    }

    void designGlyphs_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"printer-setup", "font", "print", "about", "exit"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void designGlyphs()
    {
        QFETCH(QString, name);
        const QImage bitmap(QStringLiteral(":/velmora/%1.xpm").arg(name));
        QVERIFY(!bitmap.isNull());
        QCOMPARE(bitmap.size(), QSize(32, 16));
        QSet<QRgb> colours;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 32; ++x)
                colours.insert(bitmap.pixel(x, y));
        QVERIFY(colours.size() <= 16);
        const auto [normal, disabled] = Glyph::split(bitmap);
        // Both halves draw something and leave a transparent background.
        for (const QImage &half : {normal.toImage(), disabled.toImage()}) {
            int opaque = 0;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    opaque += qAlpha(half.pixel(x, y)) == 255;
            QVERIFY(opaque > 20);
            QVERIFY(opaque < 16 * 16 - 20);
        }
    }

    void programIcon()
    {
        // The desktop's PNG, as installed.
        const QString png = qEnvironmentVariable("VELMORA_ASSETS") + "/velmora-32.png";
        QImage desktop;
        QVERIFY2(desktop.load(png, "PNG"), qPrintable(png));
        QCOMPARE(desktop.size(), QSize(32, 32));
        QCOMPARE(desktop.format(), QImage::Format_Indexed8);
        QVERIFY(desktop.colorCount() <= 256);
        // An orange field with a black symbol in the middle.
        const QColor corner = desktop.pixelColor(0, 0);
        QVERIFY(corner.red() > 200 && corner.green() > 100 && corner.green() < 180 &&
                corner.blue() < 40);
        int black = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                black += qGray(desktop.pixel(x, y)) < 30;
        QVERIFY(black > 150);
        QVERIFY(black < 700);

        // The windows show the same picture, pixel for pixel.
        const QImage window = ::programIcon().pixmap(QSize(32, 32), 1.0).toImage();
        QCOMPARE(window.convertToFormat(QImage::Format_ARGB32),
                 desktop.convertToFormat(QImage::Format_ARGB32));
    }
};

QTEST_MAIN(TestUnit1Glyphs)
#include "test_unit1_glyphs.moc"
