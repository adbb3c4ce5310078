// `cmake --install` into a scratch prefix: every file a desktop needs, in the
// place it looks, and nothing else.
#include "install/InstallSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace InstallSupport;

namespace {

QString sourceFile(const QString &relative)
{
    return QDir(setting("VELMORA_SOURCE_DIR")).filePath(relative);
}

} // namespace

class TestInstallTree : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void installsExactlyTheDesktopFiles();
    void program();
    void copiesOfTheSources_data();
    void copiesOfTheSources();
    void manPage();

private:
    QString installed(const QString &relative) const { return m_prefix.filePath(relative); }

    QTemporaryDir m_prefix;
};

void TestInstallTree::initTestCase()
{
    for (const char *name : {"VELMORA_SOURCE_DIR", "VELMORA_BUILD_DIR", "VELMORA_APP_ID",
                             "VELMORA_BINARY", "CMAKE_COMMAND"})
        QVERIFY2(!setting(name).isEmpty(), name);
    QVERIFY(m_prefix.isValid());
    const Result result = run(setting("CMAKE_COMMAND"), {"--install", setting("VELMORA_BUILD_DIR"),
                                                         "--prefix", m_prefix.path()});
    QVERIFY2(result.ok(), qPrintable(result.describe()));
}

void TestInstallTree::installsExactlyTheDesktopFiles()
{
    QStringList expected{
        "bin/velmora",
        "share/applications/velmora.desktop",
        "share/metainfo/" + setting("VELMORA_APP_ID") + ".metainfo.xml",
        "share/man/man1/velmora.1.gz",
    };
    expected.sort();

    QStringList found;
    QDirIterator it(m_prefix.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(m_prefix.path()).relativeFilePath(it.next());
    found.sort();
    QCOMPARE(found, expected);
}

void TestInstallTree::program()
{
    const QFileInfo info(installed("bin/velmora"));
    QVERIFY(info.isFile());
    QVERIFY(info.isExecutable());
    QVERIFY(info.permissions() & QFileDevice::ExeOther);
    QCOMPARE(readFile(info.filePath()), readFile(setting("VELMORA_BINARY")));
}

void TestInstallTree::copiesOfTheSources_data()
{
    QTest::addColumn<QString>("installedFile");
    QTest::addColumn<QString>("source");

    const QString metainfo = setting("VELMORA_APP_ID") + ".metainfo.xml";
    QTest::newRow("desktop entry") << "share/applications/velmora.desktop"
                                   << "data/velmora.desktop";
    QTest::newRow("metainfo") << "share/metainfo/" + metainfo << "data/" + metainfo;
}

void TestInstallTree::copiesOfTheSources()
{
    QFETCH(QString, installedFile);
    QFETCH(QString, source);
    const QByteArray original = readFile(sourceFile(source));
    QVERIFY2(!original.isEmpty(), qPrintable(source));
    QCOMPARE(readFile(installed(installedFile)), original);
    QVERIFY(QFileInfo(installed(installedFile)).permissions() & QFileDevice::ReadOther);
}

void TestInstallTree::manPage()
{
    const Result unpacked = run("gzip", {"-dc", installed("share/man/man1/velmora.1.gz")});
    QVERIFY2(unpacked.ok(), qPrintable(unpacked.describe()));
    QCOMPARE(unpacked.out, readFile(sourceFile("data/velmora.1")));

    // man finds the page by name in the installed tree.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("MANPATH", installed("share/man"));
    env.insert("MANWIDTH", "80");
    const Result shown = run("man", {"velmora"}, QString(), env);
    QVERIFY2(shown.ok(), qPrintable(shown.describe()));
    QVERIFY2(shown.out.contains("velmini"), shown.out.constData());
}

QTEST_GUILESS_MAIN(TestInstallTree)
#include "test_install_tree.moc"
