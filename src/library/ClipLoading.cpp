#include "library/ClipLibrary.h"

#include <algorithm>

int CClipLibrary::LoadSource(const std::string& root, const std::string& fileName)
{
    Clear();
    if (gsensorCurve_)
        gsensorCurve_->RepaintNow();
    const auto progress = [this](int32_t filesSeen) {
        if (progressView_) {
            progressView_->SetBusyNumber(filesSeen);
            progressView_->RepaintNow();
        }
    };
    return TakeSource(ScanSource(root, fileName, progress));
}

int CClipLibrary::TakeSource(SourceScan scan)
{
    clips_ = std::move(scan.clips);
    groups_.clear();
    rows_.clear();
    currentClip_ = -1;
    readProblems_ = std::move(scan.readProblems);
    filesSeen_ = scan.filesSeen;
    if (!scan.found)
        return 0;
    if (!clips_.empty()) {
        SortClips();
        Regroup();
    }
    return 1;
}

// By start time; equal times by full path, so that the order does not depend on the order of
// the directory listing and a front file comes before its rear file.
void CClipLibrary::SortClips()
{
    struct Key {
        int64_t startTime;
        std::string path;
        size_t index;
    };
    std::vector<Key> keys;
    keys.reserve(clips_.size());
    for (size_t i = 0; i < clips_.size(); ++i)
        keys.push_back({clips_[i].info.startTime, ClipPath(static_cast<int>(i)), i});
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        return a.startTime != b.startTime ? a.startTime < b.startTime : a.path < b.path;
    });
    std::vector<ClipEntry> sorted;
    sorted.reserve(clips_.size());
    for (const Key& key : keys)
        sorted.push_back(std::move(clips_[key.index]));
    clips_ = std::move(sorted);
}
