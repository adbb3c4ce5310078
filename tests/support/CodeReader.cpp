#include "CodeReader.h"

#include <QProcess>

namespace TestSupport {

QStringList readCodes(const QString &png)
{
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), png});
    // A whole sheet at 600 dpi takes a while on a loaded machine.
    if (!zbar.waitForFinished(120000))
        return {QStringLiteral("zbarimg did not end")};
    QStringList codes =
        QString::fromUtf8(zbar.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    codes.sort();
    return codes;
}

} // namespace TestSupport
