#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <memory>

class QFile;

// File names as the system holds them: bytes, which are UTF-8 nearly always
// but not always (a name from a Windows share or an old zip archive may be
// GBK). Qt decodes such bytes to U+FFFD and loses them, so a file named that
// way could be neither opened nor written. Here a byte that is no part of
// valid UTF-8 becomes the lone surrogate U+DC00 + byte, as Gbk keeps bytes it
// cannot decode, and turns back into that very byte: toNative(fromNative(b))
// == b for any bytes b. Such a name must reach the system through toNative,
// never through QFile or QFileInfo, which would encode it lossily.
namespace FilePath {

QString fromNative(const QByteArray &bytes);
QByteArray toNative(const QString &name);

// Text for a message or a terminal: every byte kept as a surrogate written
// \xNN, so the user sees which name is meant and the line stays valid UTF-8.
QString shown(const QString &text);

// main()'s arguments, each by fromNative.
QStringList arguments(int argc, const char *const *argv);

// The name made absolute against the working folder and cleaned of "." and
// "..", without touching the disk; kept bytes stay as they are.
QString absolute(const QString &name);

// Whether two names are one file: by the file itself (device and inode) when
// both exist, so another path, a symbolic link or a hard link to it counts;
// else by the cleaned absolute names.
bool sameFile(const QString &a, const QString &b);

// Opens the file by its bytes (ReadOnly, possibly Unbuffered); nullptr when
// it cannot be opened, with error then saying why in the system's words.
std::unique_ptr<QFile> openForReading(const QString &name, QIODevice::OpenMode mode,
                                      QString &error);

// The system's words for an errno value ("No space left on device").
QString errorText(int error);

} // namespace FilePath
