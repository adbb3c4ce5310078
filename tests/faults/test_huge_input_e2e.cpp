// What users paste: a megabyte of text into a line and a position of a
// thousand digits, in the real program under X with a real print queue. The
// window keeps taking input, the save writes both whole, loading cuts the
// text to the file format's 2047 bytes, and printing reports the position.
#include "Desktop.h"
#include "Gbk.h"
#include "MainWindowPoints.h"
#include "PdfPages.h"
#include "PrivateCups.h"
#include "Settings.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace MainWindowPoints;
using TestSupport::readFile;
using TestSupport::valueOf;

namespace {

// Exactly a megabyte in GBK: one ASCII letter, then two-byte characters, and
// another letter, so that the cut at 2047 bytes falls between characters.
QString megabyteText()
{
    const QString chinese = QStringLiteral("荣誉证书优秀学员");
    QString text(QStringLiteral("A"));
    text.reserve(1 << 20);
    for (int i = 0; i < ((1 << 20) - 2) / 2; ++i)
        text += chinese.at(i % chinese.size());
    text += QLatin1Char('Z');
    return text;
}

void click(const Desktop &d, const QString &w, QPoint p)
{
    // xdotool's synchronous move waits 15 s when the pointer is already there.
    d.xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), w,
               QString::number(p.x() + 5), QString::number(p.y() + 3)});
    d.click(w, p.x(), p.y());
}

QString copyText(const Desktop &d, const QString &w, QPoint p)
{
    click(d, w, p);
    return d.copy(QStringLiteral("ctrl+a ctrl+c"));
}

} // namespace

class TestHugeInput : public QObject
{
    Q_OBJECT
private slots:
    void megabyteLineAndThousandDigitPosition();
};

void TestHugeInput::megabyteLineAndThousandDigitPosition()
{
    TestSupport::PrivateCups cups;
    QVERIFY2(cups.started(), qPrintable(cups.error()));
    cups.useInThisProcess(); // the program inherits CUPS_SERVER
    Desktop desktop(Desktop::WithWindowManager);
    QVERIFY2(desktop.isUp(), qPrintable(desktop.error()));
    QTemporaryDir config;
    const QString name = SettingsFileNameFor(qEnvironmentVariable("VELMORA_BINARY"));
    const QString file = QDir(config.path()).filePath(name);

    const QString text = megabyteText();
    const QByteArray textBytes = Gbk::encode(text);
    QCOMPARE(textBytes.size(), 1 << 20);
    const QString digits(1000, u'9');

    {
        Program program(desktop, config.path());
        QVERIFY(program.start());
        const QString w = desktop.waitForWindow(QStringLiteral("Velmora"));
        QVERIFY2(!w.isEmpty(), qPrintable(program.state()));

        click(desktop, w, checkBox(2));
        click(desktop, w, textBox(2));
        QElapsedTimer pasting;
        pasting.start();
        desktop.paste(text);
        // Still taking input: what is typed next lands where it should.
        click(desktop, w, yBox(2));
        desktop.key(QStringLiteral("ctrl+a BackSpace"));
        desktop.type(QStringLiteral("80"));
        QCOMPARE(copyText(desktop, w, yBox(2)), QStringLiteral("80"));
        qInfo("pasting a megabyte and typing the next box took %lld ms", pasting.elapsed());
        // The box holds all of it.
        const QString held = copyText(desktop, w, textBox(2));
        QCOMPARE(held.size(), text.size());
        QVERIFY(held == text);

        click(desktop, w, xBox(2));
        desktop.key(QStringLiteral("ctrl+a BackSpace"));
        desktop.paste(digits);
        QCOMPARE(copyText(desktop, w, xBox(2)), digits);

        // Line 1 prints, line 2 stops the job with the standard error report
        // (its text is checked in-process; a message box here cannot copy it).
        click(desktop, w, printButton());
        const QString report = desktop.waitForWindow(QStringLiteral("^『Velmora』V2\\.2$"));
        QVERIFY2(!report.isEmpty(), "no error report");
        desktop.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), report});
        desktop.key(QStringLiteral("Return"));
        QVERIFY(cups.waitIdle());
        const QList<TestSupport::PdfPage> pages = TestSupport::pdfWords(cups.jobFile());
        QCOMPARE(pages.size(), 1);
        bool line1 = false;
        for (const TestSupport::PdfWord &word : pages.first().words) {
            line1 = line1 || word.text.contains(QStringLiteral("velmora"));
            QVERIFY2(!word.text.contains(QStringLiteral("荣誉证书")), "line 2 was printed");
        }
        QVERIFY(line1);

        click(desktop, w, exitButton());
        QVERIFY2(program.waitForExit(60000), qPrintable(program.output()));
    }
    // The save wrote both whole.
    QByteArray saved = readFile(file);
    QCOMPARE(valueOf(saved, "line02"), QByteArray("1"));
    QCOMPARE(valueOf(saved, "y02"), QByteArray("80"));
    QCOMPARE(valueOf(saved, "x02").size(), qsizetype(1000));
    QVERIFY(valueOf(saved, "x02") == digits.toLatin1());
    QCOMPARE(valueOf(saved, "w02").size(), textBytes.size());
    QVERIFY(valueOf(saved, "w02") == textBytes);

    // Loading keeps the first 2047 bytes; the next save writes what loaded.
    {
        Program program(desktop, config.path());
        QVERIFY(program.start());
        const QString w = desktop.waitForWindow(QStringLiteral("Velmora"));
        QVERIFY2(!w.isEmpty(), qPrintable(program.state()));
        QCOMPARE(copyText(desktop, w, textBox(2)), Gbk::decode(textBytes.left(2047)));
        QCOMPARE(copyText(desktop, w, xBox(2)), digits);
        click(desktop, w, exitButton());
        QVERIFY2(program.waitForExit(), qPrintable(program.output()));
    }
    saved = readFile(file);
    QVERIFY(valueOf(saved, "w02") == textBytes.left(2047));
    QVERIFY(valueOf(saved, "x02") == digits.toLatin1());
}

QTEST_GUILESS_MAIN(TestHugeInput)
#include "test_huge_input_e2e.moc"
