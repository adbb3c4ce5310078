#pragma once

#include "PrintJob.h"

#include <QList>
#include <QString>

// Which records of a print came out, from what the print server says of its
// jobs: the pages of the run in order, each record's copies one after
// another, each job holding the next job.pages of them.
class PrintedRecords
{
public:
    enum class Fate
    {
        NotPrinted, // never handed over, cancelled or aborted before it printed
        Sent,       // handed over; the server does not say whether it printed
        Printed     // the server says it printed
    };

    // numbers are the records' numbers in the data, in the order printed.
    PrintedRecords(const QList<qint64> &numbers, int copies, const QList<PrintJob> &jobs);
    // Without jobs: a print to a file, whose pages drawn are out.
    PrintedRecords(const QList<qint64> &numbers, int copies, qint64 pagesDrawn);

    Fate fate(qsizetype index) const { return m_fates.at(index); }
    // The first record of the run that did not come out, as an index into
    // the run's records; -1 when every one did.
    qsizetype firstNotPrinted() const;
    // "Printed: records 1–3, 5. Not printed: records 4, 6–10." as the
    // clerk is told, with those only known as sent said apart.
    QString text() const;

private:
    void fill(int copies, const QList<Fate> &pages);

    QList<qint64> m_numbers;
    QList<Fate> m_fates;
};

// Record numbers as ranges: "1–3, 5, 7–9".
QString recordRanges(const QList<qint64> &numbers);
