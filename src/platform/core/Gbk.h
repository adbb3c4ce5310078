#pragma once

#include <QByteArray>
#include <QString>

// GBK (code page 936) text, as the settings file and the printer hold it.
//
// Nothing is lost in either direction: a byte that does not start a valid
// character decodes to the lone surrogate U+DC00 + byte, which encodes back to
// that very byte, so encode(decode(b)) == b for any bytes b. A character that
// GBK cannot hold is encoded in its GB18030 form, and such a sequence decodes
// back to the character.
namespace Gbk {

QString decode(const QByteArray &bytes);
QByteArray encode(const QString &text);

} // namespace Gbk
