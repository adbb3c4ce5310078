// The floor for start-up time and memory: a bare Qt Widgets window with the
// main window's size, and nothing in it. With --text it shows one line of
// Chinese text, which tells how much of the program's start-up any Chinese
// window pays for fonts alone.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

int main(int argc, char **argv)
{
    const bool text = argc > 1 && std::strcmp(argv[1], "--text") == 0;
    QApplication app(argc, argv);
    QWidget window;
    window.resize(555, 397); // the main window's client area
    window.setWindowTitle(QStringLiteral("floor"));
    if (text)
        (new QLabel(QStringLiteral("打印输出各行文字"), &window))->move(8, 16);
    window.show();
    return app.exec();
}
