#pragma once

#include <QProcess>
#include <QRect>
#include <QStringList>
#include <QString>
#include <filesystem>
#include <set>
#include <string>

// The real viewer program, started as its own process, and its window as the X server lists it.

struct XWindow {
    QString id;
    QRect geometry;
};

// The viewer's top-level window (its title, shown at 800 x 560 or larger), or an empty id.
XWindow FindViewerWindow();

// Waits until the started viewer's window is listed; an empty id when the program ended first
// or the wait timed out.
XWindow WaitForViewerWindow(const QProcess& viewer);

// Starts the built velmor-viewer with these options on path (none when empty) with this
// process's environment (the journey's HOME, XDG folders and VELMOR_VLC_ARGS) on the X display,
// not offscreen.
void StartViewerProgram(QProcess& viewer, const std::filesystem::path& path,
                        const QStringList& options = {});

// The names of the files a process has open (libVLC keeps the playing files open).
std::set<std::string> OpenFileNames(qint64 pid);
