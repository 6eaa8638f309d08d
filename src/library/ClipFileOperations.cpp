#include "library/ClipLibrary.h"

#include "library/Utf8Text.h"
#include "parser/TextFormat.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Deletes the entry, giving it write permission first; a failed delete puts the permission
// bits back as they were. A symbolic link is removed itself: the file it names, which may lie
// outside the loaded tree, is never changed.
bool DeleteClipFile(const std::string& path)
{
    struct stat status {};
    const bool file = lstat(path.c_str(), &status) == 0 && !S_ISLNK(status.st_mode);
    if (file)
        ClearReadOnly(path);
    if (unlink(path.c_str()) == 0)
        return true;
    const int reason = errno;
    if (file)
        SetMode(path, status.st_mode & 07777);
    errno = reason;
    return false;
}

// The name with its 4th character replaced by "_".
std::string UnlockedName(const std::string& name)
{
    const std::vector<std::string> characters = SplitCharacters(name);
    if (characters.size() < 4)
        return name;
    const size_t at = characters[0].size() + characters[1].size() + characters[2].size();
    return name.substr(0, at) + "_" + name.substr(at + characters[3].size());
}

} // namespace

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
    if (!MarkCheckedGroups())
        return 0;
    FileOutcome result;
    int deleted = 0;
    for (auto g = groups_.rbegin(); g != groups_.rend(); ++g) {
        if (!g->isChecked)
            continue;
        for (int k = g->clipCount - 1; k >= 0; --k) {
            const size_t b = static_cast<size_t>(g->firstClip + k);
            if (!DeleteClipFile(ClipPath(static_cast<int>(b)))) {
                result.Fail(errno);
                continue;
            }
            result.Succeed();
            FollowRemovedClip(static_cast<int>(b));
            clips_.erase(clips_.begin() + static_cast<std::ptrdiff_t>(b));
            rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(b));
            ++deleted;
        }
    }
    if (deleted > 0) {
        groups_.clear();
        rows_.clear();
        ClearListViews();
        Regroup();
    }
    if (outcome)
        *outcome = result;
    return 1;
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

// Clears both locks of clip b; 0, or the system's error number of the step that failed.
int CClipLibrary::UnlockClip(int b)
{
    ClipEntry& clip = clips_[static_cast<size_t>(b)];
    int error = 0;
    if (clip.flags & ClipEntry::kReadOnlyLock) {
        if (ClearReadOnly(ClipPath(b)))
            clip.flags &= ~ClipEntry::kReadOnlyLock;
        else
            error = errno;
    }
    if (clip.flags & ClipEntry::kNameLock) {
        const std::string oldPath = ClipPath(b);
        const std::string newName = UnlockedName(clip.name);
        const std::string newPath =
            (std::filesystem::path(clip.rootFolder) / clip.subPath / newName).string();
        if (RenameNoReplace(oldPath, newPath)) {
            clip.name = newName;
            clip.flags &= ~ClipEntry::kNameLock;
            if (loadedClipPath_ == oldPath)
                loadedClipPath_ = newPath;
        } else if (error == 0) {
            error = errno;
        }
    }
    return error;
}

int CClipLibrary::UnlockChecked(FileOutcome* outcome)
{
    if (!MarkCheckedGroups())
        return 0;
    FileOutcome result;
    for (ClipGroup& g : groups_) {
        if (!g.isChecked)
            continue;
        g.lockFlags = 0;
        for (int k = 0; k < g.clipCount; ++k) {
            const int b = g.firstClip + k;
            const int error = UnlockClip(b);
            if (error == 0)
                result.Succeed();
            else
                result.Fail(error);
            const ClipEntry& clip = clips_[static_cast<size_t>(b)];
            g.lockFlags |= clip.flags;
        }
    }
    ClearListViews();
    FillLists();
    if (outcome)
        *outcome = result;
    return 1;
}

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
