// The floors for start-up time and memory: bare Qt Widgets windows with the
// main window's size.
//   floor_window                  nothing in it
//   floor_window --text           one line of Chinese in Qt's default face,
//                                 what any Chinese window pays for fonts alone
//   floor_window --song [TEXT...] that line, or each TEXT on a line of its
//                                 own, in the face the main window's 宋体 9 pt
//                                 resolves to, drawn as the main window draws
//                                 it (12 pixels, from the face's bitmaps)
//   floor_window --face-of NAME   prints the family NAME resolves to
#include "Canvas.h"
#include "FaceNames.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    const char *option = argc > 1 ? argv[1] : "";
    if (std::strcmp(option, "--face-of") == 0 && argc > 2) {
        std::printf("%s\n", qPrintable(FaceNames::resolve(QString::fromUtf8(argv[2]))));
        return 0;
    }
    const bool song = std::strcmp(option, "--song") == 0;
    QStringList lines;
    if (song || std::strcmp(option, "--text") == 0)
        lines << QStringLiteral("打印输出各行文字");
    if (song && argc > 2) {
        lines.clear();
        for (int i = 2; i < argc; ++i)
            lines << QString::fromUtf8(argv[i]);
    }

    QApplication app(argc, argv);
    // As the main window makes its font (mainWindowFont): 9 pt at 96 dpi.
    if (song)
        QApplication::setFont(makeFont(QStringLiteral("宋体"), fontHeightForPoints(9, 96)));
    QWidget window;
    window.resize(555, 397); // the main window's client area
    window.setWindowTitle(QStringLiteral("floor"));
    for (qsizetype i = 0; i < lines.size(); ++i)
        (new QLabel(lines.at(i), &window))->move(8, 16 + 24 * static_cast<int>(i));
    window.show();
    return app.exec();
}
