#pragma once

#include <QString>
#include <functional>

// The desktop's open action: hands a target (a web address, a mailto: link)
// to the user's default handler for its scheme. The request is fire and
// forget, like the shell's open verb: it does not wait for the handler and
// does not report whether the handler could serve the target.
namespace OpenUrl {

using Opener = std::function<void(const QString &target)>;

// Hands the target to the current opener: xdg-open unless a test replaced it.
void open(const QString &target);

// Starts `xdg-open <target>` detached, with the target unchanged as its one
// argument and no shell in between, so that no character of it is interpreted.
void startXdgOpen(const QString &target);

// Replaces the opener for the rest of the run, or until the next call; an
// empty function restores xdg-open. Returns the opener it replaced.
Opener setOpener(Opener opener);

// Replaces the opener while it lives, so a test never reaches the real desktop.
class ScopedOpener
{
public:
    explicit ScopedOpener(Opener opener) : m_previous(setOpener(std::move(opener))) {}
    ~ScopedOpener() { setOpener(std::move(m_previous)); }
    ScopedOpener(const ScopedOpener &) = delete;
    ScopedOpener &operator=(const ScopedOpener &) = delete;

private:
    Opener m_previous;
};

} // namespace OpenUrl
