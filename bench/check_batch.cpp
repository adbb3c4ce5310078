// The check of a batch as a whole process, in each of its two forms, for
// bench/run's figures: the positions and fields alone, on a device that
// draws nothing (what velmora-batch checked before it saw the cards), and
// every card on the printer of a PDF file, as velmora-batch check --pdf
// does. Both start as velmora-batch starts.
//   check_batch positions|cards LAYOUT DATA   prints "records=N bad=B warnings=W"
#include "CardMerge.h"
#include "Exception.h"
#include "FaceNames.h"
#include "MergeBatch.h"
#include "Printer.h"
#include "RecordSource.h"
#include "Settings.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    FaceNames::install();
    const bool cards = argc == 4 && std::strcmp(argv[1], "cards") == 0;
    if (argc != 4 || (!cards && std::strcmp(argv[1], "positions") != 0)) {
        std::fprintf(stderr, "usage: check_batch positions|cards LAYOUT DATA\n");
        return 1;
    }
    try {
        const TCardLayout layout = LoadLayout(QString::fromLocal8Bit(argv[2]));
        const std::unique_ptr<RecordSource> source =
            openRecordSource(QString::fromLocal8Bit(argv[3]));
        const CardMerge merge(layout, source->header());
        const auto nothing = [](const QString &) {};
        BatchCheck check;
        if (cards) {
            QtPrinter printer;
            printer.qprinter().setOutputFileName(QStringLiteral("unwritten.pdf"));
            check = CheckBatch(merge, *source, RecordSelection(), printer, nothing, nothing);
        } else {
            check = CheckBatch(merge, *source, RecordSelection(), nothing);
        }
        std::printf("records=%lld bad=%lld warnings=%lld\n", static_cast<long long>(check.records),
                    static_cast<long long>(check.bad), static_cast<long long>(check.warnings));
    } catch (const Exception &e) {
        std::fprintf(stderr, "check_batch: %s\n", qUtf8Printable(e.message()));
        return 1;
    }
    return 0;
}
