// The files that make the program a desktop application: the desktop entry, the
// AppStream metadata and the man page, as the system's own tools judge them.
#include "InstallSupport.h"
#include "Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

using namespace InstallSupport;

namespace {

QString dataFile(const QString &name)
{
    return QDir(setting("VELMORA_SOURCE_DIR")).filePath(QStringLiteral("data/") + name);
}

QString metainfoPath()
{
    return dataFile(setting("VELMORA_APP_ID") + QStringLiteral(".metainfo.xml"));
}

// The metainfo as element paths ("component/launchable") with their text and
// attributes, enough to check what a software centre reads.
struct Element
{
    QString path;
    QString text;
    QXmlStreamAttributes attributes;
};

QList<Element> readMetainfo(QString *error)
{
    QFile file(metainfoPath());
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    QList<Element> elements;
    QStringList stack;
    QList<qsizetype> open;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            stack << xml.name().toString();
            elements.append({stack.join(QLatin1Char('/')), QString(), xml.attributes()});
            open << elements.size() - 1;
        } else if (xml.isCharacters() && !open.isEmpty()) {
            elements[open.last()].text += xml.text().toString();
        } else if (xml.isEndElement()) {
            const qsizetype closed = open.takeLast();
            elements[closed].text = elements[closed].text.trimmed();
            stack.removeLast();
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return elements;
}

QList<Element> withPath(const QList<Element> &elements, const QString &path)
{
    QList<Element> found;
    for (const Element &e : elements)
        if (e.path == path)
            found << e;
    return found;
}

QProcessEnvironment manEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
    env.insert(QStringLiteral("MANROFFSEQ"), QString());
    env.remove(QStringLiteral("MANPAGER"));
    env.remove(QStringLiteral("PAGER"));
    return env;
}

} // namespace

class TestDesktopFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void validators_data();
    void validators();
    void desktopEntry_data();
    void desktopEntry();
    void desktopEntryHasNoFieldCodes();
    void mergeWindowEntry_data();
    void mergeWindowEntry();
    void mergeWindowEntryOpensOneFile();
    void metainfoNamesTheProgram();
    void metainfoScreenshot();
    void manPageFormatsWithoutWarnings_data();
    void manPageFormatsWithoutWarnings();
    void manPageSaysWhereTheSettingsLive_data();
    void manPageSaysWhereTheSettingsLive();
};

void TestDesktopFiles::initTestCase()
{
    for (const char *name : {"VELMORA_SOURCE_DIR", "VELMORA_APP_ID", "VELMORA_VERSION"})
        QVERIFY2(!setting(name).isEmpty(), name);
}

void TestDesktopFiles::validators_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("desktop-file-validate")
        << QStringLiteral("desktop-file-validate") << QStringList{dataFile("velmora.desktop")};
    QTest::newRow("desktop-file-validate, merge window")
        << QStringLiteral("desktop-file-validate")
        << QStringList{dataFile("velmora-merge.desktop")};
    QTest::newRow("appstreamcli") << QStringLiteral("appstreamcli")
                                  << QStringList{"validate", "--no-net", metainfoPath()};
}

void TestDesktopFiles::validators()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    const Result result = run(program, arguments);
    QVERIFY2(result.ok(), qPrintable(result.describe()));
    // desktop-file-validate ends with 0 after warnings and hints; they count
    // as failures here, since each one is something a desktop may trip over.
    if (program == QLatin1String("desktop-file-validate"))
        QVERIFY2(result.out.trimmed().isEmpty() && result.err.trimmed().isEmpty(),
                 qPrintable(result.describe()));
}

void TestDesktopFiles::desktopEntry_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected"); // empty: any non-empty value

    QTest::newRow("Type") << "Type"
                          << "Application";
    QTest::newRow("Name") << "Name"
                          << "Velmora";
    QTest::newRow("Name[zh_CN]") << "Name[zh_CN]"
                                 << "";
    QTest::newRow("Comment") << "Comment"
                             << "";
    QTest::newRow("Comment[zh_CN]") << "Comment[zh_CN]"
                                    << "";
    QTest::newRow("Icon") << "Icon"
                          << "velmora";
    QTest::newRow("Exec") << "Exec"
                          << "velmora";
    QTest::newRow("Terminal") << "Terminal"
                              << "false";
    QTest::newRow("Categories") << "Categories"
                                << "Office;";
}

void TestDesktopFiles::desktopEntry()
{
    QFETCH(QString, key);
    QFETCH(QString, expected);
    const auto keys = desktopEntryGroup(dataFile("velmora.desktop"), "Desktop Entry");
    QVERIFY2(keys.contains(key), qPrintable(key + " is missing"));
    if (expected.isEmpty())
        QVERIFY2(!keys.value(key).isEmpty(), qPrintable(key + " is empty"));
    else
        QCOMPARE(keys.value(key), expected);
}

void TestDesktopFiles::desktopEntryHasNoFieldCodes()
{
    // The program takes no arguments: a launcher must not hand it files or URLs.
    const auto keys = desktopEntryGroup(dataFile("velmora.desktop"), "Desktop Entry");
    QVERIFY(!keys.value("Exec").contains(QLatin1Char('%')));
    QVERIFY(!keys.value("Exec").contains(QLatin1Char(' ')));
    QVERIFY(!keys.contains("MimeType"));
    // A translated name that only repeats the English one helps no one.
    QVERIFY(keys.value("Name[zh_CN]") != keys.value("Name"));
    QVERIFY(keys.value("Comment[zh_CN]") != keys.value("Comment"));
}

void TestDesktopFiles::mergeWindowEntry_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected"); // empty: any non-empty value

    QTest::newRow("Type") << "Type"
                          << "Application";
    // The interface is Chinese only: so is its name in every language.
    QTest::newRow("Name") << "Name"
                          << "Velmora 批量套打";
    QTest::newRow("GenericName[zh_CN]") << "GenericName[zh_CN]"
                                        << "批量套打";
    QTest::newRow("Comment") << "Comment"
                             << "";
    QTest::newRow("Comment[zh_CN]") << "Comment[zh_CN]"
                                    << "";
    QTest::newRow("the program's icon") << "Icon"
                                        << "velmora";
    QTest::newRow("Terminal") << "Terminal"
                              << "false";
    QTest::newRow("Categories") << "Categories"
                                << "Office;";
    // What the window's class is, so that a desktop ties the window to it.
    QTest::newRow("StartupWMClass") << "StartupWMClass"
                                    << "velmora-merge";
}

void TestDesktopFiles::mergeWindowEntry()
{
    QFETCH(QString, key);
    QFETCH(QString, expected);
    const auto keys = desktopEntryGroup(dataFile("velmora-merge.desktop"), "Desktop Entry");
    QVERIFY2(keys.contains(key), qPrintable(key + " is missing"));
    if (expected.isEmpty())
        QVERIFY2(!keys.value(key).isEmpty(), qPrintable(key + " is empty"));
    else
        QCOMPARE(keys.value(key), expected);
}

void TestDesktopFiles::mergeWindowEntryOpensOneFile()
{
    // A file handed over by a launcher is opened as the window's data, one at
    // a time; no URLs. The window does not claim any kind of file.
    const auto keys = desktopEntryGroup(dataFile("velmora-merge.desktop"), "Desktop Entry");
    QCOMPARE(keys.value("Exec"), QStringLiteral("velmora-merge %f"));
    QVERIFY(!keys.contains("MimeType"));
    QVERIFY(keys.value("Comment[zh_CN]") != keys.value("Comment"));
    // The same icon as the main window's entry.
    QCOMPARE(keys.value("Icon"),
             desktopEntryGroup(dataFile("velmora.desktop"), "Desktop Entry").value("Icon"));
}

void TestDesktopFiles::metainfoNamesTheProgram()
{
    QString error;
    const QList<Element> elements = readMetainfo(&error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    const auto component = withPath(elements, "component");
    QCOMPARE(component.size(), 1);
    QCOMPARE(component[0].attributes.value("type").toString(),
             QStringLiteral("desktop-application"));

    const auto id = withPath(elements, "component/id");
    QCOMPARE(id.size(), 1);
    QCOMPARE(id[0].text, setting("VELMORA_APP_ID"));

    // The software centre starts the program through this desktop entry.
    const auto launchable = withPath(elements, "component/launchable");
    QCOMPARE(launchable.size(), 1);
    QCOMPARE(launchable[0].attributes.value("type").toString(), QStringLiteral("desktop-id"));
    QCOMPARE(launchable[0].text, QStringLiteral("velmora.desktop"));
    QVERIFY(QFileInfo::exists(dataFile(launchable[0].text)));

    const auto binary = withPath(elements, "component/provides/binary");
    QCOMPARE(binary.size(), 1);
    QCOMPARE(binary[0].text, QStringLiteral("velmora"));

    // The newest release listed is the version being built.
    const auto releases = withPath(elements, "component/releases/release");
    QVERIFY(!releases.isEmpty());
    QCOMPARE(releases[0].attributes.value("version").toString(), setting("VELMORA_VERSION"));
}

void TestDesktopFiles::metainfoScreenshot()
{
    QString error;
    const QList<Element> elements = readMetainfo(&error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    const auto screenshots = withPath(elements, "component/screenshots/screenshot");
    QVERIFY(!screenshots.isEmpty());
    QCOMPARE(screenshots[0].attributes.value("type").toString(), QStringLiteral("default"));
    const auto images = withPath(elements, "component/screenshots/screenshot/image");
    QVERIFY(!images.isEmpty());
    QVERIFY2(images[0].text.startsWith(QLatin1String("https://")), qPrintable(images[0].text));

    // The published picture is the repository's screenshot: same name, same size.
    const QString screenshot =
        QDir(setting("VELMORA_SOURCE_DIR")).filePath(QStringLiteral("docs/screenshot.png"));
    QCOMPARE(images[0].text.section(QLatin1Char('/'), -1), QFileInfo(screenshot).fileName());
    const QSize size = QImageReader(screenshot).size();
    QVERIFY2(size.isValid(), qPrintable(screenshot));
    QCOMPARE(images[0].attributes.value("width").toInt(), size.width());
    QCOMPARE(images[0].attributes.value("height").toInt(), size.height());
}

void TestDesktopFiles::manPageFormatsWithoutWarnings_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("velmora") << "velmora.1";
    QTest::newRow("velmora-merge") << "velmora-merge.1";
}

void TestDesktopFiles::manPageFormatsWithoutWarnings()
{
    QFETCH(QString, page);
    // The check Debian's own tools make: format with every warning on.
    const Result result =
        run("man", {"--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", dataFile(page)}, QString(),
            manEnvironment());
    QVERIFY2(result.ok(), qPrintable(result.describe()));
    QVERIFY2(result.err.trimmed().isEmpty(), qPrintable(result.describe()));
    QVERIFY(!result.out.isEmpty());
}

void TestDesktopFiles::manPageSaysWhereTheSettingsLive_data()
{
    QTest::addColumn<QString>("text");

    // The name the installed program computes for itself, so that the page
    // cannot drift from the code.
    const QString name = SettingsFileNameFor(QStringLiteral("/usr/bin/velmora"));
    QTest::newRow("configuration directory") << "$XDG_CONFIG_HOME/" + name;
    QTest::newRow("its fallback") << "~/.config/" + name;
    QTest::newRow("derived from the executable's name") << "velmora uses " + name;
    QTest::newRow("the name as it is today") << "~/.config/velmini";
}

void TestDesktopFiles::manPageSaysWhereTheSettingsLive()
{
    QFETCH(QString, text);
    const Result result = run("man", {"-l", dataFile("velmora.1")}, QString(), manEnvironment());
    QVERIFY2(result.ok(), qPrintable(result.describe()));
    // Compare as the reader sees it: the words, whatever the line breaks.
    const QString page = QString::fromUtf8(result.out).simplified();
    QVERIFY2(page.contains(text), qPrintable(page));
}

QTEST_GUILESS_MAIN(TestDesktopFiles)
#include "test_desktop_files.moc"
