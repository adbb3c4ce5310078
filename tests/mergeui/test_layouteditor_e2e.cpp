// The layout mode of the real velmora-merge under a real X server and window
// manager, by mouse and keys: line 2 dragged 20 mm right and 10 mm down and
// saved moves exactly those two keys of the file by exactly that much; undone
// and saved, the file is as it was, byte for byte; and while velmora runs on
// the same file the save is refused and the file stays as it is.
#include "Desktop.h"
#include "LayoutLock.h"
#include "TestSupport.h"

#include <QtTest>
#include <cmath>

using TestSupport::readFile;

namespace {

const QString Title = QStringLiteral("Velmora 批量套打");
const QString ReportTitle = QStringLiteral("^『Velmora』V2\\.2$");
constexpr int ScreenDpi = 96; // the private X server's
constexpr int Wait = 60000;

// The main window's file as an editor left it: CRLF, a comment, a foreign
// section, and only line 2 printed, large, so that its ink is easy to find.
QByteArray layoutFile()
{
    return "; our certificate\r\n[config]\r\nline01=0\r\nline02=1\r\nx02=30\r\ny02=40\r\n"
           "w02=HHHH\r\nfontname2=Arial\r\nfontsize2=28\r\n[mine]\r\nkey = value \r\n";
}

QByteArray replaced(QByteArray file, const QByteArray &from, const QByteArray &to)
{
    const qsizetype at = file.indexOf(from);
    if (at < 0)
        qFatal("'%s' is not in the file", from.constData());
    return file.replace(at, from.size(), to);
}

// The bounds of the print job's dark green on the window's picture.
QRect greenInk(const QImage &image)
{
    QRect ink;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb p = rgb.pixel(x, y);
            if (qGreen(p) > qRed(p) + 60 && qGreen(p) > qBlue(p) + 60)
                ink |= QRect(x, y, 1, 1);
        }
    return ink;
}

int pixels(double mm)
{
    return int(std::lround(mm * ScreenDpi / 25.4));
}

} // namespace

class TestLayoutEditorE2e : public QObject
{
    Q_OBJECT
private slots:
    void aLineDraggedSavedUndoneAndRefusedWhileVelmoraRuns();
};

void TestLayoutEditorE2e::aLineDraggedSavedUndoneAndRefusedWhileVelmoraRuns()
{
    Desktop desktop(Desktop::WithWindowManager);
    QVERIFY2(desktop.isUp(), qPrintable(desktop.error()));
    QTemporaryDir config;
    const QString layout = QDir(config.path()).filePath(QStringLiteral("velmini"));
    TestSupport::writeFile(layout, layoutFile());

    Program program(desktop, config.path(), qEnvironmentVariable("VELMORA_MERGE_BINARY"));
    // The window speaks the locale's language; its title is looked for in Chinese.
    program.setLocale(QStringLiteral("zh_CN.UTF-8"));
    QVERIFY(program.start());
    const QString w = desktop.waitForWindow(QStringLiteral("^") + Title + QStringLiteral("$"));
    QVERIFY2(!w.isEmpty(), qPrintable(program.state()));
    desktop.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), w});

    // The layout mode by its key: line 2 is drawn over a blank sheet.
    desktop.key(QStringLiteral("alt+l"));
    QRect before;
    QTRY_VERIFY_WITH_TIMEOUT((before = greenInk(desktop.grab(w))).width() > pixels(20), Wait);

    // Pressed on the line, dragged in steps as a hand does, let go.
    const QPoint from = before.center();
    const QPoint to = from + QPoint(pixels(20), pixels(10));
    const auto move = [&](const QPoint &p) {
        desktop.xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), w,
                         QString::number(p.x()), QString::number(p.y())});
    };
    move(from);
    desktop.xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    for (int step = 1; step <= 8; ++step)
        move(from + (to - from) * step / 8);
    desktop.xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    // Drawn where it will print: 20 and 10 mm on, within a pixel's rounding.
    QTRY_VERIFY_WITH_TIMEOUT(
        (greenInk(desktop.grab(w)).topLeft() - before.topLeft() - (to - from)).manhattanLength() <=
            2,
        Wait);

    const QByteArray moved =
        replaced(replaced(layoutFile(), "x02=30", "x02=50"), "y02=40", "y02=50");
    desktop.key(QStringLiteral("ctrl+s"));
    QTRY_COMPARE_WITH_TIMEOUT(readFile(layout), moved, Wait);

    // Undone to the start and saved: the file as it was.
    desktop.key(QStringLiteral("ctrl+z"));
    QTRY_VERIFY_WITH_TIMEOUT(greenInk(desktop.grab(w)).topLeft() == before.topLeft(), Wait);
    desktop.key(QStringLiteral("ctrl+s"));
    QTRY_COMPARE_WITH_TIMEOUT(readFile(layout), layoutFile(), Wait);

    // velmora opens on the same file; a move by the arrow key cannot be saved.
    Program velmora(desktop, config.path(), qEnvironmentVariable("VELMORA_BINARY"));
    QVERIFY(velmora.start());
    QTRY_VERIFY_WITH_TIMEOUT(LayoutLock::isTaken(layout), Wait);
    desktop.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), w});
    move(from);
    desktop.xdotool({QStringLiteral("click"), QStringLiteral("1")});
    desktop.key(QStringLiteral("Right"));
    QTRY_VERIFY_WITH_TIMEOUT(greenInk(desktop.grab(w)).left() == before.left() + pixels(1), Wait);
    desktop.key(QStringLiteral("ctrl+s"));
    const QString report = desktop.waitForWindow(ReportTitle);
    QVERIFY2(!report.isEmpty(), qPrintable(program.state()));
    QCOMPARE(readFile(layout), layoutFile());
    desktop.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), report});
    desktop.key(QStringLiteral("Return"));

    // velmora goes without a word (it would write its whole layout on Exit);
    // the move is undone and the window closes with nothing to save.
    velmora.process().kill();
    velmora.process().waitForFinished(Wait);
    desktop.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), w});
    desktop.key(QStringLiteral("ctrl+z"));
    QTRY_VERIFY_WITH_TIMEOUT(greenInk(desktop.grab(w)).topLeft() == before.topLeft(), Wait);
    desktop.key(QStringLiteral("alt+F4"));
    QVERIFY2(program.waitForExit(), qPrintable(program.output()));
    QCOMPARE(readFile(layout), layoutFile());
}

QTEST_GUILESS_MAIN(TestLayoutEditorE2e)
#include "test_layouteditor_e2e.moc"
