// The Chinese messages of velmora-batch and of the merge window, as their
// translation source keeps them: every message of the code is there and
// translated, and each translation keeps its source's placeholders, without
// which a file's name or a line's number would drop out of the message.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

struct TsMessage
{
    QString context;
    QString source;
    QString type;             // the translation's: "unfinished", "vanished", ... or none
    QStringList translations; // one, or each numerus form
    qint64 line = 0;
};

QString tsFile()
{
    return qEnvironmentVariable("VELMORA_SOURCE_DIR") +
           QStringLiteral("/src/app/batch/translations/velmora-batch_zh_CN.ts");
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

QList<TsMessage> messagesOf(const QString &context)
{
    QList<TsMessage> found;
    for (const TsMessage &m : readTs(tsFile()))
        if (m.context == context && isLive(m))
            found << m;
    return found;
}

QSet<QString> liveKeys(const QList<TsMessage> &messages)
{
    QSet<QString> keys;
    for (const TsMessage &m : messages)
        if (isLive(m))
            keys.insert(m.context + u'\n' + m.source);
    return keys;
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
    void theSourceHoldsTheMessagesOfTheCodeAndNoOthers();
};

void TestTranslations::everyMessageIsTranslated_data()
{
    QTest::addColumn<QString>("context");
    QTest::newRow("the merge library's messages") << "Merge";
    QTest::newRow("velmora-batch's own messages") << "Batch";
    QTest::newRow("the printer's states and reasons") << "Printing";
}

void TestTranslations::everyMessageIsTranslated()
{
    QFETCH(QString, context);
    const QList<TsMessage> messages = messagesOf(context);
    QVERIFY2(messages.size() > 10, qPrintable(tsFile()));
    QStringList untranslated;
    for (const TsMessage &m : messages)
        if (m.type == u"unfinished" || m.translations.contains(QString()))
            untranslated << describe(m);
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(u'\n')));
}

void TestTranslations::translationsKeepTheirPlaceholders_data()
{
    everyMessageIsTranslated_data();
}

void TestTranslations::translationsKeepTheirPlaceholders()
{
    QFETCH(QString, context);
    const QList<TsMessage> messages = messagesOf(context);
    QVERIFY2(messages.size() > 10, qPrintable(tsFile()));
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

// lupdate run over the code into a copy of the source adds a message new or
// changed in the code as unfinished, and marks one the code no longer has
// as vanished.
void TestTranslations::theSourceHoldsTheMessagesOfTheCodeAndNoOthers()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString copy = dir.filePath(QStringLiteral("copy.ts"));
    QVERIFY(QFile::copy(tsFile(), copy));
    const QString src = qEnvironmentVariable("VELMORA_SOURCE_DIR") + QStringLiteral("/src");
    QProcess lupdate;
    lupdate.start(qEnvironmentVariable("VELMORA_LUPDATE"),
                  {QStringLiteral("-silent"), src + QStringLiteral("/app/batch"),
                   src + QStringLiteral("/records"), src + QStringLiteral("/merge"),
                   src + QStringLiteral("/sheet"), src + QStringLiteral("/platform/printing"),
                   QStringLiteral("-ts"), copy});
    QVERIFY2(lupdate.waitForFinished(120000), qPrintable(lupdate.errorString()));
    QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
             lupdate.readAllStandardError().constData());
    const QList<TsMessage> updated = readTs(copy);
    QStringList missing;
    for (const TsMessage &m : updated)
        if (m.type == u"unfinished")
            missing << m.context + QStringLiteral(": \"%1\"").arg(m.source);
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("not in the translations:\n") + missing.join(u'\n')));
    const QSet<QString> kept = liveKeys(readTs(tsFile()));
    QVERIFY(kept.size() > 100);
    QStringList gone = (kept - liveKeys(updated)).values();
    gone.sort();
    QVERIFY2(gone.isEmpty(),
             qPrintable(QStringLiteral("not in the code:\n") + gone.join(QStringLiteral("\n"))));
}

QTEST_GUILESS_MAIN(TestTranslations)
#include "test_translations.moc"
