/*
 * Drives the front and rear players as a pair. Starts and commands go through Open, Play, Stop and
 * Recreate on a player slot, which keep the slot's flags, path and generation in step with its
 * player. The generation moves on whenever the media is replaced or stopped, so that late events
 * from the players' own threads can be told from current ones. Seeks follow the front player's
 * length and time; SeekTo and OnSeek do not move a player but leave the target in seekTargetMs_,
 * where 0 means none.
 */
#include "playback/PlaybackControl.h"

#include "library/ClipLibrary.h"
#include "playback/CompanionPaths.h"
#include "playback/SpeedTable.h"

#include <algorithm>

// curve may be null, so it is tested before use.
CPlaybackControl::CPlaybackControl(IPlaybackHost& host, ITelemetryViews& views,
                                   IVideoPlayer& front, IVideoPlayer& rear, CClipLibrary& library,
                                   IGSensorCurve* curve)
    : host_(host),
      views_(views),
      library_(library),
      curve_(curve),
      front_(front, frontGeneration_),
      rear_(rear, rearGeneration_)
{
}

void CPlaybackControl::Initialize()
{
    // Attaching once is enough: a player keeps its handler when it is re-created.
    front_.player.AttachEvents(this, &OnFrontPlayerEvent);
    rear_.player.AttachEvents(this, &OnRearPlayerEvent);
    // libVLC's volume runs from 0 to 200 percent, so a slider value of 50 plays at 100 percent.
    // The rear player is kept at 0.
    front_.player.SetVolume(2 * volume_);
    rear_.player.SetVolume(0);
    host_.SetTimer(kSeekTimer, 500);
    host_.SetTimer(kDeferredTimer, 100);
}

std::string CPlaybackControl::FrontFileOf(const std::string& clipPath)
{
    const std::string front = FrontPath(clipPath);
    // Choosing 0001R.MOV gives 0001F.MOV when that exists; a clip without a front file plays
    // itself.
    return front.empty() ? clipPath : front;
}

// Player steps ---------------------------------------------------------------------------------

void CPlaybackControl::Open(PlayerSlot& slot, const std::string& path)
{
    slot.player.Open(path);
    // Events of the media just replaced carry the old generation from here on.
    ++slot.generation;
    if (&slot == &front_) {
        seekSettle_.Clear();
        stepTimeMs_.reset();
    }
    slot.mediaPath = path;
    slot.reopen = false;
    slot.showsPicture = false;
    slot.holdAtFirstPicture = false;
    ApplySettings(slot);
}

void CPlaybackControl::Play(PlayerSlot& slot)
{
    // Open clears reopen, so this happens once per request. The path passed is the slot's own
    // mediaPath, which Open then assigns to itself without harm.
    if (slot.reopen && !slot.showsPicture)
        Open(slot, slot.mediaPath);
    slot.player.Play();
    // Play does nothing on a player that is not loaded, so the flag needs both a loaded player and
    // a media.
    slot.showsPicture = slot.player.IsLoaded() && !slot.mediaPath.empty();
    if (&slot == &front_) {
        stepTimeMs_.reset();
        seekedWhilePaused_ = false;
    }
}

// mediaPath is kept, so a later Play can start the same media from its beginning.
void CPlaybackControl::Stop(PlayerSlot& slot)
{
    slot.player.Stop();
    ++slot.generation;
    if (&slot == &front_) {
        seekSettle_.Clear();
        stepTimeMs_.reset();
    }
    slot.showsPicture = false;
    slot.holdAtFirstPicture = false;
    if (&slot == &front_)
        host_.SetGpsInColour(false);
}

void CPlaybackControl::Recreate(PlayerSlot& slot)
{
    slot.player.Recreate();
    Recreated(slot);
}

// The bookkeeping after a player was replaced: the new one has no media, so the path is forgotten
// and nothing is left to reopen.
void CPlaybackControl::Recreated(PlayerSlot& slot)
{
    ++slot.generation;
    slot.mediaPath.clear();
    slot.reopen = false;
    slot.showsPicture = false;
    slot.holdAtFirstPicture = false;
    // A new libVLC player starts at rate 1.0.
    ApplySettings(slot);
}

// Volume, mute and the speed row, which a new media or a new libVLC player must not lose.
void CPlaybackControl::ApplySettings(PlayerSlot& slot)
{
    const bool isFront = &slot == &front_;
    slot.player.SetVolume(isFront ? 2 * volume_ : 0);
    if (isFront)
        slot.player.SetMute(muted_);
    slot.player.SetRate(static_cast<float>(kSpeedSteps[static_cast<size_t>(rateIndex_)].rate));
}

// Drops the waiting start, the countdown and the seek target before stopping, so none is left
// pending for stopped players. Unlike StopPlayback, it leaves the speed, the slider and the
// surfaces alone.
void CPlaybackControl::StopPlayers()
{
    CancelListStart();
    deferredCountdown_ = 0;
    seekTargetMs_ = 0;
    StopBoth();
}

// With both players stopped the curve shows its stopped (grey) look, whatever stopped them.
void CPlaybackControl::StopBoth()
{
    Stop(front_);
    Stop(rear_);
    if (curve_) {
        curve_->SetStopped(true);
        curve_->RepaintNow();
    }
}

void CPlaybackControl::ResetRate()
{
    rateIndex_ = kNormalSpeedRow;
    front_.player.SetRate(1.0f);
    rear_.player.SetRate(static_cast<float>(kSpeedSteps[kNormalSpeedRow].rate));
}

// Guards ---------------------------------------------------------------------------------------

bool CPlaybackControl::ListEmpty() const
{
    return library_.Empty();
}

bool CPlaybackControl::ValidClip(int index) const
{
    return index >= 0 && static_cast<size_t>(index) < library_.Clips().size();
}

// Without a loaded front player no time event would ever release the guard.
void CPlaybackControl::SetOpenGuard()
{
    if (!front_.player.IsLoaded())
        return;
    // Set before the media is opened, as the player's threads may send events while the start is
    // still under way.
    openPending_ = true;
    host_.SetTimer(kOpenGuardTimer, 100000);
}

void CPlaybackControl::ReleaseOpenGuard()
{
    // exchange reads and clears in one step, so the timer is killed once per guard, however often
    // this is called.
    if (openPending_.exchange(false))
        host_.KillTimer(kOpenGuardTimer);
    startSeek_.reset();
}

// Starts ---------------------------------------------------------------------------------------

void CPlaybackControl::StartClip(int index)
{
    if (!ValidClip(index))
        return;
    SetOpenGuard();
    StartClipSteps(index);
}

void CPlaybackControl::StartClipSteps(int index)
{
    host_.ShowSurface(VideoSurface::Front);
    library_.MarkCurrentClip(index);
    library_.SelectClip(index);
    const std::string clipPath = library_.ClipPath(index);
    startPath_ = FrontFileOf(clipPath);
    PlayPair(clipPath);
    // After the rear start, so that the label also reaches a re-created rear player.
    StartSpeedLabel();
}

// The front player plays startPath_, fitted, and the rear player the clip's rear file.
void CPlaybackControl::PlayPair(const std::string& clipPath)
{
    Open(front_, startPath_);
    host_.FitVideos();
    Play(front_);
    lastFrontPath_ = startPath_;
    StartRear(clipPath);
}

void CPlaybackControl::StartRear(const std::string& clipPath)
{
    NativeWindow window = 0;
    if (host_.SurfaceWindow(VideoSurface::Rear, window)) {
        const std::string rearFile = RearPath(clipPath);
        if (!rearFile.empty()) {
            host_.ShowSurface(VideoSurface::Rear);
            // The window is set before Open and Play so that the picture appears in it from the
            // first frame.
            rear_.player.SetWindow(window);
            Open(rear_, rearFile);
            Play(rear_);
            return;
        }
    }
    // Nothing to show: a new player keeps no picture of an earlier clip.
    Recreate(rear_);
}

void CPlaybackControl::StartSpeedLabel()
{
    UpdateRateMarquee();
    marqueeRefreshCount_ = 10;
    host_.SetTimer(kMarqueeTimer, 300);
}

void CPlaybackControl::UpdateRateMarquee()
{
    const SpeedStep& step = kSpeedSteps[static_cast<size_t>(rateIndex_)];
    // Both rates come from the same table, so comparing them exactly is sound. At normal speed the
    // text is still sent, with show false, to hide an earlier label.
    const bool show = step.rate != kSpeedSteps[kNormalSpeedRow].rate;
    int height = 0;
    library_.CurrentClipSize(nullptr, &height);
    const int size = MarqueeSize(height);
    front_.player.SetMarquee(step.label, size, show);
    rear_.player.SetMarquee(step.label, size, show);
}

// Commands -------------------------------------------------------------------------------------

void CPlaybackControl::TogglePlay()
{
    seekTargetMs_ = 0;
    if (curve_) {
        curve_->SetStopped(false);
        curve_->RepaintNow();
    }
    if (ListEmpty()) {
        host_.SetPlayButton(false, false);
        return;
    }
    // The user's choice replaces a pending rewind-and-hold.
    front_.holdAtFirstPicture = false;
    rear_.holdAtFirstPicture = false;
    // Each player toggles by its own state. Resuming goes through the slot's Play, not straight to
    // the player, so that a slot marked reopen is opened again first.
    if (front_.player.IsLoaded() && front_.player.IsPlaying()) {
        front_.player.Pause();
    } else {
        host_.ShowSurface(VideoSurface::Front);
        if (front_.player.IsLoaded())
            Play(front_);
        StartSpeedLabel();
    }
    if (rear_.player.IsLoaded() && rear_.player.IsPlaying()) {
        rear_.player.Pause();
    } else {
        host_.ShowSurface(VideoSurface::Rear);
        if (rear_.player.IsLoaded())
            Play(rear_);
    }
}

void CPlaybackControl::StopPlayback()
{
    // A stop ends a start that is still waiting or opening.
    CancelListStart();
    // Released even if no time event ever came from the clip being stopped.
    ReleaseOpenGuard();
    seekTargetMs_ = 0;
    host_.SetPlayButton(false, false);
    // Set before StopBoth, whose repaint then shows the curve at time 0.
    if (curve_)
        curve_->SetPlayTime(0);
    StopBoth();
    ResetRate();
    host_.SetPositionSlider(0);
    host_.HideSurface(VideoSurface::Front);
    host_.HideSurface(VideoSurface::Rear);
}

void CPlaybackControl::Faster()
{
    // The clamp keeps the row inside kSpeedSteps, which is indexed unchecked below; at the last
    // row a further call changes nothing.
    rateIndex_ = ClampSpeedRow(rateIndex_ + 1);
    const float rate = static_cast<float>(kSpeedSteps[static_cast<size_t>(rateIndex_)].rate);
    front_.player.SetRate(rate);
    rear_.player.SetRate(rate);
    UpdateRateMarquee();
}

void CPlaybackControl::Slower()
{
    rateIndex_ = ClampSpeedRow(rateIndex_ - 1);
    const float rate = static_cast<float>(kSpeedSteps[static_cast<size_t>(rateIndex_)].rate);
    front_.player.SetRate(rate);
    rear_.player.SetRate(rate);
    UpdateRateMarquee();
}

void CPlaybackControl::ToggleAutoPlayNext()
{
    autoPlayNext_ = !autoPlayNext_;
}

void CPlaybackControl::ToggleMute(bool muted)
{
    muted_ = muted;
    // The rear player needs no mute, as its volume is 0.
    front_.player.SetMute(muted);
}

void CPlaybackControl::SetVolumeFromSlider(int volume)
{
    volume_ = volume;
    front_.player.SetVolume(2 * volume);
}

void CPlaybackControl::SeekBy(std::int64_t deltaMs)
{
    if (ListEmpty() || !front_.player.IsLoaded())
        return;
    const std::int64_t pending = seekTargetMs_;
    // Starting from a pending target lets quick presses add up: two steps of 5,000 ms from 10,000
    // ms reach 20,000 even if the player has not moved yet. Next comes the time of a frame step,
    // then the player's own time.
    const std::int64_t from = pending != 0 ? pending : stepTimeMs_.value_or(front_.player.GetTime());
    SeekTo(from + deltaMs);
}

void CPlaybackControl::SeekTo(std::int64_t targetMs)
{
    const std::int64_t length = front_.player.GetLength();
    // At least 1, because 0 would mean no seek, and at most one millisecond before the end. With a
    // length of 60,000, a target of 70,000 becomes 59,999 and the slider 999. While the length is
    // unknown (0 or -1) there is no upper limit and no slider position.
    std::int64_t target = std::max<std::int64_t>(targetMs, 1);
    if (length > 1)
        target = std::min(target, length - 1);
    seekTargetMs_ = target;
    stepTimeMs_.reset();
    std::optional<int> slider;
    if (length > 0)
        slider = static_cast<int>(target * 1000 / length);
    ShowTelemetryAt(target, slider);
}

void CPlaybackControl::OnSeek(int sliderPosition, bool fromUmSeek)
{
    // Divide first, as the slider's 1000 steps stand for whole thousandths of the length; a
    // length below 1000 ms (or none) gives 0, which means no seek.
    const std::int64_t length = front_.player.GetLength();
    // Position 500 in a clip of 61,500 ms gives 500 * 61 = 30,500 ms.
    const std::int64_t target = static_cast<std::int64_t>(sliderPosition) * (length / 1000);
    seekTargetMs_ = target;
    stepTimeMs_.reset();
    // The slider is where the user put it.
    if (fromUmSeek)
        ShowTelemetryAt(target, std::nullopt);
}
