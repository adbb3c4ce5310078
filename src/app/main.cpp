// The entry point: start-up, the message loop and the shutdown order.
#include "Application.h"
#include "FaceNames.h"
#include "LayoutLock.h"
#include "Settings.h"
#include "Unit1.h"
#include "Unit4.h"

#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    // 1. The application object, with what every window needs from it: the
    //    faces the design names and Qt's own dialogs in Chinese.
    Application app(argc, argv);
    FaceNames::install();
    // Qt's own dialogs and the error report in the main window's face too, as
    // on the desktop the program was made for. It also spares the start-up
    // loading a second face that every edit box would lay out once and drop.
    QApplication::setFont(mainWindowFont());
    Application::loadChineseTranslations();
    QApplication::setWindowIcon(programIcon());

    // 2. The title: the caption of the error report.
    Application::setTitle(QStringLiteral("『Velmora』V2.2"));

    // The other programs that write the layout file ask this lock whether a
    // window will write it again when it closes: taken before step 3 reads
    // the layout, let go after step 6 has written it (or by the kernel, when
    // the process dies). Without it the window works all the same; the other
    // programs just cannot see it, which is said once on standard error.
    const LayoutLock layoutLock(SettingsFilePath(SettingsFileName()));
    if (!layoutLock.holds())
        std::fprintf(stderr, "velmora: %s; other programs cannot tell that this window is open\n",
                     qPrintable(layoutLock.error()));

    int result = 1; // unless the loop ran
    Application::dispatch([&] {
        // 3. The main window; creating it loads the layout. It is the first
        //    window, so closing it ends the loop.
        auto form1 = std::make_unique<TForm1>();
        // 4. The About dialog, hidden until the About command.
        auto form2 = std::make_unique<TForm2>();
        form1->setAboutDialog(form2.get());

        // 5. The message loop, until the main window has been closed.
        form1->show();
        result = QApplication::exec();

        // 6. Reverse order of creation; destroying the main window saves the layout.
        form2.reset();
        form1.reset();
    });
    return result;
}
