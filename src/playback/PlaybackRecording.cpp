#include "playback/PlaybackControl.h"

#include "library/ClipLibrary.h"
#include "library/RecordingTrack.h"
#include "playback/MessageNumbers.h"

#include <algorithm>
#include <cstdlib>

// Seeks on the timeline of the current clip's recording: the recording bar and Shift+arrows.

void CPlaybackControl::SeekRecording(double offsetSeconds)
{
    if (ListEmpty())
        return;
    const RecordingTrack& track = library_.ShownRecording();
    std::int64_t inClipMs = 0;
    const int clip = track.ClipAt(offsetSeconds, library_.Clips(), &inClipMs);
    if (!ValidClip(clip))
        return;
    if (startSeek_ && openPending_) {
        // A bar start is under way: a drag within its clip moves where it will play from.
        if (startSeek_->clip == clip)
            startSeek_->ms = inClipMs;
        return;
    }
    if (openPending_)
        return;
    const bool current = track.ReadClipFor(library_.CurrentClip(), library_.Clips()) == clip;
    const bool runs = front_.player.IsPlaying() || front_.player.IsPaused();
    if (current && runs) {
        SeekTo(inClipMs);
        return;
    }
    BeginListStart(UM_FILE_ACTIVATE, clip);
    if (listStartIndex_ == clip)
        startSeek_ = StartSeek{clip, inClipMs};
}

void CPlaybackControl::SeekRecordingBy(std::int64_t deltaMs)
{
    if (ListEmpty() || library_.ShownRecording().clips.empty())
        return;
    const double offset = RecordingPlayOffset() + static_cast<double>(deltaMs) / 1000.0;
    SeekRecording(std::clamp(offset, 0.0, library_.ShownRecording().totalSeconds));
}

bool CPlaybackControl::JumpToEvent(const std::vector<RecordingEvent>& events, bool forward)
{
    if (ListEmpty() || library_.ShownRecording().clips.empty())
        return false;
    const std::optional<double> target = EventJumpTarget(events, RecordingPlayOffset(), forward);
    if (!target)
        return false;
    // Play first: starting play drops a pending seek, the seek must come after it.
    if (front_.player.IsLoaded() && !front_.player.IsPlaying())
        TogglePlay();
    SeekRecording(*target);
    return true;
}

double CPlaybackControl::RecordingPlayOffset() const
{
    const RecordingTrack& track = library_.ShownRecording();
    if (startSeek_)
        return track.OffsetOfClip(startSeek_->clip, library_.Clips()) +
               static_cast<double>(startSeek_->ms) / 1000.0;
    const std::int64_t pending = seekTargetMs_;
    const std::int64_t time =
        pending != 0 ? pending : (front_.player.IsLoaded() ? front_.player.GetTime() : 0);
    return track.OffsetOfClip(library_.CurrentClip(), library_.Clips()) +
           static_cast<double>(std::max<std::int64_t>(time, 0)) / 1000.0;
}

// At the first time of a clip started from the bar: the seek to where the bar was clicked.
bool CPlaybackControl::TakeStartSeek(std::int64_t timeMs)
{
    if (!startSeek_)
        return false;
    const StartSeek wanted = *startSeek_;
    startSeek_.reset();
    if (wanted.clip != library_.CurrentClip() || wanted.ms <= 0 ||
        std::llabs(wanted.ms - timeMs) < 50)
        return false;
    SeekTo(wanted.ms);
    return true;
}
