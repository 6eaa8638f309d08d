/*
 * Steps the paused pair by single frames and brings the rear picture back after its player is
 * re-created for mirroring. A step computes its own target time instead of asking the player,
 * sends both players there and shows the telemetry of that time. The target stays in stepTimeMs_,
 * which the next step and a mirror change go on from.
 */
#include "playback/PlaybackControl.h"

#include "library/ClipLibrary.h"

#include <algorithm>
#include <cmath>

namespace {

// A video whose frame rate libVLC does not tell is stepped at this rate.
constexpr double kFallbackFramesPerSecond = 30.0;

} // namespace

void CPlaybackControl::StepFrame(FrameStep step)
{
    if (ListEmpty() || !front_.player.IsLoaded() || !front_.showsPicture)
        return;
    double fps = front_.player.FramesPerSecond();
    if (fps <= 0)
        fps = kFallbackFramesPerSecond;
    const std::int64_t base = StepBase(fps);
    for (PlayerSlot* slot : {&front_, &rear_}) {
        slot->holdAtFirstPicture = false;
        if (slot->player.IsLoaded() && slot->player.IsPlaying())
            slot->player.Pause();
    }
    // Counting in whole frames keeps rounding from adding up: at 30 fps a base of 1000 ms is frame
    // 30, forward gives 31 and 1033 ms, and from 1033 ms the next is 32 and 1067 ms.
    const std::int64_t frame =
        std::llround(static_cast<double>(base) * fps / 1000.0) + (step == FrameStep::Forward ? 1 : -1);
    // A step back from frame 0 stays at 0.
    std::int64_t target = std::llround(static_cast<double>(std::max<std::int64_t>(frame, 0)) * 1000.0 / fps);
    const std::int64_t length = front_.player.GetLength();
    if (length > 1)
        target = std::min(target, length - 1);
    const bool rear = rear_.player.IsLoaded() && rear_.showsPicture;
    if (step == FrameStep::Forward && !seekedWhilePaused_) {
        front_.player.NextFrame();
        if (rear)
            rear_.player.NextFrame();
    } else {
        front_.player.SetTime(target);
        if (rear)
            rear_.player.SetTime(target);
        seekedWhilePaused_ = true;
    }
    stepTimeMs_ = target;
    library_.RedrawDrivenPath(static_cast<std::uint32_t>(target));
    std::optional<int> slider;
    // In thousandths of the clip: 1033 ms of 60000 gives 17. Without a known length the slider is
    // left out.
    if (length > 0)
        slider = static_cast<int>(std::clamp<std::int64_t>(target * 1000 / length, 0, 1000));
    ShowTelemetryAt(target, slider);
}

// A seek still waiting for its timer goes to the players first, so the step starts from it.
std::int64_t CPlaybackControl::StepBase(double framesPerSecond)
{
    if (stepTimeMs_)
        return *stepTimeMs_;
    // Copied before ApplySeek, since the target is pending only until then.
    const std::int64_t pending = seekTargetMs_;
    if (pending != 0) {
        ApplySeek();
        return pending;
    }
    const double frames = std::round(static_cast<double>(shownTimeMs_) * framesPerSecond / 1000.0);
    return std::llround(frames * 1000.0 / framesPerSecond);
}

void CPlaybackControl::SetRearMirrored(bool mirrored)
{
    if (mirrored == rearMirrored_)
        return;
    rearMirrored_ = mirrored;
    // Path, pause state and time are taken before the player is re-created.
    const std::string rearFile = rear_.mediaPath;
    const bool paused = !front_.player.IsPlaying();
    const std::int64_t at = stepTimeMs_.value_or(shownTimeMs_);
    rear_.player.SetMirrored(mirrored);
    Recreated(rear_);
    if (!rearFile.empty() && front_.showsPicture)
        RestartRearAt(rearFile, at, paused);
}

// The rear file again from timeMs; a paused front holds the rear at its first picture there.
void CPlaybackControl::RestartRearAt(const std::string& rearFile, std::int64_t timeMs, bool paused)
{
    NativeWindow window = 0;
    if (!host_.SurfaceWindow(VideoSurface::Rear, window))
        return;
    rear_.player.SetWindow(window);
    Open(rear_, rearFile);
    Play(rear_);
    // After Play, because libVLC ignores a time set while no media plays.
    if (timeMs > 0)
        rear_.player.SetTime(timeMs);
    rear_.holdAtFirstPicture = paused;
    UpdateRateMarquee();
}
