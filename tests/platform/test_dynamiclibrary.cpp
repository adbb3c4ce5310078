// Libraries opened at first use: what they give, and what the user is told
// when the library or one of its functions is not there.
#include "DynamicLibrary.h"
#include "Exception.h"

#include <QtTest>

class TestDynamicLibrary : public QObject
{
    Q_OBJECT
private slots:
    void givesTheLibrarysFunctions();
    void failures_data();
    void failures();
};

void TestDynamicLibrary::givesTheLibrarysFunctions()
{
    const DynamicLibrary libm("libm.so.6", QStringLiteral("Maths are not available"));
    // The type of the pointer tells resolve what kind of function to hand back, so it has to match
    // the C declaration of hypot.
    double (*hypotenuse)(double, double) = nullptr;
    libm.resolve(hypotenuse, "hypot");
    QVERIFY(hypotenuse);
    // The root of 9 + 16 is exactly 5.
    QCOMPARE(hypotenuse(3.0, 4.0), 5.0);
}

void TestDynamicLibrary::failures_data()
{
    QTest::addColumn<QByteArray>("soname");
    QTest::addColumn<QByteArray>("function");
    QTest::addColumn<QString>("message");
    // The expected text is the purpose given to the constructor, a colon, then the reason.
    QTest::newRow("no library")
        << QByteArray("libvelmora-missing.so.9") << QByteArray("hypot")
        << "Maths are not available: libvelmora-missing.so.9: cannot open shared object file";
    QTest::newRow("no function") << QByteArray("libm.so.6") << QByteArray("velmora_missing")
                                 << "Maths are not available: velmora_missing is missing";
}

void TestDynamicLibrary::failures()
{
    QFETCH(QByteArray, soname);
    QFETCH(QByteArray, function);
    QFETCH(QString, message);
    // Covers both steps, as a missing library and a missing function may be reported by different
    // ones.
    try {
        const DynamicLibrary library(soname.constData(), QStringLiteral("Maths are not available"));
        void (*f)() = nullptr;
        library.resolve(f, function.constData());
        QFAIL("no exception");
    } catch (const Exception &e) {
        // Compares the beginning, because the loader's own text may go on after it.
        QVERIFY2(e.message().startsWith(message), qPrintable(e.message()));
    }
}

// No application object is made: opening a library needs none.
QTEST_APPLESS_MAIN(TestDynamicLibrary)
#include "test_dynamiclibrary.moc"
