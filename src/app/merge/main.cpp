// velmora-merge: the merge-printing window, started from the desktop's menu,
// optionally with a data file to open.
#include "Application.h"
#include "Canvas.h"
#include "FaceNames.h"
#include "Glyph.h"
#include "MergeWindow.h"
#include "QtPrintTarget.h"

#include <QStringList>

int main(int argc, char *argv[])
{
    // As the main window starts: the faces the design names, its face, Qt's
    // own dialogs in Chinese and the program's icon.
    Application app(argc, argv);
    FaceNames::install();
    QApplication::setFont(makeFont(QStringLiteral("宋体"), fontHeightForPoints(9, 96)));
    Application::loadChineseTranslations();
    loadMergeTranslations();
    QApplication::setWindowIcon(
        QIcon(QPixmap::fromImage(Glyph::load(QStringLiteral(":/velmora-merge/velmora-32.xpm")))));
    // The caption of the error report, as in the main window.
    Application::setTitle(QStringLiteral("『Velmora』V2.2"));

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
