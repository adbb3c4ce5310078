// The floor for start-up time and memory: a bare Qt Widgets window with the
// main window's outer size, and nothing in it.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(555, 397); // the main window's client area
    window.setWindowTitle(QStringLiteral("floor"));
    window.show();
    return app.exec();
}
