// The checked records kept on disk for the print: read back exactly as they
// were checked, only the selected ones up to the first bad one, in a file that
// no one can see and that nothing has to remove.
#include "CardLayout.h"
#include "CardMerge.h"
#include "MemorySource.h"
#include "MergeBatch.h"
#include "RecordSpool.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <QtTest>

class TestRecordSpool : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void readsBackWhatWasKept();
    void checkKeepsWhatItChecked_data();
    void checkKeepsWhatItChecked();
    void leavesNothingInTheTemporaryFolder();
    void aTemporaryFolderThatIsNotThereIsSaid();

private:
    std::optional<QTemporaryDir> m_tmp;
    QByteArray m_previousTmpDir;
};

namespace {

const QStringList Header{"姓名", "x", "日期"};

QList<std::pair<MergeRecord, qint64>> readAll(RecordSpool &spool)
{
    QList<std::pair<MergeRecord, qint64>> records;
    const std::unique_ptr<RecordSource> source = spool.records();
    if (source->header() != Header)
        return {};
    MergeRecord record;
    while (source->next(record))
        records.append({record, source->dataLine()});
    return records;
}

MergeRecord texts(const QStringList &values)
{
    MergeRecord record;
    for (const QString &value : values)
        record.append(MergeValue{value, {}});
    return record;
}

} // namespace

void TestRecordSpool::init()
{
    // Each test's spool in a folder of its own, to see what it leaves there.
    m_tmp.emplace();
    QVERIFY(m_tmp->isValid());
    m_previousTmpDir = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(m_tmp->path()));
}

void TestRecordSpool::cleanup()
{
    qputenv("TMPDIR", m_previousTmpDir);
    m_tmp.reset();
}

void TestRecordSpool::readsBackWhatWasKept()
{
    const QDateTime date(QDate(2024, 6, 30), QTime(0, 0));
    const QList<std::pair<MergeRecord, qint64>> kept = {
        {MergeRecord{{"张三", {}}, {"40", {}}, {"2024-06-30", date}}, 2},
        // A record spread over lines of the file, with a line break in a value.
        {MergeRecord{{"王\n五", {}}, {"", {}}, {"", {}}}, 3},
        {MergeRecord{{"Li, Si", {}}, {"50", {}}, {"45657", date.addDays(1)}}, 5},
        // Cells as a sheet shows them, with their plain form and kind: an
        // empty plain form is not the same as none.
        {MergeRecord{{"¥1,234.50", {}, "1234.5", MergeValue::Kind::Number},
                     {"FALSE", {}, "", MergeValue::Kind::Boolean},
                     {"2024年6月30日", date, "2024-06-30", MergeValue::Kind::Date}},
         6},
    };
    RecordSpool spool(Header);
    for (const auto &[record, line] : kept)
        spool.append(record, line);
    QCOMPARE(spool.size(), 4);
    QCOMPARE(readAll(spool), kept);
    // A second reading starts from the first record again.
    QCOMPARE(readAll(spool), kept);
}

void TestRecordSpool::checkKeepsWhatItChecked_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QList<qint64>>("keptLines");
    const QList<QStringList> good{{"张三", "40", "2024-06-30"},
                                  {"李四", "41", "2024-06-30"},
                                  {"王五", "42", "2024-06-30"},
                                  {"赵六", "43", "2024-06-30"}};
    QTest::newRow("every record of a good batch") << QString() << good << QList<qint64>{2, 3, 4, 5};
    QTest::newRow("the selected records only, with their own data lines")
        << "2,4-" << good << QList<qint64>{3, 5};
    QList<QStringList> bad = good;
    bad[1][1] = "4.5";
    QTest::newRow("nothing from the first bad record on, since nothing is printed")
        << QString() << bad << QList<qint64>{2};
}

void TestRecordSpool::checkKeepsWhatItChecked()
{
    QFETCH(QString, selection);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QList<qint64>, keptLines);
    TCardLayout layout;
    layout.line(1) = TPrintLine{true, "{x}", "15", "{姓名} {日期:yyyy年M月d日}", {}};
    MemorySource source = MemorySource::texts(Header, rows);
    const CardMerge merge(layout, source.header());
    RecordSpool spool(source.header());
    CheckBatch(
        merge, source, selection.isEmpty() ? RecordSelection() : RecordSelection::parse(selection),
        [](const QString &) {}, &spool);
    const auto kept = readAll(spool);
    QList<qint64> lines;
    for (const auto &[record, line] : kept) {
        QCOMPARE(record, texts(rows.at(line - 2)));
        lines << line;
    }
    QCOMPARE(lines, keptLines);
}

void TestRecordSpool::leavesNothingInTheTemporaryFolder()
{
    {
        RecordSpool spool(Header);
        for (int i = 0; i < 5000; ++i)
            spool.append(texts({QStringLiteral("学员%1").arg(i), "40", "2024-06-30"}), i + 2);
        QCOMPARE(TestSupport::entries(m_tmp->path()), QStringList());
        QCOMPARE(readAll(spool).size(), 5000);
        QCOMPARE(TestSupport::entries(m_tmp->path()), QStringList());
    }
    QCOMPARE(TestSupport::entries(m_tmp->path()), QStringList());
}

void TestRecordSpool::aTemporaryFolderThatIsNotThereIsSaid()
{
    const QString nowhere = m_tmp->filePath("nowhere");
    qputenv("TMPDIR", QFile::encodeName(nowhere));
    try {
        RecordSpool spool(Header);
        QFAIL("kept records in a folder that is not there");
    } catch (const ESpoolError &e) {
        QCOMPARE(e.message(), "Cannot keep the checked records in the temporary folder " + nowhere +
                                  ": No such file or directory");
    }
}

QTEST_GUILESS_MAIN(TestRecordSpool)
#include "test_recordspool.moc"
