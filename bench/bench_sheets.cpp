// Reading a sheet of 100,000 records, XLSX and ODS: records per second.
//   bench_sheets [benchmark options]      the figures
//   bench_sheets --peak xlsx|ods          one read, then its records, time and the
//                                         process's peak resident memory
//   bench_sheets --write DIR              the two files, to profile a read with
//                                         BENCH_SHEETS_DIR=DIR bench_sheets --peak xlsx
// The files are written at start into a temporary folder: six columns of
// text, numbers, dates and booleans, like a class list with grades.
#include "OdsSource.h"
#include "RecordSource.h"
#include "XlsxSource.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <zip.h>

namespace {

// Data records only, without the header row. Both writers produce this many and readAll insists on
// getting them back, so one constant keeps the files, the check and the rates in step.
constexpr int Records = 100000;

// Writes the entries in list order, over whatever archive is at path. Any failure aborts the
// program, as there is nothing to measure without the file.
void writeZip(const QString &path, const QList<std::pair<const char *, QByteArray>> &entries)
{
    int error = 0;
    zip_t *archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        std::abort();
    for (const auto &[name, data] : entries) {
        // The last argument, 0, leaves the memory with the caller: libzip neither copies nor frees
        // it, and reads it only when the archive is closed. The caller's list keeps the arrays
        // alive until then.
        zip_source_t *source = zip_source_buffer(archive, data.constData(), data.size(), 0);
        if (!source || zip_file_add(archive, name, source, ZIP_FL_OVERWRITE) < 0)
            std::abort();
    }
    if (zip_close(archive) != 0) // the buffers must live until here
        std::abort();
}

QByteArray name(int i)
{
    return "Student " + QByteArray::number(i) + " 学生";
}

// Builds the sheet and its string table side by side in memory, then zips them with the few small
// parts that lead a reader to them. Names are shared strings and notes are inline ones, so a read
// goes through both kinds of text cell.
void writeXlsx(const QString &path)
{
    const QByteArray rels = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    // These two entries take indexes 0 and 1, which the header cells A1 and B1 refer to. The names
    // must follow them in record order.
    QByteArray strings = "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                         "<si><t>Name</t></si><si><t>Class</t></si>";
    QByteArray sheet = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/"
                       "main\"><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
                       "<c r=\"B1\" t=\"s\"><v>1</v></c><c r=\"C1\" t=\"inlineStr\"><is><t>Score"
                       "</t></is></c><c r=\"D1\" t=\"inlineStr\"><is><t>Born</t></is></c>"
                       "<c r=\"E1\" t=\"inlineStr\"><is><t>Passed</t></is></c><c r=\"F1\" "
                       "t=\"inlineStr\"><is><t>Note</t></is></c></row>";
    for (int i = 0; i < Records; ++i) {
        // Rows count from 1 and the header has the first, so record 0 is in row 2 and the last,
        // 99999, in row 100001.
        const QByteArray r = QByteArray::number(i + 2);
        strings += "<si><t>" + name(i) + "</t></si>";
        // The name cell holds an index into the string table: i + 2, because two header strings
        // come first. The score runs from 50 to 99.9 in tenths: for i = 14, 518 % 500 is 18, which
        // gives 51.8. The birth date is a day serial, and s="1" picks the second cell format
        // below, without which it would be a plain number. Serial 36000 is 24 July 1998, the day
        // writeOds starts from.
        sheet += "<row r=\"" + r + "\"><c r=\"A" + r + "\" t=\"s\"><v>" +
                 QByteArray::number(i + 2) + "</v></c><c r=\"B" + r + "\"><v>" +
                 QByteArray::number(i % 40 + 1) + "</v></c><c r=\"C" + r + "\"><v>" +
                 QByteArray::number(50 + (i * 37 % 500) / 10.0) + "</v></c><c r=\"D" + r +
                 "\" s=\"1\"><v>" + QByteArray::number(36000 + i % 3650) + "</v></c><c r=\"E" + r +
                 "\" t=\"b\"><v>" + QByteArray::number(i % 2) + "</v></c><c r=\"F" + r +
                 "\" t=\"inlineStr\"><is><t>note " + QByteArray::number(i) + "</t></is></c></row>";
    }
    strings += "</sst>";
    sheet += "</sheetData></worksheet>";
    // A reader finds the sheet by following relationships: the package's to the workbook, then the
    // workbook's rId1 to sheet1.xml. The ids and targets must agree across these parts. In the
    // styles, format 0 is general and format 1 uses the built-in date format 14.
    writeZip(path,
             {{"[Content_Types].xml", "<Types/>"},
              {"_rels/.rels", "<Relationships><Relationship Id=\"rId1\" Type=\"" + rels +
                                  "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
              {"xl/workbook.xml", "<workbook xmlns:r=\"" + rels +
                                      "\"><sheets><sheet name=\"Grades\" sheetId=\"1\" "
                                      "r:id=\"rId1\"/></sheets></workbook>"},
              {"xl/_rels/workbook.xml.rels",
               "<Relationships><Relationship Id=\"rId1\" Type=\"" + rels +
                   "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" "
                   "Type=\"" +
                   rels +
                   "/sharedStrings\" Target=\"sharedStrings.xml\"/><Relationship Id=\"rId3\" "
                   "Type=\"" +
                   rels + "/styles\" Target=\"styles.xml\"/></Relationships>"},
              {"xl/styles.xml", "<styleSheet><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/>"
                                "</cellXfs></styleSheet>"},
              {"xl/sharedStrings.xml", strings},
              {"xl/worksheets/sheet1.xml", sheet}});
}

// Writes the same records as writeXlsx, value for value, so that the two formats can be compared.
// A change to a formula in one belongs in the other too.
void writeOds(const QString &path)
{
    // The text goes into the XML as it is, so it must hold no markup characters such as & or <.
    const auto text = [](const QByteArray &t) {
        return "<table:table-cell office:value-type=\"string\"><text:p>" + t +
               "</text:p></table:table-cell>";
    };
    QByteArray content =
        "<office:document-content "
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body>"
        "<office:spreadsheet><table:table table:name=\"Grades\"><table:table-row>" +
        text("Name") + text("Class") + text("Score") + text("Born") + text("Passed") +
        text("Note") + "</table:table-row>";
    for (int i = 0; i < Records; ++i) {
        const QByteArray score = QByteArray::number(50 + (i * 37 % 500) / 10.0);
        const QByteArray born =
            QDate(1998, 7, 24).addDays(i % 3650).toString(Qt::ISODate).toLatin1();
        // Number, date and boolean cells carry their value twice, as OpenDocument does: typed in
        // an attribute, and as the text shown in the paragraph.
        content += "<table:table-row>" + text(name(i)) +
                   "<table:table-cell office:value-type=\"float\" office:value=\"" +
                   QByteArray::number(i % 40 + 1) + "\"><text:p>" + QByteArray::number(i % 40 + 1) +
                   "</text:p></table:table-cell><table:table-cell office:value-type=\"float\" "
                   "office:value=\"" +
                   score + "\"><text:p>" + score +
                   "</text:p></table:table-cell><table:table-cell office:value-type=\"date\" "
                   "office:date-value=\"" +
                   born + "\"><text:p>" + born +
                   "</text:p></table:table-cell><table:table-cell office:value-type=\"boolean\" "
                   "office:boolean-value=\"" +
                   (i % 2 ? "true" : "false") + "\"><text:p>" + (i % 2 ? "TRUE" : "FALSE") +
                   "</text:p></table:table-cell>" + text("note " + QByteArray::number(i)) +
                   "</table:table-row>";
    }
    // One repeated empty row fills the sheet to its end: 1 header, 100,000 records and 948,575
    // more make 1,048,576 rows. The source must yield no records for them, or the count in readAll
    // would be wrong.
    content += "<table:table-row table:number-rows-repeated=\"948575\"><table:table-cell "
               "table:number-columns-repeated=\"1024\"/></table:table-row></table:table>"
               "</office:spreadsheet></office:body></office:document-content>";
    // The mimetype entry comes first, where OpenDocument expects it, and writeZip keeps that
    // order.
    writeZip(path, {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                    {"content.xml", content}});
}

struct Files
{
    // Declared before the two paths because their initialisers use it. Its destructor removes the
    // folder with the files.
    QTemporaryDir dir;
    QString xlsx = dir.filePath(QStringLiteral("grades.xlsx"));
    QString ods = dir.filePath(QStringLiteral("grades.ods"));
    Files()
    {
        writeXlsx(xlsx);
        writeOds(ods);
    }
};

// Writes both files at the first call and hands out the same ones afterwards, until the program
// exits. The --write and --peak modes never call it, so they don't pay for it.
const Files &files()
{
    static const Files f;
    return f;
}

// One whole read, from opening the source to its last record, with a single MergeRecord reused
// throughout. Any kind other than "ods" reads the XLSX file.
qint64 readAll(const QString &kind)
{
    const std::unique_ptr<RecordSource> source = kind == QLatin1StringView("ods")
                                                     ? openOdsSource(files().ods, {})
                                                     : openXlsxSource(files().xlsx, {});
    MergeRecord record;
    qint64 n = 0;
    while (source->next(record))
        ++n;
    // A short or long read would make the records per second meaningless, so it ends the run.
    if (n != Records)
        std::abort();
    return n;
}

void BM_ReadXlsx(benchmark::State &state)
{
    // Called for its effect: without it the first timed iteration would also write the two files.
    files();
    for (auto _ : state)
        benchmark::DoNotOptimize(readAll(QStringLiteral("xlsx")));
    state.SetItemsProcessed(state.iterations() * Records);
}
BENCHMARK(BM_ReadXlsx)->Unit(benchmark::kMillisecond);

void BM_ReadOds(benchmark::State &state)
{
    files();
    for (auto _ : state)
        benchmark::DoNotOptimize(readAll(QStringLiteral("ods")));
    state.SetItemsProcessed(state.iterations() * Records);
}
BENCHMARK(BM_ReadOds)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The two modes of this program's own are handled before the benchmark library sees the
    // arguments. Either word without exactly one argument after it falls through to the
    // benchmarks.
    if (argc == 3 && std::strcmp(argv[1], "--write") == 0) {
        writeXlsx(QFile::decodeName(argv[2]) + QStringLiteral("/grades.xlsx"));
        writeOds(QFile::decodeName(argv[2]) + QStringLiteral("/grades.ods"));
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--peak") == 0) {
        const QString kind = QString::fromLatin1(argv[2]);
        // The files are written by a child, so that its buffers do not count.
        if (qEnvironmentVariableIsEmpty("BENCH_SHEETS_DIR")) {
            // This process only writes the files and runs the program again with the same kind.
            // The folder is a local of this block, so it outlasts the child, which std::system
            // waits for.
            QTemporaryDir dir;
            writeXlsx(dir.filePath(QStringLiteral("grades.xlsx")));
            writeOds(dir.filePath(QStringLiteral("grades.ods")));
            // Must be set before the child starts: finding it, the child skips this block and does
            // the read. Otherwise it would write files and start a child of its own.
            qputenv("BENCH_SHEETS_DIR", QFile::encodeName(dir.path()));
            const QByteArray command = QByteArray(argv[0]) + " --peak " + argv[2];
            return std::system(command.constData()) == 0 ? 0 : 1;
        }
        const QString dir = qEnvironmentVariable("BENCH_SHEETS_DIR");
        const QString file =
            dir + (kind == QLatin1StringView("ods") ? "/grades.ods" : "/grades.xlsx");
        QElapsedTimer timer;
        // Started before the source is opened, so that work done in opening counts towards the
        // time.
        timer.start();
        const std::unique_ptr<RecordSource> source =
            kind == QLatin1StringView("ods") ? openOdsSource(file, {}) : openXlsxSource(file, {});
        MergeRecord record;
        qint64 n = 0;
        while (source->next(record))
            ++n;
        const qint64 ms = timer.elapsed();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        // The time is taken as at least 1 ms, so that a very short read doesn't divide by zero.
        // For example, 100,000 records in 2,500 ms print as 40,000 records/s. Linux gives
        // ru_maxrss in KiB already, while the file size is divided down to it.
        std::printf(
            "%s: %lld records in %lld ms (%.0f records/s), file %lld KiB, peak RSS %ld KiB\n",
            argv[2], n, ms, n * 1000.0 / std::max<qint64>(ms, 1), QFile(file).size() / 1024,
            usage.ru_maxrss);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
