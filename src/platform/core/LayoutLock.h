#pragma once

#include <QString>

// The sign that a main window is open on a layout file, for the programs that
// write that file too: a main window writes its whole layout when it closes,
// over whatever they wrote meanwhile.
//
// It is an flock on an empty file beside the layout, the layout's name with
// ".lock" added (velmini.lock beside velmini). The main window holds it from
// before it reads the layout until after it has written it back, and the
// kernel lets go of it when the process ends, however it ends; so it does not
// matter what the program is called. The lock is shared: two main windows on
// one file both hold it, and it is taken while either is open.
class LayoutLock
{
public:
    // Takes the lock for a layout file, named as ProfileFile takes it; creates
    // the lock file (and the folder, as the save would) but never the layout.
    // Never throws: the window works without the lock, and error() says why
    // it has none (a read-only folder without a lock file in it, say).
    explicit LayoutLock(const QString &layoutFile);
    ~LayoutLock();
    LayoutLock(const LayoutLock &) = delete;
    LayoutLock &operator=(const LayoutLock &) = delete;

    bool holds() const { return m_fd >= 0; }
    const QString &error() const { return m_error; }

    // Whether a main window is open on this layout file now: whether some
    // process, this one included, holds its lock. Creates nothing. Throws
    // Exception when the lock file is there but cannot be tried.
    static bool isTaken(const QString &layoutFile);

    // The lock file of a layout file: beside the file itself, with links
    // followed, so that every name of one layout finds the same lock.
    static QString lockFileFor(const QString &layoutFile);

private:
    int m_fd = -1;
    QString m_error;
};
