// The layout mode of the real velmora-merge under a real X server and window
// manager, by mouse and keys: line 2 dragged 20 mm right and 10 mm down and
// saved moves exactly those two keys of the file by exactly that much; undone
// and saved, the file is as it was, byte for byte; and while velmora runs on
// the same file the save is refused and the file stays as it is. A field
// clicked in the list, or dragged from it onto the line, lands in the line's
// text and nowhere else in the file.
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

// Where the window's named widgets are, as the program prints them on F12
// when asked to: name -> rectangle in the window's pixels.
QHash<QString, QRect> places(const Desktop &desktop, Program &program)
{
    // Each answer ends in the same line: the one waited for is the next.
    const QString end = QStringLiteral("places end\n");
    // What the program printed so far is read first (the pattern matches at
    // once), so that only the new answer is read for places.
    program.waitForOutput(QRegularExpression(QStringLiteral("^")), 0);
    const qsizetype seen = program.output().size();
    const qsizetype answers = program.output().count(end) + 1;
    desktop.key(QStringLiteral("F12"));
    QHash<QString, QRect> found;
    if (program
            .waitForOutput(
                QRegularExpression(QStringLiteral("(?:[\\s\\S]*?places end\\n){%1}").arg(answers)))
            .isNull())
        return found;
    const QString printed = program.output().mid(seen);
    static const QRegularExpression line(
        QStringLiteral("^place (\\S+) (-?\\d+) (-?\\d+) (\\d+) (\\d+)$"),
        QRegularExpression::MultilineOption);
    for (auto m = line.globalMatch(printed); m.hasNext();) {
        const QRegularExpressionMatch p = m.next();
        found.insert(p.captured(1), QRect(p.captured(2).toInt(), p.captured(3).toInt(),
                                          p.captured(4).toInt(), p.captured(5).toInt()));
    }
    return found;
}

} // namespace

class TestLayoutEditorE2e : public QObject
{
    Q_OBJECT
private slots:
    void aLineDraggedSavedUndoneAndRefusedWhileVelmoraRuns();
    void aFieldClickedOrDraggedFromTheListLandsInTheLinesTextAlone();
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

void TestLayoutEditorE2e::aFieldClickedOrDraggedFromTheListLandsInTheLinesTextAlone()
{
    Desktop desktop(Desktop::WithWindowManager);
    QVERIFY2(desktop.isUp(), qPrintable(desktop.error()));
    QTemporaryDir config, data;
    const QString layout = QDir(config.path()).filePath(QStringLiteral("velmini"));
    TestSupport::writeFile(layout, layoutFile());
    const QString list = QDir(data.path()).filePath(QStringLiteral("list.csv"));
    TestSupport::writeFile(list, "姓名,学号\n张三,001\n");

    qputenv("VELMORA_WIDGET_PLACES", "1");
    Program program(desktop, config.path(), qEnvironmentVariable("VELMORA_MERGE_BINARY"), {list});
    program.setLocale(QStringLiteral("zh_CN.UTF-8"));
    QVERIFY(program.start());
    const QString w =
        desktop.waitForWindow(QStringLiteral("^list\\.csv — ") + Title + QStringLiteral("$"));
    QVERIFY2(!w.isEmpty(), qPrintable(program.state()));
    desktop.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), w});
    const auto press = [&](const QPoint &p) {
        desktop.xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), w,
                         QString::number(p.x()), QString::number(p.y())});
        desktop.xdotool({QStringLiteral("click"), QStringLiteral("1")});
    };

    // Line 2 chosen on the card, the list's first field clicked: the text
    // ends in it, and the save writes w02 longer by its GBK bytes alone.
    desktop.key(QStringLiteral("alt+l"));
    QRect ink;
    QTRY_VERIFY_WITH_TIMEOUT((ink = greenInk(desktop.grab(w))).width() > pixels(20), Wait);
    press(ink.center());
    QHash<QString, QRect> at = places(desktop, program);
    const QString name = QStringLiteral("fieldList/姓名");
    const QString number = QStringLiteral("fieldList/学号");
    QVERIFY2(at.contains(name) && at.contains(number), qPrintable(program.state()));
    press(at.value(name).center());
    desktop.key(QStringLiteral("ctrl+s"));
    const QByteArray clicked = replaced(layoutFile(), "w02=HHHH", "w02=HHHH{\xd0\xd5\xc3\xfb}");
    QTRY_COMPARE_WITH_TIMEOUT(readFile(layout), clicked, Wait);

    // Undone and saved, then the second field dragged by hand onto the
    // line's ink on the card.
    desktop.key(QStringLiteral("ctrl+z"));
    desktop.key(QStringLiteral("ctrl+s"));
    QTRY_COMPARE_WITH_TIMEOUT(readFile(layout), layoutFile(), Wait);
    QTRY_VERIFY_WITH_TIMEOUT(greenInk(desktop.grab(w)) == ink, Wait);
    const auto move = [&](const QPoint &p) {
        desktop.xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), w,
                         QString::number(p.x()), QString::number(p.y())});
    };
    const QPoint from = at.value(number).center();
    const QPoint to = ink.center();
    move(from);
    desktop.xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    for (int step = 1; step <= 16; ++step)
        move(from + (to - from) * step / 16);
    move(to + QPoint(1, 0));
    move(to);
    desktop.xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    desktop.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), w});
    desktop.key(QStringLiteral("ctrl+s"));
    const QByteArray dragged = replaced(layoutFile(), "w02=HHHH", "w02=HHHH{\xd1\xa7\xba\xc5}");
    QTRY_COMPARE_WITH_TIMEOUT(readFile(layout), dragged, Wait);

    desktop.key(QStringLiteral("alt+F4"));
    QVERIFY2(program.waitForExit(), qPrintable(program.output()));
    QCOMPARE(readFile(layout), dragged);
}

QTEST_GUILESS_MAIN(TestLayoutEditorE2e)
#include "test_layouteditor_e2e.moc"
