// velmora-batch killed at 100 random moments while it prints cards into a PDF
// file: whatever moment the kill lands on, the file under the target name is
// absent, the complete file of an earlier batch, or complete with every page
// of this one. The moments are spread over a whole run, from the start to
// past its end; VELMORA_KILL_SEED picks other ones. Stopped by Ctrl+C, SIGTERM
// or SIGHUP instead, it dies of the signal and leaves nothing beside the file.
#include "BatchRun.h"
#include "CardLayout.h"
#include "Settings.h"
#include "TestSupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <algorithm>
#include <csignal>

using TestSupport::readFile;

class TestKilledBatch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void killedAtRandomMoments();
    void stoppedBySignalLeavesNothing_data();
    void stoppedBySignalLeavesNothing();

private:
    QTemporaryDir m_dir;
};

namespace {

constexpr int Cards = 2000;
constexpr int Kills = 100;
constexpr quint32 DefaultSeed = 20241213;

QString binary()
{
    return qEnvironmentVariable("VELMORA_BATCH_BINARY");
}

QString cardName(int n)
{
    return QStringLiteral("学员%1").arg(n, 4, 10, QLatin1Char('0'));
}

struct Pdf
{
    int pages = -1;  // -1: poppler cannot read it whole
    QString problem; // what poppler says of it, or why it is not whole
};

// What poppler makes of the file: the number of pages when it reads it
// without a complaint and it ends as a PDF file ends.
Pdf readPdf(const QString &path)
{
    Pdf pdf;
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    if (!info.waitForFinished(60000) || info.exitCode() != 0) {
        pdf.problem = QStringLiteral("pdfinfo failed: ") + info.readAllStandardError();
        return pdf;
    }
    pdf.problem = QString::fromUtf8(info.readAllStandardError()).trimmed();
    if (!readFile(path).endsWith("%%EOF\n"))
        pdf.problem += QStringLiteral(" (no %%EOF at the end)");
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("^Pages: +(\\d+)$"), QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(info.readAllStandardOutput()));
    if (pdf.problem.isEmpty() && pages.hasMatch())
        pdf.pages = pages.captured(1).toInt();
    return pdf;
}

// The names on the pages, in their order.
QStringList namesOnPages(const QString &path)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!text.waitForFinished(120000) || text.exitCode() != 0)
        return {};
    QStringList names;
    const QRegularExpression name(QStringLiteral("学员\\d{4}"));
    for (const QRegularExpressionMatch &m : name.globalMatch(QString::fromUtf8(text.readAll())))
        names << m.captured();
    return names;
}

} // namespace

void TestKilledBatch::initTestCase()
{
    QVERIFY2(QFileInfo(binary()).isExecutable(), "VELMORA_BATCH_BINARY");
    QVERIFY(m_dir.isValid());
    TCardLayout layout;
    for (TPrintLine &line : layout.Lines)
        line = TPrintLine();
    const struct
    {
        const char *x, *y, *text, *face;
        int size;
    } lines[] = {{"20", "15", "结业证书", "宋体", 24},
                 {"30", "40", "{姓名} 同志", "黑体", 20},
                 {"30", "60", "{单位}", "宋体", 14},
                 {"60", "80", "{日期:yyyy年M月d日}", "宋体", 12}};
    int n = 1;
    for (const auto &l : lines) {
        TPrintLine &line = layout.line(n++);
        line.Enabled = true;
        line.X = QString::fromUtf8(l.x);
        line.Y = QString::fromUtf8(l.y);
        line.Text = QString::fromUtf8(l.text);
        line.Font = {QString::fromUtf8(l.face), l.size};
    }
    SaveLayout(layout, m_dir.filePath("card.ini"));
    QByteArray csv = "姓名,单位,日期\n";
    for (int i = 1; i <= Cards; ++i)
        csv += cardName(i).toUtf8() + ",第一中学,2024-06-30\n";
    TestSupport::writeFile(m_dir.filePath("cards.csv"), csv);
    QVERIFY(QDir(m_dir.path()).mkpath("config"));
    QVERIFY(QDir(m_dir.path()).mkpath("out"));
}

void TestKilledBatch::killedAtRandomMoments()
{
    const QString target = m_dir.filePath("out/cards.pdf");
    const QStringList print = {
        "print", "--layout", m_dir.filePath("card.ini"), "--data", m_dir.filePath("cards.csv"),
        "--pdf", target};
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", m_dir.filePath("config"));
    env.remove("CUPS_SERVER");
    const auto run = [&](QProcess &batch, const QStringList &arguments) {
        batch.setProcessEnvironment(env);
        batch.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        batch.start(binary(), arguments);
        return batch.waitForStarted();
    };

    // An earlier batch's file, and how long a whole run takes, to spread the
    // kills over.
    {
        QProcess earlier;
        QVERIFY(run(earlier, QStringList(print) << "--records"
                                                << "1-5"));
        QVERIFY(earlier.waitForFinished(120000) && earlier.exitCode() == 0);
        QVERIFY(QFile::rename(target, m_dir.filePath("earlier.pdf")));
        QCOMPARE(readPdf(m_dir.filePath("earlier.pdf")).pages, 5);
    }
    const QByteArray earlier = readFile(m_dir.filePath("earlier.pdf"));
    qint64 longest = 0;
    for (int i = 0; i < 3; ++i) {
        QProcess whole;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(run(whole, print));
        QVERIFY(whole.waitForFinished(300000) && whole.exitCode() == 0);
        longest = std::max(longest, clock.elapsed());
        QCOMPARE(readPdf(target).pages, Cards);
        QVERIFY(QFile::remove(target));
    }

    const quint32 seed = qEnvironmentVariableIsSet("VELMORA_KILL_SEED")
                             ? quint32(qEnvironmentVariableIntValue("VELMORA_KILL_SEED"))
                             : DefaultSeed;
    QRandomGenerator moments(seed);
    qInfo("a whole run takes up to %lld ms; kills from seed %u", longest, seed);
    int absent = 0, unchanged = 0, complete = 0, finished = 0, leftovers = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        // Every other batch replaces the file of an earlier one.
        const bool replaces = kill % 2 == 0;
        if (replaces)
            TestSupport::writeFile(target, earlier);
        // Anywhere from the start to a fifth past the end of a whole run.
        const quint64 moment = moments.bounded(quint64(longest) * 1200);
        QProcess batch;
        QVERIFY(run(batch, print));
        QThread::usleep(moment);
        // Until it is reaped the process stays ours, even once it has ended.
        ::kill(pid_t(batch.processId()), SIGKILL);
        QVERIFY(batch.waitForFinished(60000));
        const QString context =
            QStringLiteral("kill %1 at %2 ms").arg(kill).arg(moment / 1000.0, 0, 'f', 1);
        if (batch.exitStatus() == QProcess::NormalExit) {
            QVERIFY2(batch.exitCode() == 0, qPrintable(context));
            ++finished;
        }

        if (!QFileInfo::exists(target)) {
            QVERIFY2(!replaces, qPrintable(context + ": the earlier file is gone"));
            QVERIFY2(batch.exitStatus() == QProcess::CrashExit, qPrintable(context));
            ++absent;
        } else if (replaces && readFile(target) == earlier) {
            QVERIFY2(batch.exitStatus() == QProcess::CrashExit, qPrintable(context));
            ++unchanged;
        } else {
            const Pdf pdf = readPdf(target);
            QVERIFY2(pdf.pages == Cards, qPrintable(QStringLiteral("%1: %2 pages, %3")
                                                        .arg(context)
                                                        .arg(pdf.pages)
                                                        .arg(pdf.problem)));
            const QStringList names = namesOnPages(target);
            QVERIFY2(names.size() == Cards && names.first() == cardName(1) &&
                         names.last() == cardName(Cards),
                     qPrintable(context + QStringLiteral(": %1 names").arg(names.size())));
            ++complete;
        }

        // A kill while the pages are written leaves the file they were
        // written to behind; it is never the target, and is cleared here.
        for (const QString &name : TestSupport::entries(m_dir.filePath("out"))) {
            if (name == QLatin1String("cards.pdf"))
                continue;
            QVERIFY2(name.startsWith(".cards.pdf.") && name.endsWith(".part"),
                     qPrintable(context + ": " + name));
            ++leftovers;
            QVERIFY(QFile::remove(m_dir.filePath("out/" + name)));
        }
        QFile::remove(target);
    }
    qInfo("after %d kills: no file %d times, the earlier file %d times, a complete one %d times "
          "(%d runs had ended); %d unfinished files left beside it",
          Kills, absent, unchanged, complete, finished, leftovers);
}

void TestKilledBatch::stoppedBySignalLeavesNothing_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("Ctrl+C (SIGINT) while the pages are written") << int(SIGINT);
    QTest::newRow("SIGTERM, as a service manager or kill sends it") << int(SIGTERM);
    QTest::newRow("SIGHUP, when the terminal it runs in is closed") << int(SIGHUP);
}

void TestKilledBatch::stoppedBySignalLeavesNothing()
{
    QFETCH(int, signal);
    // Long enough to be caught halfway on a fast machine.
    const QString data = m_dir.filePath("many.csv");
    if (!QFileInfo::exists(data)) {
        QByteArray csv = "姓名,单位,日期\n";
        for (int i = 1; i <= 10 * Cards; ++i)
            csv += cardName(i % 10000).toUtf8() + ",第一中学,2024-06-30\n";
        TestSupport::writeFile(data, csv);
    }
    // A folder for each case, so that nothing a case leaves is taken for the next one's.
    QTemporaryDir stopped(m_dir.filePath("stopped-XXXXXX"));
    QVERIFY(stopped.isValid());
    const QString dir = stopped.path();
    TestSupport::writeFile(dir + "/cards.pdf", "the cards of last week");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", m_dir.filePath("config"));
    TestSupport::BatchProcess batch(
        {"print", "--layout", QFile::encodeName(m_dir.filePath("card.ini")), "--data",
         QFile::encodeName(data), "--pdf", QFile::encodeName(dir + "/cards.pdf")},
        env);
    QVERIFY(batch.started());
    // Stopped once pages are being written to the file beside the target.
    QString partial;
    for (QDeadlineTimer deadline(120000); partial.isEmpty() && !deadline.hasExpired();) {
        for (const QFileInfo &file : QDir(dir).entryInfoList(QDir::Files | QDir::Hidden))
            if (file.fileName() != "cards.pdf" && file.size() > 0)
                partial = file.fileName();
        if (partial.isEmpty())
            QThread::msleep(2);
    }
    QVERIFY2(partial.startsWith(".cards.pdf.") && partial.endsWith(".part"), qPrintable(partial));
    QVERIFY2(batch.running(), "the batch ended before it could be stopped halfway");
    batch.sendSignal(signal);
    QVERIFY(batch.waitForEnd(60000));
    // It died of the signal, as a shell expects (status 128 + the signal).
    QVERIFY2(batch.signal() == signal, qPrintable(batch.describe()));
    QCOMPARE(TestSupport::entries(dir), QStringList{"cards.pdf"});
    QCOMPARE(readFile(dir + "/cards.pdf"), QByteArray("the cards of last week"));
}

QTEST_GUILESS_MAIN(TestKilledBatch)
#include "test_killed_batch.moc"
