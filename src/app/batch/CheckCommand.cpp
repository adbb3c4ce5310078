#include "CheckCommand.h"

#include "CardLayout.h"
#include "CardMerge.h"
#include "CardsRequest.h"
#include "CommandLine.h"
#include "CommandSupport.h"
#include "MergeBatch.h"
#include "MergeSession.h"
#include "RecordSource.h"
#include "Settings.h"

#include <QCoreApplication>
#include <cstdio>
#include <memory>

void CheckCommand::describe(QCommandLineParser &parser) const
{
    CardsRequest::describe(parser);
}

int CheckCommand::run(const CommandLine &line) const
{
    const CardsRequest request = CardsRequest::read(line);
    if (request.dataFile.isEmpty())
        throw EBadInput(QCoreApplication::translate("Batch", "check needs --data"));
    for (const char *option : {"copies", "printer", "pdf", "job-per-card", "queue-anyway"})
        if (line.isSet(QLatin1String(option)))
            throw EBadInput(QCoreApplication::translate("Batch", "check prints nothing: --%1 is "
                                                                 "for print")
                                .arg(QLatin1String(option)));

    const TCardLayout layout = LoadLayout(line.layoutFile());
    std::unique_ptr<RecordSource> source =
        openRecordSource(request.dataFile, request.sourceOptions);
    const CardMerge merge(layout, source->header());
    const BatchCheck check =
        CheckBatch(merge, *source, request.selection, [](const QString &bad) { say(stdout, bad); });
    say(stdout, QCoreApplication::translate("Batch", "%n record(s) checked, %1 bad", nullptr,
                                            int(check.selected))
                    .arg(check.bad));
    // Bad records have each been said: the exit code is enough.
    const PrintRefusal refusal = MergeSession::refusalOf(check);
    if (refusal && refusal.reason != PrintRefusal::Reason::BadRecords)
        throw EBadInput(refusal.batchText());
    return refusal ? BadInput : Success;
}
