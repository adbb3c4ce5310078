#pragma once

#include "RecordSelection.h"
#include "RecordSource.h"
#include "SheetRequest.h"

#include <memory>

#include <QCoreApplication>
#include <QString>

class CommandLine;
class QCommandLineParser;

// What print and check share: the program's own help, which lists every
// command, their options, and the cards they were asked for.
struct TCardLayout;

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
    QString mediaSource;      // the queue's tray, by its key; empty: its own
    bool strict = false;      // warnings stop it as errors do
    SheetRequest sheet;
    qint64 count = 0;    // without a data file: this many numbered cards
    QString serialStart; // the first card's number, over the layout's

    // Whether there are records to print: a data file, or --count.
    bool hasRecords() const { return !dataFile.isEmpty() || count > 0; }
    // The data file's records, or --count's. Throws Exception as
    // openRecordSource does.
    std::unique_ptr<RecordSource> openRecords() const;
    // What the request says of the card: where its pictures lie, and its
    // first number.
    void applyTo(TCardLayout &layout) const;

    // The help and options of both commands.
    static void describe(QCommandLineParser &parser);
    // Reads what both commands take the same way. Throws EBadInput.
    static CardsRequest read(const CommandLine &line);
};
