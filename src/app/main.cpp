#include "platform/FaceNames.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    FaceNames::install();
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("『Velmora』V2.2"));
    window.resize(555, 397);
    window.show();
    return app.exec();
}
