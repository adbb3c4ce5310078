#pragma once

#include "RecordSelection.h"
#include "RecordSource.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <initializer_list>

class Command;

// A command's line, parsed by the options the command describes, and the
// one reading of the options the commands share: the layout, the data and
// how to read it, the records and the queue. Everything it refuses is
// EBadInput.
class CommandLine
{
    Q_DECLARE_TR_FUNCTIONS(Batch)

public:
    // Parses the arguments (the program's name first) by the command's
    // options; --help and --version are answered here.
    CommandLine(const Command &command, const QStringList &arguments);

    // Whether --help or --version was asked for and answered: the run is over.
    bool answered() const { return m_answered; }

    bool isSet(const QString &option) const { return m_parser.isSet(option); }
    QString value(const QString &option) const { return m_parser.value(option); }
    QStringList positional() const { return m_parser.positionalArguments(); }
    // Throws when more than count positional arguments were given.
    void refuseArgumentsAfter(qsizetype count) const;

    // The shared options, each with the help a command gives it.
    static QCommandLineOption layoutOption(const QString &description);
    static QCommandLineOption dataOption();
    static QCommandLineOption recordsOption(const QString &description);
    static QCommandLineOption printerOption(const QString &description);
    static QCommandLineOption delimiterOption(const QString &description);
    static QCommandLineOption encodingOption(const QString &description);
    static QCommandLineOption sheetOption(const QString &description);
    static QCommandLineOption hiddenRowsOption();
    static QCommandLineOption headerRowOption();
    // --table and --query, for a database.
    static QList<QCommandLineOption> databaseOptions();

    // --layout as ProfileFile takes it: a file from where the user stands
    // when one is named, else velmora's own. Throws for a named file that
    // cannot be read.
    QString layoutFile() const;
    static QString defaultLayoutName();
    QString dataFile() const { return value(QStringLiteral("data")); }
    QString printer() const { return value(QStringLiteral("printer")); }
    // --delimiter ("\t" or "tab" for a tab), --encoding, --sheet, --table and
    // --query (not both), --header-row.
    RecordSourceOptions sourceOptions() const;
    // Throws for the first of the options given without --data.
    void requireDataFor(std::initializer_list<const char *> options) const;
    // --records, or all records when it is not given.
    RecordSelection records() const;

    // The kinds of data file, as the help of --data lists them: "CSV, TSV,
    // TXT, XLSX or ODS".
    static QString dataFileKinds();

private:
    QCommandLineParser m_parser;
    bool m_answered = false;
};
