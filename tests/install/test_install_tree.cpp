// `cmake --install` into a scratch prefix: every file a desktop needs, in the
// place it looks, and nothing else.
#include "InstallSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace InstallSupport;

namespace {

QString sourceFile(const QString &relative)
{
    return QDir(setting("VELMORA_SOURCE_DIR")).filePath(relative);
}

// Adds 32 to the sizes in the comma-separated setting, because that icon is installed from its own
// drawn PNG. The setting must leave 32 out: a second 32 would put the same path twice into the
// expected file list, which a directory listing can never match.
QList<int> iconSizes()
{
    QList<int> sizes;
    for (const QString &s :
         setting("VELMORA_ICON_SIZES").split(QLatin1Char(','), Qt::SkipEmptyParts))
        sizes << s.toInt();
    sizes << 32;
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

// The mean difference per channel, 0 to 255, of two pictures of one size drawn
// over the same white background: small when they show the same picture.
double meanDifference(const QImage &a, const QImage &b)
{
    // Blends one channel with white by its alpha, in integers: channel 0 at alpha 128 gives 255 *
    // 127 / 255 = 127. A fully transparent pixel comes out as 255 whatever colour it hides, so
    // invisible colours cannot count as a difference.
    const auto overWhite = [](QRgb p, int channel) {
        return (channel * qAlpha(p) + 255 * (255 - qAlpha(p))) / 255;
    };
    double sum = 0;
    // The bounds come from the first picture alone, so the second must be at least as large.
    for (int row = 0; row < a.height(); ++row)
        for (int col = 0; col < a.width(); ++col) {
            const QRgb p = a.pixel(col, row), q = b.pixel(col, row);
            sum += std::abs(overWhite(p, qRed(p)) - overWhite(q, qRed(q))) +
                   std::abs(overWhite(p, qGreen(p)) - overWhite(q, qGreen(q))) +
                   std::abs(overWhite(p, qBlue(p)) - overWhite(q, qBlue(q)));
        }
    // Three channels per pixel, so black against white gives exactly 255. An empty picture would
    // divide zero by zero.
    return sum / (3.0 * a.width() * a.height());
}

} // namespace

// Qt Test runs initTestCase() first, then the slots in the order declared, each against the one
// tree installed there. The listing of that tree is exact, so nothing may write into the prefix
// before it is taken.
class TestInstallTree : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void installsExactlyTheDesktopFiles();
    void program();
    void copiesOfTheSources_data();
    void copiesOfTheSources();
    void icons_data();
    void icons();
    void batchProgram();
    void mergeProgram();
    void manPage_data();
    void manPage();

private:
    QString installed(const QString &relative) const { return m_prefix.filePath(relative); }

    // Created with the test object and deleted with it, so the installed tree lasts for all the
    // slots.
    QTemporaryDir m_prefix;
};

// A failure here makes Qt Test skip the remaining slots, so they can rely on a finished install.
void TestInstallTree::initTestCase()
{
    for (const char *name :
         {"VELMORA_SOURCE_DIR", "VELMORA_BUILD_DIR", "VELMORA_APP_ID", "VELMORA_ICON_SIZES",
          "VELMORA_BINARY", "VELMORA_MERGE_BINARY", "CMAKE_COMMAND"})
        QVERIFY2(!setting(name).isEmpty(), name);
    QVERIFY(m_prefix.isValid());
    // This step only copies what has been built already: the build directory must be complete
    // before the test starts.
    const Result result = run(setting("CMAKE_COMMAND"), {"--install", setting("VELMORA_BUILD_DIR"),
                                                         "--prefix", m_prefix.path()});
    QVERIFY2(result.ok(), qPrintable(result.describe()));
}

void TestInstallTree::installsExactlyTheDesktopFiles()
{
    QStringList expected{
        "bin/velmora",
        "bin/velmora-batch",
        "bin/velmora-merge",
        "share/applications/velmora.desktop",
        "share/applications/velmora-merge.desktop",
        "share/metainfo/" + setting("VELMORA_APP_ID") + ".metainfo.xml",
        "share/man/man1/velmora.1.gz",
        "share/man/man1/velmora-batch.1.gz",
        "share/man/man1/velmora-merge.1.gz",
        "share/icons/hicolor/scalable/apps/velmora.svg",
    };
    for (int size : iconSizes())
        expected << QStringLiteral("share/icons/hicolor/%1x%1/apps/velmora.png").arg(size);
    // Directory iteration promises no order, so both lists are sorted before they are compared
    // entry by entry.
    expected.sort();

    QStringList found;
    // Hidden files are included so that a stray dot file fails the test too. Directories are not
    // listed, so an empty one goes unnoticed.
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
    // isFile() follows links and would accept a link to the build tree, hence the separate check.
    QVERIFY(!info.isSymLink());
    QVERIFY(info.isExecutable());
    // isExecutable() answers only for the user running the test; this bit is what lets other
    // accounts start the program.
    QVERIFY(info.permissions() & QFileDevice::ExeOther);
    // Byte for byte: an install step that stripped the binary or rewrote its run path would fail
    // here.
    QCOMPARE(readFile(info.filePath()), readFile(setting("VELMORA_BINARY")));
}

void TestInstallTree::copiesOfTheSources_data()
{
    QTest::addColumn<QString>("installedFile");
    QTest::addColumn<QString>("source");

    const QString metainfo = setting("VELMORA_APP_ID") + ".metainfo.xml";
    QTest::newRow("desktop entry") << "share/applications/velmora.desktop"
                                   << "data/velmora.desktop";
    QTest::newRow("merge window's desktop entry") << "share/applications/velmora-merge.desktop"
                                                  << "data/velmora-merge.desktop";
    QTest::newRow("metainfo") << "share/metainfo/" + metainfo << "data/" + metainfo;
    QTest::newRow("scalable icon") << "share/icons/hicolor/scalable/apps/velmora.svg"
                                   << "src/ui/assets/velmora.svg";
    // The desktop's 32 x 32 icon is the drawn PNG itself.
    QTest::newRow("32x32 icon") << "share/icons/hicolor/32x32/apps/velmora.png"
                                << "src/ui/assets/velmora-32.png";
}

void TestInstallTree::copiesOfTheSources()
{
    QFETCH(QString, installedFile);
    QFETCH(QString, source);
    const QByteArray original = readFile(sourceFile(source));
    // Without this, two empty reads would compare equal and pass.
    QVERIFY2(!original.isEmpty(), qPrintable(source));
    QCOMPARE(readFile(installed(installedFile)), original);
    QVERIFY(QFileInfo(installed(installedFile)).permissions() & QFileDevice::ReadOther);
}

void TestInstallTree::icons_data()
{
    QTest::addColumn<int>("size");
    for (int size : iconSizes())
        QTest::addRow("%dx%d", size, size) << size;
}

void TestInstallTree::icons()
{
    QFETCH(int, size);
    const QString path =
        installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/velmora.png").arg(size));
    QImage icon;
    QVERIFY2(icon.load(path, "PNG"), qPrintable(path));
    QCOMPARE(icon.size(), QSize(size, size));

    // Every size shows the window icon's picture: brought to the smaller of the
    // two sizes, they differ only by what scaling smooths away.
    QImage windowIcon;
    QVERIFY(windowIcon.load(sourceFile("src/ui/assets/velmora-32.png"), "PNG"));
    QCOMPARE(windowIcon.size(), QSize(32, 32));
    // Only the larger picture is reduced: a 256 icon is compared at 32, a 16 icon at 16. Enlarging
    // the small one would add blur that counts as difference.
    const int common = std::min(size, 32);
    const auto at = [common](const QImage &image) {
        return image.convertToFormat(QImage::Format_ARGB32)
            .scaled(common, common, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    const double difference = meanDifference(at(icon), at(windowIcon));
    qInfo("mean difference from the window icon: %.2f", difference);
    // The limit is a little over 9 percent of the 255 range. The 32 x 32 row compares two copies
    // of one picture, so it gives 0.
    QVERIFY2(difference < 24, qPrintable(QString::number(difference)));
}

void TestInstallTree::batchProgram()
{
    // The command itself, holding its printer.
    const QFileInfo command(installed("bin/velmora-batch"));
    QVERIFY(!command.isSymLink());
    QVERIFY(command.isExecutable());
    QVERIFY(command.permissions() & QFileDevice::ExeOther);
    QCOMPARE(readFile(command.filePath()), readFile(setting("VELMORA_BATCH_BINARY")));
    // Checks that the installed command itself names Qt's printing library as a dependency.
    QVERIFY(neededLibraries(command.filePath()).contains("libQt6PrintSupport.so.6"));
    const Result version = run(command.filePath(), {"--version"});
    QVERIFY2(version.ok(), qPrintable(version.describe()));
    // The whole output is compared, so an extra line or a missing final newline fails.
    QCOMPARE(version.out, "velmora-batch " + setting("VELMORA_VERSION").toUtf8() + "\n");
}

void TestInstallTree::mergeProgram()
{
    const QFileInfo info(installed("bin/velmora-merge"));
    QVERIFY(info.isFile());
    QVERIFY(!info.isSymLink());
    QVERIFY(info.isExecutable());
    QVERIFY(info.permissions() & QFileDevice::ExeOther);
    QCOMPARE(readFile(info.filePath()), readFile(setting("VELMORA_MERGE_BINARY")));
}

void TestInstallTree::manPage_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QByteArray>("mentions"); // something only that page says
    QTest::newRow("velmora") << "velmora" << QByteArray("velmini");
    QTest::newRow("velmora-batch") << "velmora-batch" << QByteArray("1-50,75,100-");
    QTest::newRow("velmora-merge") << "velmora-merge" << QByteArray("velmora-merge.conf");
}

void TestInstallTree::manPage()
{
    QFETCH(QString, page);
    QFETCH(QByteArray, mentions);
    // Unpacks to standard output and leaves the installed file alone. The text is compared rather
    // than the archive, whose bytes vary with compression level and header.
    const Result unpacked = run("gzip", {"-dc", installed("share/man/man1/" + page + ".1.gz")});
    QVERIFY2(unpacked.ok(), qPrintable(unpacked.describe()));
    QCOMPARE(unpacked.out, readFile(sourceFile("data/" + page + ".1")));

    // man finds the page by name in the installed tree.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Replaces the system's search path, so a copy of the page installed elsewhere on the machine
    // cannot satisfy the lookup.
    env.insert("MANPATH", installed("share/man"));
    // Fixes the line width whatever the terminal. The text looked for below is matched in the raw
    // output, so it must not be split by a line break at this width.
    env.insert("MANWIDTH", "80");
    const Result shown = run("man", {page}, QString(), env);
    QVERIFY2(shown.ok(), qPrintable(shown.describe()));
    QVERIFY2(shown.out.contains(mentions), shown.out.constData());
    // Every request of the page is one man knows.
    QVERIFY2(!shown.err.contains("warning"), shown.err.constData());
}

// No display is needed: QImage loads and scales without a GUI application.
QTEST_GUILESS_MAIN(TestInstallTree)
#include "test_install_tree.moc"
