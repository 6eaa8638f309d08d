#include "playback/PlaybackControl.h"

#include "library/ClipLibrary.h"
#include "strings/AppStrings.h"

#include <algorithm>

// Player messages -------------------------------------------------------------------------------

void CPlaybackControl::OnPlayerMessage(const PlayerMessage& message)
{
    const PlayerEvent& event = message.event;
    if (message.side == PlayerSide::Rear) {
        // Only the rear player's time counts, for the rewind-and-hold of its current media.
        if (event.kind == PlayerEvent::Kind::TimeChanged && message.generation == rearGeneration_)
            HoldAtFirstPicture(rear_, event.timeMs);
        return;
    }
    // Only the front player's current media counts.
    if (message.generation != frontGeneration_)
        return;
    switch (event.kind) {
    case PlayerEvent::Kind::TimeChanged:
        OnPlayerTime(event.timeMs);
        break;
    case PlayerEvent::Kind::StateChanged:
        OnPlayerState(event.state);
        break;
    case PlayerEvent::Kind::EndReached:
        OnPlayerEnd();
        break;
    case PlayerEvent::Kind::Error:
        OnPlayerError();
        break;
    }
}

void CPlaybackControl::OnPlayerTime(std::int64_t timeMs)
{
    // A time posted before a seek was asked for would move everything back; while the players
    // step, the steps give the time.
    if (seekTargetMs_ != 0 || stepTimeMs_ || !seekSettle_.Accepts(timeMs))
        return;
    const bool seeks = TakeStartSeek(timeMs);
    ReleaseOpenGuard();
    if (seeks)
        return;
    // A held player stays at the start, as the slider shows it.
    if (HoldAtFirstPicture(front_, timeMs))
        return;
    // The slider stays under the user's pointer while dragged.
    std::optional<int> slider;
    if (!host_.PositionSliderDragged()) {
        const std::int64_t length = front_.player.GetLength();
        const int position =
            length > 0 ? static_cast<int>(static_cast<double>(timeMs) * 1000.0 / length) : 0;
        slider = std::clamp(position, 0, 1000);
    }
    ShowTelemetryAt(timeMs, slider);
}

void CPlaybackControl::ShowTelemetryAt(std::int64_t timeMs, std::optional<int> sliderPosition)
{
    TelemetryAt at = library_.TelemetryAtTime(timeMs, {host_.CurveEnabled(), host_.MapEnabled()},
                                              gpsIndexShownLast_);
    at.sliderPosition = sliderPosition;
    gpsIndexShownLast_ = at.gpsIndexShownLast;
    shownTimeMs_ = timeMs;
    views_.ShowTelemetry(at);
}

void CPlaybackControl::OnPlayerState(VideoPlayerState state)
{
    switch (state) {
    case VideoPlayerState::Playing:
        host_.SetPlayButton(true, false);
        break;
    case VideoPlayerState::Paused:
        host_.SetPlayButton(false, false);
        break;
    case VideoPlayerState::Opening:
    case VideoPlayerState::Stopped:
        host_.SetGpsInColour(false);
        break;
    default:
        break;
    }
}

void CPlaybackControl::OnPlayerError()
{
    ReleaseOpenGuard();
    host_.ShowMessage(LoadPlatformString(102), "");
}

// End of clip -----------------------------------------------------------------------------------

void CPlaybackControl::OnPlayerEnd()
{
    if (!autoPlayNext_) {
        RewindAndHold();
        return;
    }
    if (ListEmpty())
        return;
    const int last = static_cast<int>(library_.Clips().size()) - 1;
    const int current = std::min(library_.CurrentClip(), last);
    if (current >= 0 && current + 1 <= last)
        PlayNextClip(current + 1);
    else
        WrapToFirstClip();
}

void CPlaybackControl::PlayNextClip(int next)
{
    library_.MarkCurrentClip(next);
    library_.SelectClip(next);
    const std::string clipPath = library_.ClipPath(next);
    startPath_ = FrontFileOf(clipPath);
    if (!lastFrontPath_.empty() && startPath_ == lastFrontPath_) {
        // The other file of the pair just played: move on through a second end of clip.
        host_.PostPlayerMessage({PlayerSide::Front, PlayerEvent::EndReached(), frontGeneration_});
        seekTargetMs_ = 0;
        return;
    }
    PlayPair(clipPath);
    StartSpeedLabel();
}

// The wrap does not refresh the speed label: both players keep the label they have.
void CPlaybackControl::WrapToFirstClip()
{
    StopBoth();
    library_.MarkCurrentClip(0);
    library_.SelectClip(0);
    const std::string clipPath = library_.ClipPath(0);
    startPath_ = FrontFileOf(clipPath);
    PlayPair(clipPath);
}

// True while the slot waits to hold its first picture: it is paused at its first time past 0.
bool CPlaybackControl::HoldAtFirstPicture(PlayerSlot& slot, std::int64_t timeMs)
{
    if (!slot.holdAtFirstPicture)
        return false;
    if (timeMs != 0) {
        slot.holdAtFirstPicture = false;
        slot.player.Pause();
        ApplySettings(slot);
    }
    return true;
}

// Shows the first picture, paused: each player is paused once its time has moved past 0. A
// pause sent while the media still opens is lost, and one sent when it reports playing comes
// before its first picture is drawn, so the pane went on showing the clip's last picture.
// Until then they run at 1.0x, so that the picture held is one of the first second; the chosen
// speed comes back with the pause.
void CPlaybackControl::RewindAndHold()
{
    if (front_.player.IsLoaded()) {
        Stop(front_);
        front_.player.SetRate(1.0f);
        Play(front_);
        front_.holdAtFirstPicture = true;
    }
    if (rear_.player.IsLoaded()) {
        Stop(rear_);
        const bool hold = !rear_.mediaPath.empty();
        if (hold)
            rear_.player.SetRate(1.0f);
        Play(rear_);
        rear_.holdAtFirstPicture = hold;
    }
    host_.SetPositionSlider(0);
    if (curve_)
        curve_->SetPlayTime(0);
}

// Timers ----------------------------------------------------------------------------------------

bool CPlaybackControl::OnTimer(int id)
{
    switch (id) {
    case kMarqueeTimer:
        RefreshSpeedLabel();
        return true;
    case kSeekTimer:
        seekSettle_.Tick();
        ApplySeek();
        return true;
    case kDeferredTimer:
        DeferredTick();
        return true;
    case kOpenGuardTimer:
        openPending_ = false;
        host_.KillTimer(kOpenGuardTimer);
        return true;
    case kListStartTimer:
        RunListStart();
        return true;
    case kSnapshotTimer:
        LookForSnapshotFiles();
        return true;
    default:
        return false;
    }
}

void CPlaybackControl::RefreshSpeedLabel()
{
    UpdateRateMarquee();
    if (marqueeRefreshCount_ != 0)
        --marqueeRefreshCount_;
    else
        host_.KillTimer(kMarqueeTimer);
}

void CPlaybackControl::ApplySeek()
{
    const std::int64_t target = seekTargetMs_;
    if (target == 0)
        return;
    if (front_.player.IsLoaded())
        front_.player.SetTime(target);
    if (rear_.player.IsLoaded())
        rear_.player.SetTime(target);
    library_.RedrawDrivenPath(static_cast<std::uint32_t>(target));
    seekedWhilePaused_ = !front_.player.IsPlaying();
    seekTargetMs_ = 0;
    seekSettle_.Begin(target);
}

void CPlaybackControl::DeferredTick()
{
    if (deferredCountdown_ == 0 || deferredCountdown_ == -1)
        return;
    if (--deferredCountdown_ != 0 || deferredClip_ == -1)
        return;
    if (ValidClip(deferredClip_))
        StartClipSteps(deferredClip_);
    else
        ReleaseOpenGuard();
}
