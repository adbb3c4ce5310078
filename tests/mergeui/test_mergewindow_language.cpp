// The merge window speaks the user's language: Chinese under a Chinese
// locale (LC_ALL, else LC_MESSAGES, else LANG), English otherwise, whether or
// not the system has the locale's files. The locale is the process's, so
// each case opens the window in a process of its own: this test run again
// with --show-window-texts, which installs the translations as velmora-merge
// does and prints the title, the open button and the status line.
#include "MergeWindow.h"
#include "TestSupport.h"
#include "Translations.h"
#include "WidgetParts.h"

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QtTest>
#include <cstdio>

using TestSupport::part;

namespace {

const char ShowTexts[] = "--show-window-texts";

// In the child: the window's first texts, one a line, and nothing else.
int showWindowTexts(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const Translations translations(mergeWindowLibraries());
    if (!translations.missing().isEmpty()) {
        std::fprintf(stderr, "no Chinese messages for %s\n",
                     qPrintable(translations.missing().join(u' ')));
        return 2;
    }
    MergeWindow window;
    const QStringList texts{window.windowTitle(),
                            part<QPushButton>(&window, QStringLiteral("openDataButton"))->text(),
                            part<QLabel>(&window, QStringLiteral("statusLabel"))->text()};
    std::fputs(qUtf8Printable(texts.join(u'\n')), stdout);
    return 0;
}

const QStringList English{
    QStringLiteral("Velmora merge printing"), QStringLiteral("&Open data…"),
    QStringLiteral(
        "Open a data file (CSV, TSV, XLSX, ODS, XLS or SQLite), or drop one on the window.")};
const QStringList Chinese{
    QStringLiteral("Velmora 批量套打"), QStringLiteral("打开数据(&O)…"),
    QStringLiteral("请打开数据文件（CSV、TSV、XLSX、ODS、XLS 或 SQLite），或把文件拖到窗口里。")};

} // namespace

class TestMergeWindowLanguage : public QObject
{
    Q_OBJECT
private slots:
    void theWindowSpeaksTheLocalesLanguage_data();
    void theWindowSpeaksTheLocalesLanguage();
};

void TestMergeWindowLanguage::theWindowSpeaksTheLocalesLanguage_data()
{
    // The locale's variables as KEY=value, the rest of them unset.
    QTest::addColumn<QStringList>("locale");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("under C.UTF-8, as CI runs, the window is in English")
        << QStringList{"LANG=C.UTF-8", "LC_ALL=C.UTF-8"} << English;
    QTest::newRow("an English locale gets English") << QStringList{"LANG=en_US.UTF-8"} << English;
    QTest::newRow("under zh_CN.UTF-8 it is in Chinese, with or without the locale installed")
        << QStringList{"LANG=zh_CN.UTF-8", "LC_ALL=zh_CN.UTF-8"} << Chinese;
    QTest::newRow("LANG alone says Chinese") << QStringList{"LANG=zh_CN.UTF-8"} << Chinese;
    QTest::newRow("LC_MESSAGES says Chinese over an English LANG")
        << QStringList{"LANG=C.UTF-8", "LC_MESSAGES=zh_CN.UTF-8"} << Chinese;
    QTest::newRow("LC_ALL says English over a Chinese LANG")
        << QStringList{"LANG=zh_CN.UTF-8", "LC_ALL=C.UTF-8"} << English;
    QTest::newRow("another Chinese locale gets the Simplified Chinese texts")
        << QStringList{"LANG=zh_TW.UTF-8"} << Chinese;
}

void TestMergeWindowLanguage::theWindowSpeaksTheLocalesLanguage()
{
    QFETCH(QStringList, locale);
    QFETCH(QStringList, texts);
    const TestSupport::ConfigHome config;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"LANG", "LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        env.remove(QString::fromLatin1(name));
    for (const QString &setting : locale)
        env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    QProcess child;
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(ShowTexts)});
    QVERIFY2(child.waitForFinished(60000), qPrintable(child.errorString()));
    const QString err = QString::fromUtf8(child.readAllStandardError());
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(err));
    QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).split(u'\n'), texts);
}

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], ShowTexts) == 0)
        return showWindowTexts(argc, argv);
    QApplication app(argc, argv);
    TestMergeWindowLanguage test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_mergewindow_language.moc"
