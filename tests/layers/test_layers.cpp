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
// bring their own. Equal to the link lines of src/*/CMakeLists.txt, which
// linksOfTheBuildAreTheTable() holds it to.
const QHash<QString, QStringList> &directlyBelow()
{
    // Built on the first call and then shared by reference, so cbegin() and cend() taken from two
    // separate calls belong to the same hash, which the loop in the last test relies on.
    static const QHash<QString, QStringList> below{
        // The programs: the main window, the merge window, the batch printer
        // (which holds the real printer itself).
        {QStringLiteral("app"),
         {QStringLiteral("ui"), QStringLiteral("mergeui"), QStringLiteral("merge"),
          QStringLiteral("sheet"), QStringLiteral("platform/printing")}},
        {QStringLiteral("mergeui"),
         {QStringLiteral("controls"), QStringLiteral("merge"), QStringLiteral("sheet"),
          QStringLiteral("platform/widgets")}},
        {QStringLiteral("ui"),
         {QStringLiteral("controls"), QStringLiteral("print"), QStringLiteral("layout"),
          QStringLiteral("platform/widgets"), QStringLiteral("platform/printing")}},
        {QStringLiteral("controls"), {QStringLiteral("platform/widgets")}},
        {QStringLiteral("merge"),
         {QStringLiteral("records"), QStringLiteral("print"), QStringLiteral("layout")}},
        {QStringLiteral("sheet"),
         {QStringLiteral("print"), QStringLiteral("layout"), QStringLiteral("platform/gui")}},
        {QStringLiteral("records"), {QStringLiteral("platform/core")}},
        {QStringLiteral("print"), {QStringLiteral("layout"), QStringLiteral("platform/gui")}},
        {QStringLiteral("layout"), {QStringLiteral("platform/core")}},
        {QStringLiteral("platform/widgets"), {QStringLiteral("platform/gui")}},
        {QStringLiteral("platform/printing"), {QStringLiteral("platform/gui")}},
        {QStringLiteral("platform/gui"), {QStringLiteral("platform/core")}},
        {QStringLiteral("platform/core"), {}},
    };
    return below;
}

// Follows the table downwards with a list of layers still to visit. From "print" it takes
// platform/gui, then platform/core, then layout, whose own platform/core is already seen; the
// result is those three and print. The layer itself is in the result, which is what lets a file
// include headers of its own layer.
QSet<QString> reachableFrom(const QString &layer)
{
    QSet<QString> seen;
    QStringList todo{layer};
    while (!todo.isEmpty()) {
        const QString next = todo.takeLast();
        // Several paths lead to the same lower layer, platform/core above all. Skipping a layer
        // already seen visits it once, and would also end the loop if the table ever held a cycle.
        if (seen.contains(next))
            continue;
        seen.insert(next);
        // A layer the table does not hold gives an empty list here, so it reaches nothing but
        // itself.
        todo += directlyBelow().value(next);
    }
    return seen;
}

// The layer of a path relative to src/: its folder, or platform/<folder>.
QString layerOf(const QString &relativePath)
{
    const QStringList parts = relativePath.split(QLatin1Char('/'));
    // Three parts are needed, two folders and a file: "platform/gui/G.h" is in platform/gui, while
    // a file lying directly in platform/ falls through to the layer "platform", which the table
    // does not hold. Deeper folders count for the layer they lie in.
    if (parts.size() >= 3 && parts.first() == QLatin1String("platform"))
        return parts[0] + QLatin1Char('/') + parts[1];
    // A file directly in src/ has no folder and gets an empty layer, which the test over the tree
    // reports as unknown.
    return parts.size() >= 2 ? parts.first() : QString();
}

// One file as the rule sees it; includes holds the texts between the quotes just as written, with
// or without a folder.
struct Source
{
    QString path; // relative to src/
    QString layer;
    QStringList includes;
};

// Every file under srcDir whose name matches one of patterns, as its path
// relative to srcDir and its text.
QList<std::pair<QString, QString>> filesUnder(const QString &srcDir, const QStringList &patterns)
{
    QList<std::pair<QString, QString>> files;
    QDirIterator it(srcDir, patterns, QDir::Files, QDirIterator::Subdirectories);
    // The iterator gives paths that begin with srcDir; layerOf() needs them relative to it, or the
    // first folder would not be the layer.
    const QDir root(srcDir);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            files.append({root.relativeFilePath(f.fileName()), QString::fromUtf8(f.readAll())});
    }
    return files;
}

QList<Source> sourcesIn(const QString &srcDir)
{
    // Multiline matching lets ^ stand at the start of each line, not just of the text. Only the
    // quoted form matches, so includes in angle brackets never enter the list.
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""),
                                            QRegularExpression::MultilineOption);
    QList<Source> sources;
    for (const auto &[path, text] :
         filesUnder(srcDir, {QStringLiteral("*.cpp"), QStringLiteral("*.h")})) {
        Source s{path, layerOf(path), {}};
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
    // Filled from all sources before any include is judged, because a file may include a header
    // that comes later in the list. The key is the bare file name, as includes may be written
    // without a folder; of two headers with one name, the later one in the list decides the layer.
    QHash<QString, QString> layerOfHeader;
    for (const Source &s : sources) {
        if (s.path.endsWith(QLatin1String(".h")))
            layerOfHeader.insert(s.path.section(QLatin1Char('/'), -1), s.layer);
    }
    QStringList found;
    for (const Source &s : sources) {
        const QSet<QString> allowed = reachableFrom(s.layer);
        for (const QString &header : s.includes) {
            // Cut down to the same bare name as the keys above, so "L.h" and "layout/L.h" find the
            // same entry.
            const QString name = header.section(QLatin1Char('/'), -1);
            const auto layer = layerOfHeader.constFind(name);
            // No entry means the header is not among the sources, and the include passes; only a
            // known header in a layer outside the reachable set is a violation.
            if (layer != layerOfHeader.cend() && !allowed.contains(*layer))
                found << QStringLiteral("%1 -> %2 (%3)").arg(s.path, header, *layer);
        }
    }
    return found;
}

// The layers each layer's CMakeLists.txt files link, read off their
// add_library / add_executable and target_link_libraries lines: our own
// targets only (velmora_*, velmora-*), a layer's links to itself left out.
QHash<QString, QSet<QString>> linkedLayers(const QString &srcDir)
{
    // The (?:...) group does not capture, so captured(1) is the target's name for libraries and
    // programs alike.
    static const QRegularExpression target(
        QStringLiteral("add_(?:library|executable)\\(\\s*(velmora[\\w-]*)"));
    // [^)]* runs over line breaks up to the closing bracket, so a call spread over several lines
    // is read whole. The second capture is everything after the target's name, keywords such as
    // PRIVATE included.
    static const QRegularExpression link(
        QStringLiteral("target_link_libraries\\(\\s*(velmora[\\w-]*)([^)]*)\\)"));
    QHash<QString, QString> layerOfTarget;
    // Links are only collected while the files are read and resolved to layers afterwards, because
    // the file that defines a target may come after one that links it.
    QList<std::pair<QString, QString>> links; // layer, linked target
    for (const auto &[path, text] : filesUnder(srcDir, {QStringLiteral("CMakeLists.txt")})) {
        const QString layer = layerOf(path);
        for (auto m = target.globalMatch(text); m.hasNext();)
            layerOfTarget.insert(m.next().captured(1), layer);
        for (auto m = link.globalMatch(text); m.hasNext();) {
            const auto match = m.next();
            // simplified() turns line breaks and runs of blanks into single spaces, so the split
            // gives clean words; keywords and Qt's targets then drop out by their prefix.
            for (const QString &word : match.captured(2).simplified().split(u' '))
                if (word.startsWith(QLatin1String("velmora")))
                    links.append({layer, word});
        }
    }
    QHash<QString, QSet<QString>> linked;
    for (const auto &[layer, name] : links) {
        // A target that no file read here defines becomes "? name". That equals no layer of the
        // table, so it shows up as a difference instead of vanishing.
        const QString below = layerOfTarget.value(name, QStringLiteral("? ") + name);
        if (below != layer)
            linked[layer].insert(below);
    }
    return linked;
}

} // namespace

// The rule is first tried on made-up pairs of files, then on the real tree, and last its table is
// held against the build. The last two find the tree through the environment variable
// VELMORA_SOURCE_DIR.
class TestLayers : public QObject
{
    Q_OBJECT
private slots:
    void theRuleItself_data();
    void theRuleItself();
    void everyIncludeOfTheTreePointsDown();
    void theTableIsTheLinkLinesOfTheBuild();
};

// The paths are made up and nothing is read from disk; only their folders matter. The rows cover
// direct links, links through other layers, upward includes, and neighbours such as
// platform/printing and platform/widgets, which both stand on platform/gui but may not see each
// other.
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
    // ui does not name platform/core in the table; it gets there in two steps, for instance by way
    // of layout.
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
    QTest::newRow("merging reads records") << "merge/M.cpp"
                                           << "records/R.h" << true;
    QTest::newRow("the readers know no print job") << "records/R.cpp"
                                                   << "print/P.h" << false;
    QTest::newRow("the sheet knows no readers") << "sheet/S.cpp"
                                                << "records/R.h" << false;
    QTest::newRow("the main window knows no merging") << "ui/W.cpp"
                                                      << "merge/M.h" << false;
    QTest::newRow("a layer includes itself") << "platform/core/A.cpp"
                                             << "platform/core/C.h" << true;
}

void TestLayers::theRuleItself()
{
    QFETCH(QString, file);
    QFETCH(QString, includes);
    QFETCH(bool, allowed);
    // The include is given as a bare name, so the layer has to come from the second source's path.
    // Without that second entry the header would count as not ours and no row could find a
    // violation.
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
    // An unset variable or a wrong folder gives an empty list, which would break no rule and pass;
    // asking for more than 20 files prevents that.
    QVERIFY2(sources.size() > 20, qPrintable(QStringLiteral("no sources under ") + src));
    // Checked before the rule, since a file in an unknown layer could reach only its own folder
    // and would be reported for its includes rather than for its place.
    for (const Source &s : sources)
        QVERIFY2(directlyBelow().contains(s.layer),
                 qPrintable(s.path + QStringLiteral(" is in no known layer")));
    const QStringList wrong = violations(sources);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

// The table above is the build's own graph: a layer that links one the table
// does not name, or is said to reach one it does not link, is reported here.
void TestLayers::theTableIsTheLinkLinesOfTheBuild()
{
    const QString src = qEnvironmentVariable("VELMORA_SOURCE_DIR") + QStringLiteral("/src");
    const QHash<QString, QSet<QString>> linked = linkedLayers(src);
    // The same guard for the CMake files. The table has 13 layers, of which platform/core links
    // none of ours and so has no entry, leaving 12 when both agree.
    QVERIFY2(linked.size() > 10, qPrintable(QStringLiteral("no link lines under ") + src));
    QStringList differences;
    for (auto it = directlyBelow().cbegin(); it != directlyBelow().cend(); ++it) {
        const QSet<QString> table(it.value().cbegin(), it.value().cend());
        // A layer without links of ours is missing from linked and gives an empty set, which is
        // what the table says of platform/core.
        const QSet<QString> build = linked.value(it.key());
        for (const QString &layer : build - table)
            differences << QStringLiteral("%1 links %2, which the table does not name")
                               .arg(it.key(), layer);
        for (const QString &layer : table - build)
            differences << QStringLiteral("the table lets %1 reach %2, which it does not link")
                               .arg(it.key(), layer);
    }
    // The loop above walks the table's layers only, so a folder that links our libraries but is
    // missing from the table has to be looked for from the build's side.
    for (auto it = linked.cbegin(); it != linked.cend(); ++it)
        if (!directlyBelow().contains(it.key()))
            differences
                << QStringLiteral("%1 links libraries but is no layer of the table").arg(it.key());
    // A hash has no fixed order; sorting keeps the message the same from run to run.
    differences.sort();
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(u'\n')));
}

QTEST_GUILESS_MAIN(TestLayers)
#include "test_layers.moc"
