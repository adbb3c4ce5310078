// The batch's progress line: what it says, how often a terminal's line is
// redrawn, and the one summary line a log gets.
#include "Progress.h"

#include <QtTest>
#include <cstdio>

// Checks the progress wording through the static functions line and summary, and the drawing
// through a Progress that writes to a memory stream. Its clock is a lambda over a local variable,
// so the tests set the time themselves and the rate, time left and number of redraws come out
// exact. A test moves the clock, reports each page with pageDone, calls finish, and then reads the
// stream.
class TestProgress : public QObject
{
    Q_OBJECT
private slots:
    void line_data();
    void line();
    void summary();
    void atMostTenRedrawsASecond();
    void aLogGetsOnlyTheSummary();
};

namespace {

// What the progress writes, read back from a memory stream.
class Capture
{
public:
    Capture() : m_file(open_memstream(&m_buffer, &m_size)) {}
    ~Capture()
    {
        // Closing comes first, as the stream uses the buffer until then; the buffer itself is the
        // caller's to free.
        std::fclose(m_file);
        std::free(m_buffer);
    }
    std::FILE *file() const { return m_file; }
    QString text()
    {
        // The buffer pointer and size are up to date only after a flush.
        std::fflush(m_file);
        return QString::fromUtf8(m_buffer, qsizetype(m_size));
    }

private:
    // The buffer and size must be declared before m_file: members are initialised in this order,
    // and their initialisers would otherwise overwrite what open_memstream stored.
    char *m_buffer = nullptr;
    size_t m_size = 0;
    std::FILE *m_file;
};

} // namespace

void TestProgress::line_data()
{
    QTest::addColumn<qint64>("done");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<qint64>("elapsedMs");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing done yet") << qint64(0) << qint64(60) << qint64(0) << "0 of 60 cards";
    QTest::newRow("rate and time left")
        << qint64(10) << qint64(60) << qint64(2000) << "10 of 60 cards, 5.0 cards/s, 10 s left";
    // 9900 cards left at 10 a second is 990 s, or 16 min 30 s.
    QTest::newRow("minutes left") << qint64(100) << qint64(10000) << qint64(10000)
                                  << "100 of 10000 cards, 10.0 cards/s, 16 min 30 s left";
    QTest::newRow("done") << qint64(60) << qint64(60) << qint64(3000)
                          << "60 of 60 cards, 20.0 cards/s, 0 s left";
}

void TestProgress::line()
{
    QFETCH(qint64, done);
    QFETCH(qint64, total);
    QFETCH(qint64, elapsedMs);
    QFETCH(QString, text);
    QCOMPARE(Progress::line(done, total, elapsedMs), text);
}

void TestProgress::summary()
{
    QCOMPARE(Progress::summary(60, 3200), QStringLiteral("60 card(s) in 3.2 s (18.8 cards/s)"));
    // With no time elapsed the rate is given as 0.0 instead of dividing by zero.
    QCOMPARE(Progress::summary(1, 0), QStringLiteral("1 card(s) in 0.0 s (0.0 cards/s)"));
}

void TestProgress::atMostTenRedrawsASecond()
{
    // 1000 cards, one a millisecond: a second of work.
    qint64 now = 0;
    Capture out;
    Progress progress(1000, out.file(), true, [&now] { return now; });
    for (int i = 0; i < 1000; ++i) {
        ++now;
        progress.pageDone();
    }
    progress.finish();
    // The first page draws at 1 ms, and later draws are at least 100 ms apart: 1, 101, and so on
    // to 901.
    QCOMPARE(progress.redraws(), 10);
    const QString text = out.text();
    QCOMPARE(text.count(QLatin1Char('\r')), 11); // ten lines, then the summary's
    QVERIFY2(text.contains("\r1 of 1000 cards, 1000.0 cards/s, 1 s left\033[K"), qPrintable(text));
    QVERIFY2(text.endsWith("\r\033[K1000 card(s) in 1.0 s (1000.0 cards/s)\n"), qPrintable(text));
}

void TestProgress::aLogGetsOnlyTheSummary()
{
    qint64 now = 0;
    Capture out;
    Progress progress(3, out.file(), false, [&now] { return now; });
    for (int i = 0; i < 3; ++i) {
        now += 500;
        progress.pageDone();
    }
    progress.finish();
    QCOMPARE(progress.redraws(), 0);
    QCOMPARE(out.text(), QStringLiteral("3 card(s) in 1.5 s (2.0 cards/s)\n"));
}

QTEST_GUILESS_MAIN(TestProgress)
#include "test_progress.moc"
