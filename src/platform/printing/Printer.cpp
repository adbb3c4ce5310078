#include "Printer.h"

#include "DynamicLibrary.h"
#include "Exception.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QPageSize>
#include <QPainter>
#include <QPrintEngine>
#include <QStringList>
#include <algorithm>
#include <cups/cups.h>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>

#ifdef VELMORA_UNDO_LATE_CUPS
extern "C" const char *cupsGetPPD2(http_t *http, const char *name);
#endif

namespace {

// libcups, opened at the first use rather than linked: with everything it
// brings (TLS, Kerberos, service discovery) it cost every start of the
// program 3.5 MB (10 % of its peak) and 3-12 ms in A/B runs (bench/run ab),
// for printing that most runs do later or never. Qt's
// own CUPS support opens the same library, so both share its state, down to
// the last error of the thread.
class CupsLibrary
{
public:
    decltype(&::cupsCancelJob2) cupsCancelJob2;
    decltype(&::cupsCopyDestInfo) cupsCopyDestInfo;
    decltype(&::cupsDoRequest) cupsDoRequest;
    decltype(&::cupsEncryption) cupsEncryption;
    decltype(&::cupsFindDestDefault) cupsFindDestDefault;
    decltype(&::cupsFindDestReady) cupsFindDestReady;
    decltype(&::cupsFreeDestInfo) cupsFreeDestInfo;
    decltype(&::cupsFreeDests) cupsFreeDests;
    decltype(&::cupsGetNamedDest) cupsGetNamedDest;
    decltype(&::cupsGetOption) cupsGetOption;
    // Copies a queue's driver description (PPD) into a temporary file and
    // names it; declared with the driver interface, whose header we leave out.
    const char *(*cupsGetPPD2)(http_t *http, const char *name);
    decltype(&::cupsLastError) cupsLastError;
    decltype(&::cupsLastErrorString) cupsLastErrorString;
    decltype(&::cupsServer) cupsServer;
    decltype(&::cupsUser) cupsUser;
    decltype(&::httpAssembleURIf) httpAssembleURIf;
    decltype(&::httpClose) httpClose;
    decltype(&::httpConnect2) httpConnect2;
    decltype(&::ippAddString) ippAddString;
    decltype(&::ippAddStrings) ippAddStrings;
    decltype(&::ippAddBoolean) ippAddBoolean;
    decltype(&::ippDelete) ippDelete;
    decltype(&::ippFirstAttribute) ippFirstAttribute;
    decltype(&::ippGetCount) ippGetCount;
    decltype(&::ippGetBoolean) ippGetBoolean;
    decltype(&::ippGetGroupTag) ippGetGroupTag;
    decltype(&::ippGetInteger) ippGetInteger;
    decltype(&::ippGetName) ippGetName;
    decltype(&::ippGetResolution) ippGetResolution;
    decltype(&::ippGetString) ippGetString;
    decltype(&::ippNewRequest) ippNewRequest;
    decltype(&::ippNextAttribute) ippNextAttribute;
    decltype(&::ippPort) ippPort;
    decltype(&::pwgMediaForPWG) pwgMediaForPWG;

    CupsLibrary()
    {
#ifdef VELMORA_UNDO_LATE_CUPS
        cupsCancelJob2 = &::cupsCancelJob2;
        cupsCopyDestInfo = &::cupsCopyDestInfo;
        cupsEncryption = &::cupsEncryption;
        cupsFindDestDefault = &::cupsFindDestDefault;
        cupsFindDestReady = &::cupsFindDestReady;
        cupsFreeDestInfo = &::cupsFreeDestInfo;
        cupsFreeDests = &::cupsFreeDests;
        cupsGetNamedDest = &::cupsGetNamedDest;
        cupsGetOption = &::cupsGetOption;
        cupsGetPPD2 = &::cupsGetPPD2;
        cupsLastError = &::cupsLastError;
        cupsLastErrorString = &::cupsLastErrorString;
        cupsServer = &::cupsServer;
        httpClose = &::httpClose;
        httpConnect2 = &::httpConnect2;
        ippGetResolution = &::ippGetResolution;
        ippGetString = &::ippGetString;
        ippPort = &::ippPort;
        pwgMediaForPWG = &::pwgMediaForPWG;
#else
        m_library.resolve(cupsCancelJob2, "cupsCancelJob2");
        m_library.resolve(cupsCopyDestInfo, "cupsCopyDestInfo");
        m_library.resolve(cupsDoRequest, "cupsDoRequest");
        m_library.resolve(cupsEncryption, "cupsEncryption");
        m_library.resolve(cupsFindDestDefault, "cupsFindDestDefault");
        m_library.resolve(cupsFindDestReady, "cupsFindDestReady");
        m_library.resolve(cupsFreeDestInfo, "cupsFreeDestInfo");
        m_library.resolve(cupsFreeDests, "cupsFreeDests");
        m_library.resolve(cupsGetNamedDest, "cupsGetNamedDest");
        m_library.resolve(cupsGetOption, "cupsGetOption");
        m_library.resolve(cupsGetPPD2, "cupsGetPPD2");
        m_library.resolve(cupsLastError, "cupsLastError");
        m_library.resolve(cupsLastErrorString, "cupsLastErrorString");
        m_library.resolve(cupsServer, "cupsServer");
        m_library.resolve(cupsUser, "cupsUser");
        m_library.resolve(httpAssembleURIf, "httpAssembleURIf");
        m_library.resolve(httpClose, "httpClose");
        m_library.resolve(httpConnect2, "httpConnect2");
        m_library.resolve(ippAddString, "ippAddString");
        m_library.resolve(ippAddStrings, "ippAddStrings");
        m_library.resolve(ippAddBoolean, "ippAddBoolean");
        m_library.resolve(ippDelete, "ippDelete");
        m_library.resolve(ippFirstAttribute, "ippFirstAttribute");
        m_library.resolve(ippGetCount, "ippGetCount");
        m_library.resolve(ippGetBoolean, "ippGetBoolean");
        m_library.resolve(ippGetGroupTag, "ippGetGroupTag");
        m_library.resolve(ippGetInteger, "ippGetInteger");
        m_library.resolve(ippGetName, "ippGetName");
        m_library.resolve(ippGetResolution, "ippGetResolution");
        m_library.resolve(ippGetString, "ippGetString");
        m_library.resolve(ippNewRequest, "ippNewRequest");
        m_library.resolve(ippNextAttribute, "ippNextAttribute");
        m_library.resolve(ippPort, "ippPort");
        m_library.resolve(pwgMediaForPWG, "pwgMediaForPWG");
#endif
    }

#ifndef VELMORA_UNDO_LATE_CUPS
private:
    DynamicLibrary m_library{"libcups.so.2",
                             QStringLiteral("The printing system is not available")};
#endif
};

const CupsLibrary &cups()
{
    static const CupsLibrary library;
    return library;
}

// Qt's CUPS print engine sends the name/value pairs of this engine property as
// job options; it is how Qt's own print dialog passes them on.
constexpr auto CupsOptionsProperty = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// Connecting to the server never waits longer than this.
constexpr int ServerTimeoutMs = 5000;

QString cupsError()
{
    return QString::fromUtf8(cups().cupsLastErrorString());
}

QString serverName()
{
    return QString::fromLocal8Bit(cups().cupsServer());
}

bool lastRequestFailed()
{
    return cups().cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE;
}

void requireServer()
{
    http_t *http = cups().httpConnect2(cups().cupsServer(), cups().ippPort(), nullptr, AF_UNSPEC,
                                       cups().cupsEncryption(), 1, ServerTimeoutMs, nullptr);
    if (!http)
        throw Exception(QStringLiteral("The print server %1 is not running or cannot be reached")
                            .arg(serverName()));
    cups().httpClose(http);
}

// A queue as CUPS describes it; "name/instance" names an instance. When CUPS
// does not know it, it is not valid and cupsError() says why.
class CupsQueue
{
public:
    explicit CupsQueue(const QString &printerName)
    {
        const QByteArray name = printerName.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
        const QByteArray instance = printerName.section(QLatin1Char('/'), 1).toLocal8Bit();
        m_dest.reset(cups().cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(),
                                             instance.isEmpty() ? nullptr : instance.constData()));
        if (m_dest)
            m_info.reset(cups().cupsCopyDestInfo(CUPS_HTTP_DEFAULT, m_dest.get()));
    }

    bool valid() const { return m_dest && m_info; }

    // The default queue, or none.
    static QString defaultName()
    {
        const std::unique_ptr<cups_dest_t, DestFree> dest(
            cups().cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr));
        if (!dest)
            return {};
        QString name = QString::fromLocal8Bit(dest->name);
        if (dest->instance)
            name += QLatin1Char('/') + QString::fromLocal8Bit(dest->instance);
        return name;
    }

    bool acceptingJobs() const
    {
        const char *value =
            cups().cupsGetOption("printer-is-accepting-jobs", m_dest->num_options, m_dest->options);
        return !value || qstrcmp(value, "false") != 0;
    }

    // The queue's default resolution in dots per inch, 0 when it names none
    // or a different one across and down.
    int resolution() const
    {
        ipp_attribute_t *attr = cups().cupsFindDestDefault(CUPS_HTTP_DEFAULT, m_dest.get(),
                                                           m_info.get(), "printer-resolution");
        if (!attr)
            return 0;
        int yres = 0;
        ipp_res_t units = IPP_RES_PER_INCH;
        const int xres = cups().ippGetResolution(attr, 0, &yres, &units);
        if (xres <= 0 || xres != yres)
            return 0;
        return units == IPP_RES_PER_INCH ? xres : qRound(xres * 2.54);
    }

    // The paper in the printer: the queue's default paper, which is what its
    // administrator set up as loaded, else what the queue reports as ready (a
    // queue with a driver reports the system's paper there, not its own).
    // Invalid when it names neither.
    QPageSize loadedPaper() const
    {
        ipp_attribute_t *attr =
            cups().cupsFindDestDefault(CUPS_HTTP_DEFAULT, m_dest.get(), m_info.get(), CUPS_MEDIA);
        if (!attr)
            attr =
                cups().cupsFindDestReady(CUPS_HTTP_DEFAULT, m_dest.get(), m_info.get(), CUPS_MEDIA);
        const char *media = attr ? cups().ippGetString(attr, 0, nullptr) : nullptr;
        const pwg_media_t *pwg = media ? cups().pwgMediaForPWG(media) : nullptr;
        if (!pwg)
            return {};
        return QPageSize(QSizeF(pwg->width / 100.0, pwg->length / 100.0), QPageSize::Millimeter,
                         QString(), QPageSize::FuzzyMatch);
    }

private:
    struct DestFree
    {
        void operator()(cups_dest_t *dest) const { cups().cupsFreeDests(1, dest); }
    };
    struct InfoFree
    {
        void operator()(cups_dinfo_t *info) const { cups().cupsFreeDestInfo(info); }
    };

    std::unique_ptr<cups_dest_t, DestFree> m_dest;
    std::unique_ptr<cups_dinfo_t, InfoFree> m_info;
};

// Sets a job option that Qt hands to CUPS with the document, or removes it
// when value is empty. Qt reads them when the document is submitted, at its
// end.
void setJobOptionOf(QPrinter &printer, const QString &key, const QString &value)
{
    const QStringList options = printer.printEngine()->property(CupsOptionsProperty).toStringList();
    QStringList kept;
    for (qsizetype i = 0; i + 1 < options.size(); i += 2)
        if (options.at(i) != key)
            kept << options.at(i) << options.at(i + 1);
    if (!value.isEmpty())
        kept << key << value;
    printer.printEngine()->setProperty(CupsOptionsProperty, kept);
}

// CUPS must put the page on the paper as it is: fitting or scaling it would
// move every line.
void requestNoScaling(QPrinter &printer)
{
    setJobOptionOf(printer, QStringLiteral("print-scaling"), QStringLiteral("none"));
}

void useLoadedPaper(QPrinter &printer, const CupsQueue &queue)
{
    const QPageSize paper = queue.loadedPaper();
    if (paper.isValid())
        printer.setPageSize(paper);
    // The resolution BeginDoc will print at, so that text measured before a
    // document (the check of a batch) is measured as it will be drawn.
    if (const int dpi = queue.resolution(); dpi > 0)
        printer.setResolution(dpi);
}

// The jobs on a queue as CUPS lists them (which-jobs "all"), with the
// attributes a follower of jobs needs; only this user's when mine.
struct ListedJob
{
    int id = 0;
    int state = 0;
    QStringList reasons;
    int pagesCompleted = -1;
};

using IppResponse = std::unique_ptr<ipp_t, decltype(cups().ippDelete)>;

// A request about a queue, by its URI on the server.
ipp_t *queueRequest(ipp_op_t operation, const QString &queue)
{
    ipp_t *request = cups().ippNewRequest(operation);
    char uri[HTTP_MAX_URI];
    const QByteArray name = queue.section(QLatin1Char('/'), 0, 0).toUtf8();
    cups().httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                            "/printers/%s", name.constData());
    cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    return request;
}

// The queue's state as CUPS gives it. Throws Exception when it cannot be asked.
QueueState askQueueState(const QString &queue)
{
    ipp_t *request = queueRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, queue);
    static const char *const wanted[] = {"printer-state", "printer-state-message",
                                         "printer-state-reasons", "printer-is-accepting-jobs"};
    cups().ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                         int(std::size(wanted)), nullptr, wanted);
    const IppResponse response(cups().cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"),
                               cups().ippDelete);
    if (!response || lastRequestFailed())
        throw Exception(QStringLiteral("Printer \"%1\" cannot be asked for its state: %2")
                            .arg(queue, cupsError()));
    QueueState state;
    state.queue = queue;
    for (ipp_attribute_t *a = cups().ippFirstAttribute(response.get()); a;
         a = cups().ippNextAttribute(response.get())) {
        const char *attribute = cups().ippGetName(a);
        if (qstrcmp(attribute, "printer-state") == 0) {
            state.stopped = cups().ippGetInteger(a, 0) == IPP_PSTATE_STOPPED;
        } else if (qstrcmp(attribute, "printer-state-message") == 0) {
            state.message = QString::fromUtf8(cups().ippGetString(a, 0, nullptr));
            // CUPS's own word for a queue disabled without a reason, which
            // "stopped" says already, and in the user's language.
            if (state.message == QLatin1String("Paused"))
                state.message.clear();
        } else if (qstrcmp(attribute, "printer-is-accepting-jobs") == 0) {
            state.acceptingJobs = cups().ippGetBoolean(a, 0) != 0;
        } else if (qstrcmp(attribute, "printer-state-reasons") == 0) {
            for (int i = 0; i < cups().ippGetCount(a); ++i) {
                const QString reason = QString::fromUtf8(cups().ippGetString(a, i, nullptr));
                if (reason != QLatin1String("none"))
                    state.reasons << reason;
            }
        }
    }
    return state;
}

// Whether the queue is stopped (disabled, or halted by a failed job), and
// why, as its administrator or CUPS put it; empty when it is not stopped.
std::optional<QString> stopReason(const QString &queue)
{
    const QueueState state = askQueueState(queue);
    return state.stopped ? std::optional<QString>(state.message) : std::nullopt;
}

QList<ListedJob> listJobs(const QString &queue, bool mine)
{
    ipp_t *request = queueRequest(IPP_OP_GET_JOBS, queue);
    cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                        cups().cupsUser());
    cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    cups().ippAddBoolean(request, IPP_TAG_OPERATION, "my-jobs", mine ? 1 : 0);
    static const char *const wanted[] = {"job-id", "job-state", "job-state-reasons",
                                         "job-impressions-completed"};
    cups().ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                         int(std::size(wanted)), nullptr, wanted);
    const IppResponse owner(cups().cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"),
                            cups().ippDelete);
    ipp_t *response = owner.get();
    if (!response || lastRequestFailed())
        throw Exception(
            QStringLiteral("The jobs on \"%1\" cannot be listed: %2").arg(queue, cupsError()));
    QList<ListedJob> jobs;
    bool inJob = false;
    for (ipp_attribute_t *a = cups().ippFirstAttribute(response); a;
         a = cups().ippNextAttribute(response)) {
        // Each job is a group of its own, ended by a nameless separator.
        const char *attribute = cups().ippGetName(a);
        if (!attribute || cups().ippGetGroupTag(a) != IPP_TAG_JOB) {
            inJob = false;
            continue;
        }
        if (!inJob)
            jobs.append(ListedJob());
        inJob = true;
        ListedJob &job = jobs.last();
        if (qstrcmp(attribute, "job-id") == 0) {
            job.id = cups().ippGetInteger(a, 0);
        } else if (qstrcmp(attribute, "job-state") == 0) {
            job.state = cups().ippGetInteger(a, 0);
        } else if (qstrcmp(attribute, "job-state-reasons") == 0) {
            for (int i = 0; i < cups().ippGetCount(a); ++i)
                job.reasons << QString::fromUtf8(cups().ippGetString(a, i, nullptr));
        } else if (qstrcmp(attribute, "job-impressions-completed") == 0) {
            job.pagesCompleted = cups().ippGetInteger(a, 0);
        }
    }
    return jobs;
}

// The sources a queue without a driver reports. Throws Exception when it
// cannot be asked.
QList<MediaSource> askMediaSources(const QString &queue)
{
    ipp_t *request = queueRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, queue);
    static const char *const wanted[] = {"media-source-supported", "media-source-default"};
    cups().ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                         int(std::size(wanted)), nullptr, wanted);
    const IppResponse response(cups().cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"),
                               cups().ippDelete);
    if (!response || lastRequestFailed())
        throw Exception(QStringLiteral("Printer \"%1\" cannot be asked for its paper sources: %2")
                            .arg(queue, cupsError()));
    QStringList keywords;
    QString def;
    for (ipp_attribute_t *a = cups().ippFirstAttribute(response.get()); a;
         a = cups().ippNextAttribute(response.get())) {
        const char *attribute = cups().ippGetName(a);
        if (qstrcmp(attribute, "media-source-supported") == 0) {
            for (int i = 0; i < cups().ippGetCount(a); ++i)
                keywords << QString::fromUtf8(cups().ippGetString(a, i, nullptr));
        } else if (qstrcmp(attribute, "media-source-default") == 0) {
            def = QString::fromUtf8(cups().ippGetString(a, 0, nullptr));
        }
    }
    return mediaSourcesOfKeywords(keywords, def);
}

PrintJob::State stateOf(int ippState)
{
    switch (ippState) {
    case IPP_JSTATE_HELD:
        return PrintJob::State::Held;
    case IPP_JSTATE_PROCESSING:
        return PrintJob::State::Processing;
    case IPP_JSTATE_STOPPED:
        return PrintJob::State::Stopped;
    case IPP_JSTATE_CANCELED:
        return PrintJob::State::Cancelled;
    case IPP_JSTATE_ABORTED:
        return PrintJob::State::Aborted;
    case IPP_JSTATE_COMPLETED:
        return PrintJob::State::Completed;
    default:
        return PrintJob::State::Pending;
    }
}

} // namespace

EUnknownMediaSource::EUnknownMediaSource(const QString &queue, const QString &asked,
                                         QList<MediaSource> sources)
    : Exception(
          QCoreApplication::translate("Printing", "The printer \"%1\" has no paper source \"%2\"")
              .arg(queue, asked)),
      m_queue(queue), m_asked(asked), m_sources(std::move(sources))
{}

QtPrinter::QtPrinter() : m_printer(QPrinter::HighResolution)
{
    // Qt starts on the locale's paper, not the queue's. When CUPS cannot say,
    // BeginDoc reports why.
    if (m_printer.outputFileName().isEmpty() && !m_printer.printerName().isEmpty()) {
        const CupsQueue queue(m_printer.printerName());
        if (queue.valid())
            useLoadedPaper(m_printer, queue);
    }
}

QtPrinter::~QtPrinter()
{
    // Only reached with a document open when something bypassed EndDoc. Qt
    // cannot cancel a started document, so what was drawn is written out;
    // the painter must at least end while the QPrinter still exists.
    abandonDocument();
}

void QtPrinter::openDocument(QPainter &painter)
{
    m_onQueue = false;
    const QString file = m_printer.outputFileName();
    if (!file.isEmpty()) {
        if (!painter.begin(&m_printer))
            throw EOutputFileError(QStringLiteral("Unable to write to %1").arg(file));
        return;
    }
    openOnQueue(painter);
    m_onQueue = true;
}

void QtPrinter::openOnQueue(QPainter &painter)
{
    // Qt falls back silently, to the default queue for an unknown name and to
    // PDF output without any queue, so everything is checked with CUPS itself.
    requireServer();
    QString name = m_printer.printerName();
    const bool adopted = name.isEmpty();
    if (adopted) {
        // No queue existed when the printer was made; the default of now is
        // what the run would have started on.
        name = CupsQueue::defaultName();
        if (name.isEmpty())
            throw Exception(QStringLiteral("There is no default printer currently selected"));
        m_printer.setPrinterName(name);
    }
    const CupsQueue queue(name);
    if (!queue.valid())
        throw Exception(
            QStringLiteral("Printer \"%1\" cannot be opened: %2").arg(name, cupsError()));
    if (!queue.acceptingJobs())
        throw Exception(QStringLiteral("Printer \"%1\" is not accepting jobs").arg(name));
    if (adopted)
        useLoadedPaper(m_printer, queue);
    if (const int dpi = queue.resolution(); dpi > 0)
        m_printer.setResolution(dpi);
    requestNoScaling(m_printer);
    if (m_recordJobs)
        m_jobFloor = newestJob(name);
    if (!painter.begin(&m_printer))
        throw Exception(QStringLiteral("Printer \"%1\" cannot be opened").arg(name));
    m_pages = 1;
}

int QtPrinter::newestJob(const QString &queue)
{
    int newest = 0;
    for (const ListedJob &job : listJobs(queue, false))
        newest = std::max(newest, job.id);
    return newest;
}

void QtPrinter::recordJob()
{
    // Qt drops the job's number; it is the newest of ours on the queue since
    // the document began.
    const QString queue = m_printer.printerName();
    int found = 0;
    for (const ListedJob &job : listJobs(queue, true))
        if (job.id > m_jobFloor && !m_jobs.contains(PrintJob{job.id, queue, {}, {}}))
            found = std::max(found, job.id);
    if (found == 0)
        throw Exception(
            QStringLiteral("The job just printed on \"%1\" is not on the queue").arg(queue));
    PrintJob recorded{found, queue, {}, {}};
    recorded.pages = m_pages;
    m_jobs.append(recorded);
}

void QtPrinter::closeDocument(QPainter &painter)
{
    const bool ended = painter.end();
    // The next document is printed as usual.
    if (std::exchange(m_holding, false))
        setJobOptionOf(m_printer, QStringLiteral("job-hold-until"), {});
    if (m_onQueue) {
        // Qt submits the job inside end() and drops the result. Our own CUPS
        // calls before it all succeeded, so CUPS's last status is the
        // submission's.
        if (lastRequestFailed())
            throw Exception(QStringLiteral("Printing on \"%1\" failed: %2")
                                .arg(m_printer.printerName(), cupsError()));
        if (!ended)
            throw Exception(
                QStringLiteral("Printing on \"%1\" failed").arg(m_printer.printerName()));
        if (m_recordJobs)
            recordJob();
    } else if (!ended) {
        throw EOutputFileError(
            QStringLiteral("Unable to write to %1").arg(m_printer.outputFileName()));
    }
}

void QtPrinter::startNextPage(QPainter &)
{
    ++m_pages;
    if (!m_printer.newPage()) {
        if (m_onQueue)
            throw Exception(
                QStringLiteral("Printing on \"%1\" failed").arg(m_printer.printerName()));
        throw EOutputFileError(
            QStringLiteral("Unable to write to %1").arg(m_printer.outputFileName()));
    }
}

void QtPrinter::useQueue(const QString &name)
{
    // Qt keeps the queue it had for a name it does not know, without a word.
    requireServer();
    const CupsQueue queue(name);
    if (!queue.valid())
        throw Exception(
            QStringLiteral("Printer \"%1\" cannot be opened: %2").arg(name, cupsError()));
    m_printer.setPrinterName(name);
    if (m_printer.printerName() != name)
        throw Exception(QStringLiteral("Printer \"%1\" cannot be opened").arg(name));
    useLoadedPaper(m_printer, queue);
}

void QtPrinter::useMediaSource(const MediaSource &source)
{
    // One source at a time: a tray chosen after the manual feed replaces it.
    for (const QString &option : {QStringLiteral("InputSlot"), QStringLiteral("ManualFeed"),
                                  QStringLiteral("media-source")})
        setJobOptionOf(m_printer, option, {});
    if (!source.option.isEmpty())
        setJobOptionOf(m_printer, source.option, source.value);
}

void QtPrinter::useMediaSourceNamed(const QString &name)
{
    if (name.isEmpty()) {
        useMediaSource(MediaSource{});
        return;
    }
    const QString queue = m_printer.printerName();
    const QList<MediaSource> sources = mediaSources(queue);
    const MediaSource *source = findMediaSource(sources, name);
    if (!source)
        throw EUnknownMediaSource(queue, name, sources);
    useMediaSource(*source);
}

void QtPrinter::holdDocument()
{
    if (!printing() || !m_onQueue)
        return;
    // Qt cannot drop a document once begun: ended, it is submitted. Held,
    // it waits on the queue where nothing prints it, for its cancel.
    setJobOptionOf(m_printer, QStringLiteral("job-hold-until"), QStringLiteral("indefinite"));
    m_holding = true;
}

int QtPrinter::topMargin() const
{
    return qRound(m_printer.pageRect(QPrinter::DevicePixel).top());
}

QtPrinter &Printer()
{
    static QtPrinter printer;
    return printer;
}

QueueState queueState(const QString &queue)
{
    requireServer();
    return askQueueState(queue);
}

void cancelJob(const PrintJob &job)
{
    const QByteArray name = job.queue.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    const ipp_status_t status =
        cups().cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job.id, 0);
    // Not possible: it has ended, cancelled or printed, before the request.
    if (status != IPP_STATUS_OK && status != IPP_STATUS_ERROR_NOT_POSSIBLE)
        throw Exception(QStringLiteral("Job %1-%2 cannot be cancelled: %3")
                            .arg(job.queue)
                            .arg(job.id)
                            .arg(cupsError()));
}

QList<PrintJob> jobStates(const QList<PrintJob> &jobs)
{
    QList<PrintJob> states;
    QMap<QString, QMap<int, ListedJob>> listed;
    QMap<QString, std::optional<QString>> stopped;
    for (const PrintJob &job : jobs) {
        if (!listed.contains(job.queue)) {
            QMap<int, ListedJob> &byId = listed[job.queue];
            for (const ListedJob &l : listJobs(job.queue, true))
                byId.insert(l.id, l);
            stopped[job.queue] = stopReason(job.queue);
        }
        PrintJob state = job;
        const auto found = listed[job.queue].constFind(job.id);
        if (found == listed[job.queue].cend()) {
            // Gone from the server's history: it keeps a job there until it
            // has ended, so it ended, but how is no longer known.
            state.state = PrintJob::State::Ended;
        } else {
            state.state = stateOf(found->state);
            state.pagesCompleted = found->pagesCompleted;
            // A job that completed needs no word on it, whatever was said
            // of it while it waited.
            state.reason = state.state == PrintJob::State::Completed
                               ? QString()
                               : jobReasonsText(found->reasons);
        }
        // A job waiting on a stopped queue goes nowhere until someone acts.
        if (const std::optional<QString> &reason = stopped[job.queue];
            !state.finished() && reason) {
            state.state = PrintJob::State::Stopped;
            state.reason = jobReasonText(QStringLiteral("printer-stopped"));
            if (!reason->isEmpty())
                state.reason =
                    QCoreApplication::translate("Printing", "%1: %2").arg(state.reason, *reason);
        }
        states.append(state);
    }
    return states;
}

QList<MediaSource> mediaSources(const QString &queue)
{
    requireServer();
    const CupsQueue dest(queue);
    if (!dest.valid())
        throw Exception(
            QStringLiteral("Printer \"%1\" cannot be opened: %2").arg(queue, cupsError()));
    // A queue with a driver describes its trays there; CUPS copies the
    // description into a file of ours.
    const QByteArray name = queue.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    if (const char *file = cups().cupsGetPPD2(CUPS_HTTP_DEFAULT, name.constData())) {
        QFile description(QString::fromLocal8Bit(file));
        const bool read = description.open(QIODevice::ReadOnly);
        const QByteArray text = read ? description.readAll() : QByteArray();
        description.remove();
        if (!read)
            throw Exception(QStringLiteral("The driver of printer \"%1\" cannot be read: %2")
                                .arg(queue, description.errorString()));
        return mediaSourcesOfDriver(text);
    }
    return askMediaSources(queue);
}
