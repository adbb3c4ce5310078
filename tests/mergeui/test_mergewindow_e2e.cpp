// The real velmora-merge under a real X server and window manager, driven by
// keys and clicks: the file dialog opens a data file, an error reaches the
// standard error report, and the main window's layout file comes out of a run
// byte for byte as it went in while the window's own settings are kept; a
// file dragged over from another program opens, two are refused; and
// the whole task as an office meets it: started by the menu entry's command,
// 200 certificates of a spreadsheet seen over the card's scan, then printed.
// It runs under a Chinese locale, and under C.UTF-8 speaks English.
#include "Desktop.h"
#include "Gbk.h"
#include "PdfPages.h"
#include "Pixels.h"
#include "PrivateCups.h"
#include "TestSupport.h"

#include <QPainter>
#include <QtTest>

using TestSupport::readFile;

namespace {

// The window as a Chinese user sees it: the locale need not be installed.
const QString Chinese = QStringLiteral("zh_CN.UTF-8");
const QString Title = QStringLiteral("Velmora 批量套打");
const QString ReportTitle = QStringLiteral("^『Velmora』V2\\.2$");

QString mergeProgram()
{
    return QString::fromLocal8Bit(qgetenv("VELMORA_MERGE_BINARY"));
}

// The main window's file as an editor left it: GBK, CRLF, a foreign section.
QByteArray layoutFile()
{
    return "[config]\r\nxoffset=1\r\nline02=1\r\nw02=" + Gbk::encode(QStringLiteral("{姓名}")) +
           "\r\n[mine]\r\nkey = value \r\n";
}

} // namespace

class TestMergeWindowE2e : public QObject
{
    Q_OBJECT
private slots:
    void theProgramSpeaksTheLocalesLanguage_data();
    void theProgramSpeaksTheLocalesLanguage();
    void aFileItCannotReadIsReportedAndNothingOfTheMainWindowsIsWritten();
    void aFileDraggedFromAnotherProgramOpensAndTwoAreRefused();
    void aBadRecordBlocksPrintingAndThreeRecordsPrintOnCups();
    void calibrationOnASimulatedShiftedPage();
    void twoHundredCertificatesFromTheMenuSeenOverTheScan();

private:
    // Opens a data file through 打开数据 and waits until it is read.
    static QString openData(const Desktop &desktop, const QString &file, Program &program);
};

QString TestMergeWindowE2e::openData(const Desktop &desktop, const QString &file, Program &program)
{
    desktop.key(QStringLiteral("alt+o"));
    if (desktop.waitForWindow(QStringLiteral("^打开数据$")).isEmpty()) {
        qWarning("no file dialog: %s", qPrintable(program.state()));
        return {};
    }
    desktop.type(file);
    desktop.key(QStringLiteral("Return"));
    return desktop.waitForWindow(QStringLiteral("^") +
                                 QRegularExpression::escape(QFileInfo(file).fileName()) +
                                 QStringLiteral(" — ") + Title + QStringLiteral("$"));
}

void TestMergeWindowE2e::theProgramSpeaksTheLocalesLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("dialog"); // the title of 打开数据's file dialog
    QTest::newRow("English under C.UTF-8, as CI runs it") << "C.UTF-8"
                                                          << "Velmora merge printing"
                                                          << "Open data";
    QTest::newRow("Chinese under zh_CN.UTF-8, which the system need not have")
        << Chinese << Title << QStringLiteral("打开数据");
}

// The program's own start-up installs the window's translations: its title
// and the dialog its first button opens.
void TestMergeWindowE2e::theProgramSpeaksTheLocalesLanguage()
{
    QFETCH(QString, locale);
    QFETCH(QString, title);
    QFETCH(QString, dialog);
    Desktop desktop(Desktop::WithWindowManager);
    QVERIFY2(desktop.isUp(), qPrintable(desktop.error()));
    QTemporaryDir config;
    Program program(desktop, config.path(), mergeProgram());
    program.setLocale(locale);
    QVERIFY(program.start());
    const QString w = desktop.waitForWindow(QStringLiteral("^") + title + QStringLiteral("$"));
    QVERIFY2(!w.isEmpty(), qPrintable(program.state()));
    desktop.key(QStringLiteral("alt+o"));
    const QString opened =
        desktop.waitForWindow(QStringLiteral("^") + dialog + QStringLiteral("$"));
    QVERIFY2(!opened.isEmpty(), qPrintable(program.state()));
    desktop.key(QStringLiteral("Escape"));
    desktop.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), w});
    desktop.key(QStringLiteral("alt+F4"));
    QVERIFY2(program.waitForExit(), qPrintable(program.output()));
}

void TestMergeWindowE2e::aFileItCannotReadIsReportedAndNothingOfTheMainWindowsIsWritten()
{
    Desktop desktop(Desktop::WithWindowManager);
    QVERIFY2(desktop.isUp(), qPrintable(desktop.error()));
    QTemporaryDir config, data;
    const QString layout = QDir(config.path()).filePath(QStringLiteral("velmini"));
    TestSupport::writeFile(layout, layoutFile());
    const QString letter = QDir(data.path()).filePath(QStringLiteral("letter.doc"));
    TestSupport::writeFile(letter, "not a table");

    Program program(desktop, config.path(), mergeProgram());
    program.setLocale(Chinese);
    QVERIFY(program.start());
    const QString w = desktop.waitForWindow(QStringLiteral("^") + Title + QStringLiteral("$"));
    QVERIFY2(!w.isEmpty(), qPrintable(program.state()));

    // 打开数据 by its key; the dialog opens with its file name box to type in.
    desktop.key(QStringLiteral("alt+o"));
    const QString dialog = desktop.waitForWindow(QStringLiteral("^打开数据$"));
    QVERIFY2(!dialog.isEmpty(), qPrintable(program.state()));
    desktop.type(letter);
    desktop.key(QStringLiteral("Return"));

    const QString report = desktop.waitForWindow(ReportTitle);
    QVERIFY2(!report.isEmpty(), qPrintable(program.state()));
    QCOMPARE(program.process().state(), QProcess::Running);
    desktop.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), report});
    // (Its text is checked in-process: a message box here cannot copy it.)
    desktop.key(QStringLiteral("Return"));
    // The window carries on, titled after the file it tried.
    const QString after = desktop.waitForWindow(QStringLiteral("^letter\\.doc — ") + Title);
    QVERIFY2(!after.isEmpty(), qPrintable(program.state()));

    desktop.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), after});
    desktop.key(QStringLiteral("alt+F4"));
    QVERIFY2(program.waitForExit(), qPrintable(program.output()));

    QCOMPARE(readFile(layout), layoutFile());
    const QByteArray own = readFile(QDir(config.path()).filePath("velmora/velmora-merge.conf"));
    QVERIFY2(own.contains("folder=" + QFile::encodeName(data.path())), own.constData());
    // Beside them only what Qt's file dialog keeps of every use of it.
    QStringList files = TestSupport::entries(config.path());
    files.removeOne(QStringLiteral("QtProject.conf"));
    QCOMPARE(files, (QStringList{QStringLiteral("velmini"), QStringLiteral("velmora")}));
}

namespace {

// What the drag source said of a drag: the target's answer ("target accepts",
// "target refuses") and how the drop ended ("drop: copy", "drop: ignored");
// null where it said nothing in time.
struct DragOutcome
{
    QString answer;
    QString result;
};

// The X= and Y= lines of an xdotool command's --shell output.
QPoint screenPoint(const Desktop &desktop, const QStringList &args)
{
    QPoint p(-1, -1);
    for (const QString &line : desktop.xdotool(args).split(u'\n')) {
        if (line.startsWith(QLatin1String("X=")))
            p.setX(line.mid(2).toInt());
        else if (line.startsWith(QLatin1String("Y=")))
            p.setY(line.mid(2).toInt());
    }
    return p;
}

// Drags from the source's window to a point of the target window, in its own
// coordinates, as a hand does: a press, a first move that starts the drag,
// then steps across the screen to the point, each one done before the next;
// the button goes up once the target has answered whether it takes the drop.
DragOutcome drag(const Desktop &desktop, Program &source, const QString &from, const QString &to,
                 QPoint at)
{
    DragOutcome outcome;
    desktop.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), from});
    desktop.xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                     QStringLiteral("--window"), from, QStringLiteral("30"), QStringLiteral("25")});
    desktop.xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    desktop.xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                     QStringLiteral("--window"), from, QStringLiteral("60"), QStringLiteral("25")});
    const bool started =
        !source.waitForOutput(QRegularExpression(QStringLiteral("drag started"))).isNull();
    if (started) {
        // The steps are in the target's coordinates, so that the last one
        // lands exactly on the point.
        const QPoint start =
            screenPoint(desktop, {QStringLiteral("getmouselocation"), QStringLiteral("--shell")}) -
            screenPoint(desktop,
                        {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), to});
        constexpr int Steps = 8;
        for (int k = 1; k <= Steps; ++k) {
            const QPoint p = start + (at - start) * k / Steps;
            desktop.xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                             QStringLiteral("--window"), to, QString::number(p.x()),
                             QString::number(p.y())});
        }
        outcome.answer =
            source.waitForOutput(QRegularExpression(QStringLiteral("target (accepts|refuses)")));
    }
    desktop.xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    if (started)
        outcome.result = source.waitForOutput(QRegularExpression(QStringLiteral("drop: \\w+")));
    return outcome;
}

QString dragSource()
{
    return QString::fromLocal8Bit(qgetenv("VELMORA_DRAG_SOURCE"));
}

// Starts the drag source and puts its window over the right part of the
// screen, clear of the record table; its window, or an empty string.
QString showDragSource(const Desktop &desktop, Program &source)
{
    if (!source.start())
        return {};
    const QString s = desktop.waitForWindow(QStringLiteral("^drag source$"));
    if (!s.isEmpty())
        desktop.xdotool({QStringLiteral("windowmove"), QStringLiteral("--sync"), s,
                         QStringLiteral("700"), QStringLiteral("300")});
    return s;
}

} // namespace

void TestMergeWindowE2e::aFileDraggedFromAnotherProgramOpensAndTwoAreRefused()
{
    Desktop desktop(Desktop::WithWindowManager);
    QVERIFY2(desktop.isUp(), qPrintable(desktop.error()));
    QTemporaryDir config, data, sourceConfig;
    const QString layout = QDir(config.path()).filePath(QStringLiteral("velmini"));
    TestSupport::writeFile(layout, layoutFile());
    const QString list = QDir(data.path()).filePath(QStringLiteral("list.csv"));
    TestSupport::writeFile(list, "name\nALICE\nBOB\n");
    const QString other = QDir(data.path()).filePath(QStringLiteral("other.csv"));
    TestSupport::writeFile(other, "name\nCAROL\n");

    Program program(desktop, config.path(), mergeProgram());
    program.setLocale(Chinese);
    QVERIFY(program.start());
    const QString w = desktop.waitForWindow(QStringLiteral("^") + Title + QStringLiteral("$"));
    QVERIFY2(!w.isEmpty(), qPrintable(program.state()));
    // Into the record table, which at the window's first size fills its left
    // part.
    const QPoint table(250, 400);

    QString first;
    {
        // Two files at once: the window says no while the pointer is over it,
        // so the drop never happens.
        Program source(desktop, sourceConfig.path(), dragSource(), {list, other});
        first = showDragSource(desktop, source);
        QVERIFY2(!first.isEmpty(), qPrintable(source.state()));
        const DragOutcome outcome = drag(desktop, source, first, w, table);
        QVERIFY2(outcome.answer == QStringLiteral("target refuses"), qPrintable(source.state()));
        QCOMPARE(outcome.result, QStringLiteral("drop: ignored"));
        QCOMPARE(desktop.windowTitle(w), Title);
    }
    // The window of the source that ended must not be taken for the next one's.
    QTRY_VERIFY_WITH_TIMEOUT(desktop.windowTitle(first).isEmpty(), 30000);

    // One file, as a file manager offers it: the window reads it.
    Program source(desktop, sourceConfig.path(), dragSource(), {list});
    const QString s = showDragSource(desktop, source);
    QVERIFY2(!s.isEmpty(), qPrintable(source.state()));
    const DragOutcome outcome = drag(desktop, source, s, w, table);
    QVERIFY2(outcome.answer == QStringLiteral("target accepts"), qPrintable(source.state()));
    QCOMPARE(outcome.result, QStringLiteral("drop: copy"));
    QVERIFY2(!desktop.waitForWindow(QStringLiteral("^list\\.csv — ") + Title + QStringLiteral("$"))
                  .isEmpty(),
             qPrintable(program.state()));

    desktop.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), w});
    desktop.key(QStringLiteral("alt+F4"));
    QVERIFY2(program.waitForExit(), qPrintable(program.state()));
    const QByteArray own = readFile(QDir(config.path()).filePath("velmora/velmora-merge.conf"));
    QVERIFY2(own.contains("folder=" + QFile::encodeName(data.path())), own.constData());
    QCOMPARE(readFile(layout), layoutFile());
}

void TestMergeWindowE2e::aBadRecordBlocksPrintingAndThreeRecordsPrintOnCups()
{
    TestSupport::PrivateCups cups;
    QVERIFY2(cups.started(), qPrintable(cups.error()));
    cups.useInThisProcess(); // the program inherits CUPS_SERVER
    Desktop desktop(Desktop::WithWindowManager);
    QVERIFY2(desktop.isUp(), qPrintable(desktop.error()));
    QTemporaryDir config, data;
    const QString layout = QDir(config.path()).filePath(QStringLiteral("velmini"));
    const QByteArray layoutBytes = "[config]\nline01=0\nline02=1\nx02={x}\ny02=50\nw02={name}\n"
                                   "fontname2=DejaVu Sans\nfontsize2=14\n";
    TestSupport::writeFile(layout, layoutBytes);
    const QString list = QDir(data.path()).filePath(QStringLiteral("list.csv"));
    TestSupport::writeFile(list, "name,x\nALICE,30\nBOB,4O\nCAROL,50\n");

    Program program(desktop, config.path(), mergeProgram());
    program.setLocale(Chinese);
    QVERIFY(program.start());
    QVERIFY2(!desktop.waitForWindow(QStringLiteral("^") + Title + QStringLiteral("$")).isEmpty(),
             qPrintable(program.state()));
    QString w = openData(desktop, list, program);
    QVERIFY2(!w.isEmpty(), qPrintable(program.state()));

    // Record 2's X is "4O": 打印 is refused with it, and the dialog stays.
    desktop.key(QStringLiteral("alt+p"));
    const QString dialog = desktop.waitForWindow(QStringLiteral("^打印$"));
    QVERIFY2(!dialog.isEmpty(), qPrintable(program.state()));
    desktop.key(QStringLiteral("Return"));
    const QString report = desktop.waitForWindow(ReportTitle);
    QVERIFY2(!report.isEmpty(), qPrintable(program.state()));
    desktop.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), report});
    desktop.key(QStringLiteral("Return"));
    QVERIFY(!desktop.waitForWindow(QStringLiteral("^打印$")).isEmpty());
    desktop.key(QStringLiteral("Escape"));
    QVERIFY2(!QFile::exists(cups.jobFile()), "a job was printed");

    // Put right, the three records print as one job.
    TestSupport::writeFile(list, "name,x\nALICE,30\nBOB,40\nCAROL,50\n");
    desktop.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), w});
    w = openData(desktop, list, program);
    QVERIFY2(!w.isEmpty(), qPrintable(program.state()));
    desktop.key(QStringLiteral("alt+p"));
    QVERIFY(!desktop.waitForWindow(QStringLiteral("^打印$")).isEmpty());
    desktop.key(QStringLiteral("Return"));
    const QString done = desktop.waitForWindow(QStringLiteral("^打印结束$"));
    QVERIFY2(!done.isEmpty(), qPrintable(program.state()));
    QVERIFY2(cups.waitIdle(), qPrintable(cups.error()));

    // One page per record, in order, each name where its X puts it: 10 mm
    // apart from page to page, at the same height.
    const QList<TestSupport::PdfPage> pages = TestSupport::pdfWords(cups.jobFile());
    QCOMPARE(pages.size(), 3);
    const QStringList names{"ALICE", "BOB", "CAROL"};
    constexpr double Mm = 72 / 25.4;
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(pages.at(k).words.size(), 1);
        const TestSupport::PdfWord &word = pages.at(k).words.first();
        QCOMPARE(word.text, names.at(k));
        const TestSupport::PdfWord &first = pages.first().words.first();
        QVERIFY2(qAbs(word.cell.left() - first.cell.left() - 10 * k * Mm) < 0.5 * Mm,
                 qPrintable(QStringLiteral("page %1 at %2 pt").arg(k + 1).arg(word.cell.left())));
        QVERIFY(qAbs(word.cell.top() - first.cell.top()) < 0.1);
    }
    QVERIFY(qAbs(pages.first().words.first().cell.top() - 50 * Mm) < Mm);

    desktop.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), done});
    desktop.key(QStringLiteral("Return"));
    desktop.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), w});
    desktop.key(QStringLiteral("alt+F4"));
    QVERIFY2(program.waitForExit(), qPrintable(program.output()));
    QCOMPARE(readFile(layout), layoutBytes);
}

namespace {

// What a printer that moves its page by shift (in tenths of a millimetre)
// puts on the sheet: the job's page rendered at ten pixels a millimetre, moved.
QImage shiftedSheet(const QString &job, QPoint shift)
{
    const QImage page = TestSupport::renderPdfPage(job, 254, QRect(), false);
    if (page.isNull())
        return {};
    QImage out(page.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter(&out).drawImage(shift, page);
    return out;
}

// Where the sheet says its crosses stand: "A  X 20 mm  Y 20 mm" beside each,
// the words on the letter's line to its right.
QMap<QChar, QPointF> nominalCrosses(const QString &job)
{
    QMap<QChar, QPointF> crosses;
    const QList<TestSupport::PdfPage> pages = TestSupport::pdfWords(job);
    if (pages.isEmpty())
        return crosses;
    const QList<TestSupport::PdfWord> &words = pages.first().words;
    for (const TestSupport::PdfWord &letter : words) {
        if (letter.text != "A" && letter.text != "B" && letter.text != "C")
            continue;
        QList<TestSupport::PdfWord> line;
        for (const TestSupport::PdfWord &w : words)
            if (qAbs(w.cell.top() - letter.cell.top()) < 1 && w.cell.left() > letter.cell.left())
                line << w;
        std::sort(line.begin(), line.end(),
                  [](const auto &a, const auto &b) { return a.cell.left() < b.cell.left(); });
        QStringList texts;
        for (const TestSupport::PdfWord &w : line)
            texts << w.text;
        if (texts.size() >= 6 && texts.at(0) == "X" && texts.at(2) == "mm" && texts.at(3) == "Y" &&
            texts.at(5) == "mm")
            crosses.insert(letter.text.at(0),
                           QPointF(texts.at(1).toDouble(), texts.at(4).toDouble()));
    }
    return crosses;
}

} // namespace

void TestMergeWindowE2e::calibrationOnASimulatedShiftedPage()
{
    TestSupport::PrivateCups cups;
    QVERIFY2(cups.started(), qPrintable(cups.error()));
    cups.useInThisProcess();
    Desktop desktop(Desktop::WithWindowManager);
    QVERIFY2(desktop.isUp(), qPrintable(desktop.error()));
    QTemporaryDir config;
    const QString layout = QDir(config.path()).filePath(QStringLiteral("velmini"));
    const QByteArray before = "[config]\r\nxoffset=1\r\nyoffset=0\r\nline02=1\r\nw02=" +
                              Gbk::encode(QStringLiteral("{姓名}")) +
                              "\r\n[mine]\r\nkey = value \r\n";
    TestSupport::writeFile(layout, before);

    Program program(desktop, config.path(), mergeProgram());
    program.setLocale(Chinese);
    QVERIFY(program.start());
    const QString w = desktop.waitForWindow(QStringLiteral("^") + Title + QStringLiteral("$"));
    QVERIFY2(!w.isEmpty(), qPrintable(program.state()));
    desktop.key(QStringLiteral("alt+c"));
    const QString dialog = desktop.waitForWindow(QStringLiteral("^校准打印机$"));
    QVERIFY2(!dialog.isEmpty(), qPrintable(program.state()));

    // The sheet, on a printer that moves its page 3 mm right and 2 mm up.
    const QPoint shift(30, -20);
    desktop.key(QStringLiteral("alt+p"));
    QVERIFY2(cups.waitIdle(), qPrintable(cups.error()));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(cups.jobFile()), 30000);
    const QMap<QChar, QPointF> nominal = nominalCrosses(cups.jobFile());
    QCOMPARE(nominal.keys(), (QList<QChar>{'A', 'B', 'C'}));
    const QMap<QChar, QPointF> found =
        TestSupport::crossCentres(shiftedSheet(cups.jobFile(), shift), 10);
    QCOMPARE(found.keys(), (QList<QChar>{'A', 'B', 'C'}));
    QVERIFY(QFile::remove(cups.jobFile()));

    // What a ruler reads, to a tenth of a millimetre, typed in.
    for (auto it = found.cbegin(); it != found.cend(); ++it) {
        desktop.key(QStringLiteral("alt+") + it.key().toLower());
        desktop.type(QString::number(it->x(), 'f', 1));
        desktop.key(QStringLiteral("Tab"));
        desktop.type(QString::number(it->y(), 'f', 1));
    }
    desktop.key(QStringLiteral("Return")); // 计算
    desktop.key(QStringLiteral("alt+w"));  // 写入版式
    QTRY_VERIFY_WITH_TIMEOUT(TestSupport::readFile(layout) != before, 30000);

    // Only the offsets changed, and the sheet printed with them lands each
    // cross on its place to within rounding to whole millimetres and the
    // ruler's tenth.
    const QByteArray after = TestSupport::readFile(layout);
    const QByteArray x = TestSupport::valueOf(after, "xoffset").chopped(1);
    const QByteArray y = TestSupport::valueOf(after, "yoffset").chopped(1);
    QByteArray expected = before;
    expected.replace("xoffset=1\r\n", "xoffset=" + x + "\r\n");
    expected.replace("yoffset=0\r\n", "yoffset=" + y + "\r\n");
    QCOMPARE(after, expected);
    // The printer's own shift is undone: 3 mm more to the left, 2 mm down.
    QVERIFY2(x.toInt() < -2 && y.toInt() == 2, after.constData());
    desktop.key(QStringLiteral("alt+p"));
    QVERIFY2(cups.waitIdle(), qPrintable(cups.error()));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(cups.jobFile()), 30000);
    const QMap<QChar, QPointF> landed =
        TestSupport::crossCentres(shiftedSheet(cups.jobFile(), shift), 10);
    for (auto it = nominal.cbegin(); it != nominal.cend(); ++it) {
        const QPointF off = landed.value(it.key()) - it.value();
        QVERIFY2(qAbs(off.x()) <= 0.65 && qAbs(off.y()) <= 0.65,
                 qPrintable(QStringLiteral("cross %1 off by %2, %3 mm with offsets %4, %5")
                                .arg(it.key())
                                .arg(off.x())
                                .arg(off.y())
                                .arg(QString::fromLatin1(x), QString::fromLatin1(y))));
    }

    desktop.key(QStringLiteral("Escape"));
    desktop.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), w});
    desktop.key(QStringLiteral("alt+F4"));
    QVERIFY2(program.waitForExit(), qPrintable(program.output()));
}

namespace {

QString sourceFile(const QString &relative)
{
    return QDir(QString::fromLocal8Bit(qgetenv("VELMORA_SOURCE_DIR"))).filePath(relative);
}

// The command the desktop menu runs for an entry opened without a file: its
// Exec line with the field codes dropped, the program found beside the one
// built. Empty when the entry has no such line.
QStringList menuCommand(const QString &entry)
{
    QStringList words;
    const QString text = QString::fromUtf8(readFile(entry));
    for (const QString &line : text.split(u'\n'))
        if (line.startsWith(QLatin1String("Exec=")))
            words = line.mid(5).split(u' ', Qt::SkipEmptyParts);
    words.removeIf([](const QString &w) { return w.startsWith(u'%'); });
    if (!words.isEmpty())
        words.first() = QFileInfo(mergeProgram()).dir().filePath(words.first());
    return words;
}

// The scan's red frame, which only the scan puts on the screen.
constexpr QRgb ScanRed = qRgb(0x9e, 0x1b, 0x1b);

// Pixels of the card's dark green ink, smoothed into the scan's paper: the
// only green on the screen.
int greenPixels(const QImage &image)
{
    int n = 0;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb p = rgb.pixel(x, y);
            n += qGreen(p) > qRed(p) + 40 && qGreen(p) > qBlue(p) + 40;
        }
    return n;
}

} // namespace

void TestMergeWindowE2e::twoHundredCertificatesFromTheMenuSeenOverTheScan()
{
    TestSupport::PrivateCups cups;
    QVERIFY2(cups.started(), qPrintable(cups.error()));
    cups.useInThisProcess();
    Desktop desktop(Desktop::WithWindowManager);
    QVERIFY2(desktop.isUp(), qPrintable(desktop.error()));
    QTemporaryDir config, data;
    // The README's certificate: its layout as velmora keeps it, its scan, and
    // an office's spreadsheet of 200 honours.
    const QString layout = QDir(config.path()).filePath(QStringLiteral("velmini"));
    const QByteArray layoutBytes =
        readFile(sourceFile(QStringLiteral("docs/certificate-fields.ini")));
    TestSupport::writeFile(layout, layoutBytes);
    const QString roll = QDir(data.path()).filePath(QStringLiteral("获奖名单.xlsx"));
    QVERIFY(QFile::copy(TestSupport::dataPath(QStringLiteral("merge/honours-200.xlsx")), roll));
    const QString scan = QDir(data.path()).filePath(QStringLiteral("证书底图.png"));
    QVERIFY(QFile::copy(sourceFile(QStringLiteral("docs/certificate-scan.png")), scan));

    const QStringList command =
        menuCommand(sourceFile(QStringLiteral("data/velmora-merge.desktop")));
    QCOMPARE(command.size(), 1);
    QElapsedTimer clock;
    clock.start();
    Program program(desktop, config.path(), command.first());
    program.setLocale(Chinese);
    QVERIFY(program.start());
    QString w = desktop.waitForWindow(QStringLiteral("^") + Title + QStringLiteral("$"));
    QVERIFY2(!w.isEmpty(), qPrintable(program.state()));
    const qint64 up = clock.elapsed();

    // 打开数据 with the spreadsheet; no scan is on the screen yet.
    w = openData(desktop, roll, program);
    QVERIFY2(!w.isEmpty(), qPrintable(program.state()));
    const QImage before = desktop.grab(w);
    QVERIFY(!before.isNull());
    QCOMPARE(TestSupport::countColour(before, ScanRed), 0);

    // The scan under the first record's card: its frame appears beside the table.
    desktop.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), w});
    desktop.key(QStringLiteral("alt+b"));
    QVERIFY2(!desktop.waitForWindow(QStringLiteral("^打开底图$")).isEmpty(),
             qPrintable(program.state()));
    desktop.type(scan);
    desktop.key(QStringLiteral("Return"));
    QTRY_VERIFY_WITH_TIMEOUT(TestSupport::countColour(desktop.grab(w), ScanRed) > 1000, 30000);
    QVERIFY2(greenPixels(desktop.grab(w)) > 200, "no card over the scan");

    desktop.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), w});
    desktop.key(QStringLiteral("alt+p"));
    QVERIFY2(!desktop.waitForWindow(QStringLiteral("^打印$")).isEmpty(),
             qPrintable(program.state()));
    clock.restart();
    desktop.key(QStringLiteral("Return"));
    // The certificate's faces (宋体, 黑体, Arial) are all drawn by their
    // stand-ins, named in Chinese here: no warning to answer before printing.
    const QString done = desktop.waitForWindow(QStringLiteral("^打印结束$"), 300000);
    QVERIFY2(!done.isEmpty(), qPrintable(program.state()));
    const qint64 printed = clock.elapsed();
    QVERIFY2(cups.waitIdle(), qPrintable(cups.error()));
    qInfo("window up %lld ms after the menu's command; 200 cards handed to CUPS %lld ms and "
          "its job done %lld ms after Enter in the print dialog",
          up, printed, clock.elapsed());

    // One page a record, in the spreadsheet's order: each carries its number.
    const QList<TestSupport::PdfPage> pages = TestSupport::pdfWords(cups.jobFile());
    QCOMPARE(pages.size(), 200);
    for (int k = 0; k < 200; ++k) {
        QStringList words;
        for (const TestSupport::PdfWord &word : pages.at(k).words)
            words << word.text;
        QVERIFY2(words.contains(QStringLiteral("2026-%1").arg(k + 1, 4, 10, QLatin1Char('0'))),
                 qPrintable(QStringLiteral("page %1: %2").arg(k + 1).arg(words.join(u' '))));
    }

    desktop.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), done});
    desktop.key(QStringLiteral("Return"));
    desktop.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), w});
    desktop.key(QStringLiteral("alt+F4"));
    QVERIFY2(program.waitForExit(), qPrintable(program.output()));
    QCOMPARE(readFile(layout), layoutBytes);
}

QTEST_GUILESS_MAIN(TestMergeWindowE2e)
#include "test_mergewindow_e2e.moc"
