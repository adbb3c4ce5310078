// Work off the receiver's thread: its results arrive in the receiver's
// thread, in order; newer work overtakes older, which hands over nothing
// more; a cancel still hears how far the work got, a stop hears nothing; and
// a receiver destroyed while the work runs gets nothing, without a crash.
#include "BackgroundTask.h"

#include <QSemaphore>
#include <QThread>
#include <QtTest>

namespace {

constexpr int Wait = 30000;

// What reached the receiver, and in which thread.
struct Arrivals
{
    QStringList results;
    QList<QThread *> threads;
    void add(const QString &result)
    {
        results << result;
        threads << QThread::currentThread();
    }
};

// Hands over "name 1", "name 2", ... until it is asked to stop, then "name
// stopped" as its last result; posted counts what it handed over.
BackgroundTask::Job counting(QString name, Arrivals &arrivals, std::atomic<int> *posted = nullptr)
{
    return [name, &arrivals, posted](BackgroundTask::Work &work) {
        int n = 0;
        while (!work.stopRequested()) {
            const QString result = QStringLiteral("%1 %2").arg(name).arg(++n);
            work.post([&arrivals, result] { arrivals.add(result); });
            if (posted)
                ++*posted;
            // Paced, so that the receiver's queue stays short.
            QThread::usleep(200);
        }
        work.finish([&arrivals, name] { arrivals.add(name + QStringLiteral(" stopped")); });
    };
}

} // namespace

class TestBackgroundTask : public QObject
{
    Q_OBJECT
private slots:
    void resultsArriveInTheReceiversThreadInOrder();
    void theWorkRunsOffTheReceiversThread();
    void runningLastsUntilTheLastResultHasArrived();
    void workEndingWithoutAResultStillEnds();
    void aCancelledWorkStillSaysHowFarItGot();
    void aStoppedWorkSaysNothingMore();
    void newerWorkOvertakesTheRunningOne();
    void workThatWaitsIsReplacedByNewerWork();
    void aReceiverDestroyedWhileTheWorkRunsGetsNothing();
    void aTaskDestroyedBeforeItsResultsArriveDeliversNothing();
};

void TestBackgroundTask::resultsArriveInTheReceiversThreadInOrder()
{
    // The receiver lives in a thread of its own, as a window's objects live
    // in the window's: every result runs there, and nowhere else.
    QThread receiversThread;
    receiversThread.start();
    QObject receiver;
    receiver.moveToThread(&receiversThread);
    Arrivals arrivals;
    std::optional<BackgroundTask> task;
    QMetaObject::invokeMethod(
        &receiver,
        [&] {
            task.emplace(&receiver);
            task->start([&arrivals](BackgroundTask::Work &work) {
                for (int n = 1; n <= 100; ++n)
                    work.post([&arrivals, n] { arrivals.add(QString::number(n)); });
                work.finish([&arrivals] { arrivals.add(QStringLiteral("done")); });
            });
        },
        Qt::BlockingQueuedConnection);
    QStringList expected;
    for (int n = 1; n <= 100; ++n)
        expected << QString::number(n);
    expected << QStringLiteral("done");
    const auto allThere = [&] {
        QStringList seen;
        QMetaObject::invokeMethod(
            &receiver, [&] { seen = arrivals.results; }, Qt::BlockingQueuedConnection);
        return seen.size() == expected.size();
    };
    QTRY_VERIFY_WITH_TIMEOUT(allThere(), Wait);
    QMetaObject::invokeMethod(
        &receiver, [&] { task.reset(); }, Qt::BlockingQueuedConnection);
    receiversThread.quit();
    QVERIFY(receiversThread.wait(Wait));
    QCOMPARE(arrivals.results, expected);
    QCOMPARE(arrivals.threads, QList<QThread *>(expected.size(), &receiversThread));
}

void TestBackgroundTask::theWorkRunsOffTheReceiversThread()
{
    QObject receiver;
    BackgroundTask task(&receiver);
    std::atomic<QThread *> ranIn = nullptr;
    bool done = false;
    task.start([&](BackgroundTask::Work &work) {
        ranIn = QThread::currentThread();
        work.finish([&done] { done = true; });
    });
    QTRY_VERIFY_WITH_TIMEOUT(done, Wait);
    QVERIFY(ranIn.load() != nullptr);
    QVERIFY(ranIn.load() != QThread::currentThread());
}

void TestBackgroundTask::runningLastsUntilTheLastResultHasArrived()
{
    QObject receiver;
    BackgroundTask task(&receiver);
    QVERIFY(!task.running());
    QSemaphore go;
    bool runningAtTheEnd = true;
    task.start([&go, &task, &runningAtTheEnd](BackgroundTask::Work &work) {
        go.acquire();
        work.finish([&task, &runningAtTheEnd] { runningAtTheEnd = task.running(); });
    });
    QVERIFY(task.running());
    go.release();
    QTRY_VERIFY_WITH_TIMEOUT(!task.running(), Wait);
    // What the last result's receiver sees of the task: it is over.
    QVERIFY(!runningAtTheEnd);
}

void TestBackgroundTask::workEndingWithoutAResultStillEnds()
{
    QObject receiver;
    BackgroundTask task(&receiver);
    task.start([](BackgroundTask::Work &) {});
    QVERIFY(task.running());
    QTRY_VERIFY_WITH_TIMEOUT(!task.running(), Wait);
}

void TestBackgroundTask::aCancelledWorkStillSaysHowFarItGot()
{
    QObject receiver;
    BackgroundTask task(&receiver);
    Arrivals arrivals;
    task.start(counting(QStringLiteral("print"), arrivals));
    QTRY_VERIFY_WITH_TIMEOUT(arrivals.results.size() >= 3, Wait);
    task.cancel();
    QVERIFY(task.running());
    QTRY_VERIFY_WITH_TIMEOUT(!task.running(), Wait);
    QCOMPARE(arrivals.results.last(), QStringLiteral("print stopped"));
    // Everything it handed over arrived, in order.
    for (qsizetype i = 0; i + 1 < arrivals.results.size(); ++i)
        QCOMPARE(arrivals.results.at(i), QStringLiteral("print %1").arg(i + 1));
}

void TestBackgroundTask::aStoppedWorkSaysNothingMore()
{
    QObject receiver;
    BackgroundTask task(&receiver);
    Arrivals arrivals;
    std::atomic<bool> over = false;
    const BackgroundTask::Job count = counting(QStringLiteral("read"), arrivals);
    task.start([&over, count](BackgroundTask::Work &work) {
        count(work);
        over = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(!arrivals.results.isEmpty(), Wait);
    task.stop();
    // Waited for: the work is over when stop() returns.
    QVERIFY(over);
    QVERIFY(!task.running());
    const QStringList before = arrivals.results;
    // Whatever it posted is in the queue now, and is dropped on arrival.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(arrivals.results, before);
}

void TestBackgroundTask::newerWorkOvertakesTheRunningOne()
{
    QObject receiver;
    BackgroundTask task(&receiver);
    Arrivals arrivals;
    std::atomic<int> posted = 0;
    task.start(counting(QStringLiteral("old"), arrivals, &posted));
    QTRY_VERIFY_WITH_TIMEOUT(!arrivals.results.isEmpty(), Wait);
    const qsizetype before = arrivals.results.size();
    // Without the event loop nothing arrives: wait until the old work has
    // results on their way, none of which may arrive.
    QDeadlineTimer deadline(Wait);
    while (posted < before + 5 && !deadline.hasExpired())
        QThread::yieldCurrentThread();
    QVERIFY(posted >= before + 5);
    bool newDone = false;
    task.start([&arrivals, &newDone](BackgroundTask::Work &work) {
        work.post([&arrivals] { arrivals.add(QStringLiteral("new 1")); });
        work.finish([&newDone] { newDone = true; });
    });
    QVERIFY(task.running());
    QTRY_VERIFY_WITH_TIMEOUT(newDone, Wait);
    QVERIFY(!task.running());
    QCoreApplication::sendPostedEvents();
    QCOMPARE(arrivals.results.mid(before), QStringList{QStringLiteral("new 1")});
}

void TestBackgroundTask::workThatWaitsIsReplacedByNewerWork()
{
    QObject receiver;
    BackgroundTask task(&receiver);
    QSemaphore holding, go;
    QStringList ran;
    std::mutex ranMutex;
    const auto job = [&](const QString &name, bool hold) {
        return [&, name, hold](BackgroundTask::Work &work) {
            {
                const std::lock_guard lock(ranMutex);
                ran << name;
            }
            if (hold) {
                holding.release();
                go.acquire();
            }
            work.finish({});
        };
    };
    task.start(job(QStringLiteral("first"), true));
    QVERIFY(holding.tryAcquire(1, Wait));
    // Both wait behind the first; only the newer of them is worth doing.
    task.start(job(QStringLiteral("second"), false));
    task.start(job(QStringLiteral("third"), false));
    go.release();
    QTRY_VERIFY_WITH_TIMEOUT(!task.running(), Wait);
    const std::lock_guard lock(ranMutex);
    QCOMPARE(ran, (QStringList{QStringLiteral("first"), QStringLiteral("third")}));
}

void TestBackgroundTask::aReceiverDestroyedWhileTheWorkRunsGetsNothing()
{
    // Under AddressSanitizer a post to the receiver after it is gone is a
    // use after free, whether or not the result would have run.
    auto receiver = std::make_unique<QObject>();
    auto task = std::make_unique<BackgroundTask>(receiver.get());
    QSemaphore started, go;
    std::atomic<bool> over = false;
    bool delivered = false;
    task->start([&](BackgroundTask::Work &work) {
        started.release();
        go.acquire();
        for (int n = 0; n < 100; ++n)
            work.post([&delivered] { delivered = true; });
        work.finish([&delivered] { delivered = true; });
        over = true;
    });
    QVERIFY(started.tryAcquire(1, Wait));
    receiver.reset();
    go.release();
    QTRY_VERIFY_WITH_TIMEOUT(over, Wait);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QVERIFY(!delivered);
    task.reset();
}

void TestBackgroundTask::aTaskDestroyedBeforeItsResultsArriveDeliversNothing()
{
    QObject receiver;
    bool delivered = false;
    {
        BackgroundTask task(&receiver);
        QSemaphore posted;
        task.start([&](BackgroundTask::Work &work) {
            work.post([&delivered] { delivered = true; });
            posted.release();
        });
        QVERIFY(posted.tryAcquire(1, Wait));
        // The result waits in the receiver's queue as the task goes.
    }
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QVERIFY(!delivered);
}

QTEST_GUILESS_MAIN(TestBackgroundTask)
#include "test_backgroundtask.moc"
