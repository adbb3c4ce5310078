#pragma once

#include <QString>
#include <QStringList>

namespace TestSupport {

// What zbarimg reads on the picture, one symbol an entry as TYPE:value, in
// sorted order so that a page's codes compare whatever order they are found
// in; {"zbarimg did not end"} when it hangs.
QStringList readCodes(const QString &png);

} // namespace TestSupport
