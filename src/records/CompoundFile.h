#pragma once

#include <QByteArrayView>
#include <QIODevice>
#include <QStringList>

// The container older Office documents are kept in: a small file system of
// storages and streams in fixed-size sectors. Office keeps a workbook saved
// with a password in one too, its package encrypted in a stream of its own.
namespace CompoundFile {

// The first eight bytes of every such file.
bool hasSignature(QByteArrayView head);
// The names of the storages and streams in its directory; none when the
// device holds no compound file, or one whose directory cannot be read.
QStringList entryNames(QIODevice &device);
// An OOXML package encrypted with a password ("EncryptedPackage" and
// "EncryptionInfo" in the root), which no reader can open without it.
bool isEncryptedPackage(QIODevice &device);

} // namespace CompoundFile
