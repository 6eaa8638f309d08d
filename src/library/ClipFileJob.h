#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

// What a file command does to each ticked clip file.
enum class ClipFileAction { Delete, Unlock };

// One listed clip file for a delete or an unlock, planned on the user-interface thread.
struct ClipFileTask {
    int clip = -1;             // its index in the list when planned
    std::string path;
    int flags = 0;             // the locks it had (ClipEntry::kNameLock | kReadOnlyLock)
    std::string unlockedName;  // its name with the name lock cleared (unlock)
    std::string unlockedPath;  // its path under that name (unlock)
};

// What became of one file.
struct ClipFileResult {
    int error = 0;         // 0, or the system's error number of the step that failed
    int flags = 0;         // the locks it has now (unlock)
    bool renamed = false;  // it now has its unlocked name
};

// A delete or an unlock of planned clip files, run on any one thread: only the files are
// touched; the library takes the results back on its own thread. A delete removes a symbolic
// link itself, never the file it names, and gives a read-only file write permission first (put
// back when the delete fails). An unlock clears the read-only permission and renames a file
// with a name lock, never over an existing name. Cancel may come from another thread: the run
// stops before its next file.
class CClipFileJob {
public:
    CClipFileJob(ClipFileAction action, std::vector<ClipFileTask> tasks);

    // progress(done, total) after each file, on the running thread.
    void Run(const std::function<void(int, int)>& progress);
    void Cancel() { cancelled_ = true; }

    ClipFileAction Action() const { return action_; }
    bool Cancelled() const { return cancelled_; }
    const std::vector<ClipFileTask>& Tasks() const { return tasks_; }
    // After Run: the results of the files tried, in the order of the tasks (fewer than the tasks
    // after a cancel).
    const std::vector<ClipFileResult>& Results() const { return results_; }

private:
    ClipFileAction action_;
    std::vector<ClipFileTask> tasks_;
    std::vector<ClipFileResult> results_;
    std::atomic<bool> cancelled_{false};
};

// The name with its 4th character replaced by "_".
std::string UnlockedName(const std::string& name);
