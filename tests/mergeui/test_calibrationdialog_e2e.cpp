// 校准打印机 of the merge window in-process, while the real velmora runs on a
// private X server: the dialog warns while a main window is open on the merge
// window's layout file, whatever the program file is called, and not for one
// that keeps its layout elsewhere or once the window has closed.
#include "CalibrationDialog.h"
#include "Desktop.h"
#include "MainWindowPoints.h"
#include "MergeWindow.h"
#include "ModalHelper.h"
#include "PrintTarget.h"
#include "RasterPrinter.h"
#include "TestSupport.h"
#include "WidgetParts.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using TestSupport::part;

namespace {

// A printer on raster pages of A4; nothing is printed here.
class RasterTarget : public PrintTarget
{
public:
    PrinterDevice &device() override { return m_printer; }
    QString description() const override { return QStringLiteral("模拟的打印机"); }

private:
    RasterPrinter m_printer{254, QSize(2000, 2800), 40};
};

// What 校准打印机 shows when it opens: "warns", "does not warn", or "did not
// open".
QString calibrationOpened(MergeWindow &window)
{
    ModalHelper modal;
    bool warned = false;
    modal.onNext<CalibrationDialog>([&warned](CalibrationDialog *d) {
        warned = part<QLabel>(d, QStringLiteral("mainWindowWarning"))->isVisible();
        QTest::mouseClick(part<QPushButton>(d, QStringLiteral("closeButton")), Qt::LeftButton);
    });
    QTest::mouseClick(part<QPushButton>(&window, QStringLiteral("calibrateButton")),
                      Qt::LeftButton);
    if (!modal.fired())
        return QStringLiteral("did not open");
    return warned ? QStringLiteral("warns") : QStringLiteral("does not warn");
}

} // namespace

class TestCalibrationDialogE2e : public QObject
{
    Q_OBJECT
private slots:
    void aRunningMainWindowIsFound_data();
    void aRunningMainWindowIsFound();
};

void TestCalibrationDialogE2e::aRunningMainWindowIsFound_data()
{
    QTest::addColumn<QString>("name");   // the program file's name
    QTest::addColumn<bool>("ownLayout"); // on the merge window's layout file, else elsewhere
    QTest::newRow("velmora on the merge window's layout") << "velmora" << true;
    // Velmora keeps velmini too: only the case of its letters differs.
    QTest::newRow("a copy called Velmora, on the same layout") << "Velmora" << true;
    QTest::newRow("velmora with a configuration folder of its own") << "velmora" << false;
}

void TestCalibrationDialogE2e::aRunningMainWindowIsFound()
{
    QFETCH(QString, name);
    QFETCH(bool, ownLayout);
    TestSupport::ConfigHome config;
    TestSupport::writeFile(config.filePath(QStringLiteral("velmini")),
                           "[config]\r\nxoffset=2\r\nyoffset=-1\r\n");
    QTemporaryDir bin, elsewhere;
    const QString program = bin.filePath(name);
    QVERIFY(QFile::copy(qEnvironmentVariable("VELMORA_BINARY"), program));
    Desktop desktop;
    QVERIFY2(desktop.isUp(), qPrintable(desktop.error()));

    RasterTarget target;
    MergeWindow window;
    window.setPrintTarget(&target);
    window.show();
    QCOMPARE(calibrationOpened(window), QStringLiteral("does not warn"));

    Program velmora(desktop, ownLayout ? config.path() : elsewhere.path(), program);
    QVERIFY(velmora.start());
    const QString shown = desktop.waitForWindow(QStringLiteral("Velmora"));
    QVERIFY2(!shown.isEmpty(), qPrintable(velmora.state()));
    QCOMPARE(calibrationOpened(window),
             ownLayout ? QStringLiteral("warns") : QStringLiteral("does not warn"));

    desktop.click(shown, MainWindowPoints::exitButton().x(), MainWindowPoints::exitButton().y());
    QVERIFY2(velmora.waitForExit(), qPrintable(velmora.output()));
    QCOMPARE(calibrationOpened(window), QStringLiteral("does not warn"));
}

QTEST_MAIN(TestCalibrationDialogE2e)
#include "test_calibrationdialog_e2e.moc"
