#pragma once

#include "app/BackgroundWork.h"

#include <chrono>
#include <functional>

class ILibraryOwner;

// What runs on the window's background thread; the status board names it.
enum class WorkKind { Load, Copy, Delete, Unlock };

// The one piece of long work the window runs at a time: loading a disk or folder tree, copying,
// deleting or unlocking the ticked clips. The work runs on a thread of its own and only touches
// files and its own plain results; the window goes on repainting, and playback of the current
// clip may go on. While it runs, opening a source, the list activations and the file commands
// are refused (they would read or change the list the work reads from or fills): the caller
// asks RefuseWhileBusy, which says on the status board what runs.
class CLongWork {
public:
    // uncoverLoadBoard: takes away what covers the board while a load runs (the front video
    // surface, a native window that counts the files there).
    CLongWork(ILibraryOwner& owner, std::function<void()> uncoverLoadBoard)
        : owner_(owner), uncoverLoadBoard_(std::move(uncoverLoadBoard))
    {
    }

    bool Running() const { return work_.Running(); }
    // Runs work on the background thread (false while other work runs); cancel asks it to stop,
    // finished runs on this thread once it has returned and the board is hidden.
    bool Start(WorkKind kind, std::function<void()> work, std::function<void()> cancel,
               std::function<void()> finished);
    // Runs step on this thread soon; callable from the work's thread.
    void Post(std::function<void()> step) { work_.Post(std::move(step)); }
    // True at most every few hundredths of a second: the work posts its progress no oftener.
    // Called on the work's thread only.
    bool ProgressDue();

    // How far the work has come: done of total files (a load counts the files examined and
    // has no total) and the percentage. A copy, a delete and an unlock show it on the status
    // board; a load counts on the front video pane and, once something was refused, on the
    // board instead.
    void ShowProgress(int done, int total, int percent);
    bool RefuseWhileBusy();
    // Escape while the board shows: a copy stops after removing the file it was writing; other
    // work is not stopped by hand (false).
    bool CancelByUser();
    // The window closes: the work is cancelled and waited for, and reports nothing.
    void Abandon() { work_.Abandon(); }

private:
    void ShowBoard();

    ILibraryOwner& owner_;
    std::function<void()> uncoverLoadBoard_;
    CBackgroundWork work_;
    WorkKind kind_ = WorkKind::Load;
    int done_ = 0;
    int total_ = 0;
    int percent_ = 0;
    // Whether a command was refused during this work (the board then says so).
    bool refused_ = false;
    std::chrono::steady_clock::time_point lastProgress_;
};
