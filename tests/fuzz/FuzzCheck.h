#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// A broken property ends the run at once, so that libFuzzer keeps the input
// and the replay test fails on it.
#define FUZZ_CHECK(condition, ...)                                                                 \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "property broken: %s\n  %s\n", #condition,                        \
                         QString(__VA_ARGS__).toUtf8().constData());                               \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

namespace FuzzCheck {

// Text in a form that shows every code unit, for the failure message.
inline QString show(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u < 0x7F && u != '\\')
            out += c;
        else
            out += QStringLiteral("\\u%1").arg(unsigned(u), 4, 16, QLatin1Char('0'));
    }
    return out;
}

// Bytes taken two at a time as UTF-16 code units, in the machine's order; an
// odd last byte is left out. Copied, since fuzz input need not be aligned.
inline QString utf16Text(const uint8_t *data, size_t size)
{
    QString text(qsizetype(size / 2), Qt::Uninitialized);
    if (size >= 2)
        std::memcpy(text.data(), data, size / 2 * 2);
    return text;
}

inline QString show(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}

} // namespace FuzzCheck
