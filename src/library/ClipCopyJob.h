#pragma once

#include "library/FileOutcome.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One clip file to copy: its path and the path of the copy.
struct CopyItem {
    std::string source;
    std::string target;
};

// How far a copy has come: files finished of all files, and the percentage of the bytes.
struct CopyProgress {
    int filesDone = 0;
    int files = 0;
    int percent = 0;
};

// The copy of the ticked clips, planned on the user-interface thread (the overwrite questions
// are answered by then: a declined file is no item but counts as kept) and run on any one thread.
// Cancel may come from another thread: the file being copied then stops at its next block and its
// temporary copy is removed; the files already copied stay.
class CClipCopyJob {
public:
    CClipCopyJob(std::vector<CopyItem> items, int kept);

    // Copies the items in order, making the target folders; progress(...) on the running thread
    // whenever the percentage (of the bytes the files hold when the run starts) or the count of
    // finished files changes.
    void Run(const std::function<void(const CopyProgress&)>& progress);
    void Cancel() { cancelled_ = true; }

    bool Cancelled() const { return cancelled_; }
    // After Run: every planned file (the kept ones as successes, the untried ones after a cancel
    // not at all), and the files really copied.
    const FileOutcome& Outcome() const { return outcome_; }
    int Copied() const { return copied_; }
    int Files() const { return static_cast<int>(items_.size()); }

private:
    bool CopyOne(const CopyItem& item, const std::function<bool(uint64_t)>& chunk);

    std::vector<CopyItem> items_;
    int kept_;
    std::atomic<bool> cancelled_{false};
    FileOutcome outcome_;
    int copied_ = 0;
};
