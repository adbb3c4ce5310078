#include "RecordChecker.h"

RecordChecker::RecordChecker(QObject *parent) : QObject(parent)
{}

void RecordChecker::start(QList<MergeRecord> records, RecordCheck check)
{
    m_check = check;
    // The records are the table's, shared: the table only ever adds to its
    // own copy, so this one stays as it was given.
    m_task.start(
        [this, records = std::move(records), check = std::move(check)](BackgroundTask::Work &work) {
            QList<RecordFindings> problems;
            problems.reserve(records.size());
            for (const MergeRecord &record : records) {
                if (work.stopRequested())
                    return;
                problems.append(check(record));
            }
            work.finish([this, problems = std::move(problems)] { emit checked(problems); });
        });
}
