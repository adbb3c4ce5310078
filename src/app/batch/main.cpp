// velmora-batch: merge printing from the command line.
#include "BatchProgram.h"
#include "FaceNames.h"
#include "FilePath.h"
#include "SignalCleanup.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <malloc.h>

namespace {

// The program's messages, and Qt's own (the help's headings), in the user's
// language when there is a translation for it.
void loadTranslations(QCoreApplication &app)
{
    auto *own = new QTranslator(&app);
    if (own->load(QLocale(), QStringLiteral("velmora-batch"), QStringLiteral("_"),
                  QStringLiteral(":/i18n")))
        QCoreApplication::installTranslator(own);
    auto *qt = new QTranslator(&app);
    if (qt->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
}

} // namespace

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
    loadTranslations(app);
    FaceNames::install();
    SignalCleanup::install();
    // The arguments as bytes: Qt's own list turns a file name that is not
    // UTF-8 into another name.
    return BatchProgram::run(FilePath::arguments(argc, argv));
}
