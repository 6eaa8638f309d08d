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
    return ReadTrack(*this, ClipGroup{.number = -1, .firstClip = index, .clipCount = 1});
}

FiguresJob CClipLibrary::FiguresJobForLists() const
{
    FiguresJob job;
    job.filling = filling_;
    job.clock = clock_;
    if (!groupList_ || !groupList_->ShowsGroupFigures() || groups_.empty())
        return job;
    job.clips = clips_;
    job.groups = groups_;
    job.paths.reserve(clips_.size());
    for (size_t i = 0; i < clips_.size(); ++i)
        job.paths.push_back(ClipPath(static_cast<int>(i)));
    return job;
}

void CClipLibrary::AcceptFigures(GroupFigures result)
{
    const size_t group = static_cast<size_t>(result.group);
    if (result.filling != filling_ || result.group < 0 || group >= groups_.size())
        return;
    if (groupList_)
        groupList_->SetGroupFigures(result.group, result.figures);
    if (knownTracks_.size() < groups_.size())
        knownTracks_.resize(groups_.size());
    knownTracks_[group] = std::move(result.track);
}

void CClipLibrary::ForgetFigures()
{
    ++filling_;
    knownTracks_.clear();
}

// The track of listed clip index's recording: the one the figures were worked out from, when they
// have come, else read now.
RecordingTrack CClipLibrary::TrackOfClip(int index) const
{
    const int group = GroupOfClip(index);
    if (group >= 0 && static_cast<size_t>(group) < knownTracks_.size() &&
        knownTracks_[static_cast<size_t>(group)].group == group)
        return knownTracks_[static_cast<size_t>(group)];
    return RecordingOfClip(index);
}

void CClipLibrary::SetClock(const ClockOffset& clock)
{
    if (clock == clock_)
        return;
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

