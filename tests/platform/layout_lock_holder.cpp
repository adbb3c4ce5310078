// Takes the lock beside the layout file named last on its command line, as the
// main window does, and says "held" once it holds it, or "not held: " and
// why; then keeps it until it is killed or its input is closed. With
// --unprivileged it first gives up root, so that a folder's permissions bind
// it as they bind a user.
#include "LayoutLock.h"

#include <cstdio>
#include <cstring>
#include <grp.h>
#include <unistd.h>

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fputs("usage: layout_lock_holder [--unprivileged] LAYOUT\n", stderr);
        return 2;
    }
    const bool unprivileged = argc > 2 && std::strcmp(argv[1], "--unprivileged") == 0;
    // nobody's ids, whether or not the system names them.
    if (unprivileged && geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) {
        std::perror("layout_lock_holder: giving up root");
        return 2;
    }
    const LayoutLock lock(QString::fromLocal8Bit(argv[argc - 1]));
    if (lock.holds())
        std::puts("held");
    else
        std::printf("not held: %s\n", qPrintable(lock.error()));
    std::fflush(stdout);
    char c;
    while (read(STDIN_FILENO, &c, 1) > 0) {
    }
    return 0;
}
