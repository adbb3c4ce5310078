// The standard error report, and that the application object shows it for an
// error escaping an event handler and then carries on.
#include "Application.h"
#include "Exception.h"
#include "ModalHelper.h"

#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <stdexcept>

namespace {

// What one message box showed, copied out while the box is open, so that the test can compare it
// after the box has gone.
struct Report
{
    QString caption;
    QString text;
    // Starts as no icon, so a report that was not filled in cannot pass for a critical one.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString button;
};

// Records the next error report and confirms it.
void recordNextReport(ModalHelper &modal, Report &report)
{
    // The handler keeps a reference to the report, which must therefore live until the box has
    // been shown. It reads the box first and clicks OK last, because the click ends it.
    modal.onNext<QMessageBox>([&report](QMessageBox *box) {
        report.caption = box->windowTitle();
        report.text = box->text();
        report.icon = box->icon();
        const QList<QAbstractButton *> buttons = box->buttons();
        // The text is taken when there is exactly one button. With none or several it stays empty,
        // and the test for a non-empty button text fails.
        report.button = buttons.size() == 1 ? buttons.first()->text() : QString();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
}

// Throws out of event() itself: an Exception for QEvent::User, a plain std::runtime_error for the
// type after it. Other events go on to QObject.
class Failing : public QObject
{
public:
    int handled = 0;
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User) {
            // Counted before the throw, as nothing after it would run.
            ++handled;
            throw Exception(QStringLiteral("'12.5' is not a valid integer value"));
        }
        if (e->type() == QEvent::User + 1)
            throw std::runtime_error("out of paper");
        return QObject::event(e);
    }
};

} // namespace

class TestApplication : public QObject
{
    Q_OBJECT
private slots:
    // Set once before the tests, which compare the captions of their reports with it.
    void initTestCase() { Application::setTitle(QStringLiteral("『Velmora』V2.2")); }

    void fullStopIsAddedOnlyWhenMissing_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no stop") << QStringLiteral("Unable to write to velmora.ini")
                                 << QStringLiteral("Unable to write to velmora.ini.");
        QTest::newRow("stop") << QStringLiteral("Printing failed.")
                              << QStringLiteral("Printing failed.");
        // The last character decides: a closing quote is not a stop, so one is added.
        QTest::newRow("quote last") << QStringLiteral("'abc' is not a valid integer value")
                                    << QStringLiteral("'abc' is not a valid integer value.");
        QTest::newRow("ends in dots") << QStringLiteral("Wait...") << QStringLiteral("Wait...");
        // The added stop is the ASCII one, after Chinese text too.
        QTest::newRow("Chinese") << QStringLiteral("打印机忙") << QStringLiteral("打印机忙.");
    }

    void fullStopIsAddedOnlyWhenMissing()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(Application::reportText(message), shown);
    }

    void reportShowsTextTitleAndErrorIcon()
    {
        ModalHelper modal;
        Report report;
        recordNextReport(modal, report);
        Application::showException(Exception(QStringLiteral("Unable to write to velmora.ini")));
        QVERIFY(modal.fired());
        QCOMPARE(report.caption, QStringLiteral("『Velmora』V2.2"));
        QCOMPARE(report.text, QStringLiteral("Unable to write to velmora.ini."));
        QCOMPARE(report.icon, QMessageBox::Critical);
        QVERIFY(!report.button.isEmpty());
    }

    void errorInAnEventHandlerIsReportedAndTheProgramCarriesOn()
    {
        Failing receiver;
        ModalHelper modal;
        Report report;
        recordNextReport(modal, report);
        QEvent event(QEvent::User);
        // sendEvent delivers before it returns, so the box has already been recorded and confirmed
        // on the next line. An exception let through would end the test here.
        QCoreApplication::sendEvent(&receiver, &event);
        QVERIFY(modal.fired());
        QCOMPARE(report.text, QStringLiteral("'12.5' is not a valid integer value."));
        QCOMPARE(report.caption, QStringLiteral("『Velmora』V2.2"));

        // A second error is reported the same way: nothing was left broken.
        recordNextReport(modal, report);
        // A posted event must be on the heap, since the event queue deletes it after delivery.
        QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
        // Runs the event loop until the posted event is handled. The count is then 2: one for the
        // event sent above and one for this one.
        QTRY_COMPARE(receiver.handled, 2);
        QVERIFY(modal.fired());
        QCOMPARE(report.text, QStringLiteral("'12.5' is not a valid integer value."));
    }

    void anyStandardErrorIsReported()
    {
        Failing receiver;
        ModalHelper modal;
        Report report;
        recordNextReport(modal, report);
        QEvent event(QEvent::Type(QEvent::User + 1));
        QCoreApplication::sendEvent(&receiver, &event);
        QVERIFY(modal.fired());
        QCOMPARE(report.text, QStringLiteral("out of paper."));
        QCOMPARE(report.icon, QMessageBox::Critical);
    }

    void dispatchReportsAndReturns()
    {
        ModalHelper modal;
        Report report;
        recordNextReport(modal, report);
        bool after = false;
        Application::dispatch([] {
            throw Exception(QStringLiteral("There is no default printer currently selected"));
        });
        // Reached only if dispatch kept the exception from its caller.
        after = true;
        QVERIFY(after);
        QVERIFY(modal.fired());
        QCOMPARE(report.text, QStringLiteral("There is no default printer currently selected."));

        // A function that does not throw is run exactly once.
        int ran = 0;
        Application::dispatch([&] { ++ran; });
        QCOMPARE(ran, 1);
    }

    void chineseTextsForQtsOwnDialogs()
    {
        // Must come before the lookup below, which finds the Chinese text in the translations
        // loaded here.
        QVERIFY(Application::loadChineseTranslations());
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
    }
};

int main(int argc, char *argv[])
{
    // Written out instead of QTEST_MAIN, which would make a plain QApplication. The tests need
    // events to pass through Application.
    Application app(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_application.moc"
