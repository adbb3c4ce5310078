// GBK text in both directions, without losing a byte.
#include "Gbk.h"

#include <QRandomGenerator>
#include <QtTest>

class TestGbk : public QObject
{
    Q_OBJECT
private slots:
    void knownText_data();
    void knownText();
    void invalidBytesEscape_data();
    void invalidBytesEscape();
    void outsideGbkUsesGb18030();
    void loneSurrogateIsNotDropped();
    void everyShortSequenceSurvives();
    void everyFourByteBasicPlaneSequenceSurvives();
    void randomBytesSurvive();
    void loadsOnlyTheGbkConverters();
};

namespace {

QString fromCodePoint(char32_t cp)
{
    return QString::fromUcs4(&cp, 1);
}

} // namespace

void TestGbk::knownText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("ascii") << QByteArray("x01=50") << QStringLiteral("x01=50");
    QTest::newRow("nul") << QByteArray("a\0b", 3) << QString::fromLatin1("a\0b", 3);
    QTest::newRow("songti") << QByteArray("\xCB\xCE\xCC\xE5") << QStringLiteral("宋体");
    QTest::newRow("heiti") << QByteArray("\xBA\xDA\xCC\xE5") << QStringLiteral("黑体");
    QTest::newRow("certificate") << QByteArray("\xC8\xD9\xD3\xFE\xD6\xA4\xCA\xE9")
                                 << QStringLiteral("荣誉证书");
    QTest::newRow("euro is 0x80") << QByteArray("\x80") << QStringLiteral("€");
    QTest::newRow("mixed") << QByteArray("A\xD6\xD0"
                                         "1")
                           << QStringLiteral("A中1");
    // Long enough to be converted in several pieces, with a character that
    // has no GBK form in the last one.
    QTest::newRow("long, pieces") << QByteArray("\xD6\xD0").repeated(2500) + "x"
                                  << QStringLiteral("中").repeated(2500) + "x";
    QTest::newRow("long, last piece outside GBK")
        << QByteArray("\xD6\xD0").repeated(2500) + "\x81\x30\x85\x38"
        << QStringLiteral("中").repeated(2500) + QChar(0x00B5);
}

void TestGbk::knownText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(Gbk::decode(bytes), text);
    QCOMPARE(Gbk::encode(text), bytes);
}

void TestGbk::invalidBytesEscape_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    const QChar esc81(0xDC81), escC4(0xDCC4), escFF(0xDCFF);
    QTest::newRow("0xFF") << QByteArray("\xFF") << QString(escFF);
    QTest::newRow("lead byte at the end") << QByteArray("ab\xC4") << (QStringLiteral("ab") + escC4);
    QTest::newRow("lone lead byte") << QByteArray("\xC4") << QString(escC4);
    QTest::newRow("lead byte then blank")
        << QByteArray("\x81 z") << (QString(esc81) + QStringLiteral(" z"));
    QTest::newRow("between characters") << QByteArray("\xD6\xD0\xFF\xCE\xC4")
                                        << (QStringLiteral("中") + escFF + QStringLiteral("文"));
    QTest::newRow("lead byte after a character")
        << QByteArray("\xD6\xD0\xC4") << (QStringLiteral("中") + escC4);
    QTest::newRow("lead byte after the euro")
        << QByteArray("\x80\xC4") << (QStringLiteral("€") + escC4);
}

void TestGbk::invalidBytesEscape()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(Gbk::decode(bytes), text);
    QCOMPARE(Gbk::encode(Gbk::decode(bytes)), bytes);
}

void TestGbk::outsideGbkUsesGb18030()
{
    // U+1F600 is GB18030's supplementary index 0xF600 = 4*12600 + 9*1260 + 123*10 + 6,
    // so its four bytes are 0x90+4, 0x30+9, 0x81+123, 0x30+6.
    const QString grin = fromCodePoint(0x1F600);
    const QByteArray grinBytes("\x94\x39\xFC\x36");
    QCOMPARE(Gbk::encode(grin), grinBytes);
    QCOMPARE(Gbk::decode(grinBytes), grin);
    QCOMPARE(Gbk::encode(QStringLiteral("A") + grin + QStringLiteral("中")),
             QByteArray("A") + grinBytes + QByteArray("\xD6\xD0"));

    // Hangul is not in GBK: four GB18030 bytes that read back as the same syllable.
    const QString han = QStringLiteral("한");
    const QByteArray hanBytes = Gbk::encode(han);
    QCOMPARE(hanBytes.size(), 4);
    QVERIFY(!hanBytes.contains('?'));
    QCOMPARE(Gbk::decode(hanBytes), han);

    // A tag character, which a plain GBK conversion would silently drop:
    // index 0xD0001 = 67*12600 + 6*1260 + 20*10 + 9.
    const QString tag = fromCodePoint(0xE0001);
    const QByteArray tagBytes("\xD3\x36\x95\x39");
    QCOMPARE(Gbk::encode(tag), tagBytes);
    QCOMPARE(Gbk::encode(QStringLiteral("中") + tag), QByteArray("\xD6\xD0") + tagBytes);
    QCOMPARE(Gbk::decode(tagBytes), tag);

    // An escaped byte right after a supplementary character stays a byte of its own.
    QCOMPARE(Gbk::encode(grin + QChar(0xDCC4)), grinBytes + QByteArray("\xC4"));
    QCOMPARE(Gbk::decode(grinBytes + QByteArray("\xC4")), grin + QChar(0xDCC4));
}

void TestGbk::loneSurrogateIsNotDropped()
{
    // No encoding holds a lone high surrogate; it is written as U+FFFD, not lost.
    const QByteArray bytes = Gbk::encode(QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b"));
    QCOMPARE(bytes, QByteArray("a\x84\x31\xA4\x37"
                               "b"));
    QCOMPARE(Gbk::decode(bytes), QStringLiteral("a\uFFFDb"));
}

void TestGbk::everyShortSequenceSurvives()
{
    for (int a = 0; a < 256; ++a) {
        const QByteArray one(1, static_cast<char>(a));
        QCOMPARE(Gbk::encode(Gbk::decode(one)), one);
        for (int b = 0; b < 256; ++b) {
            const QByteArray two = one + QByteArray(1, static_cast<char>(b));
            const QByteArray got = Gbk::encode(Gbk::decode(two));
            if (got != two)
                QFAIL(qPrintable(
                    QStringLiteral("%1 came back as %2")
                        .arg(QString::fromLatin1(two.toHex()), QString::fromLatin1(got.toHex()))));
        }
    }
}

void TestGbk::everyFourByteBasicPlaneSequenceSurvives()
{
    // GB18030's four-byte codes for the basic plane start with 0x81..0x84.
    // U+FEFF is among them, which must not be taken for a byte order mark.
    const QString bom(QChar(0xFEFF));
    QCOMPARE(Gbk::encode(bom).size(), 4);
    QCOMPARE(Gbk::decode(Gbk::encode(bom)), bom);
    QCOMPARE(Gbk::decode(Gbk::encode(bom + bom + QStringLiteral("x"))),
             bom + bom + QStringLiteral("x"));
    for (int a = 0x81; a <= 0x84; ++a)
        for (int b = 0x30; b <= 0x39; ++b)
            for (int c = 0x81; c <= 0xFE; ++c)
                for (int d = 0x30; d <= 0x39; ++d) {
                    const char raw[4] = {char(a), char(b), char(c), char(d)};
                    const QByteArray bytes(raw, 4);
                    const QByteArray got = Gbk::encode(Gbk::decode(bytes));
                    if (got != bytes)
                        QFAIL(qPrintable(QStringLiteral("%1 came back as %2")
                                             .arg(QString::fromLatin1(bytes.toHex()),
                                                  QString::fromLatin1(got.toHex()))));
                }
}

void TestGbk::randomBytesSurvive()
{
    QRandomGenerator rng(20240601);
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes(rng.bounded(1, 40), Qt::Uninitialized);
        for (char &c : bytes) {
            // Mostly high bytes and GB18030 digit bytes, where the trouble lives.
            const quint32 pick = rng.bounded(4);
            c = static_cast<char>(pick == 0 ? rng.bounded(0x30, 0x3A) : rng.bounded(0x80, 0x100));
            if (pick == 3)
                c = static_cast<char>(rng.bounded(256));
        }
        const QByteArray got = Gbk::encode(Gbk::decode(bytes));
        if (got != bytes)
            QFAIL(qPrintable(
                QStringLiteral("%1 came back as %2")
                    .arg(QString::fromLatin1(bytes.toHex()), QString::fromLatin1(got.toHex()))));
    }
}

void TestGbk::loadsOnlyTheGbkConverters()
{
    // After every path above: text in and out of GBK and GB18030 needs their
    // own converters and nothing else (glibc's UTF-16 and UTF-32 modules would
    // be read and kept in memory at every start).
    QCOMPARE(Gbk::decode(Gbk::encode(QStringLiteral("卡证\U0001F600"))),
             QStringLiteral("卡证\U0001F600"));
    QFile maps(QStringLiteral("/proc/self/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    QStringList modules;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        if (const qsizetype at = line.indexOf("/gconv/"); at >= 0 && line.endsWith(".so"))
            modules << QString::fromUtf8(line.mid(at + 7));
    }
    modules.removeDuplicates();
    modules.sort();
    QCOMPARE(modules, QStringList({"GB18030.so", "GBK.so"}));
}

QTEST_APPLESS_MAIN(TestGbk)
#include "test_gbk.moc"
