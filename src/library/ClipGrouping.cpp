/*
 * Splits the ordered clip list into recordings and shows the result. Regroup marks the clips that
 * start a group, BuildGroups turns the marks into groups and rows, and FillLists writes both to
 * the views. A group's number is its index in groups_, and a clip's index is its row, so the
 * highlight code can use them interchangeably. The current clip and group are kept here too, and
 * are marked again after a refill.
 */
#include "library/ClipLibrary.h"

#include "library/ListCells.h"

namespace {

// Front and rear files of one recording start within 2 s of each other; consecutive clips_ of
// a recording start within 2 s of the moment the previous one ends.
bool StartsNewGroup(const ClipInfo& previous, const ClipInfo& clip)
{
    if (previous.startTime != 0 && clip.startTime != 0) {
        // Starts of 100 and 101 are one moment seen by two cameras. An unknown start (0) skips
        // this test, or two clips without a time would pass as a pair.
        const int64_t fromStart = clip.startTime - previous.startTime;
        if (fromStart >= -2 && fromStart <= 2)
            return false;
    }
    // A clip from 100 lasting 60 s is continued by one starting at 161 (gap 1), but not by one
    // starting at 163 (gap 3).
    const int64_t gap = clip.startTime - (previous.startTime + previous.duration);
    return gap < -2 || gap > 2;
}

} // namespace

void CClipLibrary::Regroup()
{
    // The groups may change: the route shown stays on the map until a clip is selected, which
    // reads its recording anew.
    routeView_.Forget();
    groups_.clear();
    rows_.clear();
    if (!clips_.empty())
        clips_[0].groupStart = 1;
    for (size_t i = 1; i < clips_.size(); ++i) {
        if (StartsNewGroup(clips_[i - 1].info, clips_[i].info))
            clips_[i].groupStart = 1;
    }
    BuildGroups();
    FillLists();
}

void CClipLibrary::BuildGroups()
{
    // The group being filled. It is stored when the next start appears, and the last one after the
    // loop. Starts at clips 0 and 3 of 5 give group 0 with three clips and group 1 with two.
    ClipGroup group;
    for (size_t i = 0; i < clips_.size(); ++i) {
        const ClipEntry& clip = clips_[i];
        if (clip.groupStart) {
            if (i > 0)
                groups_.push_back(group);
            group = ClipGroup{};
            // Taken after the previous group was stored, which keeps number equal to index.
            group.number = static_cast<int32_t>(groups_.size());
            group.firstClip = static_cast<int32_t>(i);
        }
        // Must come before clipCount grows: the count so far is the clip's zero-based place in its
        // group.
        rows_.push_back(ClipRow{group.number, group.clipCount, static_cast<int32_t>(i)});
        group.clipCount += 1;
        group.totalBytes += clip.info.fileSize;
        group.totalDurationMs += clip.info.durationMs;
        group.lockFlags |= clip.flags;
    }
    if (!clips_.empty())
        groups_.push_back(group);
}

void CClipLibrary::FillLists()
{
    // Only adds rows, so a refill needs the views emptied beforehand.
    if (groupList_) {
        for (const ClipGroup& g : groups_) {
            const ClipInfo& first = clips_[static_cast<size_t>(g.firstClip)].info;
            groupList_->AddGroupRow(g.number, ResolutionName(first.width, first.height),
                                    g.totalDurationMs, g.totalBytes, g.lockFlags,
                                    clock_.Apply(first.startTime));
        }
        // The figures need each group's track, so they are worked out only while the list shows
        // them.
        for (size_t g = 0; groupList_->ShowsGroupFigures() && g < groups_.size(); ++g) {
            const int number = groups_[g].number;
            groupList_->SetGroupFigures(number, ComputeRecordingFigures(GroupTrack(number)));
        }
    }
    if (fileList_) {
        for (const ClipRow& r : rows_) {
            const ClipEntry& clip = clips_[static_cast<size_t>(r.clip)];
            fileList_->AddClipRow(r.group, r.indexInGroup, clip.FolderText(), clip.name,
                                  clip.info.durationMs, clip.info.fileSize, clip.flags,
                                  clock_.Apply(clip.info.startTime));
        }
    }
    // New rows carry no mark: the current clip, when it is still listed, is marked again.
    if (currentClip_ >= 0 && static_cast<size_t>(currentClip_) < rows_.size()) {
        FindCurrentGroup();
        SetHighlights(true, true);
    }
}

int CClipLibrary::FindCurrentGroup()
{
    currentGroup_ = -1;
    if (currentClip_ == -1)
        return -1;
    // Groups follow each other without holes, so the first one ending beyond the clip holds it:
    // with ends at 3 and 5, clip 3 is in group 1.
    for (const ClipGroup& g : groups_) {
        if (currentClip_ < g.firstClip + g.clipCount) {
            currentGroup_ = g.number;
            return currentGroup_;
        }
    }
    return -1;
}

// Works on the current clip and group, so the old marks must be switched off before either
// changes; an index of -1 is skipped.
void CClipLibrary::SetHighlights(bool on, bool scroll)
{
    if (groupList_ && currentGroup_ >= 0) {
        groupList_->SetRowHighlight(currentGroup_, on);
        if (scroll)
            groupList_->EnsureRowVisible(currentGroup_);
    }
    if (fileList_ && currentClip_ >= 0) {
        fileList_->SetRowHighlight(currentClip_, on);
        if (scroll)
            fileList_->EnsureRowVisible(currentClip_);
    }
}

int CClipLibrary::MarkCurrentClip(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= rows_.size())
        return 0;
    // The order matters: unmark the old rows, move the indexes, then mark the new ones.
    SetHighlights(false, false);
    currentClip_ = index;
    FindCurrentGroup();
    SetHighlights(true, true);
    return 1;
}

int CClipLibrary::MarkCurrentGroup(int group)
{
    if (group < 0 || static_cast<size_t>(group) >= groups_.size())
        return 0;
    if (groups_[static_cast<size_t>(group)].clipCount <= 0)
        return 0;
    SetHighlights(false, false);
    currentGroup_ = group;
    // Choosing a group makes its first clip current, which is why an empty group is refused above.
    currentClip_ = groups_[static_cast<size_t>(group)].firstClip;
    SetHighlights(true, false);
    return 1;
}
