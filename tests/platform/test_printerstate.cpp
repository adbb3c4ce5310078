// A queue's state before a print, as a clerk reads it: each printer reason
// CUPS gives (with its severity or without) as a short text and what to do,
// an unknown one as CUPS gives it, and a stopped queue or one that refuses
// jobs with its administrator's words and the command that lets it print.
#include "PrinterState.h"

#include <QtTest>

// Checks how one printer reason keyword becomes a text and an advice, and how a queue's flags,
// message and reasons become a list of problems and a blocked flag. Qt Test runs a test slot once
// for each row of the slot of the same name ending in _data, so a column's name and type must
// agree with the QFETCH that reads it. The second table builds on the first: a reason shows up
// there as its text, a colon and its advice. Each row fills a new QueueState, so the order of rows
// does not matter.
class TestPrinterState : public QObject
{
    Q_OBJECT
private slots:
    void reasonsAreSaidWithWhatToDo_data();
    void reasonsAreSaidWithWhatToDo();
    void problemsOfAQueue_data();
    void problemsOfAQueue();
};

void TestPrinterState::reasonsAreSaidWithWhatToDo_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("advice");
    QTest::newRow("out of paper, as an error") << "media-empty-error"
                                               << "out of paper"
                                               << "load paper";
    // Must give the same result as the row above: the severity at the end, here -error, plays no
    // part in the words.
    QTest::newRow("out of paper, without a severity") << "media-empty"
                                                      << "out of paper"
                                                      << "load paper";
    QTest::newRow("offline, as a report") << "offline-report"
                                          << "the printer is offline"
                                          << "switch it on and check its cable or network";
    QTest::newRow("toner low, as a warning") << "toner-low-warning"
                                             << "toner is low"
                                             << "have a new toner cartridge ready";
    QTest::newRow("out of toner") << "toner-empty-error"
                                  << "out of toner"
                                  << "replace the toner cartridge";
    QTest::newRow("a door open") << "door-open-error"
                                 << "a door of the printer is open"
                                 << "close it";
    QTest::newRow("paused") << "paused"
                            << "the printer is paused"
                            << "resume it (cupsenable)";
    QTest::newRow("a paper jam") << "media-jam-error"
                                 << "paper jam"
                                 << "clear the jammed paper";
    // The keyword comes back whole, with -warning still on it, so a severity may be cut off for
    // the lookup but not from what is shown.
    QTest::newRow("a reason we do not know stays as CUPS gives it, with no advice")
        << "com.example-fuser-hot-warning"
        << "com.example-fuser-hot-warning"
        << "";
    // Without its severity this is "empty", which is just the tail of media-empty and toner-empty;
    // a lookup by a part of the word would fail here.
    QTest::newRow("a severity alone on a word we do not know is not taken for a reason")
        << "empty-error"
        << "empty-error"
        << "";
}

void TestPrinterState::reasonsAreSaidWithWhatToDo()
{
    QFETCH(QString, keyword);
    QFETCH(QString, text);
    QFETCH(QString, advice);
    const PrinterReason reason = printerReason(keyword);
    QCOMPARE(reason.text, text);
    QCOMPARE(reason.advice, advice);
}

void TestPrinterState::problemsOfAQueue_data()
{
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<bool>("accepting");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("reasons");
    QTest::addColumn<QStringList>("problems");
    QTest::addColumn<bool>("blocked");
    QTest::newRow("a queue ready and well has nothing to say")
        << false << true << "" << QStringList() << QStringList() << false;
    // The message goes in brackets after "stopped", and the reason "paused" yields no line of its
    // own because the first line covers it.
    QTest::newRow("stopped with its administrator's words, its pause not said twice")
        << true << true << "out of cards" << QStringList{"paused"}
        << QStringList{"the printer is stopped (out of cards): enable it once it is ready "
                       "(cupsenable office)"}
        << true;
    QTest::newRow("stopped without words")
        << true << true << "" << QStringList{"paused"}
        << QStringList{"the printer is stopped: enable it once it is ready (cupsenable office)"}
        << true;
    QTest::newRow("refusing jobs, with the words of cupsreject")
        << false << false << "closed today" << QStringList()
        << QStringList{"the queue is not accepting jobs (closed today): let it take them again "
                       "(cupsaccept office)"}
        << true;
    // With both flags against printing there are two lines, stopped first. The message belongs to
    // the first line there is: here "moved" goes with stopped, while in the row above, with no
    // such line, the refusal carries it.
    QTest::newRow("stopped and refusing: the words once, with the first")
        << true << false << "moved" << QStringList()
        << QStringList{"the printer is stopped (moved): enable it once it is ready (cupsenable "
                       "office)",
                       "the queue is not accepting jobs: let it take them again (cupsaccept "
                       "office)"}
        << true;
    // Reasons keep the order they came in. Even out of paper leaves blocked false: in these rows
    // it is true just where the queue is stopped or refuses jobs.
    QTest::newRow("ready, but low on toner and out of paper: said, and not a block")
        << false << true << "" << QStringList{"toner-low-warning", "media-empty-error"}
        << QStringList{"toner is low: have a new toner cartridge ready", "out of paper: load paper"}
        << false;
    QTest::newRow("a paused printer that is not stopped says it is paused")
        << false << true << "" << QStringList{"paused"}
        << QStringList{"the printer is paused: resume it (cupsenable)"} << false;
    // "paused" is dropped, the other two follow in order, and a reason without advice stands bare,
    // with no colon after it.
    QTest::newRow("a stopped printer's other reasons follow it")
        << true << true << "" << QStringList{"paused", "door-open-error", "x-vendor-thing"}
        << QStringList{"the printer is stopped: enable it once it is ready (cupsenable office)",
                       "a door of the printer is open: close it", "x-vendor-thing"}
        << true;
}

void TestPrinterState::problemsOfAQueue()
{
    QFETCH(bool, stopped);
    QFETCH(bool, accepting);
    QFETCH(QString, message);
    QFETCH(QStringList, reasons);
    QFETCH(QStringList, problems);
    QFETCH(bool, blocked);
    QueueState state;
    // The name ends up in the commands, which is why the rows expect "cupsenable office" and
    // "cupsaccept office".
    state.queue = QStringLiteral("office");
    state.stopped = stopped;
    state.acceptingJobs = accepting;
    state.message = message;
    state.reasons = reasons;
    // Compares the whole list, so an extra line or another order fails as well as a wrong word.
    QCOMPARE(state.problems(), problems);
    QCOMPARE(state.blocked(), blocked);
}

QTEST_GUILESS_MAIN(TestPrinterState)
#include "test_printerstate.moc"
