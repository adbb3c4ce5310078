// velmora-merge: the merge-printing window, started from the desktop's menu,
// optionally with a data file to open.
#include "Application.h"
#include "Canvas.h"
#include "FaceNames.h"
#include "Glyph.h"
#include "MergeWindow.h"
#include "QtPrintTarget.h"
#include "Translations.h"
#include "WidgetPlaces.h"

#include <QStringList>
#include <clocale>
#include <langinfo.h>

namespace {

// Under a locale the system has no files for (zh_CN.UTF-8 where only
// C.UTF-8 is installed), the C library stays in plain ASCII and Xlib hands
// the window manager the window's title as mojibake; the texts themselves
// are Qt's, and right. Its characters are UTF-8 whatever the language.
void keepUtf8Characters()
{
    if (qstricmp(nl_langinfo(CODESET), "UTF-8") != 0)
        std::setlocale(LC_CTYPE, "C.UTF-8");
}

} // namespace

int main(int argc, char *argv[])
{
    // As the main window starts: the faces the design names, its face and
    // the program's icon; but its texts, and Qt's own in its dialogs, are in
    // Chinese only under a Chinese locale.
    Application app(argc, argv);
    keepUtf8Characters();
    FaceNames::install();
    QApplication::setFont(makeFont(QStringLiteral("宋体"), fontHeightForPoints(9, 96)));
    const Translations translations(mergeWindowLibraries() << QStringLiteral("platform-printing")
                                                           << QStringLiteral("velmora-merge"));
    if (!translations.missing().isEmpty())
        qWarning("velmora-merge: no Chinese messages for %s",
                 qPrintable(translations.missing().join(u' ')));
    Translations::installQt();
    QApplication::setWindowIcon(
        QIcon(QPixmap::fromImage(Glyph::load(QStringLiteral(":/velmora-merge/velmora-32.xpm")))));
    // The caption of the error report, as in the main window.
    Application::setTitle(QStringLiteral("『Velmora』V2.2"));
    WidgetPlaces::installIfAsked();

    int result = 1; // unless the loop ran
    Application::dispatch([&] {
        QtPrintTarget printer;
        MergeWindow window;
        window.setPrintTarget(&printer);
        window.show();
        const QStringList arguments = QCoreApplication::arguments();
        if (arguments.size() > 1)
            Application::dispatch([&] { window.openData(arguments.at(1)); });
        result = QApplication::exec();
    });
    return result;
}
