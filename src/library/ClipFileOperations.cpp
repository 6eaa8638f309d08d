/*
 * Carries out delete, unlock and copy for the ticked groups. For delete and unlock, PlanFileTasks
 * turns the ticks into tasks, a CClipFileJob works on the files, and TakeFileJob brings the
 * results back into the clips, groups and lists. Tasks name clips by index, so the clip list must
 * not change between planning and taking back. PlanCopy and CheckedFiles only read the clips and
 * their totals.
 */
#include "library/ClipLibrary.h"

#include <algorithm>
#include <filesystem>

// Copies the ticks from the list view into the groups, where row j stands for group j. The later
// loops use this stored state, so it must be refreshed before each plan. Without a list, no group
// counts as ticked.
bool CClipLibrary::MarkCheckedGroups()
{
    bool any = false;
    for (size_t j = 0; j < groups_.size(); ++j) {
        groups_[j].isChecked = groupList_ && groupList_->IsRowChecked(static_cast<int>(j)) ? 1 : 0;
        any = any || groups_[j].isChecked;
    }
    return any;
}

int CClipLibrary::DeleteChecked(FileOutcome* outcome)
{
    return RunFileJobHere(ClipFileAction::Delete, outcome);
}

int CClipLibrary::UnlockChecked(FileOutcome* outcome)
{
    return RunFileJobHere(ClipFileAction::Unlock, outcome);
}

// Plans, runs and takes back in one blocking call. The result is 0 only when nothing is ticked;
// files that failed still give 1 and show up in outcome.
int CClipLibrary::RunFileJobHere(ClipFileAction action, FileOutcome* outcome)
{
    std::vector<ClipFileTask> tasks;
    if (!PlanFileTasks(action, tasks))
        return 0;
    CClipFileJob job(action, std::move(tasks));
    job.Run({});
    TakeFileJob(job, outcome);
    return 1;
}

// A delete goes from the last clip to the first, so that the results can be taken back by
// erasing entries in the order of the tasks.
bool CClipLibrary::PlanFileTasks(ClipFileAction action, std::vector<ClipFileTask>& tasks)
{
    tasks.clear();
    if (!MarkCheckedGroups())
        return false;
    for (const ClipGroup& g : groups_) {
        if (!g.isChecked)
            continue;
        for (int k = 0; k < g.clipCount; ++k) {
            const int b = g.firstClip + k;
            const ClipEntry& clip = clips_[static_cast<size_t>(b)];
            ClipFileTask task{b, ClipPath(b), clip.flags, {}, {}};
            if (action == ClipFileAction::Unlock) {
                task.unlockedName = UnlockedName(clip.name);
                task.unlockedPath =
                    (std::filesystem::path(clip.rootFolder) / clip.subPath / task.unlockedName)
                        .string();
            }
            tasks.push_back(std::move(task));
        }
    }
    // Ticked clips 0, 1, 2, 5 and 6 become 6, 5, 2, 1, 0: erasing 6 leaves the indexes of those
    // still to come valid.
    if (action == ClipFileAction::Delete)
        std::reverse(tasks.begin(), tasks.end());
    return true;
}

void CClipLibrary::TakeFileJob(const CClipFileJob& job, FileOutcome* outcome)
{
    FileOutcome result;
    for (const ClipFileResult& r : job.Results()) {
        if (r.error == 0)
            result.Succeed();
        else
            result.Fail(r.error);
    }
    if (job.Action() == ClipFileAction::Delete)
        TakeDeleted(job);
    else
        TakeUnlocked(job);
    if (outcome)
        *outcome = result;
}

void CClipLibrary::TakeDeleted(const CClipFileJob& job)
{
    int deleted = 0;
    // Results may be fewer than tasks after a cancel, so their count bounds the loop; entry i of
    // both belongs to the same file. A file that could not be deleted stays listed.
    for (size_t i = 0; i < job.Results().size(); ++i) {
        if (job.Results()[i].error != 0)
            continue;
        const int b = job.Tasks()[i].clip;
        FollowRemovedClip(b);
        clips_.erase(clips_.begin() + b);
        rows_.erase(rows_.begin() + b);
        ++deleted;
    }
    // Group numbers and row indexes are stale once an entry is gone, so everything is built again.
    // The views are emptied first because FillLists only adds rows.
    if (deleted > 0) {
        groups_.clear();
        rows_.clear();
        ClearListViews();
        Regroup();
    }
}

// The current clip keeps pointing at its own entry when entry removed goes: one down when an
// earlier entry goes, none (-1) when it goes itself.
void CClipLibrary::FollowRemovedClip(int removed)
{
    if (currentClip_ == removed)
        currentClip_ = -1;
    else if (currentClip_ > removed)
        --currentClip_;
}

void CClipLibrary::TakeUnlocked(const CClipFileJob& job)
{
    for (size_t i = 0; i < job.Results().size(); ++i) {
        const ClipFileTask& task = job.Tasks()[i];
        const ClipFileResult& r = job.Results()[i];
        ClipEntry& clip = clips_[static_cast<size_t>(task.clip)];
        // Taken even when the task failed: the read-only lock may be gone although the rename did
        // not work.
        clip.flags = r.flags;
        if (r.renamed) {
            clip.name = task.unlockedName;
            // The loaded blocks are recognised by path, so the path must follow the rename or
            // BlocksBelongTo would deny them.
            if (loadedClipPath_ == task.path)
                loadedClipPath_ = task.unlockedPath;
        }
    }
    for (ClipGroup& g : groups_) {
        if (!g.isChecked)
            continue;
        // Rebuilt from zero, since or-ing flags together can add a lock but not remove one. The
        // ticks are still those stored when the tasks were planned.
        g.lockFlags = 0;
        for (int k = 0; k < g.clipCount; ++k)
            g.lockFlags |= clips_[static_cast<size_t>(g.firstClip + k)].flags;
    }
    ClearListViews();
    FillLists();
}

// Returns 0 only when nothing is ticked; 1 may come with an empty list when every existing target
// is kept.
int CClipLibrary::PlanCopy(const std::string& destination, std::vector<CopyItem>& items,
                           int& kept)
{
    items.clear();
    kept = 0;
    if (!MarkCheckedGroups())
        return 0;
    for (const ClipGroup& g : groups_) {
        if (!g.isChecked)
            continue;
        for (int k = 0; k < g.clipCount; ++k) {
            const int b = g.firstClip + k;
            const ClipEntry& clip = clips_[static_cast<size_t>(b)];
            const std::string target =
                (std::filesystem::path(destination) / clip.subPath / clip.name).string();
            std::error_code error;
            // symlink_status looks at the link itself, so a link whose file is gone still counts
            // as an existing target.
            const bool exists = std::filesystem::exists(std::filesystem::symlink_status(target, error));
            // Without an owner to ask, an existing file is kept.
            if (exists && !(owner_ && owner_->ConfirmOverwrite(target)))
                ++kept;
            else
                items.push_back({ClipPath(b), target});
        }
    }
    return 1;
}

// Adds up the totals stored in the groups, without asking the disk.
bool CClipLibrary::CheckedFiles(int& files, uint64_t& bytes)
{
    files = 0;
    bytes = 0;
    if (!MarkCheckedGroups())
        return false;
    for (const ClipGroup& g : groups_) {
        if (g.isChecked) {
            files += g.clipCount;
            bytes += g.totalBytes;
        }
    }
    return true;
}
