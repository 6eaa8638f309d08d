#pragma once

#include "app/BackgroundWork.h"

#include <atomic>
#include <memory>

class CClipLibrary;

// The recordings' figures of the listed clips, worked out on a thread of their own once the lists
// are filled, so that filling them never waits for every clip's GPS block. Each recording's
// result goes back to the library as soon as it is known; a new filling stops the work for the
// last one, whose late results the library drops.
class CFiguresWork {
public:
    explicit CFiguresWork(CClipLibrary& library) : library_(library) {}

    // Stops the running work and starts the work the library's lists want now (if any).
    void Restart();
    bool Running() const { return work_.Running(); }

private:
    CClipLibrary& library_;
    CBackgroundWork work_;
};
