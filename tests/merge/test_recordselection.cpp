// Which records a batch prints: the selection syntax, its errors, and the
// numbers it names beyond the end of the data.
#include "Exception.h"
#include "RecordSelection.h"

#include <QtTest>

// Feeds selection texts to RecordSelection::parse() and asks the result two questions: whether it
// contains a record number, and which selected number is the first one beyond a given count of
// records. Texts that cannot be parsed must throw an Exception whose message quotes the whole text
// and the part at fault. Table-driven tests pair a _data slot that fills the columns with a test
// slot that fetches them by the same names and types. The last test covers a selection that was
// built without parse().
class TestRecordSelection : public QObject
{
    Q_OBJECT
private slots:
    void contains_data();
    void contains();
    void bad_data();
    void bad();
    void firstMissing_data();
    void firstMissing();
    void everyRecordByDefault();
};

void TestRecordSelection::contains_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<qint64>>("in");
    // Numbers just outside the ranges, such as 51 and 74 around "1-50,75", catch a bound that is
    // off by one.
    QTest::addColumn<QList<qint64>>("out");
    QTest::newRow("ranges, a single record and an open end")
        << "1-50,75,100-" << QList<qint64>{1, 2, 50, 75, 100, 101, 1000000}
        << QList<qint64>{51, 74, 76, 99};
    QTest::newRow("one record") << "3" << QList<qint64>{3} << QList<qint64>{1, 2, 4};
    QTest::newRow("a range of one") << "4-4" << QList<qint64>{4} << QList<qint64>{3, 5};
    QTest::newRow("up to") << "-3" << QList<qint64>{1, 2, 3} << QList<qint64>{4};
    QTest::newRow("overlapping ranges")
        << "2-5,4-6" << QList<qint64>{2, 5, 6} << QList<qint64>{1, 7};
    QTest::newRow("leading zeros") << "007" << QList<qint64>{7} << QList<qint64>{6, 8};
}

void TestRecordSelection::contains()
{
    QFETCH(QString, text);
    QFETCH(QList<qint64>, in);
    QFETCH(QList<qint64>, out);
    const RecordSelection selection = RecordSelection::parse(text);
    for (qint64 n : in)
        QVERIFY2(selection.contains(n), qPrintable(QString::number(n)));
    for (qint64 n : out)
        QVERIFY2(!selection.contains(n), qPrintable(QString::number(n)));
}

void TestRecordSelection::bad_data()
{
    QTest::addColumn<QString>("text");
    // The part is what the message blames: one piece between commas, not the whole text. For
    // "1-50,50-1" that is "50-1", and for "1, 3" it is " 3", with its blank kept.
    QTest::addColumn<QString>("part");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("record 0") << "0"
                              << "0";
    QTest::newRow("a range backwards") << "1-50,50-1"
                                       << "50-1";
    QTest::newRow("an empty part") << "1,,3"
                                   << "";
    QTest::newRow("a lone dash") << "-"
                                 << "-";
    QTest::newRow("blanks") << "1, 3"
                            << " 3";
    QTest::newRow("a sign") << "+3"
                            << "+3";
    QTest::newRow("a second dash") << "1-2-3"
                                   << "1-2-3";
    QTest::newRow("a word") << "all"
                            << "all";
    QTest::newRow("full-width digits") << "１"
                                       << "１";
    // Twenty digits are more than a qint64 holds, whose largest value, 9223372036854775807, has
    // nineteen.
    QTest::newRow("too many digits") << "99999999999999999999"
                                     << "99999999999999999999";
}

void TestRecordSelection::bad()
{
    QFETCH(QString, text);
    QFETCH(QString, part);
    try {
        RecordSelection::parse(text);
        QFAIL("accepted");
    } catch (const Exception &e) {
        // Both texts go into one arg() call, which fills %1 and %2 in a single pass, so a percent
        // sign within the text could not be taken for a placeholder.
        QCOMPARE(e.message(), QStringLiteral("Bad record selection \"%1\" at \"%2\": give record "
                                             "numbers from 1 and ranges such as 1-50,75,100-")
                                  .arg(text, part));
    }
}

void TestRecordSelection::firstMissing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("records");
    // The lowest selected number above the record count, or 0 when there is none. With
    // "1-50,55-70" and 60 records, 55 to 60 exist and 61 is missing.
    QTest::addColumn<qint64>("missing");
    QTest::newRow("all there") << "1-50,75,100-" << qint64(100) << qint64(0);
    QTest::newRow("an open range needs only its first") << "100-" << qint64(99) << qint64(100);
    QTest::newRow("a range past the end") << "1-50,55-70" << qint64(60) << qint64(61);
    QTest::newRow("the lowest missing") << "90,70" << qint64(60) << qint64(70);
    QTest::newRow("no data") << "1" << qint64(0) << qint64(1);
}

void TestRecordSelection::firstMissing()
{
    QFETCH(QString, text);
    QFETCH(qint64, records);
    QFETCH(qint64, missing);
    QCOMPARE(RecordSelection::parse(text).firstMissing(records), missing);
}

void TestRecordSelection::everyRecordByDefault()
{
    // A default selection takes in every number asked for here yet misses nothing in empty data,
    // unlike "1", which misses record 1 there.
    const RecordSelection all;
    QVERIFY(all.contains(1));
    QVERIFY(all.contains(123456789));
    QCOMPARE(all.firstMissing(0), qint64(0));
}

QTEST_GUILESS_MAIN(TestRecordSelection)
#include "test_recordselection.moc"
