#pragma once

#include "playback/IVideoPlayer.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

struct PlayerEvent {
    int type = 0;
    std::int64_t timeMs = 0;  // for time-changed events
};

// Collects player events from libVLC's threads (Callback only copies and notifies) and lets
// the test thread wait for the one it needs.
class PlayerEventQueue {
public:
    static void Callback(const libvlc_event_t* event, void* queue);

    // Consumes events in arrival order until one matches; nullopt when none arrives in time.
    std::optional<PlayerEvent> WaitFor(const std::function<bool(const PlayerEvent&)>& match,
                                       std::chrono::seconds timeout = std::chrono::seconds(60));
    std::optional<PlayerEvent> WaitFor(int type);
    // Waits for a time-changed event at or after the given play time.
    std::optional<PlayerEvent> WaitForTimeAtLeast(std::int64_t ms);

    // Events received so far, consumed or not.
    std::vector<PlayerEvent> All() const;
    int Count(int type) const;

private:
    mutable std::mutex mutex;
    std::condition_variable arrived;
    std::vector<PlayerEvent> events;
    std::size_t next = 0;
};
