/*
 * Keeps one Qt timer per window id; a stopped timer stays in the map, so the reverse lookup checks
 * isActive before comparing ids.
 */
#include "app/WindowTimers.h"

void CWindowTimers::SetTimer(int id, int periodMs)
{
    timers_[id].start(periodMs, owner_);
}

void CWindowTimers::KillTimer(int id)
{
    auto found = timers_.find(id);
    if (found != timers_.end())
        found->second.stop();
}

int CWindowTimers::IdOf(int qtTimerId) const
{
    for (const auto& [id, timer] : timers_) {
        if (timer.isActive() && timer.timerId() == qtTimerId)
            return id;
    }
    return 0;
}
