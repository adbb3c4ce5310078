#include "CardLayout.h"

QString defaultGreeting()
{
    return QStringLiteral(
        "欢迎使用维尔莫拉软件工作室的证书套打程序！http://www.velmora.example.com");
}

TCardLayout::TCardLayout()
{
    TPrintLine &first = line(1);
    first.Enabled = true;
    first.X = QStringLiteral("50");
    first.Y = QStringLiteral("50");
    first.Text = defaultGreeting();
}
