// The desktop's open action: the target reaches xdg-open unchanged, as its one
// argument, without a shell, and the caller does not wait for it. The xdg-open
// started here is a stand-in on a PATH that holds nothing else.
#include "OpenUrl.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class TestOpenUrl : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void openGoesToTheCurrentOpener();
    void scopedOpenersNest();
    void xdgOpenGetsTheTargetUnchanged_data();
    void xdgOpenGetsTheTargetUnchanged();
    void xdgOpenIsNotWaitedFor();

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
    QString out(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
};

namespace {

// Writes its argument count and then each argument NUL-terminated to
// $FAKE_OPEN_OUT, after waiting on $FAKE_OPEN_GATE when that is set.
// Only builtins and absolute paths: PATH holds this script alone.
const char fakeXdgOpen[] = R"(#!/bin/sh
: > "$FAKE_OPEN_OUT.started"
if [ -n "$FAKE_OPEN_GATE" ]; then read line < "$FAKE_OPEN_GATE"; fi
printf '%s\n' "$#" > "$FAKE_OPEN_OUT.tmp"
for a in "$@"; do printf '%s\000' "$a" >> "$FAKE_OPEN_OUT.tmp"; done
/bin/mv "$FAKE_OPEN_OUT.tmp" "$FAKE_OPEN_OUT"
)";

QByteArray readWhenThere(const QString &path)
{
    QFile f(path);
    if (!QTest::qWaitFor([&] { return f.exists(); }, 10000))
        return QByteArray("(never written)");
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

void TestOpenUrl::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString bin = m_dir.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin));
    QFile script(bin + QStringLiteral("/xdg-open"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(fakeXdgOpen);
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    m_path = qgetenv("PATH");
    // The real xdg-open must not be reachable from here on.
    qputenv("PATH", QFile::encodeName(bin));
}

void TestOpenUrl::cleanupTestCase()
{
    qputenv("PATH", m_path);
}

void TestOpenUrl::openGoesToTheCurrentOpener()
{
    QStringList seen;
    OpenUrl::ScopedOpener scoped([&](const QString &t) { seen << t; });
    OpenUrl::open(QStringLiteral("https://www.velmora.example.com/"));
    OpenUrl::open(QStringLiteral("mailto:hello@velmora.example.com"));
    QCOMPARE(seen, QStringList({QStringLiteral("https://www.velmora.example.com/"),
                                QStringLiteral("mailto:hello@velmora.example.com")}));
}

void TestOpenUrl::scopedOpenersNest()
{
    QStringList outer, inner;
    OpenUrl::ScopedOpener a([&](const QString &t) { outer << t; });
    {
        OpenUrl::ScopedOpener b([&](const QString &t) { inner << t; });
        OpenUrl::open(QStringLiteral("one"));
    }
    OpenUrl::open(QStringLiteral("two"));
    QCOMPARE(inner, QStringList{QStringLiteral("one")});
    QCOMPARE(outer, QStringList{QStringLiteral("two")});
}

void TestOpenUrl::xdgOpenGetsTheTargetUnchanged_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("web") << QStringLiteral("https://www.velmora.example.com/");
    QTest::newRow("mailto with query")
        << QStringLiteral("mailto:hello@velmora.example.com?subject=Hi there&body=a;b");
    QTest::newRow("spaces and quotes") << QStringLiteral("http://x.example.com/a b \"c\" 'd'");
    QTest::newRow("shell syntax") << QStringLiteral(
        "http://x.example.com/$(touch pwned)`touch pwned`|&;<>*?");
    QTest::newRow("non-ASCII") << QStringLiteral("https://例子.example.com/卡证?q=毫米");
    QTest::newRow("backslashes") << QStringLiteral("file:///tmp/a\\nb\\\\c");
}

void TestOpenUrl::xdgOpenGetsTheTargetUnchanged()
{
    QFETCH(QString, target);
    const QString result = out(QTest::currentDataTag());
    qputenv("FAKE_OPEN_OUT", QFile::encodeName(result));
    qunsetenv("FAKE_OPEN_GATE");
    QVERIFY(QDir::setCurrent(m_dir.path()));

    OpenUrl::ScopedOpener real(nullptr);
    OpenUrl::open(target);

    QCOMPARE(readWhenThere(result), QByteArray("1\n") + target.toUtf8() + '\0');
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("pwned"))));
}

void TestOpenUrl::xdgOpenIsNotWaitedFor()
{
    const QString gate = out("gate");
    const QString result = out("gated");
    QCOMPARE(mkfifo(QFile::encodeName(gate).constData(), 0600), 0);
    qputenv("FAKE_OPEN_OUT", QFile::encodeName(result));
    qputenv("FAKE_OPEN_GATE", QFile::encodeName(gate));

    // The handler blocks until the gate opens, which happens only after the
    // call has returned: a call that waited would never return.
    OpenUrl::startXdgOpen(QStringLiteral("https://www.velmora.example.com/"));
    QVERIFY(
        QTest::qWaitFor([&] { return QFile::exists(result + QStringLiteral(".started")); }, 10000));
    QVERIFY(!QFile::exists(result));

    const int fd = ::open(QFile::encodeName(gate).constData(), O_WRONLY);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, "go\n", 3), ssize_t(3));
    ::close(fd);
    QCOMPARE(readWhenThere(result), QByteArray("1\nhttps://www.velmora.example.com/") + '\0');
    qunsetenv("FAKE_OPEN_GATE");
}

QTEST_GUILESS_MAIN(TestOpenUrl)
#include "test_openurl.moc"
