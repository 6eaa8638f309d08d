#include "playback/PlayerEventQueue.h"

#include <algorithm>

void PlayerEventQueue::Callback(const libvlc_event_t* event, void* queue)
{
    auto* self = static_cast<PlayerEventQueue*>(queue);
    PlayerEvent copy{event->type, 0};
    if (event->type == libvlc_MediaPlayerTimeChanged)
        copy.timeMs = event->u.media_player_time_changed.new_time;
    {
        std::lock_guard lock(self->mutex);
        self->events.push_back(copy);
    }
    self->arrived.notify_all();
}

std::optional<PlayerEvent> PlayerEventQueue::WaitFor(
    const std::function<bool(const PlayerEvent&)>& match, std::chrono::seconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::unique_lock lock(mutex);
    for (;;) {
        while (next < events.size()) {
            const PlayerEvent event = events[next++];
            if (match(event))
                return event;
        }
        if (arrived.wait_until(lock, deadline) == std::cv_status::timeout && next == events.size())
            return std::nullopt;
    }
}

std::optional<PlayerEvent> PlayerEventQueue::WaitFor(int type)
{
    return WaitFor([type](const PlayerEvent& event) { return event.type == type; });
}

std::optional<PlayerEvent> PlayerEventQueue::WaitForTimeAtLeast(std::int64_t ms)
{
    return WaitFor([ms](const PlayerEvent& event) {
        return event.type == libvlc_MediaPlayerTimeChanged && event.timeMs >= ms;
    });
}

std::vector<PlayerEvent> PlayerEventQueue::All() const
{
    std::lock_guard lock(mutex);
    return events;
}

int PlayerEventQueue::Count(int type) const
{
    std::lock_guard lock(mutex);
    return static_cast<int>(std::count_if(events.begin(), events.end(),
                                          [type](const PlayerEvent& e) { return e.type == type; }));
}
