#pragma once

#include "Exception.h"
#include "FuzzCheck.h"
#include "RecordSource.h"
#include "XmlEntryReader.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>

// What the XLSX and ODS fuzzers share: a way past the zip layer, and the
// properties every sheet read keeps.
namespace SheetFuzz {

inline quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void put16(QByteArray &out, quint32 v)
{
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}

inline void put32(QByteArray &out, quint32 v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// A zip archive of stored entries with right checksums, so that mutated XML
// reaches the parser instead of failing the zip layer's checks.
inline QByteArray storedZip(const QList<std::pair<QByteArray, QByteArray>> &entries)
{
    QByteArray out;
    QByteArray directory;
    for (const auto &[name, data] : entries) {
        const quint32 offset = quint32(out.size());
        const quint32 crc = crc32(data);
        QByteArray common;
        put16(common, 20);   // version needed
        put16(common, 0);    // flags
        put16(common, 0);    // stored
        put16(common, 0);    // time
        put16(common, 0x21); // date: 1980-01-01
        put32(common, crc);
        put32(common, quint32(data.size()));
        put32(common, quint32(data.size()));
        put16(common, quint32(name.size()));
        put16(common, 0); // extra field
        put32(out, 0x04034b50);
        out += common + name + data;
        put32(directory, 0x02014b50);
        put16(directory, 20); // version made by
        directory += common;
        put16(directory, 0); // comment
        put16(directory, 0); // disk
        put16(directory, 0); // internal attributes
        put32(directory, 0); // external attributes
        put32(directory, offset);
        directory += name;
    }
    const quint32 start = quint32(out.size());
    out += directory;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, quint32(entries.size()));
    put16(out, quint32(entries.size()));
    put32(out, quint32(directory.size()));
    put32(out, start);
    put16(out, 0);
    return out;
}

// The input's parts, split at lines "--part--".
inline QList<QByteArray> parts(const QByteArray &input)
{
    QList<QByteArray> out;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = input.indexOf("\n--part--\n", from);
        if (at < 0)
            break;
        out << input.mid(from, at - from);
        from = at + 10;
    }
    out << input.mid(from);
    return out;
}

// VELMORA_FUZZ_VERBOSE=1 says how each input ended, to see what a corpus reaches.
inline bool verbose()
{
    static const bool on = qEnvironmentVariableIsSet("VELMORA_FUZZ_VERBOSE");
    return on;
}

// Reads every record and checks what any sheet, good or bad, must give:
// a message naming the file, or a header of unique non-empty names and
// records of its width at growing rows.
inline void checkRead(const QString &name,
                      const std::function<std::unique_ptr<RecordSource>()> &open)
{
    try {
        const std::unique_ptr<RecordSource> source = open();
        const QStringList header = source->header();
        FUZZ_CHECK(!header.isEmpty(), QStringLiteral("no fields"));
        FUZZ_CHECK(QSet<QString>(header.begin(), header.end()).size() == header.size(),
                   header.join(u'|'));
        for (const QString &field : header)
            FUZZ_CHECK(!field.trimmed().isEmpty(), header.join(u'|'));
        qint64 line = source->dataLine();
        FUZZ_CHECK(line >= 1, QString::number(line));
        MergeRecord record;
        while (source->next(record)) {
            FUZZ_CHECK(
                record.size() == header.size(),
                QStringLiteral("%1 values, %2 fields").arg(record.size()).arg(header.size()));
            FUZZ_CHECK(source->dataLine() > line && source->dataLine() <= SheetLimits::MaxRows,
                       QStringLiteral("line %1 after %2").arg(source->dataLine()).arg(line));
            line = source->dataLine();
            for (const MergeValue &v : record) {
                FUZZ_CHECK(v.text.size() <= SheetLimits::MaxValueText,
                           FuzzCheck::show(v.text.left(40)));
                // A date's plain form starts with its day, a time's with its time.
                const QString plain = v.date.isValid() && v.kind == MergeValue::Kind::Time
                                          ? v.date.time().toString(QStringLiteral("hh:mm:ss"))
                                          : v.date.date().toString(QStringLiteral("yyyy-MM-dd"));
                FUZZ_CHECK(!v.date.isValid() || v.rawText().startsWith(plain),
                           FuzzCheck::show(v.rawText()));
            }
        }
        FUZZ_CHECK(!source->next(record), QStringLiteral("a record after the end"));
        if (verbose())
            std::fprintf(stderr, "  %lld fields, last line %lld\n", qint64(header.size()), line);
    } catch (const Exception &e) {
        if (verbose())
            std::fprintf(stderr, "  %s\n", e.what());
        FUZZ_CHECK(e.message().startsWith(name + u':') || e.message().startsWith(name + u','),
                   e.message());
    }
}

} // namespace SheetFuzz
