/*
 * Turns the keywords and driver text that describe a print queue, its jobs and its paper trays
 * into translated wording for the user. Nothing here asks CUPS: callers pass in what was reported
 * and get strings or lists back. Printer keywords run through printerReason() into
 * QueueState::problems(), job keywords through jobReasonText() into jobReasonsText(), and both
 * builders of paper sources name their trays with mediaSourceName(). A keyword or tray that no
 * table knows is passed on in its own words rather than dropped. The tables hold untranslated
 * source texts, which are translated at each lookup.
 */
#include "PrinterState.h"

#include <QCoreApplication>
#include <QMap>
#include <QRegularExpression>

namespace {

// The context has to be the one the QT_TRANSLATE_NOOP marks name; under another, Qt finds no
// translation and returns the source text.
QString translated(const char *text)
{
    return QCoreApplication::translate("Printing", text);
}

// The keyword without its severity: media-empty-error is media-empty.
QString baseOf(const QString &keyword)
{
    // At most one suffix comes off: toner-low-warning loses its last 8 characters and becomes
    // toner-low.
    for (const char *suffix : {"-report", "-warning", "-error"})
        if (keyword.endsWith(QLatin1String(suffix)))
            return keyword.chopped(qsizetype(qstrlen(suffix)));
    return keyword;
}

} // namespace

// Finds the text and advice for a printer's reason whatever its severity, so one table row serves
// media-low, media-low-report and media-low-warning alike. Rows must therefore be spelled without
// a severity suffix, or they would never match.
PrinterReason printerReason(const QString &keyword)
{
    // The reasons printers and CUPS give most; a printer may give others.
    static const struct
    {
        // Source texts, not translations: the table is filled once and kept, so translating here
        // would freeze the language in use at the first call.
        const char *keyword, *text, *advice;
    } known[] = {
        {"offline", QT_TRANSLATE_NOOP("Printing", "the printer is offline"),
         QT_TRANSLATE_NOOP("Printing", "switch it on and check its cable or network")},
        {"shutdown", QT_TRANSLATE_NOOP("Printing", "the printer is switched off"),
         QT_TRANSLATE_NOOP("Printing", "switch it on")},
        {"timed-out", QT_TRANSLATE_NOOP("Printing", "the printer does not answer"),
         QT_TRANSLATE_NOOP("Printing", "check that it is on and connected")},
        {"connecting-to-device", QT_TRANSLATE_NOOP("Printing", "connecting to the printer"),
         QT_TRANSLATE_NOOP("Printing", "wait, or check that it is on and connected")},
        {"media-empty", QT_TRANSLATE_NOOP("Printing", "out of paper"),
         QT_TRANSLATE_NOOP("Printing", "load paper")},
        {"media-needed", QT_TRANSLATE_NOOP("Printing", "the printer waits for paper"),
         QT_TRANSLATE_NOOP("Printing", "load paper")},
        {"media-low", QT_TRANSLATE_NOOP("Printing", "paper is low"),
         QT_TRANSLATE_NOOP("Printing", "load more paper soon")},
        {"media-jam", QT_TRANSLATE_NOOP("Printing", "paper jam"),
         QT_TRANSLATE_NOOP("Printing", "clear the jammed paper")},
        {"toner-low", QT_TRANSLATE_NOOP("Printing", "toner is low"),
         QT_TRANSLATE_NOOP("Printing", "have a new toner cartridge ready")},
        {"toner-empty", QT_TRANSLATE_NOOP("Printing", "out of toner"),
         QT_TRANSLATE_NOOP("Printing", "replace the toner cartridge")},
        {"marker-supply-low", QT_TRANSLATE_NOOP("Printing", "ink or toner is low"),
         QT_TRANSLATE_NOOP("Printing", "have a new cartridge ready")},
        {"marker-supply-empty", QT_TRANSLATE_NOOP("Printing", "out of ink or toner"),
         QT_TRANSLATE_NOOP("Printing", "replace the cartridge")},
        {"door-open", QT_TRANSLATE_NOOP("Printing", "a door of the printer is open"),
         QT_TRANSLATE_NOOP("Printing", "close it")},
        {"cover-open", QT_TRANSLATE_NOOP("Printing", "a cover of the printer is open"),
         QT_TRANSLATE_NOOP("Printing", "close it")},
        {"input-tray-missing", QT_TRANSLATE_NOOP("Printing", "a paper tray is missing"),
         QT_TRANSLATE_NOOP("Printing", "put the tray back")},
        {"output-area-full", QT_TRANSLATE_NOOP("Printing", "the output tray is full"),
         QT_TRANSLATE_NOOP("Printing", "take the printed sheets out")},
        {"paused", QT_TRANSLATE_NOOP("Printing", "the printer is paused"),
         QT_TRANSLATE_NOOP("Printing", "resume it (cupsenable)")},
        {"spool-area-full", QT_TRANSLATE_NOOP("Printing", "the print server's disk is full"),
         QT_TRANSLATE_NOOP("Printing", "make room on it, or wait for the queue to empty")},
        {"cups-missing-filter",
         QT_TRANSLATE_NOOP("Printing", "the print server lacks a filter for this printer"),
         QT_TRANSLATE_NOOP("Printing", "install the printer's driver again")},
        {"other", QT_TRANSLATE_NOOP("Printing", "the printer reports a problem"),
         QT_TRANSLATE_NOOP("Printing", "look at the printer's panel")},
    };
    const QString base = baseOf(keyword);
    for (const auto &reason : known)
        if (base == QLatin1String(reason.keyword))
            return {translated(reason.text), translated(reason.advice)};
    // The whole keyword is returned, severity included, and the empty advice tells problems() to
    // leave out the colon.
    return {keyword, {}};
}

// Compares the whole keyword, unlike printerReason(): document-format-error ends in a severity
// word that is part of its name, and stripping it would leave document-format, which no row has.
// An empty result means there is nothing worth adding.
QString jobReasonText(const QString &keyword)
{
    static const struct
    {
        // A null text marks a keyword that is known but stays silent, which differs from one that
        // is missing from the table and is shown as it came.
        const char *keyword, *text;
    } known[] = {
        // The state itself says these.
        {"none", nullptr},
        {"job-printing", nullptr},
        {"job-completed-successfully", nullptr},
        {"job-queued", nullptr},
        {"job-incoming", QT_TRANSLATE_NOOP("Printing", "still being received")},
        {"job-data-insufficient", QT_TRANSLATE_NOOP("Printing", "still being received")},
        {"printer-stopped", QT_TRANSLATE_NOOP("Printing", "the printer is stopped")},
        {"printer-stopped-partly", QT_TRANSLATE_NOOP("Printing", "the printer is partly stopped")},
        {"job-hold-until-specified", QT_TRANSLATE_NOOP("Printing", "held until it is released")},
        {"job-held-for-review", QT_TRANSLATE_NOOP("Printing", "held for review")},
        {"cups-held-for-authentication",
         QT_TRANSLATE_NOOP("Printing", "held until a password is given")},
        {"job-canceled-by-user", QT_TRANSLATE_NOOP("Printing", "cancelled by its owner")},
        {"job-canceled-by-operator",
         QT_TRANSLATE_NOOP("Printing", "cancelled by the printer's administrator")},
        {"job-canceled-at-device", QT_TRANSLATE_NOOP("Printing", "cancelled at the printer")},
        {"aborted-by-system", QT_TRANSLATE_NOOP("Printing", "aborted by the print server")},
        {"job-aborted-by-system", QT_TRANSLATE_NOOP("Printing", "aborted by the print server")},
        {"processing-to-stop-point", QT_TRANSLATE_NOOP("Printing", "being stopped")},
        {"job-completed-with-warnings", QT_TRANSLATE_NOOP("Printing", "completed with warnings")},
        {"job-completed-with-errors", QT_TRANSLATE_NOOP("Printing", "completed with errors")},
        {"document-format-error",
         QT_TRANSLATE_NOOP("Printing", "the print server cannot read the document")},
        {"document-unprintable-error",
         QT_TRANSLATE_NOOP("Printing", "the document cannot be printed")},
        {"unsupported-document-format",
         QT_TRANSLATE_NOOP("Printing", "the printer does not take this kind of document")},
        {"resources-are-not-ready",
         QT_TRANSLATE_NOOP("Printing", "the printer's paper or supplies are not ready")},
        {"job-restartable", QT_TRANSLATE_NOOP("Printing", "it can be printed again")},
        {"cups-missing-filter",
         QT_TRANSLATE_NOOP("Printing", "the print server lacks a filter for this printer")},
    };
    // The null check has to come before translated(), which needs a real string to look up.
    for (const auto &reason : known)
        if (keyword == QLatin1String(reason.keyword))
            return reason.text ? translated(reason.text) : QString();
    return keyword;
}

// Joins the texts of a job's reasons in the order they were given. Duplicates are judged by text,
// not by keyword: job-incoming together with job-data-insufficient says "still being received"
// once. A job whose only reason is none gives an empty string.
QString jobReasonsText(const QStringList &keywords)
{
    QStringList texts;
    for (const QString &keyword : keywords)
        if (const QString text = jobReasonText(keyword); !text.isEmpty() && !texts.contains(text))
            texts << text;
    // The separator is translated too, since not every language lists things with a comma and a
    // space; "between reasons" tells the translator where it is used.
    return texts.join(QCoreApplication::translate("Printing", ", ", "between reasons"));
}

// Lists what keeps the queue from printing, or may soon: first a stop, then a refusal of jobs,
// then the printer's own reasons. The list is empty when the queue runs, takes jobs and reports no
// reasons.
QStringList QueueState::problems() const
{
    QStringList problems;
    // Carries its own leading space and brackets, so that an empty message leaves no gap or empty
    // pair where %1 stood.
    QString words = message.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(message);
    if (stopped) {
        // Both values go in with one arg() call, which fills the places in a single pass; with
        // chained calls, a %2 inside the printer's message would be taken for the queue's place.
        problems << QCoreApplication::translate(
                        "Printing", "the printer is stopped%1: enable it once it is ready "
                                    "(cupsenable %2)")
                        .arg(words, queue);
        // The message is told once, with the first problem; a queue that is stopped and also
        // refuses jobs does not repeat it.
        words.clear();
    }
    if (!acceptingJobs)
        problems << QCoreApplication::translate(
                        "Printing", "the queue is not accepting jobs%1: let it take them again "
                                    "(cupsaccept %2)")
                        .arg(words, queue);
    // On a queue that is not stopped, paused is kept and reported like any other reason.
    for (const QString &keyword : reasons) {
        // A stopped queue is paused; that was said.
        if (stopped && baseOf(keyword) == QLatin1String("paused"))
            continue;
        const PrinterReason reason = printerReason(keyword);
        problems << (reason.advice.isEmpty() ? reason.text
                                             : reason.text + QStringLiteral(": ") + reason.advice);
    }
    return problems;
}

// Tries a numbered tray first, then the known words, then the driver's own label, and last the
// bare key. The label comes late so that common trays read the same, and translated, whichever
// driver names them.
QString mediaSourceName(const QString &key, const QString &given)
{
    // Drivers spell the same tray Tray2, tray-2 or TRAY_2.
    QString plain = key.toLower();
    // With case and separators gone, the keys in the map below must be lower case without hyphens,
    // underscores or spaces: by-pass-tray is looked up as bypasstray.
    plain.remove(QRegularExpression(QStringLiteral("[-_ ]")));
    // Cassettes count as trays, and the number passes through toInt(), which drops leading zeros:
    // both Tray02 and cassette-2 become "Tray 2".
    static const QRegularExpression numbered(QStringLiteral("^(?:tray|cassette)(\\d+)$"));
    if (const QRegularExpressionMatch match = numbered.match(plain); match.hasMatch())
        return QCoreApplication::translate("Printing", "Tray %1").arg(match.captured(1).toInt());
    static const QMap<QString, const char *> words{
        {QStringLiteral("auto"), QT_TRANSLATE_NOOP("Printing", "Automatic")},
        {QStringLiteral("autoselect"), QT_TRANSLATE_NOOP("Printing", "Automatic")},
        {QStringLiteral("automatic"), QT_TRANSLATE_NOOP("Printing", "Automatic")},
        {QStringLiteral("manual"), QT_TRANSLATE_NOOP("Printing", "Manual feed")},
        {QStringLiteral("manualfeed"), QT_TRANSLATE_NOOP("Printing", "Manual feed")},
        {QStringLiteral("upper"), QT_TRANSLATE_NOOP("Printing", "Upper tray")},
        {QStringLiteral("top"), QT_TRANSLATE_NOOP("Printing", "Upper tray")},
        {QStringLiteral("middle"), QT_TRANSLATE_NOOP("Printing", "Middle tray")},
        {QStringLiteral("lower"), QT_TRANSLATE_NOOP("Printing", "Lower tray")},
        {QStringLiteral("bottom"), QT_TRANSLATE_NOOP("Printing", "Lower tray")},
        {QStringLiteral("bypasstray"), QT_TRANSLATE_NOOP("Printing", "Multi-purpose tray")},
        {QStringLiteral("multipurpose"), QT_TRANSLATE_NOOP("Printing", "Multi-purpose tray")},
        {QStringLiteral("multipurposetray"), QT_TRANSLATE_NOOP("Printing", "Multi-purpose tray")},
        {QStringLiteral("envelope"), QT_TRANSLATE_NOOP("Printing", "Envelope feeder")},
    };
    if (const auto found = words.constFind(plain); found != words.cend())
        return QCoreApplication::translate("Printing", *found);
    // The key is returned in its original spelling, not the flattened one used for the lookups.
    return given.trimmed().isEmpty() ? key : given.trimmed();
}

// Reads the paper sources out of a PPD, the text in which a driver describes its printer, in the
// order they stand there. A line starting *InputSlot Tray2/Lower Bin: gives the key Tray2 and the
// label Lower Bin, though the name becomes "Tray 2" because the key is recognised.
QList<MediaSource> mediaSourcesOfDriver(const QByteArray &description)
{
    // Descriptions are Latin-1 unless they say otherwise; the names we keep of
    // them are the choices' keys, which are ASCII.
    const QString text = QString::fromLatin1(description);
    // The label after the slash is optional. Multiline mode lets ^ match at every line start, and
    // the anchor keeps out the *OpenUI *InputSlot line, which names the option but is no choice of
    // it.
    static const QRegularExpression slot(
        QStringLiteral("^\\*InputSlot\\s+([^/:\\s]+)(?:/([^:]*))?:"),
        QRegularExpression::MultilineOption);
    static const QRegularExpression defaultSlot(QStringLiteral("^\\*DefaultInputSlot:\\s*(\\S+)"),
                                                QRegularExpression::MultilineOption);
    static const QRegularExpression manualFeed(QStringLiteral("^\\*OpenUI\\s+\\*ManualFeed\\b"),
                                               QRegularExpression::MultilineOption);
    // Empty when the description names no default; a slot's key has at least one character, so
    // then no source is marked as default.
    const QString def = defaultSlot.match(text).captured(1);
    QList<MediaSource> sources;
    bool manual = false;
    for (auto it = slot.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        MediaSource source;
        source.key = match.captured(1);
        source.name = mediaSourceName(source.key, match.captured(2));
        source.option = QStringLiteral("InputSlot");
        source.value = source.key;
        source.isDefault = source.key == def;
        // Compares the names rather than the keys, so that slots called Manual, ManualFeed or
        // manual-feed all count as the manual feed.
        manual = manual || source.name == mediaSourceName(QStringLiteral("ManualFeed"));
        sources << source;
    }
    // A manual feed that is a slot already is not offered twice.
    if (!manual && manualFeed.match(text).hasMatch())
        sources << MediaSource{QStringLiteral("ManualFeed"),
                               mediaSourceName(QStringLiteral("ManualFeed")),
                               QStringLiteral("ManualFeed"), QStringLiteral("True"), false};
    return sources;
}

// Builds the same list from plain keywords. The keyword itself stays the value to send, while only
// the name is made readable: tray-2 is shown as "Tray 2". The default is matched exactly, case
// included, and a def that is not among the keywords marks none.
QList<MediaSource> mediaSourcesOfKeywords(const QStringList &keywords, const QString &def)
{
    QList<MediaSource> sources;
    for (const QString &keyword : keywords)
        sources << MediaSource{keyword, mediaSourceName(keyword), QStringLiteral("media-source"),
                               keyword, keyword == def};
    return sources;
}

// Accepts a key or a displayed name in any case, so TRAY2 and "tray 2" both find Tray2; names are
// translated, so only the key works in every language. The first match in list order wins. The
// result points into the caller's list, so that list must outlive it and stay unchanged; null
// means no source matched.
const MediaSource *findMediaSource(const QList<MediaSource> &sources, const QString &text)
{
    for (const MediaSource &source : sources)
        if (source.key.compare(text, Qt::CaseInsensitive) == 0 ||
            source.name.compare(text, Qt::CaseInsensitive) == 0)
            return &source;
    return nullptr;
}
