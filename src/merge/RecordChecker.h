#pragma once

#include "BackgroundTask.h"
#include "MergeBatch.h"
#include "RecordSource.h"

#include <QList>
#include <QObject>

// Checks the records already in the table against a layout read again, on a
// thread of its own: 100,000 checks take about 0.13 s, too long for the
// window to stop answering. What it emits arrives in the thread it lives in.
class RecordChecker : public QObject
{
    Q_OBJECT
public:
    explicit RecordChecker(QObject *parent = nullptr);

    // Starts checking, after stopping a check still running: its result
    // never arrives.
    void start(QList<MergeRecord> records, RecordCheck check);
    // Stops the check and waits for it; no result of it follows.
    void stop() { m_task.stop(); }
    bool running() const { return m_task.running(); }
    // The check of the last start().
    const RecordCheck &check() const { return m_check; }

signals:
    // What the check found of each record, in the order they were given.
    void checked(const QList<RecordFindings> &findings);

private:
    RecordCheck m_check;
    // Last: its work must end before what it uses goes.
    BackgroundTask m_task{this};
};
