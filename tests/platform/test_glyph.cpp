// How a glyph bitmap becomes a button's two images and its icon.
#include "Glyph.h"

#include <QtTest>

// Paints 32 x 16 bitmaps and checks that Glyph::split and Glyph::icon take the left 16 columns as
// the normal image and the right 16 as the disabled one. The background fill marks what must come
// out with alpha 0. Dots at different places in each half show which half a result came from.
class TestGlyph : public QObject
{
    Q_OBJECT
private slots:
    void splitsHalvesAndClearsTheBottomLeftColour()
    {
        QImage bitmap(32, 16, QImage::Format_RGB32);
        bitmap.fill(qRgb(0, 128, 128)); // the transparent colour, from (0, 15)
        bitmap.setPixel(3, 4, qRgb(255, 0, 0));
        // x = 21 lies in the right half, so the dot must turn up at 21 - 16 = 5 in the disabled
        // image.
        bitmap.setPixel(16 + 5, 6, qRgb(128, 128, 128));
        bitmap.setPixel(31, 0, qRgb(0, 128, 129)); // close to it, but not it
        const auto [normal, disabled] = Glyph::split(bitmap);
        QCOMPARE(normal.size(), QSize(16, 16));
        QCOMPARE(disabled.size(), QSize(16, 16));
        const QImage n = normal.toImage(), d = disabled.toImage();
        QCOMPARE(n.pixel(3, 4), qRgb(255, 0, 0));
        QCOMPARE(qAlpha(n.pixel(0, 15)), 0);
        QCOMPARE(qAlpha(n.pixel(4, 4)), 0);
        QCOMPARE(d.pixel(5, 6), qRgb(128, 128, 128));
        // Kept although blue is 129 against 128: the colour match is exact.
        QCOMPARE(d.pixel(15, 0), qRgb(0, 128, 129));
        QCOMPARE(qAlpha(d.pixel(3, 4)), 0);
    }

    void iconShowsTheDisabledHalfWhenDisabled()
    {
        QImage bitmap(32, 16, QImage::Format_RGB32);
        bitmap.fill(qRgb(255, 0, 255));
        bitmap.setPixel(8, 8, qRgb(0, 0, 0));
        bitmap.setPixel(16 + 9, 9, qRgb(128, 128, 128));
        const QIcon icon = Glyph::icon(bitmap);
        const QImage normal = icon.pixmap(QSize(16, 16), 1.0, QIcon::Normal).toImage();
        const QImage disabled = icon.pixmap(QSize(16, 16), 1.0, QIcon::Disabled).toImage();
        QCOMPARE(normal.pixel(8, 8), qRgb(0, 0, 0));
        QCOMPARE(qAlpha(normal.pixel(9, 9)), 0);
        QCOMPARE(disabled.pixel(9, 9), qRgb(128, 128, 128));
        QCOMPARE(qAlpha(disabled.pixel(8, 8)), 0);
        QVERIFY(Glyph::icon(QImage()).isNull());
    }
};

// QPixmap needs a GUI application, which this main creates.
QTEST_MAIN(TestGlyph)
#include "test_glyph.moc"
