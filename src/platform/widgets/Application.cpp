/*
 * Keeps the event loop running when a handler throws: a std::exception escaping event delivery
 * ends in a modal message box. Its text goes through messageOf and reportText, and its caption is
 * the title kept in one static string.
 */
#include "Application.h"

#include "Exception.h"

#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

namespace {

QString &titleStore()
{
    // Made on first use, so the title can be set before the application object exists.
    static QString title;
    return title;
}

} // namespace

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{}

void Application::setTitle(const QString &title)
{
    titleStore() = title;
}

QString Application::title()
{
    return titleStore();
}

bool Application::loadChineseTranslations()
{
    // Owned by the application object, so it lives exactly as long as the texts
    // are needed.
    auto *translator = new QTranslator(QCoreApplication::instance());
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // A translator that loaded nothing is dropped at once instead of staying with the application.
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), dir)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

QString Application::reportText(const QString &message)
{
    return message.endsWith(QLatin1Char('.')) ? message : message + QLatin1Char('.');
}

QString Application::messageOf(const std::exception &error)
{
    // Our own exceptions carry a QString, which spares the text a trip through the local 8-bit
    // encoding.
    if (const auto *own = dynamic_cast<const Exception *>(&error))
        return own->message();
    return QString::fromLocal8Bit(error.what());
}

void Application::showException(const std::exception &error)
{
    // A modal dialog comes first, so that the report opens above it and not behind.
    QWidget *parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Critical, title(), reportText(messageOf(error)), QMessageBox::Ok,
                    parent);
    box.setObjectName(QStringLiteral("ErrorReport"));
    box.exec();
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        showException(error);
        // Counts the event as handled.
        return true;
    }
}
