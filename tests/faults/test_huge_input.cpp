// A megabyte pasted into a line and a thousand-digit position, in the main
// window itself: the box keeps all of it, the save writes it, loading keeps
// the file format's first 2047 bytes, and printing stops with the standard
// error report naming the position.
#include "Application.h"
#include "FaceNames.h"
#include "Gbk.h"
#include "ModalHelper.h"
#include "RecordingPrinter.h"
#include "Settings.h"
#include "TestSupport.h"
#include "Unit1.h"
#include "Unit4.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QToolButton>
#include <QtTest>
#include <memory>

using TestSupport::readFile;
using TestSupport::valueOf;

namespace {

// A megabyte of GBK whose cut at 2047 bytes falls inside a character: the
// half left over is kept as the byte it is.
QString megabyteText()
{
    const QString chinese = QStringLiteral("荣誉证书优秀学员");
    QString text;
    text.reserve(1 << 19);
    for (int i = 0; i < (1 << 19); ++i)
        text += chinese.at(i % chinese.size());
    return text;
}

void paste(QLineEdit *edit, const QString &text)
{
    QApplication::clipboard()->setText(text);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

} // namespace

class TestHugeInput : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        FaceNames::install();
        Application::setTitle(QStringLiteral("『Velmora』V2.2"));
    }
    void pastedMegabyteAndThousandDigits();
};

void TestHugeInput::pastedMegabyteAndThousandDigits()
{
    TestSupport::ConfigHome home;
    const QString text = megabyteText();
    const QByteArray bytes = Gbk::encode(text);
    QCOMPARE(bytes.size(), 1 << 20);
    const QString digits(1000, u'7');
    QString file;
    {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        file = SettingsFilePath(form.settingsFileName());
        paste(form.wEdit[1], text);
        QCOMPARE(form.wEdit[1]->text().size(), text.size());
        QVERIFY(form.wEdit[1]->text() == text);
        paste(form.hEdit[1], digits);
        QCOMPARE(form.hEdit[1]->text(), digits);
        QTest::mouseClick(form.CheckBox[1], Qt::LeftButton);
        QVERIFY(form.CheckBox[1]->isChecked());

        RecordingPrinter printer;
        form.setPrinterDevice(&printer);
        ModalHelper modal;
        QString caption, message;
        modal.onNext<QMessageBox>([&](QMessageBox *box) {
            caption = box->windowTitle();
            message = box->text();
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        QTest::mouseClick(form.SpeedButton3, Qt::LeftButton);
        QVERIFY(modal.fired());
        QCOMPARE(caption, QStringLiteral("『Velmora』V2.2"));
        QCOMPARE(message, QStringLiteral("'%1' is not a valid integer value.").arg(digits));
        // Line 1 went out, line 2 did not; the window carries on with both boxes.
        QCOMPARE(printer.calls.count(QStringLiteral("BeginDoc")), 1);
        QCOMPARE(printer.texts(), QStringList{form.wEdit[0]->text()});
        QCOMPARE(form.hEdit[1]->text(), digits);
        QCOMPARE(form.wEdit[1]->text().size(), text.size());
    }
    const QByteArray saved = readFile(file);
    QVERIFY(valueOf(saved, "w02") == bytes);
    QVERIFY(valueOf(saved, "x02") == digits.toLatin1());

    TForm1 again;
    QCOMPARE(again.wEdit[1]->text(), Gbk::decode(bytes.left(2047)));
    QCOMPARE(again.wEdit[1]->text().size(), 1024); // 1023 characters and a lone lead byte
    QCOMPARE(again.hEdit[1]->text(), digits);
    QVERIFY(again.CheckBox[1]->isChecked());
}

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    TestHugeInput test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_huge_input.moc"
