#pragma once

#include <QByteArrayView>
#include <QIODevice>
#include <QStringList>
#include <memory>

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
// Whether the root storage holds a stream of this name (in any case).
bool hasStream(QIODevice &device, const QString &name);
// A stream of the root storage, read from device as it is asked for (which
// must outlive it); nullptr when the device holds no compound file or its
// root no such stream. A stream whose sectors cannot be followed to its end
// throws Exception "fileName: the file is damaged (...)".
std::unique_ptr<QIODevice> openStream(QIODevice &device, const QString &name,
                                      const QString &fileName);

} // namespace CompoundFile
