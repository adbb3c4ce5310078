/*
 * Keeps print runs as JSON lines in one append-only file and rebuilds the list of runs from it. A
 * run is written in two halves: begin() gives it an id and writes what is to be printed, and end()
 * writes what came of it under the same id. The caller carries one JournalRun through both, with
 * setOutcome() sorting its records by fate before end() stores them. runs() joins the halves again
 * by id, so a beginning without an end reads back as an unfinished run.
 */
#include "PrintJournal.h"

#include "Exception.h"
#include "PrintedRecords.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QUuid>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Lends tr() in the "Merge" translation context to this file's code, since neither the run nor the
// journal is a QObject.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(Merge)
};

QJsonArray numbersJson(const QList<qint64> &numbers)
{
    QJsonArray array;
    for (qint64 number : numbers)
        array.append(number);
    return array;
}

// A missing key or a value that is not an array gives an empty list, and an element that is not a
// number becomes 0.
QList<qint64> numbersOf(const QJsonValue &value)
{
    QList<qint64> numbers;
    for (const QJsonValue &number : value.toArray())
        numbers << number.toInteger();
    return numbers;
}

// The run's times are local, and this format writes no offset for local time, so timeOf() reads
// them back as local time on the machine that reads.
QString timeText(const QDateTime &time)
{
    return time.toString(Qt::ISODateWithMs);
}

// Text that is no date gives an invalid time. For an end time that means finished() stays false
// and the run counts as unfinished.
QDateTime timeOf(const QJsonValue &value)
{
    return QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
}

} // namespace

// The fates are matched to the records by index, so they must have been worked out from this run's
// records in the same order. The lists are emptied first, so a later call replaces the earlier
// outcome. The error and the end time are left alone.
void JournalRun::setOutcome(const PrintedRecords &fates, const QList<PrintJob> &finalJobs)
{
    printed.clear();
    sent.clear();
    notPrinted.clear();
    for (qsizetype i = 0; i < records.size(); ++i) {
        switch (fates.fate(i)) {
        case PrintedRecords::Fate::Printed:
            printed << records.at(i);
            break;
        case PrintedRecords::Fate::Sent:
            sent << records.at(i);
            break;
        case PrintedRecords::Fate::NotPrinted:
            notPrinted << records.at(i);
            break;
        }
    }
    jobs.clear();
    // The state is kept as its word, not its enum value, so what is read back from the journal
    // needs no translation into a PrintJob state.
    for (const PrintJob &job : finalJobs)
        jobs << Job{job.id, jobStateWord(job.state), job.reason};
}

// The tests run from the most telling outcome down, and the first that holds wins. A finished run
// with three records in notPrinted and an error set says "3 not printed", not "failed"; "printed"
// is left for a run with no records missing, no error and none merely sent.
QString JournalRun::result() const
{
    if (!finished())
        return Text::tr("unfinished");
    if (!notPrinted.isEmpty())
        return Text::tr("%n not printed", nullptr, int(notPrinted.size()));
    if (!error.isEmpty())
        return Text::tr("failed");
    if (!sent.isEmpty())
        return Text::tr("sent");
    return Text::tr("printed");
}

QString JournalRun::destination() const
{
    return queue.isEmpty() ? QFileInfo(pdfFile).fileName() : queue;
}

PrintJournal::PrintJournal(QString fileName) : m_fileName(std::move(fileName))
{}

QString PrintJournal::defaultFileName()
{
    // Not AppDataLocation: the window and the batch program are two
    // applications, and the journal is one.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/velmora/print-journal.jsonl");
}

// The run must be kept for end(), which writes the id given here. Clearing the end time makes a
// run object used before unfinished again.
void PrintJournal::begin(JournalRun &run) const
{
    run.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    run.started = QDateTime::currentDateTime();
    run.ended = {};
    const QJsonObject line{{QStringLiteral("run"), run.id},
                           {QStringLiteral("begin"), timeText(run.started)},
                           {QStringLiteral("data"), run.dataFile},
                           {QStringLiteral("layout"), run.layoutFile},
                           {QStringLiteral("records"), numbersJson(run.records)},
                           {QStringLiteral("queue"), run.queue},
                           {QStringLiteral("pdf"), run.pdfFile}};
    append(QJsonDocument(line).toJson(QJsonDocument::Compact));
}

// The jobs, the three record lists and the error are written as they stand in the run, so they
// must be filled in before this call. The end time is set before the write, so the run object
// counts as finished even when append() throws.
void PrintJournal::end(JournalRun &run) const
{
    run.ended = QDateTime::currentDateTime();
    QJsonArray jobs;
    for (const JournalRun::Job &job : std::as_const(run.jobs))
        jobs.append(QJsonObject{{QStringLiteral("id"), job.id},
                                {QStringLiteral("state"), job.state},
                                {QStringLiteral("reason"), job.reason}});
    const QJsonObject line{{QStringLiteral("run"), run.id},
                           {QStringLiteral("end"), timeText(run.ended)},
                           {QStringLiteral("jobs"), jobs},
                           {QStringLiteral("printed"), numbersJson(run.printed)},
                           {QStringLiteral("sent"), numbersJson(run.sent)},
                           {QStringLiteral("notPrinted"), numbersJson(run.notPrinted)},
                           {QStringLiteral("error"), run.error}};
    append(QJsonDocument(line).toJson(QJsonDocument::Compact));
}

void PrintJournal::append(const QByteArray &text) const
{
    // The result is not looked at: a folder that could not be made shows up as a failed open just
    // below.
    QDir().mkpath(QFileInfo(m_fileName).absolutePath());
    const QByteArray line = text + '\n';
    // One write of the whole line to a file opened for appending: the
    // kernel puts it at the end in one piece, beside another program's.
    const QByteArray name = QFile::encodeName(m_fileName);
    const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        throw Exception(Text::tr("Unable to write to %1").arg(m_fileName));
    ssize_t written;
    // A write interrupted by a signal before it wrote anything returns -1 with EINTR and can be
    // repeated without doubling text in the file.
    do
        written = ::write(fd, line.constData(), size_t(line.size()));
    while (written < 0 && errno == EINTR);
    // Some file systems report a failed write only at close, so its result counts as well. The
    // file is closed before the throw, so the descriptor does not leak.
    const bool closed = ::close(fd) == 0;
    if (written != line.size() || !closed)
        throw Exception(Text::tr("Unable to write to %1").arg(m_fileName));
}

// Runs come in the order of their beginnings, whatever the order of their ends. With the lines
// begin A, begin B, end A, the list is A finished, then B unfinished.
QList<JournalRun> PrintJournal::runs(QStringList *warnings) const
{
    QFile file(m_fileName);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(Text::tr("Unable to read %1").arg(m_fileName));
    QList<JournalRun> runs;
    // Holds positions in the list, not pointers, because the list may move its elements as it
    // grows.
    QHash<QString, qsizetype> byId;
    const auto warn = [&](qint64 lineNumber) {
        if (warnings)
            *warnings << Text::tr("%1, line %2: not a print run; skipped")
                             .arg(m_fileName)
                             .arg(lineNumber);
    };
    qint64 lineNumber = 0;
    while (!file.atEnd()) {
        const QByteArray text = file.readLine().trimmed();
        // Blank lines are counted too, so the number in a warning matches the line in an editor.
        ++lineNumber;
        if (text.isEmpty())
            continue;
        QJsonParseError error;
        const QJsonObject line = QJsonDocument::fromJson(text, &error).object();
        const QString id = line.value(QStringLiteral("run")).toString();
        // Text that does not parse, such as a line cut short, sets the error; valid JSON that is
        // not an object gives an empty one and so no id.
        if (error.error != QJsonParseError::NoError || id.isEmpty()) {
            warn(lineNumber);
            continue;
        }
        if (line.contains(QStringLiteral("begin"))) {
            JournalRun run;
            run.id = id;
            run.started = timeOf(line.value(QStringLiteral("begin")));
            run.dataFile = line.value(QStringLiteral("data")).toString();
            run.layoutFile = line.value(QStringLiteral("layout")).toString();
            run.records = numbersOf(line.value(QStringLiteral("records")));
            run.queue = line.value(QStringLiteral("queue")).toString();
            run.pdfFile = line.value(QStringLiteral("pdf")).toString();
            // Taken before the run is added, when the size is the position the run is about to
            // get: 0 for the first.
            byId.insert(id, runs.size());
            runs << run;
            continue;
        }
        const auto found = byId.constFind(id);
        // An end counts only after its beginning, since without one there is no run to complete.
        if (found == byId.cend() || !line.contains(QStringLiteral("end"))) {
            warn(lineNumber);
            continue;
        }
        JournalRun &run = runs[*found];
        run.ended = timeOf(line.value(QStringLiteral("end")));
        for (const QJsonValue &value : line.value(QStringLiteral("jobs")).toArray()) {
            const QJsonObject job = value.toObject();
            run.jobs << JournalRun::Job{job.value(QStringLiteral("id")).toInt(),
                                        job.value(QStringLiteral("state")).toString(),
                                        job.value(QStringLiteral("reason")).toString()};
        }
        run.printed = numbersOf(line.value(QStringLiteral("printed")));
        run.sent = numbersOf(line.value(QStringLiteral("sent")));
        run.notPrinted = numbersOf(line.value(QStringLiteral("notPrinted")));
        run.error = line.value(QStringLiteral("error")).toString();
    }
    return runs;
}
