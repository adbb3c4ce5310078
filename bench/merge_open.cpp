// Opens a data file in the merge window, as a user does, and reports on one
// line how the window kept answering while the records came in:
//   records           rows in the table at the end
//   first_rows_ms     from openData to the first rows in the table
//   all_rows_ms       from openData to the last row and the read's end
//   first_card_ms     from openData to the first record's card drawn
//   longest_stall_ms  the longest the event loop went without turning, which
//                     is what a user would see as a frozen window
//   reload_ms         then 重新载入: from it to every record checked again
//   reload_stall_ms   the longest stall from 重新载入 to then
// Usage: merge_open FILE   (the main window's layout from XDG_CONFIG_HOME)
#include "Application.h"
#include "FaceNames.h"
#include "MergeWindow.h"
#include "PreviewPane.h"
#include "RecordTableModel.h"

#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    FaceNames::install();
    if (argc != 2) {
        std::fprintf(stderr, "usage: merge_open FILE\n");
        return 2;
    }
    MergeWindow window;
    window.show();
    QCoreApplication::processEvents();

    QElapsedTimer clock;
    qint64 last = 0, longest = 0, firstRows = -1, allRows = -1, firstCard = -1;
    qint64 reloadStart = -1, reload = -1, reloadStall = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        if (reloadStart < 0)
            longest = std::max(longest, now - last);
        else
            reloadStall = std::max(reloadStall, now - last);
        last = now;
        if (reloadStart >= 0) {
            if (!window.checking()) {
                reload = now - reloadStart;
                QCoreApplication::quit();
            }
            return;
        }
        if (firstRows < 0 && window.model()->rowCount() > 0)
            firstRows = now;
        if (firstCard < 0 && !window.preview()->image().isNull() && !window.preview()->drawing())
            firstCard = now;
        if (allRows < 0 && !window.loading())
            allRows = now;
        if (allRows >= 0 && firstCard >= 0) {
            reloadStart = clock.elapsed();
            window.reloadLayout();
            last = clock.elapsed();
            reloadStall = last - reloadStart;
        }
    });
    clock.start();
    window.openData(QString::fromLocal8Bit(argv[1]));
    tick.start();
    QCoreApplication::exec();
    std::printf("records=%d first_rows_ms=%lld all_rows_ms=%lld first_card_ms=%lld "
                "longest_stall_ms=%lld reload_ms=%lld reload_stall_ms=%lld\n",
                window.model()->rowCount(), firstRows, allRows, firstCard, longest, reload,
                reloadStall);
    return 0;
}
