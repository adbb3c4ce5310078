#pragma once

// For tests that link Qt SQL: a database set up before the code under test
// opens it.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QtTest>

namespace TestSupport {

// Runs each statement on a connection of the test's own, removed afterwards,
// so the code under test opens the database afresh. A statement that fails
// fails the test.
inline void executeSql(const QString &driver, const QString &database,
                       const QStringList &statements, const QString &host = {},
                       const QString &user = {})
{
    const QString name = QStringLiteral("test-setup");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(driver, name);
        db.setDatabaseName(database);
        db.setHostName(host);
        db.setUserName(user);
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        for (const QString &statement : statements) {
            QSqlQuery query(db);
            QVERIFY2(query.exec(statement),
                     qPrintable(statement + u' ' + query.lastError().text()));
        }
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace TestSupport
