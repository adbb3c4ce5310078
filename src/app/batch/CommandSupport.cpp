#include "CommandSupport.h"

#include "BatchProgram.h"
#include "Printer.h"

#include <QCommandLineParser>
#include <QCoreApplication>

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
