/*
 * Reads recordings' tracks from the clips' files and puts them on the corrected clock. Nothing
 * here keeps a track: GroupTrack and RecordingOfClip read the GPS blocks again on each call, and
 * ReadTrack applies the offset afterwards. A new clock therefore means refilling the lists and
 * reading the displayed route again.
 */
#include "library/ClipLibrary.h"

#include "library/RecordingTrack.h"

namespace {

RecordingTrack ReadTrack(const CClipLibrary& library, const ClipGroup& group)
{
    RecordingTrack track = ReadRecordingTrack(library.Clips(), group, [&library](int32_t clip) {
        const ClipInfo& info = library.Clips()[static_cast<size_t>(clip)].info;
        return ReadTelemetryBlock(library.ClipPath(clip), info.gpsOffset, info.gpsSize);
    });
    ApplyClockOffset(track, library.Clock());
    return track;
}

} // namespace

RecordingTrack CClipLibrary::GroupTrack(int group) const
{
    if (group < 0 || static_cast<size_t>(group) >= groups_.size())
        return {};
    return ReadTrack(*this, groups_[static_cast<size_t>(group)]);
}

int CClipLibrary::GroupOfClip(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= rows_.size())
        return -1;
    return rows_[static_cast<size_t>(index)].group;
}

// A clip listed without grouping (the list as made by hand) is a recording of its own.
RecordingTrack CClipLibrary::RecordingOfClip(int index) const
{
    const int group = GroupOfClip(index);
    if (group >= 0)
        return GroupTrack(group);
    // The index goes straight into clips_ when the block is read, so it must name a listed clip.
    return ReadTrack(*this, ClipGroup{.number = -1, .firstClip = index, .clipCount = 1});
}

void CClipLibrary::SetClock(const ClockOffset& clock)
{
    if (clock == clock_)
        return;
    // Stored before the rebuilding below, because ReadTrack takes its offset from here.
    clock_ = clock;
    if (!groups_.empty()) {
        ClearListViews();
        FillLists();
    }
    if (routeView_.Shown() && BlocksBelongTo(currentClip_)) {
        routeView_.Forget();
        ShowRecordingRoute(currentClip_);
    }
}

void CClipLibrary::SetRouteStyle(RouteColour colour, const std::string& speedUnit)
{
    routeView_.SetStyle(colour, speedUnit);
}

