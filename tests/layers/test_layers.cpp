// The layers' arrows point down only: every #include "..." in src/ names a
// header of the file's own layer or of one below it.
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

// What each layer may include directly, besides itself; the layers these name
// bring their own. Mirrors the link lines of src/*/CMakeLists.txt.
const QHash<QString, QStringList> &directlyBelow()
{
    static const QHash<QString, QStringList> below{
        // The programs: the main window, the merge window, the batch printer
        // (which holds the real printer itself).
        {QStringLiteral("app"),
         {QStringLiteral("ui"), QStringLiteral("mergeui"), QStringLiteral("merge"),
          QStringLiteral("platform/printing")}},
        {QStringLiteral("mergeui"),
         {QStringLiteral("controls"), QStringLiteral("merge"), QStringLiteral("platform/widgets")}},
        {QStringLiteral("ui"),
         {QStringLiteral("controls"), QStringLiteral("print"), QStringLiteral("merge"),
          QStringLiteral("layout"), QStringLiteral("platform/widgets"),
          QStringLiteral("platform/printing")}},
        {QStringLiteral("controls"), {QStringLiteral("platform/widgets")}},
        {QStringLiteral("merge"), {QStringLiteral("print"), QStringLiteral("layout")}},
        {QStringLiteral("print"), {QStringLiteral("layout"), QStringLiteral("platform/gui")}},
        {QStringLiteral("layout"), {QStringLiteral("platform/core")}},
        {QStringLiteral("platform/widgets"), {QStringLiteral("platform/gui")}},
        {QStringLiteral("platform/printing"), {QStringLiteral("platform/gui")}},
        {QStringLiteral("platform/gui"), {QStringLiteral("platform/core")}},
        {QStringLiteral("platform/core"), {}},
    };
    return below;
}

QSet<QString> reachableFrom(const QString &layer)
{
    QSet<QString> seen;
    QStringList todo{layer};
    while (!todo.isEmpty()) {
        const QString next = todo.takeLast();
        if (seen.contains(next))
            continue;
        seen.insert(next);
        todo += directlyBelow().value(next);
    }
    return seen;
}

// The layer of a path relative to src/: its folder, or platform/<folder>.
QString layerOf(const QString &relativePath)
{
    const QStringList parts = relativePath.split(QLatin1Char('/'));
    if (parts.size() >= 3 && parts.first() == QLatin1String("platform"))
        return parts[0] + QLatin1Char('/') + parts[1];
    return parts.size() >= 2 ? parts.first() : QString();
}

struct Source
{
    QString path; // relative to src/
    QString layer;
    QStringList includes;
};

QList<Source> sourcesIn(const QString &srcDir)
{
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""),
                                            QRegularExpression::MultilineOption);
    QList<Source> sources;
    QDirIterator it(srcDir, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    const QDir root(srcDir);
    while (it.hasNext()) {
        const QString file = it.next();
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        Source s{root.relativeFilePath(file), QString(), {}};
        s.layer = layerOf(s.path);
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = include.globalMatch(text); m.hasNext();)
            s.includes << m.next().captured(1);
        sources << s;
    }
    return sources;
}

// Every file that includes a header of a layer it may not reach, as
// "file -> header (layer)"; headers that are not ours (Qt's, generated ones)
// are left out.
QStringList violations(const QList<Source> &sources)
{
    QHash<QString, QString> layerOfHeader;
    for (const Source &s : sources) {
        if (s.path.endsWith(QLatin1String(".h")))
            layerOfHeader.insert(s.path.section(QLatin1Char('/'), -1), s.layer);
    }
    QStringList found;
    for (const Source &s : sources) {
        const QSet<QString> allowed = reachableFrom(s.layer);
        for (const QString &header : s.includes) {
            const QString name = header.section(QLatin1Char('/'), -1);
            const auto layer = layerOfHeader.constFind(name);
            if (layer != layerOfHeader.cend() && !allowed.contains(*layer))
                found << QStringLiteral("%1 -> %2 (%3)").arg(s.path, header, *layer);
        }
    }
    return found;
}

} // namespace

class TestLayers : public QObject
{
    Q_OBJECT
private slots:
    void theRuleItself_data();
    void theRuleItself();
    void everyIncludeOfTheTreePointsDown();
};

void TestLayers::theRuleItself_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("includes");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("the print job uses the layout") << "print/P.cpp"
                                                   << "layout/L.h" << true;
    QTest::newRow("the print job may not reach a window") << "print/P.cpp"
                                                          << "ui/W.h" << false;
    QTest::newRow("the layout may not draw") << "layout/L.cpp"
                                             << "platform/gui/G.h" << false;
    QTest::newRow("the main window reaches the core through everything below")
        << "ui/W.cpp"
        << "platform/core/C.h" << true;
    QTest::newRow("drawing may not reach a widget") << "platform/gui/G.cpp"
                                                    << "platform/widgets/D.h" << false;
    QTest::newRow("merging knows no widgets") << "merge/M.cpp"
                                              << "platform/widgets/D.h" << false;
    QTest::newRow("the printer may not reach our widgets") << "platform/printing/P.cpp"
                                                           << "platform/widgets/D.h" << false;
    QTest::newRow("the main window holds the real printer") << "ui/W.cpp"
                                                            << "platform/printing/P.h" << true;
    QTest::newRow("a control may not reach the print job") << "controls/C.cpp"
                                                           << "print/P.h" << false;
    QTest::newRow("a layer includes itself") << "platform/core/A.cpp"
                                             << "platform/core/C.h" << true;
}

void TestLayers::theRuleItself()
{
    QFETCH(QString, file);
    QFETCH(QString, includes);
    QFETCH(bool, allowed);
    const QString header = includes.section(QLatin1Char('/'), -1);
    const QList<Source> sources{
        {file, layerOf(file), {header}},
        {includes, layerOf(includes), {}},
    };
    QCOMPARE(violations(sources).isEmpty(), allowed);
}

void TestLayers::everyIncludeOfTheTreePointsDown()
{
    const QString src = qEnvironmentVariable("VELMORA_SOURCE_DIR") + QStringLiteral("/src");
    const QList<Source> sources = sourcesIn(src);
    QVERIFY2(sources.size() > 20, qPrintable(QStringLiteral("no sources under ") + src));
    for (const Source &s : sources)
        QVERIFY2(directlyBelow().contains(s.layer),
                 qPrintable(s.path + QStringLiteral(" is in no known layer")));
    const QStringList wrong = violations(sources);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestLayers)
#include "test_layers.moc"
