// The font configuration read ahead on a thread of its own, while the
// application object is made, as the program starts.
#include "FontConfigPreload.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QSet>
#include <QtTest>
#include <fontconfig/fontconfig.h>
#include <memory>

namespace {

// The font files a configuration lists, one entry per face.
QSet<QString> facesOf(FcConfig *config)
{
    QSet<QString> faces;
    const FcFontSet *set = FcConfigGetFonts(config, FcSetSystem);
    for (int i = 0; set && i < set->nfont; ++i) {
        FcChar8 *file = nullptr;
        int index = 0;
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index) == FcResultMatch)
            faces.insert(QString::fromUtf8(reinterpret_cast<const char *>(file)) +
                         QLatin1Char('#') + QString::number(index));
    }
    return faces;
}

} // namespace

class TestFontConfigPreload : public QObject
{
    Q_OBJECT
private slots:
    void readsTheConfigurationFontconfigWould();
    void toolkitSeesTheConfiguredFaces();
    void waitingAgainOrNeverIsHarmless();
};

void TestFontConfigPreload::readsTheConfigurationFontconfigWould()
{
    // What the program uses: the configuration the preload made current.
    FcConfig *current = FcConfigGetCurrent();
    QVERIFY(current);
    // A fresh reading, by fontconfig's own rules (FONTCONFIG_FILE included).
    const std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> fresh(FcInitLoadConfigAndFonts(),
                                                                      &FcConfigDestroy);
    QVERIFY(fresh);
    const QSet<QString> expected = facesOf(fresh.get());
    QVERIFY(!expected.isEmpty());
    QCOMPARE(facesOf(current), expected);
}

void TestFontConfigPreload::toolkitSeesTheConfiguredFaces()
{
    const QStringList families = QFontDatabase::families();
    for (const char *family :
         {"AR PL UMing CN", "WenQuanYi Zen Hei", "AR PL UKai CN", "DejaVu Sans", "Liberation Sans"})
        QVERIFY2(families.contains(QLatin1String(family)), family);
    // And it measures with them: a Chinese line in the Chinese face.
    const QFont chinese(QStringLiteral("WenQuanYi Zen Hei"), 12);
    QCOMPARE(QFontInfo(chinese).family(), QStringLiteral("WenQuanYi Zen Hei"));
    QVERIFY(QFontMetrics(chinese).horizontalAdvance(QStringLiteral("打印输出")) > 0);
}

void TestFontConfigPreload::waitingAgainOrNeverIsHarmless()
{
    {
        FontConfigPreload preload;
        preload.wait();
        preload.wait();
    }
    {
        // Left to its destructor, as when start-up fails before the wait.
        FontConfigPreload preload;
    }
    QVERIFY(FcConfigGetCurrent());
}

int main(int argc, char *argv[])
{
    // As the program starts: the reading runs while the application is made.
    FontConfigPreload preload;
    QGuiApplication app(argc, argv);
    preload.wait();
    TestFontConfigPreload test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_fontconfigpreload.moc"
