// Reads a data file to its end the way a merge job does, one record at a
// time, and says how many records it read and how long that took.
//   read_records FILE          prints "records=N ms=T"
#include "Exception.h"
#include "RecordSource.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: read_records FILE\n");
        return 1;
    }
    try {
        QElapsedTimer clock;
        clock.start();
        const std::unique_ptr<RecordSource> source =
            openRecordSource(QString::fromLocal8Bit(argv[1]));
        MergeRecord record;
        qint64 records = 0;
        while (source->next(record))
            ++records;
        std::printf("records=%lld ms=%.1f\n", static_cast<long long>(records),
                    clock.nsecsElapsed() / 1e6);
    } catch (const Exception &e) {
        std::fprintf(stderr, "read_records: %s\n", qUtf8Printable(e.message()));
        return 1;
    }
    return 0;
}
