// The merge window and its dialogs on the screens an office has: a small
// 1024×768 monitor, the common 1366×768 laptop at a 1.5 scale (910×512 of
// the window's own pixels) and a 1920×1080 monitor. For each screen, a
// private X server of that size with a window manager, and windowfit_probe
// shows every window on it and says what does not fit.
#include "Desktop.h"

#include <QtTest>

class TestWindowsFit : public QObject
{
    Q_OBJECT
private slots:
    void everyWindowFitsTheScreen_data();
    void everyWindowFitsTheScreen();
};

void TestWindowsFit::everyWindowFitsTheScreen_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("scale");
    QTest::newRow("a 1024×768 monitor") << "1024x768x24"
                                        << "1";
    QTest::newRow("a 1366×768 laptop at a 1.5 scale") << "1366x768x24"
                                                      << "1.5";
    QTest::newRow("a 1920×1080 monitor") << "1920x1080x24"
                                         << "1";
}

void TestWindowsFit::everyWindowFitsTheScreen()
{
    QFETCH(QString, screen);
    QFETCH(QString, scale);
    Desktop desktop(Desktop::WithWindowManager, screen);
    QVERIFY2(desktop.isUp(), qPrintable(desktop.error()));
    QProcessEnvironment env = desktop.environment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
    // As a Chinese user sees the windows, in their longer texts.
    env.insert(QStringLiteral("LANG"), QStringLiteral("zh_CN.UTF-8"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("zh_CN.UTF-8"));
    QProcess probe;
    probe.setProcessEnvironment(env);
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(QString::fromLocal8Bit(qgetenv("VELMORA_WINDOWFIT_PROBE")), {});
    QVERIFY2(probe.waitForFinished(300000), "the probe did not end");
    const QString output = QString::fromUtf8(probe.readAll());
    const bool passed = probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
    if (!passed)
        for (const QString &line : output.split(u'\n'))
            if (!line.startsWith(QLatin1String("PASS")))
                qWarning("%s", qPrintable(line));
    QVERIFY2(passed, "the probe found windows that do not fit, above");
    // The probe ran on the screen it was given.
    QVERIFY2(output.contains(QStringLiteral("Totals: ")), qPrintable(output));
}

QTEST_GUILESS_MAIN(TestWindowsFit)
#include "test_windowsfit.moc"
