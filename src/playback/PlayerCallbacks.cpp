#include "playback/PlaybackControl.h"

// Both handlers run on libVLC's threads. They call no player operation and touch no widget
// (reading the player's length here deadlocks against a stop): they post the event's own values,
// stamped with the player's current media generation.

void CPlaybackControl::OnFrontPlayerEvent(const PlayerEvent& event, void* owner)
{
    CPlaybackControl& self = *static_cast<CPlaybackControl*>(owner);
    const std::uint32_t generation = self.frontGeneration_;
    auto post = [&](const PlayerEvent& posted) {
        self.host_.PostPlayerMessage({PlayerSide::Front, posted, generation});
    };
    switch (event.kind) {
    case PlayerEvent::Kind::StateChanged:
        // A new media and a pause end any pending seek.
        if (event.state == VideoPlayerState::Opening || event.state == VideoPlayerState::Paused)
            self.seekTargetMs_ = 0;
        if (event.state == VideoPlayerState::Opening || event.state == VideoPlayerState::Playing ||
            event.state == VideoPlayerState::Paused || event.state == VideoPlayerState::Stopped)
            post(event);
        break;
    case PlayerEvent::Kind::EndReached:
        post(event);
        self.seekTargetMs_ = 0;
        break;
    case PlayerEvent::Kind::Error:
        post(event);
        break;
    case PlayerEvent::Kind::TimeChanged:
        // The time travels as its low 32 bits; none is posted while a seek is pending.
        if (self.seekTargetMs_ == 0)
            post(PlayerEvent::Time(static_cast<std::uint32_t>(event.timeMs)));
        break;
    }
}

void CPlaybackControl::OnRearPlayerEvent(const PlayerEvent& event, void* owner)
{
    CPlaybackControl& self = *static_cast<CPlaybackControl*>(owner);
    const std::uint32_t generation = self.rearGeneration_;
    auto post = [&](const PlayerEvent& posted) {
        self.host_.PostPlayerMessage({PlayerSide::Rear, posted, generation});
    };
    switch (event.kind) {
    case PlayerEvent::Kind::StateChanged:
        if (event.state == VideoPlayerState::Playing)
            post(event);
        break;
    case PlayerEvent::Kind::EndReached:
        post(event);
        break;
    case PlayerEvent::Kind::TimeChanged:
        post(PlayerEvent::Time(static_cast<std::uint32_t>(event.timeMs)));
        break;
    case PlayerEvent::Kind::Error:
        break;
    }
}
