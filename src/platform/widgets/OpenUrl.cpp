#include "OpenUrl.h"

#include <QProcess>
#include <QStringList>
#include <utility>

namespace OpenUrl {

namespace {

Opener &currentOpener()
{
    static Opener opener;
    return opener;
}

} // namespace

void open(const QString &target)
{
    const Opener &opener = currentOpener();
    if (opener)
        opener(target);
    else
        startXdgOpen(target);
}

void startXdgOpen(const QString &target)
{
    // Whether a handler exists is the desktop's business, as with the shell's
    // open verb; a missing xdg-open is only worth a line on the console.
    if (!QProcess::startDetached(QStringLiteral("xdg-open"), QStringList{target}))
        qWarning("Could not start xdg-open");
}

Opener setOpener(Opener opener)
{
    return std::exchange(currentOpener(), std::move(opener));
}

} // namespace OpenUrl
