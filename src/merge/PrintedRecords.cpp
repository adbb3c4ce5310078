/*
 * Works out each record's fate in two steps: the print is first laid out as one fate per page,
 * then fill() folds each record's copies into one. The fates stand at the same indexes as the
 * record numbers, and text() and firstNotPrinted() read them from there.
 */
#include "PrintedRecords.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>

// The jobs must come in the order their pages were handed over, since a page's position alone ties
// it to a record. With 2 copies and one aborted job of 4 pages that counts 3, the pages are three
// Printed and one NotPrinted: the first record is Printed, the second NotPrinted.
PrintedRecords::PrintedRecords(const QList<qint64> &numbers, int copies,
                               const QList<PrintJob> &jobs)
    : m_numbers(numbers)
{
    QList<Fate> pages;
    for (const PrintJob &job : jobs) {
        // Completed is the server's word for the whole job; a job that
        // ended otherwise printed the pages it counts, where it counts them.
        // Anything else, under way or uncounted, is known only as sent.
        qsizetype printed = 0;
        Fate rest = Fate::Sent;
        if (job.state == PrintJob::State::Completed) {
            printed = job.pages;
        } else if (job.ended() && job.state != PrintJob::State::Ended && job.pagesCompleted >= 0) {
            printed = std::min(job.pagesCompleted, job.pages);
            rest = Fate::NotPrinted;
        }
        for (int page = 0; page < job.pages; ++page)
            pages << (page < printed ? Fate::Printed : rest);
    }
    fill(copies, pages);
}

// With 2 copies, 3 records and 5 pages drawn, the third record needs pages 4 and 5, counted from
// 0. Page 5 was not drawn, so that record is NotPrinted.
PrintedRecords::PrintedRecords(const QList<qint64> &numbers, int copies, qint64 pagesDrawn)
    : m_numbers(numbers)
{
    fill(copies, QList<Fate>(pagesDrawn, Fate::Printed));
}

void PrintedRecords::fill(int copies, const QList<Fate> &pages)
{
    m_fates.clear();
    for (qsizetype record = 0; record < m_numbers.size(); ++record) {
        // A record is as good as the worst of its copies.
        Fate fate = Fate::Printed;
        // The minimum is the worst because Fate is declared from NotPrinted up to Printed;
        // reordering the enum would break this. Pages beyond the list belong to no job, so they
        // count as NotPrinted.
        for (qsizetype page = record * copies; page < (record + 1) * copies; ++page)
            fate = std::min(fate, page < pages.size() ? pages.at(page) : Fate::NotPrinted);
        m_fates << fate;
    }
}

// A record known only as Sent is passed over, as it may well have printed.
qsizetype PrintedRecords::firstNotPrinted() const
{
    const auto first = std::find(m_fates.cbegin(), m_fates.cend(), Fate::NotPrinted);
    return first == m_fates.cend() ? -1 : first - m_fates.cbegin();
}

// Each group keeps the run's order and gets a line only when it has records, so a run without
// records gives an empty text.
QString PrintedRecords::text() const
{
    QList<qint64> printed, sent, missing;
    for (qsizetype i = 0; i < m_fates.size(); ++i)
        (m_fates.at(i) == Fate::Printed ? printed
         : m_fates.at(i) == Fate::Sent  ? sent
                                        : missing)
            << m_numbers.at(i);
    QStringList parts;
    if (!printed.isEmpty())
        parts << QCoreApplication::translate("Merge", "Printed: records %1.")
                     .arg(recordRanges(printed));
    if (!sent.isEmpty())
        parts << QCoreApplication::translate(
                     "Merge", "Sent, but the print server does not say whether they printed: "
                              "records %1.")
                     .arg(recordRanges(sent));
    if (!missing.isEmpty())
        parts << QCoreApplication::translate("Merge", "Not printed: records %1.")
                     .arg(recordRanges(missing));
    return parts.join(u'\n');
}

// Only neighbours that rise by exactly one are joined, and nothing is sorted: 1, 2, 3, 5 gives
// "1–3, 5", while 5, 4 stays "5, 4".
QString recordRanges(const QList<qint64> &numbers)
{
    QStringList ranges;
    for (qsizetype i = 0; i < numbers.size();) {
        qsizetype j = i;
        while (j + 1 < numbers.size() && numbers.at(j + 1) == numbers.at(j) + 1)
            ++j;
        ranges << (j == i ? QString::number(numbers.at(i))
                          : QStringLiteral("%1–%2").arg(numbers.at(i)).arg(numbers.at(j)));
        i = j + 1;
    }
    return ranges.join(QCoreApplication::translate("Merge", ", ", "between records"));
}
