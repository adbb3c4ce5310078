// The Debian package as a user meets it: built by CPack, installed with apt-get
// on this machine, the installed program started on a display of its own and
// closed the way a desktop closes it, then removed again.
//
// Installing needs root; as any other user the test is skipped. It also skips
// when a velmora package is already installed, which it must not replace.
#include "InstallSupport.h"
#include "TestSupport.h"
#include "Xvfb.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "CloseRequest.h" // Xlib, after Qt

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <climits>
#include <cstdio>
#include <memory>
#include <optional>
#include <unistd.h>

using namespace InstallSupport;

namespace {

constexpr int SkipExitCode = 77;
const QString Package = QStringLiteral("velmora");
const QString InstalledProgram = QStringLiteral("/usr/bin/velmora");
const QString InstalledBatchProgram = QStringLiteral("/usr/bin/velmora-batch");
const QString InstalledMergeProgram = QStringLiteral("/usr/bin/velmora-merge");

QProcessEnvironment aptEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DEBIAN_FRONTEND", "noninteractive");
    return env;
}

bool packageInstalled()
{
    const Result r = run("dpkg-query", {"-W", "-f=${Status}", Package});
    return r.ok() && r.out.contains("install ok installed");
}

Result removePackage()
{
    return run("apt-get", {"remove", "-y", "-o", "DPkg::Lock::Timeout=300", Package}, QString(),
               aptEnvironment(), 300000);
}

// Removes the package when the test ends, however it ends, once it has been
// installed by the test.
class InstalledPackage
{
public:
    InstalledPackage() = default;
    InstalledPackage(const InstalledPackage &) = delete;
    InstalledPackage &operator=(const InstalledPackage &) = delete;
    ~InstalledPackage()
    {
        if (m_installed && packageInstalled()) {
            const Result r = removePackage();
            if (!r.ok())
                std::fprintf(stderr, "could not remove the package: %s\n",
                             qPrintable(r.describe()));
        }
    }
    void setInstalled() { m_installed = true; }

private:
    bool m_installed = false;
};

struct DisplayCloser
{
    void operator()(Display *d) const { XCloseDisplay(d); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

QByteArray windowProperty(Display *d, Window w, const char *name, Atom type, int *format = nullptr,
                          unsigned long *items = nullptr)
{
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    const Atom property = XInternAtom(d, name, False);
    if (XGetWindowProperty(d, w, property, 0, LONG_MAX / 4, False, type, &actualType, &actualFormat,
                           &count, &after, &data) != Success ||
        !data)
        return {};
    // Xlib hands 32-bit items over as longs.
    const int itemSize = actualFormat == 32 ? int(sizeof(long)) : actualFormat / 8;
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(count) * itemSize);
    XFree(data);
    if (format)
        *format = actualFormat;
    if (items)
        *items = count;
    return bytes;
}

// The icon of the given size among those the window announces (_NET_WM_ICON:
// width, height, then ARGB pixels, for each size in turn).
QImage windowIcon(Display *d, Window w, int size)
{
    unsigned long count = 0;
    const QByteArray bytes = windowProperty(d, w, "_NET_WM_ICON", XA_CARDINAL, nullptr, &count);
    const auto *items = reinterpret_cast<const unsigned long *>(bytes.constData());
    for (unsigned long i = 0; i + 2 <= count;) {
        const unsigned long width = items[i], height = items[i + 1];
        i += 2;
        if (width == 0 || height == 0 || i + width * height > count)
            break;
        if (int(width) == size && int(height) == size) {
            QImage image(size, size, QImage::Format_ARGB32);
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    image.setPixel(x, y, QRgb(items[i + unsigned(y * size + x)] & 0xffffffffUL));
            return image;
        }
        i += width * height;
    }
    return {};
}

QString windowClass(Display *d, Window w)
{
    XClassHint hint{};
    if (!XGetClassHint(d, w, &hint))
        return {};
    const QString result = QString::fromLocal8Bit(hint.res_class);
    XFree(hint.res_name);
    XFree(hint.res_class);
    return result;
}

bool acceptsCloseRequests(Display *d, Window w)
{
    Atom *protocols = nullptr;
    int count = 0;
    bool accepts = false;
    if (XGetWMProtocols(d, w, &protocols, &count)) {
        const Atom deleteWindow = XInternAtom(d, "WM_DELETE_WINDOW", False);
        for (int i = 0; i < count; ++i)
            accepts = accepts || protocols[i] == deleteWindow;
        XFree(protocols);
    }
    return accepts;
}

// The package a shared library the program needs comes from. Debian's merged
// /usr registers a library under /lib or under /usr/lib; try both.
QString packageOwning(const QString &path)
{
    QStringList candidates{path};
    if (path.startsWith("/usr/"))
        candidates << path.mid(4);
    else
        candidates << "/usr" + path;
    for (const QString &candidate : candidates) {
        const Result r = run("dpkg-query", {"-S", candidate});
        if (r.ok())
            return QString::fromUtf8(r.out).section(QLatin1Char(':'), 0, 0).trimmed();
    }
    return {};
}

// Package names in a Depends field, alternatives included, versions dropped.
QStringList dependencyNames(const QString &depends)
{
    QStringList names;
    for (const QString &item : depends.split(QRegularExpression("[,|]"), Qt::SkipEmptyParts))
        names << item.trimmed().section(QLatin1Char(' '), 0, 0).section(QLatin1Char(':'), 0, 0);
    return names;
}

} // namespace

class TestDebPackage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fileName();
    void control_data();
    void control();
    void dependsOnTheLibrariesItLinks();
    void installs();
    void startsAndClosesCleanly_data();
    void startsAndClosesCleanly();
    void mergeWindowStartsAndClosesCleanly();
    void removes();

private:
    QString controlField(const QString &field);
    static QProcessEnvironment session(const QDir &dir, const QString &display, bool configHomeSet);
    // Starts the installed program, finds its one window, checks its class and
    // icon against its desktop entry, and closes it as a desktop does.
    static void startAndClose(const QString &program, const QString &entry,
                              const QProcessEnvironment &env, const QString &workDir);

    QTemporaryDir m_scratch;
    QString m_deb;
    InstalledPackage m_package;
};

void TestDebPackage::initTestCase()
{
    for (const char *name : {"VELMORA_BUILD_DIR", "VELMORA_VERSION", "CPACK_COMMAND"})
        QVERIFY2(!setting(name).isEmpty(), name);
    QVERIFY(m_scratch.isValid());
    // apt reads the package as its own unprivileged user.
    QFile::setPermissions(m_scratch.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                                QFileDevice::ExeGroup);

    const QString config = QDir(setting("VELMORA_BUILD_DIR")).filePath("CPackConfig.cmake");
    const Result built = run(setting("CPACK_COMMAND"),
                             {"-G", "DEB", "--config", config, "-B", m_scratch.filePath("package")},
                             m_scratch.path(), QProcessEnvironment::systemEnvironment(), 300000);
    QVERIFY2(built.ok(), qPrintable(built.describe()));
    const QStringList debs = QDir(m_scratch.filePath("package")).entryList({"*.deb"}, QDir::Files);
    QVERIFY2(debs.size() == 1, qPrintable(debs.join(' ') + '\n' + built.describe()));
    m_deb = m_scratch.filePath("package/" + debs.first());
}

QString TestDebPackage::controlField(const QString &field)
{
    const Result r = run("dpkg-deb", {"--field", m_deb, field});
    return r.ok() ? QString::fromUtf8(r.out).trimmed() : QString();
}

void TestDebPackage::fileName()
{
    const Result arch = run("dpkg", {"--print-architecture"});
    QVERIFY2(arch.ok(), qPrintable(arch.describe()));
    QCOMPARE(QFileInfo(m_deb).fileName(),
             QStringLiteral("velmora_%1_%2.deb")
                 .arg(setting("VELMORA_VERSION"), QString::fromUtf8(arch.out.trimmed())));
}

void TestDebPackage::control_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");

    QTest::newRow("Package") << "Package"
                             << "velmora";
    QTest::newRow("Version") << "Version" << setting("VELMORA_VERSION");
    QTest::newRow("Section") << "Section"
                             << "misc";
    // The About dialog's links need the desktop's open action.
    QTest::newRow("Recommends") << "Recommends"
                                << "xdg-utils";
}

void TestDebPackage::control()
{
    QFETCH(QString, field);
    QFETCH(QString, expected);
    QCOMPARE(controlField(field), expected);
}

void TestDebPackage::dependsOnTheLibrariesItLinks()
{
    const QStringList depends = dependencyNames(controlField("Depends"));

    // What the program finds at run time, which no linker records: the fonts
    // the face names resolve to, Qt's Chinese texts for its dialogs, and
    // libcups, opened at the first print.
    for (const char *name :
         {"libcups2", "fonts-arphic-uming", "fonts-wqy-zenhei", "fonts-arphic-ukai",
          "fonts-dejavu-core", "fonts-liberation", "qt6-translations-l10n"})
        QVERIFY2(depends.contains(QLatin1String(name)), qPrintable(depends.join(", ")));

    // Every library the packaged program loads directly comes from a package
    // it depends on.
    const QString root = m_scratch.filePath("unpacked");
    const Result unpacked = run("dpkg-deb", {"-x", m_deb, root});
    QVERIFY2(unpacked.ok(), qPrintable(unpacked.describe()));
    const struct
    {
        QString file;
        QStringList samples; // libraries it surely needs
    } objects[] = {
        {root + InstalledProgram,
         {"libQt6Widgets.so.6", "libQt6PrintSupport.so.6", "libjpeg.so.62"}},
        {root + InstalledMergeProgram, {"libQt6Widgets.so.6", "libQt6PrintSupport.so.6"}},
        {root + InstalledBatchProgram, {"libQt6PrintSupport.so.6"}}};
    for (const auto &[file, samples] : objects) {
        const Result resolved = run("ldd", {file});
        QVERIFY2(resolved.ok(), qPrintable(resolved.describe()));
        const QStringList needed = neededLibraries(file);
        for (const QString &sample : samples)
            QVERIFY2(needed.contains(sample), qPrintable(file + ": " + sample));

        for (const QString &soname : needed) {
            // "libname.so.N => /path (address)", or for the dynamic loader
            // "/path/ld-linux.so.N (address)".
            const QString name = QRegularExpression::escape(soname);
            const QRegularExpression where(R"(^\s*(?:)" + name + R"(\s+=>\s+(\S+)|(\S*/)" + name +
                                               R"())\s+\()",
                                           QRegularExpression::MultilineOption);
            const auto match = where.match(QString::fromUtf8(resolved.out));
            QVERIFY2(match.hasMatch(), qPrintable(soname + " is not found by ldd"));
            const QString path =
                match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
            const QString owner = packageOwning(path);
            QVERIFY2(!owner.isEmpty(), qPrintable(path + " belongs to no package"));
            QVERIFY2(depends.contains(owner), qPrintable(soname + " comes from " + owner +
                                                         ", not in " + depends.join(", ")));
        }
    }
}

void TestDebPackage::installs()
{
    const Result installed =
        run("apt-get",
            {"install", "-y", "-o", "DPkg::Lock::Timeout=300", "./" + QFileInfo(m_deb).fileName()},
            QFileInfo(m_deb).path(), aptEnvironment(), 300000);
    m_package.setInstalled();
    QVERIFY2(installed.ok(), qPrintable(installed.describe()));
    QVERIFY(packageInstalled());
    QVERIFY(QFileInfo(InstalledProgram).isExecutable());
    QVERIFY(QFileInfo::exists("/usr/share/man/man1/velmora-batch.1.gz"));
    // The batch printer runs from the installed tree, without a display.
    const Result version = run(InstalledBatchProgram, {"--version"});
    QVERIFY2(version.ok(), qPrintable(version.describe()));
    QCOMPARE(version.out, "velmora-batch " + setting("VELMORA_VERSION").toUtf8() + "\n");
    QVERIFY(QFileInfo::exists("/usr/share/applications/velmora.desktop"));
    QVERIFY(QFileInfo::exists("/usr/share/icons/hicolor/32x32/apps/velmora.png"));
    QVERIFY(QFileInfo(InstalledMergeProgram).isExecutable());
    QVERIFY(QFileInfo::exists("/usr/share/applications/velmora-merge.desktop"));
    QVERIFY(QFileInfo::exists("/usr/share/man/man1/velmora-merge.1.gz"));
}

void TestDebPackage::startsAndClosesCleanly_data()
{
    QTest::addColumn<bool>("configHomeSet");
    QTest::addColumn<QString>("settingsFile"); // relative to the scratch directory

    QTest::newRow("XDG_CONFIG_HOME") << true << "config/velmini";
    QTest::newRow("HOME only") << false << "home/.config/velmini";
}

// A plain desktop session's environment in a fresh scratch directory, nothing
// of the test's own: home, config, runtime and work folders.
QProcessEnvironment TestDebPackage::session(const QDir &dir, const QString &display,
                                            bool configHomeSet)
{
    for (const char *sub : {"home", "config", "runtime", "work"})
        if (!dir.mkdir(sub))
            qWarning("cannot make %s in %s", sub, qPrintable(dir.path()));
    QFile::setPermissions(dir.filePath("runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env;
    env.insert("PATH", "/usr/local/bin:/usr/bin:/bin");
    env.insert("HOME", dir.filePath("home"));
    env.insert("XDG_RUNTIME_DIR", dir.filePath("runtime"));
    env.insert("DISPLAY", display);
    env.insert("LANG", "C.UTF-8");
    if (configHomeSet)
        env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
    return env;
}

void TestDebPackage::startAndClose(const QString &program, const QString &entry,
                                   const QProcessEnvironment &env, const QString &workDir)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(workDir);
    process.start(program, {});
    QVERIFY2(process.waitForStarted(10000), qPrintable(process.errorString()));
    const auto output = [&process] {
        return QString::fromLocal8Bit(process.readAllStandardError() +
                                      process.readAllStandardOutput());
    };

    const QString display = env.value("DISPLAY");
    QProcessEnvironment xdotoolEnv = QProcessEnvironment::systemEnvironment();
    xdotoolEnv.insert("DISPLAY", display);
    Window window = 0;
    for (QDeadlineTimer deadline(60000); !window && !deadline.hasExpired();) {
        QVERIFY2(process.state() == QProcess::Running,
                 qPrintable("the program ended before showing its window\n" + output()));
        const Result found =
            run("xdotool", {"search", "--onlyvisible", "--name", "Velmora"}, QString(), xdotoolEnv);
        if (found.ok()) {
            // One window, the main one: a message box at start-up would be a
            // second, and an error.
            const QByteArrayList ids = found.out.trimmed().split('\n');
            QVERIFY2(ids.size() == 1, qPrintable("windows: " + QString::fromUtf8(found.out)));
            window = Window(ids.first().trimmed().toULong());
        } else {
            QThread::msleep(200);
        }
    }
    QVERIFY2(window, qPrintable("no window titled Velmora appeared\n" + output()));

    DisplayPtr x(XOpenDisplay(display.toLocal8Bit().constData()));
    QVERIFY(x);
    const QString title = QString::fromUtf8(windowProperty(
        x.get(), window, "_NET_WM_NAME", XInternAtom(x.get(), "UTF8_STRING", False)));
    QVERIFY2(title.contains("Velmora"), qPrintable(title));

    // A desktop ties the window to the installed entry by its class.
    const auto keys = desktopEntryGroup(entry, "Desktop Entry");
    QCOMPARE(windowClass(x.get(), window), keys.value("StartupWMClass"));

    // The window shows the same picture as the installed desktop icon.
    const QImage shown = windowIcon(x.get(), window, 32);
    QVERIFY2(!shown.isNull(), "the window has no 32 x 32 icon");
    QImage installedIcon("/usr/share/icons/hicolor/32x32/apps/" + keys.value("Icon") + ".png");
    QVERIFY(!installedIcon.isNull());
    QCOMPARE(shown, installedIcon.convertToFormat(QImage::Format_ARGB32));

    QVERIFY(acceptsCloseRequests(x.get(), window));
    TestSupport::requestClose(x.get(), window);
    const bool ended = process.waitForFinished(30000);
    if (!ended) {
        process.kill();
        process.waitForFinished(5000);
    }
    const QString said = output();
    QVERIFY2(ended, qPrintable("the program did not end after the close request\n" + said));
    QVERIFY2(process.exitStatus() == QProcess::NormalExit, qPrintable("crashed\n" + said));
    QVERIFY2(process.exitCode() == 0,
             qPrintable(QString::number(process.exitCode()) + '\n' + said));
    // Nothing in the folder it was started from.
    QCOMPARE(QDir(workDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

void TestDebPackage::startsAndClosesCleanly()
{
    QFETCH(bool, configHomeSet);
    QFETCH(QString, settingsFile);
    QVERIFY2(packageInstalled(), "the package is not installed");

    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QDir dir(scratch.path());
    const TestSupport::Xvfb server({"-screen", "0", "1280x1024x24"}, 30000);
    QVERIFY2(server.isUp(), qPrintable(server.error()));
    const QProcessEnvironment env = session(dir, server.display(), configHomeSet);

    startAndClose(InstalledProgram, "/usr/share/applications/velmora.desktop", env,
                  dir.filePath("work"));
    if (QTest::currentTestFailed())
        return;

    // It wrote its layout where the man page says, and nowhere else.
    const QByteArray settings = readFile(dir.filePath(settingsFile));
    QVERIFY2(settings.startsWith("[config]"), qPrintable(dir.filePath(settingsFile) + " holds: " +
                                                         QString::fromLatin1(settings.left(200))));
    QVERIFY(settings.contains("xoffset="));
    QVERIFY(settings.contains("fontsize10="));
    const QString other = configHomeSet ? "home/.config/velmini" : "config/velmini";
    QVERIFY2(!QFileInfo::exists(dir.filePath(other)), qPrintable(other));
}

void TestDebPackage::mergeWindowStartsAndClosesCleanly()
{
    QVERIFY2(packageInstalled(), "the package is not installed");
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QDir dir(scratch.path());
    const TestSupport::Xvfb server({"-screen", "0", "1280x1024x24"}, 30000);
    QVERIFY2(server.isUp(), qPrintable(server.error()));
    const QProcessEnvironment env = session(dir, server.display(), true);

    startAndClose(InstalledMergeProgram, "/usr/share/applications/velmora-merge.desktop", env,
                  dir.filePath("work"));
    if (QTest::currentTestFailed())
        return;

    // It remembers its size in a file of its own, and never writes the main
    // window's layout.
    const QByteArray own = readFile(dir.filePath("config/velmora/velmora-merge.conf"));
    QVERIFY2(own.contains("size="), own.constData());
    QCOMPARE(TestSupport::entries(dir.filePath("config")), QStringList{"velmora"});
    QCOMPARE(TestSupport::entries(dir.filePath("home")), QStringList());
}

void TestDebPackage::removes()
{
    const Result removed = removePackage();
    QVERIFY2(removed.ok(), qPrintable(removed.describe()));
    QVERIFY(!packageInstalled());
    QVERIFY(!QFileInfo::exists(InstalledProgram));
    QVERIFY(!QFileInfo::exists(InstalledBatchProgram));
    QVERIFY(!QFileInfo::exists(InstalledMergeProgram));
    QVERIFY(!QFileInfo::exists("/usr/share/applications/velmora.desktop"));
    QVERIFY(!QFileInfo::exists("/usr/share/applications/velmora-merge.desktop"));
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (geteuid() != 0) {
        std::puts("SKIP: installing a package needs root");
        return SkipExitCode;
    }
    // Other build trees on this machine may run this test at the same time;
    // only one of them may own the installed package.
    QLockFile lock(QDir::temp().filePath("velmora-deb-package-test.lock"));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(300000)) {
        std::puts("FAIL: another run of this test holds the package lock");
        return 1;
    }
    if (packageInstalled()) {
        std::puts("SKIP: a velmora package is already installed; this test would replace it");
        return SkipExitCode;
    }
    TestDebPackage test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_deb_package.moc"
