// velmora-batch: merge printing from the command line.
#include "BatchProgram.h"
#include "FaceNames.h"
#include "FilePath.h"
#include "SignalCleanup.h"
#include "Translations.h"

#include <QGuiApplication>
#include <malloc.h>

int main(int argc, char *argv[])
{
    // Qt's PDF writer takes two 16 MiB buffers to compress each page and gives
    // them back at the page's end, and malloc hands that memory back to the
    // system each time; touching it afresh on the next page cost a third of a
    // batch's time. Kept here, only the pages of it ever written are resident.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    // Text is measured and drawn without any display: the program runs from
    // scripts and over ssh as well as on a desktop.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora-batch"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));
    // The messages of the program and of the libraries it links, and Qt's
    // own (the help's headings), in the user's language: Chinese under a
    // Chinese locale.
    const Translations translations({QStringLiteral("platform-gui"),
                                     QStringLiteral("platform-printing"), QStringLiteral("layout"),
                                     QStringLiteral("records"), QStringLiteral("merge"),
                                     QStringLiteral("sheet"), QStringLiteral("velmora-batch")});
    if (!translations.missing().isEmpty())
        qWarning("velmora-batch: no Chinese messages for %s",
                 qPrintable(translations.missing().join(u' ')));
    Translations::installQt();
    FaceNames::install();
    SignalCleanup::install();
    // The arguments as bytes: Qt's own list turns a file name that is not
    // UTF-8 into another name.
    return BatchProgram::run(FilePath::arguments(argc, argv));
}
