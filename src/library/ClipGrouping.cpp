#include "library/ClipLibrary.h"

#include "library/ListCells.h"

namespace {

// Front and rear files of one recording start within 2 s of each other; consecutive clips of
// a recording start within 2 s of the moment the previous one ends.
bool StartsNewGroup(const ClipInfo& previous, const ClipInfo& clip)
{
    if (previous.startTime != 0 && clip.startTime != 0) {
        const int64_t fromStart = clip.startTime - previous.startTime;
        if (fromStart >= -2 && fromStart <= 2)
            return false;
    }
    const int64_t gap = clip.startTime - (previous.startTime + previous.duration);
    return gap < -2 || gap > 2;
}

} // namespace

int CClipLibrary::Regroup()
{
    groups.clear();
    rows.clear();
    if (!clips.empty())
        clips[0].groupStart = 1;
    for (size_t i = 1; i < clips.size(); ++i) {
        if (StartsNewGroup(clips[i - 1].info, clips[i].info))
            clips[i].groupStart = 1;
    }
    BuildGroups();
    FillLists();
    return 1;
}

int CClipLibrary::BuildGroups()
{
    ClipGroup group;
    for (size_t i = 0; i < clips.size(); ++i) {
        const ClipEntry& clip = clips[i];
        if (clip.groupStart) {
            if (i > 0)
                groups.push_back(group);
            group = ClipGroup{};
            group.number = static_cast<int32_t>(groups.size());
            group.firstClip = static_cast<int32_t>(i);
        }
        rows.push_back(ClipRow{group.number, group.clipCount, static_cast<int32_t>(i)});
        group.clipCount += 1;
        group.totalBytes += clip.info.fileSize;
        group.totalDurationMs += clip.info.durationMs;
        group.lockFlags |= clip.flags;
    }
    if (!clips.empty())
        groups.push_back(group);
    return 1;
}

int CClipLibrary::FillLists()
{
    if (groupList_) {
        for (const ClipGroup& g : groups) {
            const ClipInfo& first = clips[static_cast<size_t>(g.firstClip)].info;
            groupList_->AddGroupRow(g.number, ResolutionName(first.width, first.height),
                                    g.totalDurationMs, g.totalBytes, g.lockFlags, first.startTime);
        }
    }
    if (fileList_) {
        for (const ClipRow& r : rows) {
            const ClipEntry& clip = clips[static_cast<size_t>(r.clip)];
            fileList_->AddClipRow(r.group, r.indexInGroup, clip.FolderText(), clip.name,
                                  clip.info.durationMs, clip.info.fileSize, clip.flags,
                                  clip.info.startTime);
        }
    }
    return 1;
}

int CClipLibrary::FindCurrentGroup()
{
    currentGroup = -1;
    if (currentClip == -1)
        return -1;
    for (const ClipGroup& g : groups) {
        if (currentClip < g.firstClip + g.clipCount) {
            currentGroup = g.number;
            return currentGroup;
        }
    }
    return -1;
}

void CClipLibrary::SetHighlights(bool on, bool scroll)
{
    if (groupList_ && currentGroup >= 0) {
        groupList_->SetRowHighlight(currentGroup, on);
        if (scroll)
            groupList_->EnsureRowVisible(currentGroup);
    }
    if (fileList_ && currentClip >= 0) {
        fileList_->SetRowHighlight(currentClip, on);
        if (scroll)
            fileList_->EnsureRowVisible(currentClip);
    }
}

int CClipLibrary::MarkCurrentClip(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= rows.size())
        return 0;
    SetHighlights(false, false);
    currentClip = index;
    FindCurrentGroup();
    SetHighlights(true, true);
    return 1;
}

int CClipLibrary::MarkCurrentGroup(int group)
{
    if (group < 0 || static_cast<size_t>(group) >= groups.size())
        return 0;
    if (groups[static_cast<size_t>(group)].clipCount <= 0)
        return 0;
    SetHighlights(false, false);
    currentGroup = group;
    currentClip = groups[static_cast<size_t>(group)].firstClip;
    SetHighlights(true, false);
    return 1;
}
