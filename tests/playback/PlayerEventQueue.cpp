/*
 * Turns the events a player sends from other threads into something a test can wait for step by
 * step. Handler appends to a vector under the mutex and wakes the waiter; the special waits all
 * end in the general WaitFor, which moves a cursor forward through that vector. Events it passes
 * stay stored, so All and Count still see them, but later waits do not.
 */
#include "playback/PlayerEventQueue.h"

#include <algorithm>

bool SameEvent(const PlayerEvent& event, const PlayerEvent& like)
{
    return event.kind == like.kind &&
           (event.kind != PlayerEvent::Kind::StateChanged || event.state == like.state);
}

void PlayerEventQueue::Handler(const PlayerEvent& event, void* queue)
{
    auto* self = static_cast<PlayerEventQueue*>(queue);
    {
        std::lock_guard lock(self->mutex);
        self->events.push_back(event);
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
            // The cursor moves on even without a match, so waits must follow the order of arrival:
            // with Opening and Playing queued, waiting for Playing first uses up Opening too. The
            // match function runs with the mutex held and must not call All or Count.
            const PlayerEvent event = events[next++];
            if (match(event))
                return event;
        }
        // An event may arrive just as the time runs out; then next is still below the size and the
        // loop examines it before giving up.
        if (arrived.wait_until(lock, deadline) == std::cv_status::timeout && next == events.size())
            return std::nullopt;
    }
}

std::optional<PlayerEvent> PlayerEventQueue::WaitFor(const PlayerEvent& like)
{
    return WaitFor([like](const PlayerEvent& event) { return SameEvent(event, like); });
}

std::optional<PlayerEvent> PlayerEventQueue::WaitForTime()
{
    return WaitFor([](const PlayerEvent& event) { return event.kind == PlayerEvent::Kind::TimeChanged; });
}

std::optional<PlayerEvent> PlayerEventQueue::WaitForTimeAtLeast(std::int64_t ms)
{
    return WaitFor([ms](const PlayerEvent& event) {
        return event.kind == PlayerEvent::Kind::TimeChanged && event.timeMs >= ms;
    });
}

std::vector<PlayerEvent> PlayerEventQueue::All() const
{
    std::lock_guard lock(mutex);
    return events;
}

int PlayerEventQueue::Count(const PlayerEvent& like) const
{
    std::lock_guard lock(mutex);
    return static_cast<int>(std::count_if(events.begin(), events.end(),
                                          [&like](const PlayerEvent& e) { return SameEvent(e, like); }));
}
