// The real velmora-merge under a real X server and window manager, driven by
// keys and clicks: the file dialog opens a data file, an error reaches the
// standard error report, and the main window's layout file comes out of a run
// byte for byte as it went in while the window's own settings are kept.
#include "Desktop.h"
#include "Gbk.h"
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
};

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

QTEST_GUILESS_MAIN(TestMergeWindowE2e)
#include "test_mergewindow_e2e.moc"
