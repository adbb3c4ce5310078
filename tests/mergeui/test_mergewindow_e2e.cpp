// The real velmora-merge under a real X server and window manager, driven by
// keys and clicks: the file dialog opens a data file, an error reaches the
// standard error report, and the main window's layout file comes out of a run
// byte for byte as it went in while the window's own settings are kept.
#include "Desktop.h"
#include "Gbk.h"
#include "PdfPages.h"
#include "PrivateCups.h"
#include "TestSupport.h"

#include <QtTest>

using TestSupport::readFile;

namespace {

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
    void aFileItCannotReadIsReportedAndNothingOfTheMainWindowsIsWritten();
    void aBadRecordBlocksPrintingAndThreeRecordsPrintOnCups();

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

QTEST_GUILESS_MAIN(TestMergeWindowE2e)
#include "test_mergewindow_e2e.moc"
