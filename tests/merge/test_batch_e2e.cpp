// velmora-batch as a user runs it: a CSV file's records printed on a CUPS
// queue of the test's own and into PDF files, each page word for word where
// the main window's Print puts the same texts; a job per card on a class of
// three queues, each card printed once; a bad record that stops the
// batch before anything is printed; the PDF file that is whole or absent;
// the layout file velmora keeps, read and never written; the messages in
// Chinese; the progress line on a terminal; a pipe as the data, read once and
// printed as it was checked; an output that would replace an input, refused;
// file names that are not UTF-8, opened and written by their bytes; a batch
// stopped by a signal while it prints on a queue, which leaves no file; a
// stopped queue or one that refuses jobs, sent nothing unless asked; Ctrl+C,
// which cancels what was queued; the print runs listed by history, a run
// killed half-way among them.
#include "../records/MariadbServer.h"
#include "../records/SheetMaker.h"
#include "../records/XlsMaker.h"
#include "BatchRun.h"
#include "CardLayout.h"
#include "Exception.h"
#include "FaceNames.h"
#include "PdfPages.h"
#include "PrintCard.h"
#include "Printer.h"
#include "PrivateCups.h"
#include "Settings.h"
#include "TestSupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using TestSupport::PdfPage;
using TestSupport::PrivateCups;

// Runs the real velmora-batch program as a child process and judges it by exit status, standard
// output, standard error and the files or CUPS jobs it leaves. In the cases here status 1 goes
// with wrong input, such as a bad option, an unknown field or a record that cannot be printed, and
// 2 with a run the printer side or Ctrl+C kept from printing. Expected pages come from printing
// the same texts in this process with PrintCard, or from the PDF file of an equal CSV run, and are
// compared word by word.
class TestBatchE2e : public QObject
{
    Q_OBJECT
private slots:
    // QTestLib calls this slot before the tests because of its name, and runs no test if it fails.
    // The tests count on the files it makes: card.ini, students.csv, no-records.csv and the config
    // folder.
    void initTestCase();

    void printsTheRecordsAsOneJobOnAQueue();
    void aJobPerCard();
    void aClassOfThreeQueuesPrintsEachCardOnce();
    // QTestLib pairs a slot with the one of the same name ending in _data and runs it once for
    // each row added there. Renaming one of the pair alone leaves the test without its rows.
    void stoppedOrRefusingQueueIsSentNothing_data();
    void stoppedOrRefusingQueueIsSentNothing();
    void queueAnywayQueuesOnAStoppedQueue();
    void theTrayAskedForGoesWithTheJob_data();
    void theTrayAskedForGoesWithTheJob();
    void anUnknownTrayNamesTheQueuesOwn();
    void aQueueWithoutTraysRefusesAnyTray();
    void aSheetOnAQueueOfAnotherPaperIsWarnedOf_data();
    void aSheetOnAQueueOfAnotherPaperIsWarnedOf();
    void badRecordPrintsNothing_data();
    void badRecordPrintsNothing();
    void pdfPagesAreTheMainWindowsPrints();
    void withoutDataTheLayoutOnce();
    void theReadmesExamplePrintsItsEightCertificates();
    void failedBatchLeavesThePdfAsItWas();
    void killedBatchNeverLeavesAHalfPdf();
    void readsVelmorasLayoutAndNeverWritesIt();
    void messagesInChinese();
    void printRunsAreInTheHistory();
    void historyOfARunThatWasKilled();
    void jobStatesInTheWindowsWords_data();
    void jobStatesInTheWindowsWords();
    void aDatabaseTableOrQueryPrintsAsTheSameDataFileWould();
    void aMariadbTablePrintsAsTheSameDataFileWould();
    void commandLine_data();
    void commandLine();
    void progressLineOnATerminal();
    void pipeIsReadOnceAndPrintedAsChecked_data();
    void pipeIsReadOnceAndPrintedAsChecked();
    void outputOverAnInputIsRefused_data();
    void outputOverAnInputIsRefused();
    void namesThatAreNotUtf8AreOpenedAndWrittenAsGiven();
    void nameThatIsNotUtf8IsShownWithItsBytesEscaped();
    void stoppedWhilePrintingOnAQueueLeavesNoFile_data();
    void stoppedWhilePrintingOnAQueueLeavesNoFile();
    void ctrlCWhileTheDocumentIsWrittenPrintsNothing();
    void ctrlCCancelsTheQueuedJobsOfAJobPerCard();
    void aWorkbookPrintsTheRowsItShows_data();
    void aWorkbookPrintsTheRowsItShows();
    void anUnknownFieldNamesTheOtherSheets_data();
    void anUnknownFieldNamesTheOtherSheets();

private:
    // One folder for the whole run, removed with the object. The tests share it, so a file name
    // used twice, such as roster.pdf or main-window.pdf, is overwritten by the later user. A test
    // that checks what a folder holds makes a subfolder or a temporary folder of its own.
    QTemporaryDir m_dir;
};

using TestSupport::batchEnvironment;
using TestSupport::Ran;
using TestSupport::runBatch;

namespace {

// 0.05 mm in points.
constexpr double Tolerance = 0.05 * 72 / 25.4;
constexpr int Dpi = 1200; // velmora's PDF resolution

// A macro and not a function, because QSKIP returns from the function it stands in and so must be
// expanded in the test itself. It declares the server as a local variable, which lives until the
// test returns, and makes this process print there too, so PrintCard reaches the same queue as the
// batch. The caller supplies the last semicolon, and as it is several statements it cannot be the
// body of an if without braces.
#define START_CUPS(cups)                                                                           \
    PrivateCups cups;                                                                              \
    if (!cups.started())                                                                           \
        QSKIP(qPrintable(cups.error()));                                                           \
    cups.useInThisProcess()

// Takes the program's path from the environment. Unset, it gives an empty path, which initTestCase
// rejects as not executable before any test tries to start it.
QString binary()
{
    return QString::fromLocal8Bit(qgetenv("VELMORA_BATCH_BINARY"));
}

// A certificate in velmora's settings format (GBK): a title, the name at a
// position from the data, the prize in a face without Chinese, the date.
const QString LayoutText = QStringLiteral("[config]\n"
                                          "xoffset=0\nyoffset=-2\n"
                                          "line01=1\nline02=1\nline03=1\nline04=1\n"
                                          "x01=20\ny01=15\nw01=荣誉证书 {{No.}}\n"
                                          "x02={x}\ny02=40\nw02={姓名} 同学\n"
                                          "x03=30\ny03=60\nw03=荣获{奖项}\n"
                                          "x04=60\ny04=80\nw04={日期:yyyy年M月d日}\n"
                                          "fontname1=宋体\nfontsize1=24\n"
                                          "fontname2=黑体\nfontsize2=20\n"
                                          "fontname3=Arial\nfontsize3=14\n"
                                          "fontname4=宋体\nfontsize4=12\n");

// The three records differ in every column, x included, so a page printed from the wrong record is
// caught by position as well as by text. The lines end in CRLF, and the last name is quoted
// because it holds the separator; its space also makes it two words on the page, "Li," and "Si".
const QByteArray Csv = "姓名,奖项,日期,x\r\n"
                       "张三,一等奖,2024-06-30,40\r\n"
                       "欧阳明月,二等奖,2024-07-01,45\r\n"
                       "\"Li, Si\",三等奖,2025-01-05,50\r\n";

// The same layout as a user types each record into the main window.
QList<TCardLayout> typedLayouts(const QString &layoutFile)
{
    const TCardLayout layout = LoadLayout(layoutFile);
    // The values as they should stand on paper after the fields are filled in. The date pattern
    // {日期:yyyy年M月d日} has single M and d, so 2024-06-30 becomes 2024年6月30日, without a leading zero.
    const struct
    {
        const char *name, *prize, *date, *x;
    } records[] = {{"张三", "一等奖", "2024年6月30日", "40"},
                   {"欧阳明月", "二等奖", "2024年7月1日", "45"},
                   {"Li, Si", "三等奖", "2025年1月5日", "50"}};
    QList<TCardLayout> typed;
    for (const auto &r : records) {
        TCardLayout card = layout;
        // The layout has {{No.}}: a doubled brace is the escape for one printed brace when records
        // are merged. The main window fills in no fields, so the user would type single braces
        // there.
        card.line(1).Text = QStringLiteral("荣誉证书 {No.}");
        card.line(2).X = QString::fromUtf8(r.x);
        card.line(2).Text = QString::fromUtf8(r.name) + QStringLiteral(" 同学");
        card.line(3).Text = QStringLiteral("荣获") + QString::fromUtf8(r.prize);
        card.line(4).Text = QString::fromUtf8(r.date);
        typed << card;
    }
    return typed;
}

// Empty when the two pages hold the same words in boxes equal within the
// tolerance; else what differs.
QString differences(const PdfPage &page, const PdfPage &expected)
{
    // Sizes must be equal exactly, without the tolerance the word boxes have, because another
    // paper size is another page even where the words agree.
    if (page.size != expected.size)
        return QStringLiteral("page size %1x%2, expected %3x%4")
            .arg(page.size.width())
            .arg(page.size.height())
            .arg(expected.size.width())
            .arg(expected.size.height());
    // An expected page without words counts as a difference. Otherwise two blank pages, or the
    // empty page mainWindowPdfPage gives on failure, would pass as equal.
    if (page.words.size() != expected.words.size() || expected.words.isEmpty())
        return QStringLiteral("%1 words, expected %2")
            .arg(page.words.size())
            .arg(expected.words.size());
    // Words are compared in the order they were read from the PDF, so the same words in another
    // order differ too. The first difference ends the search and is what the failure message
    // shows.
    for (qsizetype i = 0; i < page.words.size(); ++i) {
        // All four edges are compared, so a change of font size or face shows even when the word
        // starts at the right place. The allowance of 0.05 mm comes to 0.05 × 72 / 25.4, about
        // 0.14 points, on each edge.
        const QRectF a = page.words.at(i).cell, b = expected.words.at(i).cell;
        if (page.words.at(i).text != expected.words.at(i).text ||
            qAbs(a.left() - b.left()) > Tolerance || qAbs(a.top() - b.top()) > Tolerance ||
            qAbs(a.right() - b.right()) > Tolerance || qAbs(a.bottom() - b.bottom()) > Tolerance)
            return QStringLiteral("word \"%1\" at %2,%3-%4,%5; expected \"%6\" at %7,%8-%9,%10")
                .arg(page.words.at(i).text)
                .arg(a.left())
                .arg(a.top())
                .arg(a.right())
                .arg(a.bottom())
                .arg(expected.words.at(i).text)
                .arg(b.left())
                .arg(b.top())
                .arg(b.right())
                .arg(b.bottom());
    }
    return {};
}

// The page the main window's Print makes of the layout into a PDF file.
PdfPage mainWindowPdfPage(const TCardLayout &layout, const QString &file)
{
    QtPrinter printer;
    // Given an output name ending in .pdf, QPrinter writes a PDF file and needs no queue, so the
    // tests that use this helper run without a CUPS server.
    printer.qprinter().setOutputFileName(file);
    PrintCard(layout, printer);
    const QList<PdfPage> pages = TestSupport::pdfWords(file);
    // Anything but a single page gives an empty PdfPage. It holds no words, so differences reports
    // it as a mismatch and the caller's check fails with a message.
    return pages.size() == 1 ? pages.first() : PdfPage();
}

QStringList jobLines(const QString &out)
{
    // Empty parts are dropped so that the newline at the end of the output does not count as one
    // more job. The tests compare the size of this list with the number of jobs they expect.
    return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A PDF document being written somewhere under the folder, as Qt writes a
// job's before CUPS gets it; not the queue's PPD file, which Qt fetches there
// first.
QString documentIn(const QString &folder)
{
    // Looks into subfolders and at hidden names as well, since neither the place nor the name of
    // the temporary document is fixed here. The file is known by its first bytes alone.
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        files.next();
        QFile file(files.filePath());
        // Five bytes are enough to tell, and a file just created and still empty does not match,
        // so a path is returned once writing has really begun. A file that vanished since the
        // listing fails to open and is passed over.
        if (file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-")
            return files.filePath();
    }
    return {};
}

// Waits, with a bound, for a document to be written under the folder.
bool waitForDocument(const QString &folder)
{
    // Looks again after 2 ms, since the document exists just while the job is being drawn; a slow
    // poll could miss the time in which the batch can be stopped. After two minutes it gives up
    // and the caller's check fails.
    for (QDeadlineTimer deadline(120000); !deadline.hasExpired(); QThread::msleep(2))
        if (!documentIn(folder).isEmpty())
            return true;
    return false;
}

// A data file of 20,000 records, long enough to stop a print halfway: made
// once in the folder.
QString manyRecordsIn(const QTemporaryDir &dir)
{
    const QString data = dir.filePath("queue-many.csv");
    // The first test that needs the file writes it and later ones reuse it, so none may change it.
    // The file lives in the folder all tests share, under a name of its own.
    if (!QFileInfo::exists(data)) {
        QByteArray many = "姓名,奖项,日期,x\n";
        // The number at the end of the name makes the 20,000 records differ. Their dates and x
        // values are valid, so the batch passes its check of the records and gets as far as
        // drawing.
        for (int i = 0; i < 20000; ++i)
            many += "欧阳明月" + QByteArray::number(i) + ",一等奖,2024-06-30,40\n";
        TestSupport::writeFile(data, many);
    }
    return data;
}

// The words of the PDF's pages that are the names of a card's line 2.
QStringList namesOnPages(const QString &pdf)
{
    QStringList names;
    for (const PdfPage &page : TestSupport::pdfWords(pdf))
        names << (page.words.size() > 2 ? page.words.at(2).text : QStringLiteral("<none>"));
    return names;
}

// A writer at the other end of a named pipe: each time the batch opens it,
// the next of the texts, until there are no more; counts the opens.
class PipeWriter
{
public:
    // The thread starts here, while the object is still being built, and serve uses the other
    // members at once. They must therefore be initialised before m_thread.
    PipeWriter(const QByteArray &path, QList<QByteArray> texts)
        : m_path(path), m_texts(std::move(texts)), m_thread([this] { serve(); })
    {}
    // Sets the flag first and then joins, so a writer still polling for a reader leaves its loop
    // within one pause. Without the join the thread would go on using members that are gone.
    ~PipeWriter()
    {
        m_stop = true;
        m_thread.join();
    }
    // Counts the opens that were given a text. Once the texts are used up the writer stops
    // looking, so a further open by the batch is not counted: it would wait for a writer that does
    // not come, and the test's time limit catches that.
    int opens() const { return m_opens; }

private:
    void serve()
    {
        // True once no reader is left from the text sent before. It starts true because nothing
        // has been sent, so the first reader is served at once.
        bool readerDone = true;
        while (!m_stop && m_opens < m_texts.size()) {
            // Only a reader makes a writer's open succeed; until then, wait.
            // The text of an open goes out once the last reader has closed,
            // not into the stream the reader is still reading.
            const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            // Opening a FIFO for writing without blocking fails while nobody has it open for
            // reading. So a failed open also proves that the last reader has closed, which is what
            // readerDone records. An open that succeeds while readerDone is false has met the old
            // reader again; it is closed unused and tried later.
            if (fd < 0 || !readerDone) {
                if (fd >= 0)
                    ::close(fd);
                else
                    readerDone = true;
                QThread::msleep(2);
                continue;
            }
            ::fcntl(fd, F_SETFL, 0);
            // The descriptor was made blocking again just before, so a write longer than the
            // pipe's buffer waits for the reader to take it rather than failing halfway.
            const QByteArray &text = m_texts.at(m_opens);
            qsizetype done = 0;
            while (done < text.size()) {
                // A write may take fewer bytes than it was offered. The loop goes on from what was
                // taken, and gives the text up if the call reports an error.
                const ssize_t n = ::write(fd, text.constData() + done, size_t(text.size() - done));
                if (n <= 0)
                    break;
                done += n;
            }
            ::close(fd);
            ++m_opens;
            // The reader just served may still hold its end open. Until an open has failed, the
            // next text must not be sent, or the reader would get it as more of the same file.
            readerDone = false;
        }
    }

    QByteArray m_path;
    QList<QByteArray> m_texts;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_opens{0};
    // Declared last on purpose: members are initialised in the order they are declared, so m_stop,
    // m_opens and the texts are ready when the thread begins. Moving it up would let serve read
    // them too early.
    std::thread m_thread;
};

// Every name in the folder as the bytes it is made of.
QList<QByteArray> nativeEntries(const QByteArray &dir)
{
    QList<QByteArray> names;
    // Reads the folder with the system's own calls, because a QString made from bytes that are not
    // UTF-8 could not show whether the name on disk has exactly the bytes asked for. A folder that
    // cannot be opened gives an empty list, which fails the comparison.
    if (DIR *d = ::opendir(dir.constData())) {
        while (const dirent *entry = ::readdir(d))
            if (qstrcmp(entry->d_name, ".") != 0 && qstrcmp(entry->d_name, "..") != 0)
                names << QByteArray(entry->d_name);
        ::closedir(d);
    }
    // readdir returns names in no fixed order. Sorted by bytes, they can be compared with a
    // written list, in which B0 comes before B3 and D1.
    std::sort(names.begin(), names.end());
    return names;
}

// Each file of a folder with its bytes, and each link with its target.
QMap<QString, QByteArray> snapshot(const QString &dir)
{
    QMap<QString, QByteArray> files;
    // Just the folder's own entries are looked at. A subfolder is noted as being there, without
    // its contents, so a test that cares about one takes a second snapshot of it.
    for (const QString &name : TestSupport::entries(dir)) {
        const QFileInfo info(dir + "/" + name);
        // Links must be asked for first, since isFile follows a link and would report the target.
        // This way a link replaced by a real file of the same bytes still shows as a change.
        if (info.isSymLink())
            files.insert(name, "-> " + QFile::encodeName(info.symLinkTarget()));
        else if (info.isFile())
            files.insert(name, TestSupport::readFile(info.filePath()));
        else
            files.insert(name, "<folder>");
    }
    return files;
}

// The files the commands of outputOverAnInputIsRefused run among: a layout,
// the data, a scan, links to them, and velmora's own layout.
void makeInputs(const QString &dir, const QString &layoutFile)
{
    // A failing QVERIFY here returns from this helper alone, and the test that called it goes on.
    // That is why the caller checks a file from this folder before it runs the batch.
    QVERIFY(QDir().mkpath(dir + "/sub"));
    QVERIFY(QDir().mkpath(dir + "/config"));
    QVERIFY(QFile::copy(layoutFile, dir + "/card.ini"));
    QVERIFY(QFile::copy(layoutFile, dir + "/config/velmini"));
    TestSupport::writeFile(dir + "/students.csv", Csv);
    // A small picture that tells its resolution: 11811 dots per metre are 300 dots per inch, so 80
    // × 50 pixels are about 6.8 × 4.2 mm.
    QImage scan(80, 50, QImage::Format_RGB32);
    scan.fill(Qt::yellow);
    scan.setDotsPerMeterX(11811);
    scan.setDotsPerMeterY(11811);
    QVERIFY(scan.save(dir + "/scan.png"));
    // The target is stored as a relative name, and the system resolves it from the folder the link
    // is in, not from the current folder. The links therefore work wherever the temporary folder
    // lies.
    QVERIFY(QFile::link("students.csv", dir + "/data-link.pdf"));
    QVERIFY(QFile::link("students.csv", dir + "/data-link.png"));
    QVERIFY(QFile::link("card.ini", dir + "/layout-link.pdf"));
    // A layout that prints without data.
    TCardLayout plain = LoadLayout(layoutFile);
    plain.line(2).X = "40";
    SaveLayout(plain, dir + "/plain.ini");
    QVERIFY(QFile::link("plain.ini", dir + "/plain-link.pdf"));
}

// A workbook left on its second sheet, 名单, whose rows are: the header, 张三,
// 李四 (hidden), an empty row, 王五, and empty rows with a style at the end.
// Its first sheet, 旧表, has other fields.
QByteArray rosterWorkbook()
{
    // Builds a cell that holds its own text, so the workbook needs no table of shared strings. The
    // value goes into the XML unescaped: a text with < or & would break the sheet.
    const auto text = [](const QByteArray &reference, const QString &value) {
        return "<c r=\"" + reference + "\" t=\"inlineStr\"><is><t>" + value.toUtf8() +
               "</t></is></c>";
    };
    // Rows are numbered from 1 as in the sheet, and x is written as a number, unlike the three
    // text cells. The attributes go straight after the row number, so they have to begin with a
    // space, as the one that hides 李四's row does.
    const auto person = [&](int row, const QString &name, const QString &prize, const QString &date,
                            const QString &x, const QByteArray &attributes) {
        const QByteArray r = QByteArray::number(row);
        return "<row r=\"" + r + "\"" + attributes + ">" + text("A" + r, name) +
               text("B" + r, prize) + text("C" + r, date) + "<c r=\"D" + r + "\"><v>" + x.toUtf8() +
               "</v></c></row>";
    };
    // Of the rows after the header, 2 and 5 are shown records, 3 is the hidden one, and 4, 6 and 7
    // hold no text. So a reader should find two records, or three when hidden rows are asked for;
    // counting the empty rows would give more.
    const QByteArray roster =
        "<row r=\"1\">" + text("A1", "姓名") + text("B1", "奖项") + text("C1", "日期") +
        text("D1", "x") + "</row>" + person(2, "张三", "一等奖", "2024-06-30", "40", {}) +
        person(3, "李四", "二等奖", "2024-07-01", "45", " hidden=\"1\"") +
        "<row r=\"4\"><c r=\"A4\" s=\"0\"/><c r=\"B4\" t=\"inlineStr\"><is><t></t></is></c></row>" +
        person(5, "王五", "三等奖", "2025-01-05", "50", {}) +
        "<row r=\"6\"><c r=\"A6\" s=\"0\"/></row><row r=\"7\"><c r=\"A7\" s=\"0\"/></row>";
    const QByteArray old = "<row r=\"1\">" + text("A1", "名字") + "</row><row r=\"2\">" +
                           text("A2", "张三") + "</row>";
    // activeTab counts from 0, so 1 means 名单, the second sheet. A reader that took the first sheet
    // instead would find 名字 and none of the fields the layout uses.
    return SheetMaker::xlsx(
        {.sheets = {{"旧表", old}, {"名单", roster}},
         .workbookExtra = "<bookViews><workbookView activeTab=\"1\"/></bookViews>"});
}

// The same workbook saved in the older format: left on 名单, 李四's row
// hidden and row 4 of empty cells.
QByteArray rosterXlsWorkbook()
{
    using namespace XlsMaker;
    // Rows and columns count from 0 in this format, so 张三 is in row 1 here and in row 2 of the
    // .xlsx workbook. The x value is again a number and not a text.
    const auto person = [](quint16 row, const QString &name, const QString &prize,
                           const QString &date, double x) {
        return label(row, 0, name) + label(row, 1, prize) + label(row, 2, date) + number(row, 3, x);
    };
    // The row records come before the cells and carry the rows' flags; the one for row 2, 李四's, is
    // the only one not 0. Row 3 has two cells with empty texts, so it exists in the file and still
    // must not become a record.
    const QByteArray roster =
        rowRecord(0, 0) + rowRecord(1, 0) + rowRecord(2, 0x0020) + rowRecord(3, 0) +
        rowRecord(4, 0) + label(0, 0, "姓名") + label(0, 1, "奖项") + label(0, 2, "日期") +
        label(0, 3, "x") + person(1, "张三", "一等奖", "2024-06-30", 40) +
        person(2, "李四", "二等奖", "2024-07-01", 45) + label(3, 0, QString()) +
        label(3, 1, QString()) + person(4, "王五", "三等奖", "2025-01-05", 50);
    const QByteArray old = label(0, 0, "名字") + label(1, 0, "张三");
    // The argument 1 picks the sheet the workbook was left on, counted from 0, and must stay in
    // step with the order of the list: 旧表 first, 名单 second.
    return compoundFile(
        {{QStringLiteral("Workbook"), workbook(window1(1), {{"旧表", old}, {"名单", roster}})}});
}

} // namespace

void TestBatchE2e::initTestCase()
{
    FaceNames::install();
    // Fails at once, naming the variable to set, so that the tests do not fail one after another
    // because the program could not be started.
    QVERIFY2(QFileInfo(binary()).isExecutable(), "VELMORA_BATCH_BINARY");
    QVERIFY(m_dir.isValid());
    // The private CUPS server's filters (user lp) read the files named here.
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                            QFile::ReadOther | QFile::ExeOther);
    TestSupport::writeFile(m_dir.filePath("layout.ini"), LayoutText.toUtf8());
    // velmora's own files are GBK.
    QProcess iconv;
    // Converts the layout with the iconv program, so the GBK bytes do not come from the code under
    // test. layout.ini stays behind in UTF-8; the tests use card.ini.
    iconv.start("iconv", {"-f", "UTF-8", "-t", "GBK", m_dir.filePath("layout.ini"), "-o",
                          m_dir.filePath("card.ini")});
    // Both conditions are needed: waitForFinished is false if iconv could not be started or ran
    // too long, and the exit code is not 0 if a character has no place in GBK.
    QVERIFY(iconv.waitForFinished() && iconv.exitCode() == 0);
    TestSupport::writeFile(m_dir.filePath("students.csv"), Csv);
    // A header and nothing after it: the fields are all known, so a run on this file can fail for
    // want of records alone.
    TestSupport::writeFile(m_dir.filePath("no-records.csv"), "姓名,奖项,日期,x\n");
    // Serves as the configuration folder of most runs. It is left empty, so a run that should use
    // a layout has to name one, and no settings of the person running the tests are read.
    QVERIFY(QDir(m_dir.path()).mkdir("config"));
}

void TestBatchE2e::printsTheRecordsAsOneJobOnAQueue()
{
    START_CUPS(cups);
    // No printer is named, so the job goes to the private server's default queue, which the
    // pattern below expects to be velmora.
    const Ran ran = runBatch(
        {"print", "--layout", m_dir.filePath("card.ini"), "--data", m_dir.filePath("students.csv")},
        batchEnvironment(m_dir.filePath("config"), cups.server()));
    QVERIFY2(ran.exitCode == 0, qPrintable(ran.describe()));
    // It waited for its job, and says how it ended.
    const QStringList lines = jobLines(ran.out);
    // One line on standard output for three records shows that they went as one job. The summary
    // with the number of cards goes to standard error, which keeps standard output free for the
    // lines about jobs.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(QRegularExpression("^Job velmora-\\d+: printed$").match(lines.first()).hasMatch(),
             qPrintable(ran.out));
    QVERIFY2(ran.err.trimmed().startsWith("3 card(s) in "), qPrintable(ran.err));
    // Read before the loop below prints anything: the queue writes its jobs to one file, and the
    // next job replaces what the batch printed.
    const QList<PdfPage> pages = TestSupport::pdfWords(cups.jobFile());
    QCOMPARE(pages.size(), 3);

    // Page k is the main window's Print of record k's texts on the same queue.
    const QList<TCardLayout> typed = typedLayouts(m_dir.filePath("card.ini"));
    for (int k = 0; k < 3; ++k) {
        QtPrinter printer;
        PrintCard(typed.at(k), printer);
        // PrintCard has handed the job over when it returns, but the server still has to filter it
        // and write the file. Without the wait, pdfWords could read the page of the job before.
        QVERIFY2(cups.waitIdle(), qPrintable(cups.error()));
        const QList<PdfPage> expected = TestSupport::pdfWords(cups.jobFile());
        QCOMPARE(expected.size(), 1);
        const QString wrong = differences(pages.at(k), expected.first());
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("page %1: ").arg(k + 1) + wrong));
    }
    // A fixed word besides the comparison with the main window, so the test would also fail if
    // both sides had drawn the same wrong text.
    QCOMPARE(pages.at(1).words.at(2).text, QStringLiteral("欧阳明月"));
}

void TestBatchE2e::aJobPerCard()
{
    START_CUPS(cups);
    // "2-" is an open range, from record 2 to the end. Of three records it leaves two, and so two
    // jobs.
    const Ran ran = runBatch({"print", "--layout", m_dir.filePath("card.ini"), "--data",
                              m_dir.filePath("students.csv"), "--records", "2-", "--job-per-card"},
                             batchEnvironment(m_dir.filePath("config"), cups.server()));
    QVERIFY2(ran.exitCode == 0, qPrintable(ran.describe()));
    const QStringList lines = jobLines(ran.out);
    QCOMPARE(lines.size(), 2);
    const QRegularExpression job("^Job velmora-(\\d+): printed$");
    const auto first = job.match(lines.at(0)), second = job.match(lines.at(1));
    QVERIFY2(first.hasMatch() && second.hasMatch(), qPrintable(ran.out));
    // Job numbers come from the server, which this test has to itself. Consecutive numbers show
    // that no further job was sent between the two cards.
    QCOMPARE(second.captured(1).toInt(), first.captured(1).toInt() + 1);
    // The last job is the last record's card alone.
    const QList<PdfPage> pages = TestSupport::pdfWords(cups.jobFile());
    QCOMPARE(pages.size(), 1);
    // Checked before word 2 is read, because reading past the end of the list would abort the test
    // program instead of failing this test.
    QVERIFY(pages.first().words.size() > 3);
    QCOMPARE(pages.first().words.at(2).text, QStringLiteral("Li,"));
}

void TestBatchE2e::aClassOfThreeQueuesPrintsEachCardOnce()
{
    START_CUPS(cups);
    // Queues the server must already know before they can be put into a class. The first is the
    // default queue, velmora; the same three names are expected again at the end as the places
    // where jobs were printed.
    const QStringList members = {cups.queue(), "velmora-2", "velmora-3"};
    QVERIFY2(cups.addClass("office", members), qPrintable(cups.error()));
    QByteArray csv = "姓名,奖项,日期,x\n";
    QStringList names;
    for (int n = 1; n <= 60; ++n) {
        // Two digits with a leading zero make the alphabetical order the same as the numeric one:
        // 学生02 sorts before 学生10. The sorted list of printed names can then be compared with this
        // one directly.
        names << QStringLiteral("学生%1").arg(n, 2, 10, QLatin1Char('0'));
        csv += names.last().toUtf8() + ",一等奖,2024-06-30,40\n";
    }
    TestSupport::writeFile(m_dir.filePath("class.csv"), csv);
    const Ran ran = runBatch({"print", "--layout", m_dir.filePath("card.ini"), "--data",
                              m_dir.filePath("class.csv"), "--printer", "office", "--job-per-card"},
                             batchEnvironment(m_dir.filePath("config"), cups.server()));
    QVERIFY2(ran.exitCode == 0, qPrintable(ran.describe()));
    const QStringList lines = jobLines(ran.out);
    QCOMPARE(lines.size(), 60);

    // Each job went through the filters of one of the three queues as one
    // page, and held the card the server was sent for it.
    const QRegularExpression job("^Job office-(\\d+): printed$");
    const QRegularExpression name("^学生\\d\\d$");
    // Remembers the job numbers seen. With 60 lines and no number twice, the lines stand for 60
    // different jobs.
    QSet<int> ids;
    QMap<QString, int> jobsOn;
    QStringList printed;
    for (const QString &line : lines) {
        const QRegularExpressionMatch match = job.match(line);
        QVERIFY2(match.hasMatch(), qPrintable(ran.out));
        const int id = match.captured(1).toInt();
        QVERIFY2(!ids.contains(id), qPrintable(line));
        ids.insert(id);
        const QMap<QString, QString> attributes = cups.jobAttributes(id);
        QVERIFY2(!attributes.isEmpty(), qPrintable(cups.error()));
        QCOMPARE(attributes.value("job-state"), QStringLiteral("completed"));
        QCOMPARE(attributes.value("job-impressions-completed"), QStringLiteral("1"));
        // The server names the member queue that printed the job by a URI. The part after the last
        // slash is the queue's name, to be found among the members.
        const QString member = attributes.value("job-printer-uri-actual").section('/', -1);
        QVERIFY2(members.contains(member), qPrintable(attributes.value("job-printer-uri-actual")));
        // Counting by name in a QMap keeps the keys sorted, so the check at the end does not
        // depend on which queue printed first. A missing entry starts at 0.
        ++jobsOn[member];
        const QList<PdfPage> pages = TestSupport::pdfWords(cups.jobDocument(id));
        QCOMPARE(pages.size(), 1);
        QStringList cards;
        // Finds the name by its pattern and not by its place on the page, and collects every
        // match. A page with two cards, or with none, is then reported with the names it held.
        for (const auto &word : pages.first().words)
            if (name.match(word.text).hasMatch())
                cards << word.text;
        QVERIFY2(cards.size() == 1, qPrintable(line + ": " + cards.join(' ')));
        printed << cards.first();
    }
    // Sorted because the check is about which cards were printed and not about their order. Equal
    // lists of 60 mean that no card was lost and none was printed twice.
    printed.sort();
    QCOMPARE(printed, names);
    // The class hands a job to the queue after the last one it used that is
    // idle, so the first three jobs alone reach all three.
    QCOMPARE(jobsOn.keys(), (QStringList{"velmora", "velmora-2", "velmora-3"}));
}

void TestBatchE2e::stoppedOrRefusingQueueIsSentNothing_data()
{
    QTest::addColumn<QString>("tool");
    // The reason and the advice between the fixed parts of the message. The tool that stopped the
    // queue decides which command is advised: cupsenable after cupsdisable, cupsaccept after
    // cupsreject.
    QTest::addColumn<QString>("said");
    QTest::newRow("a queue stopped with cupsdisable, and its reason")
        << "cupsdisable"
        << "the printer is stopped (out of cards): enable it once it is ready (cupsenable "
           "velmora)";
    QTest::newRow("a queue that refuses jobs after cupsreject, and its reason")
        << "cupsreject"
        << "the queue is not accepting jobs (out of cards): let it take them again (cupsaccept "
           "velmora)";
}

void TestBatchE2e::stoppedOrRefusingQueueIsSentNothing()
{
    QFETCH(QString, tool);
    QFETCH(QString, said);
    START_CUPS(cups);
    // The reason is free text kept by the server. It has to come back word for word in the batch's
    // message, which shows that the program asked the queue and did not just note that it was
    // unavailable.
    QVERIFY2(cups.run(tool, {"-r", "out of cards", cups.queue()}), qPrintable(cups.error()));
    const Ran ran = runBatch({"print", "--layout", m_dir.filePath("card.ini"), "--data",
                              m_dir.filePath("students.csv"), "--printer", cups.queue()},
                             batchEnvironment(m_dir.filePath("config"), cups.server()));
    QVERIFY2(ran.exitCode == 2, qPrintable(ran.describe()));
    // Compares the whole of standard error, so a summary of cards or any other message besides the
    // refusal fails the test.
    QCOMPARE(ran.err, "velmora-batch: Nothing sent to \"velmora\": " + said +
                          ". Give --queue-anyway to queue the cards all the same.\n");
    QCOMPARE(ran.out, QString());
    // The server never had a job.
    QVERIFY(cups.jobAttributes(1).isEmpty());
}

// A queue whose driver has an automatic choice, two trays, a photo drawer and
// a manual feed.
static bool addTraysQueue(PrivateCups &cups)
{
    // The queue writes into a file of its own under the server's folder, and -E makes it enabled
    // and accepting jobs. The PPD file supplies the list of paper sources the tray tests depend
    // on, so a change to it changes the messages they expect.
    return cups.run("lpadmin",
                    {"-p", "trays", "-E", "-v", "file://" + cups.directory() + "/out/trays.pdf",
                     "-P", TestSupport::dataPath("printing/trays.ppd")});
}

void TestBatchE2e::theTrayAskedForGoesWithTheJob_data()
{
    // A row gives what the user types, the job option and value it should become, and the option
    // that must be absent. A source is chosen either by InputSlot or by ManualFeed, and a job
    // carrying both would be ambiguous.
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("other");
    QTest::newRow("the second tray, by its name") << "Tray2"
                                                  << "InputSlot"
                                                  << "Tray2"
                                                  << "ManualFeed";
    QTest::newRow("the first tray, in small letters") << "tray1"
                                                      << "InputSlot"
                                                      << "Tray1"
                                                      << "ManualFeed";
    // The user may give the description the driver shows, "Photo Drawer", but the job has to carry
    // the driver's own keyword, Photo.
    QTest::newRow("a tray we have no word for, by its driver's description") << "Photo Drawer"
                                                                             << "InputSlot"
                                                                             << "Photo"
                                                                             << "ManualFeed";
    // Manual feed is the exception: it is an option of its own with the value true and not one of
    // the InputSlot choices, so the roles of the two options are swapped in this row.
    QTest::newRow("the manual feed") << "ManualFeed"
                                     << "ManualFeed"
                                     << "true"
                                     << "InputSlot";
}

void TestBatchE2e::theTrayAskedForGoesWithTheJob()
{
    QFETCH(QString, asked);
    QFETCH(QString, option);
    QFETCH(QString, value);
    QFETCH(QString, other);
    START_CUPS(cups);
    QVERIFY2(addTraysQueue(cups), qPrintable(cups.error()));
    const Ran ran =
        runBatch({"print", "--layout", m_dir.filePath("card.ini"), "--data",
                  m_dir.filePath("students.csv"), "--printer", "trays", "--media-source", asked},
                 batchEnvironment(m_dir.filePath("config"), cups.server()));
    QVERIFY2(ran.exitCode == 0, qPrintable(ran.describe()));
    // The batch must have succeeded before this point, but the job's final state is asked of the
    // server, so its queue has to be empty first.
    QVERIFY2(cups.waitIdle(), qPrintable(cups.error()));
    // The server's only job carries the choice, and nothing of the other
    // way to pick a source.
    const QMap<QString, QString> attributes = cups.jobAttributes(1);
    QVERIFY2(!attributes.isEmpty(), qPrintable(cups.error()));
    QCOMPARE(attributes.value("job-state"), QStringLiteral("completed"));
    // Compared without regard to case, as the spelling of a value such as true may differ on the
    // way through the server. The row with tray1 still proves that the name was matched, because
    // its expected value is Tray1.
    QCOMPARE(attributes.value(option).toLower(), value.toLower());
    QVERIFY2(!attributes.contains(other), qPrintable(attributes.value(other)));
    QVERIFY(cups.jobAttributes(2).isEmpty());
}

void TestBatchE2e::anUnknownTrayNamesTheQueuesOwn()
{
    START_CUPS(cups);
    QVERIFY2(addTraysQueue(cups), qPrintable(cups.error()));
    const Ran ran =
        runBatch({"print", "--layout", m_dir.filePath("card.ini"), "--data",
                  m_dir.filePath("students.csv"), "--printer", "trays", "--media-source", "Tray3"},
                 batchEnvironment(m_dir.filePath("config"), cups.server()));
    QVERIFY2(ran.exitCode == 2, qPrintable(ran.describe()));
    // The sources are listed in full, each as the name to type followed by its description,
    // because that is what the user needs to correct the command. Their order is part of the
    // comparison.
    QCOMPARE(ran.err, QStringLiteral("velmora-batch: Nothing printed: the printer \"trays\" has no "
                                     "paper source \"Tray3\"; it has Auto (Automatic), Tray1 "
                                     "(Tray 1), Tray2 (Tray 2), Photo (Photo Drawer), ManualFeed "
                                     "(Manual feed)\n"));
    QCOMPARE(ran.out, QString());
    // A fresh server gives its first job the number 1. No attributes for job 1 means that nothing
    // was sent, not even a job cancelled later.
    QVERIFY(cups.jobAttributes(1).isEmpty());
}

void TestBatchE2e::aQueueWithoutTraysRefusesAnyTray()
{
    START_CUPS(cups);
    // A queue without a driver, whose file device reports no sources.
    QVERIFY2(cups.run("lpadmin",
                      {"-p", "bare", "-E", "-v", "file://" + cups.directory() + "/out/bare.pdf"}),
             qPrintable(cups.error()));
    const Ran ran =
        runBatch({"print", "--layout", m_dir.filePath("card.ini"), "--data",
                  m_dir.filePath("students.csv"), "--printer", "bare", "--media-source", "Tray2"},
                 batchEnvironment(m_dir.filePath("config"), cups.server()));
    QVERIFY2(ran.exitCode == 2, qPrintable(ran.describe()));
    // With no sources to list, the message says so instead of ending in an empty list. The tray is
    // refused rather than dropped, as the cards might otherwise be printed on the wrong paper.
    QCOMPARE(ran.err, QStringLiteral("velmora-batch: Nothing printed: the printer \"bare\" names "
                                     "no paper sources to choose from with --media-source\n"));
    QVERIFY(cups.jobAttributes(1).isEmpty());
}

void TestBatchE2e::aSheetOnAQueueOfAnotherPaperIsWarnedOf_data()
{
    // An empty sheet means a card a page, without --sheet-template. The body then uses another
    // layout file, so this column decides two things.
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("paper");
    QTest::addColumn<QString>("warning");
    const QString letter = "velmora-batch: Warning: The printer has Letter 216 × 279 mm paper, "
                           "and the layout prints on A4 210 × 297 mm\n";
    // The row with matching paper guards against a warning that comes every time: its expected
    // text is empty, and the body compares the warnings exactly.
    QTest::newRow("a queue with the sheet's A4 loaded: nothing said") << "a4-cards-90x54"
                                                                      << "A4" << QString();
    QTest::newRow("a queue with Letter loaded: said in the merge window's words, and printed")
        << "a4-cards-90x54"
        << "Letter" << letter;
    QTest::newRow("a card a page, laid out on A4, to a queue with Letter loaded: said alike")
        << QString() << "Letter" << letter;
}

void TestBatchE2e::aSheetOnAQueueOfAnotherPaperIsWarnedOf()
{
    QFETCH(QString, sheet);
    QFETCH(QString, paper);
    QFETCH(QString, warning);
    START_CUPS(cups);
    // The PageSize option becomes the queue's default, which is how the server tells the batch
    // what paper is loaded. The rest of the queue is the same in every row.
    QVERIFY2(
        cups.run("lpadmin",
                 {"-p", "paper", "-E", "-v", "file://" + cups.directory() + "/out/paper.pdf", "-P",
                  TestSupport::dataPath("printing/trays.ppd"), "-o", "PageSize=" + paper}),
        qPrintable(cups.error()));
    // A card short enough for the sheet's places.
    TestSupport::writeFile(m_dir.filePath("short.ini"),
                           "[config]\nline01=1\nx01=5\ny01=5\nw01=Card\nfontname1=DejaVu Sans\n"
                           "fontsize1=10\n");
    // A card a page: the same line, below the queue's top margin.
    TestSupport::writeFile(m_dir.filePath("page.ini"),
                           "[config]\nline01=1\nx01=20\ny01=40\nw01=Card\nfontname1=DejaVu Sans\n"
                           "fontsize1=10\n");
    // No --data is given, so the layout is printed once as it stands. Its text, Card, has no
    // fields to fill in.
    QStringList arguments{"print", "--layout",
                          m_dir.filePath(sheet.isEmpty() ? "page.ini" : "short.ini"), "--printer",
                          "paper"};
    if (!sheet.isEmpty())
        arguments << "--sheet-template" << sheet;
    const Ran ran = runBatch(arguments, batchEnvironment(m_dir.filePath("config"), cups.server()));
    // Paper that does not match is a warning and not an error: the status stays 0, and the job
    // must be completed at the end of the test.
    QVERIFY2(ran.exitCode == 0, qPrintable(ran.describe()));
    // Its warnings; the run's summary follows them.
    QStringList warnings;
    // Keeps the lines that are warnings, each with its newline put back, since split removed it.
    // Joined, they equal the expected text just when there is no second warning.
    for (const QString &line : ran.err.split(u'\n'))
        if (line.startsWith(QStringLiteral("velmora-batch: Warning")))
            warnings << line + u'\n';
    QCOMPARE(warnings.join(QString()), warning);
    QVERIFY2(cups.waitIdle(), qPrintable(cups.error()));
    QCOMPARE(cups.jobAttributes(1).value("job-state"), QStringLiteral("completed"));
}

void TestBatchE2e::queueAnywayQueuesOnAStoppedQueue()
{
    START_CUPS(cups);
    QVERIFY2(cups.run("cupsdisable", {"-r", "out of cards", cups.queue()}),
             qPrintable(cups.error()));
    const Ran ran =
        runBatch({"print", "--layout", m_dir.filePath("card.ini"), "--data",
                  m_dir.filePath("students.csv"), "--printer", cups.queue(), "--queue-anyway"},
                 batchEnvironment(m_dir.filePath("config"), cups.server()));
    // Queued, but not printed: it says so, and why.
    QVERIFY2(ran.exitCode == 2, qPrintable(ran.describe()));
    QVERIFY2(ran.err.contains("velmora-batch: The printer \"velmora\": the printer is stopped (out "
                              "of cards): enable it once it is ready (cupsenable velmora)\n"),
             qPrintable(ran.err));
    const QStringList lines = jobLines(ran.out);
    QCOMPARE(lines.size(), 1);
    // The reason is in brackets, which have to be escaped in the pattern to stand for themselves.
    // The number is 1 because the server is new.
    QVERIFY2(QRegularExpression("^Job velmora-1: stopped \\(the printer is stopped: out of "
                                "cards\\)$")
                 .match(lines.first())
                 .hasMatch(),
             qPrintable(ran.out));
    // The job's file would exist if the queue had printed. Together with the state pending it
    // shows that the job waits and was neither printed nor lost.
    QVERIFY(!QFileInfo::exists(cups.jobFile()));
    QCOMPARE(cups.jobAttributes(1).value("job-state"), QStringLiteral("pending"));
    // Enabled again, the queue prints the three cards it kept.
    QVERIFY2(cups.run("cupsenable", {cups.queue()}), qPrintable(cups.error()));
    QVERIFY2(cups.waitIdle(), qPrintable(cups.error()));
    // One job with its three pages in order: stopping the queue cost none of the cards, and they
    // did not have to be sent again.
    QCOMPARE(namesOnPages(cups.jobFile()), (QStringList{"张三", "欧阳明月", "Li,"}));
}

void TestBatchE2e::badRecordPrintsNothing_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    const QString bad = "Record 2 (data line 3): '4.5' is not a valid integer value\n"
                        "Record 3 (data line 4): The field {日期} in line 4's text is not a "
                        "date: \"明天\"\n";
    // For print the findings are errors: they go to standard error, and putting the program's name
    // before the word Record prefixes both lines. Standard output, kept for jobs, stays empty.
    QTest::newRow("print stops before the first page")
        << "print" << QString()
        << QString(bad).replace("Record", "velmora-batch: Record") +
               "velmora-batch: Nothing printed: 2 record(s) cannot be printed\n";
    // For check the same findings are the result asked for, so they go to standard output without
    // a prefix and with a count. The status is 1 in both cases.
    QTest::newRow("check says which records are bad")
        << "check" << bad + "4 record(s) checked, 2 bad\n"
        << QString();
}

void TestBatchE2e::badRecordPrintsNothing()
{
    QFETCH(QString, command);
    QFETCH(QString, out);
    QFETCH(QString, err);
    START_CUPS(cups);
    // Record 3 spans two lines of the file.
    const QString data = m_dir.filePath("bad.csv");
    // Records 2 and 3 fail for different reasons, an x that is not an integer and a date that
    // cannot be read. Both must be reported, so the batch may not stop at the first one. Records 1
    // and 4 are good, and still nothing may be printed.
    TestSupport::writeFile(data, "姓名,奖项,日期,x\n"
                                 "张三,一等奖,2024-06-30,40\n"
                                 "李四,二等奖,2024-07-01,4.5\n"
                                 "\"王\n五\",三等奖,明天,50\n"
                                 "赵六,三等奖,2025-01-05,50\n");
    const Ran ran = runBatch({command, "--layout", m_dir.filePath("card.ini"), "--data", data},
                             batchEnvironment(m_dir.filePath("config"), cups.server()));
    QCOMPARE(ran.exitCode, 1);
    QCOMPARE(ran.out, out);
    QCOMPARE(ran.err, err);
    QVERIFY2(cups.waitIdle(), qPrintable(cups.error()));
    // Waiting for the server first matters: without it, the absence of the file might just mean
    // that a job was still on its way.
    QVERIFY(!QFileInfo::exists(cups.jobFile()));
}

void TestBatchE2e::pdfPagesAreTheMainWindowsPrints()
{
    const QString pdf = m_dir.filePath("out/cards.pdf");
    QVERIFY(QDir(m_dir.path()).mkpath("out"));
    // The target exists beforehand, so the test also shows that a successful run replaces an older
    // file.
    TestSupport::writeFile(pdf, "an older file");
    const Ran ran = runBatch({"print", "--layout", m_dir.filePath("card.ini"), "--data",
                              m_dir.filePath("students.csv"), "--pdf", pdf, "--copies", "2"},
                             batchEnvironment(m_dir.filePath("config")));
    QVERIFY2(ran.exitCode == 0, qPrintable(ran.describe()));
    QCOMPARE(ran.out, QString());
    QVERIFY2(ran.err.startsWith("6 card(s) in "), qPrintable(ran.err));
    // The file replaced whole, nothing left beside it, readable as a new file is.
    QCOMPARE(TestSupport::entries(m_dir.filePath("out")), QStringList{"cards.pdf"});
    QVERIFY(QFileInfo(pdf).permissions() & QFileDevice::ReadOther);
    // Three records with two copies give six pages in one file.
    const QList<PdfPage> pages = TestSupport::pdfWords(pdf);
    QCOMPARE(pages.size(), 6);

    const QList<TCardLayout> typed = typedLayouts(m_dir.filePath("card.ini"));
    for (int k = 0; k < 6; ++k) {
        // Copies of a record follow each other, so pages 0 and 1 belong to record 0, 2 and 3 to
        // record 1, and 4 and 5 to record 2. Printing the whole set twice would fail from the
        // second page on.
        const PdfPage expected =
            mainWindowPdfPage(typed.at(k / 2), m_dir.filePath("main-window.pdf"));
        const QString wrong = differences(pages.at(k), expected);
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("page %1: ").arg(k + 1) + wrong));
    }
}

void TestBatchE2e::withoutDataTheLayoutOnce()
{
    // Braces and all, as the main window prints them.
    const QString pdf = m_dir.filePath("layout.pdf");
    const Ran ran = runBatch({"print", "--layout", m_dir.filePath("card.ini"), "--pdf", pdf},
                             batchEnvironment(m_dir.filePath("config")));
    QVERIFY2(ran.exitCode == 1, qPrintable(ran.describe()));
    QCOMPARE(ran.err, QStringLiteral("velmora-batch: Nothing printed: '{x}' is not a valid "
                                     "integer value\n"));
    QVERIFY(!QFileInfo::exists(pdf));

    // The same changed object is saved for the batch and printed by mainWindowPdfPage, so the two
    // sides differ just in the way they print.
    TCardLayout layout = LoadLayout(m_dir.filePath("card.ini"));
    layout.line(2).X = "40";
    SaveLayout(layout, m_dir.filePath("plain.ini"));
    const Ran plain = runBatch({"print", "--layout", m_dir.filePath("plain.ini"), "--pdf", pdf},
                               batchEnvironment(m_dir.filePath("config")));
    QVERIFY2(plain.exitCode == 0, qPrintable(plain.describe()));
    const QList<PdfPage> pages = TestSupport::pdfWords(pdf);
    QCOMPARE(pages.size(), 1);
    const PdfPage expected = mainWindowPdfPage(layout, m_dir.filePath("main-window.pdf"));
    const QString wrong = differences(pages.first(), expected);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    // Without data a field is ordinary text, so its name appears in braces in the place where a
    // name would stand.
    QCOMPARE(pages.first().words.at(2).text, QStringLiteral("{姓名}"));
}

void TestBatchE2e::theReadmesExamplePrintsItsEightCertificates()
{
    // The folder with the user's documentation comes from the environment. Checking its example
    // here means that a change to the program, or to the example files, cannot make the README
    // wrong unnoticed.
    const QString docs = qEnvironmentVariable("VELMORA_DOCS");
    const QStringList data = {"--layout", docs + "/certificate-fields.ini", "--data",
                              docs + "/honours.csv"};
    const Ran check =
        runBatch(QStringList{"check"} + data, batchEnvironment(m_dir.filePath("config")));
    QVERIFY2(check.exitCode == 0, qPrintable(check.describe()));
    QCOMPARE(check.out, QStringLiteral("8 record(s) checked, 0 bad\n"));
    const QString pdf = m_dir.filePath("honours.pdf");
    const Ran print = runBatch(QStringList{"print"} + data + QStringList{"--pdf", pdf},
                               batchEnvironment(m_dir.filePath("config")));
    QVERIFY2(print.exitCode == 0, qPrintable(print.describe()));
    const QList<PdfPage> pages = TestSupport::pdfWords(pdf);
    QCOMPARE(pages.size(), 8);
    // Record 7: its name, year, award and number, and its date in three blanks.
    QStringList words;
    for (const auto &word : pages.at(6).words)
        words << word.text;
    // The order is that of the words on the page. The date is three separate words, 2027, 1 and 8,
    // as it is printed into blanks of the form and not as one text.
    QCOMPARE(words,
             (QStringList{"2026-0048", "韩沐阳", "2025-2026", "三好学生", "2027", "1", "8"}));
}

void TestBatchE2e::failedBatchLeavesThePdfAsItWas()
{
    const QString dir = m_dir.filePath("failed");
    QVERIFY(QDir(m_dir.path()).mkpath("failed"));
    const QString pdf = dir + "/cards.pdf";
    TestSupport::writeFile(pdf, "the cards of last week");
    // The header has 名字 where the layout asks for 姓名. The mistake can be found from the header
    // alone, before a page is drawn.
    TestSupport::writeFile(dir + "/unknown.csv", "名字,x\n张三,40\n");
    const Ran ran = runBatch({"print", "--layout", m_dir.filePath("card.ini"), "--data",
                              dir + "/unknown.csv", "--pdf", pdf},
                             batchEnvironment(m_dir.filePath("config")));
    QCOMPARE(ran.exitCode, 1);
    QCOMPARE(ran.err, QStringLiteral("velmora-batch: Unknown field {姓名} in line 2's text; the "
                                     "data's fields are: 名字, x\n"));
    QCOMPARE(TestSupport::readFile(pdf), QByteArray("the cards of last week"));
    // The folder lists just the two files made above, so no temporary file of the failed run was
    // left beside the target.
    QCOMPARE(TestSupport::entries(dir), (QStringList{"cards.pdf", "unknown.csv"}));
}

void TestBatchE2e::killedBatchNeverLeavesAHalfPdf()
{
    const QString dir = m_dir.filePath("killed");
    QVERIFY(QDir(m_dir.path()).mkpath("killed"));
    // Enough records that the PDF file takes a while to write; with a few, the batch could finish
    // before it is killed. A check below makes that case fail with its own message.
    QByteArray many = "姓名,奖项,日期,x\n";
    for (int i = 0; i < 20000; ++i)
        many += "欧阳明月" + QByteArray::number(i) + ",一等奖,2024-06-30,40\n";
    TestSupport::writeFile(m_dir.filePath("many.csv"), many);

    QProcess process;
    process.setProcessEnvironment(batchEnvironment(m_dir.filePath("config")));
    process.start(binary(), {"print", "--layout", m_dir.filePath("card.ini"), "--data",
                             m_dir.filePath("many.csv"), "--pdf", dir + "/cards.pdf"});
    QVERIFY(process.waitForStarted());
    // Killed while pages are being written to the file beside the target.
    QString partial;
    // Waits until the folder holds a file with something in it. An empty one would not show that
    // the batch had reached the writing of pages.
    for (QDeadlineTimer deadline(120000); partial.isEmpty() && !deadline.hasExpired();) {
        // Hidden files are included because the temporary file's name begins with a dot, and a
        // plain listing would not show it.
        const QFileInfoList files = QDir(dir).entryInfoList(QDir::Files | QDir::Hidden);
        if (!files.isEmpty() && files.first().size() > 0)
            partial = files.first().fileName();
        else
            QTest::qWait(5);
    }
    // Without this, a batch that had already finished would make the checks below fail for a
    // reason that has nothing to do with them.
    QVERIFY2(process.state() == QProcess::Running,
             "the batch ended before it could be killed halfway");
    ::kill(pid_t(process.processId()), SIGKILL);
    QVERIFY(process.waitForFinished());
    // SIGKILL cannot be caught, so the temporary file stays behind. What counts is its name: it is
    // plainly not cards.pdf, and nobody can take half a document for the finished one.
    QVERIFY2(partial.startsWith(".cards.pdf.") && partial.endsWith(".part"), qPrintable(partial));
    QVERIFY(!QFileInfo::exists(dir + "/cards.pdf"));
    QCOMPARE(TestSupport::entries(dir), QStringList{partial});
}

void TestBatchE2e::readsVelmorasLayoutAndNeverWritesIt()
{
    // velmora's layout file is named by its rule for the program "velmora".
    QTemporaryDir config;
    QVERIFY(config.isValid());
    // The name comes from the same rule the program uses, and the next line pins its result to
    // velmini, so a change to the rule that would lose users' layouts does not pass unseen.
    const QString file = config.filePath(SettingsFileNameFor("velmora"));
    QCOMPARE(QFileInfo(file).fileName(), QStringLiteral("velmini"));
    QVERIFY(QFile::copy(m_dir.filePath("card.ini"), file));
    const QByteArray before = TestSupport::readFile(file);
    // Equal bytes alone would not reveal a file rewritten with the same contents. The modification
    // time, compared at the end, does.
    const QDateTime modified = QFileInfo(file).lastModified();
    const QString pdf = m_dir.filePath("default.pdf");
    // No --layout is given, which is the point: the batch has to find the layout in the
    // configuration folder. Record 3 corresponds to index 2 of the typed layouts.
    const Ran ran = runBatch(
        {"print", "--data", m_dir.filePath("students.csv"), "--pdf", pdf, "--records", "3"},
        batchEnvironment(config.path()));
    QVERIFY2(ran.exitCode == 0, qPrintable(ran.describe()));
    const QList<PdfPage> pages = TestSupport::pdfWords(pdf);
    QCOMPARE(pages.size(), 1);
    const QString wrong = differences(
        pages.first(), mainWindowPdfPage(typedLayouts(file).at(2), m_dir.filePath("mw.pdf")));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QCOMPARE(TestSupport::readFile(file), before);
    QCOMPARE(QFileInfo(file).lastModified(), modified);
    // The folder still holds one file, so the batch kept no settings or temporary file of its own
    // there.
    QCOMPARE(TestSupport::entries(config.path()), QStringList{"velmini"});
}

// The students of Csv in a SQLite database beside another table: a table or a
// query, checked and printed, gives the pages the CSV file gives.
void TestBatchE2e::aDatabaseTableOrQueryPrintsAsTheSameDataFileWould()
{
    const QString db = m_dir.filePath("roster.db");
    {
        // The connection lives in a block of its own because Qt wants the database and query
        // objects gone before removeDatabase is called. Otherwise it warns that the connection is
        // still in use.
        QSqlDatabase sql = QSqlDatabase::addDatabase("QSQLITE", "roster");
        sql.setDatabaseName(db);
        QVERIFY2(sql.open(), qPrintable(sql.lastError().text()));
        QSqlQuery query(sql);
        for (const char *statement :
             {"CREATE TABLE 名单 (姓名 TEXT, 奖项 TEXT, 日期 DATE, x INTEGER)",
              "CREATE TABLE 班级 (名称 TEXT)",
              "INSERT INTO 名单 VALUES ('张三', '一等奖', '2024-06-30', 40), "
              "('欧阳明月', '二等奖', '2024-07-01', 45), ('Li, Si', '三等奖', '2025-01-05', 50)"})
            QVERIFY2(query.exec(QString::fromUtf8(statement)),
                     qPrintable(query.lastError().text()));
    }
    QSqlDatabase::removeDatabase("roster");
    const QProcessEnvironment env = batchEnvironment(m_dir.filePath("config"));
    const QStringList layout = {"--layout", m_dir.filePath("card.ini")};

    const Ran table =
        runBatch(QStringList{"check"} + layout + QStringList{"--data", db, "--table", "名单"}, env);
    QVERIFY2(table.exitCode == 0, qPrintable(table.describe()));
    QCOMPARE(table.out, QStringLiteral("3 record(s) checked, 0 bad\n"));
    const Ran query =
        runBatch(QStringList{"check"} + layout +
                     QStringList{"--data", db, "--query", "SELECT * FROM 名单 WHERE x > 40"},
                 env);
    QVERIFY2(query.exitCode == 0, qPrintable(query.describe()));
    QCOMPARE(query.out, QStringLiteral("2 record(s) checked, 0 bad\n"));
    // With two tables and no choice the batch must ask and not guess. The message lists the tables
    // by name, which is why the database has 班级 besides 名单.
    const Ran none = runBatch(QStringList{"check"} + layout + QStringList{"--data", db}, env);
    QVERIFY2(none.exitCode != 0, qPrintable(none.describe()));
    QCOMPARE(none.err, QStringLiteral("velmora-batch: %1: the database has several tables (名单 "
                                      "and 班级); choose one or give a query\n")
                           .arg(db));
    const Ran both =
        runBatch(QStringList{"check"} + layout +
                     QStringList{"--data", db, "--table", "名单", "--query", "SELECT 1"},
                 env);
    QVERIFY2(both.exitCode != 0, qPrintable(both.describe()));
    QVERIFY2(both.err.contains("Give --table or --query, not both"), qPrintable(both.describe()));

    const QString fromDb = m_dir.filePath("roster.pdf");
    const QString fromCsv = m_dir.filePath("students.pdf");
    const Ran printDb = runBatch(QStringList{"print"} + layout +
                                     QStringList{"--data", db, "--table", "名单", "--pdf", fromDb},
                                 env);
    QVERIFY2(printDb.exitCode == 0, qPrintable(printDb.describe()));
    const Ran printCsv =
        runBatch(QStringList{"print"} + layout +
                     QStringList{"--data", m_dir.filePath("students.csv"), "--pdf", fromCsv},
                 env);
    QVERIFY2(printCsv.exitCode == 0, qPrintable(printCsv.describe()));
    const QList<PdfPage> pages = TestSupport::pdfWords(fromDb);
    QCOMPARE(pages.size(), 3);
    const QList<PdfPage> expected = TestSupport::pdfWords(fromCsv);
    // Compared page by page with the CSV run, so the DATE and INTEGER columns have to be turned
    // into the same texts as in the file, and the rows have to come in the same order.
    for (int i = 0; i < pages.size(); ++i) {
        const QString wrong = differences(pages[i], expected[i]);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
}

// The same students in a table of a MariaDB server started here, read as a
// user whose password is in ~/.my.cnf: checked and printed, the pages are the
// CSV file's. Without the file the server's refusal is the message.
void TestBatchE2e::aMariadbTablePrintsAsTheSameDataFileWould()
{
    MariadbServer server;
    if (!server.start()) {
        // A machine without the server's program skips the test. Where the program is installed
        // but does not start, the test fails, so that a broken start is not hidden as a skip.
        if (!QFile::exists(MariadbServer::serverBinary()))
            QSKIP(qPrintable(server.error()));
        QFAIL(qPrintable(server.error()));
    }
    QVERIFY2(
        server.execute(
            "velmora",
            {"CREATE TABLE 名单 (姓名 varchar(20), 奖项 varchar(20), 日期 date, x int)",
             "INSERT INTO 名单 VALUES ('张三', '一等奖', '2024-06-30', 40), "
             "('欧阳明月', '二等奖', '2024-07-01', 45), ('Li, Si', '三等奖', '2025-01-05', 50)",
             "CREATE TABLE 班级 (名称 text)",
             "CREATE USER reader@localhost IDENTIFIED BY 'pw 口令'",
             "GRANT SELECT ON velmora.* TO reader@localhost"}),
        qPrintable(server.error()));
    QProcessEnvironment env = batchEnvironment(m_dir.filePath("config"));
    // A home folder made for this test keeps the client settings of whoever runs it out of the
    // way. It is empty at first, so the first attempt is made without a password.
    const QString home = m_dir.filePath("mariadb-home");
    QVERIFY(QDir().mkpath(home));
    env.insert("HOME", home);
    const QStringList layout = {"--layout", m_dir.filePath("card.ini")};
    const QString url = server.url("reader");

    const Ran refused = runBatch(
        QStringList{"check"} + layout + QStringList{"--data", url, "--table", "名单"}, env);
    QVERIFY2(refused.exitCode != 0, qPrintable(refused.describe()));
    // The server's own refusal is passed on whole. "using password: NO" tells the user that none
    // was found, which is a different mistake from a wrong one.
    QCOMPARE(refused.err, QStringLiteral("velmora-batch: %1: cannot connect to the server %2: "
                                         "Access denied for user 'reader'@'localhost' (using "
                                         "password: NO)\n")
                              .arg(url, server.socketDir()));

    // The password has a space and Chinese characters, so it is quoted in the file, and it reaches
    // the server right only if quotes and encoding are both handled.
    TestSupport::writeFile(home + "/.my.cnf", "[client]\nuser = reader\npassword = \"pw 口令\"\n");
    // Readable and writable by its owner alone, as a file that holds a password should be.
    QVERIFY(
        QFile::setPermissions(home + "/.my.cnf", QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const Ran checked = runBatch(
        QStringList{"check"} + layout + QStringList{"--data", url, "--table", "名单"}, env);
    QVERIFY2(checked.exitCode == 0, qPrintable(checked.describe()));
    QCOMPARE(checked.out, QStringLiteral("3 record(s) checked, 0 bad\n"));
    const Ran query =
        runBatch(QStringList{"check"} + layout +
                     QStringList{"--data", url, "--query", "SELECT * FROM 名单 WHERE x > 40"},
                 env);
    QVERIFY2(query.exitCode == 0, qPrintable(query.describe()));
    QCOMPARE(query.out, QStringLiteral("2 record(s) checked, 0 bad\n"));

    const QString fromDb = m_dir.filePath("mariadb.pdf");
    const QString fromCsv = m_dir.filePath("students-mariadb.pdf");
    const Ran printDb = runBatch(QStringList{"print"} + layout +
                                     QStringList{"--data", url, "--table", "名单", "--pdf", fromDb},
                                 env);
    QVERIFY2(printDb.exitCode == 0, qPrintable(printDb.describe()));
    const Ran printCsv =
        runBatch(QStringList{"print"} + layout +
                     QStringList{"--data", m_dir.filePath("students.csv"), "--pdf", fromCsv},
                 env);
    QVERIFY2(printCsv.exitCode == 0, qPrintable(printCsv.describe()));
    const QList<PdfPage> pages = TestSupport::pdfWords(fromDb);
    QCOMPARE(pages.size(), 3);
    const QList<PdfPage> expected = TestSupport::pdfWords(fromCsv);
    // The column types here are the server's, varchar, date and int. The pages must still be the
    // ones the plain texts of the CSV file give.
    for (int i = 0; i < pages.size(); ++i) {
        const QString wrong = differences(pages[i], expected[i]);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
}

void TestBatchE2e::messagesInChinese()
{
    QProcessEnvironment env = batchEnvironment(m_dir.filePath("config"));
    // LC_ALL overrides the other locale variables, so the language does not depend on the
    // machine's settings. LANG is set alike for code that looks there.
    env.insert("LC_ALL", "zh_CN.UTF-8");
    env.insert("LANG", "zh_CN.UTF-8");
    TestSupport::writeFile(m_dir.filePath("zh.csv"),
                           "姓名,奖项,日期,x\n李四,二等奖,2024-07-01,4.5\n");
    const Ran ran = runBatch(
        {"check", "--layout", m_dir.filePath("card.ini"), "--data", m_dir.filePath("zh.csv")}, env);
    QCOMPARE(ran.exitCode, 1);
    // The print job's own message stays as the main window gives it.
    QCOMPARE(ran.out, QStringLiteral("第 1 条记录（数据第 2 行）：'4.5' is not a valid integer "
                                     "value\n已检查 1 条记录，1 条有误\n"));
    // The help is asked for separately because its texts reach the user by another way than the
    // messages about records.
    const Ran help = runBatch({"--help"}, env);
    QCOMPARE(help.exitCode, 0);
    QVERIFY2(help.out.contains("每张卡片一个打印作业"), qPrintable(help.out));
}

void TestBatchE2e::printRunsAreInTheHistory()
{
    QTemporaryDir data;
    QVERIFY(data.isValid());
    QProcessEnvironment env = batchEnvironment(m_dir.filePath("config"));
    // The journal is kept under XDG_DATA_HOME. With a folder of its own the test starts with an
    // empty history and sees no runs made by other tests.
    env.insert("XDG_DATA_HOME", data.path());
    // Before the first print there is no journal at all. That is an empty history, with status 0
    // and no output, and not an error.
    const Ran empty = runBatch({"history"}, env);
    QVERIFY2(empty.exitCode == 0, qPrintable(empty.describe()));
    QCOMPARE(empty.out, QString());

    const QStringList print{"print", "--layout", m_dir.filePath("card.ini"), "--data",
                            m_dir.filePath("students.csv")};
    const Ran first =
        runBatch(print + QStringList{"--records", "1,3", "--pdf", m_dir.filePath("odd.pdf")}, env);
    QVERIFY2(first.exitCode == 0, qPrintable(first.describe()));
    const Ran second =
        runBatch(print + QStringList{"--records", "2", "--pdf", m_dir.filePath("even.pdf")}, env);
    QVERIFY2(second.exitCode == 0, qPrintable(second.describe()));
    QVERIFY(QFileInfo::exists(data.filePath("velmora/print-journal.jsonl")));

    // The start of a line: date, time and two spaces. The time is that of the run, so its form is
    // checked and not its value.
    const QString when = QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d  ");
    const Ran history = runBatch({"history"}, env);
    QVERIFY2(history.exitCode == 0, qPrintable(history.describe()));
    const QStringList lines = history.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    // The oldest run comes first. The files are shown by name without their folders, and records
    // that do not follow each other are listed with a comma: 1, 3.
    QVERIFY2(QRegularExpression(when + "students\\.csv -> odd\\.pdf  records 1, 3  printed$")
                 .match(lines.at(0))
                 .hasMatch(),
             qPrintable(lines.at(0)));
    QVERIFY2(QRegularExpression(when + "students\\.csv -> even\\.pdf  records 2  printed$")
                 .match(lines.at(1))
                 .hasMatch(),
             qPrintable(lines.at(1)));

    // The last run is the newest one, so --last 1 gives the second line just as the full list has
    // it. A count of 0 is refused below.
    const Ran last = runBatch({"history", "--last", "1"}, env);
    QVERIFY2(last.exitCode == 0, qPrintable(last.describe()));
    QCOMPARE(last.out, lines.at(1) + u'\n');
    const Ran bad = runBatch({"history", "--last", "0"}, env);
    QCOMPARE(bad.exitCode, 1);
    QVERIFY2(bad.err.contains("--last"), qPrintable(bad.err));
}

void TestBatchE2e::historyOfARunThatWasKilled()
{
    // A run's beginning with no end, as a program killed while it printed
    // leaves it, then a line a full disk cut short.
    QTemporaryDir data;
    QVERIFY(data.isValid());
    QVERIFY(QDir(data.path()).mkdir("velmora"));
    // The first line is a complete entry that says a run began, with no entry for its end. The
    // second breaks off inside a name, so it cannot be parsed. Neither may keep the history from
    // being shown.
    TestSupport::writeFile(
        data.filePath("velmora/print-journal.jsonl"),
        "{\"run\":\"r1\",\"begin\":\"2026-03-02T08:15:00.000\",\"data\":\"/srv/班级.csv\","
        "\"layout\":\"/srv/card.ini\",\"records\":[4,5,6],\"queue\":\"office\",\"pdf\":\"\"}\n"
        "{\"run\":\"r2\",\"beg\n");
    QProcessEnvironment env = batchEnvironment(m_dir.filePath("config"));
    env.insert("XDG_DATA_HOME", data.path());
    env.insert("LC_ALL", "zh_CN.UTF-8");
    env.insert("LANG", "zh_CN.UTF-8");
    const Ran history = runBatch({"history"}, env);
    QVERIFY2(history.exitCode == 0, qPrintable(history.describe()));
    // Records 4, 5 and 6 follow each other and are shown as the range 4–6. The pdf entry is empty,
    // so the target shown is the queue, and without an end the run is called 未完成, unfinished.
    QCOMPARE(history.out,
             QStringLiteral("2026-03-02 08:15:00  班级.csv -> office  记录 4–6  未完成\n"));
    // The damaged line is reported by its number on standard error and left out of the list, and
    // the status remains 0, so the readable entries are still usable.
    QVERIFY2(history.err.contains("第 2 行"), qPrintable(history.err));
}

void TestBatchE2e::jobStatesInTheWindowsWords_data()
{
    QTest::addColumn<bool>("stopped"); // the queue, by cupsdisable
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("job"); // the line after "作业 velmora-N：", a pattern
    QTest::newRow("a job the printer completed is printed") << false << 0 << "已打印";
    // The brackets and the colon are the full-width Chinese ones. They have no meaning in a
    // regular expression, so the text can be put into the pattern unescaped.
    QTest::newRow("a job on a stopped printer is stopped, with CUPS's reason")
        << true << 2 << "已停止（打印机已停止：out of cards）";
}

// Under a Chinese locale, as the merge window's progress dialog says them.
void TestBatchE2e::jobStatesInTheWindowsWords()
{
    QFETCH(bool, stopped);
    QFETCH(int, exitCode);
    QFETCH(QString, job);
    START_CUPS(cups);
    if (stopped)
        QVERIFY2(cups.run("cupsdisable", {"-r", "out of cards", cups.queue()}),
                 qPrintable(cups.error()));
    QProcessEnvironment env = batchEnvironment(m_dir.filePath("config"), cups.server());
    env.insert("LC_ALL", "zh_CN.UTF-8");
    env.insert("LANG", "zh_CN.UTF-8");
    // A stopped queue is sent nothing unless the cards are to wait there.
    QStringList arguments{"print",
                          "--layout",
                          m_dir.filePath("card.ini"),
                          "--data",
                          m_dir.filePath("students.csv"),
                          "--printer",
                          cups.queue()};
    // Without this option the batch sends nothing to a stopped queue, so there would be no job
    // line whose wording could be checked.
    if (stopped)
        arguments << "--queue-anyway";
    const Ran ran = runBatch(arguments, env);
    QVERIFY2(ran.exitCode == exitCode, qPrintable(ran.describe()));
    const QStringList lines = jobLines(ran.out);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(QRegularExpression("^作业 velmora-\\d+：" + job + "$").match(lines.first()).hasMatch(),
             qPrintable(ran.out));
}

void TestBatchE2e::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("said"); // the start of stdout for 0, of stderr otherwise
    QTest::newRow("--version") << QStringList{"--version"} << 0 << "velmora-batch 2.2\n";
    // The usage line shows the program by the path it was started with, so the expected text is
    // put together from the same path.
    QTest::newRow("--help") << QStringList{"--help"} << 0
                            << QString("Usage: " + binary() + " [options] print|check\n");
    QTest::newRow("no command") << QStringList{} << 1
                                << "velmora-batch: No command given: print or check (see --help)\n";
    QTest::newRow("an unknown command")
        << QStringList{"merge"} << 1
        << "velmora-batch: Unknown command \"merge\": print or check\n";
    QTest::newRow("an unknown option")
        << QStringList{"print", "--colour"} << 1 << "velmora-batch: Unknown option 'colour'.\n";
    QTest::newRow("check without data")
        << QStringList{"check"} << 1 << "velmora-batch: check needs --data\n";
    QTest::newRow("records without data")
        << QStringList{"print", "--records", "1"} << 1 << "velmora-batch: --records needs --data\n";
    // The text stops before the end of the message, which is enough since the start is compared.
    // The range 5-1 runs backwards, and the message repeats the part it could not use.
    QTest::newRow("a bad selection")
        << QStringList{"check", "--data", "x.csv", "--records", "5-1"} << 1
        << "velmora-batch: Bad record selection \"5-1\" at \"5-1\"";
    QTest::newRow("no copies")
        << QStringList{"print", "--copies", "0"} << 1
        << "velmora-batch: --copies takes a number from 1 to 9999, not \"0\"\n";
    QTest::newRow("a printer and a file")
        << QStringList{"print", "--printer", "velmora", "--pdf", "x.pdf"} << 1
        << "velmora-batch: Give --printer or --pdf, not both\n";
    QTest::newRow("a job per card into a file")
        << QStringList{"print", "--pdf", "x.pdf", "--job-per-card"} << 1
        << "velmora-batch: --job-per-card is for printers; a PDF file holds every card\n";
    QTest::newRow("a tray for a file")
        << QStringList{"print", "--pdf", "x.pdf", "--media-source", "Tray2"} << 1
        << "velmora-batch: --media-source is for printers, not --pdf\n";
    QTest::newRow("a tray for a check, which prints nothing")
        << QStringList{"check", "--data", "x.csv", "--media-source", "Tray2"} << 1
        << "velmora-batch: check prints nothing: --media-source is for print\n";
    QTest::newRow("a layout file that is not there")
        << QStringList{"print", "--layout", "nowhere.ini"} << 1
        << "velmora-batch: Cannot read the layout file nowhere.ini\n";
    // Relative names, found because the test runs the batch in the folder where these files are.
    // Record 2 exists and record 9 does not, so one missing record is enough to refuse the whole
    // selection.
    QTest::newRow("a record the data does not have")
        << QStringList{"print",     "--layout", "card.ini", "--data", "students.csv",
                       "--records", "2,9",      "--pdf",    "x.pdf"}
        << 1 << "velmora-batch: Record 9 is selected, but the data has 3 record(s)\n";
    QTest::newRow("a data file without records")
        << QStringList{"print",          "--layout", "card.ini", "--data",
                       "no-records.csv", "--pdf",    "x.pdf"}
        << 1 << "velmora-batch: The data has no records\n";
    // Just the program's prefix is expected: the row checks that there is a message and a status
    // of 1, without fixing the wording.
    QTest::newRow("a data file that is not there")
        << QStringList{"check", "--data", "nowhere.csv"} << 1 << "velmora-batch: ";
}

void TestBatchE2e::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, said);
    const Ran ran = runBatch(arguments, batchEnvironment(m_dir.filePath("config")), m_dir.path());
    QCOMPARE(ran.exitCode, exitCode);
    // The answer to a correct command is on standard output and a complaint is on standard error.
    // Which of the two is compared follows from the expected status.
    const QString output = exitCode == 0 ? ran.out : ran.err;
    QVERIFY2(output.startsWith(said), qPrintable("expected: " + said + "\n" + ran.describe()));
    // A refused command must leave standard output empty, since a script may be reading it.
    if (exitCode != 0)
        QCOMPARE(ran.out, QString());
}

void TestBatchE2e::progressLineOnATerminal()
{
    // script gives the program a terminal of its own, and copies what it shows.
    const QString pdf = m_dir.filePath("terminal.pdf");
    // The command goes through a shell, so the paths are put in single quotes to keep spaces in
    // them from splitting the arguments.
    const QString command =
        QStringLiteral("'%1' print --layout '%2' --data '%3' --pdf '%4'")
            .arg(binary(), m_dir.filePath("card.ini"), m_dir.filePath("students.csv"), pdf);
    QProcess script;
    script.setProcessEnvironment(batchEnvironment(m_dir.filePath("config")));
    // -q leaves out script's own messages, -e hands on the status of the command, which is checked
    // below, and /dev/null takes the record script would otherwise write to a file.
    script.start("script", {"-q", "-e", "-c", command, "/dev/null"});
    QVERIFY(script.waitForFinished(120000));
    QCOMPARE(script.exitCode(), 0);
    const QString shown = QString::fromUtf8(script.readAllStandardOutput());
    // The line is drawn anew from the left edge. The first card may come before a rate can be
    // given or with one, so both forms are accepted: the plain one followed by the code that
    // clears the rest of the line, or the one with cards per second.
    QVERIFY2(shown.contains("\r1 of 3 cards\033[K") ||
                 shown.contains(QRegularExpression("\r1 of 3 cards, [0-9.]+ cards/s, ")),
             qPrintable(shown));
    // The summary has to clear the progress line before it is written over it, or the end of a
    // longer line would remain behind it. The optional \r is there because a terminal turns a
    // newline into \r\n.
    QVERIFY2(QRegularExpression("\r\033\\[K3 card\\(s\\) in [0-9.]+ s \\([0-9.]+ cards/s\\)\r?\n$")
                 .match(shown)
                 .hasMatch(),
             qPrintable(shown));
    QCOMPARE(TestSupport::pdfWords(pdf).size(), 3);
}

void TestBatchE2e::pipeIsReadOnceAndPrintedAsChecked_data()
{
    QTest::addColumn<bool>("sendsOtherRecords");
    QTest::newRow("a pipe written once prints its records, and nothing hangs") << false;
    QTest::newRow("a pipe that would send fifty other records when opened again prints "
                  "the three it sent first")
        << true;
}

void TestBatchE2e::pipeIsReadOnceAndPrintedAsChecked()
{
    QFETCH(bool, sendsOtherRecords);
    // A folder for each row, since mkfifo fails if the name already exists.
    const QString dir = m_dir.filePath(sendsOtherRecords ? "pipe-other" : "pipe-once");
    QVERIFY(QDir().mkpath(dir));
    const QByteArray fifo = QFile::encodeName(dir + "/students.csv");
    QVERIFY(::mkfifo(fifo.constData(), 0600) == 0);
    // The first text is what the first open gets. With one text a second open would wait for ever;
    // with two it would be sent the fifty other records. The two rows thus catch a second read in
    // different ways.
    QList<QByteArray> texts{Csv};
    if (sendsOtherRecords) {
        QByteArray others = "姓名,奖项,日期,x\n";
        for (int i = 1; i <= 50; ++i)
            others += "替身" + QByteArray::number(i) + ",一等奖,2024-06-30,40\n";
        texts << others;
    }
    const QString pdf = dir + "/cards.pdf";
    {
        PipeWriter writer(fifo, texts);
        // The writer is declared before the process, so it is destroyed after it and stays ready
        // to serve for as long as the batch may still read.
        TestSupport::BatchProcess run({"print", "--layout",
                                       QFile::encodeName(m_dir.filePath("card.ini")), "--data",
                                       fifo, "--pdf", QFile::encodeName(pdf)},
                                      batchEnvironment(m_dir.filePath("config")));
        QVERIFY(run.started());
        // The limit turns a batch that hangs on a second open of the pipe into a failure with a
        // message, instead of a test run that does not end.
        const bool ended = run.waitForEnd(120000);
        QVERIFY2(ended, "the batch still waits on the pipe");
        QVERIFY2(run.exitCode() == 0, qPrintable(run.describe()));
        QCOMPARE(writer.opens(), 1);
    }
    // The three names of the first text, and none of the fifty others: what was checked is what
    // was printed.
    QCOMPARE(namesOnPages(pdf), (QStringList{"张三", "欧阳明月", "Li,"}));
}

void TestBatchE2e::outputOverAnInputIsRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    // The output as the user typed it, because the message repeats that and not the resolved path.
    // The column after it says which input the output turned out to be.
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("what");
    const QStringList print{"print", "--layout", "card.ini", "--data", "students.csv"};
    QTest::newRow("print --pdf onto the data file")
        << print + QStringList{"--pdf", "students.csv"} << "students.csv"
        << "the data file";
    QTest::newRow("print --pdf onto the layout file")
        << print + QStringList{"--pdf", "card.ini"} << "card.ini"
        << "the layout file";
    // The names differ, so comparing paths as text would miss this. The refusal has to come from
    // finding that both lead to the same file.
    QTest::newRow("print --pdf through a symbolic link to the data file")
        << print + QStringList{"--pdf", "data-link.pdf"} << "data-link.pdf"
        << "the data file";
    QTest::newRow("print --pdf onto the layout by another path")
        << print + QStringList{"--pdf", "sub/../card.ini"} << "sub/../card.ini"
        << "the layout file";
    // The layout was not named on the command line and is an input all the same, so it is
    // protected like one that was.
    QTest::newRow("print --pdf onto velmora's own layout, read without --layout")
        << QStringList{"print", "--data", "students.csv", "--pdf", "config/velmini"}
        << "config/velmini"
        << "the layout file";
    QTest::newRow("print --pdf of the layout alone onto it")
        << QStringList{"print", "--layout", "plain.ini", "--pdf", "plain-link.pdf"}
        << "plain-link.pdf"
        << "the layout file";
    QTest::newRow("preview -o through a .png link to the data file")
        << QStringList{"preview",      "--layout", "card.ini",     "--data",
                       "students.csv", "-o",       "data-link.png"}
        << "data-link.png"
        << "the data file";
    QTest::newRow("preview -o through a .pdf link to the layout file")
        << QStringList{"preview", "--layout", "card.ini", "-o", "layout-link.pdf"}
        << "layout-link.pdf"
        << "the layout file";
    // The preview reads the scan as its background, which makes it an input besides the layout.
    // Writing the picture there would destroy the scan.
    QTest::newRow("preview -o onto the scan it draws over")
        << QStringList{"preview",  "--layout", "card.ini", "--background",
                       "scan.png", "-o",       "scan.png"}
        << "scan.png"
        << "the scan";
    QTest::newRow("calibrate sheet --pdf onto the layout file")
        << QStringList{"calibrate", "sheet", "--layout", "card.ini", "--pdf", "layout-link.pdf"}
        << "layout-link.pdf"
        << "the layout file";
}

void TestBatchE2e::outputOverAnInputIsRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, output);
    QFETCH(QString, what);
    // A folder for each case: a case that fails must not spoil the next one.
    QTemporaryDir inputs(m_dir.filePath("refuse-XXXXXX"));
    QVERIFY(inputs.isValid());
    const QString dir = inputs.path();
    makeInputs(dir, m_dir.filePath("card.ini"));
    const QMap<QString, QByteArray> before = snapshot(dir);
    // A failed check inside makeInputs does not stop this test. Comparing the data file here makes
    // sure that the folder was filled before the batch is run on it.
    QVERIFY(before.value("students.csv") == Csv);
    // Run inside the folder, so the relative names in the rows lead to these files, and with the
    // folder's own config, where velmini lies.
    const Ran ran = runBatch(arguments, batchEnvironment(dir + "/config"), dir);
    QCOMPARE(ran.exitCode, 1);
    QCOMPARE(ran.err, QStringLiteral("velmora-batch: Nothing written: %1 is %2, which the output "
                                     "would replace\n")
                          .arg(output, what));
    // Every file as it was, links and all, and nothing left beside them.
    const QMap<QString, QByteArray> after = snapshot(dir);
    // The names are compared first: a file that was added or removed shows here, and the loop
    // after it compares contents and link targets.
    QCOMPARE(after.keys(), before.keys());
    for (const QString &name : before.keys())
        QVERIFY2(after.value(name) == before.value(name), qPrintable(name + " changed"));
    // The snapshot above notes config just as a folder, so its entries are looked at separately,
    // in case a temporary file was left there.
    QCOMPARE(snapshot(dir + "/config").keys(), QStringList{"velmini"});
}

void TestBatchE2e::namesThatAreNotUtf8AreOpenedAndWrittenAsGiven()
{
    // 学生 (the data), 成绩 (the PDF), 版式 (the layout's folder) and 张三 (the
    // layout) in GBK, as a Windows share or an old zip archive names them.
    const QByteArray dir = QFile::encodeName(m_dir.filePath("gbk"));
    QVERIFY(QDir().mkpath(m_dir.filePath("gbk")));
    // Written as escapes because the source file is UTF-8 and these bytes are not. The path is a
    // QByteArray throughout, as turning it into a QString and back could change it.
    const QByteArray data = dir + "/\xD1\xA7\xC9\xFA.csv";
    const QByteArray pdf = dir + "/\xB3\xC9\xBC\xA8.pdf";
    const QByteArray layoutDir = dir + "/\xB0\xE6\xCA\xBD";
    const QByteArray layout = layoutDir + "/\xD5\xC5\xC8\xFD.ini";
    QVERIFY(::mkdir(layoutDir.constData(), 0755) == 0);
    // Plain system calls, which take the name as bytes. The result is true only if the file
    // opened, every byte went out in one write and closing it succeeded.
    const auto write = [](const QByteArray &path, const QByteArray &bytes) {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const bool written =
            fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
        return ::close(fd) == 0 && written;
    };
    QVERIFY(write(data, Csv));
    QVERIFY(write(layout, TestSupport::readFile(m_dir.filePath("card.ini"))));

    const Ran ran =
        TestSupport::runBatchBytes({"print", "--layout", layout, "--data", data, "--pdf", pdf},
                                   batchEnvironment(m_dir.filePath("config")));
    QVERIFY2(ran.exitCode == 0, qPrintable(ran.describe()));
    // The PDF under the very bytes asked for, and nothing else new.
    QCOMPARE(nativeEntries(dir), (QList<QByteArray>{"\xB0\xE6\xCA\xBD", "\xB3\xC9\xBC\xA8.pdf",
                                                    "\xD1\xA7\xC9\xFA.csv"}));
    const QString readable = m_dir.filePath("gbk.pdf");
    // The helpers that read a PDF take a QString, so the file is first moved to a name one can
    // hold. That the move succeeds also shows the file was there under its GBK name.
    QVERIFY(::rename(pdf.constData(), QFile::encodeName(readable).constData()) == 0);
    QCOMPARE(namesOnPages(readable), (QStringList{"张三", "欧阳明月", "Li,"}));

    // A workbook, which the zip library opens by the name it is given.
    const QByteArray workbook = dir + "/\xC8\xD9\xD3\xFE.xlsx"; // 荣誉
    // The contents are a ready workbook of 200 records copied under a GBK name. It is paired with
    // the README's layout, whose fields it has, and not with card.ini.
    QVERIFY(write(workbook, TestSupport::dataFile("merge/honours-200.xlsx")));
    const Ran check = TestSupport::runBatchBytes(
        {"check", "--layout",
         QFile::encodeName(qEnvironmentVariable("VELMORA_DOCS") + "/certificate-fields.ini"),
         "--data", workbook},
        batchEnvironment(m_dir.filePath("config")));
    QVERIFY2(check.exitCode == 0, qPrintable(check.describe()));
    QCOMPARE(check.out, QStringLiteral("200 record(s) checked, 0 bad\n"));

    // The preview reads a scan and writes its picture by their bytes too:
    // 底图 (the scan) and 预览 (the picture).
    QImage blank(80, 50, QImage::Format_RGB32);
    blank.fill(Qt::yellow);
    blank.setDotsPerMeterX(11811);
    blank.setDotsPerMeterY(11811);
    const QString scanFile = m_dir.filePath("gbk-scan.png");
    QVERIFY(blank.save(scanFile));
    const QByteArray scan = dir + "/\xB5\xD7\xCD\xBC.png";
    const QByteArray picture = dir + "/\xD4\xA4\xC0\xC0.png";
    QVERIFY(write(scan, TestSupport::readFile(scanFile)));
    const Ran preview = TestSupport::runBatchBytes(
        {"preview", "--layout", layout, "--data", data, "--background", scan, "-o", picture},
        batchEnvironment(m_dir.filePath("config")));
    QVERIFY2(preview.exitCode == 0, qPrintable(preview.describe()));
    // The picture is found by its exact bytes in the listing, and is renamed afterwards so that
    // QImage can load it.
    QVERIFY(nativeEntries(dir).contains("\xD4\xA4\xC0\xC0.png"));
    const QString shown = m_dir.filePath("gbk-preview.png");
    QVERIFY(::rename(picture.constData(), QFile::encodeName(shown).constData()) == 0);
    QVERIFY(!QImage(shown).isNull());
}

void TestBatchE2e::nameThatIsNotUtf8IsShownWithItsBytesEscaped()
{
    const QByteArray missing = QFile::encodeName(m_dir.path()) + "/\xD5\xC5\xC8\xFD.csv";
    const Ran ran = TestSupport::runBatchBytes(
        {"check", "--layout", QFile::encodeName(m_dir.filePath("card.ini")), "--data", missing},
        batchEnvironment(m_dir.filePath("config")));
    QCOMPARE(ran.exitCode, 1);
    // Each byte that is not part of valid UTF-8 is shown as \x and two hexadecimal digits. The
    // user can then tell which file is meant, where replacement characters would make different
    // names look the same.
    QCOMPARE(ran.err, QStringLiteral("velmora-batch: Cannot open %1/\\xD5\\xC5\\xC8\\xFD.csv: No "
                                     "such file or directory\n")
                          .arg(m_dir.path()));
}

void TestBatchE2e::stoppedWhilePrintingOnAQueueLeavesNoFile_data()
{
    QTest::addColumn<int>("signal");
    // Ctrl+C cancels instead: ctrlCWhileTheDocumentIsWrittenPrintsNothing.
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP, the terminal closed") << int(SIGHUP);
}

void TestBatchE2e::stoppedWhilePrintingOnAQueueLeavesNoFile()
{
    QFETCH(int, signal);
    START_CUPS(cups);
    const QString data = manyRecordsIn(m_dir);
    // The document on its way to the queue is a temporary file: in a folder
    // of the test's own, to see what is left.
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    QProcessEnvironment env = batchEnvironment(m_dir.filePath("config"), cups.server());
    // TMPDIR moves the temporary files of the batch into a folder nothing else uses. Whatever is
    // found there afterwards is the batch's.
    env.insert("TMPDIR", tmp.path());
    TestSupport::BatchProcess batch({"print", "--layout",
                                     QFile::encodeName(m_dir.filePath("card.ini")), "--data",
                                     QFile::encodeName(data)},
                                    env);
    QVERIFY(batch.started());
    QVERIFY2(waitForDocument(tmp.path()), "no document was written");
    // The signal has to arrive while the document is being written. A batch that had already
    // finished would leave no file either, and the test would prove nothing.
    QVERIFY2(batch.running(), "the batch ended before it could be stopped halfway");
    batch.sendSignal(signal);
    QVERIFY(batch.waitForEnd(60000));
    // The process must end by the signal itself and not with an ordinary status, so that a shell
    // or service manager sees why it ended. The empty folder below shows that it cleaned up first.
    QVERIFY2(batch.signal() == signal, qPrintable(batch.describe()));
    QCOMPARE(TestSupport::entries(tmp.path()), QStringList());
    QVERIFY2(cups.waitIdle(), qPrintable(cups.error()));
    // The queue's file would exist if half a document had been sent on, so its absence, once the
    // server is idle, shows that nothing was printed.
    QVERIFY(!QFileInfo::exists(cups.jobFile()));
}

void TestBatchE2e::ctrlCWhileTheDocumentIsWrittenPrintsNothing()
{
    START_CUPS(cups);
    const QString data = manyRecordsIn(m_dir);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    QProcessEnvironment env = batchEnvironment(m_dir.filePath("config"), cups.server());
    env.insert("TMPDIR", tmp.path());
    TestSupport::BatchProcess batch({"print", "--layout",
                                     QFile::encodeName(m_dir.filePath("card.ini")), "--data",
                                     QFile::encodeName(data)},
                                    env);
    QVERIFY(batch.started());
    // Halfway through the one document, before anything is sent.
    QVERIFY2(waitForDocument(tmp.path()), "no document was written");
    QVERIFY2(batch.running(), "the batch ended before it could be stopped halfway");
    batch.sendSignal(SIGINT);
    // Ctrl+C does not end the batch at once: it still has to cancel the job on the server, write
    // its summary and remove its files, so the limit is generous.
    QVERIFY(batch.waitForEnd(120000));
    QVERIFY2(batch.exitCode() == 2, qPrintable(batch.describe()));
    // The end of standard error is compared, since progress or other messages may stand before it.
    // No page is counted as printed, although part of the document had been drawn.
    QVERIFY2(batch.err().endsWith("velmora-batch: Stopped by Ctrl+C: 0 of 20000 page(s) printed, "
                                  "the jobs still queued cancelled\n"),
             qPrintable(batch.describe()));
    QCOMPARE(TestSupport::entries(tmp.path()), QStringList());
    // What was drawn reached the server held, and was cancelled there.
    const QStringList lines = jobLines(batch.out());
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith("Job velmora-1: cancelled"), qPrintable(batch.describe()));
    // This is the server's word, spelt with one l, while the batch's own messages have
    // "cancelled". Both are checked, as saying that a job was cancelled does not make it so.
    QCOMPARE(cups.jobAttributes(1).value("job-state"), QStringLiteral("canceled"));
    QVERIFY2(cups.waitIdle(), qPrintable(cups.error()));
    QVERIFY(!QFileInfo::exists(cups.jobFile()));
}

void TestBatchE2e::ctrlCCancelsTheQueuedJobsOfAJobPerCard()
{
    START_CUPS(cups);
    // Every job waits on the queue until it is let go, as behind a slow
    // printer, so that Ctrl+C finds some printed and some queued.
    QVERIFY2(cups.run("lpadmin", {"-p", cups.queue(), "-o", "job-hold-until-default=indefinite"}),
             qPrintable(cups.error()));
    QByteArray csv = "姓名,奖项,日期,x\n";
    // Sixty jobs give time to stop the batch while it still waits for them. The names here have no
    // leading zero, so the first is 学生1.
    for (int n = 1; n <= 60; ++n)
        csv += "学生" + QByteArray::number(n) + ",一等奖,2024-06-30,40\n";
    TestSupport::writeFile(m_dir.filePath("sixty.csv"), csv);
    QTemporaryDir data;
    QVERIFY(data.isValid());
    QProcessEnvironment env = batchEnvironment(m_dir.filePath("config"), cups.server());
    env.insert("XDG_DATA_HOME", data.path());
    TestSupport::BatchProcess batch(
        {"print", "--layout", QFile::encodeName(m_dir.filePath("card.ini")), "--data",
         QFile::encodeName(m_dir.filePath("sixty.csv")), "--job-per-card"},
        env);
    QVERIFY(batch.started());
    // The first card printed, and two more queued behind it.
    const auto stateOf = [&](int id) { return cups.jobAttributes(id).value("job-state"); };
    // One limit of two minutes for both loops together. When it runs out the loops just end, and
    // the check of job 1's state fails the test.
    QDeadlineTimer deadline(120000);
    // Job 3 exists only after jobs 1 and 2 were sent, so at least two jobs are still held behind
    // the first when it is let go.
    while (stateOf(3).isEmpty() && !deadline.hasExpired())
        QThread::msleep(10);
    // Lets job 1 alone go; the hold set on the queue stays in force for the others. Exactly one
    // card can therefore be printed before the signal.
    QVERIFY2(cups.run("lp", {"-i", "velmora-1", "-H", "resume"}), qPrintable(cups.error()));
    while (stateOf(1) != "completed" && !deadline.hasExpired())
        QThread::msleep(10);
    QCOMPARE(stateOf(1), QStringLiteral("completed"));
    QVERIFY2(batch.running(), qPrintable(batch.describe()));
    batch.sendSignal(SIGINT);
    QVERIFY(batch.waitForEnd(120000));
    QVERIFY2(batch.exitCode() == 2, qPrintable(batch.describe()));
    QVERIFY2(batch.err().endsWith("velmora-batch: Stopped by Ctrl+C: 1 of 60 page(s) printed, the "
                                  "jobs still queued cancelled\n"),
             qPrintable(batch.describe()));

    // Each job it sent is said: the first printed, every other cancelled on
    // the server, and no job but those.
    const QStringList lines = jobLines(batch.out());
    // How many jobs were sent before the signal depends on the machine's speed, so just the lower
    // limit is fixed: the three that were waited for.
    QVERIFY2(lines.size() >= 3, qPrintable(batch.describe()));
    QCOMPARE(lines.first(), QStringLiteral("Job velmora-1: printed"));
    // On a new server the jobs are numbered from 1 in the order they were sent, so line index id -
    // 1 belongs to job id. Both the line and the server's own state have to say that the job was
    // cancelled.
    for (int id = 2; id <= int(lines.size()); ++id) {
        QVERIFY2(lines.at(id - 1).startsWith(QStringLiteral("Job velmora-%1: cancelled").arg(id)),
                 qPrintable(batch.describe()));
        QCOMPARE(stateOf(id), QStringLiteral("canceled"));
    }
    // The number after the last one reported is unknown to the server, so no job was sent without
    // being mentioned.
    QVERIFY(stateOf(int(lines.size()) + 1).isEmpty());
    // Nothing more comes out: the queue has nothing left to print.
    QVERIFY2(cups.waitIdle(), qPrintable(cups.error()));
    QCOMPARE(TestSupport::pdfWords(cups.jobFile()).size(), 1);
    QCOMPARE(namesOnPages(cups.jobFile()), QStringList{"学生1"});

    // The journal has the run: the first record out, the others to go on with.
    const Ran history = runBatch({"history"}, env);
    QVERIFY2(history.exitCode == 0, qPrintable(history.describe()));
    // One of 60 records was printed, which leaves 59, and they are named as the range 2–60 in the
    // form --records takes its numbers from. The reason for stopping is recorded with them.
    QVERIFY2(history.out.contains(QStringLiteral("  sixty.csv -> %1  records 1–60  59 not printed: "
                                                 "records 2–60 (Stopped by Ctrl+C")
                                      .arg(cups.queue())),
             qPrintable(history.out));
}

void TestBatchE2e::aWorkbookPrintsTheRowsItShows_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("checked");

    // The sheet holds 张三, 李四 hidden and 王五. No sheet is named on the command line, so the batch
    // has to use the one the workbook was left on.
    QTest::newRow("the sheet it was saved on, without its hidden and empty rows")
        << "roster.xlsx" << QStringList() << QStringList{"张三", "王五"}
        << "2 record(s) checked, 0 bad\n";
    QTest::newRow("--hidden-rows brings the hidden row back, and not the empty ones")
        << "roster.xlsx" << QStringList{"--hidden-rows"} << QStringList{"张三", "李四", "王五"}
        << "3 record(s) checked, 0 bad\n";
    // With 李四 hidden, 王五 is the second record although he is in row 5 of the sheet. Counting rows,
    // or counting the hidden one, would select something else.
    QTest::newRow("--records counts the records printed, not the sheet's rows")
        << "roster.xlsx" << QStringList{"--records", "2"} << QStringList{"王五"}
        << "1 record(s) checked, 0 bad\n";
    QTest::newRow("an .xls workbook: the sheet it was saved on, without its hidden and empty rows")
        << "roster.xls" << QStringList() << QStringList{"张三", "王五"}
        << "2 record(s) checked, 0 bad\n";
    QTest::newRow("an .xls workbook with --hidden-rows: the hidden row too, not the empty one")
        << "roster.xls" << QStringList{"--hidden-rows"} << QStringList{"张三", "李四", "王五"}
        << "3 record(s) checked, 0 bad\n";
}

void TestBatchE2e::aWorkbookPrintsTheRowsItShows()
{
    QFETCH(QString, file);
    QFETCH(QStringList, options);
    QFETCH(QStringList, names);
    QFETCH(QString, checked);

    const QString book = m_dir.filePath(file);
    // Written anew for each row by the builder the file's ending calls for, so no row depends on
    // another having run.
    TestSupport::writeFile(book, file.endsWith(QLatin1StringView(".xls")) ? rosterXlsWorkbook()
                                                                          : rosterWorkbook());
    const QProcessEnvironment env = batchEnvironment(m_dir.filePath("config"));
    const QStringList data =
        QStringList{"--layout", m_dir.filePath("card.ini"), "--data", book} + options;
    // The sheet is named on standard error by both commands, since the user did not choose it and
    // should see which one was taken.
    const QString sheetLine =
        QStringLiteral("velmora-batch: Records from the sheet \"名单\" of %1\n").arg(book);

    const Ran check = runBatch(QStringList{"check"} + data, env);
    QVERIFY2(check.exitCode == 0, qPrintable(check.describe()));
    QCOMPARE(check.out, checked);
    QVERIFY2(check.err.startsWith(sheetLine), qPrintable(check.err));

    const QString pdf = m_dir.filePath("roster.pdf");
    const Ran print = runBatch(QStringList{"print"} + data + QStringList{"--pdf", pdf}, env);
    QVERIFY2(print.exitCode == 0, qPrintable(print.describe()));
    QVERIFY2(print.err.startsWith(sheetLine), qPrintable(print.err));
    const QList<PdfPage> pages = TestSupport::pdfWords(pdf);
    // The number of pages is compared before the loop, which reads names by the same index and
    // would run past its end if there were more pages than names.
    QCOMPARE(pages.size(), names.size());
    for (qsizetype i = 0; i < pages.size(); ++i) {
        QStringList words;
        for (const auto &word : pages[i].words)
            words << word.text;
        // Looks for the name anywhere on the page: this test is about which rows are printed and
        // in what order, not about where the words stand.
        QVERIFY2(words.contains(names[i]), qPrintable(words.join(u' ')));
    }
}

void TestBatchE2e::anUnknownFieldNamesTheOtherSheets_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("a workbook") << "roster-sheets.xlsx";
    QTest::newRow("a workbook in the older .xls format") << "roster-sheets.xls";
}

void TestBatchE2e::anUnknownFieldNamesTheOtherSheets()
{
    QFETCH(QString, file);
    const QString book = m_dir.filePath(file);
    TestSupport::writeFile(book, file.endsWith(QLatin1StringView(".xls")) ? rosterXlsWorkbook()
                                                                          : rosterWorkbook());
    // 旧表 has the single field 名字, so none of the layout's fields can be found in it. Asking for it
    // by name also shows that --sheet overrides the sheet the workbook was left on.
    const Ran ran = runBatch(
        {"check", "--layout", m_dir.filePath("card.ini"), "--data", book, "--sheet", "旧表"},
        batchEnvironment(m_dir.filePath("config")));
    QCOMPARE(ran.exitCode, 1);
    QCOMPARE(ran.out, QString());
    // The line that names the sheet comes first even though the run then fails, so the complaint
    // about the field is read with the right sheet in mind.
    QCOMPARE(ran.err.split(u'\n').first(),
             QStringLiteral("velmora-batch: Records from the sheet \"旧表\" of %1").arg(book));
    QCOMPARE(ran.err.split(u'\n').at(1),
             QStringLiteral("velmora-batch: Unknown field {x} in line 2's X; the data's "
                            "fields are: 名字; they are the fields of the sheet \"旧表\"; --sheet "
                            "reads another (the sheets are: 旧表, 名单)"));
}

// Supplies main, which creates the application object and runs the slots. The .moc file is
// included below because the class with Q_OBJECT is declared in this source file and not in a
// header; without it the program does not link.
QTEST_MAIN(TestBatchE2e)
#include "test_batch_e2e.moc"
