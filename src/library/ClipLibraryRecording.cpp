#include "library/ClipLibrary.h"

#include "library/RecordingTrack.h"

RecordingTrack CClipLibrary::GroupTrack(int group) const
{
    if (group < 0 || static_cast<size_t>(group) >= groups_.size())
        return {};
    return ReadRecordingTrack(clips_, groups_[static_cast<size_t>(group)], [this](int32_t clip) {
        const ClipInfo& info = clips_[static_cast<size_t>(clip)].info;
        return ReadTelemetryBlock(ClipPath(clip), info.gpsOffset, info.gpsSize);
    });
}
