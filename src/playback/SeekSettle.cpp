/*
 * Filters player times after a seek until one near the target arrives or the ticks run out.
 */
#include "playback/SeekSettle.h"

void CSeekSettle::Begin(std::int64_t targetMs)
{
    target_ = targetMs;
    ticksLeft_ = kTicks;
}

void CSeekSettle::Clear()
{
    target_.reset();
}

bool CSeekSettle::Accepts(std::int64_t timeMs)
{
    if (!target_)
        return true;
    // For a target of 5000, times from 4000 to 7000 pass.
    if (timeMs < *target_ - kBeforeMs || timeMs > *target_ + kAfterMs)
        return false;
    target_.reset();
    return true;
}

void CSeekSettle::Tick()
{
    if (target_ && --ticksLeft_ <= 0)
        target_.reset();
}
