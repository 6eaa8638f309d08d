#include "playback/PlaybackControl.h"

#include "playback/MessageNumbers.h"

// Both callbacks run on libVLC's threads. They call no libVLC function and touch no widget
// (reading the player's length here deadlocks against a stop): they copy the event's own values
// into a posted message stamped with the player's current media generation.

void CPlaybackControl::OnFrontPlayerEvent(const libvlc_event_t* event, void* owner)
{
    CPlaybackControl& self = *static_cast<CPlaybackControl*>(owner);
    const std::uint32_t generation = self.frontGeneration_;
    auto post = [&](unsigned message, std::uintptr_t wParam) {
        self.host_.PostPlayerMessage(message, wParam, generation);
    };
    switch (event->type) {
    case libvlc_MediaPlayerOpening:
        self.seekTargetMs_ = 0;
        post(UM_PLAYER_STATE, libvlc_Opening);
        break;
    case libvlc_MediaPlayerStopped:
        post(UM_PLAYER_STATE, libvlc_Stopped);
        break;
    case libvlc_MediaPlayerPlaying:
        post(UM_PLAYER_STATE, libvlc_Playing);
        break;
    case libvlc_MediaPlayerPaused:
        self.seekTargetMs_ = 0;
        post(UM_PLAYER_STATE, libvlc_Paused);
        break;
    case libvlc_MediaPlayerEndReached:
        post(UM_PLAYER_END, 1);
        self.seekTargetMs_ = 0;
        break;
    case libvlc_MediaPlayerEncounteredError:
        post(UM_PLAYER_ERROR, 1);
        break;
    case libvlc_MediaPlayerTimeChanged:
        if (self.seekTargetMs_ == 0) {
            const auto time = static_cast<std::uint32_t>(event->u.media_player_time_changed.new_time);
            post(UM_PLAYER_TIME, time);
        }
        break;
    default:
        break;
    }
}

void CPlaybackControl::OnRearPlayerEvent(const libvlc_event_t* event, void* owner)
{
    CPlaybackControl& self = *static_cast<CPlaybackControl*>(owner);
    const std::uint32_t generation = self.rearGeneration_;
    switch (event->type) {
    case libvlc_MediaPlayerPlaying:
        self.host_.PostPlayerMessage(UM_REAR_PLAYER_STATE, libvlc_Playing, generation);
        break;
    case libvlc_MediaPlayerEndReached:
        self.host_.PostPlayerMessage(UM_REAR_PLAYER_END, 1, generation);
        break;
    case libvlc_MediaPlayerTimeChanged:
        self.host_.PostPlayerMessage(
            UM_REAR_PLAYER_TIME,
            static_cast<std::uint32_t>(event->u.media_player_time_changed.new_time), generation);
        break;
    default:
        break;
    }
}
