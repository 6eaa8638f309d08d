#pragma once

#include "playback/IVideoPlayer.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

// True for an event of the same kind as like, and for state changes of the same state.
bool SameEvent(const PlayerEvent& event, const PlayerEvent& like);

// Collects a player's events from libVLC's threads (Handler only copies and notifies) and lets
// the test thread wait for the one it needs.
class PlayerEventQueue {
public:
    static void Handler(const PlayerEvent& event, void* queue);

    // Consumes events in arrival order until one matches; nullopt when none arrives in time.
    std::optional<PlayerEvent> WaitFor(const std::function<bool(const PlayerEvent&)>& match,
                                       std::chrono::seconds timeout = std::chrono::seconds(60));
    // Waits for an event like the given one (SameEvent).
    std::optional<PlayerEvent> WaitFor(const PlayerEvent& like);
    // Waits for the next time-changed event.
    std::optional<PlayerEvent> WaitForTime();
    // Waits for a time-changed event at or after the given play time.
    std::optional<PlayerEvent> WaitForTimeAtLeast(std::int64_t ms);

    // Events received so far, consumed or not.
    std::vector<PlayerEvent> All() const;
    int Count(const PlayerEvent& like) const;

private:
    mutable std::mutex mutex;
    std::condition_variable arrived;
    std::vector<PlayerEvent> events;
    std::size_t next = 0;
};
