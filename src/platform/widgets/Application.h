#pragma once

#include <QApplication>
#include <QString>
#include <exception>
#include <utility>

class QMessageBox;

// The application object: it carries the application title and reports every
// error that escapes a command with the standard error report, after which the
// program carries on.
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int &argc, char **argv);

    // The application title: the caption of the error report. It is not Qt's
    // application display name, which Qt would append to every window title.
    static void setTitle(const QString &title);
    static QString title();

    // Loads Qt's own Chinese texts for its standard dialogs, where installed.
    // Returns whether they were found.
    static bool loadChineseTranslations();

    // The standard error report: a modal message box with the error's text (a
    // full stop added when it does not end in one), the application title as
    // caption and the error icon.
    static void showException(const std::exception &error);
    static QString reportText(const QString &message);
    static QString messageOf(const std::exception &error);

    // Runs an event handler of ours. An error escaping it goes to the error
    // report right here, so that it never unwinds through the toolkit.
    template <typename Handler> static void dispatch(Handler &&handler)
    {
        try {
            std::forward<Handler>(handler)();
        } catch (const std::exception &error) {
            showException(error);
        }
    }

    bool notify(QObject *receiver, QEvent *event) override;
};
