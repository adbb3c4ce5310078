/*
 * Parses a command's arguments and gives the shared options one meaning for the commands that use
 * them. The constructor lets the command declare its options, parses, and answers --help and
 * --version itself, after which the caller should look at answered() before running anything. The
 * static functions build the option declarations, and the readers further down fetch the values by
 * the same names. A command therefore has to declare an option before a reader asks for it, as
 * Qt's parser warns about names it does not know.
 */
#include "CommandLine.h"

#include "Command.h"
#include "CommandSupport.h"
#include "DataFormats.h"
#include "FilePath.h"
#include "Settings.h"

#include <cstdio>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

// Uses the parser's parse(), not process(), which would end the program itself on an error or on
// --help. Here an error becomes EBadInput and goes the way of other refusals.
CommandLine::CommandLine(const Command &command, const QStringList &arguments)
{
    const QCommandLineOption help = m_parser.addHelpOption();
    // Stays empty for a command without --version, so the test below never asks the parser about
    // an option that was not added.
    std::optional<QCommandLineOption> version;
    if (command.offersVersion())
        version = m_parser.addVersionOption();
    command.describe(m_parser);
    if (!m_parser.parse(arguments))
        throw EBadInput(m_parser.errorText());
    // Reached after a successful parse, so --help beside an unknown option ends in the error and
    // not in the help. When both are given, --help wins over --version.
    if (m_parser.isSet(help)) {
        say(stdout, m_parser.helpText().trimmed());
        m_answered = true;
    } else if (version && m_parser.isSet(*version)) {
        say(stdout, QCoreApplication::applicationName() + QLatin1Char(' ') +
                        QCoreApplication::applicationVersion());
        m_answered = true;
    }
}

void CommandLine::refuseArgumentsAfter(qsizetype count) const
{
    // Names the first argument too many: with a count of 1, that is the one at index 1, which
    // exists because the size is larger than the count.
    if (positional().size() > count)
        throw EBadInput(tr("Unexpected argument \"%1\"").arg(positional().at(count)));
}

QCommandLineOption CommandLine::layoutOption(const QString &description)
{
    return {QStringLiteral("layout"), description, tr("file")};
}

QCommandLineOption CommandLine::dataOption()
{
    return {QStringLiteral("data"), tr("The records: a %1 file.").arg(dataFileKinds()), tr("file")};
}

QCommandLineOption CommandLine::recordsOption(const QString &description)
{
    return {QStringLiteral("records"), description, tr("list")};
}

QCommandLineOption CommandLine::printerOption(const QString &description)
{
    return {QStringLiteral("printer"), description, tr("queue")};
}

QCommandLineOption CommandLine::delimiterOption(const QString &description)
{
    return {QStringLiteral("delimiter"), description, tr("char")};
}

QCommandLineOption CommandLine::encodingOption(const QString &description)
{
    return {QStringLiteral("encoding"), description, tr("name")};
}

QCommandLineOption CommandLine::sheetOption(const QString &description)
{
    return {QStringLiteral("sheet"), description, tr("name")};
}

QCommandLineOption CommandLine::hiddenRowsOption()
{
    return {QStringLiteral("hidden-rows"),
            tr("Print the rows a sheet hides or filters out too (default: only the rows it "
               "shows).")};
}

QCommandLineOption CommandLine::headerRowOption()
{
    return {QStringLiteral("header-row"),
            tr("The row of a text file or sheet that names the fields, from 1; the rows above it "
               "are passed over (default: the first)."),
            tr("row")};
}

QList<QCommandLineOption> CommandLine::databaseOptions()
{
    return {{QStringLiteral("table"), tr("The table of a database (default: its only table)."),
             tr("name")},
            {QStringLiteral("query"), tr("A query whose rows are the records, instead of a table."),
             tr("sql")}};
}

QString CommandLine::defaultLayoutName()
{
    // velmora's own file, whatever this program is called.
    return SettingsFileNameFor(QStringLiteral("velmora"));
}

QString CommandLine::layoutFile() const
{
    // An option not given and one given an empty value both read as empty, and both mean the
    // default layout.
    const QString named = value(QStringLiteral("layout"));
    if (named.isEmpty())
        return defaultLayoutName();
    // A name given here means a file from where the user stands, never one
    // in the configuration folder; it is looked up by its bytes.
    const QByteArray path = FilePath::toNative(named);
    // stat() follows symbolic links, so a link to a regular file is accepted, while a folder or a
    // pipe is refused even if it is readable.
    struct stat st;
    if (::stat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode) ||
        ::access(path.constData(), R_OK) != 0)
        throw EBadInput(tr("Cannot read the layout file %1").arg(named));
    // Made absolute so that it cannot be taken for a bare name like the default one, which is
    // returned without a folder.
    return FilePath::absolute(named);
}

// Fills the options for reading the data. Those not given stay at the struct's defaults or become
// empty strings; whether there is a data file at all is left to requireDataFor().
RecordSourceOptions CommandLine::sourceOptions() const
{
    RecordSourceOptions options;
    if (isSet(QStringLiteral("delimiter"))) {
        QString delimiter = value(QStringLiteral("delimiter"));
        // A typed \t arrives as two characters, a backslash and a t, so it has to become a real
        // tab before the length is tested.
        if (delimiter == QLatin1String("\\t") || delimiter == QLatin1String("tab"))
            delimiter = QStringLiteral("\t");
        // The size counts UTF-16 units: an empty value has 0 and an emoji outside the basic plane
        // has 2, and both are refused.
        if (delimiter.size() != 1)
            throw EBadInput(tr("--delimiter takes one character, not \"%1\"").arg(delimiter));
        options.delimiter = delimiter.front();
    }
    options.encoding = value(QStringLiteral("encoding"));
    options.sheet = value(QStringLiteral("sheet"));
    options.hiddenRows = isSet(QStringLiteral("hidden-rows"));
    options.table = value(QStringLiteral("table"));
    options.query = value(QStringLiteral("query"));
    if (isSet(QStringLiteral("header-row"))) {
        bool ok = false;
        options.header.row = value(QStringLiteral("header-row")).toLongLong(&ok);
        // Rows count from 1, so 0 and negative numbers are refused along with text that is no
        // number.
        if (!ok || options.header.row < 1)
            throw EBadInput(tr("--header-row takes a row's number from 1, not \"%1\"")
                                .arg(value(QStringLiteral("header-row"))));
    }
    if (isSet(QStringLiteral("table")) && isSet(QStringLiteral("query")))
        throw EBadInput(tr("Give --table or --query, not both"));
    return options;
}

void CommandLine::requireDataFor(std::initializer_list<const char *> options) const
{
    // Goes by the value, so an empty --data counts as none. Of several options that need it, the
    // one that comes first in the list is named, whatever their order on the command line.
    if (!dataFile().isEmpty())
        return;
    for (const char *option : options)
        if (isSet(QLatin1String(option)))
            throw EBadInput(tr("--%1 needs --data").arg(QLatin1String(option)));
}

RecordSelection CommandLine::records() const
{
    // Not given and given empty differ here: the first yields the default selection, the second
    // goes to the parser as an empty text.
    if (!isSet(QStringLiteral("records")))
        return {};
    return RecordSelection::parse(value(QStringLiteral("records")));
}

QString CommandLine::dataFileKinds()
{
    QStringList kinds;
    for (const QString &ending : dataFileEndings())
        kinds << ending.toUpper();
    return orList(kinds);
}
