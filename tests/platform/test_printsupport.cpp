// The print support module as the program loads it: its entry, the one
// printer it keeps, errors thrown inside it and caught outside, and a module
// that is missing or is not one.
#include "Exception.h"
#include "PrintSupport.h"
#include "PrinterDevice.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

class TestPrintSupport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void aFailedLoadIsTriedAgain();
    void moduleSitsNextToTheProgram();
    void theModuleKeepsOnePrinter();
    void itsErrorsArriveAsExceptions();
    void itSaysWhereItPrints();
    void aModuleThatCannotBeUsedIsReported_data();
    void aModuleThatCannotBeUsedIsReported();
};

void TestPrintSupport::initTestCase()
{
    // Before the module is set: where a program looks by itself.
    QCOMPARE(PrintSupport::moduleFile(),
             QCoreApplication::applicationDirPath() + "/libvelmora_printsupport.so");
    QVERIFY(QFileInfo(qEnvironmentVariable("VELMORA_PRINTSUPPORT_MODULE")).isFile());
}

void TestPrintSupport::aFailedLoadIsTriedAgain()
{
    // A print that found no module fails alone; the next one may find it.
    PrintSupport::setModuleFile(QStringLiteral("/nonexistent-folder/libvelmora_printsupport.so"));
    QVERIFY_THROWS_EXCEPTION(Exception, PrintSupport::printer());
    PrintSupport::setModuleFile(qEnvironmentVariable("VELMORA_PRINTSUPPORT_MODULE"));
    PrintSupport::printer();
}

void TestPrintSupport::moduleSitsNextToTheProgram()
{
    // The program and the module are built into one folder, as installed.
    QCOMPARE(QFileInfo(PrintSupport::moduleFile()).absolutePath(),
             QFileInfo(qEnvironmentVariable("VELMORA_BINARY")).absolutePath());
}

void TestPrintSupport::theModuleKeepsOnePrinter()
{
    PrinterDevice &printer = PrintSupport::printer();
    QCOMPARE(&PrintSupport::printer(), &printer);
    QCOMPARE(&PrintSupport::qprinter(), &PrintSupport::qprinter());

    // What is set on the QPrinter is what the printer prints with.
    QTemporaryDir dir;
    const QString pdf = dir.filePath("card.pdf");
    PrintSupport::qprinter().setOutputFileName(pdf);
    PrintSupport::qprinter().setResolution(300);
    printer.BeginDoc();
    QCOMPARE(printer.pixelsPerInchX(), 300);
    printer.TextOut(100, 100, QStringLiteral("卡证"));
    printer.EndDoc();
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5) == "%PDF-");
}

void TestPrintSupport::itsErrorsArriveAsExceptions()
{
    // Thrown inside the module, caught here by type, with its message.
    const QString pdf = QStringLiteral("/nonexistent-folder/card.pdf");
    PrintSupport::qprinter().setOutputFileName(pdf);
    try {
        PrintSupport::printer().BeginDoc();
        QFAIL("a PDF file in a missing folder was opened");
    } catch (const Exception &e) {
        QCOMPARE(e.message(), QStringLiteral("Unable to write to ") + pdf);
    }
    // Nothing was left open: the next document opens.
    QTemporaryDir dir;
    PrintSupport::qprinter().setOutputFileName(dir.filePath("card.pdf"));
    PrintSupport::printer().BeginDoc();
    PrintSupport::printer().EndDoc();
    QVERIFY(QFile::exists(dir.filePath("card.pdf")));
}

void TestPrintSupport::itSaysWhereItPrints()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("cards.pdf");
    PrintSupport::qprinter().setOutputFileName(pdf);
    QCOMPARE(PrintSupport::outputFile(), pdf);
    PrintSupport::qprinter().setOutputFileName(QString());
    QCOMPARE(PrintSupport::outputFile(), QString());
    PrintSupport::qprinter().setPrinterName(QStringLiteral("office"));
    QCOMPARE(PrintSupport::queueName(), PrintSupport::qprinter().printerName());
    // Into a file no job is handed to CUPS, and none is kept.
    PrintSupport::recordJobs();
    PrintSupport::qprinter().setOutputFileName(pdf);
    PrintSupport::printer().BeginDoc();
    PrintSupport::printer().EndDoc();
    QCOMPARE(PrintSupport::jobs().size(), qsizetype(0));
    QCOMPARE(PrintSupport::jobStates({}).size(), qsizetype(0));
}

void TestPrintSupport::aModuleThatCannotBeUsedIsReported_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");
    const QString missing = QStringLiteral("/nonexistent-folder/libvelmora_printsupport.so");
    QTest::newRow("missing") << missing << missing + ": cannot open shared object file";
    // A library, but not the module.
    const QString other = QStringLiteral("libm.so.6");
    QTest::newRow("no entry") << other << other + " has no velmoraPrintSupport";
}

void TestPrintSupport::aModuleThatCannotBeUsedIsReported()
{
    QFETCH(QString, file);
    QFETCH(QString, reason);
    try {
        PrintSupport::load(file);
        QFAIL("loaded");
    } catch (const Exception &e) {
        QVERIFY2(e.message().startsWith("The printing system is not available: " + reason),
                 qPrintable(e.message()));
    }
}

QTEST_MAIN(TestPrintSupport)
#include "test_printsupport.moc"
