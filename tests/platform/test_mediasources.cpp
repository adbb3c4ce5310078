// Where a queue takes its paper from, as a Chinese clerk chooses it: the
// printer's own choice, the manual feed and numbered trays however a driver
// spells them, any other tray as its driver describes it; the trays of a
// driver's description with its default, and a source found by its name.
#include "ChineseTexts.h"
#include "PrinterState.h"
#include "TestSupport.h"

#include <QtTest>

// Checks how tray keywords and driver descriptions become source lists, with fixed inputs and
// expected results given as literals. initTestCase loads the Chinese texts first, because the
// expected names are the translated ones, and the test object keeps them for the functions that
// follow. Single names are checked through mediaSourceName, then whole lists built from a driver's
// description or from a printer's keywords, and last the lookup in such a list. The list
// comparisons cover order and length as well as each entry's fields.
class TestMediaSources : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void namesInChinese_data();
    void namesInChinese();
    void traysOfADriverDescription();
    void aDriverWhoseManualFeedIsASlotOffersItOnce();
    void traysThePrinterReports();
    void aSourceIsFoundByItsKeyOrName_data();
    void aSourceIsFoundByItsKeyOrName();

private:
    // Held by the test object rather than by initTestCase, so the texts outlive that function and
    // are still there when the names are compared.
    std::unique_ptr<Translations> m_texts;
};

// Qt Test calls this once before the first test function and runs none of them if it fails, so a
// missing translation shows up as its own message instead of as a series of wrong names.
void TestMediaSources::initTestCase()
{
    QString problem;
    m_texts = chineseTexts({QStringLiteral("platform-printing")}, &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

// Each row pairs a source's key and the driver's description, empty where there is none, with the
// name expected. A recognised key decides the name and its description is ignored; the description
// counts only for a key that is not recognised.
void TestMediaSources::namesInChinese_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("name");
    QTest::newRow("the printer's own choice, as a driver names it") << "Auto"
                                                                    << "Automatically Select"
                                                                    << "自动";
    QTest::newRow("the printer's own choice, as a printer reports it") << "auto"
                                                                       << ""
                                                                       << "自动";
    QTest::newRow("the manual feed, as a driver's slot") << "Manual"
                                                         << "Manual Feed"
                                                         << "手动进纸";
    QTest::newRow("the manual feed, as a driver's switch") << "ManualFeed"
                                                           << ""
                                                           << "手动进纸";
    // The number in the key wins over the description: "Tray2" described as "Lower Cassette"
    // becomes 纸盒 2, not 下纸盒.
    QTest::newRow("a numbered tray, as a driver spells it") << "Tray2"
                                                            << "Lower Cassette"
                                                            << "纸盒 2";
    QTest::newRow("a numbered tray, as a printer reports it") << "tray-1"
                                                              << ""
                                                              << "纸盒 1";
    QTest::newRow("a numbered tray in capitals with an underscore") << "TRAY_3"
                                                                    << ""
                                                                    << "纸盒 3";
    QTest::newRow("a numbered cassette") << "Cassette1"
                                         << ""
                                         << "纸盒 1";
    // Two digits, so that a reading that stops after the first one, giving 纸盒 1, is caught.
    QTest::newRow("a tray numbered from ten") << "tray-10"
                                              << ""
                                              << "纸盒 10";
    QTest::newRow("the upper tray") << "Upper"
                                    << "Upper Tray"
                                    << "上纸盒";
    QTest::newRow("the lower tray, as a printer reports it") << "bottom"
                                                             << ""
                                                             << "下纸盒";
    QTest::newRow("the multi-purpose tray, as a printer reports it") << "by-pass-tray"
                                                                     << ""
                                                                     << "多功能纸盒";
    QTest::newRow("the envelope feeder") << "envelope"
                                         << ""
                                         << "信封进纸器";
    // An unknown key falls back to the description with the blanks around it removed.
    QTest::newRow("a tray we do not know, as its driver describes it") << "Photo"
                                                                       << " Photo Drawer "
                                                                       << "Photo Drawer";
    QTest::newRow("a tray we do not know, without a description") << "large-capacity"
                                                                  << ""
                                                                  << "large-capacity";
    // The word "tray" must be followed by a number to count as a numbered tray. Here letters
    // follow, and with no description either, the key itself is the name.
    QTest::newRow("a word that only begins like a tray") << "trayful"
                                                         << ""
                                                         << "trayful";
}

void TestMediaSources::namesInChinese()
{
    QFETCH(QString, key);
    QFETCH(QString, given);
    QFETCH(QString, name);
    QCOMPARE(mediaSourceName(key, given), name);
}

void TestMediaSources::traysOfADriverDescription()
{
    const QList<MediaSource> sources =
        mediaSourcesOfDriver(TestSupport::dataFile(QStringLiteral("printing/trays.ppd")));
    // Each entry holds the key, the name shown, the option and the choice that select it, and
    // whether it is the default. The key and the choice usually agree, but the manual feed switch
    // is its own option with the choice "True", so its key comes from the option's name.
    const QList<MediaSource> expected{
        {"Auto", "自动", "InputSlot", "Auto", true},
        {"Tray1", "纸盒 1", "InputSlot", "Tray1", false},
        {"Tray2", "纸盒 2", "InputSlot", "Tray2", false},
        {"Photo", "Photo Drawer", "InputSlot", "Photo", false},
        {"ManualFeed", "手动进纸", "ManualFeed", "True", false},
    };
    QCOMPARE(sources, expected);
}

void TestMediaSources::aDriverWhoseManualFeedIsASlotOffersItOnce()
{
    // The manual feed appears twice here, as the slot "Manual" and as the switch "ManualFeed".
    // Only the slot is expected back, with the option InputSlot, and its name is 手动进纸 although the
    // driver calls it "By Hand".
    const QByteArray description = "*PPD-Adobe: \"4.3\"\n"
                                   "*OpenUI *InputSlot/Source: PickOne\n"
                                   "*DefaultInputSlot: Tray1\n"
                                   "*InputSlot Tray1: \"\"\n"
                                   "*InputSlot Manual/By Hand: \"\"\n"
                                   "*CloseUI: *InputSlot\n"
                                   "*OpenUI *ManualFeed/Manual Feed: Boolean\n"
                                   "*ManualFeed True/On: \"\"\n"
                                   "*CloseUI: *ManualFeed\n";
    const QList<MediaSource> expected{
        {"Tray1", "纸盒 1", "InputSlot", "Tray1", true},
        {"Manual", "手动进纸", "InputSlot", "Manual", false},
    };
    QCOMPARE(mediaSourcesOfDriver(description), expected);
    // A description without trays offers nothing to choose.
    QVERIFY(mediaSourcesOfDriver("*PPD-Adobe: \"4.3\"\n*DefaultPageSize: A4\n").isEmpty());
}

void TestMediaSources::traysThePrinterReports()
{
    // Keywords have no driver option behind them, so the option is "media-source" and the choice
    // repeats the keyword. The second argument marks the default: "tray-1" matches it, and the
    // other two entries stay false.
    const QList<MediaSource> expected{
        {"auto", "自动", "media-source", "auto", false},
        {"tray-1", "纸盒 1", "media-source", "tray-1", true},
        {"manual", "手动进纸", "media-source", "manual", false},
    };
    QCOMPARE(mediaSourcesOfKeywords({"auto", "tray-1", "manual"}, "tray-1"), expected);
}

void TestMediaSources::aSourceIsFoundByItsKeyOrName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::newRow("by its key") << "Tray2"
                                << "Tray2";
    // Case is ignored in the search, but the key that comes back keeps the driver's spelling:
    // "tray2" finds "Tray2".
    QTest::newRow("by its key in other letters") << "tray2"
                                                 << "Tray2";
    QTest::newRow("by its Chinese name") << "手动进纸"
                                         << "ManualFeed";
    QTest::newRow("by its driver's description") << "photo drawer"
                                                 << "Photo";
    // A well-formed tray name is not enough; it has to be in this queue's list. The empty text in
    // the next row must not match an entry either.
    QTest::newRow("a tray the queue does not have") << "Tray3"
                                                    << "";
    QTest::newRow("nothing") << ""
                             << "";
}

void TestMediaSources::aSourceIsFoundByItsKeyOrName()
{
    QFETCH(QString, text);
    QFETCH(QString, key);
    const QList<MediaSource> sources =
        mediaSourcesOfDriver(TestSupport::dataFile(QStringLiteral("printing/trays.ppd")));
    // The list stays in a local variable while the result is a pointer, which is null when nothing
    // matches. The comparison turns null into an empty key, the value the last two rows expect.
    const MediaSource *found = findMediaSource(sources, text);
    QCOMPARE(found ? found->key : QString(), key);
}

// No window or font is needed, so a plain QCoreApplication is enough and the test runs without a
// display.
QTEST_GUILESS_MAIN(TestMediaSources)
#include "test_mediasources.moc"
