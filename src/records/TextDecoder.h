#pragma once

#include <QByteArrayView>
#include <QString>
#include <memory>

// The bytes of a text file turned into text one piece at a time, stopping at
// the first bytes that are not text in the file's encoding, so that a reader
// can say on which line they are.
class TextDecoder
{
public:
    virtual ~TextDecoder() = default;

    // Appends the text of bytes to text. Bytes that end inside a character
    // wait for the next call. False at bytes that are not text in this
    // encoding: text then ends just before them, and nothing after them is
    // decoded. A byte-order mark is kept as U+FEFF.
    virtual bool decode(QByteArrayView bytes, QString &text) = 0;
    // True while the bytes so far end inside a character: at the end of the
    // file, a character cut short.
    virtual bool inCharacter() const = 0;

    // UTF-8 and UTF-16 (LE, BE) are decoded here; GBK, GB2312, CP936 and
    // GB18030 as GB18030, with byte 0x80 as the euro sign code page 936 has
    // there; any other name as glibc's iconv knows it. Null for a name no one
    // knows. Names are matched without regard to case.
    static std::unique_ptr<TextDecoder> forName(const QString &name);
};

// The encoding a file's first bytes show: "UTF-8", "UTF-16LE", "UTF-16BE",
// "UTF-32LE" or "UTF-32BE" by a byte-order mark; else "UTF-8" when the bytes
// are valid UTF-8; else "GB18030". atEnd says the prefix is the whole file:
// one that ends inside a character is "UTF-8" only when a character of more
// than one byte before it is, and its reader then says it is cut short.
struct DetectedEncoding
{
    QString name;
    bool byMark = false; // a byte-order mark says so, rather than the bytes' form
};
DetectedEncoding detectEncoding(QByteArrayView prefix, bool atEnd);
