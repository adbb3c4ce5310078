// velmora-merge: the merge-printing window, started from the desktop's menu,
// optionally with a data file to open.
#include "Application.h"
#include "Canvas.h"
#include "FaceNames.h"
#include "FontConfigPreload.h"
#include "Glyph.h"
#include "MergeWindow.h"

#include <QStringList>

int main(int argc, char *argv[])
{
    // The font configuration is read while the application object connects
    // to the display, as in the main window.
    FontConfigPreload fontConfig;
    Application app(argc, argv);
    fontConfig.wait();
    FaceNames::install();
    // The main window's face, 宋体 9 pt, and Qt's own dialogs in Chinese.
    QApplication::setFont(makeFont(QStringLiteral("宋体"), fontHeightForPoints(9, 96)));
    Application::loadChineseTranslations();
    loadMergeTranslations();
    QApplication::setWindowIcon(
        QIcon(QPixmap::fromImage(Glyph::load(QStringLiteral(":/velmora-merge/velmora-32.xpm")))));
    // The caption of the error report, as in the main window.
    Application::setTitle(QStringLiteral("『Velmora』V2.2"));

    int result = 1; // unless the loop ran
    Application::dispatch([&] {
        MergeWindow window;
        window.show();
        const QStringList arguments = QCoreApplication::arguments();
        if (arguments.size() > 1)
            Application::dispatch([&] { window.openData(arguments.at(1)); });
        result = QApplication::exec();
    });
    return result;
}
