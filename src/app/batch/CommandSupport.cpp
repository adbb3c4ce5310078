#include "CommandSupport.h"

#include "BatchProgram.h"
#include "DataFormats.h"
#include "Printer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QThread>

void say(std::FILE *to, const QString &text)
{
    std::fprintf(to, "%s\n", qUtf8Printable(text));
    std::fflush(to);
}

void fail(const QString &message)
{
    say(stderr, QStringLiteral("velmora-batch: ") + message);
}

int runCommand(const std::function<int()> &command)
{
    try {
        return command();
    } catch (const EPrintFailed &e) {
        fail(e.message());
        return BatchProgram::PrintingFailed;
    } catch (const Exception &e) {
        // The layout, the data, the selection: input, and nothing printed.
        fail(e.message());
        return BatchProgram::BadInput;
    }
}

bool parseCommandLine(QCommandLineParser &parser, const QCommandLineOption &help,
                      const QStringList &arguments)
{
    if (!parser.parse(arguments))
        throw Exception(parser.errorText());
    if (parser.isSet(help)) {
        say(stdout, parser.helpText().trimmed());
        return false;
    }
    return true;
}

QString dataFileKinds()
{
    QStringList kinds;
    for (const QString &ending : dataFileEndings())
        kinds << ending.toUpper();
    return orList(kinds);
}

RecordSourceOptions sourceOptionsOf(const QCommandLineParser &parser)
{
    RecordSourceOptions options;
    if (parser.isSet(QStringLiteral("delimiter"))) {
        QString delimiter = parser.value(QStringLiteral("delimiter"));
        if (delimiter == QLatin1String("\\t") || delimiter == QLatin1String("tab"))
            delimiter = QStringLiteral("\t");
        if (delimiter.size() != 1)
            throw Exception(
                QCoreApplication::translate("Batch", "--delimiter takes one character, not \"%1\"")
                    .arg(delimiter));
        options.delimiter = delimiter.front();
    }
    options.encoding = parser.value(QStringLiteral("encoding"));
    options.sheet = parser.value(QStringLiteral("sheet"));
    return options;
}

void aimPrinter(QtPrinter &printer, std::optional<PdfTarget> &pdf, const QString &queue,
                const QString &pdfFile)
{
    try {
        if (!pdfFile.isEmpty()) {
            pdf.emplace(pdfFile);
            printer.qprinter().setOutputFileName(pdf->temporaryName());
        } else if (!queue.isEmpty()) {
            printer.useQueue(queue);
        }
    } catch (const Exception &e) {
        throw EPrintFailed(e.message());
    }
}

bool followJobs(const QList<PrintJob> &jobs)
{
    if (jobs.isEmpty())
        return true;
    QList<PrintJob> states;
    try {
        for (;;) {
            states = jobStates(jobs);
            if (allFinished(states))
                break;
            QThread::msleep(JobPollMs);
        }
    } catch (const Exception &e) {
        fail(QCoreApplication::translate("Batch", "Cannot follow the print jobs: %1")
                 .arg(e.message()));
        return false;
    }
    bool ok = true;
    for (const PrintJob &job : states) {
        say(stdout, QCoreApplication::translate("Batch", "Job %1-%2: %3")
                        .arg(job.queue)
                        .arg(job.id)
                        .arg(jobStateText(job)));
        ok = ok && job.printed();
    }
    return ok;
}
