#pragma once

#include "RecordSelection.h"
#include "RecordSource.h"
#include "SheetRequest.h"

#include <QCoreApplication>
#include <QString>

class CommandLine;
class QCommandLineParser;

// What print and check share: the program's own help, which lists every
// command, their options, and the cards they were asked for.
struct CardsRequest
{
    Q_DECLARE_TR_FUNCTIONS(Batch)

public:
    static constexpr int MaxCopies = 9999;

    QString dataFile;
    RecordSourceOptions sourceOptions;
    RecordSelection selection;
    int copies = 1;
    QString queue;
    QString pdfFile;
    bool jobPerCard = false;
    bool queueAnyway = false; // on a queue that is stopped or refuses jobs
    bool strict = false;      // warnings stop it as errors do
    SheetRequest sheet;

    // The help and options of both commands.
    static void describe(QCommandLineParser &parser);
    // Reads what both commands take the same way. Throws EBadInput.
    static CardsRequest read(const CommandLine &line);
};
