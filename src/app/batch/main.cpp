// velmora-batch: merge printing from the command line.
#include "BatchProgram.h"
#include "FaceNames.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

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
    // Text is measured and drawn without any display: the program runs from
    // scripts and over ssh as well as on a desktop.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora-batch"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));
    loadTranslations(app);
    FaceNames::install();
    return BatchProgram::run(QCoreApplication::arguments());
}
