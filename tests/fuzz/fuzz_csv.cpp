// The CSV reader on any bytes: it gives records or an error, never anything
// else; how the file is cut into reads changes nothing, not even the message;
// and records it gave, written out again as CSV, read back the same.
//
// The first byte picks the delimiter and the encoding given, the second the
// size of the small reads; the rest is the file.
#include "CsvSource.h"
#include "Exception.h"
#include "FuzzCheck.h"

#include <QBuffer>
#include <cstdint>
#include <memory>

namespace {

// Everything compared between two reads of the same bytes. `records` and `lines` run in parallel,
// and an error leaves what was read before it in place, so equality also covers how far a failing
// read got.
struct Outcome
{
    QStringList header;
    QList<QStringList> records;
    QList<qint64> lines;
    QString error;

    friend bool operator==(const Outcome &, const Outcome &) = default;
};

// Turns an `Exception` into part of the outcome; anything else thrown leaves this function and
// ends the run, as does a failed check, which aborts rather than throws.
Outcome read(const QByteArray &bytes, QChar delimiter, const QString &encoding, qsizetype chunkSize)
{
    Outcome outcome;
    auto buffer = std::make_unique<QBuffer>();
    // QBuffer ignores `setData` while it is open, so the bytes go in first.
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    try {
        CsvSource source(std::move(buffer), QStringLiteral("fuzz.csv"), delimiter, encoding,
                         chunkSize);
        outcome.header = source.header();
        FUZZ_CHECK(!outcome.header.isEmpty(), QStringLiteral("a source without fields"));
        MergeRecord record;
        while (source.next(record)) {
            FUZZ_CHECK(record.size() == outcome.header.size(),
                       QStringLiteral("%1 values for %2 fields")
                           .arg(record.size())
                           .arg(outcome.header.size()));
            FUZZ_CHECK(source.dataLine() > (outcome.lines.isEmpty() ? 1 : outcome.lines.last()),
                       QStringLiteral("record at line %1 after line %2")
                           .arg(source.dataLine())
                           .arg(outcome.lines.isEmpty() ? 1 : outcome.lines.last()));
            QStringList texts;
            for (const MergeValue &value : record)
                texts.append(value.text);
            outcome.records.append(texts);
            outcome.lines.append(source.dataLine());
        }
    } catch (const Exception &e) {
        outcome.error = e.message();
        FUZZ_CHECK(!outcome.error.isEmpty(), QStringLiteral("an error without a message"));
    }
    return outcome;
}

QString quoted(const QString &value)
{
    // Quoting every value lets delimiters and line breaks inside it stand as they are; only quotes
    // need doubling, so a"b becomes "a""b". The copy is needed because `replace` edits in place.
    return u'"' + QString(value).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QByteArray written(const Outcome &outcome, QChar delimiter)
{
    QString text;
    const auto line = [&](const QStringList &values) {
        for (qsizetype i = 0; i < values.size(); ++i) {
            if (i > 0)
                text += delimiter;
            text += quoted(values.at(i));
        }
        text += u'\n';
    };
    line(outcome.header);
    for (const QStringList &record : outcome.records)
        line(record);
    return text.toUtf8();
}

// Used only for failure messages. `value(i)` yields 0 instead of asserting if there is no line for
// a record.
QString show(const Outcome &outcome)
{
    QString text = FuzzCheck::show(outcome.header.join(u'|')) + u'\n';
    for (qsizetype i = 0; i < outcome.records.size(); ++i)
        text += QStringLiteral("%1: %2\n")
                    .arg(outcome.lines.value(i))
                    .arg(FuzzCheck::show(outcome.records.at(i).join(u'|')));
    return text + outcome.error;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Both control bytes must exist before they are read; this also covers a null pointer with
    // size 0.
    if (size < 2)
        return 0;
    static const QChar delimiters[] = {u',', u'\t', u';'};
    static const QString encodings[] = {QString(), QStringLiteral("UTF-16LE"),
                                        QStringLiteral("GBK"), QStringLiteral("UTF-8")};
    const QChar delimiter = delimiters[data[0] % 3];
    // Dividing by 3 first makes this choice independent of the delimiter: a first byte of 7 gives
    // tab (7 % 3 = 1) and GBK (7 / 3 = 2).
    const QString encoding = encodings[(data[0] / 3) % 4];
    // Ranges from 1 to 16, never 0: a byte of 15 gives 16, and 16 gives 1 again.
    const qsizetype chunkSize = 1 + data[1] % 16;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));

    const Outcome whole = read(bytes, delimiter, encoding, CsvSource::DefaultChunkSize);
    const Outcome pieces = read(bytes, delimiter, encoding, chunkSize);
    FUZZ_CHECK(whole == pieces, QStringLiteral("in one read:\n%1\nin reads of %2 bytes:\n%3")
                                    .arg(show(whole))
                                    .arg(chunkSize)
                                    .arg(show(pieces)));

    if (whole.error.isEmpty()) {
        const QByteArray again = written(whole, delimiter);
        Outcome back = read(again, delimiter, QStringLiteral("UTF-8"), chunkSize);
        // Compared field by field because `lines` may differ: the rewritten text need not put a
        // record on its former line.
        FUZZ_CHECK(
            back.error.isEmpty() && back.header == whole.header && back.records == whole.records,
            QStringLiteral("read:\n%1\nwritten and read back:\n%2").arg(show(whole), show(back)));
    }
    return 0;
}
