// The Chinese messages of velmora-batch, of the merge window and of every
// library below them, each in the translation source beside its code: every
// message of the code is there and translated, and each translation keeps its
// source's placeholders, without which a file's name or a line's number would
// drop out of the message. No folder of src/ has messages without its own
// translation source.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>
#include <algorithm>

namespace {

struct TsMessage
{
    QString context;
    QString source;
    QString type;             // the translation's: "unfinished", "vanished", ... or none
    QStringList translations; // one, or each numerus form
    qint64 line = 0;
};

QString sourceDir()
{
    return qEnvironmentVariable("VELMORA_SOURCE_DIR");
}

// Each translation source, and the folders of src/ whose code it translates.
struct TsFile
{
    const char *rowName;
    const char *path; // relative to the source tree
    QStringList folders;
};

const QList<TsFile> &tsFiles()
{
    static const QList<TsFile> files{
        {"the words for print jobs' states",
         "src/platform/gui/translations/platform-gui_zh_CN.ts",
         {QStringLiteral("src/platform/gui")}},
        {"the printer's states and reasons",
         "src/platform/printing/translations/platform-printing_zh_CN.ts",
         {QStringLiteral("src/platform/printing")}},
        {"the layout editor's steps and refusals",
         "src/layout/translations/layout_zh_CN.ts",
         {QStringLiteral("src/layout")}},
        {"the readers' messages",
         "src/records/translations/records_zh_CN.ts",
         {QStringLiteral("src/records")}},
        {"merging's and the session's messages",
         "src/merge/translations/merge_zh_CN.ts",
         {QStringLiteral("src/merge")}},
        {"the sheet's messages and the calibration sheet",
         "src/sheet/translations/sheet_zh_CN.ts",
         {QStringLiteral("src/sheet")}},
        {"the merge window's messages",
         "src/mergeui/translations/mergeui_zh_CN.ts",
         {QStringLiteral("src/mergeui")}},
        {"velmora-merge's own messages",
         "src/app/merge/translations/velmora-merge_zh_CN.ts",
         {QStringLiteral("src/app/merge")}},
        {"velmora-batch's own messages",
         "src/app/batch/translations/velmora-batch_zh_CN.ts",
         {QStringLiteral("src/app/batch")}},
    };
    return files;
}

void addTsRows()
{
    QTest::addColumn<QString>("ts");
    QTest::addColumn<QStringList>("folders");
    for (const TsFile &file : tsFiles())
        QTest::newRow(file.rowName)
            << sourceDir() + u'/' + QString::fromLatin1(file.path) << file.folders;
}

// The text, or each numerus form; an empty one stays, to be reported.
void readTranslation(QXmlStreamReader &xml, TsMessage &message)
{
    message.type = xml.attributes().value(QLatin1StringView("type")).toString();
    QString text;
    while (!xml.atEnd() &&
           !(xml.readNext() == QXmlStreamReader::EndElement && xml.name() == u"translation")) {
        if (xml.isStartElement() && xml.name() == u"numerusform")
            message.translations << xml.readElementText();
        else if (xml.isCharacters())
            text += xml.text();
    }
    if (message.translations.isEmpty())
        message.translations << text;
}

QList<TsMessage> readTs(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    QXmlStreamReader xml(&file);
    QList<TsMessage> messages;
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.name();
        if (name == u"name") {
            context = xml.readElementText();
        } else if (name == u"message") {
            messages.append({context, {}, {}, {}, xml.lineNumber()});
        } else if (name == u"source" && !messages.isEmpty()) {
            messages.last().source = xml.readElementText();
        } else if (name == u"translation" && !messages.isEmpty()) {
            readTranslation(xml, messages.last());
        }
    }
    if (xml.hasError())
        qFatal("%s: %s", qPrintable(path), qPrintable(xml.errorString()));
    return messages;
}

// What is compiled: a message the code no longer has is kept only for reference.
bool isLive(const TsMessage &m)
{
    return m.type != u"vanished" && m.type != u"obsolete";
}

QString describe(const TsMessage &m)
{
    return QStringLiteral("line %1: \"%2\"").arg(m.line).arg(m.source);
}

QStringList placeholders(const QString &text)
{
    static const QRegularExpression placeholder(QStringLiteral("%L?([1-9][0-9]?|n)"));
    QStringList found;
    for (const QRegularExpressionMatch &m : placeholder.globalMatch(text))
        found << m.captured(1);
    found.sort();
    found.removeDuplicates();
    return found;
}

QList<TsMessage> liveMessages(const QString &ts)
{
    QList<TsMessage> found;
    for (const TsMessage &m : readTs(ts))
        if (isLive(m))
            found << m;
    return found;
}

// lupdate run over folders into a .ts file: a message new or changed in the
// code comes out unfinished, and one the code no longer has vanished.
bool runLupdate(const QStringList &folders, const QString &ts, QString *error)
{
    QStringList arguments{QStringLiteral("-silent")};
    for (const QString &folder : folders)
        arguments << sourceDir() + u'/' + folder;
    arguments << QStringLiteral("-ts") << ts;
    QProcess lupdate;
    lupdate.start(qEnvironmentVariable("VELMORA_LUPDATE"), arguments);
    if (!lupdate.waitForFinished(120000)) {
        *error = lupdate.errorString();
        return false;
    }
    *error = QString::fromLocal8Bit(lupdate.readAllStandardError());
    return lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0;
}

QSet<QString> liveKeys(const QList<TsMessage> &messages)
{
    QSet<QString> keys;
    for (const TsMessage &m : messages)
        if (isLive(m))
            keys.insert(m.context + u'\n' + m.source);
    return keys;
}

// The string literals of a C++ file that hold Chinese, outside comments, as
// "file:line: literal".
QStringList chineseLiterals(const QString &path, const QString &name)
{
    static const QRegularExpression chinese(
        QStringLiteral("[\\x{3000}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {name + QStringLiteral(": cannot be read")};
    QStringList found;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    bool inComment = false;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString &line = lines.at(n);
        QString literal;
        bool inString = false;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line.at(i);
            const QChar next = i + 1 < line.size() ? line.at(i + 1) : QChar();
            if (inComment) {
                if (c == u'*' && next == u'/')
                    inComment = false, ++i;
            } else if (inString) {
                if (c == u'\\') {
                    literal += c;
                    literal += next;
                    ++i;
                } else if (c == u'"') {
                    inString = false;
                    if (literal.contains(chinese))
                        found << QStringLiteral("%1:%2: %3").arg(name).arg(n + 1).arg(literal);
                    literal.clear();
                } else {
                    literal += c;
                }
            } else if (c == u'/' && next == u'/') {
                break;
            } else if (c == u'/' && next == u'*') {
                inComment = true;
                ++i;
            } else if (c == u'"') {
                inString = true;
            }
        }
    }
    return found;
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT
private slots:
    void everyMessageIsTranslated_data();
    void everyMessageIsTranslated();
    void translationsKeepTheirPlaceholders_data();
    void translationsKeepTheirPlaceholders();
    void theSourceHoldsTheMessagesOfTheCodeAndNoOthers_data();
    void theSourceHoldsTheMessagesOfTheCodeAndNoOthers();
    void everyFolderWithMessagesHasItsOwnSource();
    void theMergeProgramsWriteTheirTextsInEnglish_data();
    void theMergeProgramsWriteTheirTextsInEnglish();
};

void TestTranslations::everyMessageIsTranslated_data()
{
    addTsRows();
}

void TestTranslations::everyMessageIsTranslated()
{
    QFETCH(QString, ts);
    QVERIFY2(QFile::exists(ts), qPrintable(ts + QStringLiteral(" is missing")));
    const QList<TsMessage> messages = liveMessages(ts);
    QVERIFY2(!messages.isEmpty(), qPrintable(ts));
    QStringList untranslated;
    for (const TsMessage &m : messages)
        if (m.type == u"unfinished" || m.translations.contains(QString()))
            untranslated << describe(m);
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(u'\n')));
}

void TestTranslations::translationsKeepTheirPlaceholders_data()
{
    addTsRows();
}

void TestTranslations::translationsKeepTheirPlaceholders()
{
    QFETCH(QString, ts);
    QVERIFY2(QFile::exists(ts), qPrintable(ts + QStringLiteral(" is missing")));
    const QList<TsMessage> messages = liveMessages(ts);
    QVERIFY2(!messages.isEmpty(), qPrintable(ts));
    QStringList wrong;
    for (const TsMessage &m : messages) {
        const QStringList wanted = placeholders(m.source);
        for (const QString &translation : m.translations)
            if (placeholders(translation) != wanted)
                wrong << describe(m) + QStringLiteral(" has %1 in \"%2\"")
                                           .arg(placeholders(translation).join(u' '), translation);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
}

void TestTranslations::theSourceHoldsTheMessagesOfTheCodeAndNoOthers_data()
{
    addTsRows();
}

// lupdate over the source's own folders, into a copy of it: nothing comes out
// unfinished (missing) or vanished (stale, or another folder's).
void TestTranslations::theSourceHoldsTheMessagesOfTheCodeAndNoOthers()
{
    QFETCH(QString, ts);
    QVERIFY2(QFile::exists(ts), qPrintable(ts + QStringLiteral(" is missing")));
    QFETCH(QStringList, folders);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString copy = dir.filePath(QStringLiteral("copy.ts"));
    QVERIFY(QFile::copy(ts, copy));
    QString error;
    QVERIFY2(runLupdate(folders, copy, &error), qPrintable(error));
    const QList<TsMessage> updated = readTs(copy);
    QStringList missing;
    for (const TsMessage &m : updated)
        if (m.type == u"unfinished")
            missing << m.context + QStringLiteral(": \"%1\"").arg(m.source);
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("not in the translations:\n") + missing.join(u'\n')));
    const QSet<QString> kept = liveKeys(readTs(ts));
    QVERIFY(!kept.isEmpty());
    QStringList gone = (kept - liveKeys(updated)).values();
    gone.sort();
    QVERIFY2(gone.isEmpty(),
             qPrintable(QStringLiteral("not in the code:\n") + gone.join(QStringLiteral("\n"))));
}

// lupdate over the whole tree: a message in a folder that no translation
// source covers would show in English under every locale.
void TestTranslations::everyFolderWithMessagesHasItsOwnSource()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString all = dir.filePath(QStringLiteral("all.ts"));
    QString error;
    QVERIFY2(runLupdate({QStringLiteral("src")}, all, &error), qPrintable(error));
    QStringList covered;
    for (const TsFile &file : tsFiles())
        covered += file.folders;
    QFile file(all);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QSet<QString> uncovered;
    qsizetype locations = 0;
    const QDir tsDir(dir.path());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"location")
            continue;
        ++locations;
        // Relative to the .ts file, as lupdate writes it.
        const QString path = QDir::cleanPath(tsDir.absoluteFilePath(
            xml.attributes().value(QLatin1StringView("filename")).toString()));
        const QString inTree = QDir(sourceDir()).relativeFilePath(path);
        const bool inCovered = std::any_of(covered.cbegin(), covered.cend(), [&](const QString &f) {
            return inTree.startsWith(f + u'/');
        });
        if (!inCovered)
            uncovered.insert(inTree);
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY2(locations > 0, "lupdate found no messages in src");
    QStringList files = uncovered.values();
    files.sort();
    QVERIFY2(
        files.isEmpty(),
        qPrintable(QStringLiteral("messages without a translation source:\n") + files.join(u'\n')));
}

void TestTranslations::theMergeProgramsWriteTheirTextsInEnglish_data()
{
    QTest::addColumn<QString>("folder");
    // The platform's pieces serve the main window too, and name its faces.
    for (const TsFile &file : tsFiles())
        for (const QString &folder : file.folders)
            // The layout holds the main window's own first line, which its
            // design fixes, and the readers the number formats a Chinese
            // spreadsheet shows: data, not texts of ours.
            if (!folder.startsWith(QLatin1String("src/platform/")) &&
                folder != QLatin1String("src/layout") && folder != QLatin1String("src/records"))
                QTest::newRow(file.rowName) << folder;
}

// Their Chinese is in the translations, so that an English locale gets none
// of it; the main window's texts, which its design fixes, are in src/ui.
// What is left in Chinese names something: a face, the error report's
// caption, a comma the user may type.
void TestTranslations::theMergeProgramsWriteTheirTextsInEnglish()
{
    QFETCH(QString, folder);
    static const QStringList names{
        QStringLiteral("宋体"), QStringLiteral("黑体"), QStringLiteral("『Velmora』V2.2"),
        // The field that numbers the cards.
        QStringLiteral("序号"),
        // A field in full-width braces is a field too; a message names them.
        QStringLiteral("Unmatched '｛' in %1: \\\"%2\\\""),
        QStringLiteral("Unmatched '｝' in %1: \\\"%2\\\""),
        QStringLiteral("^\\\\s*([A-Za-z])\\\\s*=\\\\s*(\\\\d+(?:\\\\.\\\\d*)?|\\\\.\\\\d+)"
                       "\\\\s*[,，]\\\\s*")};
    QDirIterator it(sourceDir() + u'/' + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    QStringList texts;
    int files = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        ++files;
        for (const QString &found : chineseLiterals(path, folder + u'/' + it.fileName()))
            if (!names.contains(found.section(QStringLiteral(": "), 1)))
                texts << found;
    }
    QVERIFY2(files > 0, qPrintable(folder));
    QVERIFY2(texts.isEmpty(),
             qPrintable(QStringLiteral("Chinese in the code:\n") + texts.join(u'\n')));
}

QTEST_GUILESS_MAIN(TestTranslations)
#include "test_translations.moc"
