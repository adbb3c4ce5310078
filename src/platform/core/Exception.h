#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// The one error type of the program: it carries the text the user is shown.
// Subsystems derive their own kinds from it; the application's event dispatch
// catches it and shows the standard error report.
class Exception : public std::exception
{
public:
    explicit Exception(QString message);

    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};
