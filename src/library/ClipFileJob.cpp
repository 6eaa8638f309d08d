#include "library/ClipFileJob.h"

#include "library/ClipEntry.h"
#include "library/FileSystem.h"
#include "library/Utf8Text.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Deletes the entry, giving it write permission first; a failed delete puts the permission
// bits back as they were. A symbolic link is removed itself: the file it names, which may lie
// outside the loaded tree, is never changed.
ClipFileResult DeleteClipFile(const ClipFileTask& task)
{
    ClipFileResult result;
    result.flags = task.flags;
    struct stat status {};
    const bool file = lstat(task.path.c_str(), &status) == 0 && !S_ISLNK(status.st_mode);
    if (file)
        ClearReadOnly(task.path);
    if (unlink(task.path.c_str()) == 0)
        return result;
    result.error = errno;
    if (file)
        SetMode(task.path, status.st_mode & 07777);
    return result;
}

// Clears both locks; the error is that of the first step that failed.
ClipFileResult UnlockClipFile(const ClipFileTask& task)
{
    ClipFileResult result;
    result.flags = task.flags;
    if (result.flags & ClipEntry::kReadOnlyLock) {
        if (ClearReadOnly(task.path))
            result.flags &= ~ClipEntry::kReadOnlyLock;
        else
            result.error = errno;
    }
    if (result.flags & ClipEntry::kNameLock) {
        if (RenameNoReplace(task.path, task.unlockedPath)) {
            result.renamed = true;
            result.flags &= ~ClipEntry::kNameLock;
        } else if (result.error == 0) {
            result.error = errno;
        }
    }
    return result;
}

} // namespace

CClipFileJob::CClipFileJob(ClipFileAction action, std::vector<ClipFileTask> tasks)
    : action_(action), tasks_(std::move(tasks))
{
}

void CClipFileJob::Run(const std::function<void(int, int)>& progress)
{
    const int total = static_cast<int>(tasks_.size());
    for (const ClipFileTask& task : tasks_) {
        if (cancelled_)
            break;
        results_.push_back(action_ == ClipFileAction::Delete ? DeleteClipFile(task)
                                                             : UnlockClipFile(task));
        if (progress)
            progress(static_cast<int>(results_.size()), total);
    }
}

std::string UnlockedName(const std::string& name)
{
    const std::vector<std::string> characters = SplitCharacters(name);
    if (characters.size() < 4)
        return name;
    const size_t at = characters[0].size() + characters[1].size() + characters[2].size();
    return name.substr(0, at) + "_" + name.substr(at + characters[3].size());
}
